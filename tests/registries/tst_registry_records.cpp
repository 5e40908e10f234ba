// The registries below their widgets, against real databases: saves in their own transactions,
// refusals that keep the edit, searches with typed quotes and wildcards, checks and navigation.
#include "registries/records/AgentRegistry.h"
#include "registries/records/UnitAgentRegistry.h"

#include "RegistryFixture.h"
#include "support/MessageRecorder.h"

#include <QtTest>

using namespace registries;

// Each slot builds its own TestDatabase, so no rows carry over from one slot to another.
class TestRegistryRecords : public QObject {
    Q_OBJECT
private slots:
    void agentInsertAlterDelete();
    void refusedSaveKeepsTheEdit_data();
    void refusedSaveKeepsTheEdit();
    void agentListSearch_data();
    void agentListSearch();
    void navigation();
    void unitAgentSharedCodeListedOnce_data();
    void unitAgentSharedCodeListedOnce();
    void unitAgentRecordsAndChecks_data();
    void unitAgentRecordsAndChecks();
    void managerNeedsAUnit();
    void unitPrefixUpToTheFullWidth_data();
    void unitPrefixUpToTheFullWidth();
    void unitAgentNeedsAnAgent_data();
    void unitAgentNeedsAnAgent();
    void deleteAllAsksFirst();
};

void TestRegistryRecords::agentInsertAlterDelete()
{
    TestDatabase tdb;
    db::Connection &c = tdb.connection();
    MessageRecorder messages;
    AgentRegistry agents(c);

    agents.insert();
    // A new record starts with CODIGO 0; the real code is only known after the save.
    QCOMPARE(agents.record().value("CODIGO").toInteger(), 0);
    agents.record().setValue("NOME", QStringLiteral("JOÃO D'ÁVILA"));
    agents.record().setValue("RG", QStringLiteral("1234567890"));
    agents.record().setValue("TIPO", QStringLiteral("5"));
    agents.record().setValue("DATA", QDate(2013, 2, 1));
    QVERIFY(agents.save());
    const qint64 code = agents.key().toInteger();
    QVERIFY(code > 0);   // given by the database
    // After the save the record is back in Browse state and the list holds the new row.
    QCOMPARE(agents.record().state(), dataset::ClientDataSet::State::Browse);
    QCOMPARE(db::one<QString>(c, {"SELECT NOME FROM ROZOV_AGENTEPOLITICO WHERE CODIGO = ?", {code}}),
             QStringLiteral("JOÃO D'ÁVILA"));
    QCOMPARE(agents.list().recordCount(), 1);

    // Only UF is set on alter, and the RG check that follows shows the fields left untouched keep
    // their stored values.
    QVERIFY(agents.alter());
    agents.record().setValue("UF", QStringLiteral("PI"));
    QVERIFY(agents.save());
    QCOMPARE(db::one<QString>(c, {"SELECT UF FROM ROZOV_AGENTEPOLITICO WHERE CODIGO = ?", {code}}),
             QStringLiteral("PI"));
    QCOMPARE(db::one<QString>(c, {"SELECT RG FROM ROZOV_AGENTEPOLITICO WHERE CODIGO = ?", {code}}),
             QStringLiteral("1234567890"));

    QVERIFY(agents.remove());
    // Removing empties both the record and the table, and the whole cycle shows no message.
    QVERIFY(agents.record().isEmpty());
    QCOMPARE(fixture::count(c, "ROZOV_AGENTEPOLITICO"), 0);
    QVERIFY(messages.shown().isEmpty());
}

void TestRegistryRecords::refusedSaveKeepsTheEdit_data()
{
    QTest::addColumn<QString>("situation");
    QTest::addColumn<QString>("fragment");
    // The eleven characters of RG 12345678901 are expected to be refused with a message containing
    // "truncation".
    QTest::newRow("RG of 11 characters") << "rg"
                                         << "truncation";
    // The manager points at an agent code past the one added, so the foreign key named in the
    // fragment refuses the row.
    QTest::newRow("manager of a deleted agent") << "fk"
                                                << "FK_ROZOV_GESTOR_AGENTE";
    // An agent still referenced by a manager row cannot be deleted, and the same foreign key is
    // named.
    QTest::newRow("agent still managing a unit") << "delete"
                                                 << "FK_ROZOV_GESTOR_AGENTE";
}

