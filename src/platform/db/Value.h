#pragma once

#include "db/Decimal.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <variant>

namespace db {

// One value going into or coming out of the database: a bound parameter, a field of a row.
// A default-constructed Value (or one made from nullptr) is SQL NULL.
class Value {
public:
    using Storage = std::variant<std::monostate, QString, qint64, Decimal, QDate, QDateTime, double, QByteArray>;

    Value() = default;
    Value(std::nullptr_t) { }
    Value(const QString &v) : m_v(v) { }
    Value(const char *v) : m_v(QString::fromUtf8(v)) { }
    Value(int v) : m_v(qint64(v)) { }
    Value(qint64 v) : m_v(v) { }
    Value(Decimal v) : m_v(v) { }
    Value(QDate v) : m_v(v.isValid() ? Storage(v) : Storage()) { }
    Value(const QDateTime &v) : m_v(v.isValid() ? Storage(v) : Storage()) { }
    Value(double v) : m_v(v) { }
    Value(const QByteArray &v) : m_v(v) { }

    bool isNull() const { return std::holds_alternative<std::monostate>(m_v); }
    const Storage &storage() const { return m_v; }
    template <typename T>
    bool is() const
    {
        return std::holds_alternative<T>(m_v);
    }

    // Conversions used by grids, reports and formatters. NULL gives an empty text, 0, an invalid date.
    // toString: texts as stored, integers in decimal, decimals with '.' and their scale,
    // dates "dd/mm/yyyy", timestamps "dd/mm/yyyy hh:mm:ss" (time left out at midnight).
    QString toString() const;
    qint64 toInteger() const;    // decimals are rounded half away from zero; texts parsed (0 when not a number)
    Decimal toDecimal() const;   // integers at scale 0; texts parsed
    double toDouble() const;
    QDate toDate() const;           // the date part of a timestamp
    QDateTime toDateTime() const;   // a date at midnight

    friend bool operator==(const Value &a, const Value &b) { return a.m_v == b.m_v; }

private:
    Storage m_v;
};

}
