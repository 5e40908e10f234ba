#include "annex_reports/AnexoVIDados.h"
#include "annex_reports/AnnexFilter.h"

#include <unordered_map>

namespace {

constexpr int kCurrencyScale = 4;

// One per-record aggregate: "<head> ? <middle> <link> <entity> <tail>", the month bound at '?'.
struct Aggregate {
    const char *head;
    const char *middle;
    const char *tail;
    db::Decimal AnexoVIRow::*field;
};

const Aggregate kAggregates[] = {
    {"select desald.ficha, sum(valor) as SuplePosAnt from desald inner join desdis x on x.ficha=desald.ficha "
     "where valor>0 and extract(month from dtlan)< ",
     " and ", " group by desald.ficha  order by desald.ficha ", &AnexoVIRow::SuplePosAnt},
    {"select desald.ficha, sum(valor) as SupleNegAnt from desald inner join desdis x on x.ficha=desald.ficha "
     "where valor<0 and extract(month from dtlan)< ",
     " and ", " group by desald.ficha  order by desald.ficha ", &AnexoVIRow::SupleNegAnt},
    {"select desald.ficha, sum(valor) as SuplePosMes from desald inner join desdis x on x.ficha=desald.ficha "
     "where valor>0 and extract(month from dtlan)= ",
     " and ", " group by desald.ficha  order by desald.ficha ", &AnexoVIRow::SuplePosMes},
    {"select desald.ficha, sum(valor) as SupleNegMes from desald inner join desdis x on x.ficha=desald.ficha "
     "where valor<0 and extract(month from dtlan)= ",
     " and ", " group by desald.ficha  order by desald.ficha ", &AnexoVIRow::SupleNegMes},
    {"select despes.ficha, sum(despes.vadem) as EmpMes from despes inner join desdis x on x.ficha = despes.ficha "
     "where extract(month from despes.datae)= ",
     " and despes.vadem>0 and ", " group by despes.ficha", &AnexoVIRow::EmpMes},
    {"select despes.ficha, sum(despes.vadem) as EmpAcu from despes inner join desdis x on x.ficha = despes.ficha "
     "where extract(month from despes.datae)<= ",
     " and despes.vadem>0 and ", " group by despes.ficha", &AnexoVIRow::EmpAcu},
    {"select despes.ficha, sum(despes.vadem) as EmpAnuMes from despes inner join desdis x on x.ficha = despes.ficha "
     "where extract(month from despes.datae)= ",
     " and despes.vadem<0 and ", " group by despes.ficha ", &AnexoVIRow::EmpAnuMes},
    {"select despes.ficha, sum(despes.vadem) as EmpAnuAcu from despes inner join desdis x on x.ficha = despes.ficha "
     "where extract(month from despes.datae)<= ",
     " and despes.vadem<0 and ", " group by despes.ficha", &AnexoVIRow::EmpAnuAcu},
    {"select despes.ficha, sum(despes.vapag) as EmpPagAcu from despes  inner join desdis x on x.ficha=despes.ficha "
     "where extract(month from despes.dtpag)<= ",
     " and despes.subem=0 and x.orgao<>'99' and ", " group by despes.ficha ", &AnexoVIRow::EmpPagAcu},
    {"select despes.ficha, sum(dessub.vapag) as SubPagMes from dessub left join despes on despes.pkemp=dessub.pkemp "
     "left join desdis x on despes.ficha=x.ficha where extract(month from dessub.dtpag)= ",
     " and x.orgao<>'99' and ", " group by despes.ficha", &AnexoVIRow::SubPagMes},
    {"select despes.ficha, sum(dessub.vapag) as SubPagAcu from dessub left join despes on despes.pkemp=dessub.pkemp "
     "left join desdis x on despes.ficha=x.ficha where extract(month from dessub.dtpag)<= ",
     " and x.orgao<>'99' and ", " group by despes.ficha", &AnexoVIRow::SubPagAcu},
};

const char kList[] =
    "select x.codlo, x.poder, tp.nome nomepoder, x.poder||x.orgao orgao, tg.nome nomeorgao, tu.nome nomeunidade, "
    "x.funcao, x.projativ, x.cfpro, x.subfuncao, x.programa, x.catec, x.ficha, x.dotac from desdis x "
    "inner join tabpoder tp on tp.poder = x.poder "
    "inner join taborgao tg on tg.orgao = x.orgao and tg.poder = x.poder "
    "inner join tabunidade tu on tu.codlo = x.codlo where (x.cfpro is not null) and ";

// The list's text columns in its order; FICHA and DOTAC follow them.
QString AnexoVIRow::*const kTexts[] = {&AnexoVIRow::CODLO,     &AnexoVIRow::PODER,     &AnexoVIRow::NOMEPODER,
                                       &AnexoVIRow::ORGAO,     &AnexoVIRow::NOMEORGAO, &AnexoVIRow::NOMEUNIDADE,
                                       &AnexoVIRow::FUNCAO,    &AnexoVIRow::PROJATIV,  &AnexoVIRow::CFPRO,
                                       &AnexoVIRow::SUBFUNCAO, &AnexoVIRow::PROGRAMA,  &AnexoVIRow::CATEC};
constexpr int kFichaColumn = int(std::size(kTexts));

db::Decimal currency(const db::Query &q, int column)
{
    // Amounts are added as four-decimal currency values; anything finer is rounded first.
    return q.decimal(column).rescaled(kCurrencyScale);
}

using Sums = std::unordered_map<qint64, db::Decimal>;

Sums readAggregate(db::Connection &connection, const Aggregate &a, const db::Sql &link,
                   const db::Sql &entity, int month)
{
    db::Sql statement(QString::fromLatin1(a.head) + QStringLiteral(" ? ") + QString::fromLatin1(a.middle),
                              {db::Value(month)});
    statement += link;
    statement += db::Sql(QStringLiteral(" "));
    statement += entity;
    statement += db::Sql(QString::fromLatin1(a.tail));

    Sums sums;
    db::Query q(connection, statement);
    q.execute();
    while (q.next()) {
        // A sub-commitment payment whose commitment is gone has no record: it cannot reach a row.
        if (!q.isNull(0))
            sums[q.integer(0)] += currency(q, 1);
    }
    return sums;
}

}