void TestRegistryRecords::refusedSaveKeepsTheEdit()
{
    QFETCH(QString, situation);
    QFETCH(QString, fragment);
    TestDatabase tdb;
    db::Connection &c = tdb.connection();
    fixture::units(c);
    const qint64 agent = fixture::addAgent(c, "ANA");
    MessageRecorder messages;

    if (situation == "rg") {
        AgentRegistry agents(c);
        agents.insert();
        agents.record().setValue("NOME", "ANA MARIA");
        agents.record().setValue("RG", "12345678901");
        // fixture::refused runs the lambda and expects it to end in RowRefused.
        QVERIFY(fixture::refused<registries::RowRefused>([&] { agents.save(); }));
        // The refused insert stays in Insert state with the typed RG, and nothing reaches the
        // table.
        QCOMPARE(agents.record().state(), dataset::ClientDataSet::State::Insert);
        QCOMPARE(agents.record().value("RG").toString(), QStringLiteral("12345678901"));
        QCOMPARE(fixture::count(c, "ROZOV_AGENTEPOLITICO", "NOME = 'ANA MARIA'"), 0);
    } else if (situation == "fk") {
        UnitAgentRegistry managers(c, UnitAgentKind::managers());
        managers.insert();
        managers.record().setValue("CODIGO_AG", agent + 100);
        managers.record().setValue("UNIDADE", "20010");
        managers.record().setValue("DTINI", QDate(2013, 1, 1));
        QVERIFY(fixture::refused<registries::RowRefused>([&] { managers.save(); }));
        QCOMPARE(managers.record().state(), dataset::ClientDataSet::State::Insert);
        QCOMPARE(managers.record().value("UNIDADE").toString(), QStringLiteral("20010"));
        QCOMPARE(fixture::count(c, "ROZOV_GESTOR"), 0);
    } else {
        // This manager row references the agent, which makes the agent's delete below break the
        // foreign key.
        c.execute({"INSERT INTO ROZOV_GESTOR (CODIGO, CODIGO_AG, UNIDADE, DTINI) VALUES (0, ?, '20010', '01.01.2013')",
                   {agent}});
        AgentRegistry agents(c);
        QVERIFY(agents.load(agent));
        QVERIFY(fixture::refused<registries::RowRefused>([&] { agents.remove(); }, registries::Attempt::Delete));
        // After the refused delete the registry still holds the agent, and its row is still in the
        // table.
        QCOMPARE(agents.key().toInteger(), agent);
        QCOMPARE(fixture::count(c, "ROZOV_AGENTEPOLITICO"), 1);
    }
    // Each branch must have shown a message containing its fragment; the recorded texts are
    // printed if none does.
    QVERIFY2(messages.sawText(fragment), qPrintable(messages.texts().join(" | ")));
    // The connection is left without an open transaction: a later save works.
    AgentRegistry again(c);
    again.insert();
    again.record().setValue("NOME", "OUTRO");
    QVERIFY(again.save());
}

void TestRegistryRecords::agentListSearch_data()
{
    QTest::addColumn<bool>("byCode");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("names");
    // The empty-name search is expected to return all four names in the order they are added.
    const QStringList all{QStringLiteral("JOÃO D'ÁVILA"), "MARIA 100% SILVA", "ANA_CLARA", "ANAXCLARA"};
    QTest::newRow("quote and accent") << false << QStringLiteral("D'Á") << QStringList{QStringLiteral("JOÃO D'ÁVILA")};
    QTest::newRow("percent is literal") << false << "100%" << QStringList{"MARIA 100% SILVA"};
    QTest::newRow("underscore is literal") << false << "A_C" << QStringList{"ANA_CLARA"};
    QTest::newRow("empty name lists all") << false << "" << all;
    // Stored names are upper case, so the lower-case "silva" finds nothing.
    QTest::newRow("case as the database compares") << false << "silva" << QStringList{};
    // Code 3 finds ANA_CLARA, the third agent added, which assumes the fresh database numbers the
    // agents 1, 2 and 3 in the order they are added.
    QTest::newRow("code") << true << "3" << QStringList{"ANA_CLARA"};
    QTest::newRow("code with blanks") << true << " 3 " << QStringList{"ANA_CLARA"};
    // A code with a trailing quote is not a number, so the search lists nothing rather than
    // failing.
    QTest::newRow("code that is not a number") << true << "3'" << QStringList{};
    // This text is not a number either, so it matches no row rather than every row.
    QTest::newRow("injection attempt") << true << "1 OR 1=1" << QStringList{};
    // Unlike an empty name, an empty code lists nothing.
    QTest::newRow("empty code") << true << "" << QStringList{};
}

