/*
 * Bounds a period of whole days in SQL: the first day with ">=", the day after the last with "<".
 */
#include "shell/Period.h"

namespace period {

QDate end(const QDate &lastDay)
{
    return lastDay.addDays(1);
}

db::Sql within(const QString &column, const QDate &firstDay, const QDate &lastDay)
{
    return db::Sql(column + QStringLiteral(" >= ? AND ") + column + QStringLiteral(" < ?"),
                   {db::Value(firstDay), db::Value(end(lastDay))});
}

}