namespace annex {

void calculaAnexoVI(AnexoVIRow &r)
{
    r.DotacaoAtu = r.DOTAC + r.SuplePosAnt + r.SupleNegAnt;
    r.Suplementacao = r.SuplePosMes + r.SupleNegMes;
    r.SaldoDisponivel = r.DotacaoAtu + r.Suplementacao - r.EmpAcu - r.EmpAnuAcu;
    const db::Decimal zero;
    if (r.EmpAnuAcu > zero)
        r.RestosPagar = r.EmpAcu - r.EmpAnuAcu - r.EmpPagAcu - r.SubPagAcu;
    else
        r.RestosPagar = r.EmpAcu + r.EmpAnuAcu - r.EmpPagAcu - r.SubPagAcu;
}

std::vector<AnexoVIRow> dadosAnexoVI(db::Connection &connection, const AnnexChoice &choice)
{
    const int month = choice.mes;
    const db::Sql link = filtroVinculo(choice, QStringLiteral("x.vingrupo"), QStringLiteral("x.vincodigo"));
    const db::Sql entity = filtroEntidade(choice, QStringLiteral("x.empresa"));

    std::vector<Sums> sums;
    sums.reserve(std::size(kAggregates));
    for (const Aggregate &a : kAggregates)
        sums.push_back(readAggregate(connection, a, link, entity, month));

    db::Sql statement{QString::fromLatin1(kList)};
    statement += link;
    statement += db::Sql(QStringLiteral(" "));
    statement += entity;
    statement += db::Sql(QStringLiteral(" order by x.codlo, x.cfpro, x.catec "));

    std::vector<AnexoVIRow> rows;
    db::Query q(connection, statement);
    q.execute();
    while (q.next()) {
        AnexoVIRow r;
        for (int i = 0; i < kFichaColumn; ++i)
            r.*kTexts[i] = q.text(i);
        r.FICHA = q.integer(kFichaColumn);
        r.DOTAC = currency(q, kFichaColumn + 1);
        for (std::size_t i = 0; i < std::size(kAggregates); ++i) {
            const auto found = sums[i].find(r.FICHA);
            if (found != sums[i].end()) {
                r.*(kAggregates[i].field) = found->second;
            } else {
                r.*(kAggregates[i].field) = db::Decimal(0, kCurrencyScale);
                r.semLinha.push_back(kAggregates[i].field);
            }
        }
        calculaAnexoVI(r);
        rows.push_back(std::move(r));
    }
    return rows;
}

}
