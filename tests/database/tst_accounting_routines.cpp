/*
 * Checks the accounting database's routines against hand-built data. Each slot opens its own
 * TestDatabase, either blank or with Demo or Schema content, loads a fixture in one transaction
 * through run, and compares the rows of CALCULA_APAGAR, RECEITA_NIVEL, VIEWLIQ, VIEWVAPAG,
 * CONCILIACAO and CONCILIA as rowsOf renders them. Other slots check the column names and types
 * that callers read, that callers' join statements still run, the rows every schema and demo
 * database holds, the numbering of keys inserted as 0 or NULL, and the folders that installProduct
 * lays out.
 */
#include "support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QtTest>

using db::Value;

namespace {

// Executes the statements in order inside one transaction; an exception from any of them leaves
// the function before commit is reached.
void run(db::Connection &c, const QStringList &statements)
{
    db::Transaction t(c);
    for (const QString &sql : statements)
        t.execute(sql);
    t.commit();
}

// Commitments: 10 has two parcels (30.00 paid on 20.03 in the afternoon, 70.00 on 10.04); 11 is paid whole
// after an annulment of 20.00; 13 has a liquidation and its reversal; 14 is extra-budget.
const QStringList kExpenseFixture = {
    "INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (1, 'PREFEITURA')",
    "INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME, CODAUDESP) VALUES ('02', '002', '01', '0200201', "
    "'ADM', 20020)",
    "INSERT INTO DESFOR (CODIF, NOME, INSMF) VALUES (1, 'FORNECEDOR', '07.123.456/0001-98')",
    "INSERT INTO TABCATEC (CATEC, ELEMENTO, DESDOBRO, COD_TCE) VALUES ('3.3.90.30.01', '30', '01', '3.3.90.30.001')",
    "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, DOTAC) VALUES (1, 1, '0200201', 'N', 1000)",
    "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, BALCO, DOTAC) VALUES (2, 1, '0200201', 'S', '32370101', 0)",
    "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, CATEC, DATAE, VADEM, SUBEM) VALUES (10, 10, 1, 1, '3.3.90.30.01', "
    "'10.03.2013', 100.00, 2)",
    "INSERT INTO DESSUB (PKEMP, NUMSUB, DTLIQ, VALIQ, DTPAG, VAPAG) VALUES (10, 1, '15.03.2013', 30.00, '20.03.2013 "
    "14:30', 30.00)",
    "INSERT INTO DESSUB (PKEMP, NUMSUB, DTLIQ, VALIQ, DTPAG, VAPAG) VALUES (10, 2, '25.03.2013', 70.00, '10.04.2013', "
    "70.00)",
    "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, SUBEM, DTLIQ, VAPAG, DTPAG) VALUES (11, 11, 1, 1, "
    "'01.03.2013', 50.00, 0, '06.03.2013', 30.00, '07.03.2013')",
    "INSERT INTO DESPES (PKEMP, PKEMPA, NEMPG, FICHA, CODIF, DATAE, VADEM, SUBEM) VALUES (12, 11, 12, 1, 1, "
    "'05.03.2013', -20.00, 0)",
    "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, SUBEM) VALUES (13, 13, 1, 1, '01.03.2013', 100.00, "
    "2)",
    "INSERT INTO DESSUB (PKEMP, NUMSUB, DTLIQ, VALIQ, NUMSUBA) VALUES (13, 1, '02.03.2013', 100.00, 2)",
    "INSERT INTO DESSUB (PKEMP, NUMSUB, DTLIQ, VALIQ) VALUES (13, 2, '03.03.2013', -100.00)",
    "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, SUBEM, VAPAG, DTPAG) VALUES (14, 14, 2, 1, "
    "'08.03.2013', 40.00, 0, 40.00, '08.03.2013')",
};

// Revenue code 1112.02.00.01 with its level 3 missing from the code table; record 202 is extra-budget;
// record 203 collects more than forecast.
const QStringList kRevenueFixture = {
    "INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (1, 'PREFEITURA')",
    "INSERT INTO RECTAB (CODRE, NOMRE, VALIDO) VALUES ('1000.00.00.00', 'RECEITAS CORRENTES', 'S')",
    "INSERT INTO RECTAB (CODRE, NOMRE, VALIDO) VALUES ('1100.00.00.00', 'RECEITA TRIBUTÁRIA', 'S')",
    "INSERT INTO RECTAB (CODRE, NOMRE, VALIDO) VALUES ('1112.00.00.00', 'PATRIMÔNIO E RENDA', 'S')",
    "INSERT INTO RECTAB (CODRE, NOMRE, VALIDO) VALUES ('1112.02.00.00', 'IPTU', 'S')",
    "INSERT INTO RECTAB (CODRE, NOMRE, VALIDO) VALUES ('1112.02.00.01', 'IPTU - EXERCÍCIO CORRENTE', 'S')",
    "INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, TOTOR) VALUES (201, 1, '1112.02.00.01', 'N', 1000.00)",
    "INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, TOTOR) VALUES (202, 1, '1112.02.00.00', 'S', 0)",
    "INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, TOTOR) VALUES (203, 1, '1112.02.00.00', 'N', 100.00)",
    "INSERT INTO RECEIT (FICHA, DTLAN, VAREC) VALUES (201, '10.02.2013', 100.00)",
    "INSERT INTO RECEIT (FICHA, DTLAN, VAREC) VALUES (201, '05.03.2013', 200.00)",
    "INSERT INTO RECEIT (FICHA, DTLAN, VAREC) VALUES (201, '31.03.2013 16:00', 50.00)",
    "INSERT INTO RECEIT (FICHA, DTLAN, VAREC) VALUES (201, '01.04.2013', 400.00)",
    "INSERT INTO RECEIT (FICHA, FICHADEDUZ, DTLAN, VAREC) VALUES (201, 201, '10.03.2013', -30.00)",
    "INSERT INTO RECEIT (FICHA, DTLAN, VAREC) VALUES (202, '10.03.2013', 999.00)",
    "INSERT INTO RECEIT (FICHA, DTLAN, VAREC) VALUES (203, '02.03.2013', 150.00)",
};

// Bank account C1 at 31.03.2013: book balance 900.00. CX is a cash account.
const QStringList kBankFixture = {
    "INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (1, 'PREFEITURA')",
    "INSERT INTO BANCOS (BANCO, NOME) VALUES ('000', 'CAIXA')",
    "INSERT INTO BANCOS (BANCO, NOME) VALUES ('001', 'BANCO DO BRASIL')",
    "INSERT INTO DESCON (CONTA, BANCO, BALCO, EMPRESA) VALUES ('C1', '001', '311201', 1)",
    "INSERT INTO DESCON (CONTA, BANCO, BALCO, EMPRESA) VALUES ('CX', '000', '311101', 1)",
    "INSERT INTO ORDCAI (CONTA, DTLAN, NOME, CREDI, DEBIT) VALUES ('C1', '01.03.2013', 'DEPOSITO', 1000.00, 0)",
    "INSERT INTO ORDCAI (CONTA, DTLAN, NOME, CHEQN, CREDI, DEBIT) VALUES ('C1', '28.03.2013', 'CHEQUE', '000123', 0, "
    "300.00)",
    "INSERT INTO ORDCAI (CONTA, DTLAN, NOME, CREDI, DEBIT) VALUES ('C1', '29.03.2013', 'DEPOSITO PENDENTE', 200.00, 0)",
    "INSERT INTO ORDCAI (CONTA, DTLAN, NOME, CREDI, DEBIT) VALUES ('C1', '02.04.2013', 'RENDIMENTO', 50.00, 0)",
    "INSERT INTO ORDCAI (CONTA, DTLAN, NOME, CREDI, DEBIT) VALUES ('C1', '03.04.2013', 'TARIFA', 0, 10.00)",
    "INSERT INTO ORDCAI (CONTA, DTLAN, NOME, CREDI, DEBIT) VALUES ('C1', '05.04.2013', 'ABRIL', 0, 70.00)",
    "INSERT INTO ORDCAI (CONTA, DTLAN, NOME, CREDI, DEBIT) VALUES ('CX', '01.03.2013', 'CAIXA', 500.00, 0)",
};

QString columnsOf(const db::Query &q)
{
    // Indexed by the integer value of db::ColumnType, so the names must stay in that enum's order.
    // A decimal column named VADEM prints as VADEM:decimal.
    static const char *kTypes[] = {"text", "integer",   "decimal", "double", "date",
                                   "time", "timestamp", "blob",    "boolean"};
    QStringList out;
    for (const db::Column &c : q.columns())
        out << c.name + u':' + QLatin1String(kTypes[int(c.type)]);
    return out.join(u' ');
}

// All rows of a query as "a|b|c" lines, NULL as "-", dates dd.mm.yyyy.
QStringList rowsOf(db::Query &q)
{
    // Reads the query to its end, so it works once per execution and must come after columnsOf.
    // Date and Timestamp values keep only the day, so the DTPAG of '20.03.2013 14:30' prints as
    // 20.03.2013; other values use q.text, which gives decimals such as 30.00.
    QStringList out;
    while (q.next()) {
        QStringList fields;
        for (int i = 0; i < int(q.columns().size()); ++i) {
            if (q.isNull(i)) {
                fields << QStringLiteral("-");
                continue;
            }
            const db::ColumnType type = q.columns()[i].type;
            if (type == db::ColumnType::Date || type == db::ColumnType::Timestamp)
                fields << q.date(i).toString(QStringLiteral("dd.MM.yyyy"));
            else
                fields << q.text(i);
        }
        out << fields.join(u'|');
    }
    return out;
}

// Takes plain SQL or a statement with bound values such as {sql, {pkemp}} and returns the lines
// rowsOf makes.
QStringList select(db::Connection &c, const db::Sql &statement)
{
    db::Query q(c, statement);
    q.execute();
    return rowsOf(q);
}

// Expected signatures, in column order, as columnsOf prints them; a renamed, retyped or reordered
// output column fails routinesAnswerWithTheirColumns.
const QString kApagarColumns = QStringLiteral(
    "FICHA:integer PKEMP:integer NEMPG:integer CODIF:integer CATEC:text VADEM:decimal PROCESSADO:decimal "
    "NPROCESSADO:decimal APAGAR:decimal");
const QString kNivelColumns = QStringLiteral(
    "FICHA:integer N1:text N2:text N3:text N4:text N5:text N6:text N7:text NOME1:text NOME2:text NOME3:text "
    "NOME4:text NOME5:text NOME6:text NOME7:text ORCADA_INICIAL:decimal ORCADA_ATUAL:decimal MES:decimal "
    "ATUAL:decimal DIF_MAIS:decimal DIF_MENOS:decimal");
const QString kConciliaColumns = QStringLiteral(
    "CONTA:text GRUPO:integer NOME:text DTLAN:timestamp CHEQN:text CREDI:decimal DEBIT:decimal SALDO:decimal");
const QString kConciliacaoColumns =
    QStringLiteral("CONTA:text GRUPO:integer DATA:date CHEQUE:text CREDIT:decimal DEBIT:decimal SALDO:decimal");

}   // namespace

