/*
 * Tests the Firebird access layer on its own. A template database of two tables is built once with
 * isql, and each test function works on a fresh copy through m_conn. The tests check how
 * Connection, Transaction, Query and the one/zeroOrOne helpers carry text through Windows-1252,
 * keep decimals and timestamps exact, map Firebird failures to the layer's own error kinds, attach
 * again through the before-connect hook, trace statements, and read long results ahead of the
 * caller. initTestCase has to run before any init, and cleanup drops the connection before its
 * directory.
 */
#include "db/Database.h"
#include "db/Trace.h"
#include "support/ClosedPort.h"
#include "text/Cp1252.h"

#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>
#include <atomic>
#include <chrono>
#include <thread>

using db::Decimal;
using db::Value;

namespace {

// A database of two tables, created anew for every test function: enough for the layer's own behaviour,
// without waiting for the project's full schema.
const char *kSchema = R"(
CREATE TABLE Y (ID INTEGER NOT NULL, CONSTRAINT PK_Y PRIMARY KEY (ID));
CREATE TABLE X (
  ID INTEGER NOT NULL,
  NOME VARCHAR(60),
  SIGLA CHAR(5),
  VALOR NUMERIC(15,2),
  QTD NUMERIC(15,4),
  DATA DATE,
  MOMENTO TIMESTAMP,
  OBS BLOB SUB_TYPE TEXT,
  BIN BLOB SUB_TYPE BINARY,
  Y_ID INTEGER,
  CONSTRAINT PK_X PRIMARY KEY (ID),
  CONSTRAINT FK_X_Y FOREIGN KEY (Y_ID) REFERENCES Y (ID));
INSERT INTO Y (ID) VALUES (1);
COMMIT;
)";

// Counts the rows of X. A non-empty where is appended right after the table name, so it must start
// with a space, as every caller's does.
qint64 count(db::Connection &c, const QString &where = QString(), const std::vector<Value> &params = {})
{
    return db::one<qint64>(c, {QStringLiteral("SELECT COUNT(*) FROM X") + where, params});
}

}

// For each test function, init creates a new directory, a copy of the template file and a
// connection, and cleanup releases them; each slot ending in _data supplies rows to the function
// of the same name.
class TestDatabaseLayer : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void textRoundTrip_data();
    void textRoundTrip();
    void textRefusedBeforeItIsSent_data();
    void textRefusedBeforeItIsSent();
    void accentedLiteralInSqlText();
    void charColumnsComeTrimmed();
    void blobsRoundTrip();
    void decimalsStayExact_data();
    void decimalsStayExact();
    void sumOfManyCentsIsExact();
    void datesRoundTrip_data();
    void datesRoundTrip();
    void nullsReadAsNull();
    void columnsResolvedByName();
    void eachRowReadsItsOwnFields();
    void consecutiveTimestampsReadAsStored();
    void returningGivesOneRow();
    void committedChangeVisibleToSecondConnection();
    void transactionOutOfScopeRollsBack();
    void constraintViolationsCarryFirebirdText_data();
    void constraintViolationsCarryFirebirdText();
    void failedStatementLeavesNothingBehind();
    void failingStatementNamesItself_data();
    void failingStatementNamesItself();
    void tracerSeesEveryStatement();
    void statementLogFromTheEnvironment();
    void closeReattachesThroughHook();
    void closeEndsOpenCursorsAndTransactions();
    void hookMayRefuse();
    void hookMayUseTheConnection();
    void missingClientLibrary();
    void missingDatabaseFile();
    void connectionFailuresHaveTheirKind_data();
    void connectionFailuresHaveTheirKind();
    void wrongParameterCountIsAnError_data();
    void wrongParameterCountIsAnError();
    void preparedStatementTakesItsValuesLater();
    void singleRowReads_data();
    void singleRowReads();
    void statementCarriesItsValues();
    void likePatternLongerThanColumn();
    void periodEndsWithItsLastDay_data();
    void periodEndsWithItsLastDay();
    void connectionsInSeparateThreads();
    void longResultsArriveWhole_data();
    void longResultsArriveWhole();
    void errorInLongResultComesAfterItsRows();
    void heldRowIsALockConflict_data();
    void heldRowIsALockConflict();
    void cancelledStatement_data();
    void cancelledStatement();
    void statementsBetweenRowsReadAhead();
    void transactionThatOnlyReadsReadsAhead();

private:
    // Fills X with ids 1 to n, each named "LINHA " followed by its id, in a single statement.
    void insertRows(int n);
    // Builds parameters that point at the current test's copy, so any connection made from them
    // reaches the same file as m_conn.
    db::ConnectionParams params() const;

    // Holds the template database for the whole run.
    QTemporaryDir m_template;
    // Recreated for each test function, so every copy starts from the template's state.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_path;
    // The test function's main connection. It is reset before m_dir so that it detaches before the
    // directory holding its file is removed.
    std::unique_ptr<db::Connection> m_conn;
};

db::ConnectionParams TestDatabaseLayer::params() const
{
    // Only the database path is set; everything else keeps the defaults of ConnectionParams.
    db::ConnectionParams p;
    p.database = m_path;
    return p;
}

// Writes a script that creates the template database in the WIN1252 character set and then runs
// kSchema. The script is fed to the isql binary whose path ROZOV_ISQL supplies, with -b, -q and -i
// naming the script.
void TestDatabaseLayer::initTestCase()
{
    // Built once with isql; every test function gets its own copy of the file.
    QVERIFY(m_template.isValid());
    const QString path = m_template.filePath(QStringLiteral("MODELO.FDB"));
    const QString script = m_template.filePath(QStringLiteral("schema.sql"));
    QFile f(script);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(QStringLiteral("CREATE DATABASE '%1' USER 'QRNQORV8' PASSWORD 'tulm' DEFAULT CHARACTER SET WIN1252;\n")
                .arg(path)
                .toUtf8());
    f.write(kSchema);
    f.close();
    QProcess isql;
    isql.start(QStringLiteral(ROZOV_ISQL), {QStringLiteral("-b"), QStringLiteral("-q"), QStringLiteral("-i"), script});
    // Gives isql up to 30 seconds. The test fails, showing isql's error output, if isql is still
    // running, exits non-zero, or leaves no file.
    QVERIFY(isql.waitForFinished(30000));
    QVERIFY2(isql.exitCode() == 0 && QFile::exists(path), isql.readAllStandardError().constData());
}

// Copies the template into a fresh directory and creates the connection without attaching;
// closeReattachesThroughHook expects isOpen to be false until first use.
void TestDatabaseLayer::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_path = m_dir->filePath(QStringLiteral("TESTE.FDB"));
    QVERIFY(QFile::copy(m_template.filePath(QStringLiteral("MODELO.FDB")), m_path));
    // Makes the copy readable and writable by its owner before anything attaches to it.
    QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner);
    m_conn = std::make_unique<db::Connection>(params());
}

// Drops the connection first, so it is closed before the directory holding its file is deleted.
void TestDatabaseLayer::cleanup()
{
    m_conn.reset();
    m_dir.reset();
}

// The rows cover accented letters and the euro sign, typographic characters found in Windows-1252,
// SQL that must stay a plain value, an empty text, and a name filling all 60 characters of NOME.
void TestDatabaseLayer::textRoundTrip_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("accents") << QStringLiteral("ÇÃÉÍÓÚçãõ€ àâêôü ñ");
    QTest::newRow("cp1252 extras") << QStringLiteral("“aspas” – … ª º § ½ Œ š");
    QTest::newRow("quotes and sql") << QStringLiteral("O'Brien'; DROP TABLE X; --");
    QTest::newRow("empty") << QString();
    QTest::newRow("full width") << QString(60, u'É');
}

// Writes each text into NOME and OBS and reads it back several ways: as text, as its byte length,
// as raw octets compared with cp1252::encode, and cast to a longer VARCHAR. An OCTET_LENGTH equal
// to the encoded size shows that each character is stored as one byte.
void TestDatabaseLayer::textRoundTrip()
{
    QFETCH(QString, text);
    const QByteArray bytes = cp1252::encode(text);
    // execute returns the number of rows affected, 1 for this insert.
    QCOMPARE(m_conn->execute({QStringLiteral("INSERT INTO X (ID, NOME, OBS) VALUES (?, ?, ?)"), {1, text, text}}), 1);

    db::Query q(*m_conn, {QStringLiteral("SELECT NOME, OBS, OCTET_LENGTH(NOME) AS N, "
                                         "CAST(NOME AS VARCHAR(60) CHARACTER SET OCTETS) AS RAW, "
                                         "CAST(NOME AS VARCHAR(80)) AS LONGER FROM X WHERE NOME = ?"),
                          {text}});
    q.execute();
    QVERIFY(q.next());
    QCOMPARE(q.text(QStringLiteral("NOME")), text);
    QCOMPARE(q.text(QStringLiteral("OBS")), text);
    QCOMPARE(q.integer(QStringLiteral("N")), bytes.size());
    QCOMPARE(q.bytes(q.column(QStringLiteral("RAW"))), bytes);
    QCOMPARE(q.text(QStringLiteral("LONGER")), text);
    QVERIFY(!q.next());

    // The bound text stayed a value: the table is still there with its one row.
    QCOMPARE(count(*m_conn), 1);
}

