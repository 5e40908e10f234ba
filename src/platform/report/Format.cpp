/*
 * Turns values into printed text. parseSection reads one section of a number pattern into prefix,
 * suffix and digit counts, formatNumber picks the section by sign and rounds, and layoutNumber
 * writes the digits with '.' grouping and ',' decimals. formatDate expands day, month and year
 * tokens, while toDecimal and plainText convert each stored kind of value. displayFormat combines
 * them into a Formatter that chooses a number, date or plain rendering from the value's kind and
 * the pattern.
 */
#include "report/Format.h"

#include "text/Cp1252.h"

#include <QStringList>
#include <cmath>

namespace report {

namespace {

// minInteger counts the '0's before the point, minDecimals is the position of the last '0' after
// it, and maxDecimals counts every digit placeholder after it.
struct NumberSection {
    QString prefix, suffix;
    int minInteger = 0;
    int minDecimals = 0;
    int maxDecimals = 0;
    bool grouping = false;
};

bool isPlaceholder(QChar c)
{
    return c == u'0' || c == u'#' || c == u'.' || c == u',';
}

NumberSection parseSection(const QString &s)
{
    NumberSection n;
    qsizetype first = 0;
    // The prefix is everything before the first placeholder and the suffix everything after the
    // last. A section with no placeholder becomes all prefix with no digits.
    while (first < s.size() && !isPlaceholder(s[first]))
        ++first;
    qsizetype last = s.size() - 1;
    while (last >= first && !isPlaceholder(s[last]))
        --last;
    n.prefix = s.left(first);
    n.suffix = s.mid(last + 1);
    bool afterPoint = false;
    for (qsizetype i = first; i <= last; ++i) {
        const QChar c = s[i];
        // Only the first '.' is the decimal point; a later '.', and any ',' after the point, are
        // ignored.
        if (c == u'.' && !afterPoint) {
            afterPoint = true;
        } else if (c == u',' && !afterPoint) {
            n.grouping = true;
        } else if (c == u'0' || c == u'#') {
            if (afterPoint) {
                ++n.maxDecimals;
                // minDecimals takes the count reached so far, so "0.0#" gives min 1 and max 2,
                // while "0.#0" gives min 2.
                if (c == u'0')
                    n.minDecimals = n.maxDecimals;
            } else if (c == u'0') {
                // A '#' before the point adds nothing: integer digits are never cut, only padded
                // with zeros.
                ++n.minInteger;
            }
        }
    }
    return n;
}

// The magnitude of an already rounded value, laid out by the section.
QString layoutNumber(db::Decimal magnitude, const NumberSection &n)
{
    const QString plain = magnitude.toString(u'.');
    const qsizetype point = plain.indexOf(u'.');
    QString integer = point < 0 ? plain : plain.left(point);
    QString fraction = point < 0 ? QString() : plain.mid(point + 1);
    // A lone "0" integer part is dropped so that "#.00" prints 0,5 as ",50"; a '0' placeholder
    // before the point pads it back to "0,50".
    if (integer == QLatin1String("0"))
        integer.clear();
    while (integer.size() < n.minInteger)
        integer.prepend(u'0');
    // Trailing zeros beyond minDecimals go; with "0.0#" a fraction of "50" becomes "5".
    while (fraction.size() > n.minDecimals && fraction.endsWith(u'0'))
        fraction.chop(1);
    if (n.grouping)
        for (qsizetype i = integer.size() - 3; i > 0; i -= 3)
            integer.insert(i, u'.');
    QString out = n.prefix + integer;
    if (!fraction.isEmpty())
        out += u',' + fraction;
    return out + n.suffix;
}

QString twoDigits(int v)
{
    return QString::number(v).rightJustified(2, u'0');
}

bool hasDigitPlaceholder(const QString &pattern)
{
    return pattern.contains(u'0') || pattern.contains(u'#');
}

}

QString formatNumber(db::Decimal value, const QString &pattern)
{
    const QStringList sections = pattern.split(u';');
    const NumberSection positive = parseSection(sections.value(0));
    // An empty second section, as in "0.00;", counts as none, so negatives use the positive
    // section with a '-' prepended.
    const bool hasNegative = sections.size() > 1 && !sections[1].isEmpty();
    const NumberSection section = value.sign() < 0 && hasNegative ? parseSection(sections[1]) : positive;
    // The sign is decided after rounding, so -0,001 prints as zero rather than "-0,00".
    const db::Decimal rounded = value.rescaled(section.maxDecimals);
    if (rounded.isZero()) {
        // Example: -0,001 with "#,0.00;-#,0.00" picks the negative section and rounds to zero.
        // With no third section it prints the positive layout, "0,00".
        if (sections.size() > 2 && !sections[2].isEmpty())
            return layoutNumber(db::Decimal(0, section.maxDecimals), parseSection(sections[2]));
        return layoutNumber(db::Decimal(0, positive.maxDecimals), positive);
    }
    if (rounded.sign() > 0)
        return layoutNumber(rounded, section);
    const QString text = layoutNumber(-rounded, section);
    // A negative section supplies its own sign or marks, such as a leading '-', so '-' is added
    // only when there is none.
    return hasNegative ? text : u'-' + text;
}

QString formatDate(const QDate &date, const QString &pattern)
{
    if (!date.isValid())
        return {};
    QString out;
    // Tokens match on the lower-cased pattern, but other characters are copied from the original,
    // keeping their case.
    const QString p = pattern.toLower();
    for (qsizetype i = 0; i < p.size();) {
        // Longer tokens are tried first, so "yyy" gives a two-digit year followed by a literal
        // 'y'.
        if (p.mid(i, 4) == QLatin1String("yyyy")) {
            out += QString::number(date.year()).rightJustified(4, u'0');
            i += 4;
        } else if (p.mid(i, 2) == QLatin1String("yy")) {
            out += twoDigits(date.year() % 100);
            i += 2;
        } else if (p.mid(i, 2) == QLatin1String("dd") || p.mid(i, 2) == QLatin1String("mm")) {
            // "mm" is always the month; there is no minutes token.
            out += twoDigits(p[i] == u'd' ? date.day() : date.month());
            i += 2;
        } else if (p[i] == u'd' || p[i] == u'm') {
            out += QString::number(p[i] == u'd' ? date.day() : date.month());
            i += 1;
        } else {
            out += pattern[i];
            i += 1;
        }
    }
    return out;
}

db::Decimal toDecimal(const db::Value &value)
{
    const auto &s = value.storage();
    if (const auto *d = std::get_if<db::Decimal>(&s))
        return *d;
    if (const auto *i = std::get_if<qint64>(&s))
        return db::Decimal::fromInt(*i);
    if (const auto *t = std::get_if<QString>(&s))
        return db::Decimal::parse(*t).value_or(db::Decimal());
    if (const auto *f = std::get_if<double>(&s)) {
        if (!std::isfinite(*f))
            return {};
        // Floating columns hold amounts typed with a few decimals; keep up to 8, within 18 digits.
        const double magnitude = std::fabs(*f);
        // 1234.5 has 4 integer digits, so decimals is clamp(13, 0, 8) = 8 and the text is
        // "1234.50000000". Stripping then leaves "1234.5". Magnitudes below 1 count as one integer
        // digit.
        const int integerDigits = magnitude < 1 ? 1 : int(std::floor(std::log10(magnitude))) + 1;
        const int decimals = std::clamp(17 - integerDigits, 0, 8);
        QString text = QString::number(*f, 'f', decimals);
        if (text.contains(u'.')) {
            while (text.endsWith(u'0'))
                text.chop(1);
            if (text.endsWith(u'.'))
                text.chop(1);
        }
        return db::Decimal::parse(text).value_or(db::Decimal());
    }
    return {};
}

QString plainText(const db::Value &value)
{
    const auto &s = value.storage();
    if (const auto *t = std::get_if<QString>(&s))
        return *t;
    if (const auto *i = std::get_if<qint64>(&s))
        return QString::number(*i);
    if (const auto *d = std::get_if<db::Decimal>(&s))
        return d->toString(u',');
    if (const auto *date = std::get_if<QDate>(&s))
        return formatDate(*date, QStringLiteral("dd/mm/yyyy"));
    if (const auto *ts = std::get_if<QDateTime>(&s)) {
        const QString day = formatDate(ts->date(), QStringLiteral("dd/mm/yyyy"));
        // A timestamp at exactly midnight prints as its date alone.
        return ts->time() == QTime(0, 0) ? day : day + u' ' + ts->time().toString(QStringLiteral("hh:mm:ss"));
    }
    if (std::holds_alternative<double>(s))
        return toDecimal(value).toString(u',');
    if (const auto *b = std::get_if<QByteArray>(&s))
        return cp1252::decode(*b);   // text blobs of the database (memos)
    return {};
}

Formatter displayFormat(const QString &pattern, bool blankWhenZero)
{
    // Whether the pattern is numeric is decided once, when the formatter is made, from its '0' or
    // '#'.
    const bool numeric = hasDigitPlaceholder(pattern);
    return [pattern, blankWhenZero, numeric](const db::Value &v) -> QString {
        const auto &s = v.storage();
        const bool isDate = std::holds_alternative<QDate>(s) || std::holds_alternative<QDateTime>(s);
        if (isDate) {
            const QDate d = std::holds_alternative<QDate>(s) ? std::get<QDate>(s) : std::get<QDateTime>(s).date();
            // A date under a numeric pattern falls back to its plain "dd/mm/yyyy" text.
            return numeric ? plainText(v) : formatDate(d, pattern);
        }
        const bool isText = std::holds_alternative<QString>(s) || std::holds_alternative<QByteArray>(s);
        // Text that parses as a decimal is formatted as a number. Other text, and any value under
        // a pattern without digits, prints as plain text.
        if (!numeric || (isText && !db::Decimal::parse(plainText(v))))
            return plainText(v);
        // An empty field prints nothing, as a field does without a format; sums are never empty.
        if (v.isNull())
            return {};
        const db::Decimal d = toDecimal(v);
        // Zero here includes a text that parses to zero.
        if (blankWhenZero && d.isZero())
            return {};
        return formatNumber(d, pattern);
    };
}

Formatter amount(bool blankWhenZero)
{
    return displayFormat(QStringLiteral("#,0.00;-#,0.00"), blankWhenZero);
}

}