class TestAccountingRoutines : public QObject {
    Q_OBJECT

private slots:
    void routinesAnswerWithTheirColumns_data();
    void routinesAnswerWithTheirColumns();
    void callerStatementsRun_data();
    void callerStatementsRun();
    void calculaApagar_data();
    void calculaApagar();
    void receitaNivel_data();
    void receitaNivel();
    void viewLiqAndViewVapag();
    void conciliacao();
    void concilia();
    void requiredRows_data();
    void requiredRows();
    void numberingAssignsCodes_data();
    void numberingAssignsCodes();
    void installProductLaysOutTheFolders();
};

// Each routine, called the ways its callers call it on the demo database, answers with its columns and rows.
void TestAccountingRoutines::routinesAnswerWithTheirColumns_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<bool>("bindDate");
    QTest::addColumn<QString>("columns");

    // Each row calls a routine with a date form its callers use: a dd.mm.yyyy literal, one built
    // from CADCLI.MEXER, a bound QDate, a one-digit day, and MM/DD/YYYY for CONCILIACAO.
    QTest::newRow("CALCULA_APAGAR 'dd.mm.yyyy'")
        << "SELECT * FROM CALCULA_APAGAR('31.03.2013')" << false << kApagarColumns;
    QTest::newRow("CALCULA_APAGAR 01.01.+MEXER")
        << "SELECT * FROM CALCULA_APAGAR(CAST('01.01.'||(SELECT MEXER FROM CADCLI) AS DATE))" << false
        << kApagarColumns;
    QTest::newRow("CALCULA_APAGAR parameter") << "SELECT * FROM CALCULA_APAGAR(?)" << true << kApagarColumns;
    QTest::newRow("RECEITA_NIVEL 'dd.mm.yyyy'")
        << "SELECT * FROM RECEITA_NIVEL('01.03.2013', '31.03.2013')" << false << kNivelColumns;
    QTest::newRow("RECEITA_NIVEL one-digit day")
        << "SELECT * FROM RECEITA_NIVEL('01.03.2013', '31.3.2013')" << false << kNivelColumns;
    QTest::newRow("CONCILIA 'd.mm.yyyy'") << "SELECT * FROM CONCILIA('31.3.2013')" << false << kConciliaColumns;
    QTest::newRow("CONCILIACAO 'MM/DD/YYYY'")
        << "SELECT * FROM CONCILIACAO('03/31/2013')" << false << kConciliacaoColumns;
    QTest::newRow("VIEWLIQ") << "SELECT * FROM VIEWLIQ" << false
                             << "PKEMP:integer NUMSUB:integer NUMSUBA:integer DATAE:timestamp VADEM:decimal";
    QTest::newRow("VIEWVAPAG") << "SELECT * FROM VIEWVAPAG" << false
                               << "PKEMP:integer FICHA:integer DTPAG:timestamp VAPAG:decimal";
    // GEN_ID advances the generator by one on every run, and the cast makes COD report as an
    // integer column.
    QTest::newRow("GEN_CONPLA_SAGRES_ID")
        << "SELECT CAST(GEN_ID(GEN_CONPLA_SAGRES_ID, 1)AS INTEGER) AS COD FROM RDB$DATABASE" << false << "COD:integer";
}