void TestRegistryRecords::agentListSearch()
{
    QFETCH(bool, byCode);
    QFETCH(QString, text);
    QFETCH(QStringList, names);
    TestDatabase tdb;
    db::Connection &c = tdb.connection();
    for (const char *n : {"JOÃO D'ÁVILA", "MARIA 100% SILVA", "ANA_CLARA", "ANAXCLARA"})
        fixture::addAgent(c, QString::fromUtf8(n));
    AgentRegistry agents(c);
    agents.search(byCode ? AgentRegistry::SearchBy::Code : AgentRegistry::SearchBy::Name, text);
    QStringList found;
    for (int i = 0; i < agents.list().recordCount(); ++i)
        found << agents.list().valueAt(i, "NOME").toString();
    QCOMPARE(found, names);
    // The counter follows the number of rows found; for example the empty-name row gives ".: 4
    // Registros encontrados.".
    QCOMPARE(agents.counterText(), QStringLiteral(".: %1 Registros encontrados.").arg(names.size()));
}

void TestRegistryRecords::navigation()
{
    TestDatabase tdb;
    db::Connection &c = tdb.connection();
    const qint64 a = fixture::addAgent(c, "ANA SILVA");
    const qint64 b = fixture::addAgent(c, "BRUNO");
    const qint64 d = fixture::addAgent(c, "DORA SILVA");
    MessageRecorder messages;
    AgentRegistry agents(c);

    // last lands on DORA SILVA, the agent added last.
    QVERIFY(agents.last());
    QCOMPARE(agents.key().toInteger(), d);
    QVERIFY(agents.next());   // stays on the last row
    QCOMPARE(agents.key().toInteger(), d);
    // prior from DORA SILVA gives BRUNO, the agent added before her.
    QVERIFY(agents.prior());
    QCOMPARE(agents.key().toInteger(), b);

    // Next and prior keep the search; first and last drop it.
    agents.search(AgentRegistry::SearchBy::Name, "SILVA");
    // The SILVA search lists ANA SILVA and DORA SILVA, so next from ANA skips BRUNO and reaches
    // DORA.
    QVERIFY(agents.load(a));
    QVERIFY(agents.next());
    QCOMPARE(agents.key().toInteger(), d);
    // first drops the search: the list is back to all three agents and the key is ANA's.
    QVERIFY(agents.first());
    QCOMPARE(agents.list().recordCount(), 3);
    QCOMPARE(agents.key().toInteger(), a);
    QVERIFY(messages.shown().isEmpty());
}

void TestRegistryRecords::unitAgentSharedCodeListedOnce_data()
{
    QTest::addColumn<bool>("managers");
    QTest::newRow("managers") << true;
    QTest::newRow("authorisers") << false;
}

