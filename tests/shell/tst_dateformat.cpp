/*
 * Checks the day/month/year text form in both directions. toText is checked on dates and
 * date-times directly. parse is checked through a data table: QtTest feeds each row of parse_data
 * into parse in turn.
 */
#include "shell/DateFormat.h"

#include <QTest>

// Dates as text always in "dd/mm/yyyy", whatever the machine's locale.
class TestDateFormat : public QObject {
    Q_OBJECT

private slots:
    void toText()
    {
        QCOMPARE(dateformat::toText(QDate(2013, 1, 2)), QStringLiteral("02/01/2013"));
        // A null QDate gives an empty string, not placeholder text.
        QCOMPARE(dateformat::toText(QDate()), QString());
        // A date-time at exactly midnight is written as the date alone. Any other time adds hours,
        // minutes and seconds, two digits each.
        QCOMPARE(dateformat::toText(QDateTime(QDate(2013, 12, 31), QTime(0, 0))), QStringLiteral("31/12/2013"));
        QCOMPARE(dateformat::toText(QDateTime(QDate(2013, 12, 31), QTime(8, 5, 9))),
                 QStringLiteral("31/12/2013 08:05:09"));
    }

    void parse_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("date");
        QTest::newRow("full") << "02/01/2013" << QDate(2013, 1, 2);
        QTest::newRow("short day and month") << "2/1/2013" << QDate(2013, 1, 2);
        QTest::newRow("blanks around") << " 31/12/2013 " << QDate(2013, 12, 31);
        QTest::newRow("leap day") << "29/02/2012" << QDate(2012, 2, 29);
        // Rows that expect QDate() are rejected texts. parse then returns no value, and value_or
        // in the parse slot turns that into a null date.
        QTest::newRow("no such day") << "29/02/2013" << QDate();
        // Read day-first, this text would need a month 31, so it is refused rather than reread as
        // month-first.
        QTest::newRow("month first is not a date here") << "12/31/2013" << QDate();
        QTest::newRow("Firebird literal") << "31.12.2013" << QDate();
        QTest::newRow("two-digit year") << "31/12/13" << QDate();
        QTest::newRow("empty") << "" << QDate();
    }
    void parse()
    {
        QFETCH(QString, text);
        QFETCH(QDate, date);
        QCOMPARE(dateformat::parse(text).value_or(QDate()), date);
    }
};

QTEST_GUILESS_MAIN(TestDateFormat)
#include "tst_dateformat.moc"
