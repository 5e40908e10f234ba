/*
 * Builds the SQL text and parameters for the account search and checks whether link groups and
 * codes exist. Every condition is a db::Sql fragment, joined into a query over DESCON, VINGRUPO or
 * VINCODIGO. Prefix matches go through comecaCom, and the entity code "00" adds no entity
 * condition.
 */
#include "annex_reports/PesquisaConta.h"

#include "annex_reports/AnnexFilter.h"
#include "shell/funcoes.h"

namespace annex {

namespace {

db::Sql entidade(const QString &codEmp)
{
    // "00" lists every entity, so no condition is added.
    if (codEmp == QLatin1String("00"))
        return {};
    // Entity codes are numbers; DESCON.EMPRESA is an integer column.
    return {QStringLiteral("DESCON.EMPRESA = ?"), {db::Value(codEmp.toInt())}};
}

db::Sql onde(const db::Sql &condicao)
{
    // An empty condition yields an empty fragment, so the query returns all rows without a
    // dangling WHERE.
    db::Sql sql;
    if (!condicao.isEmpty()) {
        sql += QStringLiteral(" WHERE ");
        sql += condicao;
    }
    return sql;
}

}

db::Sql comecaCom(const QString &column, const QString &typed, bool blankIsWildcard)
{
    // The typed text is escaped as a LIKE literal and TrocaEspaco is applied only when
    // blankIsWildcard is set; the trailing '%' makes it a prefix match, so for "12" the pattern
    // ends as "12%". The spaces on both sides let the fragment follow "WHERE" or " AND" directly.
    QString pattern = likeLiteral(typed);
    if (blankIsWildcard)
        pattern = TrocaEspaco(pattern);
    pattern += QLatin1Char('%');
    return QStringLiteral(" ") + db::like(column, pattern) + QStringLiteral(" ");
}

db::Sql sqlTiposDeConta(const QString &codEmp)
{
    db::Sql sql(QStringLiteral("SELECT DISTINCT TIPO FROM DESCON "));
    sql += onde(entidade(codEmp));
    return sql;
}

db::Sql sqlContas(const QString &codEmp)
{
    db::Sql sql(QStringLiteral("SELECT * FROM DESCON "));
    sql += onde(entidade(codEmp));
    return sql;
}

db::Sql sqlPesquisaContas(const QString &codEmp, const CriteriosConta &c)
{
    // Only criteria that are not blank after trimming add a condition, and all of them are joined
    // with AND; with none the query returns every account. For example, conta "12" and banco "001"
    // give SELECT * FROM DESCON WHERE, then the CONTA LIKE condition AND the BANCO equality.
    std::vector<db::Sql> condicoes;
    if (!codEmp.isEmpty() && codEmp != QLatin1String("00"))
        condicoes.push_back(entidade(codEmp));
    if (!c.conta.trimmed().isEmpty())
        condicoes.push_back(FiltroLike(QStringLiteral("DESCON.CONTA"), c.conta));
    if (!c.recurso.trimmed().isEmpty())
        condicoes.push_back(FiltroLike(QStringLiteral("DESCON.RECUR"), c.recurso));
    if (!c.banco.trimmed().isEmpty())
        condicoes.push_back(igualTexto(QStringLiteral("DESCON.BANCO"), c.banco));
    if (const db::Sql tipos = FiltroCheckList(c.tipos, QStringLiteral("DESCON.TIPO")); !tipos.isEmpty())
        condicoes.push_back(tipos);
    if (!c.grupo.trimmed().isEmpty())
        condicoes.push_back(comecaCom(QStringLiteral("DESCON.VINGRUPO"), c.grupo, true));
    if (!c.codigo.trimmed().isEmpty())
        condicoes.push_back(comecaCom(QStringLiteral("DESCON.VINCODIGO"), c.codigo, true));
    if (!c.balco.trimmed().isEmpty())
        condicoes.push_back(comecaCom(QStringLiteral("DESCON.BALCO"), c.balco));

    db::Sql todas;
    for (size_t i = 0; i < condicoes.size(); ++i) {
        if (i)
            todas += QStringLiteral(" AND ");
        todas += condicoes[i];
    }
    db::Sql sql(QStringLiteral("SELECT * FROM DESCON "));
    sql += onde(todas);
    return sql;
}

bool existeGrupo(db::Connection &connection, const QString &grupo)
{
    db::Sql sql(QStringLiteral("SELECT COUNT(*) FROM VINGRUPO WHERE"));
    sql += comecaCom(QStringLiteral("VINGRUPO"), grupo);
    // True when at least one group begins with the text.
    return db::one<qint64>(connection, sql) > 0;
}

bool existeVinculo(db::Connection &connection, const QString &grupo, const QString &codigo)
{
    db::Sql sql(QStringLiteral("SELECT COUNT(*) FROM VINCODIGO WHERE"));
    // Both the group and the code are matched as prefixes.
    sql += comecaCom(QStringLiteral("VINGRUPO"), grupo);
    sql += QStringLiteral(" AND");
    sql += comecaCom(QStringLiteral("VINCODIGO"), codigo);
    return db::one<qint64>(connection, sql) > 0;
}

QString avisoGrupoInexistente(const QString &grupo)
{
    return QStringLiteral("Não existem vinculos iniciando com ") + grupo;
}

QString avisoVinculoInexistente(const QString &grupo, const QString &codigo)
{
    return QStringLiteral("Não existem vinculos iniciando com grupo \"%1\" and subgrupo iniciando com \"%2\"")
        .arg(grupo, codigo);
}

}
