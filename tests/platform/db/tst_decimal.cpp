/*
 * Checks db::Decimal, a fixed-point number held as a count of units plus a scale, so its value is
 * units divided by ten to the power of scale. Data tables drive parsing and rescaling. The other
 * slots call arithmetic, formatting, overflow and comparison directly.
 */
#include "db/Decimal.h"

#include <QtTest>

using db::Decimal;

class TestDecimal : public QObject {
    Q_OBJECT

private slots:
    void parse_data();
    void parse();
    void rescale_data();
    void rescale();
    void arithmetic();
    void comparesByValue();
};

void TestDecimal::parse_data()
{
    // Each row gives a text and, when valid, the expected units and scale; parse compares units
    // and scale only for valid rows.
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<qint64>("units");
    QTest::addColumn<int>("scale");
    QTest::newRow("integer") << "1234" << true << qint64(1234) << 0;
    // The digits become units -12345 with scale 1: scale counts the digits after the separator,
    // and the sign goes on units.
    QTest::newRow("point") << "-1234.5" << true << qint64(-12345) << 1;
    // A comma is accepted as the separator like a point, and the trailing zero is kept, so 1234,50
    // has scale 2, not 1.
    QTest::newRow("comma") << "1234,50" << true << qint64(123450) << 2;
    QTest::newRow("plus and small") << "+0.001" << true << qint64(1) << 3;
    QTest::newRow("blanks around") << "  2.345 " << true << qint64(2345) << 3;
    QTest::newRow("no integer part") << ".5" << true << qint64(5) << 1;
    // Eighteen nines fit in qint64, whose maximum is about 9.22e18; the nineteen nines in the next
    // row exceed it, and parse refuses them.
    QTest::newRow("eighteen digits") << "999999999999999.999" << true << qint64(999999999999999999) << 3;
    QTest::newRow("nineteen digits") << "9999999999999999999" << false << qint64(0) << 0;
    QTest::newRow("empty") << "" << false << qint64(0) << 0;
    QTest::newRow("sign only") << "-" << false << qint64(0) << 0;
    QTest::newRow("two separators") << "1.234,5" << false << qint64(0) << 0;
    QTest::newRow("letters") << "12a" << false << qint64(0) << 0;
    QTest::newRow("exponent") << "1e5" << false << qint64(0) << 0;
    // A digit from another script is refused, although QChar classes it as a digit.
    QTest::newRow("arabic-indic digit") << QString::fromUtf8("\u0661") << false << qint64(0) << 0;
}

void TestDecimal::parse()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(qint64, units);
    QFETCH(int, scale);
    const auto d = Decimal::parse(text);
    QCOMPARE(d.has_value(), valid);
    if (valid) {
        QCOMPARE(d->units(), units);
        QCOMPARE(d->scale(), scale);
    }
}

void TestDecimal::rescale_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("scale");
    QTest::addColumn<QString>("expected");
    QTest::newRow("widen") << "2.345" << 4 << "2.3450";
    // Fewer places round half away from zero: 2.345 at scale 2 is 234.5 hundredths, rounded to 235
    // and printed 2.35.
    QTest::newRow("half up") << "2.345" << 2 << "2.35";
    QTest::newRow("below half") << "2.344" << 2 << "2.34";
    QTest::newRow("negative half away from zero") << "-2.345" << 2 << "-2.35";
    QTest::newRow("half cent") << "0.005" << 2 << "0.01";
    QTest::newRow("negative half cent") << "-0.005" << 2 << "-0.01";
    QTest::newRow("to integer 2.5") << "2.5" << 0 << "3";
    QTest::newRow("to integer -1.5") << "-1.5" << 0 << "-2";
    QTest::newRow("to integer 0.49") << "0.49" << 0 << "0";
    // Rounding can carry into a new integer digit: 999.5 hundredths rounds to 1000, printed 10.00.
    QTest::newRow("carry") << "9.995" << 2 << "10.00";
    QTest::newRow("negative small keeps sign") << "-0.05" << 2 << "-0.05";
    // Without an argument toString writes a point, whichever separator the text had.
    QTest::newRow("comma separator") << "1234,5" << 2 << "1234.50";
}

void TestDecimal::rescale()
{
    QFETCH(QString, text);
    QFETCH(int, scale);
    QFETCH(QString, expected);
    // Every row's text must parse, since value() is taken without a check.
    const Decimal d = Decimal::parse(text).value().rescaled(scale);
    QCOMPARE(d.scale(), scale);
    QCOMPARE(d.toString(), expected);
}

void TestDecimal::arithmetic()
{
    // A default Decimal starts at zero. A thousand additions of 0.10 must give exactly 100.00, and
    // the sum keeps scale 2.
    Decimal sum;
    for (int i = 0; i < 1000; ++i)
        sum += Decimal(10, 2);
    QCOMPARE(sum.toString(), QStringLiteral("100.00"));
    // A difference takes the larger scale: 1.50 - 2.345 is -0.845 with scale 3.
    QCOMPARE((Decimal(150, 2) - Decimal(2345, 3)).toString(), QStringLiteral("-0.845"));
    // In a product the scales add: 1.50 times 3 has scale 2 + 0, printed 4.50.
    QCOMPARE((Decimal(150, 2) * Decimal(3, 0)).toString(), QStringLiteral("4.50"));
    QCOMPARE(Decimal(-1234567, 2).toString(u','), QStringLiteral("-12345,67"));
    QCOMPARE(Decimal(25, 1).toDouble(), 2.5);
    // Adding past the qint64 range throws std::overflow_error instead of wrapping.
    QVERIFY_THROWS_EXCEPTION(std::overflow_error, Decimal(std::numeric_limits<qint64>::max(), 0) + Decimal(1, 0));
}

void TestDecimal::comparesByValue()
{
    // Equality goes by value, not by representation: 10000 at scale 2 and 100 at scale 0 are both
    // one hundred.
    QCOMPARE(Decimal(10000, 2), Decimal(100, 0));
    QVERIFY(Decimal(-1, 2) < Decimal(0, 0));
    QVERIFY(Decimal(2345, 3) > Decimal(234, 2));
    QCOMPARE(Decimal(-5, 1).sign(), -1);
}

QTEST_GUILESS_MAIN(TestDecimal)
#include "tst_decimal.moc"