void TestDatabaseLayer::textRefusedBeforeItIsSent_data()
{
    QTest::addColumn<int>("parameter");   // 1: NOME, a VARCHAR; 2: OBS, a text blob
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("refused");
    QTest::newRow("emoji at the end of a name")
        << 1 << QString::fromUtf8("SECRETARIA DE SAÚDE 😀") << QStringList{QString::fromUtf8("\"😀\" (U+1F600)")};
    QTest::newRow("chinese in a memo, twice")
        << 2 << QString::fromUtf8("李 e 李") << QStringList{QString::fromUtf8("\"李\" (U+674E)")};
    QTest::newRow("pasted escape and a C1 control")
        << 1 << QStringLiteral("JOSE\x1B[0m") + QChar(0x85)
        << QStringList{QStringLiteral("caractere de controle U+001B"), QStringLiteral("caractere de controle U+0085")};
}

// Windows-1252 would store "?" for these (and the controls as they are): the statement does not run, and
// the refusal says which parameter and which characters, for the caller to name the field.
void TestDatabaseLayer::textRefusedBeforeItIsSent()
{
    // values holds ID, NOME and OBS in that order, so parameter is also the index replaced here.
    // The other text slot keeps characters the code page does have, tab and line breaks included.
    QFETCH(int, parameter);
    QFETCH(QString, text);
    QFETCH(QStringList, refused);
    std::vector<Value> values{1, QStringLiteral("ÇÃO € – º"), QStringLiteral("linha\r\n\tlinha")};
    values[size_t(parameter)] = text;
    db::Transaction t(*m_conn);
    // Inserts an earlier row in the same transaction. The rollback after the refusal must leave X
    // empty, which shows the refused statement added nothing either.
    t.execute(QStringLiteral("INSERT INTO X (ID, NOME) VALUES (2, 'ANTES')"));
    try {
        t.execute({QStringLiteral("INSERT INTO X (ID, NOME, OBS) VALUES (?, ?, ?)"), values});
        QFAIL("the text was sent");
    } catch (const db::TextRefused &e) {
        QCOMPARE(e.parameter(), parameter);
        // Each offending character is listed once with its code point, even when it occurs twice,
        // as in the memo row.
        QCOMPARE(e.characters(), refused);
        QVERIFY2(e.message().startsWith(QStringLiteral("O texto contém caracteres que o banco de dados não aceita: ")),
                 qPrintable(e.message()));
        // named() gives the same refusal reworded with a field name, for callers that know which
        // field the parameter came from.
        QVERIFY(e.named(QStringLiteral("NOME")).message().startsWith(QStringLiteral("O campo NOME contém")));
        QVERIFY(!e.statement().isEmpty());
    }
    t.rollback();
    QCOMPARE(count(*m_conn), 0);
    // What the code page holds, line breaks and tabs included, goes as it is.
    values[size_t(parameter)] = QStringLiteral("ÇÃO € – º\r\n\t");
    QCOMPARE(m_conn->execute({QStringLiteral("INSERT INTO X (ID, NOME, OBS) VALUES (?, ?, ?)"), values}), 1);
}

// An accented literal in the SQL text itself, not in a parameter, is stored and read back intact
// and matches the same text bound as a parameter. It takes 30 bytes for its 30 characters, one
// byte each, as Windows-1252 stores them.
void TestDatabaseLayer::accentedLiteralInSqlText()
{
    m_conn->execute(QStringLiteral("INSERT INTO X (ID, NOME) VALUES (1, 'CÓDIGO DA UNIDADE ORÇAMENTÁRIA')"));
    QCOMPARE(db::one<QString>(*m_conn, QStringLiteral("SELECT NOME FROM X")),
             QStringLiteral("CÓDIGO DA UNIDADE ORÇAMENTÁRIA"));
    QCOMPARE(count(*m_conn, QStringLiteral(" WHERE NOME = ?"), {QStringLiteral("CÓDIGO DA UNIDADE ORÇAMENTÁRIA")}), 1);
    QCOMPARE(db::one<qint64>(*m_conn, QStringLiteral("SELECT OCTET_LENGTH(NOME) FROM X")), 30);
}

// SIGLA is CHAR(5), so the database pads "PÇ" to five characters, as CHAR_LENGTH shows; the layer
// still returns it without the trailing spaces.
void TestDatabaseLayer::charColumnsComeTrimmed()
{
    m_conn->execute({QStringLiteral("INSERT INTO X (ID, SIGLA) VALUES (1, ?)"), {QStringLiteral("PÇ")}});
    QCOMPARE(db::one<Value>(*m_conn, QStringLiteral("SELECT SIGLA FROM X")), Value(QStringLiteral("PÇ")));
    QCOMPARE(db::one<qint64>(*m_conn, QStringLiteral("SELECT CHAR_LENGTH(SIGLA) FROM X")), 5);
}

// The binary blob holds 100000 bytes of i*7 cut to a char, so every byte value appears; the text
// has 70003 characters. Both are well over 65535 bytes.
void TestDatabaseLayer::blobsRoundTrip()
{
    QByteArray binary;
    for (int i = 0; i < 100000; ++i)
        binary.append(char(i * 7));
    const QString longText = QString(70000, u'ç') + QStringLiteral("fim");
    m_conn->execute({QStringLiteral("INSERT INTO X (ID, OBS, BIN) VALUES (1, ?, ?)"), {longText, binary}});
    db::Query q(*m_conn, QStringLiteral("SELECT OBS, BIN FROM X"));
    q.execute();
    QVERIFY(q.next());
    // Text blobs and binary blobs are told apart by their column type.
    QCOMPARE(q.columns()[0].type, db::ColumnType::Text);
    QCOMPARE(q.columns()[1].type, db::ColumnType::Blob);
    QCOMPARE(q.text(0), longText);
    QCOMPARE(q.bytes(1), binary);
}

// Decimal(2345, 3) is 2.345: QTD pads it to 2.3450, and VALOR rounds it to 2.35. The text "2.345"
// converts the same way. Decimal(999999999999999, 2) is the largest value NUMERIC(15,2) holds.
void TestDatabaseLayer::decimalsStayExact_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<Value>("input");
    QTest::addColumn<QString>("expected");
    QTest::newRow("4 places from decimal") << "QTD" << Value(Decimal(2345, 3)) << "2.3450";
    QTest::newRow("4 places from text") << "QTD" << Value(QStringLiteral("2.345")) << "2.3450";
    QTest::newRow("4 places negative") << "QTD" << Value(Decimal(-12345678, 4)) << "-1234.5678";
    QTest::newRow("2 places exact") << "VALOR" << Value(Decimal(123456789012, 2)) << "1234567890.12";
    QTest::newRow("2 places from integer") << "VALOR" << Value(7) << "7.00";
    QTest::newRow("2 places rounds extra digit") << "VALOR" << Value(Decimal(2345, 3)) << "2.35";
    QTest::newRow("2 places one cent") << "VALOR" << Value(Decimal(1, 2)) << "0.01";
    QTest::newRow("largest amount") << "VALOR" << Value(Decimal(999999999999999, 2)) << "9999999999999.99";
}

// Every input must read back as a Decimal whose text, like the column's plain text, shows the
// column's own scale.
void TestDatabaseLayer::decimalsStayExact()
{
    QFETCH(QString, column);
    QFETCH(Value, input);
    QFETCH(QString, expected);
    m_conn->execute({QStringLiteral("INSERT INTO X (ID, %1) VALUES (1, ?)").arg(column), {input}});
    db::Query q(*m_conn, QStringLiteral("SELECT %1 FROM X").arg(column));
    q.execute();
    QVERIFY(q.next());
    QCOMPARE(q.columns()[0].type, db::ColumnType::Decimal);
    QVERIFY(q.value(0).is<Decimal>());
    QCOMPARE(q.decimal(0).toString(), expected);
    QCOMPARE(q.text(0), expected);
}

