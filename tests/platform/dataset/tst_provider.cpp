/*
 * Exercises client datasets against a copy of the accounting database. A Provider runs a SELECT
 * and fills a ClientDataSet, and saveChanges writes the dataset's pending inserts, edits and
 * deletions back to the update table set on the provider, finding rows by the key fields. In
 * KeyAndChanged mode it also matches the former values. Most tests build their own TestDatabase,
 * seed it with addAgents, open the provider into a fresh dataset, edit, save, and check both the
 * ApplyResult and the table as read back through names. The last tests use a ClientDataSet with no
 * provider, to check posting, ordering, filtering and copying.
 */
#include "dataset/Provider.h"
#include "support/TestDatabase.h"

#include <QTest>

using namespace dataset;
using db::Value;

// Client datasets fed from and saved to a real accounting database copy.
class TestProvider : public QObject {
    Q_OBJECT

    static const inline QString agents = QStringLiteral("SELECT * FROM ROZOV_AGENTEPOLITICO ORDER BY CODIGO");

    // Seeds three agents and one manager row. The manager row, code 10, points at agent 2, and it
    // is what makes deleting that agent fail on the foreign key in oneRefusedRowCommitsNothing.
    static void addAgents(db::Connection &c)
    {
        // Numbered 1 to 3 by the database, as the registry's rows are.
        for (const char *name : {"ANA", "BRUNO", "CARLA"})
            c.execute({QStringLiteral("INSERT INTO ROZOV_AGENTEPOLITICO (CODIGO, NOME, TIPO) VALUES (0, ?, '1')"),
                       {Value(name)}});
        c.execute(QStringLiteral("INSERT INTO ROZOV_GESTOR (CODIGO, CODIGO_AG, UNIDADE) VALUES (10, 2, '02001')"));
    }

    // Lists every agent as "code name" in code order, read straight from the database rather than
    // through a dataset, so the assertions see only what was committed.
    static QStringList names(db::Connection &c)
    {
        QStringList out;
        db::Query q(c, QStringLiteral("SELECT CODIGO, NOME FROM ROZOV_AGENTEPOLITICO ORDER BY CODIGO"));
        q.execute();
        while (q.next())
            out << QStringLiteral("%1 %2").arg(q.integer(0)).arg(q.text(1));
        return out;
    }

    // Returns a provider that writes back to the agent table keyed on CODIGO. The mode decides how
    // a saved update finds its row: formerValuesDetectAnotherUsersChange expects KeyOnly to
    // overwrite another user's change and KeyAndChanged to refuse it.
    static Provider agentProvider(db::Connection &c, UpdateMode mode = UpdateMode::KeyOnly)
    {
        Provider p(c, agents);
        p.setUpdateTable(QStringLiteral("ROZOV_AGENTEPOLITICO"));
        p.setKeyFields({QStringLiteral("CODIGO")});
        p.setUpdateMode(mode);
        return p;
    }

private slots:
    // Queues one insert, one edit and one deletion and saves them together. The expected list
    // shows the new row numbered 4, while 3 is the code of the row that was deleted. The test then
    // expects that 4 to be read back into the dataset row.
    void savesInsertUpdateDelete()
    {
        TestDatabase db;
        addAgents(db.connection());
        Provider p = agentProvider(db.connection());
        ClientDataSet cds;
        p.open(cds);
        QCOMPARE(cds.recordCount(), 3);
        // The field's size comes from the declared length of the NOME column, 60.
        QCOMPARE(cds.field(QStringLiteral("NOME")).size, 60);

        cds.append();
        cds.setValue(QStringLiteral("CODIGO"), Value(0));   // the database numbers it
        cds.setValue(QStringLiteral("NOME"), Value(QStringLiteral("JOÃO D'ÁVILA")));
        cds.post();
        // The search for "ana" finds the stored upper-case name; ordersFiltersAndCalculates shows
        // that false as a third argument makes such a search fail.
        QVERIFY(cds.locate(QStringLiteral("NOME"), {Value("ana")}));
        cds.edit();
        cds.setValue(QStringLiteral("NOME"), Value("ANA MARIA"));
        cds.post();
        QVERIFY(cds.locate(QStringLiteral("CODIGO"), {Value(3)}));
        cds.remove();
        // Three pending changes are counted, one each for the append, the edit and the removal.
        QCOMPARE(cds.changeCount(), 3);

        const ApplyResult r = saveChanges(cds, p, db.connection());
        // The first refused row's reason is read only when the save failed, so a passing run never
        // indexes an empty list.
        QVERIFY2(r.ok(), qPrintable(r.ok() ? QString() : r.refused[0].reason));
        QCOMPARE(r.applied, 3);
        // After a successful save, nothing is left pending.
        QCOMPARE(cds.changeCount(), 0);
        QCOMPARE(names(db.connection()), (QStringList{QStringLiteral("1 ANA MARIA"), QStringLiteral("2 BRUNO"),
                                                      QStringLiteral("4 JOÃO D'ÁVILA")}));
        // The number the database gave is in the saved row.
        QVERIFY(cds.locate(QStringLiteral("NOME"), {Value(QStringLiteral("JOÃO D'ÁVILA"))}));
        QCOMPARE(cds.value(QStringLiteral("CODIGO")).toInteger(), 4);
    }

