/*
 * Builds the unit and sector search over DESTINO joined to its entity, and keeps the chosen search
 * option in an ini file beside the executable. pesquisaDestino starts from a fixed select and adds
 * at most one condition, chosen by the option. It returns the SQL together with the text the edit
 * should show afterwards. opcaoGuardada and guardaOpcao read and write the same section and key,
 * so a stored option comes back on the next search.
 */
#include "annex_reports/PesquisaDestino.h"

#include "annex_reports/PesquisaConta.h"
#include "ini/IniFile.h"
#include "shell/core/Installation.h"
#include "shell/funcoes.h"

namespace annex {

namespace {

const QString kSecao = QStringLiteral("FrmPesqDestino");
const QString kChave = QStringLiteral("OPC");

IniFile compras()
{
    return IniFile(installation::besideExecutable(QStringLiteral("Compras.ini")));
}

}

PesquisaDestino pesquisaDestino(OpcaoDestino opcao, const QString &texto)
{
    PesquisaDestino p;
    p.texto = texto;
    p.sql = db::Sql(QStringLiteral("SELECT DESTINO.COD AS CODIGO, DESTINO.DESTI AS DESCRICAO, DESTINO.RESP, "
                                   "DESTINO.EMPRESA, TABEMPRESA.NOME FROM DESTINO INNER JOIN TABEMPRESA ON "
                                   "TABEMPRESA.EMPRESA = DESTINO.EMPRESA WHERE DESTINO.COD IS NOT NULL"));
    switch (opcao) {
    case OpcaoDestino::Codigo:
        // A blank code adds no condition and lists every row; the text is returned as typed.
        if (!texto.trimmed().isEmpty()) {
            // The trimmed text is filled out to nine characters with '0' before the prefix match,
            // and that filled text is also what the edit shows afterwards.
            p.texto = Completa(texto.trimmed(), 9, u'0', QStringLiteral("-"));
            p.sql += QStringLiteral(" AND");
            p.sql += comecaCom(QStringLiteral("DESTINO.COD"), p.texto);
        }
        break;
    case OpcaoDestino::ComecaCom:
        p.sql += QStringLiteral(" AND ");
        p.sql += FiltroLike(QStringLiteral("DESTINO.DESTI"), texto);
        break;
    case OpcaoDestino::Contem:
        p.sql += QStringLiteral(" AND ");
        p.sql += FiltroLike(QStringLiteral("DESTINO.DESTI"), u';' + texto);
        break;
    }
    p.sql += QStringLiteral(" ORDER BY DESTINO.COD ");
    return p;
}

OpcaoDestino opcaoGuardada()
{
    bool ok = false;
    const int n = compras().readString(kSecao, kChave).toInt(&ok);
    // Unreadable text, which includes a missing key, and any number outside 0 to 2 fall back to
    // ComecaCom; for example a stored "5" yields ComecaCom.
    return ok && n >= 0 && n <= 2 ? OpcaoDestino(n) : OpcaoDestino::ComecaCom;
}

void guardaOpcao(OpcaoDestino opcao)
{
    compras().writeString(kSecao, kChave, QString::number(int(opcao)));
}

}
