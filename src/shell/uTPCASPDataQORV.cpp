/*
 * Runs a rule's statement on the held connection and returns its rows.
 */
#include "shell/uTPCASPDataQORV.h"

#include "dataset/Provider.h"

dataset::ClientDataSet TPCASPDataQORV::getDados(const db::Sql &statement)
{
    db::Query query(m_connection, statement);
    query.execute();
    return dataset::rowsOf(query);
}
