#include "shell/uTPCASPDataQORV.h"

std::vector<shell::Record> TPCASPDataQORV::getDados(const QString &sql, const std::vector<db::Value> &params)
{
    return shell::selectRecords(m_connection, sql, params);
}
