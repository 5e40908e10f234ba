#include "shell/uTPCASPDataQORV.h"

#include "dataset/Provider.h"

dataset::ClientDataSet TPCASPDataQORV::getDados(const QString &sql, const std::vector<db::Value> &params)
{
    db::Query query(m_connection, sql);
    query.execute(params);
    return dataset::rowsOf(query);
}
