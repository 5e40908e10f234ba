/*
 * DataSet keeps column names in order, plus a hash from both the exact and the upper-cased
 * spelling to each column index. Lookups therefore try the exact name first and fall back to
 * capitals. Rows are vectors of values indexed by column and may be shorter than the column list.
 * Record stores its values only under upper-cased names.
 */
#include "report/DataSet.h"

namespace report {

DataSet::DataSet(const QStringList &columns)
    : m_columns(columns)
{
    // A repeated name keeps its first column for lookups, as a query's duplicate aliases do.
    for (int i = int(columns.size()) - 1; i >= 0; --i) {
        // Walking from the last column back lets an earlier duplicate overwrite a later one; with
        // columns ID, NAME, ID, "ID" maps to 0.
        m_index.insert(columns[i].toUpper(), i);
        m_index.insert(columns[i], i);
    }
}

int DataSet::columnIndex(const QString &name) const
{
    // Exact spelling first, the common case, and the upper-cased form only when that misses.
    auto it = m_index.constFind(name);
    if (it == m_index.constEnd())
        it = m_index.constFind(name.toUpper());
    return it == m_index.constEnd() ? -1 : it.value();
}

int DataSet::addColumn(const QString &name)
{
    // The check ignores case, so "valor" after "VALOR" reuses the same column.
    const int existing = columnIndex(name);
    if (existing >= 0)
        return existing;
    m_columns.append(name);
    const int index = int(m_columns.size()) - 1;
    m_index.insert(name.toUpper(), index);
    // The exact spelling too, so the usual lookup needs no upper-casing.
    m_index.insert(name, index);
    return index;
}

void DataSet::append(std::vector<db::Value> values)
{
    // Pads a short row with NULLs and drops values beyond the known columns.
    values.resize(m_columns.size());
    m_rows.push_back(std::move(values));
}

void DataSet::append(std::initializer_list<std::pair<QString, db::Value>> values)
{
    std::vector<db::Value> row(m_columns.size());
    for (const auto &[name, value] : values) {
        const int c = addColumn(name);
        // A name new to this call adds a column past the row's initial size, so the row grows to
        // hold it; rows appended earlier stay shorter.
        if (c >= int(row.size()))
            row.resize(c + 1);
        row[c] = value;
    }
    m_rows.push_back(std::move(row));
}

db::Value DataSet::value(int row, int column) const
{
    if (row < 0 || row >= rowCount() || column < 0)
        return {};
    const auto &r = m_rows[row];
    // Rows appended before a column was added are shorter, so a column past a row's end reads as
    // NULL.
    return column < int(r.size()) ? r[column] : db::Value();
}

Record::Record(std::initializer_list<std::pair<QString, db::Value>> values)
{
    for (const auto &[name, value] : values)
        set(name, value);
}

void Record::set(const QString &name, const db::Value &value)
{
    // A later set whose name differs only in case replaces the earlier value.
    m_values.insert(name.toUpper(), value);
}

db::Value Record::value(const QString &name) const
{
    return m_values.value(name.toUpper());
}

bool Record::contains(const QString &name) const
{
    return m_values.contains(name.toUpper());
}

}
