/*
 * Converts a Value's stored variant to text, integer, decimal, double, date or timestamp. A value
 * that cannot convert gives the target's empty result (empty text, 0, a default Decimal, an
 * invalid date) rather than an error. Texts are read leniently: numbers with a comma or a point,
 * and dates in several formats. For text, byte arrays are decoded as Windows-1252; for numbers
 * they are read as Latin-1.
 */
#include "db/Value.h"

#include "text/Cp1252.h"

#include <QLocale>
#include <cmath>

namespace db {

namespace {

// Overloaded merges the lambdas into one visitor. std::visit does not compile if an alternative
// has no matching lambda, so a type added to Storage forces every conversion below to handle it.
template <class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

const QString kDate = QStringLiteral("dd/MM/yyyy");
const QString kDateTime = QStringLiteral("dd/MM/yyyy HH:mm:ss");

// Exact parsing is tried first. Only when it fails does the text go through double and come back
// as fixed text with 6 decimals. For example, "1,5e3" becomes "1.5e3", then 1500, then
// "1500.000000".
std::optional<Decimal> parseNumber(const QString &text)
{
    if (auto d = Decimal::parse(text))
        return d;
    // Exponents and long fractions: go through double, as the text itself is not exact anyway.
    bool ok = false;
    const double v = QString(text).replace(u',', u'.').trimmed().toDouble(&ok);
    // Values of 1e17 or more, infinities and texts that are not numbers give nullopt, which the
    // callers turn into an empty Decimal or 0.
    if (!ok || !std::isfinite(v) || std::fabs(v) >= 1e17)
        return std::nullopt;
    return Decimal::parse(QString::number(v, 'f', 6));
}

Decimal fromDouble(double v)
{
    // Non-finite and out-of-range doubles give the default Decimal.
    if (!std::isfinite(v) || std::fabs(v) >= 1e17)
        return Decimal();
    // The shortest text that gives the double back, so 0.1 becomes 0.1 and not 0.1000000000000000055.
    QString text = QString::number(v, 'g', QLocale::FloatingPointShortest);
    // The shortest form falls back to an exponent for very small or very large values, which is
    // not read as a plain decimal. For example, 1e-7 gives "1e-07", so fixed notation with 6
    // decimals is used instead, here "0.000000".
    if (text.contains(u'e'))
        text = QString::number(v, 'f', 6);
    return Decimal::parse(text).value_or(Decimal());
}

QDate parseDate(const QString &text)
{
    const QString t = text.trimmed();
    // Only the first 10 characters are tried, so "31/12/2024 10:00" still reads as a date. The
    // first valid format wins, and day/month/year is tried before ISO.
    for (const QString &format : {kDate, QStringLiteral("yyyy-MM-dd"), QStringLiteral("dd.MM.yyyy")}) {
        const QDate d = QDate::fromString(t.left(10), format);
        if (d.isValid())
            return d;
    }
    return {};
}

QDateTime parseDateTime(const QString &text)
{
    const QString t = text.trimmed();
    for (const QString &format : {kDateTime, QStringLiteral("yyyy-MM-dd HH:mm:ss"),
                                  QStringLiteral("yyyy-MM-ddTHH:mm:ss"), QStringLiteral("dd.MM.yyyy HH:mm:ss")}) {
        const QDateTime dt = QDateTime::fromString(t, format);
        if (dt.isValid())
            return dt;
    }
    // A text holding only a date becomes that date at midnight.
    const QDate d = parseDate(t);
    return d.isValid() ? QDateTime(d, QTime(0, 0)) : QDateTime();
}

}

QString Value::toString() const
{
    return std::visit(Overloaded{
                          [](std::monostate) { return QString(); },
                          [](const QString &v) { return v; },
                          [](qint64 v) { return QString::number(v); },
                          [](Decimal v) { return v.toString(); },
                          [](QDate v) { return v.toString(kDate); },
                          [](const QDateTime &v) {
                              // A timestamp at exactly midnight prints as a bare date, the same
                              // text a QDate of that day gives.
                              return v.time() == QTime(0, 0) ? v.date().toString(kDate) : v.toString(kDateTime);
                          },
                          [](double v) { return QString::number(v, 'g', 15); },
                          [](const QByteArray &v) { return cp1252::decode(v); },
                      },
                      m_v);
}

qint64 Value::toInteger() const
{
    return std::visit(Overloaded{
                          [](std::monostate) { return qint64(0); },
                          [](const QString &v) { return parseNumber(v).value_or(Decimal()).rescaled(0).units(); },
                          [](qint64 v) { return v; },
                          [](Decimal v) { return v.rescaled(0).units(); },
                          [](QDate) { return qint64(0); },
                          [](const QDateTime &) { return qint64(0); },
                          [](double v) { return std::isfinite(v) ? qint64(std::llround(v)) : qint64(0); },
                          [](const QByteArray &v) {
                              return parseNumber(QString::fromLatin1(v)).value_or(Decimal()).rescaled(0).units();
                          },
                      },
                      m_v);
}

Decimal Value::toDecimal() const
{
    return std::visit(Overloaded{
                          [](std::monostate) { return Decimal(); },
                          [](const QString &v) { return parseNumber(v).value_or(Decimal()); },
                          [](qint64 v) { return Decimal::fromInt(v); },
                          [](Decimal v) { return v; },
                          [](QDate) { return Decimal(); },
                          [](const QDateTime &) { return Decimal(); },
                          [](double v) { return fromDouble(v); },
                          [](const QByteArray &v) { return parseNumber(QString::fromLatin1(v)).value_or(Decimal()); },
                      },
                      m_v);
}

double Value::toDouble() const
{
    return std::visit(Overloaded{
                          [](std::monostate) { return 0.0; },
                          [](const QString &v) {
                              bool ok = false;
                              // Unlike toDecimal, this path has no 1e17 limit; a comma is still
                              // read as the decimal point.
                              const double d = QString(v).replace(u',', u'.').trimmed().toDouble(&ok);
                              return ok ? d : 0.0;
                          },
                          [](qint64 v) { return double(v); },
                          [](Decimal v) { return v.toDouble(); },
                          [](QDate) { return 0.0; },
                          [](const QDateTime &) { return 0.0; },
                          [](double v) { return v; },
                          [](const QByteArray &v) {
                              bool ok = false;
                              // Byte arrays do not have commas replaced, so "1,5" gives 0.0 here,
                              // while toDecimal reads it as 1.5.
                              const double d = v.trimmed().toDouble(&ok);
                              return ok ? d : 0.0;
                          },
                      },
                      m_v);
}

QDate Value::toDate() const
{
    // Only dates, timestamps and texts convert; numbers and byte arrays give an invalid date.
    if (const QDate *d = std::get_if<QDate>(&m_v))
        return *d;
    if (const QDateTime *dt = std::get_if<QDateTime>(&m_v))
        return dt->date();
    if (const QString *s = std::get_if<QString>(&m_v))
        return parseDate(*s);
    return {};
}

QDateTime Value::toDateTime() const
{
    if (const QDateTime *dt = std::get_if<QDateTime>(&m_v))
        return *dt;
    if (const QDate *d = std::get_if<QDate>(&m_v))
        return QDateTime(*d, QTime(0, 0));
    if (const QString *s = std::get_if<QString>(&m_v))
        return parseDateTime(*s);
    return {};
}

}
