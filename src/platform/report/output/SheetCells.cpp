/*
 * Decides how a printed cell enters a spreadsheet: printedNumber turns a number cell's
 * Brazilian-formatted text into plain digits with its decimal count, and isNumericCode spots digit
 * strings that must stay text.
 */
#include "report/output/SheetCells.h"

#include <QRegularExpression>

namespace report {

std::optional<PrintedNumber> printedNumber(const SheetCell &cell)
{
    const auto &s = cell.value.storage();
    if (!std::holds_alternative<db::Decimal>(s) && !std::holds_alternative<qint64>(s)
        && !std::holds_alternative<double>(s))
        return std::nullopt;
    // "0042" and "1.23" fail: grouping needs a 1–3 digit lead and full groups of three.
    static const QRegularExpression brazilian(QStringLiteral("^-?(0|[1-9]\\d*|[1-9]\\d{0,2}(\\.\\d{3})+)(,\\d+)?$"));
    if (!brazilian.match(cell.text).hasMatch())
        return std::nullopt;
    QString plain = cell.text;
    plain.remove(u'.').replace(u',', u'.');
    const qsizetype point = plain.indexOf(u'.');
    // "-1.234,56" becomes "-1234.56", point at 5, decimals 8 - 5 - 1 = 2.
    return PrintedNumber{plain, point < 0 ? 0 : int(plain.size() - point - 1)};
}

bool isNumericCode(const QString &text)
{
    static const QRegularExpression digits(QStringLiteral("^\\d+$"));
    return digits.match(text).hasMatch() && ((text.size() > 1 && text.startsWith(u'0')) || text.size() > 15);
}

}
