// Registration of one agent for every unit in use (all or nothing), the statistics months and
// "Duplicar", and the statements of the two search dialogs, against real databases.
#include "dataset/Provider.h"
#include "registries/pickers/Searches.h"
#include "registries/records/StatisticsRegistry.h"
#include "registries/records/UnitAgentRegistry.h"

#include "RegistryFixture.h"
#include "support/MessageRecorder.h"

#include <QtTest>

using namespace registries;

namespace {

// A unit used only by a commitment (the second part of the units in use).
void commitmentOnlyUnit(db::Connection &c)
{
    // The unit row is given PODER '03', and its only use is the DESPES row below, which points at
    // CODLO '0300101' through CODLO_ANT; the tests expect its code 30010 to be counted as a unit
    // in use after the '02' units.
    c.execute("INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME, CODAUDESP) "
              "VALUES ('03', '001', '01', '0300101', 'CONTROLADORIA', 30010)");
    c.execute("INSERT INTO DESPES (PKEMP, FICHA, VADEM, CODLO_ANT) VALUES (1, 1, 10, '0300101')");
}

// Collects one field from every record as text, in the dataset's own order, so a comparison checks
// which rows a search returned and also the order they came in.
QStringList column(const dataset::ClientDataSet &list, const QString &name)
{
    QStringList out;
    for (int i = 0; i < list.recordCount(); ++i)
        out << list.valueAt(i, name).toString();
    return out;
}

// Opens a built statement through a Provider on the real connection into a fresh dataset, so each
// search statement is run against the database instead of being compared as text.
dataset::ClientDataSet rowsOf(db::Connection &c, const db::Sql &s)
{
    dataset::ClientDataSet rows;
    dataset::Provider(c, s).open(rows);
    return rows;
}

}

class TestRegistryBulk : public QObject {
    Q_OBJECT
private slots:
    void registerForAllUnits();
    void registrationOnTheDemoMunicipality();
    void registrationIsAllOrNothing();
    void registrationAfterAlterKeepsTheRecord();
    void registrationChecks_data();
    void registrationChecks();
    void statisticsMonths();
    void duplicate_data();
    void duplicate();
    void duplicateAnsweredNoLeavesTheMonthShown();
    void agentSearch_data();
    void agentSearch();
    void unitSearch_data();
    void unitSearch();
};

// Four rows are expected: 20010, 20020 and 91001 from the fixture units, and 30010 from the
// commitment; the extra unit shares SAGRES code 20020 and adds no row of its own.
void TestRegistryBulk::registerForAllUnits()
{
    TestDatabase tdb;
    db::Connection &c = tdb.connection();
    fixture::units(c);
    commitmentOnlyUnit(c);
    // Another unit under the SAGRES code of SECRETARIA D'ÁGUA (the unit mapping allows it): one row for both.
    fixture::addUnit(c, "02", "004", "01", QStringLiteral("SECRETARIA D'ÁGUA — ESGOTOS E SANEAMENTO"), 20020, 5);
    const qint64 agent = fixture::addAgent(c, "ANA");
    MessageRecorder messages;
    UnitAgentRegistry managers(c, UnitAgentKind::managers());
    managers.insert();
    managers.record().setValue("CODIGO_AG", agent);
    managers.record().setValue("UNIDADE", "91001");   // replaced: every unit gets its own row
    managers.record().setValue("DTINI", QDate(2013, 1, 1));
    // The registration asks for confirmation before it writes anything, so a Yes is queued first
    // to let it go on.
    messages.answerNext(ui::Answer::Yes);

    QVERIFY(managers.registerForAllUnits());
    QCOMPARE(fixture::count(c, "ROZOV_GESTOR"), 4);
    // Each row takes the agent and the start date from the edited record and is left with no end
    // date.
    QCOMPARE(fixture::count(c, "ROZOV_GESTOR", "CODIGO_AG = ? AND DTINI = '01.01.2013' AND DTFIM IS NULL", {agent}), 4);
    // A unit in use without a SAGRES code, which unitSearch lists with an empty code, must not get
    // a row with an empty UNIDADE.
    QCOMPARE(fixture::count(c, "ROZOV_GESTOR", "UNIDADE IS NULL OR UNIDADE = ''"), 0);
    for (const char *unit : {"20010", "20020", "91001", "30010"})
        QCOMPARE(fixture::count(c, "ROZOV_GESTOR", "UNIDADE = ?", {QString::fromLatin1(unit)}), 1);
    // Afterwards the registry is in browse state on a saved row, its list holds all four rows, and
    // the list's current row is the record's key.
    QCOMPARE(managers.record().state(), dataset::ClientDataSet::State::Browse);
    QVERIFY(!managers.record().isEmpty());
    QCOMPARE(managers.list().recordCount(), 4);
    QCOMPARE(managers.list().value("CODIGO").toInteger(), managers.key().toInteger());   // the list shows the record
    // The success notice is the last message shown; startsWith leaves room for the text that
    // follows it.
    const QString done = messages.shown().last().text;
    QVERIFY2(done.startsWith("Gestores Cadastrados Com Sucesso!"), qPrintable(done));
    QVERIFY(done.contains("FUNDO SEM CODIGO"));
}

