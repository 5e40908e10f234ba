/*
 * Tests the chart-of-accounts rules on the test database's parameter database. It covers the state
 * index lookup and how expense and revenue codes become digit strings per state. It also covers
 * the per-state flags from ESTADOS_PCASP and the filters read from TABCATEC and TABRECEITA. Each
 * TPCASP is built over a CountingAccess that wraps the real data access and counts its queries, so
 * a test can check that a value is fetched once and then kept.
 */
#include "support/TestDatabase.h"

#include "shell/uTPCASP.h"
#include "shell/uTPCASPDataQORV.h"

#include <QTest>

namespace {

// The real data access, counting the queries it runs.
class CountingAccess : public TPCASPDataQORV {
public:
    // It holds a reference to the fixture's counter, so the count outlives the TPCASP that owns
    // this object.
    CountingAccess(db::Connection &c, int &count) : TPCASPDataQORV(c), m_count(count) { }
    // Every query the rules run passes through here, so each call counts as exactly one query.
    dataset::ClientDataSet getDados(const db::Sql &statement) override
    {
        ++m_count;
        return TPCASPDataQORV::getDados(statement);
    }

private:
    // This must outlive the access object; it refers to the fixture's m_queries.
    int &m_count;
};

}

// The state chart-of-accounts rules on the parameter database.
class TestPcasp : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDatabase> m_db;
    // A separate connection, opened on the parameter database rather than the main one.
    std::unique_ptr<db::Connection> m_pcasp;
    int m_queries = 0;

    TPCASP rules(const QString &uf, const QString &ano = QStringLiteral("2013"))
    {
        // The rules take ownership of the access object, and its queries are added to m_queries.
        return TPCASP(uf, std::make_unique<CountingAccess>(*m_pcasp, m_queries), ano);
    }