    // A save is all or nothing. The edit and the insert are valid, but the deletion breaks the
    // manager's foreign key. The test expects exactly one refused row, with its status and the
    // constraint named in its reason, and the table left as it was.
    void oneRefusedRowCommitsNothing()
    {
        TestDatabase db;
        addAgents(db.connection());
        Provider p = agentProvider(db.connection());
        ClientDataSet cds;
        p.open(cds);
        cds.edit();   // ANA
        cds.setValue(QStringLiteral("NOME"), Value("ANA PAULA"));
        cds.post();
        cds.next();   // BRUNO manages a unit: the foreign key refuses the deletion
        cds.remove();
        cds.append();
        cds.setValue(QStringLiteral("CODIGO"), Value(0));
        cds.setValue(QStringLiteral("NOME"), Value("DAVI"));
        cds.post();

        const ApplyResult r = saveChanges(cds, p, db.connection());
        // Only the deletion is reported as refused, although the other two changes were not
        // committed either.
        QCOMPARE(r.refused.size(), size_t(1));
        QCOMPARE(int(r.refused[0].status), int(RowStatus::Deleted));
        QVERIFY2(r.refused[0].reason.contains(QStringLiteral("FK_ROZOV_GESTOR_AGENTE")),
                 qPrintable(r.refused[0].reason));
        QCOMPARE(cds.changeCount(), 3);   // every change stays pending
        QCOMPARE(names(db.connection()),
                 (QStringList{QStringLiteral("1 ANA"), QStringLiteral("2 BRUNO"), QStringLiteral("3 CARLA")}));

        // The user undoes the deletion and saves again: the rest goes through.
        cds.revertRecord(r.refused[0].changeId);
        // Once the refused deletion is reverted by its change id, the same save applies the
        // remaining two changes, and the table goes from 3 rows to 4.
        QVERIFY(saveChanges(cds, p, db.connection()).ok());
        QCOMPARE(names(db.connection()).size(), 4);
        QVERIFY(names(db.connection()).contains(QStringLiteral("1 ANA PAULA")));
    }

    void formerValuesDetectAnotherUsersChange_data()
    {
        // The mode travels as an int and is cast back to UpdateMode in the test.
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("refused");
        QTest::newRow("key only overwrites") << int(UpdateMode::KeyOnly) << false;
        QTest::newRow("key and former values refuses") << int(UpdateMode::KeyAndChanged) << true;
    }

    // A second connection commits its own name for agent 1 after the dataset has read it. In
    // KeyOnly mode the save still finds the row by its key and overwrites that name. In
    // KeyAndChanged mode the former NOME no longer matches, so the save is refused with
    // recordChangedText() and the other user's name stays.
    void formerValuesDetectAnotherUsersChange()
    {
        QFETCH(int, mode);
        QFETCH(bool, refused);
        TestDatabase db;
        addAgents(db.connection());
        Provider p = agentProvider(db.connection(), UpdateMode(mode));
        ClientDataSet cds;
        p.open(cds);
        cds.edit();
        cds.setValue(QStringLiteral("NOME"), Value("ANA MINHA"));
        cds.post();

        db::Connection other(db.params());
        other.execute(QStringLiteral("UPDATE ROZOV_AGENTEPOLITICO SET NOME = 'ANA DELES' WHERE CODIGO = 1"));

        const ApplyResult r = saveChanges(cds, p, db.connection());
        QCOMPARE(!r.ok(), refused);
        QCOMPARE(names(db.connection()).first(),
                 refused ? QStringLiteral("1 ANA DELES") : QStringLiteral("1 ANA MINHA"));
        if (refused)
            QCOMPARE(r.refused[0].reason, recordChangedText());
    }