// Inserts a thousand rows of 0.10 and 0.0001 through one prepared statement in one transaction.
// The sums must come to exactly 100.00 and 0.1000, with no rounding drift.
void TestDatabaseLayer::sumOfManyCentsIsExact()
{
    {
        db::Transaction t(*m_conn);
        db::Query insert = db::Query::prepared(t, QStringLiteral("INSERT INTO X (ID, VALOR, QTD) VALUES (?, ?, ?)"));
        for (int i = 1; i <= 1000; ++i)
            insert.execute({i, Decimal(10, 2), Decimal(1, 4)});
        t.commit();
    }
    // One query gives both sums and the count.
    db::Query q(*m_conn, QStringLiteral("SELECT SUM(VALOR) AS TOTAL, SUM(QTD) AS QTDS, COUNT(*) AS N FROM X"));
    q.execute();
    QVERIFY(q.next());
    QCOMPARE(q.decimal(QStringLiteral("TOTAL")), Decimal(10000, 2));
    // Names given to decimal() match regardless of case.
    QCOMPARE(q.decimal(QStringLiteral("total")).toString(), QStringLiteral("100.00"));
    QCOMPARE(q.decimal(QStringLiteral("QTDS")).toString(), QStringLiteral("0.1000"));
    QCOMPARE(q.value(QStringLiteral("N")), Value(1000));
    // COUNT(*) reads as an integer column, not as a decimal.
    QCOMPARE(q.columns()[2].type, db::ColumnType::Integer);
}

// The rows include a leap day, a time with milliseconds, the dates 1899-12-30 and 1900-01-01, and
// nulls in both columns.
void TestDatabaseLayer::datesRoundTrip_data()
{
    QTest::addColumn<Value>("date");
    QTest::addColumn<Value>("moment");
    QTest::newRow("midnight") << Value(QDate(2013, 1, 31)) << Value(QDateTime(QDate(2013, 12, 31), QTime(0, 0)));
    QTest::newRow("with time") << Value(QDate(2012, 2, 29))
                               << Value(QDateTime(QDate(2013, 2, 28), QTime(13, 45, 10, 250)));
    QTest::newRow("old date") << Value(QDate(1900, 1, 1)) << Value(QDateTime(QDate(1899, 12, 30), QTime(0, 0)));
    QTest::newRow("nulls") << Value() << Value();
}

// Each value goes through both the generic value() reader and the typed date() and timestamp()
// readers. For the null row, the typed readers must equal what a null Value converts to.
void TestDatabaseLayer::datesRoundTrip()
{
    QFETCH(Value, date);
    QFETCH(Value, moment);
    m_conn->execute({QStringLiteral("INSERT INTO X (ID, DATA, MOMENTO) VALUES (1, ?, ?)"), {date, moment}});
    db::Query q(*m_conn, QStringLiteral("SELECT DATA, MOMENTO FROM X"));
    q.execute();
    QVERIFY(q.next());
    QCOMPARE(q.value(0), date);
    QCOMPARE(q.value(1), moment);
    QCOMPARE(q.date(0), date.toDate());
    QCOMPARE(q.timestamp(1), moment.toDateTime());
}