// On the demo data no count is fixed in advance: the expected number of rows is derived from the
// same unit search the registration relies on.
void TestRegistryBulk::registrationOnTheDemoMunicipality()
{
    TestDatabase tdb(TestDatabase::Content::Demo);
    db::Connection &c = tdb.connection();
    const db::Sql s = registries::unitSearch(2013, SearchOption::BeginsWith, QString());
    const dataset::ClientDataSet units = rowsOf(c, s);
    QVERIFY(units.recordCount() > 0);
    // For example, if the search returned five units and one of them had a NULL UNIDADE, the
    // registration would be expected to write four rows.
    qint64 withCode = 0;   // one row per unit in use that has a SAGRES code
    for (int i = 0; i < units.recordCount(); ++i)
        withCode += units.valueAt(i, "UNIDADE").isNull() ? 0 : 1;
    MessageRecorder messages;
    // Emptied first so the count afterwards holds only the rows this registration wrote.
    c.execute("DELETE FROM ROZOV_ORDENADOR");
    UnitAgentRegistry authorisers(c, UnitAgentKind::authorisers());
    authorisers.insert();
    // Any existing agent will do; MIN(CODIGO) picks one without depending on the demo's codes.
    authorisers.record().setValue("CODIGO_AG", db::one<db::Value>(c, "SELECT MIN(CODIGO) FROM ROZOV_AGENTEPOLITICO"));
    authorisers.record().setValue("DTINI", QDate(2013, 1, 1));
    messages.answerNext(ui::Answer::Yes);
    QVERIFY(authorisers.registerForAllUnits());
    QCOMPARE(fixture::count(c, "ROZOV_ORDENADOR"), withCode);
    QVERIFY(messages.sawText("Ordenadores de Despesa Cadastrados Com Sucesso!"));
}

void TestRegistryBulk::registrationIsAllOrNothing()
{
    TestDatabase tdb;
    db::Connection &c = tdb.connection();
    fixture::units(c);
    const qint64 agent = fixture::addAgent(c, "ANA");
    // The database refuses the second unit's row.
    c.execute("CREATE EXCEPTION E_RECUSADA 'unidade recusada'");
    // Only the 20020 row is refused, so any rows written before it for other units must be undone
    // for the count below to stay at 0.
    c.execute("CREATE TRIGGER TRG_TESTE FOR ROZOV_ORDENADOR BEFORE INSERT AS BEGIN "
              "IF (NEW.UNIDADE = '20020') THEN EXCEPTION E_RECUSADA; END");
    MessageRecorder messages;
    UnitAgentRegistry authorisers(c, UnitAgentKind::authorisers());
    authorisers.insert();
    authorisers.record().setValue("CODIGO_AG", agent);
    authorisers.record().setValue("DTINI", QDate(2013, 1, 1));
    messages.answerNext(ui::Answer::Yes);

    // fixture::refused is expected to catch a registries::RowRefused thrown out of
    // registerForAllUnits.
    QVERIFY(fixture::refused<registries::RowRefused>([&] { authorisers.registerForAllUnits(); }));
    // Zero rows: the whole registration was undone, not just the refused unit, and no success
    // notice followed the database's message.
    QCOMPARE(fixture::count(c, "ROZOV_ORDENADOR"), 0);
    QVERIFY(messages.sawText("unidade recusada"));
    QVERIFY(!messages.sawText("Cadastrados Com Sucesso"));
    // The record stays in edit with the agent still set, so the user can correct the cause and
    // register again without retyping.
    QVERIFY(authorisers.record().isEditing());
    QCOMPARE(authorisers.record().value("CODIGO_AG").toInteger(), agent);
}

