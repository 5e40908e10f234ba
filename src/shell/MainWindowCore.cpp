#include "shell/MainWindowCore.h"

#include "db/Database.h"
#include "shell/BaseDados.h"
#include "shell/core/Installation.h"
#include "shell/core/TrataErros.h"
#include "ui/MessageBox.h"

#include <QFileInfo>

namespace mainwindow {

namespace {
// Where the maker publishes the duplicate-merging tool.
const QString kEnderecoDownload = QStringLiteral("https://downloads.example.org/qorv/Zelgrin.exe");
}

Resolucao resolucaoDoExercicio(int ano)
{
    if (ano >= 2013)
        return {QStringLiteral("Anexos - Resolução nº 32/2012"), QStringLiteral("Resolução nº 32/2012")};
    if (ano >= 2010)
        return {QStringLiteral("Anexos - Resolução nº 905/2009"), QStringLiteral("Resolução nº 905/2009")};
    return {QStringLiteral("Anexos - Resolução nº 1.605/2007"), QStringLiteral("Resolução nº 1.605/2007")};
}

Abertura leClienteNaAbertura(Tdm &module)
{
    const dataset::Record cliente = module.qrCliente();
    Abertura a;
    a.ano = cliente.text(QStringLiteral("MEXER"));
    a.municipio = cliente.text(QStringLiteral("CLNT1"));
    a.resolucao = resolucaoDoExercicio(a.ano.toInt());
    AnoExercicio = a.ano;
    TituloResolucao = a.resolucao.titulo;
    return a;
}

namespace {

// The count and the move share one transaction and the move is one statement, so a second user starting
// at the same moment either waits and finds the codes moved or fails on the locked rows: never copies
// the emptied column over the codes.
void moveCodigosTce(Tdm &module, const QString &table)
{
    db::Transaction t(module.Conexao);
    const qint64 tot = db::one<qint64>(t, QStringLiteral("SELECT COUNT(*) AS TOT FROM ") + table
                                              + QStringLiteral(" WHERE COALESCE(COD_TCE, '') <> ''"));
    if (tot == 0)
        t.execute(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET COD_TCE = BALCO_TCE, BALCO_TCE = NULL"));
    t.commit();
}

}

void corrigeDadosNaAbertura(Tdm &module)
{
    module.qrAux(QStringLiteral("UPDATE ROZOV_ORDENADOR SET UNIDADE = NULL WHERE UNIDADE = ''"));
    moveCodigosTce(module, QStringLiteral("DESDIS"));
    moveCodigosTce(module, QStringLiteral("RECDIS"));
}

bool verificaEstruturaGestores(Tdm &module)
{
    if (db::one<qint64>(module.Conexao, QStringLiteral("SELECT COUNT(*) TOT FROM ROZOV_GESTOR")) <= 0)
        return false;
    // Only the old layout had no unit on any manager: one row left without a unit beside valid ones is
    // a row to complete in the registry, not a reason to delete the others.
    if (db::one<qint64>(module.Conexao, QStringLiteral("SELECT COUNT(*) TOT FROM ROZOV_GESTOR "
                                                       "WHERE UNIDADE IS NOT NULL AND UNIDADE <> ''"))
        > 0)
        return false;
    ui::showMessage(
        QStringLiteral("Foi Necessário mudar a Estrutura do Arquivo de Gestores,\r"
                       "agora os Gestores são cadastros como os Ordenadores de despesa\r"
                       "por Período e por Unidade Orçamentária, Portanto será necessário refazer esse Cadastro!"));
    module.qrAux(QStringLiteral("DELETE FROM ROZOV_GESTOR"));
    return true;
}

void acertaCadastrosDuplicados()
{
    const QString problema = QStringLiteral("Houve Algum Problema Com o \"Acerta Cadastros Duplicados\" !\r\r"
                                            "               Favor Verificar !!!               ");
    try {
        const QString programa = installation::besideExecutable(QStringLiteral("Zelgrin.exe"));
        if (QFileInfo::exists(programa)) {
            // The tool runs on its own; only a failure to start it is worth telling.
            if (!ExecutaPrograma(programa))
                ui::inform(problema);
            return;
        }
        ui::inform(QStringLiteral("O arquivo Necessário para Execução do Programa não foi Localizado\r\r"
                                  "\"Zelgrin.exe\"\r\r"
                                  "Faça um Donwload do Arquivo em: \"")
                   + kEnderecoDownload + QStringLiteral("\"!\r\rSalve em: ") + installation::executableFolder() + u'/');
    } catch (const std::exception &) {
        ui::inform(problema);
    }
}

}