void TestDatabaseLayer::nullsReadAsNull()
{
    // Binds nine null Values, one per column, whatever each column's type.
    m_conn->execute({QStringLiteral("INSERT INTO X (ID, NOME, SIGLA, VALOR, QTD, DATA, MOMENTO, OBS, BIN, Y_ID) "
                                    "VALUES (1, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                     std::vector<Value>(9)});
    db::Query q(*m_conn, QStringLiteral("SELECT NOME, SIGLA, VALOR, QTD, DATA, MOMENTO, OBS, BIN, Y_ID FROM X"));
    q.execute();
    QVERIFY(q.next());
    for (int i = 0; i < 9; ++i)
        QVERIFY2(q.isNull(i), qPrintable(q.columns()[size_t(i)].name));
    // Typed readers turn NULL into their type's empty value: empty text, 0, a zero decimal at the
    // column's scale (0.00 and 0.0000), and an invalid date.
    QCOMPARE(q.text(QStringLiteral("NOME")), QString());
    QCOMPARE(q.integer(QStringLiteral("Y_ID")), 0);
    QCOMPARE(q.decimal(QStringLiteral("VALOR")).toString(), QStringLiteral("0.00"));
    QCOMPARE(q.decimal(QStringLiteral("QTD")).toString(), QStringLiteral("0.0000"));
    QVERIFY(!q.date(QStringLiteral("DATA")).isValid());
    // A NULL compared in SQL text reaches the statement as NULL, not as an empty text.
    QCOMPARE(count(*m_conn, QStringLiteral(" WHERE NOME IS NULL AND ? IS NULL"), {Value()}), 1);
}

// Columns are known as soon as the query is made, before execute. Aliases keep their case, and
// size and scale come from the column. indexOf looks up output names, aliases included, ignoring
// case, and gives -1 for an unknown name, while column() throws.
void TestDatabaseLayer::columnsResolvedByName()
{
    m_conn->execute(QStringLiteral("INSERT INTO X (ID, NOME, VALOR) VALUES (1, 'A', 1.5)"));
    db::Query q(*m_conn, QStringLiteral("SELECT ID, NOME AS \"Apelido\", VALOR, NOME FROM X"));
    QCOMPARE(q.columns().size(), size_t(4));
    QCOMPARE(q.columns()[1].name, QStringLiteral("Apelido"));
    QCOMPARE(q.columns()[1].type, db::ColumnType::Text);
    QCOMPARE(q.columns()[1].size, 60);
    QCOMPARE(q.columns()[2].scale, 2);
    QCOMPARE(q.indexOf(QStringLiteral("apelido")), 1);
    QCOMPARE(q.indexOf(QStringLiteral("nome")), 3);
    QCOMPARE(q.indexOf(QStringLiteral("NAO_EXISTE")), -1);
    QVERIFY_THROWS_EXCEPTION(db::Error, q.column(QStringLiteral("NAO_EXISTE")));
    q.execute();
    QVERIFY_THROWS_EXCEPTION(db::Error, q.value(0));   // before the first row
    QVERIFY(q.next());
    QCOMPARE(q.decimal(QStringLiteral("valor")), Decimal(150, 2));
    // Index 4 is past the last of the four columns.
    QVERIFY_THROWS_EXCEPTION(db::Error, q.value(4));
    QVERIFY(!q.next());
    QVERIFY_THROWS_EXCEPTION(db::Error, q.value(0));   // after the last row
}

// Fields are read when asked for: whichever columns a row's reader skips, the next row still gives its own
// values (and its NULLs), read in any order, blobs included.
void TestDatabaseLayer::eachRowReadsItsOwnFields()
{
    // Row 2 has a NULL name and memo, and row 3 a NULL amount. Each row's reads must show its own
    // NULLs rather than values left from the previous row.
    m_conn->execute(QStringLiteral("INSERT INTO X (ID, NOME, VALOR, OBS) VALUES (1, 'UM', 1.5, 'OBS UM')"));
    m_conn->execute(QStringLiteral("INSERT INTO X (ID, NOME, VALOR, OBS) VALUES (2, NULL, 2.25, NULL)"));
    m_conn->execute(QStringLiteral("INSERT INTO X (ID, NOME, VALOR, OBS) VALUES (3, 'TRES', NULL, 'OBS TRES')"));
    db::Query q(*m_conn, QStringLiteral("SELECT ID, NOME, VALOR, OBS FROM X ORDER BY ID"));
    q.execute();
    QVERIFY(q.next());
    QCOMPARE(q.text(1), QStringLiteral("UM"));   // ID, VALOR and OBS never read on this row
    QVERIFY(q.next());
    QCOMPARE(q.decimal(2), Decimal(225, 2));
    QVERIFY(q.isNull(1));
    QVERIFY(q.isNull(3));
    QCOMPARE(q.integer(0), 2);
    QVERIFY(q.next());
    QCOMPARE(q.text(3), QStringLiteral("OBS TRES"));
    QCOMPARE(q.text(1), QStringLiteral("TRES"));
    QVERIFY(q.isNull(2));
    QCOMPARE(q.integer(0), 3);
    QVERIFY(!q.next());
}

// Consecutive rows whose timestamps share their day, their time or both each read their own.
void TestDatabaseLayer::consecutiveTimestampsReadAsStored()
{
    // The list mixes repeats with changes of day, of time or of both, including a jump of 64 days
    // and a return.
    const QDate dia(2013, 3, 5);
    const std::vector<QDateTime> stored = {QDateTime(dia, QTime(0, 0)),
                                           QDateTime(dia, QTime(0, 0)),
                                           QDateTime(dia, QTime(9, 30)),
                                           QDateTime(dia.addDays(64), QTime(9, 30)),
                                           QDateTime(dia.addDays(1), QTime(9, 30)),
                                           QDateTime(dia, QTime(0, 0))};
    for (size_t i = 0; i < stored.size(); ++i)
        m_conn->execute({QStringLiteral("INSERT INTO X (ID, MOMENTO) VALUES (?, ?)"), {int(i), Value(stored[i])}});
    db::Query q(*m_conn, QStringLiteral("SELECT MOMENTO FROM X ORDER BY ID"));
    q.execute();
    for (const QDateTime &moment : stored) {
        QVERIFY(q.next());
        QCOMPARE(q.timestamp(0), moment);
    }
    QVERIFY(!q.next());
}

// The insert with RETURNING reads as a one-row query.
void TestDatabaseLayer::returningGivesOneRow()
{
    db::Query q(*m_conn, {QStringLiteral("INSERT INTO X (ID, NOME) VALUES (?, ?) RETURNING ID, NOME"),
                          {42, QStringLiteral("Ação")}});
    q.execute();
    QVERIFY(q.next());
    QCOMPARE(q.integer(QStringLiteral("ID")), 42);
    QCOMPARE(q.text(QStringLiteral("NOME")), QStringLiteral("Ação"));
    QVERIFY(!q.next());
    q.close();
    db::Connection other(params());
    QCOMPARE(count(other), 1);   // the statement's own transaction was committed
}

void TestDatabaseLayer::committedChangeVisibleToSecondConnection()
{
    db::Connection other(params());
    QCOMPARE(count(other), 0);
    db::Transaction t(*m_conn);
    t.execute(QStringLiteral("INSERT INTO X (ID) VALUES (1)"));
    QCOMPARE(count(other), 0);                                                   // not yet committed
    QCOMPARE(db::one<qint64>(t, QStringLiteral("SELECT COUNT(*) FROM X")), 1);   // its own change
    t.commit();
    QVERIFY(!t.isActive());
    QCOMPARE(count(other), 1);

    // One long-lived transaction on the second connection sees later commits (read committed).
    db::Transaction reader(other);
    QCOMPARE(db::one<qint64>(reader, QStringLiteral("SELECT COUNT(*) FROM X")), 1);
    m_conn->execute(QStringLiteral("INSERT INTO X (ID) VALUES (2)"));
    // The reader's transaction stays open across the other connection's commit, and its next count
    // rises from 1 to 2.
    QCOMPARE(db::one<qint64>(reader, QStringLiteral("SELECT COUNT(*) FROM X")), 2);
}

// Leaving the scope without a commit rolls back, and after an explicit rollback the transaction
// refuses further statements.
void TestDatabaseLayer::transactionOutOfScopeRollsBack()
{
    {
        db::Transaction t(*m_conn);
        t.execute(QStringLiteral("INSERT INTO X (ID) VALUES (1)"));
        QVERIFY(t.isActive());
    }
    QCOMPARE(count(*m_conn), 0);
    {
        db::Transaction t(*m_conn);
        t.execute(QStringLiteral("INSERT INTO X (ID) VALUES (2)"));
        t.rollback();
        QVERIFY_THROWS_EXCEPTION(db::Error, t.execute(QStringLiteral("INSERT INTO X (ID) VALUES (3)")));
    }
    QCOMPARE(count(*m_conn), 0);
}

// Each row gives a failing statement, a name its message must contain, and Firebird's own wording.
// The test starts with ID 1 in X, so the first two rows hit the key constraints.
void TestDatabaseLayer::constraintViolationsCarryFirebirdText_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("constraintName");
    QTest::addColumn<QString>("wording");
    QTest::newRow("primary key") << "INSERT INTO X (ID) VALUES (1)"
                                 << "PK_X"
                                 << "violation of PRIMARY or UNIQUE KEY constraint \"PK_X\" on table \"X\"";
    QTest::newRow("foreign key") << "INSERT INTO X (ID, Y_ID) VALUES (2, 99)"
                                 << "FK_X_Y"
                                 << "violation of FOREIGN KEY constraint \"FK_X_Y\" on table \"X\"";
    QTest::newRow("unknown column") << "SELECT NAO_EXISTE FROM X"
                                    << "NAO_EXISTE"
                                    << "Column unknown";
}

// Besides its text, the error carries Firebird's status codes, and what() returns the same
// message.
void TestDatabaseLayer::constraintViolationsCarryFirebirdText()
{
    QFETCH(QString, sql);
    QFETCH(QString, constraintName);
    QFETCH(QString, wording);
    m_conn->execute(QStringLiteral("INSERT INTO X (ID) VALUES (1)"));
    try {
        m_conn->execute(sql);
        QFAIL("the statement should have failed");
    } catch (const db::Error &e) {
        QVERIFY2(e.message().contains(constraintName), qPrintable(e.message()));
        QVERIFY2(e.message().contains(wording), qPrintable(e.message()));
        QVERIFY(!e.codes().empty());
        QVERIFY(e.hasCode(e.codes().front()));
        QCOMPARE(QString::fromStdString(e.what()), e.message());
    }
    QCOMPARE(count(*m_conn), 1);   // the connection goes on working
}

void TestDatabaseLayer::failedStatementLeavesNothingBehind()
{
    db::Transaction t(*m_conn);
    t.execute(QStringLiteral("INSERT INTO X (ID) VALUES (1)"));
    QVERIFY_THROWS_EXCEPTION(db::Error, t.execute(QStringLiteral("INSERT INTO X (ID) VALUES (1)")));
    QVERIFY(t.isActive());   // the caller decides; the first insert is still there
    t.commit();
    QCOMPARE(count(*m_conn), 1);
}

void TestDatabaseLayer::failingStatementNamesItself_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QVariantList>("values");
    QTest::addColumn<QString>("sqlState");
    // Failing at prepare, at execute, at the first fetch, and in a bound value's conversion.
    QTest::newRow("unknown column") << "SELECT NAO_EXISTE FROM X" << QVariantList() << "42S22";
    QTest::newRow("primary key") << "INSERT INTO X (ID) VALUES (?)" << QVariantList{1} << "23000";
    QTest::newRow("singleton") << "SELECT (SELECT ID FROM X UNION ALL SELECT ID FROM X) FROM RDB$DATABASE"
                               << QVariantList() << "21000";
    // "sete" cannot convert to INTEGER, so the bound value's conversion fails.
    QTest::newRow("conversion") << "INSERT INTO X (ID) VALUES (?)" << QVariantList{"sete"} << "22018";
}

// The message stays Firebird's own; statement() and sqlState() show which statement failed and its
// SQLSTATE.
void TestDatabaseLayer::failingStatementNamesItself()
{
    QFETCH(QString, sql);
    QFETCH(QVariantList, values);
    QFETCH(QString, sqlState);
    m_conn->execute(QStringLiteral("INSERT INTO X (ID) VALUES (1)"));
    std::vector<Value> params;
    for (const QVariant &v : values)
        params.push_back(v.typeId() == QMetaType::Int ? Value(v.toInt()) : Value(v.toString()));
    try {
        db::Query q(*m_conn, {sql, params});
        q.execute();
        q.next();
        QFAIL("the statement should have failed");
    } catch (const db::Error &e) {
        QCOMPARE(e.statement(), sql);
        QCOMPARE(e.sqlState(), sqlState);
        QCOMPARE(QString::fromStdString(e.what()), e.message());   // the message stays Firebird's own
    }
    // Only the starting row remains, and the connection still answers after the failure.
    QCOMPARE(count(*m_conn), 1);
}

namespace {

// Keeps each event as a line: kind, text, values.
class Recorder : public db::Tracer {
public:
    // Builds one line per event: the kind's word by its position in the enum, then "failed" and
    // "in transaction" when flagged, then the SQL and each value as text when present.
    void traced(const db::TraceEvent &e) override
    {
        static const char *const kinds[] = {"prepare", "execute", "commit", "rollback"};
        QString line = QString::fromLatin1(kinds[int(e.kind)]);
        if (e.failed)
            line += QStringLiteral(" failed");
        if (e.inCallersTransaction)
            line += QStringLiteral(" in transaction");
        if (e.sql)
            line += u' ' + *e.sql;
        if (e.params)
            for (const Value &v : *e.params)
                line += u' ' + v.toString();
        lines << line;
        // Checked for every event: durations are never negative.
        QVERIFY(e.nanoseconds >= 0);
    }
    QStringList lines;
};

}

// The expected log shows that a one-off execute prepares, executes and commits its own
// transaction. A statement prepared in a caller's transaction is prepared once, each run is
// flagged in transaction, the duplicate key shows as a failed execute, and the caller's rollback
// appears with no commit.
void TestDatabaseLayer::tracerSeesEveryStatement()
{
    Recorder recorder;
    // setTracer returns the tracer it replaces, and there is none at the start.
    QCOMPARE(db::setTracer(&recorder), nullptr);
    const QString insert = QStringLiteral("INSERT INTO X (ID, NOME) VALUES (?, ?)");
    m_conn->execute({insert, {1, QStringLiteral("um")}});
    {
        db::Transaction t(*m_conn);
        db::Query q = db::Query::prepared(t, insert);
        q.execute({2, QStringLiteral("dois")});
        q.execute({3, QStringLiteral("três")});
        QVERIFY_THROWS_EXCEPTION(db::Error, q.execute({1, QStringLiteral("um")}));
        t.rollback();
    }
    const QString select = QStringLiteral("SELECT COUNT(*) FROM X WHERE ID > ?");
    QCOMPARE(db::one<qint64>(*m_conn, {select, {0}}), 1);
    // Removing the tracer returns the recorder, and later statements go unseen.
    QCOMPARE(db::setTracer(nullptr), &recorder);
    m_conn->execute({insert, {4, QStringLiteral("quatro")}});   // no longer seen

    QCOMPARE(
        recorder.lines.join(u'\n'),
        (QStringList{"prepare " + insert, "execute " + insert + " 1 um", "commit", "prepare " + insert,
                     "execute in transaction " + insert + " 2 dois", "execute in transaction " + insert + " 3 três",
                     "execute failed in transaction " + insert + " 1 um", "rollback", "prepare " + select,
                     "execute " + select + " 0", "commit"}
             .join(u'\n')));
}

void TestDatabaseLayer::statementLogFromTheEnvironment()
{
    if (qEnvironmentVariableIsSet("ROZOV_SQL_LOG"))
        QSKIP("this process is the one logging");
    // The log is set up as the process starts: run one test function in a process of its own.
    const QString log = m_dir->filePath(QStringLiteral("sql.log"));
    // The child is this same test binary.
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ROZOV_SQL_LOG"), log);
    child.setProcessEnvironment(env);
    // The child runs only returningGivesOneRow, whose insert and commit the log must show.
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("returningGivesOneRow")});
    QVERIFY(child.waitForFinished(60000));
    QCOMPARE(child.exitCode(), 0);
    QFile f(log);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    // Each execute line shows the time in milliseconds and the SQL, followed by -- and the values
    // in brackets, with text quoted.
    QVERIFY2(text.contains(QRegularExpression("execute +[0-9.]+ ms: INSERT INTO X \\(ID, NOME\\) VALUES \\(\\?, \\?\\) "
                                              "RETURNING ID, NOME -- \\[42, 'Ação'\\]\n")),
             qPrintable(text));
    QVERIFY2(text.contains(QRegularExpression("commit +[0-9.]+ ms\\n")), qPrintable(text));
}