// Two units with one SAGRES code (and the same characters 2 to 6 of CODLO): each row is listed and
// loaded once, named after the first unit, and next moves on.
void TestRegistryRecords::unitAgentSharedCodeListedOnce()
{
    QFETCH(bool, managers);
    TestDatabase tdb;
    db::Connection &c = tdb.connection();
    fixture::units(c);
    // This unit gets code 20010, the same SAGRES code as a unit that fixture::units adds.
    fixture::addUnit(c, "02", "001", "02", QStringLiteral("FUNDO DA EDUCAÇÃO"), 20010, 5);
    const qint64 agent = fixture::addAgent(c, "ANA");
    const UnitAgentKind &kind = managers ? UnitAgentKind::managers() : UnitAgentKind::authorisers();
    // One row of the given kind is added for each unit code; 20020 belongs to a unit from
    // fixture::units.
    for (const char *unit : {"20010", "20020"})
        c.execute({"INSERT INTO " + kind.table + " (CODIGO, CODIGO_AG, UNIDADE, DTINI) VALUES (0, ?, ?, '01.01.2013')",
                   {agent, QString::fromLatin1(unit)}});
    MessageRecorder messages;
    UnitAgentRegistry reg(c, kind);

    QVERIFY(reg.first());
    // Two rows, one per unit code, even though two units share the code 20010.
    QCOMPARE(reg.list().recordCount(), 2);
    QCOMPARE(reg.list().valueAt(0, "NOME_UNIDADE").toString(), QStringLiteral("SECRETARIA DE EDUCAÇÃO"));
    // The loaded record holds a single row even though its unit code matches two units.
    QCOMPARE(reg.record().recordCount(), 1);
    QCOMPARE(reg.record().value("NOME_UNIDADE").toString(), QStringLiteral("SECRETARIA DE EDUCAÇÃO"));
    const qint64 first = reg.key().toInteger();
    // next moves on to the row for 20020 and to a different key.
    QVERIFY(reg.next());
    QCOMPARE(reg.record().value("UNIDADE").toString(), QStringLiteral("20020"));
    QVERIFY(reg.key().toInteger() != first);
    QVERIFY(messages.shown().isEmpty());
}

void TestRegistryRecords::unitAgentRecordsAndChecks_data()
{
    QTest::addColumn<bool>("managers");
    QTest::addColumn<QString>("typedUnit");
    QTest::addColumn<QString>("unit");       // stored SAGRES code; empty: not found
    QTest::addColumn<QString>("unitName");   // shown beside the code after the check
    // For managers the typed text is matched against characters 2 to 6 of CODLO, so "2002" finds
    // unit 20020.
    QTest::newRow("managers: characters 2-6 of CODLO") << true << "2002"
                                                       << "20020" << QStringLiteral("SECRETARIA D'ÁGUA");
    QTest::newRow("managers: power 9 never found") << true << "1001"
                                                   << ""
                                                   << "";
    QTest::newRow("managers: percent is literal") << true << "%"
                                                  << ""
                                                  << "";
    QTest::newRow("managers: quote is harmless") << true << "2'"
                                                 << ""
                                                 << "";
    // For authorisers the typed text is a prefix of the SAGRES code, so "2001" finds 20010.
    QTest::newRow("authorisers: SAGRES code prefix") << false << "2001"
                                                     << "20010" << QStringLiteral("SECRETARIA DE EDUCAÇÃO");
    QTest::newRow("authorisers: underscore is literal") << false << "2_"
                                                        << ""
                                                        << "";
}