private slots:
    void init()
    {
        m_db = std::make_unique<TestDatabase>();
        db::ConnectionParams params;
        params.database = m_db->parametersPath();
        m_pcasp = std::make_unique<db::Connection>(params);
        m_queries = 0;
    }
    void cleanup()
    {
        // The connection is closed before the database it points at is removed.
        m_pcasp.reset();
        m_db.reset();
    }

    void IndiceUF_data()
    {
        QTest::addColumn<QString>("uf");
        QTest::addColumn<int>("index");
        QTest::newRow("first") << "AC" << 0;
        // Indices run from 0 for AC to 26 for TO. Case is ignored, and anything else, the empty
        // string included, gives -1.
        QTest::newRow("pi in lower case") << "pi" << 16;
        QTest::newRow("last") << "TO" << 26;
        QTest::newRow("not a state") << "XX" << -1;
        QTest::newRow("empty") << "" << -1;
    }
    void IndiceUF()
    {
        QFETCH(QString, uf);
        QFETCH(int, index);
        QCOMPARE(TPCASP::IndiceUF(uf), index);
    }

    void TCatec_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("uf");
        QTest::addColumn<QString>("dotted");
        QTest::addColumn<QString>("digits");
        // Without a state, ToString keeps the dotted form. With a state the dots go and zeros are
        // added per state: PI adds 00, so 3.3.90.30.01 becomes 3390300100.
        QTest::newRow("PI adds its sub-item") << "3.3.90.30.01"
                                              << "PI"
                                              << "3.3.90.30.01"
                                              << "3390300100";
        QTest::newRow("PR adds four zeros") << "3.3.90.30.01"
                                            << "PR"
                                            << "3.3.90.30.01"
                                            << "339030010000";
        QTest::newRow("RO adds six zeros") << "3.3.90.30.01"
                                           << "RO"
                                           << "3.3.90.30.01"
                                           << "33903001000000";
        QTest::newRow("TO adds eight zeros") << "3.3.90.30.01"
                                             << "TO"
                                             << "3.3.90.30.01"
                                             << "3390300100000000";
        // A sub-item already in the code is kept, with 02.03 joined into 0203, and no state adds
        // anything to it.
        QTest::newRow("sub-item kept, PI") << "3.3.90.30.01.02.03"
                                           << "PI"
                                           << "3.3.90.30.01.0203"
                                           << "339030010203";
        QTest::newRow("sub-item kept, PR") << "3.3.90.30.01.02.03"
                                           << "PR"
                                           << "3.3.90.30.01.0203"
                                           << "339030010203";
        // Without the fifth group PI still adds two zeros, so 339030 becomes 33903000.
        QTest::newRow("no sub-element") << "3.3.90.30"
                                        << "PI"
                                        << "3.3.90.30"
                                        << "33903000";
        // An unknown state, index -1, gets the same two zeros as PI.
        QTest::newRow("unknown state takes the common sub-item") << "3.3.90.30.01"
                                                                 << "XX"
                                                                 << "3.3.90.30.01"
                                                                 << "3390300100";
    }
    void TCatec()
    {
        QFETCH(QString, code);
        QFETCH(QString, uf);
        QFETCH(QString, dotted);
        QFETCH(QString, digits);
        const ::TCatec c(code);
        QCOMPARE(c.ToString(), dotted);
        QCOMPARE(c.ToString(TPCASP::IndiceUF(uf)), digits);
    }

    void TCodre_data()
    {
        QTest::addColumn<QString>("uf");
        QTest::addColumn<QString>("digits");
        // Removing the dots gives 12 digits, 111202000000. PI keeps the first 8, and the other
        // states tested keep all 12.
        QTest::newRow("PI cuts to 8") << "PI"
                                      << "11120200";
        QTest::newRow("PR keeps 12") << "PR"
                                     << "111202000000";
        QTest::newRow("RO keeps the whole code") << "RO"
                                                 << "111202000000";
        QTest::newRow("TO keeps the whole code") << "TO"
                                                 << "111202000000";
    }
    void TCodre()
    {
        QFETCH(QString, uf);
        QFETCH(QString, digits);
        QCOMPARE(::TCodre(QStringLiteral("1.1.1.2.02.00.00.00")).ToString(TPCASP::IndiceUF(uf)), digits);
    }

    void stateFlags_data()
    {
        QTest::addColumn<QString>("uf");
        QTest::addColumn<QString>("plano");
        QTest::addColumn<bool>("padrao");
        QTest::addColumn<bool>("subdesdobro");
        QTest::newRow("PI keeps its own chart") << "PI"
                                                << "PI" << false << false;
        QTest::newRow("SP is the standard") << "SP"
                                            << "SP" << true << false;
        // PR has no row, and it still uses its own chart while taking the sub-item split.
        QTest::newRow("a state without a row keeps its own") << "PR"
                                                             << "PR" << false << true;
    }
    void stateFlags()
    {
        QFETCH(QString, uf);
        QFETCH(QString, plano);
        QFETCH(bool, padrao);
        QFETCH(bool, subdesdobro);
        TPCASP r = rules(uf);
        QCOMPARE(r.getPlanoUFPadrao(), plano);
        QCOMPARE(r.getReceitaUFPadrao(), plano);
        QCOMPARE(r.getDespesaUFPadrao(), plano);
        QCOMPARE(r.getEstadoUtilizaPlanoPadrao(), padrao);
        QCOMPARE(r.getEstadoUtilizaSubdesdobro(), subdesdobro);
    }

    void onlyAnExactSMeansStandard()
    {
        // Only the plan column gets an exact 'S'. The revenue column gets a lower-case 's', which
        // must not count as the standard.
        m_pcasp->execute(QStringLiteral(
            "UPDATE ESTADOS_PCASP SET UTILIZA_PLANO_PADRAO = 'S', UTILIZA_RECEITA_PADRAO = 's' WHERE UF = 'PI'"));
        TPCASP r = rules(QStringLiteral("PI"));
        // With the standard plan in use, the plan state becomes SP while the revenue state stays
        // PI.
        QCOMPARE(r.getPlanoUFPadrao(), QStringLiteral("SP"));
        QVERIFY(r.getEstadoUtilizaPlanoPadrao());
        QCOMPARE(r.getReceitaUFPadrao(), QStringLiteral("PI"));
    }

    void usesPcasp_data()
    {
        QTest::addColumn<QString>("ano");
        QTest::addColumn<bool>("uses");
        QTest::newRow("first exercise") << "2013" << true;
        QTest::newRow("before it") << "2012" << false;
    }
    void usesPcasp()
    {
        QFETCH(QString, ano);
        QFETCH(bool, uses);
        TPCASP r = rules(QStringLiteral("PI"), ano);
        // Construction may run queries of its own, so only the queries after it are counted.
        const int afterCreate = m_queries;
        QCOMPARE(r.getEstadoUtilizaPcasp(), uses);
        QCOMPARE(r.getEstadoUtilizaPcasp(), uses);
        QCOMPARE(m_queries, afterCreate + 1);   // asked once, then remembered
    }

    void expenseAndRevenueFilters()
    {
        m_pcasp->execute(QStringLiteral(
            "INSERT INTO TABCATEC (CATEC, UF, ANO, EMPENHO_DEBITO, EMPENHO_CREDITO, CONTA_VARIACAO, CONTA_COMPETEN) "
            "VALUES ('3390300100', 'PI', '2013', '/*CONTA*/ LIKE ''3311%''', '/*CONTA*/ = ''O''''Neil''', '331110100', "
            "'213110100')"));
        m_pcasp->execute(QStringLiteral(
            "INSERT INTO TABRECEITA (CODRE, UF, ANO, FILTRO_VARIACAO, FILTRO_COMPETEN, CONTA_VARIACAO, CONTA_COMPETEN) "
            "VALUES ('11120200', 'PI', '2013', '/*CONTA*/ LIKE ''4%''', NULL, '411120200', '')"));
        TPCASP r = rules(QStringLiteral("PI"));
        // The dotted code converted with the PI rule is 3390300100, which matches the CATEC just
        // inserted.
        const auto despesa = r.getFiltroDespesa(QStringLiteral("3.3.90.30.01"));
        QCOMPARE(despesa->getFiltroDebito(), QStringLiteral("BALCO LIKE '3311%'"));
        QCOMPARE(despesa->getFiltroCredito(), QStringLiteral("BALCO = 'O''Neil'"));
        QCOMPARE(despesa->getContaDebito(), QStringLiteral("331110100"));
        QCOMPARE(despesa->getContaCredito(), QStringLiteral("213110100"));
        // The revenue code converted for PI is 11120200, which matches the CODRE just inserted.
        const auto receita = r.getFiltroReceita(QStringLiteral("1.1.1.2.02.00.00.00"));
        QCOMPARE(receita->getFILTRO_BALCO_PATRIM_V(), QStringLiteral("BALCO LIKE '4%'"));
        // A NULL filter column comes back as a null QString.
        QCOMPARE(receita->getFILTRO_BALCO_PATRIM_C(), QString());
        QCOMPARE(receita->getCONTA_BALCO_PATRIM_V(), QStringLiteral("411120200"));

        // A code with a quote is a value like any other, not part of the statement.
        const auto none = r.getFiltroDespesa(QStringLiteral("3'.3"));
        // No row matches the quoted code, so the debit filter comes back empty.
        QCOMPARE(none->getFiltroDebito(), QString());
    }
};

QTEST_GUILESS_MAIN(TestPcasp)
#include "tst_pcasp.moc"
