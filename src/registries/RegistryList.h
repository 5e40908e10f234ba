#pragma once

#include "db/Database.h"

#include <QStringList>
#include <vector>

namespace registries {

// The rows of a list or search result, read at once, with a current row (-1 when empty).
class RegistryList {
public:
    // Runs the statement on the connection and keeps its rows; the current row becomes the first.
    void open(db::Connection &connection, const QString &sql, const std::vector<db::Value> &params = {});
    void close();

    bool isOpen() const { return m_open; }
    int count() const { return int(m_rows.size()); }
    const QStringList &columns() const { return m_columns; }
    const std::vector<db::Value> &row(int i) const { return m_rows[size_t(i)]; }
    db::Value value(int row, const QString &column) const;
    int columnIndex(const QString &column) const;

    // Orders the rows by a column (the list's title click); the current row stays the same row.
    void sortBy(const QString &column, bool descending);
    QString sortColumn() const { return m_sortColumn; }
    bool sortDescending() const { return m_sortDescending; }

    int current() const { return m_current; }
    void setCurrent(int row);
    // Moves to the row whose column equals the value; false (current unchanged) when there is none.
    bool locate(const QString &column, const db::Value &value);

private:
    bool m_open = false;
    QStringList m_columns;
    std::vector<std::vector<db::Value>> m_rows;
    int m_current = -1;
    QString m_sortColumn;
    bool m_sortDescending = false;
};

}