void TestRegistryBulk::registrationAfterAlterKeepsTheRecord()
{
    TestDatabase tdb;
    db::Connection &c = tdb.connection();
    fixture::units(c);
    const qint64 agent = fixture::addAgent(c, "ANA");
    // An existing 2012 row for 20010 is loaded and altered; registering from that altered record
    // must add new rows and leave the loaded row as it was stored.
    c.execute(
        {"INSERT INTO ROZOV_GESTOR (CODIGO, CODIGO_AG, UNIDADE, DTINI) VALUES (0, ?, '20010', '01.01.2012')", {agent}});
    const qint64 old = db::one<qint64>(c, "SELECT CODIGO FROM ROZOV_GESTOR");
    MessageRecorder messages;
    UnitAgentRegistry managers(c, UnitAgentKind::managers());
    QVERIFY(managers.load(old));
    QVERIFY(managers.alter());
    managers.record().setValue("DTINI", QDate(2013, 3, 1));
    managers.record().setValue("DTFIM", QDate(2013, 12, 31));
    messages.answerNext(ui::Answer::Yes);

    QVERIFY(managers.registerForAllUnits());
    // The loaded row keeps its 2012 start date, although the edited record now holds 01/03/2013.
    QCOMPARE(db::one<QDate>(c, {"SELECT DTINI FROM ROZOV_GESTOR WHERE CODIGO = ?", {old}}), QDate(2012, 1, 1));
    // Three new rows, one for each coded fixture unit, so 20010 ends up with two rows: the old one
    // and the new one.
    QCOMPARE(fixture::count(c, "ROZOV_GESTOR", "DTINI = '01.03.2013' AND DTFIM = '31.12.2013'"), 3);
}

void TestRegistryBulk::registrationChecks_data()
{
    QTest::addColumn<bool>("withAgent");
    QTest::addColumn<bool>("withStart");
    QTest::addColumn<bool>("answerYes");
    QTest::addColumn<bool>("withUnits");
    QTest::addColumn<QString>("message");
    // Each row breaks exactly one precondition; the message is the last text shown, which for the
    // answered-No row is the question itself, since nothing is shown after it.
    QTest::newRow("no agent") << false << true << true << true
                              << "Selecione um Agente Político Antes de Continuar!, Operação Cancelada.";
    QTest::newRow("no start date") << true << false << true << true
                                   << QStringLiteral("Data Inicial não pode Ser Vázia!, Operação Cancelada.");
    QTest::newRow("answered No") << true << true << false << true
                                 << "Deseja Cadastrar o Mesmo Gestor para Todas a Unidades Orçamentárias?";
    QTest::newRow("no unit in use") << true << true << true << false
                                    << "Nenhuma Unidade Orçamentária Encontrada, Operação Cancelada!";
}

void TestRegistryBulk::registrationChecks()
{
    QFETCH(bool, withAgent);
    QFETCH(bool, withStart);
    QFETCH(bool, answerYes);
    QFETCH(bool, withUnits);
    QFETCH(QString, message);
    TestDatabase tdb;
    db::Connection &c = tdb.connection();
    // Without the fixture units there is no unit in use, which is checked only after the agent,
    // the date and the answer have passed.
    if (withUnits)
        fixture::units(c);
    const qint64 agent = fixture::addAgent(c, "ANA");
    MessageRecorder messages;
    // Queued before the registry is built; it is used only if the question is reached.
    messages.answerNext(answerYes ? ui::Answer::Yes : ui::Answer::No);
    UnitAgentRegistry managers(c, UnitAgentKind::managers());
    managers.insert();
    if (withAgent)
        managers.record().setValue("CODIGO_AG", agent);
    if (withStart)
        managers.record().setValue("DTINI", QDate(2013, 1, 1));

    // Whatever the failure, nothing is written and the record stays in edit for the user to
    // finish.
    QVERIFY(!managers.registerForAllUnits());
    QCOMPARE(messages.shown().last().text, message);
    QCOMPARE(fixture::count(c, "ROZOV_GESTOR"), 0);
    QVERIFY(managers.record().isEditing());
}