    // The former value of a changed column is matched as the database keeps it: a timestamp read to the
    // millisecond finds the row stored to tenths of one, a decimal exactly, a null as null; another user's
    // change to that column, however small, refuses the save and keeps theirs.
    void formerValuesMatchAsStored_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("stored");   // the column's value when the row is read (SQL)
        QTest::addColumn<QString>("theirs");   // another user's value saved meanwhile ("": none)
        QTest::addColumn<bool>("refused");
        QTest::newRow("timestamp, tenths of a millisecond") << "DTLEI"
                                                            << "'2012-12-14 10:20:30.1234'"
                                                            << "" << false;
        QTest::newRow("timestamp changed by a millisecond") << "DTLEI"
                                                            << "'2012-12-14 10:20:30.1234'"
                                                            << "'2012-12-14 10:20:30.1244'" << true;
        QTest::newRow("decimal") << "PERCE"
                                 << "20.07"
                                 << "" << false;
        QTest::newRow("decimal changed by a cent") << "PERCE"
                                                   << "20.07"
                                                   << "20.08" << true;
        QTest::newRow("null") << "PERCE"
                              << "NULL"
                              << "" << false;
        QTest::newRow("null given a value") << "PERCE"
                                            << "NULL"
                                            << "0" << true;
        // A date stored with no time of day still counts as a former value, and another user
        // setting it to NULL must refuse the save.
        QTest::newRow("value made null") << "DTLEI"
                                         << "'2012-12-14'"
                                         << "NULL" << true;
    }

    // Expects PARAMORC to hold exactly one row: each UPDATE sets the column on every row, and the
    // final COUNT expects 1. The dataset's own value depends on the column: a new timestamp for
    // DTLEI, or 31.50 (Decimal 3150 at scale 2) for PERCE.
    void formerValuesMatchAsStored()
    {
        QFETCH(QString, column);
        QFETCH(QString, stored);
        QFETCH(QString, theirs);
        QFETCH(bool, refused);
        TestDatabase db;
        db::Connection &c = db.connection();
        // The starting value is written as SQL text, so the timestamp string and the NULL rows
        // reach the column through the database's own conversion.
        c.execute(QStringLiteral("UPDATE PARAMORC SET %1 = %2").arg(column, stored));
        Provider p(c, QStringLiteral("SELECT LEI, DTLEI, PERCE FROM PARAMORC"));
        p.setUpdateTable(QStringLiteral("PARAMORC"));
        p.setKeyFields({QStringLiteral("LEI")});
        ClientDataSet cds;
        p.open(cds);
        const Value mine =
            column == "DTLEI" ? Value(QDateTime(QDate(2013, 2, 1), QTime(8, 0))) : Value(db::Decimal(3150, 2));
        cds.edit();
        cds.setValue(column, mine);
        cds.post();
        // An empty theirs means no concurrent change. Otherwise a second connection commits theirs
        // before the save.
        if (!theirs.isEmpty()) {
            db::Connection other(db.params());
            other.execute(QStringLiteral("UPDATE PARAMORC SET %1 = %2").arg(column, theirs));
        }

        const ApplyResult r = saveChanges(cds, p, c);
        QCOMPARE(!r.ok(), refused);
        // If the save was refused, the row must still hold theirs, compared as a literal. If not,
        // it must hold mine, bound as a parameter. IS NOT DISTINCT FROM lets NULL match NULL.
        const QString kept = QStringLiteral("SELECT COUNT(*) FROM PARAMORC WHERE %1 IS NOT DISTINCT FROM %2")
                                 .arg(column, refused ? theirs : QStringLiteral("?"));
        QCOMPARE(db::one<qint64>(c, {kept, refused ? std::vector<Value>{} : std::vector<Value>{mine}}), qint64(1));
        if (refused) {
            // A refused update reports that no row matched its key and former values, and the edit
            // stays pending.
            QCOMPARE(int(r.refused[0].cause), int(RefusedRow::Cause::NotFound));
            QCOMPARE(cds.changeCount(), 1);   // still pending
        }
    }

    // The dataset joins managers to agents, but only ROZOV_GESTOR is the update table. CPF and
    // NOME are marked read-only, so an edit to NOME changes only the dataset, and the save writes
    // DTINI alone.
    void joinedColumnsAreNotWrittenBack()
    {
        TestDatabase db;
        addAgents(db.connection());
        Provider p(db.connection(), QStringLiteral("SELECT G.CODIGO, G.CODIGO_AG, A.CPF, A.NOME, G.UNIDADE, G.DTINI "
                                                   "FROM ROZOV_GESTOR G INNER JOIN ROZOV_AGENTEPOLITICO A "
                                                   "ON A.CODIGO = G.CODIGO_AG WHERE G.CODIGO = ?"));
        p.setUpdateTable(QStringLiteral("ROZOV_GESTOR"));
        p.setKeyFields({QStringLiteral("CODIGO")});
        p.setReadOnlyFields({QStringLiteral("CPF"), QStringLiteral("NOME")});
        ClientDataSet cds;
        // The ? in the WHERE clause takes manager code 10, the one row addAgents seeded.
        p.open(cds, {Value(10)});
        QCOMPARE(cds.text(QStringLiteral("NOME")), QStringLiteral("BRUNO"));
        cds.edit();
        cds.setValue(QStringLiteral("NOME"), Value("OUTRO"));   // shown only
        cds.setValue(QStringLiteral("DTINI"), Value(QDate(2013, 1, 1)));
        cds.post();
        QVERIFY(saveChanges(cds, p, db.connection()).ok());
        QCOMPARE(db::one<QDate>(db.connection(), QStringLiteral("SELECT DTINI FROM ROZOV_GESTOR WHERE CODIGO = 10")),
                 QDate(2013, 1, 1));
        // Agent 2's name in its own table is untouched by the edit to the joined column.
        QCOMPARE(names(db.connection())[1], QStringLiteral("2 BRUNO"));
    }

    // Uses a dataset built from field definitions alone, with no provider or database behind it.
    void postChecksRequiredFieldsAndSizes()
    {
        ClientDataSet cds;
        Field code = typedField(QStringLiteral("CODIGO"), FieldType::Integer);
        code.required = true;
        cds.setFields({code, stringField(QStringLiteral("RG"), 10)});
        cds.createDataSet();
        cds.append();
        cds.setValue(QStringLiteral("RG"), Value("12345678901"));   // 11 typed, 10 kept
        QCOMPARE(cds.text(QStringLiteral("RG")), QStringLiteral("1234567890"));
        // Posting without the required CODIGO throws an Error, whose message the test matches on.
        try {
            cds.post();
            QFAIL("posted without a required value");
        } catch (const Error &e) {
            QVERIFY(e.message().contains(QStringLiteral("must have a value")));
        }
        QCOMPARE(cds.state(), ClientDataSet::State::Insert);   // the edit is kept
        // The text "7" given to the integer field reads back as the integer 7.
        cds.setValue(QStringLiteral("CODIGO"), Value("7"));
        cds.post();
        cds.edit();
        cds.setValue(QStringLiteral("RG"), Value("X"));
        // Cancel drops the unposted edit and restores the posted row's values.
        cds.cancel();
        QCOMPARE(cds.text(QStringLiteral("RG")), QStringLiteral("1234567890"));
        QCOMPARE(cds.value(QStringLiteral("CODIGO")), Value(7));
        // cancelUpdates discards the pending insert itself, which leaves no rows.
        cds.cancelUpdates();
        QVERIFY(cds.isEmpty());
    }

    // Builds three rows, one with a null TIPO and one with a null SOLUCAO. CORRIGIR has a
    // calculate function, so its value is derived from each row's SOLUCAO cut to five characters.
    void ordersFiltersAndCalculates()
    {
        ClientDataSet cds;
        Field corrigir = stringField(QStringLiteral("CORRIGIR"), 5);
        corrigir.calculate = [](const RowRef &r) { return Value(r.text(QStringLiteral("SOLUCAO")).left(5)); };
        cds.setFields({stringField(QStringLiteral("TIPO"), 20), stringField(QStringLiteral("SOLUCAO"), 100), corrigir});
        cds.setRows({{Value("b"), Value("INFORME NO MODULO")}, {Value(), Value("x")}, {Value("A"), Value()}});
        cds.addIndexDef({QStringLiteral("idxTIPODec"), QStringLiteral("TIPO"), true});
        // Reads one field across all visible rows, in the current order, through valueAt and the
        // field's number.
        auto column = [&](const char *field) {
            QStringList out;
            for (int row = 0; row < cds.recordCount(); ++row)
                out << cds.valueAt(row, cds.fieldNo(QString::fromLatin1(field))).toString();
            return out;
        };
        cds.setIndexFieldNames(QStringLiteral("TIPO"));
        QCOMPARE(column("TIPO"), (QStringList{QString(), QStringLiteral("A"), QStringLiteral("b")}));   // nulls first
        cds.setIndexName(QStringLiteral("idxTIPODec"));
        // The descending index reverses the order, so the null sorts last: b, A, null.
        QCOMPARE(column("TIPO"), (QStringList{QStringLiteral("b"), QStringLiteral("A"), QString()}));
        // Worked through in that order: "INFORME NO MODULO" gives "INFOR", a null SOLUCAO gives
        // empty text, and "x" stays "x".
        QCOMPARE(column("CORRIGIR"), (QStringList{QStringLiteral("INFOR"), QString(), QStringLiteral("x")}));
        cds.setFilter([](const RowRef &r) { return !r.isNull(QStringLiteral("TIPO")); });
        // The filter hides the row with a null TIPO, leaving 2 of the 3 rows.
        QCOMPARE(cds.recordCount(), 2);
        // The default search finds "A" from "a"; with false as the third argument the same search
        // fails.
        QVERIFY(cds.locate(QStringLiteral("TIPO"), {Value("a")}));
        QVERIFY(!cds.locate(QStringLiteral("TIPO"), {Value("a")}, false));
    }

    // Rows built by code (a report's) keep their values as given; a copy is a value of its own.
    void rowsBuiltByCodeAreValues()
    {
        // The constructor takes only field names; appendRow accepts values by position or as
        // name/value pairs.
        ClientDataSet rows({QStringLiteral("CODLO"), QStringLiteral("VALOR")});
        rows.appendRow({Value("0200101"), Value(db::Decimal(12345, 2))});
        // Names match regardless of case, so "valor" fills VALOR. An unknown name, NOTA, adds a
        // column at the end, which stays null on the first row.
        rows.appendRow({{QStringLiteral("valor"), Value(7)}, {QStringLiteral("NOTA"), Value("nova coluna")}});
        QCOMPARE(rows.fieldNames(), (QStringList{"CODLO", "VALOR", "NOTA"}));
        QCOMPARE(rows.recordCount(), 2);
        QVERIFY(rows.valueAt(0, QStringLiteral("VALOR")).is<db::Decimal>());
        QCOMPARE(rows.valueAt(1, QStringLiteral("Valor")).toInteger(), 7);
        QVERIFY(rows.valueAt(0, QStringLiteral("NOTA")).isNull());
        // A row number past the end reads as null rather than throwing.
        QVERIFY(rows.valueAt(5, QStringLiteral("VALOR")).isNull());
        // Rows appended this way count as no pending changes.
        QCOMPARE(rows.changeCount(), 0);

        int heard = 0;
        connect(&rows, &ClientDataSet::rowsChanged, this, [&heard] { ++heard; });
        // The copy takes the rows and fields but not the signal connection. Filtering it neither
        // reaches the listener nor changes the original's count.
        ClientDataSet copy = rows;
        copy.setFilter([](const RowRef &r) { return !r.isNull(QStringLiteral("NOTA")); });
        QCOMPARE(heard, 0);   // the copy's changes reach no listener of the original
        QCOMPARE(copy.recordCount(), 1);
        QCOMPARE(rows.recordCount(), 2);
        // Assigning gives the original the copy's filtered view of one row and emits rowsChanged
        // to the original's listener.
        rows = copy;
        QVERIFY(heard > 0);   // assigning tells the target's listeners
        QCOMPARE(rows.recordCount(), 1);
    }
};

// Runs the tests without a GUI application object; the moc output is included because the QObject
// class is declared in this source file.
QTEST_GUILESS_MAIN(TestProvider)
#include "tst_provider.moc"
