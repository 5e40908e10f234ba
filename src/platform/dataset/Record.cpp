/*
 * Keeps a small record as two parallel lists, m_names[i] naming m_values[i]. Every lookup goes
 * through indexOf, a linear case-insensitive search, and set either replaces a value or appends
 * one, so each name appears once, in the order it was first set. The factories copy a query's
 * current row or a dataset row by its column or field names.
 */
#include "dataset/Record.h"

#include "dataset/ClientDataSet.h"
#include "db/Database.h"

namespace dataset {

Record::Record(std::initializer_list<std::pair<QString, db::Value>> values)
{
    // A repeated name replaces the earlier value but keeps the first spelling and position: {{"A",
    // 1}, {"a", 2}} gives one field "A" holding 2.
    for (const auto &[name, value] : values)
        set(name, value);
}

Record Record::current(const db::Query &query)
{
    Record r;
    const auto &columns = query.columns();
    for (int i = 0; i < int(columns.size()); ++i)
        r.set(columns[size_t(i)].name, query.value(i));
    return r;
}

Record Record::at(const ClientDataSet &rows, int row)
{
    Record r;
    // An out-of-range row gives an empty record rather than an error.
    if (row < 0 || row >= rows.recordCount())
        return r;
    for (int i = 0; i < int(rows.fields().size()); ++i)
        r.set(rows.fields()[size_t(i)].name, rows.valueAt(row, i));
    return r;
}

qsizetype Record::indexOf(const QString &name) const
{
    for (qsizetype i = 0; i < m_names.size(); ++i)
        if (m_names[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

db::Value Record::value(const QString &name) const
{
    const qsizetype i = indexOf(name);
    // An absent name gives a default-constructed value, a NULL.
    return i < 0 ? db::Value() : m_values[size_t(i)];
}

void Record::set(const QString &name, const db::Value &value)
{
    const qsizetype i = indexOf(name);
    if (i >= 0) {
        m_values[size_t(i)] = value;
        return;
    }
    m_names.append(name);
    m_values.push_back(value);
}

}
