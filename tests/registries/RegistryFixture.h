#pragma once

#include "registries/SaveErrors.h"
#include "shell/core/Installation.h"
#include "support/TestDatabase.h"

#include <QDate>
#include <exception>

// A few rows every registry test starts from: one entity, budget units in use (one of them without
// SAGRES code, one in a power beginning with 9) and agents whose names carry quotes, accents, % and _.
namespace fixture {

// A test's database with the product installed beside it: the program runs from that folder while the
// fixture lives.
struct InstalledProduct : TestDatabase {
    const QString product = installProduct();

    InstalledProduct() { installation::setExecutableFolder(product); }
    ~InstalledProduct() { installation::setExecutableFolder({}); }
};

inline void addUnit(db::Connection &c, const QString &poder, const QString &orgao, const QString &unidade,
                    const QString &nome, const db::Value &codaudesp, int ficha)
{
    const QString codlo = poder + orgao + unidade;
    c.execute({QStringLiteral("INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME, CODAUDESP) "
                              "VALUES (?, ?, ?, ?, ?, ?)"),
               {poder, orgao, unidade, codlo, nome, codaudesp}});
    c.execute(
        {QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA) VALUES (?, 1, ?, 'N')"), {ficha, codlo}});
}

inline void units(db::Connection &c)
{
    c.execute(QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP) VALUES (1, 'PREFEITURA', 101)"));
    addUnit(c, "02", "001", "01", QStringLiteral("SECRETARIA DE EDUCAÇÃO"), 20010, 1);
    addUnit(c, "02", "002", "01", QStringLiteral("SECRETARIA D'ÁGUA"), 20020, 2);
    addUnit(c, "02", "003", "01", QStringLiteral("FUNDO SEM CODIGO"), {}, 3);
    addUnit(c, "91", "001", "01", QStringLiteral("CAMARA 100% LEGISLATIVA"), 91001, 4);
}

inline qint64 addAgent(db::Connection &c, const QString &nome, const QString &cpf = QStringLiteral("529.982.247-25"),
                       const QString &tipo = QStringLiteral("1"))
{
    db::Transaction tx(c);
    db::Query q =
        db::Query::prepared(tx, QStringLiteral("INSERT INTO ROZOV_AGENTEPOLITICO (CODIGO, CPF, NOME, TIPO, DATA) "
                                               "VALUES (0, ?, ?, ?, ?) RETURNING CODIGO"));
    q.execute({cpf, nome, tipo, QDate(2013, 1, 10)});
    q.next();
    const qint64 code = q.integer(0);
    q.close();
    tx.commit();
    return code;
}

inline qint64 count(db::Connection &c, const QString &table, const QString &where = {},
                    const std::vector<db::Value> &params = {})
{
    return db::one<qint64>(
        c,
        {QStringLiteral("SELECT COUNT(*) FROM ") + table + (where.isEmpty() ? QString() : " WHERE " + where), params});
}

// A registry action the database refuses: the refusal of the expected kind, told to the user as the form
// that started the action tells it. Null when nothing was refused; a refusal of another kind goes on to
// fail the test.
template <typename Failure, typename Action>
std::exception_ptr refused(Action &&action, registries::Attempt attempt = registries::Attempt::Save)
{
    try {
        action();
    } catch (const Failure &) {
        registries::tellSaveFailure(std::current_exception(), attempt);
        return std::current_exception();
    }
    return {};
}

}
