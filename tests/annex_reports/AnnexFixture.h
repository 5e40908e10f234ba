/*
 * Builds the starting point of the annex report tests. executeAll runs a list of statements in one
 * transaction, and insereFixtureAnexos fills a fresh test database with a fixed municipality.
 * DmDeTeste points the data module's connection at that database with the exercise set to 2013.
 * AnnexTest ties these together: prepareDatabase inserts the shared fixture, then each extra row
 * function the test passes, and only then creates the data module. The module is therefore built
 * over a database that already holds every row.
 */
#pragma once

#include "shell/BaseDados.h"
#include "support/TestDatabase.h"

#include <QObject>
#include <QStringList>
#include <initializer_list>
#include <memory>

// Runs a test's statements in one transaction.
inline void executeAll(db::Connection &c, const QStringList &sql)
{
    // Statements run on the transaction rather than on the connection, so the single commit covers
    // all of them, and it is reached only after every statement has run without throwing.
    db::Transaction t(c);
    for (const QString &s : sql)
        t.execute(s);
    t.commit();
}

// A small municipality for the annexes: two entities, three units, links in two groups, expense
// records with credit changes, commitments, annulments and payments around September 2013.
inline void insereFixtureAnexos(db::Connection &c)
{
    // Worked totals for ficha 2: credit changes with IE 1 add 10 + 200 + 100 = 310, and those with
    // IE 4 subtract 50 + 30 = 80; before September the net is 10 + 200 - 50 = 160, and within
    // September it is 100 - 30 = 70. Commitment 1 on ficha 1 holds 600, paid 400 in March, and
    // commitment 2 refers to it through PKEMPA with -300 in September. Commitment 3 (400, SUBEM 2)
    // has two DESSUB rows: 100 paid 20.09 and 50 paid 10.10. Commitment 7 is dated September but
    // paid in October.
    const QStringList sql = {
        "INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (1, 'PREFEITURA MUNICIPAL')",
        "INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (3, 'FUNDO MUNICIPAL DE SAUDE')",
        "INSERT INTO TABPODER (PODER, NOME) VALUES ('01', 'EXECUTIVO')",
        "INSERT INTO TABORGAO (PODER, ORGAO, NOME) VALUES ('01', '001', 'GABINETE DO PREFEITO')",
        "INSERT INTO TABORGAO (PODER, ORGAO, NOME) VALUES ('01', '002', 'SECRETARIA DE SAUDE')",
        "INSERT INTO TABORGAO (PODER, ORGAO, NOME) VALUES ('01', '99', 'RESERVA')",
        "INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME) VALUES ('01', '001', '01', '0100101', 'GABINETE')",
        "INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME) VALUES ('01', '002', '01', '0100201', 'FUNDO DE "
        "SAUDE')",
        "INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME) VALUES ('01', '99', '01', '019901', 'RESERVA DE "
        "CONTINGENCIA')",
        "INSERT INTO VINGRUPO (VINGRUPO, VINGRUPONOME) VALUES ('001', 'RECURSOS ORDINARIOS')",
        "INSERT INTO VINGRUPO (VINGRUPO, VINGRUPONOME) VALUES ('002', 'SAUDE')",
        "INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES ('001', '001', 'TESOURO')",
        "INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES ('001', '002', 'FPM')",
        "INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES ('002', '001', 'SUS')",
        "INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES ('002', '002', 'MDE')",
        "INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES ('003', '001', 'SEM GRUPO')",
        // ficha, entity, unit, classification, appropriation, link
        "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, "
        "CFPRO, "
        "CATEC, DOTAC, EXTRA, VINGRUPO, VINCODIGO) VALUES (1, 1, '0100101', '01', '001', '01', '04', '122', '0001', "
        "'2001', '04.122.0001.2001', '3.3.90.30.00', 1000.00, 'N', '001', '001')",
        "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, "
        "CFPRO, "
        "CATEC, DOTAC, EXTRA, VINGRUPO, VINCODIGO) VALUES (2, 1, '0100101', '01', '001', '01', '04', '122', '0001', "
        "'2002', '04.122.0001.2002', '3.3.90.39.00', 500.00, 'N', '001', '002')",
        "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, "
        "CFPRO, "
        "CATEC, DOTAC, EXTRA, VINGRUPO, VINCODIGO) VALUES (3, 3, '0100201', '01', '002', '01', '10', '301', '0002', "
        "'2003', '10.301.0002.2003', '3.3.90.30.00', 2000.00, 'N', '002', '001')",
        // no link: never in the annex
        "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, "
        "CFPRO, "
        "CATEC, DOTAC, EXTRA) VALUES (4, 1, '0100201', '01', '002', '01', '10', '301', '0002', '2004', "
        "'10.301.0002.2004', '3.3.90.30.00', 700.00, 'N')",
        // no programmatic classification: not listed
        "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, PODER, ORGAO, UNIDADE, FUNCAO, DOTAC, EXTRA, VINGRUPO, VINCODIGO) "
        "VALUES (5, 1, '0100101', '01', '001', '01', '04', 900.00, 'N', '001', '001')",
        // organ 99: its payments never count
        "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, "
        "CFPRO, "
        "CATEC, DOTAC, EXTRA, VINGRUPO, VINCODIGO) VALUES (6, 1, '019901', '01', '99', '01', '99', '999', '9999', "
        "'9999', '99.999.9999.9999', '9.9.99.99.99', 300.00, 'N', '001', '001')",
        "INSERT INTO DESALD (FICHA, IE, VALOR, DTLAN) VALUES (2, 1, 10.00, '15.01.2013')",
        "INSERT INTO DESALD (FICHA, IE, VALOR, DTLAN) VALUES (2, 1, 200.00, '10.08.2013')",
        "INSERT INTO DESALD (FICHA, IE, VALOR, DTLAN) VALUES (2, 4, -50.00, '20.08.2013')",
        "INSERT INTO DESALD (FICHA, IE, VALOR, DTLAN) VALUES (2, 1, 100.00, '05.09.2013')",
        "INSERT INTO DESALD (FICHA, IE, VALOR, DTLAN) VALUES (2, 4, -30.00, '25.09.2013')",
        "INSERT INTO DESALD (FICHA, IE, VALOR, DTLAN) VALUES (4, 1, 999.00, '01.08.2013')",
        "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, VADEM, VAPAG, DTPAG, SUBEM) "
        "VALUES (1, 1, 1, '10.02.2013', 600.00, 400.00, '15.03.2013', 0)",
        "INSERT INTO DESPES (PKEMP, PKEMPA, NEMPG, FICHA, DATAE, VADEM, VAPAG, SUBEM) "
        "VALUES (2, 1, 2, 1, '12.09.2013', -300.00, 0, 0)",
        "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, VADEM, VAPAG, SUBEM) VALUES (3, 3, 1, '03.09.2013', 400.00, "
        "0, 2)",
        "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, VADEM, VAPAG, DTPAG, SUBEM) "
        "VALUES (4, 4, 3, '05.09.2013', 800.00, 800.00, '20.09.2013', 0)",
        "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, VADEM, VAPAG, DTPAG, SUBEM) "
        "VALUES (5, 5, 6, '05.09.2013', 300.00, 300.00, '20.09.2013', 0)",
        "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, VADEM, VAPAG, DTPAG, SUBEM) "
        "VALUES (6, 6, 4, '05.09.2013', 100.00, 100.00, '06.09.2013', 0)",
        "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, VADEM, VAPAG, DTPAG, SUBEM) "
        "VALUES (7, 7, 3, '01.09.2013', 50.00, 50.00, '02.10.2013', 0)",
        "INSERT INTO DESSUB (PKEMP, NUMSUB, DTPAG, VAPAG) VALUES (3, 1, '20.09.2013', 100.00)",
        "INSERT INTO DESSUB (PKEMP, NUMSUB, DTPAG, VAPAG) VALUES (3, 2, '10.10.2013', 50.00)",
    };
    // All the rows go in one transaction; their dates are written day.month.year.
    executeAll(c, sql);
}

