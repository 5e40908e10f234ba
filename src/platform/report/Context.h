#pragma once

#include "db/Value.h"

#include <QString>

namespace report {

namespace detail {
class Engine;
}

// What an element sees while its band is laid out: the row the band reads (a detail its row, a group
// header its group's first row, a group footer its group's last row, the summary the last row, the page
// header the next row to print), the report's parameters, the report-header record and the sums of
// the band's scope (its group, or the whole report for page bands and the summary).
class Context {
public:
    int row() const { return m_row; }                 // -1 when there is none (no data)
    db::Value field(const QString &column) const;     // NULL when no row or no such column
    db::Value parameter(const QString &name) const;   // NULL when not set
    db::Value header(const QString &column) const;    // of the report-header record
    // Exact sum of a column over the printed rows of the scope (rows of hidden groups do not count;
    // NULL counts as 0).
    db::Decimal sum(const QString &column) const;
    int count() const;                                    // printed rows of the scope
    int detailNumber() const { return m_detailNumber; }   // 1, 2, ... for printed details; 0 elsewhere
    int pageNumber() const { return m_page; }             // 1-based

private:
    friend class detail::Engine;
    const detail::Engine *m_engine = nullptr;
    int m_row = -1;
    int m_first = 0, m_end = 0;   // the scope's rows [first, end)
    int m_detailNumber = 0;
    int m_page = 1;
};

// Shading of every second detail line, the first unshaded: use as a box's visibility.
inline bool evenDetail(const Context &c)
{
    return c.detailNumber() % 2 == 0;
}

}
