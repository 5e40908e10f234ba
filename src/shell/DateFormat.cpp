/*
 * Formats and parses dates as day/month/four-digit year text through one fixed format, with the
 * time added only when it is not midnight.
 */
#include "shell/DateFormat.h"

#include <QRegularExpression>

namespace dateformat {

QString shortDateFormat()
{
    return QStringLiteral("dd/MM/yyyy");
}

QString toText(const QDate &date)
{
    return date.isValid() ? date.toString(shortDateFormat()) : QString();
}

QString toText(const QDateTime &dateTime)
{
    if (!dateTime.isValid())
        return {};
    QString text = toText(dateTime.date());
    // A date-only value held as a QDateTime has a midnight time and prints just like a QDate.
    if (dateTime.time() != QTime(0, 0))
        text += dateTime.time().toString(QStringLiteral(" hh:mm:ss"));
    return text;
}

std::optional<QDate> parse(const QString &text)
{
    // Surrounding spaces are allowed, day and month may have one or two digits, and the year must
    // have exactly four.
    static const QRegularExpression shape(QStringLiteral("^\\s*(\\d{1,2})/(\\d{1,2})/(\\d{4})\\s*$"));
    const auto m = shape.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const QDate date(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
    // The pattern accepts any numbers, so "31/02/2024" matches but gives an invalid QDate and
    // returns nothing.
    if (!date.isValid())
        return std::nullopt;
    return date;
}

}
