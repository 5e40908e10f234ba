// Text the accounting database cannot hold (outside Windows-1252, or control characters) is refused when a
// registry saves, with a message that names the field and the characters; nothing is changed silently.
#include "registries/AgentRegistry.h"

#include "support/MessageRecorder.h"
#include "RegistryFixture.h"

#include <QtTest>

using namespace registries;

class TestRefusedText : public QObject {
    Q_OBJECT
private slots:
    void savedOnlyWhenTheDatabaseCanHoldIt_data();
    void savedOnlyWhenTheDatabaseCanHoldIt();
};

void TestRefusedText::savedOnlyWhenTheDatabaseCanHoldIt_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("named");   // empty: saved as typed
    // Every character here, including the en dash, the euro sign and º, belongs to Windows-1252,
    // so the name is saved exactly as typed.
    QTest::newRow("accents and symbols of the code page") << QString::fromUtf8("JOÃO D'ÁVILA – € 1º") << QString();
    // A character outside the code page is shown in quotes followed by its Unicode code point.
    QTest::newRow("emoji") << QString::fromUtf8("MARIA 😀 SILVA") << QString::fromUtf8("\"😀\" (U+1F600)");
    QTest::newRow("chinese character") << QString::fromUtf8("LI 李") << QString::fromUtf8("\"李\" (U+674E)");
    // Control characters are not quoted. They are named as "caractere de controle" followed by
    // their code point.
    QTest::newRow("NUL byte") << QStringLiteral("ANA") + QChar(0) + QStringLiteral("PAULA")
                              << QStringLiteral("caractere de controle U+0000");
    // Text copied from a terminal colour reset. The ESC character makes the save fail, even though
    // the characters after it are printable.
    QTest::newRow("pasted escape") << QStringLiteral("JOSE\x1B[0m") << QStringLiteral("caractere de controle U+001B");
}

void TestRefusedText::savedOnlyWhenTheDatabaseCanHoldIt()
{
    QFETCH(QString, name);
    QFETCH(QString, named);
    TestDatabase tdb;
    db::Connection &c = tdb.connection();
    MessageRecorder messages;
    AgentRegistry agents(c);
    // TIPO and DATA are filled in as well, so only the name field decides the outcome of the save.
    agents.insert();
    agents.record().setValue("NOME", name);
    agents.record().setValue("TIPO", QStringLiteral("5"));
    agents.record().setValue("DATA", QDate(2013, 2, 1));

    if (named.isEmpty()) {
        QVERIFY(agents.save());
        QVERIFY(messages.shown().isEmpty());
        QCOMPARE(c.scalar("SELECT NOME FROM ROZOV_AGENTEPOLITICO").toString(), name);
        return;
    }
    // A refused save shows exactly one message and leaves ROZOV_AGENTEPOLITICO empty.
    QVERIFY(!agents.save());
    QCOMPARE(messages.shown().size(), 1);
    const QString text = messages.shown().first().text;
    QVERIFY2(text.startsWith(QStringLiteral("O campo NOME contém caracteres que o banco de dados não aceita: ")), qPrintable(text));
    QVERIFY2(text.contains(named), qPrintable(text));
    QCOMPARE(fixture::count(c, "ROZOV_AGENTEPOLITICO"), 0);
    QCOMPARE(agents.record().value("NOME").toString(), name);   // kept to be corrected
}

QTEST_MAIN(TestRefusedText)
#include "tst_refused_text.moc"
