#include "annex_reports/AnexoVIDados.h"
#include "annex_reports/AnnexFilter.h"
#include "annex_reports/AnnexRows.h"
#include "dataset/Provider.h"

#include <unordered_map>

namespace {

constexpr int kCurrencyScale = 4;

// Which days of the exercise an aggregate counts, by the chosen month: the exercise's database also holds
// the commitments carried over from earlier years, so a month is a period of the exercise, not a number.
enum class Dias { AntesDoMes, NoMes, AteOMes };

// One per-record aggregate: "<head> <date column in its days> <middle> <link> <entity> <tail>".
struct Aggregate {
    const char *head;
    const char *date;
    Dias dias;
    const char *middle;
    const char *tail;
    const char *column;   // the row's column it fills
    // A payment counts only for a commitment of the exercise: one carried over from an earlier year is
    // neither in the commitments beside it nor an expense of this year's appropriation.
    bool empenhoDoExercicio = false;
};

const Aggregate kAggregates[] = {
    {"select desald.ficha, sum(valor) as SuplePosAnt from desald inner join desdis x on x.ficha=desald.ficha "
     "where valor>0 and ",
     "dtlan", Dias::AntesDoMes, " and ", " group by desald.ficha  order by desald.ficha ", "SuplePosAnt"},
    {"select desald.ficha, sum(valor) as SupleNegAnt from desald inner join desdis x on x.ficha=desald.ficha "
     "where valor<0 and ",
     "dtlan", Dias::AntesDoMes, " and ", " group by desald.ficha  order by desald.ficha ", "SupleNegAnt"},
    {"select desald.ficha, sum(valor) as SuplePosMes from desald inner join desdis x on x.ficha=desald.ficha "
     "where valor>0 and ",
     "dtlan", Dias::NoMes, " and ", " group by desald.ficha  order by desald.ficha ", "SuplePosMes"},
    {"select desald.ficha, sum(valor) as SupleNegMes from desald inner join desdis x on x.ficha=desald.ficha "
     "where valor<0 and ",
     "dtlan", Dias::NoMes, " and ", " group by desald.ficha  order by desald.ficha ", "SupleNegMes"},
    {"select despes.ficha, sum(despes.vadem) as EmpMes from despes inner join desdis x on x.ficha = despes.ficha "
     "where ",
     "despes.datae", Dias::NoMes, " and despes.vadem>0 and ", " group by despes.ficha", "EmpMes"},
    {"select despes.ficha, sum(despes.vadem) as EmpAcu from despes inner join desdis x on x.ficha = despes.ficha "
     "where ",
     "despes.datae", Dias::AteOMes, " and despes.vadem>0 and ", " group by despes.ficha", "EmpAcu"},
    {"select despes.ficha, sum(despes.vadem) as EmpAnuMes from despes inner join desdis x on x.ficha = despes.ficha "
     "where ",
     "despes.datae", Dias::NoMes, " and despes.vadem<0 and ", " group by despes.ficha ", "EmpAnuMes"},
    {"select despes.ficha, sum(despes.vadem) as EmpAnuAcu from despes inner join desdis x on x.ficha = despes.ficha "
     "where ",
     "despes.datae", Dias::AteOMes, " and despes.vadem<0 and ", " group by despes.ficha", "EmpAnuAcu"},
    {"select despes.ficha, sum(despes.vapag) as EmpPagAcu from despes  inner join desdis x on x.ficha=despes.ficha "
     "where ",
     "despes.dtpag", Dias::AteOMes, " and despes.subem=0 and x.orgao<>'99' and ", " group by despes.ficha ",
     "EmpPagAcu", true},
    {"select despes.ficha, sum(dessub.vapag) as SubPagMes from dessub left join despes on despes.pkemp=dessub.pkemp "
     "left join desdis x on despes.ficha=x.ficha where ",
     "dessub.dtpag", Dias::NoMes, " and x.orgao<>'99' and ", " group by despes.ficha", "SubPagMes", true},
    {"select despes.ficha, sum(dessub.vapag) as SubPagAcu from dessub left join despes on despes.pkemp=dessub.pkemp "
     "left join desdis x on despes.ficha=x.ficha where ",
     "dessub.dtpag", Dias::AteOMes, " and x.orgao<>'99' and ", " group by despes.ficha", "SubPagAcu", true},
};

// The printed columns in the report's order, then the sums the calculated columns also need; the sums and
// the calculated columns are filled once the rows are read.
const char kList[] =
    "select x.codlo, tu.nome nomeunidade, x.ficha, x.funcao, x.subfuncao, x.programa, x.projativ, x.catec, "
    "x.cfpro, cast(x.dotac as numeric(18,4)) dotac, cast(null as numeric(18,4)) DotacaoAtu, "
    "cast(null as numeric(18,4)) Suplementacao, cast(null as numeric(18,4)) EmpMes, "
    "cast(null as numeric(18,4)) EmpAcu, cast(null as numeric(18,4)) EmpAnuMes, "
    "cast(null as numeric(18,4)) EmpAnuAcu, cast(null as numeric(18,4)) SaldoDisponivel, "
    "cast(null as numeric(18,4)) SubPagMes, cast(null as numeric(18,4)) SubPagAcu, "
    "cast(null as numeric(18,4)) RestosPagar, cast(null as numeric(18,4)) SuplePosAnt, "
    "cast(null as numeric(18,4)) SupleNegAnt, cast(null as numeric(18,4)) SuplePosMes, "
    "cast(null as numeric(18,4)) SupleNegMes, cast(null as numeric(18,4)) EmpPagAcu from desdis x "
    "inner join tabpoder tp on tp.poder = x.poder "
    "inner join taborgao tg on tg.orgao = x.orgao and tg.poder = x.poder "
    "inner join tabunidade tu on tu.codlo = x.codlo where (x.cfpro is not null) and ";

db::Decimal currency(const db::Query &q, int column)
{
    // Amounts are added as four-decimal currency values; anything finer is rounded first.
    return q.decimal(column).rescaled(kCurrencyScale);
}

using Sums = std::unordered_map<qint64, db::Decimal>;

// The date column within the aggregate's days of the exercise (null dates, of a month or year that is
// not valid, match nothing).
db::Sql nosDias(const QString &column, Dias dias, const annex::Periodo &mes)
{
    const QDate inicioDoExercicio(mes.ini.year(), 1, 1);
    switch (dias) {
    case Dias::AntesDoMes: return db::period(column, inicioDoExercicio, mes.ini.addDays(-1));
    case Dias::NoMes: return db::period(column, mes.ini, mes.fim);
    case Dias::AteOMes: break;
    }
    return db::period(column, inicioDoExercicio, mes.fim);
}

Sums readAggregate(db::Connection &connection, const Aggregate &a, const db::Sql &link, const db::Sql &entity,
                   const annex::Periodo &mes)
{
    db::Sql statement = db::Sql(QString::fromLatin1(a.head)) + nosDias(QString::fromLatin1(a.date), a.dias, mes);
    if (a.empenhoDoExercicio)
        statement += db::Sql(QStringLiteral(" and despes.datae >= ?"), {db::Value(QDate(mes.ini.year(), 1, 1))});
    statement += QString::fromLatin1(a.middle);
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

void calculaAnexoVI(dataset::ClientDataSet &rows)
{
    workOutRows(rows, [](dataset::ClientDataSet &row, int) {
        const auto valor = [&row](const char *campo) { return row.value(QString::fromLatin1(campo)).toDecimal(); };
        const db::Decimal dotacaoAtu = valor("DOTAC") + valor("SuplePosAnt") + valor("SupleNegAnt");
        const db::Decimal suplementacao = valor("SuplePosMes") + valor("SupleNegMes");
        const db::Decimal empAcu = valor("EmpAcu");
        const db::Decimal empAnuAcu = valor("EmpAnuAcu");
        const db::Decimal pago = valor("EmpPagAcu") + valor("SubPagAcu");
        row.setValue(QStringLiteral("DotacaoAtu"), dotacaoAtu);
        row.setValue(QStringLiteral("Suplementacao"), suplementacao);
        row.setValue(QStringLiteral("SaldoDisponivel"), dotacaoAtu + suplementacao - empAcu - empAnuAcu);
        row.setValue(QStringLiteral("RestosPagar"),
                     (empAnuAcu > db::Decimal() ? empAcu - empAnuAcu : empAcu + empAnuAcu) - pago);
    });
}

dataset::ClientDataSet dadosAnexoVI(db::Connection &connection, const AnnexChoice &choice)
{
    // The calendar month of the exercise, from the 1st also in January.
    const Periodo mes = periodoDoMes(choice.ano.toInt(), choice.mes).value_or(Periodo{});
    const db::Sql link = filtroVinculo(choice, QStringLiteral("x.vingrupo"), QStringLiteral("x.vincodigo"));
    const db::Sql entity = filtroEntidade(choice, QStringLiteral("x.empresa"));

    std::vector<Sums> sums;
    sums.reserve(std::size(kAggregates));
    for (const Aggregate &a : kAggregates)
        sums.push_back(readAggregate(connection, a, link, entity, mes));

    db::Sql statement{QString::fromLatin1(kList)};
    statement += link;
    statement += db::Sql(QStringLiteral(" "));
    statement += entity;
    statement += db::Sql(QStringLiteral(" order by x.codlo, x.cfpro, x.catec "));

    db::Query q(connection, statement);
    q.execute();
    dataset::ClientDataSet rows = dataset::rowsOf(q);
    workOutRows(rows, [&sums](dataset::ClientDataSet &row, int) {
        const qint64 ficha = row.value(QStringLiteral("FICHA")).toInteger();
        for (std::size_t i = 0; i < std::size(kAggregates); ++i)
            if (const auto found = sums[i].find(ficha); found != sums[i].end())
                row.setValue(QString::fromLatin1(kAggregates[i].column), found->second);
    });
    calculaAnexoVI(rows);
    return rows;
}

}