void TestRegistryBulk::statisticsMonths()
{
    TestDatabase tdb;
    db::Connection &c = tdb.connection();
    MessageRecorder messages;
    StatisticsRegistry stats(c);
    // One reference per month of the exercise, in MM/YYYY form, from 01/2013 through 12/2013.
    const QStringList months = stats.months();
    QCOMPARE(months.size(), 12);
    QCOMPARE(months.first(), QStringLiteral("01/2013"));
    QCOMPARE(months.last(), QStringLiteral("12/2013"));

    // A month without a row starts from empty counts.
    QVERIFY(!stats.chooseMonth("01/2013"));
    QVERIFY(stats.record().isEmpty());
    // alter on a month without a row starts a new one, and save inserts it under REFERENCIA
    // 01/2013.
    QVERIFY(stats.alter());
    stats.record().setValue("CAMPO_01", 120);
    stats.record().setValue("CAMPO_21", 4);
    QVERIFY(stats.save());
    QCOMPARE(db::one<qint64>(c, "SELECT CAMPO_01 FROM ROZOV_ESTATISTICA WHERE REFERENCIA = '01/2013'"), 120);

    // A month with a row is put in edit mode at once.
    QVERIFY(stats.chooseMonth("01/2013"));
    QVERIFY(stats.record().isEditing());
    stats.record().setValue("CAMPO_01", 121);
    QVERIFY(stats.save());
    QCOMPARE(db::one<qint64>(c, "SELECT CAMPO_01 FROM ROZOV_ESTATISTICA WHERE REFERENCIA = '01/2013'"), 121);
    // The second save updated the same row instead of adding another one.
    QCOMPARE(fixture::count(c, "ROZOV_ESTATISTICA"), 1);
    // No notice or question is shown on either path.
    QVERIFY(messages.shown().isEmpty());
}

void TestRegistryBulk::duplicate_data()
{
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("answerYes");
    QTest::addColumn<QString>("message");   // the last message shown, empty when none
    QTest::addColumn<bool>("copied");
    // The rows cover each refusal, a base month with no row (05/2013), a free target (03/2013) and
    // a target that already has a row (02/2013), where the answer decides what happens.
    QTest::newRow("same month") << "01/2013"
                                << "01/2013" << true << "A Referência Base deve ser diferente da Nova Referência..."
                                << false;
    // Both empty counts as equal, so the same-month message comes before either of the "Selecione"
    // messages.
    QTest::newRow("nothing chosen") << ""
                                    << "" << true << "A Referência Base deve ser diferente da Nova Referência..."
                                    << false;
    QTest::newRow("no base") << ""
                             << "03/2013" << true << "Selecione uma Referência Base Antes de Duplicar os Registros..."
                             << false;
    QTest::newRow("no new month") << "01/2013"
                                  << "" << true << "Selecione uma Nova Referência Antes de Duplicar os Registros..."
                                  << false;
    // A base month without a row copies nothing and shows nothing.
    QTest::newRow("base without row") << "05/2013"
                                      << "03/2013" << true << "" << false;
    QTest::newRow("new month") << "01/2013"
                               << "03/2013" << true << "" << true;
    QTest::newRow("month with row, answered No") << "01/2013"
                                                 << "02/2013" << false << "" << false;
    QTest::newRow("month with row, answered Yes") << "01/2013"
                                                  << "02/2013" << true << "" << true;
}