void TestAccountingRoutines::routinesAnswerWithTheirColumns()
{
    QFETCH(QString, sql);
    QFETCH(bool, bindDate);
    QFETCH(QString, columns);

    TestDatabase database(TestDatabase::Content::Demo);
    // Prepared so that the one row with a ? can bind its date. The columns are read before rowsOf
    // drains the rows, and the demo content must give at least one row for each statement.
    db::Query q = db::Query::prepared(database.connection(), sql);
    if (bindDate)
        q.bind(0, QDate(2013, 1, 1));
    q.execute();
    QCOMPARE(columnsOf(q), columns);
    QVERIFY2(!rowsOf(q).isEmpty(), "the demo data should give rows");
}

// Statements of the callers that name columns unqualified across joins: they fail with "ambiguous field
// name" as soon as a table gains a column of the same name.
void TestAccountingRoutines::callerStatementsRun_data()
{
    QTest::addColumn<QString>("sql");
    QTest::newRow("ANEXO V level")
        << "SELECT N3 NIVEL, NOME3 NOME, SUM(ORCADA_ATUAL) PREVISTO, SUM(MES) MES, SUM(ATUAL) ATUAL, "
           "SUM(DIF_MAIS) DIF_MAIS, SUM(DIF_MENOS) DIF_MENOS FROM RECEITA_NIVEL('02.01.2013', '31.01.2013') "
           "INNER JOIN RECDIS ON RECDIS.FICHA = RECEITA_NIVEL.FICHA "
           "WHERE NOT N3 IS NULL AND EMPRESA = '01' AND VINGRUPO LIKE '001%' GROUP BY N3, NOME3";
    QTest::newRow("ANEXO V by link") << "SELECT N1, NOME1, SUM(MES) FROM RECEITA_NIVEL('01.03.2013', '31.03.2013') "
                                        "INNER JOIN RECDIS ON CODRE = N1 GROUP BY N1, NOME1";
    // VALOR and DTLAN are unqualified, so each must exist in only one of DESALD and DESDIS for the
    // join to run.
    QTest::newRow("ANEXO VI") << "SELECT VALOR, DTLAN FROM DESALD INNER JOIN DESDIS X ON X.FICHA = DESALD.FICHA";
    QTest::newRow("ANEXO VIII") << "SELECT COUNT(*) FROM DESPES LEFT JOIN DESFOR ON DESFOR.CODIF = DESPES.CODIF "
                                   "INNER JOIN DESDIS ON DESDIS.FICHA = DESPES.FICHA WHERE TPEM IN ('OR', 'GL')";
    QTest::newRow("ANEXO X")
        << "SELECT COUNT(*) FROM DESALD INNER JOIN DESDIS ON DESDIS.FICHA = DESALD.FICHA WHERE ESPECIAL = 'N'";
    // ID is unqualified, so it must stay a column of only one of ORDPAG and RATEIO_PAGAMENTO.
    QTest::newRow("check 9")
        << "SELECT ORDPAG.ORDPG FROM ORDPAG LEFT JOIN RATEIO_PAGAMENTO RP ON RP.ORDPG = ORDPAG.ORDPG WHERE ID IS NULL";
    QTest::newRow("programme lookup")
        << "SELECT DT_INSERIR FROM TABPROGRAMA A LEFT JOIN PPATABPROGRAMAS B ON B.PROGRAMA = A.PROGRAMA";
    // COD and DESTI are unqualified, so neither may appear in TABEMPRESA.
    QTest::newRow("sector search")
        << "SELECT COD, DESTI FROM DESTINO INNER JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = DESTINO.EMPRESA "
           "WHERE COD LIKE '0%' ORDER BY COD";
    QTest::newRow("ANEXO I")
        << "SELECT BC.BANCO, BC.NOME, CC.* FROM CONCILIACAO('03/31/2013') CC "
           "INNER JOIN DESCON DC ON DC.CONTA = CC.CONTA INNER JOIN BANCOS BC ON DC.BANCO = BC.BANCO "
           "ORDER BY CC.CONTA, CC.GRUPO";
    QTest::newRow("units in use")
        << "SELECT DISTINCT P.CODLO_ANT FROM CALCULA_APAGAR(CAST('01.01.'||(SELECT MEXER FROM CADCLI) AS DATE)) C "
           "INNER JOIN DESDIS D ON D.FICHA = C.FICHA INNER JOIN DESPES P ON P.PKEMP = C.PKEMP "
           "WHERE (D.BALCO LIKE '3211%') AND (C.VADEM > 0)";
    QTest::newRow("file 33") << "SELECT A.PKEMP, A.NUMSUB, Q.DATAE FROM VIEWLIQ A LEFT JOIN VIEWLIQ Q "
                                "ON Q.PKEMP = A.PKEMP AND Q.NUMSUBA = A.NUMSUB WHERE A.VADEM < 0";
    QTest::newRow("ANEXO VIII payments")
        << "SELECT VIEWVAPAG.PKEMP, COALESCE(CAST(SUM(VIEWVAPAG.VAPAG) AS DOUBLE PRECISION),0) AS VAPAG "
           "FROM VIEWVAPAG WHERE EXTRACT(MONTH FROM VIEWVAPAG.DTPAG) = '2' GROUP BY VIEWVAPAG.PKEMP";
}

