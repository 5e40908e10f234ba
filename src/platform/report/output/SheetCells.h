#pragma once

#include "report/PageModel.h"

#include <optional>

// How the spreadsheet exports take the cells the report printed.
namespace report {

// A number cell as the report printed it: "-1.234,56" gives "-1234.56" and 2 decimals, so a
// spreadsheet gets the amount the page shows (rounded as shown). None for texts and dates, for numbers
// printed with leading zeros (codes: "00042") and for anything not printed as a plain number.
struct PrintedNumber {
    QString plain;   // '.' for decimals, no grouping
    int decimals = 0;
};
std::optional<PrintedNumber> printedNumber(const SheetCell &cell);

// A code a spreadsheet would read as a number and spoil: digits only, with a leading zero ("0012") or
// too long for a number's precision (a CNPJ).
bool isNumericCode(const QString &text);

}
