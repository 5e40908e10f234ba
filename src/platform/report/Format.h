#pragma once

#include "db/Value.h"

#include <QDate>
#include <QString>
#include <functional>

namespace report {

// Turns a field's value into the text printed.
using Formatter = std::function<QString(const db::Value &)>;

// A number with a display format as the reports write them: sections "positive;negative;zero",
// '0' a digit always shown, '#' a digit shown when significant, ',' anywhere before the point asks for
// thousands grouping, '.' the decimal point; any other character is copied. Printed with the
// Brazilian separators ("." thousands, "," decimals): "#,0.00;-#,0.00" gives 1.234,50 and -1.234,50,
// "00000" gives 00042. Rounds half away from zero, exactly.
QString formatNumber(db::Decimal value, const QString &pattern);

// A date with "dd/mm/yyyy"-style patterns (d, dd, m, mm, yy, yyyy in either case; other characters
// copied). An invalid date gives "".
QString formatDate(const QDate &date, const QString &pattern);

// The value as a decimal for sums and number formats: integers, decimals, doubles (rounded to 8
// places) and numeric texts; NULL and anything else count as 0.
db::Decimal toDecimal(const db::Value &value);

// Default text of a value: texts as they are, numbers with "," for decimals, dates "dd/mm/yyyy",
// timestamps with their time unless midnight, NULL as "".
QString plainText(const db::Value &value);

// A display format: numbers through formatNumber, dates and timestamps through formatDate (when the
// pattern has no '0' or '#'), texts unchanged. blankWhenZero prints "" for a zero or NULL number.
Formatter displayFormat(const QString &pattern, bool blankWhenZero = false);

// The amounts of every annex and listing: "#,0.00;-#,0.00".
Formatter amount(bool blankWhenZero = false);

}