void TestAccountingRoutines::callerStatementsRun()
{
    QFETCH(QString, sql);
    TestDatabase database(TestDatabase::Content::Demo);
    try {
        // Rows are not checked; any db::Error fails the row with the database's own message.
        select(database.connection(), sql);
    } catch (const db::Error &e) {
        QFAIL(qPrintable(e.message()));
    }
}

// PKEMP|VADEM|PROCESSADO|NPROCESSADO|APAGAR at a date; "" when the commitment is not listed.
void TestAccountingRoutines::calculaApagar_data()
{
    QTest::addColumn<QString>("date");
    QTest::addColumn<int>("pkemp");
    QTest::addColumn<QString>("expected");

    QTest::newRow("before the commitment") << "09.03.2013" << 10 << "";
    QTest::newRow("committed, nothing liquidated") << "10.03.2013" << 10 << "100.00|0.00|100.00|100.00";
    // At 15.03, commitment 10 has parcel 1 liquidated for 30.00: PROCESSADO is 30.00, NPROCESSADO
    // is 100.00 - 30.00 = 70.00, and APAGAR is still 100.00.
    QTest::newRow("first parcel liquidated") << "15.03.2013" << 10 << "100.00|30.00|70.00|100.00";
    // The 30.00 payment is stamped 14:30 on 20.03, yet the date 20.03 already counts it: the paid
    // parcel leaves PROCESSADO and APAGAR falls to 70.00, so the date covers its whole day.
    QTest::newRow("paid in the afternoon counts that day") << "20.03.2013" << 10 << "100.00|0.00|70.00|70.00";
    QTest::newRow("second parcel liquidated") << "31.03.2013" << 10 << "100.00|70.00|0.00|70.00";
    QTest::newRow("paid in full") << "10.04.2013" << 10 << "";
    QTest::newRow("before the annulment") << "04.03.2013" << 11 << "50.00|0.00|50.00|50.00";
    // Annulment 12 points to 11 through PKEMPA and is dated 05.03, so from that day VADEM reads
    // 50.00 - 20.00 = 30.00.
    QTest::newRow("after the annulment") << "05.03.2013" << 11 << "30.00|0.00|30.00|30.00";
    QTest::newRow("whole commitment liquidated") << "06.03.2013" << 11 << "30.00|30.00|0.00|30.00";
    QTest::newRow("whole commitment paid") << "07.03.2013" << 11 << "";
    QTest::newRow("annulment row never listed") << "31.03.2013" << 12 << "";
    // The 100.00 liquidation of 02.03 is offset by a -100.00 parcel on 03.03, so on that date
    // nothing counts as processed.
    QTest::newRow("liquidation reversed") << "03.03.2013" << 13 << "100.00|0.00|100.00|100.00";
    // Commitment 14 belongs to record 2, marked EXTRA 'S', and is paid on the day it is issued.
    QTest::newRow("extra-budget paid the same day") << "08.03.2013" << 14 << "";
}

