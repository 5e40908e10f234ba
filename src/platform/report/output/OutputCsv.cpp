// The report as a CSV spreadsheet (';' separated, UTF-8): its column titles, its rows as printed, its
// totals last. Amounts go with the Brazilian decimal comma and without grouping, so a spreadsheet in
// Portuguese reads them as numbers; codes with leading zeros go as the formula ="0012", which
// LibreOffice and Excel both open as the text 0012.
#include "report/output/OutputFormats.h"
#include "report/output/SheetCells.h"

namespace report {

namespace {

QString csvField(const QString &text)
{
    if (text.contains(u';') || text.contains(u'"') || text.contains(u'\n') || text.contains(u'\r'))
        return u'"' + QString(text).replace(u'"', QLatin1String("\"\"")) + u'"';
    return text;
}

QString csvCell(const SheetCell &cell)
{
    if (const auto number = printedNumber(cell))
        return QString(number->plain).replace(u'.', u',');
    if (isNumericCode(cell.text))
        return csvField(QStringLiteral("=\"%1\"").arg(cell.text));
    return csvField(cell.text);
}

QString csvLine(const std::vector<SheetCell> &cells)
{
    QStringList line;
    for (const SheetCell &c : cells)
        line.append(csvCell(c));
    return line.join(u';') + QLatin1String("\r\n");
}

}

QString csvOf(const Sheet &sheet)
{
    QStringList titles;
    for (const QString &t : sheet.titles)
        titles.append(csvField(t));
    QString out = titles.join(u';') + QLatin1String("\r\n");
    for (const auto &row : sheet.rows)
        out += csvLine(row);
    return out;
}

}
