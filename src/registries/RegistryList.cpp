/*
 * Keeps the full result of one statement in memory as upper-cased column names and rows of values.
 * It also tracks a current row, which is -1 when there are no rows. open replaces everything, and
 * sortBy reorders the rows in place while following the current row. value, setCurrent and locate
 * work on the rows held, never on the database.
 */
#include "registries/RegistryList.h"

#include <algorithm>

namespace registries {

void RegistryList::open(db::Connection &connection, const QString &sql, const std::vector<db::Value> &params)
{
    // Clearing first keeps the columns and rows of an earlier statement from mixing with the new
    // ones.
    close();
    db::Query q(connection, sql);
    q.execute(params);
    for (const db::Column &c : q.columns())
        m_columns << c.name.toUpper();
    while (q.next()) {
        std::vector<db::Value> row;
        row.reserve(m_columns.size());
        for (int i = 0; i < m_columns.size(); ++i)
            row.push_back(q.value(i));
        m_rows.push_back(std::move(row));
    }
    m_open = true;
    m_current = m_rows.empty() ? -1 : 0;
    // A freshly read list is in the statement's order, so any earlier sort indication no longer
    // applies.
    m_sortColumn.clear();
    m_sortDescending = false;
}

static int compare(const db::Value &a, const db::Value &b)
{
    if (a.isNull() || b.isNull())
        return int(!a.isNull()) - int(!b.isNull());
    if (a.is<qint64>() && b.is<qint64>())
        return a.toInteger() < b.toInteger() ? -1 : a.toInteger() > b.toInteger();
    if (a.is<QDate>() && b.is<QDate>())
        return a.toDate() < b.toDate() ? -1 : a.toDate() > b.toDate();
    // Mixed or other types fall back to a case-insensitive comparison of their text.
    return QString::compare(a.toString(), b.toString(), Qt::CaseInsensitive);
}

void RegistryList::sortBy(const QString &column, bool descending)
{
    const int c = columnIndex(column);
    if (c < 0)
        return;
    // The current row is copied by value, because sorting moves rows and its index would then
    // point elsewhere.
    const std::vector<db::Value> keep = m_current >= 0 ? m_rows[size_t(m_current)] : std::vector<db::Value>();
    std::stable_sort(m_rows.begin(), m_rows.end(), [c, descending](const auto &a, const auto &b) {
        const int r = compare(a[size_t(c)], b[size_t(c)]);
        return descending ? r > 0 : r < 0;
    });
    if (!keep.empty())
        m_current = int(std::find(m_rows.begin(), m_rows.end(), keep) - m_rows.begin());
    m_sortColumn = column.toUpper();
    m_sortDescending = descending;
}

void RegistryList::close()
{
    m_open = false;
    m_columns.clear();
    m_rows.clear();
    m_current = -1;
}

int RegistryList::columnIndex(const QString &column) const
{
    return m_columns.indexOf(column.toUpper());
}

db::Value RegistryList::value(int row, const QString &column) const
{
    const int c = columnIndex(column);
    // A row out of range or an unknown column gives a null value rather than failing.
    if (row < 0 || row >= count() || c < 0)
        return {};
    return m_rows[size_t(row)][size_t(c)];
}

void RegistryList::setCurrent(int row)
{
    // Clamps into range. For example, with 5 rows setCurrent(7) selects row 4, and any request on
    // an empty list gives -1.
    m_current = m_rows.empty() ? -1 : qBound(0, row, count() - 1);
}

bool RegistryList::locate(const QString &column, const db::Value &value)
{
    const int c = columnIndex(column);
    if (c < 0 || value.isNull())
        return false;
    for (int i = 0; i < count(); ++i)
        if (m_rows[size_t(i)][size_t(c)].toString() == value.toString()) {
            m_current = i;
            return true;
        }
    return false;
}

}