// The hook runs once per attachment. A second open on an open connection does not call it, while
// using a closed connection attaches again and calls it again.
void TestDatabaseLayer::closeReattachesThroughHook()
{
    int calls = 0;
    m_conn->setBeforeConnect([&](db::Connection &) { ++calls; });
    QVERIFY(!m_conn->isOpen());
    m_conn->open();
    m_conn->open();
    QCOMPARE(calls, 1);
    QVERIFY(m_conn->isOpen());
    m_conn->close();
    QVERIFY(!m_conn->isOpen());
    QCOMPARE(count(*m_conn), 0);   // the next use attaches again
    QVERIFY(m_conn->isOpen());
    QCOMPARE(calls, 2);

    // The hook may point the connection elsewhere before it attaches.
    QTemporaryDir other;
    const QString copy = other.filePath(QStringLiteral("COPIA.FDB"));
    m_conn->close();
    QVERIFY(QFile::copy(m_path, copy));
    // This hook changes the database path in the connection's own params before attaching, so the
    // insert lands in the copy.
    m_conn->setBeforeConnect([&](db::Connection &c) {
        ++calls;
        db::ConnectionParams p = c.params();
        p.database = copy;
        c.setParams(p);
    });
    m_conn->execute(QStringLiteral("INSERT INTO X (ID) VALUES (1)"));
    QCOMPARE(calls, 3);
    m_conn->close();
    m_conn->setBeforeConnect({});
    m_conn->setParams(params());
    // With the hook cleared and the original params back, the test's own file still has no rows.
    QCOMPARE(count(*m_conn), 0);
}

// Closing the connection rolls back the open transaction and ends both the open cursor and the
// transaction's prepared statement.
void TestDatabaseLayer::closeEndsOpenCursorsAndTransactions()
{
    for (int i = 1; i <= 3; ++i)
        m_conn->execute({QStringLiteral("INSERT INTO X (ID) VALUES (?)"), {i}});
    db::Query reading(*m_conn, QStringLiteral("SELECT ID FROM X ORDER BY ID"));
    reading.execute();
    QVERIFY(reading.next());
    db::Transaction t(*m_conn);
    db::Query inTransaction = db::Query::prepared(t, QStringLiteral("INSERT INTO X (ID) VALUES (?)"));
    inTransaction.execute({10});

    m_conn->close();
    QVERIFY(!m_conn->isOpen());
    QVERIFY(!t.isActive());
    QVERIFY(!reading.next());
    QVERIFY_THROWS_EXCEPTION(db::Error, inTransaction.execute({11}));

    // The query on the connection is prepared again on its next run.
    reading.execute();
    int rows = 0;
    while (reading.next())
        ++rows;
    QCOMPARE(rows, 3);   // the uncommitted insert was rolled back
}

// A hook that throws stops the attachment, and its error comes out of open unchanged. The implicit
// attach on first use fails the same way, leaving the connection closed.
void TestDatabaseLayer::hookMayRefuse()
{
    m_conn->setBeforeConnect([](db::Connection &) { throw db::Error(QStringLiteral("recusado")); });
    try {
        m_conn->open();
        QFAIL("open should have been refused");
    } catch (const db::Error &e) {
        QCOMPARE(e.message(), QStringLiteral("recusado"));
    }
    QVERIFY(!m_conn->isOpen());
    QVERIFY_THROWS_EXCEPTION(db::Error, count(*m_conn));
    QVERIFY(!m_conn->isOpen());
}

// The hook may run statements on the connection it is attaching. The count from Y is 1 and the
// hook runs only once, so its own statement does not start a second attach.
void TestDatabaseLayer::hookMayUseTheConnection()
{
    qint64 seen = -1;
    int calls = 0;
    m_conn->setBeforeConnect([&](db::Connection &c) {
        ++calls;
        seen = db::one<qint64>(c, QStringLiteral("SELECT COUNT(*) FROM Y"));
    });
    QCOMPARE(count(*m_conn), 0);
    QCOMPARE(seen, 1);
    QCOMPARE(calls, 1);
}

// A library that cannot be loaded and one that loads but is not Firebird's client both give
// ClientMissing; the first case also names the library.
void TestDatabaseLayer::missingClientLibrary()
{
    db::ConnectionParams p = params();
    // A library name that no system provides.
    p.clientLibrary = QStringLiteral("libfbclient-inexistente.so.9");
    db::Connection c(p);
    try {
        c.open();
        QFAIL("open should have failed");
    } catch (const db::ClientMissing &e) {
        QVERIFY2(e.message().contains(p.clientLibrary), qPrintable(e.message()));
    }
    QVERIFY(!c.isOpen());
    // A library that is not Firebird's client.
    p.clientLibrary = QStringLiteral("libc.so.6");
    c.setParams(p);
    QVERIFY_THROWS_EXCEPTION(db::ClientMissing, c.open());
}

// A missing file is an ordinary Error from Firebird, not ClientMissing. It carries the I/O text,
// the path and status code 335544344, but no statement.
void TestDatabaseLayer::missingDatabaseFile()
{
    db::ConnectionParams p = params();
    p.database = m_dir->filePath(QStringLiteral("NAO_EXISTE.FDB"));
    db::Connection c(p);
    try {
        c.open();
        QFAIL("open should have failed");
    } catch (const db::ClientMissing &) {
        QFAIL("the client library is there");
    } catch (const db::Error &e) {
        QVERIFY2(e.message().contains(QStringLiteral("I/O error")), qPrintable(e.message()));
        QVERIFY2(e.message().contains(QStringLiteral("NAO_EXISTE.FDB")), qPrintable(e.message()));
        QVERIFY(e.hasCode(335544344));      // isc_io_error
        QVERIFY(e.statement().isEmpty());   // no statement was involved
    }
    QVERIFY(!c.isOpen());
}

// A server out of reach and an attachment ended from outside are kinds of their own, which the program tells in
// words of its own; once the link is back, closing and opening the connection works again.
void TestDatabaseLayer::connectionFailuresHaveTheirKind_data()
{
    QTest::addColumn<QString>("failure");
    QTest::newRow("server out of reach") << "unreachable";
    QTest::newRow("attachment ended, reading") << "ended";
    QTest::newRow("attachment ended, in a transaction") << "ended in transaction";
}