void TestAccountingRoutines::calculaApagar()
{
    QFETCH(QString, date);
    QFETCH(int, pkemp);
    QFETCH(QString, expected);

    TestDatabase database;
    run(database.connection(), kExpenseFixture);
    // The date is spliced into the literal while PKEMP is bound. An empty expected value means the
    // commitment must give no row at all.
    const QStringList rows = select(
        database.connection(),
        {"SELECT VADEM, PROCESSADO, NPROCESSADO, APAGAR FROM CALCULA_APAGAR('" + date + "') WHERE PKEMP = ?", {pkemp}});
    QCOMPARE(rows, expected.isEmpty() ? QStringList() : QStringList{expected});
    // The copied columns come from the commitment.
    if (!expected.isEmpty() && pkemp == 10)
        QCOMPARE(select(database.connection(),
                        "SELECT FICHA, NEMPG, CODIF, CATEC FROM CALCULA_APAGAR('" + date + "') WHERE PKEMP = 10"),
                 QStringList{"1|10|1|3.3.90.30.01"});
}

void TestAccountingRoutines::receitaNivel_data()
{
    QTest::addColumn<int>("ficha");
    QTest::addColumn<QString>("levels");
    QTest::addColumn<QString>("amounts");   // ORCADA_INICIAL|ORCADA_ATUAL|MES|ATUAL|DIF_MAIS|DIF_MENOS

    // Record 201 in March: MES is 200.00 + 50.00 = 250.00, counting the 16:00 entry of 31.03,
    // while the -30.00 deduction and April's 400.00 stay out. ATUAL adds February's 100.00 for
    // 350.00, and DIF_MENOS is the 1000.00 forecast less 350.00 = 650.00. N3 prints as "-".
    QTest::newRow("level 3 missing from the table; deduction and other months left out")
        << 201 << "1000.00.00.00|1100.00.00.00|-|1112.00.00.00|1112.02.00.00|1112.02.00.00|1112.02.00.01"
        << "1000.00|1000.00|250.00|350.00|0.00|650.00";
    // Record 203 collects 150.00 against a 100.00 forecast, so DIF_MAIS is 50.00 and DIF_MENOS is
    // 0.00.
    QTest::newRow("collected more than forecast")
        << 203 << "1000.00.00.00|1100.00.00.00|-|1112.00.00.00|1112.02.00.00|1112.02.00.00|1112.02.00.00"
        << "100.00|100.00|150.00|150.00|50.00|0.00";
}

