// The report as a spreadsheet, read from its definition: the detail's text elements are the columns,
// the labels drawn above them their titles, the summary's first line the totals. So a spreadsheet
// carries what the pages show (titles, formats, totals), not the data set's internal columns.
#include "report/LayoutEngine.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace report::detail {

namespace {

struct Column {
    const Element *element;
    double left, right;
    double slotLeft = 0, slotRight = 0;   // up to halfway to the neighbours
    double center() const { return (left + right) / 2; }
};

constexpr double kTolerance = 1.0;   // mm

std::vector<Column> columnsOf(const Band &detail)
{
    std::vector<Column> columns;
    for (const Element &e : detail.elements)
        if (e.kind() == Element::Kind::Text && !e.isPageNumber())
            columns.push_back({&e, e.rect().left(), e.rect().right()});
    std::stable_sort(columns.begin(), columns.end(), [](const Column &a, const Column &b) { return a.left < b.left; });
    for (std::size_t i = 0; i < columns.size(); ++i) {
        columns[i].slotLeft = i == 0 ? columns[i].left - 2 : (columns[i - 1].right + columns[i].left) / 2;
        columns[i].slotRight =
            i + 1 == columns.size() ? columns[i].right + 2 : (columns[i].right + columns[i + 1].left) / 2;
    }
    return columns;
}

// The columns a label stands over: those whose middle it spans, provided it does not reach into a
// column it does not span (a page title or an unrelated caption does).
std::vector<int> columnsUnder(const QRectF &label, const std::vector<Column> &columns)
{
    std::vector<int> under;
    for (int i = 0; i < int(columns.size()); ++i)
        if (columns[i].center() >= label.left() && columns[i].center() <= label.right())
            under.push_back(i);
    if (under.empty())
        return under;
    if (label.left() < columns[under.front()].slotLeft - kTolerance
        || label.right() > columns[under.back()].slotRight + kTolerance)
        return {};
    return under;
}

// The heights of the band's rules that run under most of the columns, top to bottom.
std::vector<double> rules(const Band &band, const std::vector<Column> &columns)
{
    const double width = columns.back().right - columns.front().left;
    std::vector<double> ys;
    for (const Element &e : band.elements) {
        const QLineF l = e.lineGeometry();
        if (e.kind() == Element::Kind::Line && std::abs(l.dy()) < 0.01 && std::abs(l.dx()) >= 0.8 * width)
            ys.push_back(l.y1());
    }
    std::sort(ys.begin(), ys.end());
    return ys;
}

// Heading lines of each column from the band's labels: those between the lowest pair of rules that
// holds any (the heading block), or anywhere in the band when it draws no rules.
std::optional<std::vector<QStringList>> headingsIn(const Band &band, const std::vector<Column> &columns)
{
    struct Heading {
        QRectF rect;
        QString text;
        std::vector<int> under;
    };
    std::vector<Heading> headings;
    for (const Element &e : band.elements) {
        if (!e.isLabel())
            continue;
        auto under = columnsUnder(e.rect(), columns);
        if (!under.empty())
            headings.push_back({e.rect(), e.text(Context()), std::move(under)});
    }
    const std::vector<double> ys = rules(band, columns);
    std::vector<Heading> block;
    for (int k = int(ys.size()) - 2; k >= 0 && block.empty(); --k)
        for (const Heading &h : headings)
            if (h.rect.center().y() > ys[k] && h.rect.center().y() < ys[k + 1])
                block.push_back(h);
    if (ys.size() < 2)
        block = headings;
    if (block.empty())
        return std::nullopt;
    std::stable_sort(block.begin(), block.end(),
                     [](const Heading &a, const Heading &b) { return a.rect.top() < b.rect.top() - 0.1; });
    std::vector<QStringList> lines(columns.size());
    for (const Heading &h : block)
        for (int c : h.under)
            lines[c].append(h.text.trimmed());
    return lines;
}

// "Sub-" "Função" → "Sub-Função", "Suplemen" "-tação" → "Suplementação", "Valor" "Pago" → "Valor Pago".
QString joinHeading(const QStringList &lines)
{
    QString out;
    for (const QString &line : lines) {
        if (line.isEmpty())
            continue;
        if (out.isEmpty() || out.endsWith(u'-') || out.endsWith(u'/'))
            out += line;
        else if (line.startsWith(u'-'))
            out += line.mid(1);
        else
            out += u' ' + line;
    }
    return out;
}

SheetCell cellOf(const Element &e, const Context &c)
{
    return e.isVisible(c) ? SheetCell{e.value(c), e.text(c)} : SheetCell{};
}

// The titles from the headings nearest the rows: the innermost group header that has some, else the
// page header.
QStringList titlesOf(const Report &report, const std::vector<Column> &columns)
{
    std::vector<const Band *> above;
    for (auto g = report.groups.rbegin(); g != report.groups.rend(); ++g)
        above.push_back(&g->header);
    above.push_back(&report.pageHeader);
    QStringList titles;
    for (const Band *band : above) {
        if (const auto lines = headingsIn(*band, columns)) {
            for (const QStringList &l : *lines)
                titles.append(joinHeading(l));
            return titles;
        }
    }
    for (std::size_t i = 0; i < columns.size(); ++i)
        titles.append(QString());
    return titles;
}

// The summary's first line of text (its totals and their caption), each text under the first column it
// spans, or else the one it overlaps most. Empty when the summary prints no text.
std::vector<SheetCell> totalsOf(const Band &summary, const std::vector<Column> &columns, const Context &all)
{
    double top = 1e9;
    for (const Element &e : summary.elements)
        if (e.kind() == Element::Kind::Text && !e.isPageNumber() && !e.text(all).isEmpty())
            top = std::min(top, e.rect().top());
    std::vector<SheetCell> totals;
    for (const Element &e : summary.elements) {
        if (e.kind() != Element::Kind::Text || e.isPageNumber() || e.rect().top() >= top + kTolerance)
            continue;
        const SheetCell value = cellOf(e, all);
        if (value.text.isEmpty())
            continue;
        totals.resize(columns.size());
        int at = -1, best = 0;
        double overlap = 0;
        for (int i = 0; i < int(columns.size()) && at < 0; ++i)
            if (columns[i].center() >= e.rect().left() && columns[i].center() <= e.rect().right())
                at = i;
        for (int i = 0; at < 0 && i < int(columns.size()); ++i)
            if (const double o =
                    std::min(columns[i].slotRight, e.rect().right()) - std::max(columns[i].slotLeft, e.rect().left());
                o > overlap) {
                overlap = o;
                best = i;
            }
        SheetCell &target = totals[at < 0 ? best : at];
        if (target.text.isEmpty())
            target = value;
        else
            target = {db::Value(target.text + u' ' + value.text), target.text + u' ' + value.text};
    }
    return totals;
}

}

Sheet Engine::sheet()
{
    markHidden(0, 0, m_rows);
    Sheet sheet;
    const dataset::ClientDataSet &data = m_report.data;
    const std::vector<Column> columns = columnsOf(m_report.detail);
    if (columns.empty()) {
        // A report that prints no detail fields: its rows as the data set holds them.
        sheet.titles = data.fieldNames();
        for (int r = 0; r < m_rows; ++r) {
            auto &line = sheet.rows.emplace_back();
            for (int c = 0; c < int(sheet.titles.size()); ++c)
                line.push_back({data.valueAt(r, c), plainText(data.valueAt(r, c))});
        }
        return sheet;
    }
    sheet.titles = titlesOf(m_report, columns);
    int number = 0;
    for (int r = 0; r < m_rows; ++r) {
        if (m_hidden[r])
            continue;
        const Context c = context(r, r, r + 1, ++number);
        auto &line = sheet.rows.emplace_back();
        for (const Column &col : columns)
            line.push_back(cellOf(*col.element, c));
    }
    sheet.totals = totalsOf(m_report.summary, columns, context(m_rows - 1, 0, m_rows));
    return sheet;
}

}
