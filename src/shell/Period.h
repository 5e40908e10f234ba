#pragma once

#include "db/Sql.h"

#include <QDate>
#include <QString>

// A period of whole days, as every writer, check and annex bounds it in SQL.
//
// A period ends at the end of its last day, and the columns that date the accounting rows are
// timestamps: a payment stamped 15:00 on the 31st belongs to the 31st. So a period is bound as its first
// day with ">=" and the day after its last day with "<", exact at any time of day (however fine the
// column's fractions of a second) and the same for date columns.
namespace period {

// The bound of "column < ?" for a period whose last day is given: the day after it.
QDate end(const QDate &lastDay);

// The period's condition on a column: db::period, under the name the export's and registries' code uses.
inline db::Sql within(const QString &column, const QDate &firstDay, const QDate &lastDay)
{
    return db::period(column, firstDay, lastDay);
}
}