void TestAccountingRoutines::receitaNivel()
{
    QFETCH(int, ficha);
    QFETCH(QString, levels);
    QFETCH(QString, amounts);

    TestDatabase database;
    run(database.connection(), kRevenueFixture);
    db::Connection &c = database.connection();
    const QString from = QStringLiteral(" FROM RECEITA_NIVEL('01.03.2013', '31.03.2013') WHERE FICHA = ?");
    QCOMPARE(select(c, {"SELECT N1, N2, N3, N4, N5, N6, N7" + from, {ficha}}), QStringList{levels});
    QCOMPARE(select(c, {"SELECT ORCADA_INICIAL, ORCADA_ATUAL, MES, ATUAL, DIF_MAIS, DIF_MENOS" + from, {ficha}}),
             QStringList{amounts});
    // Only the first two names are compared: NOME1 comes from RECTAB, and NOME3 is NULL like N3.
    QCOMPARE(select(c, {"SELECT NOME1, NOME3, NOME7" + from, {ficha}}).value(0).section(u'|', 0, 1),
             QStringLiteral("RECEITAS CORRENTES|-"));
    // Only budget revenue records are listed.
    QCOMPARE(select(c, "SELECT FICHA FROM RECEITA_NIVEL('01.03.2013', '31.03.2013') ORDER BY FICHA"),
             (QStringList{"201", "203"}));
}

void TestAccountingRoutines::viewLiqAndViewVapag()
{
    TestDatabase database;
    run(database.connection(), kExpenseFixture);
    db::Connection &c = database.connection();
    // VIEWLIQ lists each DESSUB parcel of 10 and 13, the reversal with its negative value, and
    // commitment 11 under NUMSUB 0 with its DTLIQ of 06.03. Its DATAE column holds liquidation
    // days, such as 15.03.2013 for the first parcel of 10.
    QCOMPARE(select(c, "SELECT PKEMP, NUMSUB, NUMSUBA, DATAE, VADEM FROM VIEWLIQ ORDER BY PKEMP, NUMSUB"),
             (QStringList{"10|1|-|15.03.2013|30.00", "10|2|-|25.03.2013|70.00", "11|0|-|06.03.2013|30.00",
                          "13|1|2|02.03.2013|100.00", "13|2|-|03.03.2013|-100.00"}));
    // VIEWVAPAG takes FICHA from the commitment. It keeps the parcel payments of 10 and the
    // commitment-level payments of 11 and 14, and leaves out 13, which is liquidated but never
    // paid.
    QCOMPARE(select(c, "SELECT PKEMP, FICHA, DTPAG, VAPAG FROM VIEWVAPAG ORDER BY PKEMP, DTPAG"),
             (QStringList{"10|1|20.03.2013|30.00", "10|1|10.04.2013|70.00", "11|1|07.03.2013|30.00",
                          "14|2|08.03.2013|40.00"}));
}

