/*
 * Checks how db::Value converts a stored text, integer, decimal, double, date, timestamp or byte
 * array into each other form. A data table pairs each Value with its expected text, integer,
 * decimal and double. A separate slot converts between dates, timestamps and day-first text.
 */
#include "db/Value.h"

#include <QtTest>

using db::Decimal;
using db::Value;

class TestValue : public QObject {
    Q_OBJECT

private slots:
    void conversions_data();
    void conversions();
    void dates();
};

void TestValue::conversions_data()
{
    QTest::addColumn<Value>("value");
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("integer");
    QTest::addColumn<QString>("decimal");
    QTest::addColumn<double>("number");
    // A null Value gives empty text and zero in every numeric form; text that is not a number also
    // gives zeros, as the next row shows.
    QTest::newRow("null") << Value() << "" << qint64(0) << "0" << 0.0;
    QTest::newRow("text") << Value(QStringLiteral("Ação")) << "Ação" << qint64(0) << "0" << 0.0;
    // Numeric text is trimmed and may use a comma: 12,7 becomes 12.7, and its integer is 13 by
    // rounding half away from zero, while toString keeps the blanks.
    QTest::newRow("numeric text") << Value(QStringLiteral(" 12,7 ")) << " 12,7 " << qint64(13) << "12.7" << 12.7;
    QTest::newRow("integer") << Value(42) << "42" << qint64(42) << "42" << 42.0;
    QTest::newRow("big integer") << Value(qint64(9000000000)) << "9000000000" << qint64(9000000000) << "9000000000"
                                 << 9e9;
    QTest::newRow("decimal") << Value(Decimal(23450, 4)) << "2.3450" << qint64(2) << "2.3450" << 2.345;
    // Integer conversion rounds half away from zero for decimals and doubles alike: -2.5 gives -3
    // and 2.5 gives 3.
    QTest::newRow("decimal half") << Value(Decimal(-25, 1)) << "-2.5" << qint64(-3) << "-2.5" << -2.5;
    // The double becomes the decimal 0.1, not its full binary expansion.
    QTest::newRow("double") << Value(0.1) << "0.1" << qint64(0) << "0.1" << 0.1;
    QTest::newRow("double half") << Value(2.5) << "2.5" << qint64(3) << "2.5" << 2.5;
    QTest::newRow("date") << Value(QDate(2013, 1, 5)) << "05/01/2013" << qint64(0) << "0" << 0.0;
    // A timestamp at midnight prints as a bare date; any other time adds hh:mm:ss, as the next row
    // shows. Dates give zero in every numeric form.
    QTest::newRow("midnight") << Value(QDateTime(QDate(2013, 12, 31), QTime(0, 0))) << "31/12/2013" << qint64(0) << "0"
                              << 0.0;
    QTest::newRow("timestamp") << Value(QDateTime(QDate(2013, 12, 31), QTime(8, 5, 3))) << "31/12/2013 08:05:03"
                               << qint64(0) << "0" << 0.0;
    QTest::newRow("bytes") << Value(QByteArray("7")) << "7" << qint64(7) << "7" << 7.0;
}

void TestValue::conversions()
{
    QFETCH(Value, value);
    QFETCH(QString, text);
    QFETCH(qint64, integer);
    QFETCH(QString, decimal);
    QFETCH(double, number);
    QCOMPARE(value.toString(), text);
    QCOMPARE(value.toInteger(), integer);
    QCOMPARE(value.toDecimal().toString(), decimal);
    QCOMPARE(value.toDouble(), number);
}

void TestValue::dates()
{
    const QDateTime afternoon(QDate(2013, 3, 1), QTime(15, 0));
    QCOMPARE(Value(afternoon).toDate(), QDate(2013, 3, 1));
    QCOMPARE(Value(QDate(2013, 3, 1)).toDateTime(), QDateTime(QDate(2013, 3, 1), QTime(0, 0)));
    // Text in dd/MM/yyyy, with or without a time, is parsed day first.
    QCOMPARE(Value(QStringLiteral("01/03/2013")).toDate(), QDate(2013, 3, 1));
    QCOMPARE(Value(QStringLiteral("01/03/2013 15:00:00")).toDateTime(), afternoon);
    QVERIFY(!Value().toDate().isValid());
    QVERIFY(Value(QDate()).isNull());   // an invalid date goes to the database as NULL
    // A day that does not exist in its month yields an invalid date, not one rolled into the next
    // month.
    QVERIFY(!Value(QStringLiteral("31/02/2013")).toDate().isValid());
}

QTEST_GUILESS_MAIN(TestValue)
#include "tst_value.moc"
