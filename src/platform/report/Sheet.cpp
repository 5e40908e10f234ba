// The report as a spreadsheet, read from its definition, so that it holds what the pages show and in
// their order, not the data set's internal columns:
// - the fields a group header prints (a unit's code and name) lead every line of the group, titled by
//   the captions beside them ("Tipo:" → "Tipo");
// - the detail's fields are the columns, titled by the headings drawn above them, or else by the
//   captions beside them in the detail (a caption is fixed text: a title, never data);
// - lines under the headings (an opening balance), the lines of group footers (the unit's total) and
//   the summary's lines above its signatures are lines of their own, each text under the column it
//   stands over.
#include "report/LayoutEngine.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>

namespace report::detail {

namespace {

struct Column {
    const Element *element;
    double left, right;
    double slotLeft = 0, slotRight = 0;   // up to halfway to the neighbours
    double center() const { return (left + right) / 2; }
};

constexpr double kTolerance = 1.0;   // mm

bool isText(const Element &e)
{
    return e.kind() == Element::Kind::Text && !e.isPageNumber();
}

// Fields stacked at the same left edge (an error over its solution) follow each other top to bottom.
std::vector<Column> columnsOf(const Band &detail)
{
    std::vector<Column> columns;
    for (const Element &e : detail.elements)
        if (isText(e) && !e.isLabel())
            columns.push_back({&e, e.rect().left(), e.rect().right()});
    std::stable_sort(columns.begin(), columns.end(), [](const Column &a, const Column &b) {
        return a.left < b.left || (a.left == b.left && a.element->rect().top() < b.element->rect().top());
    });
    for (std::size_t i = 0; i < columns.size(); ++i) {
        columns[i].slotLeft = i == 0 ? columns[i].left - 2 : (columns[i - 1].right + columns[i].left) / 2;
        columns[i].slotRight =
            i + 1 == columns.size() ? columns[i].right + 2 : (columns[i].right + columns[i + 1].left) / 2;
    }
    return columns;
}

// The label that captions a field: on the field's line and ending where the field begins, the nearest.
const Element *captionOf(const Band &band, const Element &field)
{
    const QRectF f = field.rect();
    const Element *best = nullptr;
    for (const Element &e : band.elements) {
        if (!isText(e) || !e.isLabel())
            continue;
        const QRectF l = e.rect();
        if (std::abs(l.center().y() - f.center().y()) > std::max(l.height(), f.height()) / 2
            || l.right() > f.left() + kTolerance)
            continue;
        if (!best || l.right() > best->rect().right())
            best = &e;
    }
    return best;
}

QString captionText(const Element *label)
{
    if (!label)
        return {};
    QString text = label->text(Context()).trimmed();
    while (text.endsWith(u':'))
        text.chop(1);
    return text.trimmed();
}

std::set<const Element *> captionsIn(const Band &band)
{
    std::set<const Element *> captions;
    for (const Element &e : band.elements)
        if (isText(e) && !e.isLabel())
            if (const Element *c = captionOf(band, e))
                captions.insert(c);
    return captions;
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

struct Headings {
    std::vector<QStringList> lines;   // per column, top to bottom
    double bottom = 1e9;              // the rule under them: lines below it open the rows
};

// Heading lines of each column from the band's labels: those between the lowest pair of rules that
// holds any (the heading block), or anywhere in the band when it draws no rules. Captions of the
// band's fields are no headings.
std::optional<Headings> headingsIn(const Band &band, const std::vector<Column> &columns)
{
    struct Heading {
        QRectF rect;
        QString text;
        std::vector<int> under;
    };
    const std::set<const Element *> captions = captionsIn(band);
    std::vector<Heading> headings;
    for (const Element &e : band.elements) {
        if (!e.isLabel() || captions.count(&e))
            continue;
        auto under = columnsUnder(e.rect(), columns);
        if (!under.empty())
            headings.push_back({e.rect(), e.text(Context()), std::move(under)});
    }
    const std::vector<double> ys = rules(band, columns);
    std::vector<Heading> block;
    Headings out;
    for (int k = int(ys.size()) - 2; k >= 0 && block.empty(); --k)
        for (const Heading &h : headings)
            if (h.rect.center().y() > ys[k] && h.rect.center().y() < ys[k + 1]) {
                block.push_back(h);
                out.bottom = ys[k + 1];
            }
    if (ys.size() < 2)
        block = headings;
    if (block.empty())
        return std::nullopt;
    std::stable_sort(block.begin(), block.end(),
                     [](const Heading &a, const Heading &b) { return a.rect.top() < b.rect.top() - 0.1; });
    out.lines.resize(columns.size());
    for (const Heading &h : block)
        for (int c : h.under)
            out.lines[c].append(h.text.trimmed());
    return out;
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

// Where the signatures begin: the first short rule with text right under it. The summary's lines
// above it are the report's closing lines; the names under the rules are no figures.
double signaturesTop(const Band &band, const std::vector<Column> &columns)
{
    const double width = columns.back().right - columns.front().left;
    double top = 1e9;
    for (const Element &rule : band.elements) {
        const QLineF l = rule.lineGeometry();
        if (rule.kind() != Element::Kind::Line || std::abs(l.dy()) >= 0.01 || std::abs(l.dx()) >= 0.5 * width)
            continue;
        for (const Element &e : band.elements)
            if (isText(e) && e.rect().top() >= l.y1() - 0.1 && e.rect().top() <= l.y1() + 2
                && e.rect().left() < std::max(l.x1(), l.x2()) && e.rect().right() > std::min(l.x1(), l.x2()))
                top = std::min(top, l.y1());
    }
    return top;
}

// The band's lines of text whose top lies in [from, to), top to bottom, each text under the column it
// spans first, or else the one it overlaps most; a text whose column is taken moves to the next free
// one on its right (a caption and its amount stay apart, the amount a number), or joins it when there
// is none. Lines that print nothing are left out.
std::vector<std::vector<SheetCell>> linesOf(const Band &band, const Context &c, const std::vector<Column> &columns,
                                            double from = -1e9, double to = 1e9)
{
    std::vector<const Element *> texts;
    for (const Element &e : band.elements)
        if (isText(e) && e.rect().top() >= from && e.rect().top() < to)
            texts.push_back(&e);
    std::stable_sort(texts.begin(), texts.end(),
                     [](const Element *a, const Element *b) { return a->rect().top() < b->rect().top(); });
    std::vector<std::vector<SheetCell>> lines;
    for (std::size_t i = 0; i < texts.size();) {
        std::size_t j = i;
        while (j < texts.size() && texts[j]->rect().top() < texts[i]->rect().top() + kTolerance)
            ++j;
        std::vector<const Element *> line(texts.begin() + long(i), texts.begin() + long(j));
        std::stable_sort(line.begin(), line.end(),
                         [](const Element *a, const Element *b) { return a->rect().left() < b->rect().left(); });
        std::vector<SheetCell> cells(columns.size());
        bool printed = false;
        for (const Element *e : line) {
            const SheetCell value = cellOf(*e, c);
            if (value.text.isEmpty())
                continue;
            printed = true;
            const QRectF r = e->rect();
            int at = -1, best = 0;
            double overlap = 0;
            for (int k = 0; k < int(columns.size()) && at < 0; ++k)
                if (columns[k].center() >= r.left() && columns[k].center() <= r.right())
                    at = k;
            for (int k = 0; at < 0 && k < int(columns.size()); ++k)
                if (const double o =
                        std::min(columns[k].slotRight, r.right()) - std::max(columns[k].slotLeft, r.left());
                    o > overlap) {
                    overlap = o;
                    best = k;
                }
            int target = at < 0 ? best : at;
            while (target + 1 < int(columns.size()) && !cells[target].text.isEmpty())
                ++target;
            SheetCell &cell = cells[target];
            if (cell.text.isEmpty())
                cell = value;
            else
                cell = {db::Value(cell.text + u' ' + value.text), cell.text + u' ' + value.text};
        }
        if (printed)
            lines.push_back(std::move(cells));
        i = j;
    }
    return lines;
}

// A field of a group header, leading every line of its group.
struct Lead {
    int level;
    const Element *element;
};

}

struct Engine::SheetBuild {
    Sheet sheet;
    std::vector<Column> columns;
    std::vector<Lead> leads;
    std::vector<SheetCell> leadCells;    // of the groups open now; blank for the others
    int openingLevel = -1;               // the group whose header holds the headings; -1: the page header
    const Band *openingBand = nullptr;   // the band of the headings, when lines follow them
    double openingTop = 0;
    int detailNumber = 0;

    // A line of the sheet: the open groups' fields up to level, then the cells under the columns.
    void add(int level, std::vector<SheetCell> cells)
    {
        std::vector<SheetCell> line;
        for (std::size_t i = 0; i < leads.size(); ++i)
            line.push_back(leads[i].level < level ? leadCells[i] : SheetCell{});
        line.insert(line.end(), std::make_move_iterator(cells.begin()), std::make_move_iterator(cells.end()));
        sheet.rows.push_back(std::move(line));
    }
    void addOpening(int level, const Context &c)
    {
        if (openingBand && openingLevel == level - 1)
            for (auto &cells : linesOf(*openingBand, c, columns, openingTop))
                add(level, std::move(cells));
    }
};

void Engine::sheetRows(SheetBuild &b, int level, int first, int end)
{
    if (level >= int(m_report.groups.size())) {
        for (int r = first; r < end; ++r) {
            if (m_hidden[r])
                continue;
            const Context c = context(r, r, r + 1, ++b.detailNumber);
            std::vector<SheetCell> cells;
            for (const Column &col : b.columns)
                cells.push_back(cellOf(*col.element, c));
            b.add(level, std::move(cells));
        }
        return;
    }
    const Group &g = m_report.groups[level];
    for (int from = first; from < end;) {
        const int to = groupEnd(level, from, end);
        if (!m_groupHidden[level][from]) {
            const Context head = context(from, from, to);
            for (std::size_t i = 0; i < b.leads.size(); ++i)
                if (b.leads[i].level == level)
                    b.leadCells[i] = cellOf(*b.leads[i].element, head);
            const std::size_t before = b.sheet.rows.size();
            b.addOpening(level + 1, head);
            sheetRows(b, level + 1, from, to);
            for (auto &cells : linesOf(g.footer, context(to - 1, from, to), b.columns))
                b.add(level + 1, std::move(cells));
            // A group that prints nothing but its header still shows which one it is.
            if (b.sheet.rows.size() == before && !b.leads.empty())
                b.add(level + 1, std::vector<SheetCell>(b.columns.size()));
            for (std::size_t i = 0; i < b.leads.size(); ++i)
                if (b.leads[i].level == level)
                    b.leadCells[i] = {};
        }
        from = to;
    }
}

Sheet Engine::sheet()
{
    markHidden(0, 0, m_rows);
    SheetBuild b;
    const dataset::ClientDataSet &data = m_report.data;
    b.columns = columnsOf(m_report.detail);
    if (b.columns.empty()) {
        // A report that prints no detail fields: its rows as the data set holds them.
        b.sheet.titles = data.fieldNames();
        for (int r = 0; r < m_rows; ++r) {
            auto &line = b.sheet.rows.emplace_back();
            for (int c = 0; c < int(b.sheet.titles.size()); ++c)
                line.push_back({data.valueAt(r, c), plainText(data.valueAt(r, c))});
        }
        return b.sheet;
    }

    for (int level = 0; level < int(m_report.groups.size()); ++level) {
        const Band &header = m_report.groups[level].header;
        std::vector<const Element *> fields;
        for (const Element &e : header.elements)
            if (isText(e) && !e.isFixed())
                fields.push_back(&e);
        std::stable_sort(fields.begin(), fields.end(), [](const Element *x, const Element *y) {
            return x->rect().top() < y->rect().top() - kTolerance
                   || (x->rect().top() < y->rect().top() + kTolerance && x->rect().left() < y->rect().left());
        });
        for (const Element *e : fields) {
            b.leads.push_back({level, e});
            b.sheet.titles.append(captionText(captionOf(header, *e)));
        }
    }
    b.leadCells.resize(b.leads.size());

    // The titles from the headings nearest the rows: the innermost group header that has some, else the
    // page header; a column without one takes the caption beside it in the detail.
    std::optional<Headings> headings;
    for (int level = int(m_report.groups.size()) - 1; level >= 0 && !headings; --level)
        if ((headings = headingsIn(m_report.groups[level].header, b.columns))) {
            b.openingLevel = level;
            b.openingBand = &m_report.groups[level].header;
        }
    if (!headings && (headings = headingsIn(m_report.pageHeader, b.columns)))
        b.openingBand = &m_report.pageHeader;
    b.openingTop = headings ? headings->bottom : 1e9;
    for (std::size_t i = 0; i < b.columns.size(); ++i) {
        QString title = headings ? joinHeading(headings->lines[i]) : QString();
        if (title.isEmpty())
            title = captionText(captionOf(m_report.detail, *b.columns[i].element));
        b.sheet.titles.append(title);
    }

    b.addOpening(0, context(m_rows > 0 ? 0 : -1, 0, m_rows));
    sheetRows(b, 0, 0, m_rows);
    const Band &summary = m_report.summary;
    for (auto &cells :
         linesOf(summary, context(m_rows - 1, 0, m_rows), b.columns, -1e9, signaturesTop(summary, b.columns)))
        b.add(0, std::move(cells));
    return std::move(b.sheet);
}

}
