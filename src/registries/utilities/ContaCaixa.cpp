/*
 * Reads and writes the client record's cash account code. le remembers the record's CGC so that
 * grava updates that same row, which means le must run before grava.
 */
#include "registries/utilities/ContaCaixa.h"

#include "db/Database.h"
#include "registries/SaveErrors.h"
#include "ui/MessageBox.h"

namespace registries {

ContaCaixa::ContaCaixa(db::Connection &connection) : m_connection(connection) { }

QString ContaCaixa::le()
{
    const auto cliente =
        db::zeroOrOne<QString, QString>(m_connection, QStringLiteral("SELECT CGC, TCEPICAIXA FROM CADCLI"));
    // No client row: the remembered key is cleared and the value returned is empty.
    if (!cliente) {
        m_cgc.clear();
        return {};
    }
    m_cgc = std::get<0>(*cliente);
    return std::get<1>(*cliente);
}

bool ContaCaixa::grava(const QString &codigo)
{
    db::Transaction tx(m_connection);
    // An empty code is written as the default Value, meaning none, not as empty text.
    const db::Value valor = codigo.isEmpty() ? db::Value() : db::Value(codigo);
    int linhas = 0;
    try {
        linhas = tx.execute({QStringLiteral("UPDATE CADCLI SET TCEPICAIXA = ? WHERE CGC = ?"), {valor, m_cgc}});
    } catch (const db::TextRefused &e) {
        throw e.named(QStringLiteral("Código da Conta Contábil"));
    }
    // Any count other than one, whether no rows or several sharing the CGC, is rolled back and not
    // saved.
    if (linhas != 1) {
        tx.rollback();
        ui::show({QStringLiteral("O Registro do Cliente não foi Encontrado. A Alteração não foi Salva."),
                  QStringLiteral("Atenção"), ui::Icon::Warning, ui::Buttons::Ok});
        return false;
    }
    tx.commit();
    ui::inform(QStringLiteral("Alteração Salva Com Sucesso!"));
    return true;
}

}