// The unreachable case points at localhost on the port from closedLocalPort and expects
// ConnectionRefused that is not a refused login. The other cases end m_conn's attachment from a
// second connection through the monitoring table. They then expect ConnectionLost on the next
// statement, whether plain or inside a transaction.
void TestDatabaseLayer::connectionFailuresHaveTheirKind()
{
    QFETCH(QString, failure);
    // The out-of-reach case needs no attachment of m_conn and returns early.
    if (failure == u"unreachable") {
        db::ConnectionParams p = params();
        p.database = QStringLiteral("localhost/%1:%2").arg(closedLocalPort()).arg(m_path);
        db::Connection c(p);
        try {
            c.open();
            QFAIL("attached to a closed port");
        } catch (const db::ConnectionRefused &e) {
            QVERIFY2(!e.loginRefused(), qPrintable(e.message()));
            QVERIFY2(e.message().contains(QStringLiteral("localhost")), qPrintable(e.message()));
        }
        QVERIFY(!c.isOpen());
        return;
    }
#if defined(__SANITIZE_THREAD__)
    // An attachment ended from another leaves the engine's own (uninstrumented) locks in a state that
    // ThreadSanitizer's deadlock detector cannot follow: the next attachment of the process stops the run.
    QSKIP("ThreadSanitizer cannot follow the engine's locks once an attachment is ended from another");
#endif

    m_conn->execute(QStringLiteral("INSERT INTO X (ID, NOME) VALUES (1, 'A')"));
    // The attachment id of m_conn, used below to pick which row of MON$ATTACHMENTS to delete.
    const qint64 victim = db::one<qint64>(*m_conn, QStringLiteral("SELECT CURRENT_CONNECTION FROM RDB$DATABASE"));
    std::optional<db::Transaction> open;
    if (failure == u"ended in transaction")
        open.emplace(*m_conn);
    {
        // A separate attachment ends the other one by deleting its monitoring row, and is closed
        // before m_conn is used again.
        db::Connection administrator(params());
        administrator.execute({QStringLiteral("DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = ?"), {victim}});
        administrator.close();
    }
    try {
        if (open)
            open->execute(QStringLiteral("UPDATE X SET NOME = 'B' WHERE ID = 1"));
        else
            count(*m_conn);
        QFAIL("the ended attachment still answered");
    } catch (const db::ConnectionLost &e) {
        QVERIFY2(!e.message().isEmpty(), "Firebird's own text goes with it");
    }
    // The transaction is dropped before the close over the dead link.
    open.reset();
    try {
        m_conn->close();
    } catch (const db::ConnectionLost &) {
        // the dead link cannot be detached; it is let go all the same
    }
    QVERIFY(!m_conn->isOpen());
    // The insert was committed before the link ended, so a fresh attach reads 1.
    QCOMPARE(count(*m_conn), 1);
}

// A db::Sql goes to every runner with its values; a query made from one runs with them, and runs again
// with others.
void TestDatabaseLayer::statementCarriesItsValues()
{
    const db::Sql insert(QStringLiteral("INSERT INTO X (ID) VALUES (?)"), {41});
    QCOMPARE(m_conn->execute(insert), 1);
    db::Transaction t(*m_conn);
    QCOMPARE(t.execute(db::Sql(QStringLiteral("INSERT INTO X (ID) VALUES (?)"), {42})), 1);
    QCOMPARE(db::one<qint64>(t, db::Sql(QStringLiteral("SELECT COUNT(*) FROM X WHERE ID >= ?"), {41})), 2);
    t.commit();

    db::Query q(*m_conn, db::Sql(QStringLiteral("SELECT COUNT(*) FROM X WHERE ID = ?"), {41}));
    q.execute();
    QVERIFY(q.next());
    QCOMPARE(q.integer(0), 1);
    // Running again with other values replaces the statement's own; 99 matches no row.
    q.execute({99});
    QVERIFY(q.next());
    QCOMPARE(q.integer(0), 0);
}

// The pattern is cast to its own length, so one longer than the column still runs; '\' escapes a wildcard.
void TestDatabaseLayer::likePatternLongerThanColumn()
{
    // The first name holds the wildcard characters % and _ as plain data.
    m_conn->execute(db::Sql(QStringLiteral("INSERT INTO X (ID, NOME) VALUES (1, ?)"), {QStringLiteral("50%_OFF")}));
    m_conn->execute(db::Sql(QStringLiteral("INSERT INTO X (ID, NOME) VALUES (2, ?)"), {QStringLiteral("50 OFF")}));
    const auto count = [&](const QString &pattern) {
        return db::one<qint64>(*m_conn, db::Sql(QStringLiteral("SELECT COUNT(*) FROM X WHERE "))
                                            + db::like(QStringLiteral("NOME"), pattern));
    };
    // "50%" matches both rows. The pattern 50\%% escapes the first %, so only the name with a
    // literal % matches. Three hundred % signs, longer than the 60-character column, still run and
    // match both rows.
    QCOMPARE(count(QStringLiteral("50%")), 2);
    QCOMPARE(count(QStringLiteral("50\\%%")), 1);
    QCOMPARE(count(QString(300, u'%')), 2);
}

// A period of days takes every instant of its last day, whatever the column's fractions of a second.
void TestDatabaseLayer::periodEndsWithItsLastDay_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<Value>("stored");
    QTest::addColumn<bool>("inside");
    const auto at = [](QDate day, QTime time) { return Value(QDateTime(day, time)); };
    QTest::newRow("first day at midnight") << "MOMENTO" << at(QDate(2024, 1, 1), QTime(0, 0)) << true;
    QTest::newRow("last day's last instant") << "MOMENTO" << at(QDate(2024, 1, 31), QTime(23, 59, 59, 999)) << true;
    QTest::newRow("the next day at midnight") << "MOMENTO" << at(QDate(2024, 2, 1), QTime(0, 0)) << false;
    QTest::newRow("the day before") << "MOMENTO" << at(QDate(2023, 12, 31), QTime(23, 59, 59, 999)) << false;
    QTest::newRow("a date column's last day") << "DATA" << Value(QDate(2024, 1, 31)) << true;
    QTest::newRow("a date column's next day") << "DATA" << Value(QDate(2024, 2, 1)) << false;
}

// db::period builds the condition for 1 to 31 January 2024, and the rows test each side of both
// edges, on a TIMESTAMP column and on a DATE column.
void TestDatabaseLayer::periodEndsWithItsLastDay()
{
    QFETCH(QString, column);
    QFETCH(Value, stored);
    QFETCH(bool, inside);
    m_conn->execute(db::Sql(QStringLiteral("INSERT INTO X (ID, %1) VALUES (1, ?)").arg(column), {stored}));
    const db::Sql where = db::Sql(QStringLiteral("SELECT COUNT(*) FROM X WHERE "))
                          + db::period(column, QDate(2024, 1, 1), QDate(2024, 1, 31));
    QCOMPARE(db::one<qint64>(*m_conn, where), inside ? 1 : 0);
}

// A statement runs with exactly its values: one made with too few or too many fails where it is made, naming
// itself, and nothing runs with a NULL nobody chose.
void TestDatabaseLayer::wrongParameterCountIsAnError_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QVariantList>("values");
    QTest::addColumn<bool>("inTransaction");
    QTest::newRow("missing value") << "INSERT INTO X (ID) VALUES (?)" << QVariantList() << false;
    QTest::newRow("missing value, in a transaction") << "INSERT INTO X (ID) VALUES (?)" << QVariantList() << true;
    QTest::newRow("one of two missing") << "INSERT INTO X (ID, NOME) VALUES (?, ?)" << QVariantList{1} << false;
    QTest::newRow("one too many") << "INSERT INTO X (ID) VALUES (?)" << QVariantList{1, 2} << false;
    QTest::newRow("a value for no parameter") << "INSERT INTO X (ID) VALUES (1)" << QVariantList{1} << true;
}

// Each wrong count is caught when the query is made, on the connection or on the transaction, with
// the statement named and a message mentioning the parameter. Executing the same Sql directly
// fails too, and committing afterwards shows no row went in.
void TestDatabaseLayer::wrongParameterCountIsAnError()
{
    QFETCH(QString, sql);
    QFETCH(QVariantList, values);
    QFETCH(bool, inTransaction);
    std::vector<Value> params;
    // Every value in these rows is an integer.
    for (const QVariant &v : values)
        params.push_back(v.toInt());
    const db::Sql statement(sql, params);
    db::Transaction t(*m_conn);
    try {
        if (inTransaction)
            db::Query q(t, statement);
        else
            db::Query q(*m_conn, statement);
        QFAIL("the query was made");
    } catch (const db::Error &e) {
        QCOMPARE(e.statement(), sql);
        QVERIFY2(e.message().contains(QStringLiteral("parâmetro")), qPrintable(e.message()));
    }
    QVERIFY_THROWS_EXCEPTION(db::Error, m_conn->execute(statement));
    QVERIFY_THROWS_EXCEPTION(db::Error, t.execute(statement));
    t.commit();
    QCOMPARE(count(*m_conn), 0);
}

