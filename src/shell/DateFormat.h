#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>

// The process's short date format, fixed to "dd/mm/yyyy" at start-up. The export and the annexes build
// and parse dates as text through these functions only, so the separator is always "/".
namespace dateformat {

// The format in Qt notation ("dd/MM/yyyy").
QString shortDateFormat();

// "dd/mm/yyyy".
QString toText(const QDate &date);
// "dd/mm/yyyy", then " hh:mm:ss" unless the time is midnight.
QString toText(const QDateTime &dateTime);

// A date typed or stored as "dd/mm/yyyy" (day and month may have one digit); nothing when it is not a date.
std::optional<QDate> parse(const QString &text);

}