void TestRegistryBulk::duplicate()
{
    QFETCH(QString, base);
    QFETCH(QString, target);
    QFETCH(bool, answerYes);
    QFETCH(QString, message);
    QFETCH(bool, copied);
    TestDatabase tdb;
    db::Connection &c = tdb.connection();
    QStringList names, values;
    // The base row holds n*10 in field n, except field 5, which is left NULL: any copy must then
    // have CAMPO_01 = 10 and CAMPO_21 = 210, and CAMPO_05 still NULL.
    for (int n = 1; n <= StatisticsRegistry::fieldCount; ++n) {
        names << StatisticsRegistry::fieldName(n);
        values << (n == 5 ? "NULL" : QString::number(n * 10));
    }
    c.execute("INSERT INTO ROZOV_ESTATISTICA (REFERENCIA, " + names.join(',') + ") VALUES ('01/2013', "
              + values.join(',') + ")");
    // 02/2013 already has a row with other values, so copying onto it asks first; CAMPO_01 = 99
    // shows afterwards whether it was overwritten.
    c.execute("INSERT INTO ROZOV_ESTATISTICA (REFERENCIA, CAMPO_01, CAMPO_05) VALUES ('02/2013', 99, 7)");
    MessageRecorder messages;
    messages.answerNext(answerYes ? ui::Answer::Yes : ui::Answer::No);
    StatisticsRegistry stats(c);

    QCOMPARE(stats.duplicate(base, target), copied);
    // Only copying 01/2013 onto 02/2013 reaches the overwrite question, which is then the single
    // message shown.
    const bool asked = target == "02/2013" && base == "01/2013";
    if (message.isEmpty())
        QCOMPARE(messages.shown().size(), asked ? 1 : 0);
    else
        QCOMPARE(messages.shown().last().text, message);
    // For an empty target or a target equal to the base, there is nothing in the database to
    // check.
    if (target.isEmpty() || target == base)
        return;
    if (copied) {
        QCOMPARE(db::one<qint64>(c, {"SELECT CAMPO_01 FROM ROZOV_ESTATISTICA WHERE REFERENCIA = ?", {target}}), 10);
        QCOMPARE(db::one<qint64>(c, {"SELECT CAMPO_21 FROM ROZOV_ESTATISTICA WHERE REFERENCIA = ?", {target}}), 210);
        QVERIFY(
            db::one<db::Value>(c, {"SELECT CAMPO_05 FROM ROZOV_ESTATISTICA WHERE REFERENCIA = ?", {target}}).isNull());
        // After a copy the registry shows the new month, in browse state.
        QCOMPARE(stats.month(), target);
        QCOMPARE(stats.record().state(), dataset::ClientDataSet::State::Browse);
    } else if (target == "02/2013") {
        QCOMPARE(db::one<qint64>(c, "SELECT CAMPO_01 FROM ROZOV_ESTATISTICA WHERE REFERENCIA = '02/2013'"), 99);
    } else {
        QCOMPARE(fixture::count(c, "ROZOV_ESTATISTICA", "REFERENCIA = ?", {target}), 0);
    }
}

// The month chosen stays the one shown and edited: No to the question touches nothing.
void TestRegistryBulk::duplicateAnsweredNoLeavesTheMonthShown()
{
    TestDatabase tdb;
    db::Connection &c = tdb.connection();
    c.execute("INSERT INTO ROZOV_ESTATISTICA (REFERENCIA, CAMPO_01) VALUES ('01/2013', 10)");
    c.execute("INSERT INTO ROZOV_ESTATISTICA (REFERENCIA, CAMPO_01) VALUES ('02/2013', 99)");
    MessageRecorder messages;
    StatisticsRegistry stats(c);
    QVERIFY(stats.chooseMonth("01/2013"));
    // cancel ends the edit that chooseMonth started, so the registry is in browse state on 01/2013
    // when duplicate runs.
    stats.cancel();

    messages.answerNext(ui::Answer::No);
    // Answering No to overwriting 02/2013 makes duplicate return false and must not move the
    // registry to the target month.
    QVERIFY(!stats.duplicate("01/2013", "02/2013"));
    QCOMPARE(stats.month(), QStringLiteral("01/2013"));
    QCOMPARE(stats.record().value("REFERENCIA").toString(), QStringLiteral("01/2013"));
    QCOMPARE(stats.record().value("CAMPO_01").toInteger(), 10);

    // The month still shown is the one edited: the change lands on 01/2013, and 02/2013 keeps its
    // 99.
    QVERIFY(stats.alter());
    stats.record().setValue("CAMPO_01", 11);
    QVERIFY(stats.save());
    QCOMPARE(db::one<qint64>(c, "SELECT CAMPO_01 FROM ROZOV_ESTATISTICA WHERE REFERENCIA = '01/2013'"), 11);
    QCOMPARE(db::one<qint64>(c, "SELECT CAMPO_01 FROM ROZOV_ESTATISTICA WHERE REFERENCIA = '02/2013'"), 99);
}