// A statement prepared once runs many times, each time with the values it is given, and not before every
// parameter has one.
void TestDatabaseLayer::preparedStatementTakesItsValuesLater()
{
    const QString insert = QStringLiteral("INSERT INTO X (ID, NOME) VALUES (?, ?)");
    // Prepared on the connection itself, outside any caller's transaction.
    db::Query q = db::Query::prepared(*m_conn, insert);
    try {
        q.execute();
        QFAIL("ran without its values");
    } catch (const db::Error &e) {
        QCOMPARE(e.statement(), insert);
    }
    q.execute({1, QStringLiteral("um")});
    q.execute({2, QStringLiteral("dois")});
    // Too few values fail. bind at index 2 also fails, since the statement's two parameters are 0
    // and 1.
    QVERIFY_THROWS_EXCEPTION(db::Error, q.execute({3}));
    QVERIFY_THROWS_EXCEPTION(db::Error, q.bind(2, 5));
    // Text into an integer column is converted by Firebird, or refused with its own text.
    q.bind(0, QStringLiteral("3"));
    q.bind(1, QStringLiteral("três"));
    // "3" converts to 3, so this row goes in; "quatro" cannot convert, and the run fails at
    // execute.
    q.execute();
    q.bind(0, QStringLiteral("quatro"));
    QVERIFY_THROWS_EXCEPTION(db::Error, q.execute());

    db::Transaction t(*m_conn);
    // A SELECT prepared in a transaction and run again for each new id.
    db::Query name = db::Query::prepared(t, QStringLiteral("SELECT NOME FROM X WHERE ID = ?"));
    for (const auto &[id, nome] : {std::pair(2, "dois"), std::pair(3, "três")}) {
        name.execute({id});
        QVERIFY(name.next());
        QCOMPARE(name.text(0), QString::fromUtf8(nome));
    }
    // Rows 1, 2 and 3 went in, and the failed runs added none.
    QCOMPARE(count(*m_conn), 3);
}

// A statement read as one row says so: too few or too many rows fail, naming the statement; the first column
// or several as a tuple, NULL apart only as a Value.
void TestDatabaseLayer::singleRowReads_data()
{
    QTest::addColumn<int>("rows");
    QTest::newRow("none") << 0;
    QTest::newRow("one") << 1;
    QTest::newRow("two") << 2;
}

// insertRows gives ids 1 to rows, so MAX(ID) equals rows. one needs exactly one row and zeroOrOne
// at most one, and any other count throws an Error naming the statement, which refused checks.
void TestDatabaseLayer::singleRowReads()
{
    QFETCH(int, rows);
    insertRows(rows);
    const QString sql = QStringLiteral("SELECT NOME, ID FROM X ORDER BY ID");
    // True only when the read throws an Error for this exact statement.
    const auto refused = [&](auto read) {
        try {
            read();
        } catch (const db::Error &e) {
            return e.statement() == sql;
        }
        return false;
    };
    db::Transaction t(*m_conn);
    if (rows == 1) {
        QCOMPARE(db::one<QString>(*m_conn, sql), QStringLiteral("LINHA 1"));
        QCOMPARE(db::one<QString>(t, sql), QStringLiteral("LINHA 1"));
        QCOMPARE((db::one<QString, qint64>(t, sql)), std::tuple(QStringLiteral("LINHA 1"), qint64(1)));
        QCOMPARE(db::zeroOrOne<QString>(*m_conn, sql), std::optional(QStringLiteral("LINHA 1")));
        QCOMPARE((db::zeroOrOne<QString, qint64>(t, sql)),
                 std::optional(std::tuple(QStringLiteral("LINHA 1"), qint64(1))));
    } else {
        QVERIFY(refused([&] { db::one<QString>(*m_conn, sql); }));
        QVERIFY(refused([&] { db::one<QString, qint64>(t, sql); }));
    }
    // With no rows, zeroOrOne gives an empty optional instead of throwing.
    if (rows == 0) {
        QVERIFY(!db::zeroOrOne<QString>(*m_conn, sql));
        QVERIFY(!(db::zeroOrOne<QString, qint64>(t, sql)));
    }
    // Two rows also fail zeroOrOne, even when a Value is asked for.
    if (rows == 2) {
        QVERIFY(refused([&] { db::zeroOrOne<QString>(*m_conn, sql); }));
        QVERIFY(refused([&] { db::zeroOrOne<Value>(t, sql); }));
    }

    // An aggregate gives its one row even over no rows: NULL, or its type's empty value.
    const QString highest = QStringLiteral("SELECT MAX(ID) FROM X");
    QCOMPARE(db::one<Value>(t, highest).isNull(), rows == 0);
    // Over no rows MAX is NULL, which reads as 0 through qint64. Otherwise it is the highest id,
    // which equals rows.
    QCOMPARE(db::one<qint64>(t, highest), rows);
    t.commit();
    QCOMPARE(count(*m_conn), rows);   // a refused read left no transaction or cursor behind
}

// Three threads each open their own connection and insert 50 rows with ids w*1000 plus 0 to 49, so
// ids never clash: 0-49, 1000-1049 and 2000-2049, 150 in all.
void TestDatabaseLayer::connectionsInSeparateThreads()
{
    std::atomic<int> failures = 0;
    std::vector<std::unique_ptr<QThread>> threads;
    for (int w = 0; w < 3; ++w) {
        threads.emplace_back(QThread::create([&, w] {
            try {
                db::Connection c(params());
                for (int i = 0; i < 50; ++i)
                    c.execute({QStringLiteral("INSERT INTO X (ID, NOME) VALUES (?, ?)"),
                               {w * 1000 + i, QStringLiteral("Ç")}});
            } catch (...) {
                // Any exception is counted here rather than let out of the thread.
                ++failures;
            }
        }));
        threads.back()->start();
    }
    for (auto &t : threads)
        QVERIFY(t->wait(60000));
    QCOMPARE(failures.load(), 0);
    QCOMPARE(count(*m_conn), 150);
}

// N is bound as a parameter of one EXECUTE BLOCK, so any count takes a single statement.
void TestDatabaseLayer::insertRows(int n)
{
    m_conn->execute({QStringLiteral("EXECUTE BLOCK (N INTEGER = ?) AS DECLARE I INTEGER = 1; BEGIN "
                                    "WHILE (I <= N) DO BEGIN "
                                    "INSERT INTO X (ID, NOME) VALUES (:I, 'LINHA ' || :I); I = I + 1; END END"),
                     {n}});
}

// A long result is fetched ahead of the reader: every row arrives once, in order, with its own fields, however
// far the reader gets before it stops, and the query runs again whole after stopping anywhere.
void TestDatabaseLayer::longResultsArriveWhole_data()
{
    QTest::addColumn<int>("stopAt");    // rows read before closing; -1: to the end
    QTest::addColumn<bool>("detach");   // stop by closing the connection rather than the query
    QTest::newRow("to the end") << -1 << false;
    QTest::newRow("before reading ahead") << 100 << false;
    QTest::newRow("where reading ahead starts") << 256 << false;
    QTest::newRow("just after") << 257 << false;
    QTest::newRow("well into it") << 1500 << false;
    QTest::newRow("connection closed mid-way") << 1500 << true;
}

// readAll returns the number of rows read, or minus the first row number whose id or name was
// wrong, so a mismatch shows where it happened. However the reading stops, by closing the query or
// the whole connection, the next run must read all 3000 rows from the start.
void TestDatabaseLayer::longResultsArriveWhole()
{
    QFETCH(int, stopAt);
    QFETCH(bool, detach);
    const int total = 3000;
    insertRows(total);
    db::Query q(*m_conn, QStringLiteral("SELECT ID, NOME FROM X ORDER BY ID"));
    const auto readAll = [&](int stop) {
        int n = 0;
        while ((stop < 0 || n < stop) && q.next()) {
            ++n;
            if (q.integer(0) != n || q.text(1) != QStringLiteral("LINHA %1").arg(n))
                return -n;
        }
        return n;
    };
    q.execute();
    QCOMPARE(readAll(stopAt), stopAt < 0 ? total : stopAt);
    if (detach)
        m_conn->close();
    else
        q.close();
    // After either way of stopping, the cursor gives no more rows until it is executed again.
    QVERIFY(!q.next());
    q.execute();
    QCOMPARE(readAll(-1), total);
    QCOMPARE(count(*m_conn), total);   // nothing held by the earlier run
}

// A row that fails to compute fails the reader at that row, with Firebird's text, after the rows before it.
void TestDatabaseLayer::errorInLongResultComesAfterItsRows()
{
    // ID 700 makes the divisor zero. The 699 rows before it must come out first; then next throws
    // with Firebird's text and the statement, and the cursor is finished.
    insertRows(1000);
    db::Query q(*m_conn, QStringLiteral("SELECT ID, 1 / (ID - 700) FROM X ORDER BY ID"));
    q.execute();
    int rows = 0;
    try {
        while (q.next())
            ++rows;
        QFAIL("the division by zero should have failed the reader");
    } catch (const db::Error &e) {
        QVERIFY2(e.message().contains(QStringLiteral("divide by zero"), Qt::CaseInsensitive), qPrintable(e.message()));
        QVERIFY(e.statement().contains(QStringLiteral("1 / (ID - 700)")));
    }
    QCOMPARE(rows, 699);
    QVERIFY(!q.next());
    // The connection is whole: without the bad row, the same statement reads every row.
    m_conn->execute(QStringLiteral("DELETE FROM X WHERE ID = 700"));
    q.execute();
    rows = 0;
    while (q.next())
        ++rows;
    // The 1000 rows, less the deleted row 700, give 999.
    QCOMPARE(rows, 999);
}

