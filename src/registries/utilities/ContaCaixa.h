#pragma once

#include <QString>

namespace db {
class Connection;
}

// The court's general cash account of the client record (CADCLI.TCEPICAIXA): the accounting code
// followed by the entity's two digits, free text of up to 20 characters.
namespace registries {

class ContaCaixa {
public:
    explicit ContaCaixa(db::Connection &connection);

    // Reads the client record; its current value.
    QString le();
    // Writes the value (empty: none) to the record read; true when exactly that row was updated.
    // Success and a missing record are told to the user; the database's refusal is thrown, for the form to tell
    // (a text it cannot hold names the field).
    bool grava(const QString &codigo);

private:
    db::Connection &m_connection;
    QString m_cgc;
};

}
