#pragma once

#include <QString>
#include <QtGlobal>
#include <compare>
#include <optional>

namespace db {

// An exact fixed-point number as Firebird keeps NUMERIC/DECIMAL: an integer count of units
// and a scale (number of decimal places, 0 to 18). Amounts never pass through double.
class Decimal {
public:
    constexpr Decimal() = default;
    constexpr Decimal(qint64 units, int scale) : m_units(units), m_scale(scale) { }
    static constexpr Decimal fromInt(qint64 value) { return Decimal(value, 0); }

    // Parses "-1234.5", "1234,50", "+0.001"; either '.' or ',' is taken as the decimal separator.
    // Empty or malformed text gives nullopt.
    static std::optional<Decimal> parse(QStringView text);

    qint64 units() const { return m_units; }
    int scale() const { return m_scale; }
    bool isZero() const { return m_units == 0; }
    int sign() const { return (m_units > 0) - (m_units < 0); }

    // The same value at another scale; dropping digits rounds half away from zero.
    Decimal rescaled(int scale) const;

    // Plain text with '.' (or the given separator) and exactly scale() decimals, no grouping: "-1234.50".
    QString toString(QChar separator = u'.') const;
    double toDouble() const;

    Decimal operator-() const { return Decimal(-m_units, m_scale); }
    friend Decimal operator+(Decimal a, Decimal b);
    friend Decimal operator-(Decimal a, Decimal b);
    Decimal &operator+=(Decimal b) { return *this = *this + b; }
    Decimal &operator-=(Decimal b) { return *this = *this - b; }
    // Product of two decimals keeps the sum of the scales (capped at 18, rounding the rest).
    friend Decimal operator*(Decimal a, Decimal b);

    friend std::strong_ordering operator<=>(Decimal a, Decimal b);
    friend bool operator==(Decimal a, Decimal b) { return (a <=> b) == 0; }

private:
    qint64 m_units = 0;
    int m_scale = 0;
};

}