// A row another attachment holds fails the statement that needs it, once the lock wait is over, as a kind of
// its own: whether it was met executing or fetching, on the caller's transaction or the statement's own.
void TestDatabaseLayer::heldRowIsALockConflict_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<bool>("inTransaction");
    QTest::newRow("update") << "UPDATE X SET NOME = 'MINHA' WHERE ID = 1" << false;
    QTest::newRow("update, in a transaction") << "UPDATE X SET NOME = 'MINHA' WHERE ID = 1" << true;
    QTest::newRow("select with lock, fetching") << "SELECT ID FROM X WHERE ID = 1 WITH LOCK" << false;
}

// holder keeps an uncommitted update on row 1 through m_conn. mine is a second connection with
// lockTimeout set to 1, so its statement waits for that timeout and then fails as LockConflict
// rather than as Cancelled.
void TestDatabaseLayer::heldRowIsALockConflict()
{
    QFETCH(QString, sql);
    QFETCH(bool, inTransaction);
    m_conn->execute(QStringLiteral("INSERT INTO X (ID, NOME) VALUES (1, 'ANTES')"));
    db::Transaction holder(*m_conn);
    holder.execute(QStringLiteral("UPDATE X SET NOME = 'DELE' WHERE ID = 1"));

    db::ConnectionParams waiting = params();
    waiting.lockTimeout = 1;
    db::Connection mine(waiting);
    db::Transaction t(mine);
    try {
        // The row's flag decides whether the query runs in t or in its own transaction.
        db::Query q = inTransaction ? db::Query(t, sql) : db::Query(mine, sql);
        q.execute();
        while (q.next()) { }
        QFAIL("the held row was reached");
    } catch (const db::LockConflict &e) {
        QCOMPARE(e.statement(), sql);
        QVERIFY(!dynamic_cast<const db::Cancelled *>(&e));
    }
    // Rolling back the holder frees the row for the second attempt.
    holder.rollback();
    // Once the other user is done, the same statement goes through.
    db::Query again = inTransaction ? db::Query(t, sql) : db::Query(mine, sql);
    again.execute();
    while (again.next()) { }
    // The update changes one row, and SELECT WITH LOCK changes none.
    QCOMPARE(again.rowsAffected(), sql.startsWith(u"UPDATE") ? 1 : 0);
}

// A statement cancelled from another thread fails as cancelled, wherever it was: executing, giving its first
// row, or giving a row the layer's own thread was reading ahead. The connection goes on working.
void TestDatabaseLayer::cancelledStatement_data()
{
    // Each busy step counts to a number that takes seconds, so a cancel that does not arrive fails the test
    // instead of hanging it.
    const QString busy = QStringLiteral("I = 0; WHILE (I < 300000000) DO I = I + 1; ");
    QTest::addColumn<QString>("sql");
    QTest::addColumn<int>("rowsBefore");   // rows read before the cancel
    QTest::newRow("executing") << QStringLiteral("EXECUTE BLOCK AS DECLARE I BIGINT; BEGIN %1END").arg(busy) << 0;
    QTest::newRow("first row") << QStringLiteral("EXECUTE BLOCK RETURNS (N INTEGER) AS DECLARE I BIGINT; BEGIN %1"
                                                 "N = 1; SUSPEND; END")
                                      .arg(busy)
                               << 0;
    // This block returns 256 rows quickly and then stays busy before row 257. The cancel therefore
    // arrives while the layer is reading ahead for a caller that has taken 256 rows.
    QTest::newRow("reading ahead") << QStringLiteral("EXECUTE BLOCK RETURNS (N INTEGER) AS DECLARE I BIGINT; BEGIN "
                                                     "N = 0; WHILE (N < 1000) DO BEGIN N = N + 1; "
                                                     "IF (N = 257) THEN BEGIN %1END SUSPEND; END END")
                                          .arg(busy)
                                   << 256;
}

// The canceller thread waits for started and then 300 ms more, so the statement is already busy
// when cancelOperation is called. started is set before execute when the cancel should hit the
// statement itself, or once rowsBefore rows have been read.
void TestDatabaseLayer::cancelledStatement()
{
    QFETCH(QString, sql);
    QFETCH(int, rowsBefore);
    db::Query q(*m_conn, sql);
    // Shared with the canceller thread; set once the statement has reached the point where the
    // cancel should land.
    std::atomic<bool> started = false;
    std::thread canceller([&] {
        while (!started)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        m_conn->cancelOperation();
    });
    // If a QFAIL or an unexpected exception leaves early, the guard sets started so the canceller
    // does not wait forever. It also joins the thread before the captured locals go out of scope.
    auto join = qScopeGuard([&] {
        started = true;
        canceller.join();
    });
    int rows = 0;
    try {
        if (rowsBefore == 0)
            started = true;
        q.execute();
        while (q.next())
            if (++rows == rowsBefore)
                started = true;
        QFAIL("the statement ran to its end");
    } catch (const db::Cancelled &e) {
        QCOMPARE(e.statement(), sql);
        QVERIFY(!dynamic_cast<const db::LockConflict *>(&e));
    }
    // On the normal path the guard is dismissed and the thread is joined here instead.
    join.dismiss();
    canceller.join();
    QCOMPARE(rows, rowsBefore);
    // The connection still answers after the cancel, and X was never written.
    QCOMPARE(count(*m_conn), 0);
}

// A query in its own transaction is read ahead by a thread of the layer's own; the caller may run other
// statements on the same connection between its rows, and the rows still arrive whole and in order.
void TestDatabaseLayer::statementsBetweenRowsReadAhead()
{
    // At every 300th row, an insert into Y and two single-row reads run on the same connection. Y
    // starts with one row, so after n rows it holds 1 + n/300: 2 at row 300, 7 at row 1800.
    insertRows(2000);
    db::Query q(*m_conn, QStringLiteral("SELECT ID, NOME FROM X ORDER BY ID"));
    q.execute();
    int n = 0;
    while (q.next()) {
        ++n;
        QCOMPARE(q.integer(0), n);
        QCOMPARE(q.text(1), QStringLiteral("LINHA %1").arg(n));
        if (n % 300 == 0) {
            m_conn->execute({QStringLiteral("INSERT INTO Y (ID) VALUES (?)"), {n}});
            QCOMPARE(db::one<qint64>(*m_conn, QStringLiteral("SELECT COUNT(*) FROM Y")), 1 + n / 300);
            QCOMPARE(db::one<QString>(*m_conn, {QStringLiteral("SELECT NOME FROM X WHERE ID = ?"), {n + 1}}),
                     QStringLiteral("LINHA %1").arg(n + 1));
        }
    }
    QCOMPARE(n, 2000);
}

// A caller that only reads in its transaction while the cursors are open has them read ahead: two long cursors
// and single rows between, over rows the transaction wrote itself and has not committed, arrive whole and in
// order; ending the transaction with a cursor mid-way ends that cursor.
void TestDatabaseLayer::transactionThatOnlyReadsReadsAhead()
{
    // All 2000 rows are written in t and stay uncommitted, and both cursors and the single reads
    // in t must see them.
    db::Transaction t(*m_conn);
    t.execute({QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 2000) DO BEGIN "
                              "INSERT INTO X (ID, NOME) VALUES (:I, 'LINHA ' || :I); I = I + 1; END END")});
    db::Query up(t, QStringLiteral("SELECT ID, NOME FROM X ORDER BY ID"), db::CallerWrites::No);
    // down reads in the opposite order, so at step n it gives 2001 - n.
    db::Query down(t, QStringLiteral("SELECT ID FROM X ORDER BY ID DESC"), db::CallerWrites::No);
    up.execute();
    down.execute();
    int n = 0;
    while (up.next()) {
        ++n;
        QCOMPARE(up.integer(0), n);
        QCOMPARE(up.text(1), QStringLiteral("LINHA %1").arg(n));
        QVERIFY(down.next());
        QCOMPARE(down.integer(0), 2001 - n);
        if (n % 300 == 0)
            QCOMPARE(db::one<QString>(t, {QStringLiteral("SELECT NOME FROM X WHERE ID = ?"), {n + 1}}),
                     QStringLiteral("LINHA %1").arg(n + 1));
    }
    QCOMPARE(n, 2000);
    QVERIFY(!down.next());

    // A second run stops 1000 rows in. Committing t ends that cursor, and the committed rows are
    // then counted from outside t.
    up.execute();
    for (int i = 0; i < 1000; ++i)
        QVERIFY(up.next());
    t.commit();
    QVERIFY(!up.next());
    QCOMPARE(count(*m_conn), 2000);
}

QTEST_GUILESS_MAIN(TestDatabaseLayer)
#include "tst_database.moc"