// The database keeps no day on which the bank shows a movement, so nothing is pending: each bank account
// gives its book balance at the date (movements after it left out), the cash account none.
void TestAccountingRoutines::conciliacao()
{
    TestDatabase database;
    run(database.connection(), kBankFixture);
    // C1 up to 31.03 is 1000.00 - 300.00 + 200.00 = 900.00; April's 50.00, 10.00 and 70.00 are
    // left out. Both rows, GRUPO 1 and 6, carry that balance.
    QCOMPARE(select(database.connection(), "SELECT * FROM CONCILIACAO('03/31/2013') ORDER BY CONTA, GRUPO"),
             (QStringList{"C1|1|31.03.2013|-|0.00|0.00|900.00", "C1|6|31.03.2013|-|0.00|0.00|900.00"}));
}

void TestAccountingRoutines::concilia()
{
    TestDatabase database;
    run(database.connection(), kBankFixture);
    // CONCILIA, called with a one-digit day, gives C1 a single GRUPO 0 row labelled SALDO CONTABIL
    // with the same 900.00, and no row for CX.
    QCOMPARE(select(database.connection(),
                    "SELECT CONTA, GRUPO, NOME, DTLAN, CHEQN, CREDI, DEBIT, SALDO FROM CONCILIA('31.3.2013') "
                    "ORDER BY CONTA, GRUPO"),
             (QStringList{"C1|0|SALDO CONTABIL|31.03.2013|-|0.00|0.00|900.00"}));
}

// Rows every database holds, in the schema template and in the demo.
void TestAccountingRoutines::requiredRows_data()
{
    QTest::addColumn<bool>("demo");
    QTest::addColumn<bool>("parameters");
    QTest::addColumn<QString>("sql");
    QTest::addColumn<int>("count");

    // Each shared check is added twice, tagged "schema: " and "demo: ", so every data tag stays
    // unique. The lambda returns the QTestData so that the streamed values follow it.
    for (bool demo : {false, true}) {
        const QByteArray tag = demo ? "demo: " : "schema: ";
        auto row = [&](const char *name) -> QTestData & { return QTest::newRow((tag + name).constData()); };
        row("one client") << demo << false << "SELECT COUNT(*) FROM CADCLI" << 1;
        row("client of 2013 in PI")
            << demo << false
            << "SELECT COUNT(*) FROM CADCLI WHERE MEXER = '2013' AND EST = 'PI' AND BLOQBANCO = 'N' "
               "AND FORMATO_EMP = 'P' AND CGC = '06.553.754/0001-55'"
            << 1;
        row("one budget parameter row") << demo << false << "SELECT COUNT(*) FROM PARAMORC" << 1;
        row("one LDO") << demo << false << "SELECT COUNT(*) FROM PPA_CADASTRO WHERE TIPO_LANC = 'NV' AND MODULO = 'LDO'"
                       << 1;
        row("one PPA") << demo << false << "SELECT COUNT(*) FROM PPA_CADASTRO WHERE TIPO_LANC = 'NV' AND MODULO = 'PPA'"
                       << 1;
        // parameters set to true runs the count against the parameters database instead of the
        // accounting one.
        row("PI in the parameter database")
            << demo << true << "SELECT COUNT(*) FROM ESTADOS_PCASP WHERE UF = 'PI'" << 1;
    }
    QTest::newRow("schema: no commitments") << false << false << "SELECT COUNT(*) FROM DESPES" << 0;
    // Each _ matches one character, so the twelve rows are the months' REFERENCIA values of 2013
    // with CAMPO_01 filled.
    QTest::newRow("demo: statistics for every month")
        << true << false
        << "SELECT COUNT(*) FROM ROZOV_ESTATISTICA WHERE REFERENCIA LIKE '__/2013' AND CAMPO_01 IS NOT NULL" << 12;
    QTest::newRow("demo: no manager without a unit")
        << true << false << "SELECT COUNT(*) FROM ROZOV_GESTOR WHERE UNIDADE IS NULL OR UNIDADE = ''" << 0;
    // The count is 1 only when both DESDIS and RECDIS hold some non-empty COD_TCE.
    QTest::newRow("demo: start-up code fix does not fire")
        << true << false
        << "SELECT COUNT(*) FROM RDB$DATABASE WHERE EXISTS (SELECT 1 FROM DESDIS WHERE COD_TCE <> '') "
           "AND EXISTS (SELECT 1 FROM RECDIS WHERE COD_TCE <> '')"
        << 1;
}