void TestRegistryBulk::agentSearch_data()
{
    QTest::addColumn<int>("option");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("names");
    const int code = int(SearchOption::Code), begins = int(SearchOption::BeginsWith),
              contains = int(SearchOption::Contains);
    // Names come back in the order the agents were added, not alphabetically, and a text of blanks
    // only lists them all.
    QTest::newRow("empty lists every agent")
        << begins << "  "
        << QStringList{"ANA SILVA", "ANA SOUZA", "SILVANA", QStringLiteral("JOÃO D'ÁVILA"), "ZÉ 100%_X"};
    // The text is split at ';': the first part must begin the name and the second must be found
    // anywhere in it.
    QTest::newRow("begins with ana and contains silva") << begins << "ana;silva" << QStringList{"ANA SILVA"};
    QTest::newRow("contains silva") << contains << "silva" << QStringList{"ANA SILVA", "SILVANA"};
    QTest::newRow("quote and accent") << contains << QStringLiteral("d'á")
                                      << QStringList{QStringLiteral("JOÃO D'ÁVILA")};
    // % and _ are matched as literal characters, not as LIKE wildcards.
    QTest::newRow("percent and underscore literal") << contains << "0%_" << QStringList{QStringLiteral("ZÉ 100%_X")};
    // Because _ is literal, A_A matches no name, though as a wildcard it would match ANA.
    QTest::newRow("underscore alone matches none") << begins << "A_A" << QStringList{};
    // The blanks around the code are trimmed; code 2 is the second agent added, on a fresh
    // database.
    QTest::newRow("code") << code << " 2 " << QStringList{"ANA SOUZA"};
    // A code that is not a number finds nothing and raises no error.
    QTest::newRow("code that is not a number") << code << "2 OR 1=1" << QStringList{};
}

void TestRegistryBulk::agentSearch()
{
    QFETCH(int, option);
    QFETCH(QString, text);
    QFETCH(QStringList, names);
    TestDatabase tdb;
    db::Connection &c = tdb.connection();
    for (const char *n : {"ANA SILVA", "ANA SOUZA", "SILVANA", "JOÃO D'ÁVILA", "ZÉ 100%_X"})
        fixture::addAgent(c, QString::fromUtf8(n), "1", "5");
    const db::Sql s = registries::agentSearch(SearchOption(option), text);
    const dataset::ClientDataSet rows = rowsOf(c, s);
    QCOMPARE(column(rows, "NOME"), names);
    if (!names.isEmpty())
        QCOMPARE(rows.valueAt(0, "TIPO").toString(), QStringLiteral("SECRETARIO MUNICIPAL"));
}

void TestRegistryBulk::unitSearch_data()
{
    QTest::addColumn<int>("option");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("units");
    const int code = int(SearchOption::Code), begins = int(SearchOption::BeginsWith),
              contains = int(SearchOption::Contains);
    // An empty text lists every unit in use, ordered by power; the "" entry is a unit in use that
    // has no SAGRES code.
    QTest::newRow("every unit in use, by power") << begins << "" << QStringList{"", "20010", "20020", "30010", "91001"};
    // A code search matches the start of the code.
    QTest::newRow("code prefix") << code << "2" << QStringList{"20010", "20020"};
    // A quote in a code search finds nothing.
    QTest::newRow("code with a quote") << code << "2'" << QStringList{};
    // A code as long as the column finds nothing.
    QTest::newRow("code as long as the column") << code << "20010123456" << QStringList{};
    // Searches on the name take a quote in the text.
    QTest::newRow("name begins with a quote") << begins << "secretaria d'" << QStringList{"20020"};
    QTest::newRow("name contains percent") << contains << "100%" << QStringList{"91001"};
    // _ is literal here as well, and no unit name contains one.
    QTest::newRow("underscore literal") << contains << "_" << QStringList{};
    // "contr" finds CONTROLADORIA, which is in use only through the commitment.
    QTest::newRow("commitment unit") << begins << "contr" << QStringList{"30010"};
}

void TestRegistryBulk::unitSearch()
{
    QFETCH(int, option);
    QFETCH(QString, text);
    QFETCH(QStringList, units);
    TestDatabase tdb;
    db::Connection &c = tdb.connection();
    fixture::units(c);
    commitmentOnlyUnit(c);
    // 2013 is the exercise passed to the statement.
    const db::Sql s = registries::unitSearch(2013, SearchOption(option), text);
    const dataset::ClientDataSet rows = rowsOf(c, s);
    QStringList found = column(rows, "UNIDADE");
    QCOMPARE(found, units);
}

QTEST_GUILESS_MAIN(TestRegistryBulk)
#include "tst_registry_bulk.moc"
