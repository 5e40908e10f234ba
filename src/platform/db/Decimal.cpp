/*
 * Implements Decimal's fixed-point arithmetic on a signed 64-bit unit count and a scale. It covers
 * parsing text, rescaling, formatting, sums, products and comparison. Operands of different scales
 * are raised to the larger scale before adding or comparing. A result that no longer fits in
 * qint64 throws std::overflow_error instead of wrapping.
 */
#include "db/Decimal.h"

#include <cmath>
#include <stdexcept>

namespace db {

namespace {

// Computes 10^n by repeated multiplication and can run at compile time. An n of 0 or below gives
// 1. The result is exact for n up to 18, the largest power of ten a qint64 holds.
constexpr qint64 pow10(int n)
{
    qint64 r = 1;
    while (n-- > 0)
        r *= 10;
    return r;
}

// Uses the compiler's overflow-checked multiply, so 125 units raised by 2 give 12500. A product
// beyond qint64 throws.
qint64 scaleUp(qint64 units, int by)
{
    qint64 result = 0;
    if (__builtin_mul_overflow(units, pow10(by), &result))
        throw std::overflow_error("decimal overflow");
    return result;
}

// Divides by 10^by rounding half away from zero.
qint64 scaleDown(qint64 units, int by)
{
    // Worked example: -1235 down by 1 gives d 10, q -123 and r -5; since 5*2 >= 10, q becomes
    // -124, so -123.5 rounds to -124.
    const qint64 d = pow10(by);
    qint64 q = units / d;
    const qint64 r = units % d;
    if (r != 0 && (r < 0 ? -r : r) * 2 >= d)
        q += units < 0 ? -1 : 1;
    return q;
}

}

std::optional<Decimal> Decimal::parse(QStringView text)
{
    // Surrounding whitespace is ignored. Empty text, or a lone sign (no digits counted), returns
    // nullopt.
    text = text.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    bool negative = false;
    qsizetype i = 0;
    if (text[0] == u'-' || text[0] == u'+') {
        negative = text[0] == u'-';
        ++i;
    }
    qint64 units = 0;
    // The scale stays -1 until a separator appears, then counts the digits after it. A second
    // separator makes the text malformed.
    int scale = -1;
    int digits = 0;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'.' || c == u',') {
            if (scale >= 0)
                return std::nullopt;
            scale = 0;
            continue;
        }
        // Only ASCII 0-9 pass: isDigit alone would accept digits of other scripts, whose code
        // points lie above '9'.
        if (!c.isDigit() || c.unicode() > '9')
            return std::nullopt;
        // More than 18 digits in all, leading zeros included, are refused so that units fit in
        // qint64. For example, "+0.001" counts 4 digits and yields units 1 at scale 3.
        if (++digits > 18)
            return std::nullopt;
        units = units * 10 + (c.unicode() - '0');
        if (scale >= 0)
            ++scale;
    }
    if (digits == 0)
        return std::nullopt;
    // Text ending in its separator, such as "12.", keeps scale 0.
    return Decimal(negative ? -units : units, scale < 0 ? 0 : scale);
}

// Raising the scale can throw on overflow. Lowering it rounds through scaleDown, so 1.235 (1235,
// 3) at scale 2 becomes 1.24.
Decimal Decimal::rescaled(int scale) const
{
    if (scale == m_scale)
        return *this;
    if (scale > m_scale)
        return Decimal(scaleUp(m_units, scale - m_scale), scale);
    return Decimal(scaleDown(m_units, m_scale - scale), scale);
}

QString Decimal::toString(QChar separator) const
{
    // Works on the unsigned magnitude, so even the most negative units negate safely. Units -5 at
    // scale 2 give whole part "0" and fraction "05", printed as "-0.05".
    const qint64 d = pow10(m_scale);
    const quint64 magnitude = m_units < 0 ? quint64(0) - quint64(m_units) : quint64(m_units);
    QString out = QString::number(magnitude / quint64(d));
    if (m_scale > 0)
        out += separator + QString::number(magnitude % quint64(d)).rightJustified(m_scale, u'0');
    if (m_units < 0)
        out.prepend(u'-');
    return out;
}

double Decimal::toDouble() const
{
    return double(m_units) / double(pow10(m_scale));
}

Decimal operator+(Decimal a, Decimal b)
{
    // 1.5 + 0.25 becomes 150 + 25 at scale 2, giving 1.75. Both the raise and the sum throw on
    // overflow.
    const int s = std::max(a.m_scale, b.m_scale);
    qint64 r = 0;
    if (__builtin_add_overflow(a.rescaled(s).m_units, b.rescaled(s).m_units, &r))
        throw std::overflow_error("decimal overflow");
    return Decimal(r, s);
}

Decimal operator-(Decimal a, Decimal b)
{
    return a + (-b);
}

Decimal operator*(Decimal a, Decimal b)
{
    // The product is formed in 128 bits, so it cannot overflow before rounding. With scales 10 and
    // 10 the sum is 20, so two places are dropped, each rounding half away from zero; only then is
    // the qint64 range checked.
    __int128 p = __int128(a.m_units) * b.m_units;
    int s = a.m_scale + b.m_scale;
    while (s > 18) {
        const bool neg = p < 0;
        __int128 q = p / 10, r = p % 10;
        if ((r < 0 ? -r : r) >= 5)
            q += neg ? -1 : 1;
        p = q;
        --s;
    }
    if (p > std::numeric_limits<qint64>::max() || p < std::numeric_limits<qint64>::min())
        throw std::overflow_error("decimal overflow");
    return Decimal(qint64(p), s);
}

std::strong_ordering operator<=>(Decimal a, Decimal b)
{
    // Comparing at the larger scale makes 1.50 and 1.5 equal. The rescale can throw on overflow.
    const int s = std::max(a.m_scale, b.m_scale);
    return a.rescaled(s).m_units <=> b.rescaled(s).m_units;
}

}
