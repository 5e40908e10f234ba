#pragma once

#include "shell/uIPCASP.h"

namespace db {
class Connection;
}

// The rules' queries on the parameter database connection of the data module (ConexaoPCASP).
class TPCASPDataQORV : public IPCASPDataAccess {
public:
    explicit TPCASPDataQORV(db::Connection &connection) : m_connection(connection) { }
    dataset::ClientDataSet getDados(const db::Sql &statement) override;

private:
    db::Connection &m_connection;
};
