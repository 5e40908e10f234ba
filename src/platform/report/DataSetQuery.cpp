#include "db/Database.h"
#include "report/DataSet.h"

// Kept apart from DataSet.cpp so that reports built from computed rows do not pull in the database.
namespace report {

DataSet DataSet::fromQuery(db::Query &query)
{
    QStringList names;
    for (const db::Column &c : query.columns())
        names.append(c.name);
    DataSet data(names);
    const int n = int(names.size());
    while (query.next()) {
        std::vector<db::Value> row;
        row.reserve(n);
        for (int i = 0; i < n; ++i)
            row.push_back(query.value(i));
        data.append(std::move(row));
    }
    return data;
}

}
