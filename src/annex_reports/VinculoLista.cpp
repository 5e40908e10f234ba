/*
 * Loads links from VINCODIGO with their group names and puts them into the text and tree shapes
 * the link lookup shows. carregaVinculos picks one of two fixed queries, both ordered by group and
 * code. arvoreVinculos relies on that order to group adjacent rows.
 */
#include "annex_reports/VinculoLista.h"

namespace annex {

namespace {

// The inner join leaves out a link whose group row is missing; a link counts as in use when
// RECDIS, DESDIS or DESCON holds its group and code.
const char kEmUso[] =
    "SELECT A.* , B.VINGRUPONOME FROM VINCODIGO A INNER JOIN VINGRUPO B ON B.VINGRUPO = A.VINGRUPO WHERE EXISTS "
    "      (SELECT 1 FROM RECDIS R WHERE R.VINGRUPO = A.VINGRUPO AND R.VINCODIGO = A.VINCODIGO)          OR EXISTS "
    "      (SELECT 1 FROM DESDIS D WHERE D.VINGRUPO = A.VINGRUPO AND D.VINCODIGO = A.VINCODIGO)          OR EXISTS "
    "      (SELECT 1 FROM DESCON C WHERE C.VINGRUPO = A.VINGRUPO AND C.VINCODIGO = A.VINCODIGO) "
    "ORDER BY A.VINGRUPO, A.VINCODIGO";

// The left join keeps links without a matching group row.
const char kTodos[] = "SELECT   A.*, B.VINGRUPONOME FROM VINCODIGO A LEFT JOIN VINGRUPO B ON B.VINGRUPO = A.VINGRUPO "
                      "ORDER BY A.VINGRUPO, A.VINCODIGO";

}

std::vector<VinculoRow> carregaVinculos(db::Connection &connection, bool soEmUso)
{
    db::Query q(connection, QString::fromLatin1(soEmUso ? kEmUso : kTodos));
    q.execute();
    const int grupo = q.column(QStringLiteral("VINGRUPO"));
    const int codigo = q.column(QStringLiteral("VINCODIGO"));
    const int nome = q.column(QStringLiteral("VINCODIGONOME"));
    const int grupoNome = q.column(QStringLiteral("VINGRUPONOME"));
    std::vector<VinculoRow> rows;
    while (q.next())
        rows.push_back({q.text(grupo), q.text(codigo), q.text(nome), q.text(grupoNome)});
    return rows;
}

QString textoGrupo(const VinculoRow &row)
{
    return row.VINGRUPO + QStringLiteral("   ") + row.VINGRUPONOME;
}

QString textoVinculo(const VinculoRow &row)
{
    return row.VINGRUPO + QLatin1Char(' ') + row.VINCODIGO + QStringLiteral("   ") + row.VINCODIGONOME;
}

std::vector<VinculoGrupo> arvoreVinculos(const std::vector<VinculoRow> &rows)
{
    std::vector<VinculoGrupo> grupos;
    QString anterior;
    for (int i = 0; i < int(rows.size()); ++i) {
        const QString texto = textoGrupo(rows[i]);
        // A new node opens whenever the group text changes, so rows of one group must be adjacent;
        // for example group 001 rows 0 and 1 and group 002 row 2 give {0,1} and {2}.
        if (grupos.empty() || texto != anterior)
            grupos.push_back({texto, {}});
        grupos.back().vinculos.push_back(i);
        anterior = texto;
    }
    return grupos;
}

}
