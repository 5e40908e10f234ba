/*
 * Runs a prepared Firebird query against a test database and turns its rows into a client data
 * set. It then lays those rows out in a report with one detail band and a summed total. The first
 * row comes from bound parameters and carries a NULL integer column. The second row comes from
 * literals, including non-ASCII text.
 */
#include "dataset/Provider.h"
#include "report/Layout.h"
#include "support/TestDatabase.h"

#include <QTest>

using namespace report;

// Database rows go into a report as they come: column names as Firebird reports them, exact decimals.
class tst_report_query : public QObject {
    Q_OBJECT
private slots:
    void rowsFromQuery();
};

void tst_report_query::rowsFromQuery()
{
    TestDatabase database;
    db::Query query =
        db::Query::prepared(database.connection(),
                            QStringLiteral("SELECT CAST(? AS NUMERIC(15,2)) AS VADEM, CAST(? AS VARCHAR(20)) AS NOME, "
                                           "CAST(NULL AS INTEGER) AS NEMPG FROM RDB$DATABASE "
                                           "UNION ALL SELECT CAST(0.10 AS NUMERIC(15,2)), 'ÇÃO', 7 FROM RDB$DATABASE"));
    // Decimal(123450, 2) is 1234.50; adding the literal 0.10 row gives a VADEM total of 1234.60.
    query.execute({db::Decimal(123450, 2), QStringLiteral("FORNECEDOR")});
    const dataset::ClientDataSet data = dataset::rowsOf(query);
    QCOMPARE(data.fieldNames(), QStringList({"VADEM", "NOME", "NEMPG"}));
    QCOMPARE(data.recordCount(), 2);

    Report r;
    r.detail = Band(5);
    // The field names are given in lower case, yet they must match the upper-case column names the
    // data set keeps.
    r.detail.add(Element::field(QStringLiteral("nome"), {0, 0, 40, 5}));
    r.detail.add(Element::field(QStringLiteral("vadem"), {50, 0, 30, 5}).format(amount()));
    r.detail.add(Element::field(QStringLiteral("nempg"), {90, 0, 20, 5}).displayFormat(QStringLiteral("00000")));
    r.summary = Band(5);
    // amount() yields a dot for thousands and a comma for decimals, as in 1.234,50.
    r.summary.add(Element::sum(QStringLiteral("VADEM"), {50, 0, 30, 5}).format(amount()));
    r.data = data;
    // Six texts rather than seven: the NULL NEMPG in the first row yields no text, not "00000",
    // while 7 becomes "00007".
    const QStringList expected{"FORNECEDOR", "1.234,50", "ÇÃO", "0,10", "00007", "1.234,60"};
    QCOMPARE(layout(r).pages[0].texts(), expected);
}

QTEST_MAIN(tst_report_query)
#include "tst_report_query.moc"