void TestRegistryRecords::unitAgentRecordsAndChecks()
{
    QFETCH(bool, managers);
    QFETCH(QString, typedUnit);
    QFETCH(QString, unit);
    QFETCH(QString, unitName);
    TestDatabase tdb;
    db::Connection &c = tdb.connection();
    fixture::units(c);
    // The third argument is stored as the agent's CPF, which the check below reads back as 123.
    const qint64 agent = fixture::addAgent(c, QStringLiteral("JOÃO D'ÁVILA"), "123");
    MessageRecorder messages;
    const UnitAgentKind &kind = managers ? UnitAgentKind::managers() : UnitAgentKind::authorisers();
    UnitAgentRegistry reg(c, kind);
    reg.insert();

    // A blank agent text is Skipped, so no lookup runs and no message is shown.
    QCOMPARE(reg.checkAgent("  "), UnitAgentRegistry::Check::Skipped);
    // Text that is not an agent code comes back NotFound with the not-found message.
    QCOMPARE(reg.checkAgent("1'; DELETE"), UnitAgentRegistry::Check::NotFound);
    QVERIFY(messages.sawText("Código do Agente Político não Encontrada!"));
    // A found agent fills NOME and CPF into the record.
    QCOMPARE(reg.checkAgent(QString::number(agent)), UnitAgentRegistry::Check::Found);
    QCOMPARE(reg.record().value("NOME").toString(), QStringLiteral("JOÃO D'ÁVILA"));
    QCOMPARE(reg.record().value("CPF").toString(), QStringLiteral("123"));

    // Clearing the messages first means the unit message check sees only what checkUnit shows.
    messages.clear();
    const auto check = reg.checkUnit(typedUnit);
    QCOMPARE(check, unit.isEmpty() ? UnitAgentRegistry::Check::NotFound : UnitAgentRegistry::Check::Found);
    QCOMPARE(reg.record().value("UNIDADE").toString(), unit);
    QCOMPARE(reg.record().value("NOME_UNIDADE").toString(), unitName);
    QCOMPARE(messages.sawText("Unidade Orçamentária não Encontrada!"), unit.isEmpty());
    // Rows whose unit is not found stop here; the rest go on to save, alter and remove.
    if (unit.isEmpty())
        return;

    reg.record().setValue("DTINI", QDate(2013, 1, 1));
    QVERIFY(reg.save());
    const qint64 code = reg.key().toInteger();
    QVERIFY(code > 0);
    // The select matches both CODIGO and CODIGO_AG, so the stored row must carry the checked agent
    // as well as the unit.
    QCOMPARE(db::one<QString>(
                 c, {"SELECT UNIDADE FROM " + kind.table + " WHERE CODIGO = ? AND CODIGO_AG = ?", {code, agent}}),
             unit);
    QCOMPARE(reg.list().recordCount(), 1);
    QCOMPARE(reg.list().valueAt(0, "NOME_UNIDADE").toString(), unitName);

    QVERIFY(reg.alter());
    reg.record().setValue("DTFIM", QDate(2013, 6, 30));
    QVERIFY(reg.save());
    // The alter writes only the new end date, which is read back as a QDate.
    QCOMPARE(db::one<QDate>(c, {"SELECT DTFIM FROM " + kind.table + " WHERE CODIGO = ?", {code}}), QDate(2013, 6, 30));
    QVERIFY(reg.remove());
    QCOMPARE(fixture::count(c, kind.table), 0);
}

void TestRegistryRecords::managerNeedsAUnit()
{
    TestDatabase tdb;
    db::Connection &c = tdb.connection();
    const qint64 agent = fixture::addAgent(c, "ANA");
    MessageRecorder messages;
    UnitAgentRegistry managers(c, UnitAgentKind::managers());
    managers.insert();
    managers.record().setValue("CODIGO_AG", agent);
    // Without a unit the manager save fails but stays in edit, shows the message and writes
    // nothing.
    QVERIFY(!managers.save());
    QVERIFY(managers.record().isEditing());
    QVERIFY(messages.sawText("Selecione uma Unidade Orçamentária"));
    QCOMPARE(fixture::count(c, "ROZOV_GESTOR"), 0);

    // Authorisers may be kept without a unit (stored NULL), never with one that is not a code.
    UnitAgentRegistry authorisers(c, UnitAgentKind::authorisers());
    authorisers.insert();
    authorisers.record().setValue("CODIGO_AG", agent);
    // "2A" is not a unit code, so even an authoriser save is refused.
    authorisers.record().setValue("UNIDADE", "2A");
    QVERIFY(!authorisers.save());
    QVERIFY(messages.sawText("Unidade Orçamentária não Encontrada!"));
    // Clearing UNIDADE to an empty value lets the save go through with NULL stored.
    authorisers.record().setValue("UNIDADE", {});
    QVERIFY(authorisers.save());
    QCOMPARE(fixture::count(c, "ROZOV_ORDENADOR", "UNIDADE IS NULL"), 1);
}

void TestRegistryRecords::unitPrefixUpToTheFullWidth_data()
{
    QTest::addColumn<bool>("managers");
    QTest::addColumn<QString>("typedUnit");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QString>("unit");   // the one unit the text can name; empty when several can
    // The unit edit takes five characters: every prefix of a code up to that width, and five characters
    // that each need escaping in the pattern.
    for (const bool managers : {true, false}) {
        const char *kind = managers ? "managers" : "authorisers";
        // For n from 1 to 5 the text is a prefix of "20020"; a unit is expected only when n is 4
        // or more, because a shorter prefix such as "200" (n = 3) can name several units.
        for (int n = 1; n <= 5; ++n)
            QTest::addRow("%s: %d characters", kind, n) << managers << QStringLiteral("20020").left(n) << true
                                                        << (n >= 4 ? QStringLiteral("20020") : QString());
        // In C++ the literal holds the five characters %, _, \, % and _; matched literally, they
        // find no unit.
        QTest::addRow("%s: five characters to escape", kind)
            << managers << QStringLiteral("%_\\%_") << false << QString();
    }
}