void TestAccountingRoutines::requiredRows()
{
    QFETCH(bool, demo);
    QFETCH(bool, parameters);
    QFETCH(QString, sql);
    QFETCH(int, count);

    TestDatabase database(demo ? TestDatabase::Content::Demo : TestDatabase::Content::Schema);
    db::ConnectionParams params = database.params();
    // Only the database path is swapped; the other settings come from the test database's params,
    // and a new Connection is opened on them.
    if (parameters)
        params.database = database.parametersPath();
    db::Connection c(params);
    QCOMPARE(db::one<qint64>(c, sql), qint64(count));
}

// A row that arrives with its key 0 or NULL gets a new number, past the demo's own rows.
void TestAccountingRoutines::numberingAssignsCodes_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("insert");   // %1 is the key's value

    QTest::newRow("agents") << "ROZOV_AGENTEPOLITICO"
                            << "CODIGO"
                            << "INSERT INTO ROZOV_AGENTEPOLITICO (CODIGO, NOME) VALUES (%1, 'NOVO')";
    QTest::newRow("managers") << "ROZOV_GESTOR"
                              << "CODIGO"
                              << "INSERT INTO ROZOV_GESTOR (CODIGO, CODIGO_AG, UNIDADE) VALUES (%1, 1, '20020')";
    QTest::newRow("authorisers") << "ROZOV_ORDENADOR"
                                 << "CODIGO"
                                 << "INSERT INTO ROZOV_ORDENADOR (CODIGO, CODIGO_AG, UNIDADE) VALUES (%1, 1, '20020')";
    QTest::newRow("apportionment") << "RATEIO_PAGAMENTO"
                                   << "ID"
                                   << "INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, VALOR) VALUES (%1, 1, 1)";
}

void TestAccountingRoutines::numberingAssignsCodes()
{
    QFETCH(QString, table);
    QFETCH(QString, key);
    QFETCH(QString, insert);

    TestDatabase database(TestDatabase::Content::Demo);
    db::Connection &c = database.connection();
    const QString maxSql = "SELECT COALESCE(MAX(" + key + "), 0) FROM " + table;
    // The highest key the demo holds, or 0 for an empty table, is the floor that new numbers must
    // pass.
    const qint64 before = db::one<qint64>(c, maxSql);

    // RETURNING gives back the key the row was stored with, which shows what the database put in
    // place of the 0. NULL is tried next and must get a higher number.
    const qint64 first = db::one<qint64>(c, insert.arg(QStringLiteral("0")) + " RETURNING " + key);
    const qint64 second = db::one<qint64>(c, insert.arg(QStringLiteral("NULL")) + " RETURNING " + key);
    QVERIFY2(first > before, qPrintable(QStringLiteral("%1 after %2").arg(first).arg(before)));
    QVERIFY(second > first);
    QCOMPARE(db::one<qint64>(c, "SELECT COUNT(*) FROM " + table + " WHERE " + key + " = 0"), qint64(0));
    // An explicit number is kept.
    c.execute(insert.arg(QStringLiteral("9000")));
    // The count must be exactly one, so the demo must hold no row with key 9000 beforehand.
    QCOMPARE(db::one<qint64>(c, "SELECT COUNT(*) FROM " + table + " WHERE " + key + " = 9000"), qint64(1));
}

void TestAccountingRoutines::installProductLaysOutTheFolders()
{
    TestDatabase database(TestDatabase::Content::Demo);
    const QString product = database.installProduct();
    // installProduct returns the product folder, and accountingPath and parametersPath must point
    // inside it, at the places checked here.
    QCOMPARE(QDir(product).dirName(), QStringLiteral("QORV_8"));
    QCOMPARE(database.accountingPath(), product + "/DADOS/ARQ2013/QORV2013.FDB");
    QCOMPARE(database.parametersPath(), product + "/KELDAN/TCE_PCASP.FDB");
    QVERIFY(QFile::exists(product + "/KELDAN/ROZOV_SUBELEMDESP_2013.XML"));

    QFile ini(product + "/Qorv.ini");
    QVERIFY(ini.open(QIODevice::ReadOnly));
    const QByteArray text = ini.readAll();
    // The ini is written with CRLF line ends and the [QORV] section first. The data path ends in a
    // slash and is in the local 8-bit encoding, and no Servidor entry is written.
    QVERIFY(text.startsWith("[QORV]\r\n"));
    QVERIFY(text.contains("Ano=2013\r\n"));
    QVERIFY(text.contains("Caminho_Base_Dados=" + (product + "/DADOS/").toLocal8Bit() + "\r\n"));
    QVERIFY(!text.contains("Servidor"));
    // The connection follows the database to its new place.
    QCOMPARE(db::one<QString>(database.connection(), "SELECT MEXER FROM CADCLI"), QStringLiteral("2013"));
}

// The test creates no widgets, so it runs without a GUI application.
QTEST_GUILESS_MAIN(TestAccountingRoutines)
#include "tst_accounting_routines.moc"
