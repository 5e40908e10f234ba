/*
 * Checks the report formatters. formatNumber writes a Decimal by a pattern, formatDate writes a
 * QDate, and displayFormat turns a pattern and a blank-when-zero flag into a function that formats
 * any db::Value. Each is driven by a data table; numbers use '.' for thousands and ',' for
 * decimals, and round half away from zero.
 */
#include "report/Format.h"

#include <QTest>

// Registers db::Value as a meta-type so it can be a QTest data column and be read with QFETCH.
Q_DECLARE_METATYPE(db::Value)

using db::Decimal;
using db::Value;

class tst_report_format : public QObject {
    Q_OBJECT
private slots:
    void number_data();
    void number();
    void date_data();
    void date();
    void display_data();
    void display();
};

void tst_report_format::number_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("expected");
    // Sections split by ';' are positive, negative and optionally zero; the negative section
    // writes its own minus sign.
    const QString amount = QStringLiteral("#,0.00;-#,0.00");
    QTest::newRow("grouping") << "1234567.891" << amount << "1.234.567,89";
    QTest::newRow("negative section") << "-1234.5" << amount << "-1.234,50";
    QTest::newRow("small") << "0.5" << amount << "0,50";
    QTest::newRow("rounds half away") << "2.345" << amount << "2,35";
    QTest::newRow("rounds negative half away") << "-2.345" << amount << "-2,35";
    // -0.001 rounds to zero and is then shown without a minus sign.
    QTest::newRow("rounds to zero has no sign") << "-0.001" << amount << "0,00";
    QTest::newRow("zero") << "0" << amount << "0,00";
    // Grouping starts only above three integer digits.
    QTest::newRow("hundreds not grouped") << "999.99" << amount << "999,99";
    QTest::newRow("optional decimals") << "12.5"
                                       << "#,0.####;-#,0.####"
                                       << "12,5";
    QTest::newRow("optional decimals whole") << "1000"
                                             << "#,0.####;-#,0.####"
                                             << "1.000";
    // Each '#' after the point is an optional place: trailing zeros are dropped, and rounding
    // happens at the last '#', so 1.234567 gives 1,2346.
    QTest::newRow("optional decimals cut") << "1.234567"
                                           << "#,0.####;-#,0.####"
                                           << "1,2346";
    QTest::newRow("two to three decimals") << "10"
                                           << "#,0.00#;-#,0.00#"
                                           << "10,00";
    // '0' places always show and '#' places only when non-zero: 10 gives 10,00 but 3.3333 gives
    // 3,333.
    QTest::newRow("third decimal shown") << "3.3333"
                                         << "#,0.00#;-#,0.00#"
                                         << "3,333";
    // Zeros pad the integer part to the pattern's width; a wider number, as in the next row, is
    // not cut.
    QTest::newRow("zero padded") << "42"
                                 << "00000"
                                 << "00042";
    QTest::newRow("zero padded wider") << "123456"
                                       << "00000"
                                       << "123456";
    // Without a negative section, the positive pattern is used with a minus sign in front.
    QTest::newRow("no negative section") << "-1500"
                                         << "##,##0.00"
                                         << "-1.500,00";
    QTest::newRow("zero section") << "0"
                                  << "#,0.00;-#,0.00;zero"
                                  << "zero";
    // Text after the digits is copied as written, and the % does not scale the number by 100.
    QTest::newRow("literal suffix") << "12.5"
                                    << "0.0 %"
                                    << "12,5 %";
}

void tst_report_format::number()
{
    QFETCH(QString, value);
    QFETCH(QString, pattern);
    QFETCH(QString, expected);
    // Every row's text must parse, since the optional is dereferenced without a check.
    QCOMPARE(report::formatNumber(*Decimal::parse(value), pattern), expected);
}

void tst_report_format::date_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("expected");
    // mm is the month here, not minutes, and letters match in either case, as the next row shows.
    QTest::newRow("dd/mm/yyyy") << QDate(2013, 3, 7) << "dd/mm/yyyy"
                                << "07/03/2013";
    QTest::newRow("upper case") << QDate(2013, 12, 31) << "DD/MM/YYYY"
                                << "31/12/2013";
    // Single letters give no padding, and yy gives the year's last two digits.
    QTest::newRow("short parts") << QDate(2013, 3, 7) << "d.m.yy"
                                 << "7.3.13";
    // An invalid date formats to an empty string.
    QTest::newRow("invalid") << QDate() << "dd/mm/yyyy"
                             << "";
}

void tst_report_format::date()
{
    QFETCH(QDate, date);
    QFETCH(QString, pattern);
    QFETCH(QString, expected);
    QCOMPARE(report::formatDate(date, pattern), expected);
}

void tst_report_format::display_data()
{
    QTest::addColumn<Value>("value");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<bool>("blankWhenZero");
    QTest::addColumn<QString>("expected");
    const QString amount = QStringLiteral("#,0.00;-#,0.00");
    QTest::newRow("decimal") << Value(Decimal(123456, 2)) << amount << false << "1.234,56";
    QTest::newRow("integer") << Value(7) << amount << false << "7,00";
    QTest::newRow("double amount") << Value(1234.1) << amount << false << "1.234,10";
    // The binary sum of 0.1 and 0.2 is not exactly 0.3, but it still rounds to 0,30 at two places.
    QTest::newRow("double sum-like") << Value(0.1 + 0.2) << amount << false << "0,30";
    // Text holding a number is formatted as that number; other text, as in the next row, passes
    // through unchanged.
    QTest::newRow("numeric text") << Value("15,5") << amount << false << "15,50";
    QTest::newRow("plain text kept") << Value("abc") << amount << false << "abc";
    QTest::newRow("null is blank") << Value() << amount << false << "";
    QTest::newRow("zero shown") << Value(Decimal(0, 2)) << amount << false << "0,00";
    // With blankWhenZero a zero gives empty text; a non-zero value, as in the next row, is
    // formatted normally.
    QTest::newRow("zero blanked") << Value(Decimal(0, 2)) << amount << true << "";
    QTest::newRow("non-zero with blank option") << Value(Decimal(-5, 0)) << amount << true << "-5,00";
    QTest::newRow("date") << Value(QDate(2013, 1, 2)) << "dd/mm/yyyy" << false << "02/01/2013";
    // A date pattern applied to a timestamp formats its date part and drops the time.
    QTest::newRow("timestamp date") << Value(QDateTime(QDate(2013, 1, 2), QTime(10, 5))) << "dd/mm/yyyy" << false
                                    << "02/01/2013";
    QTest::newRow("operation number") << Value(3) << "00000" << false << "00003";
}

void tst_report_format::display()
{
    QFETCH(Value, value);
    QFETCH(QString, pattern);
    QFETCH(bool, blankWhenZero);
    QFETCH(QString, expected);
    // displayFormat returns a callable, which is applied directly to the value.
    QCOMPARE(report::displayFormat(pattern, blankWhenZero)(value), expected);
}

// Runs the tests without creating an application object.
QTEST_APPLESS_MAIN(tst_report_format)
#include "tst_report_format.moc"