void TestRegistryRecords::unitPrefixUpToTheFullWidth()
{
    QFETCH(bool, managers);
    QFETCH(QString, typedUnit);
    QFETCH(bool, found);
    QFETCH(QString, unit);
    TestDatabase tdb;
    db::Connection &c = tdb.connection();
    fixture::units(c);
    MessageRecorder messages;
    UnitAgentRegistry reg(c, managers ? UnitAgentKind::managers() : UnitAgentKind::authorisers());
    reg.insert();
    QCOMPARE(reg.checkUnit(typedUnit), found ? UnitAgentRegistry::Check::Found : UnitAgentRegistry::Check::NotFound);
    // UNIDADE is checked only when nothing is found, where it must be empty, or when the prefix
    // names one unit; for a prefix that fits several units, which one is taken is not checked.
    if (!found || !unit.isEmpty())
        QCOMPARE(reg.record().value("UNIDADE").toString(), unit);
    // Only the system's own message, never the database's.
    QCOMPARE(messages.texts(),
             found ? QStringList{} : QStringList{QStringLiteral("Unidade Orçamentária não Encontrada!")});
}

void TestRegistryRecords::unitAgentNeedsAnAgent_data()
{
    QTest::addColumn<bool>("managers");
    QTest::newRow("managers") << true;
    QTest::newRow("authorisers") << false;
}

// The lists join on the agent: a row without one would never show.
void TestRegistryRecords::unitAgentNeedsAnAgent()
{
    // Both kinds run the same check on their own table.
    QFETCH(bool, managers);
    TestDatabase tdb;
    db::Connection &c = tdb.connection();
    fixture::units(c);
    MessageRecorder messages;
    const UnitAgentKind &kind = managers ? UnitAgentKind::managers() : UnitAgentKind::authorisers();
    UnitAgentRegistry reg(c, kind);
    reg.insert();
    reg.record().setValue("UNIDADE", "20010");
    reg.record().setValue("DTINI", QDate(2013, 1, 1));
    // Unit and start date are filled but no agent, so the save is refused, stays in edit, shows
    // exactly that one message and writes nothing.
    QVERIFY(!reg.save());
    QVERIFY(reg.record().isEditing());
    QCOMPARE(messages.texts(),
             QStringList{QStringLiteral("Selecione um Agente Político Antes de Continuar!, Operação Cancelada.")});
    QCOMPARE(fixture::count(c, kind.table), 0);
}

void TestRegistryRecords::deleteAllAsksFirst()
{
    TestDatabase tdb;
    db::Connection &c = tdb.connection();
    const qint64 agent = fixture::addAgent(c, "ANA");
    for (int i = 0; i < 3; ++i)
        c.execute({"INSERT INTO ROZOV_GESTOR (CODIGO, CODIGO_AG, UNIDADE) VALUES (0, ?, '20010')", {agent}});
    MessageRecorder messages;
    UnitAgentRegistry managers(c, UnitAgentKind::managers());

    QVERIFY(!managers.deleteAll());   // the default answer is No
    // The first message shown is the delete-all question, and all three rows are still there
    // afterwards.
    QCOMPARE(messages.shown().first().text, QStringLiteral("Deseja Realmente Excluir Toda a Lista de Gestores?"));
    QCOMPARE(fixture::count(c, "ROZOV_GESTOR"), 3);

    messages.answerNext(ui::Answer::Yes);
    // With Yes answered, every row goes and the success message is shown.
    QVERIFY(managers.deleteAll());
    QCOMPARE(fixture::count(c, "ROZOV_GESTOR"), 0);
    QVERIFY(messages.sawText("Operação Realizada com Sucesso!"));
}

// The test runs without a GUI application, which the registries here need since they are used
// without widgets.
QTEST_GUILESS_MAIN(TestRegistryRecords)
#include "tst_registry_records.moc"