// The data module over a test database, as the annexes reach it.
struct DmDeTeste {
    explicit DmDeTeste(TestDatabase &database)
    {
        // The hook run before connecting becomes a no-op, and the connection then takes the test
        // database's parameters.
        tdm.Conexao.setBeforeConnect([](db::Connection &) {});
        tdm.Conexao.setParams(database.params());
        // The exercise matches the 2013 dates of the fixture rows.
        AnoExercicio = QStringLiteral("2013");
        TituloResolucao = QStringLiteral("Resolução TCE/PI Nº 1.605/2013");
    }
    // Constructed before the constructor body runs, so its Conexao can be configured there.
    Tdm tdm;
};

// What every annex test starts from: a fresh database with the municipality above and the test's own
// rows, and the data module over it. A test derives from it and calls prepareDatabase in its initTestCase.
class AnnexTest : public QObject {
protected:
    using Rows = void (*)(db::Connection &);

    // Takes plain function pointers, so a test passes its own insert functions; the default empty
    // list inserts only the fixture.
    void prepareDatabase(std::initializer_list<Rows> rows = {})
    {
        insereFixtureAnexos(m_db.connection());
        // Run in the given order, after the fixture, each on the same connection.
        for (Rows insert : rows)
            insert(m_db.connection());
        // Created last, once every row is in place.
        m_dm = std::make_unique<DmDeTeste>(m_db);
    }

    // A member of the test object, so every test function of the class shares this database.
    TestDatabase m_db;
    // Null until prepareDatabase creates it.
    std::unique_ptr<DmDeTeste> m_dm;
};
