/*
 * Lays a Report out into a Document of pages in one pass. Engine first marks the rows of hidden
 * groups, opens the first page with its header, then walks the groups recursively. Group headers,
 * details and footers go into the current column, moving to the next column or page when a band
 * does not fit. The summary goes full width after the rows and the last page gets its footer.
 * Page-number texts recorded during placement are filled in once the page count is known. Context
 * methods read rows, parameters, the header record and scope sums through the engine, skipping
 * hidden rows.
 */
#include "report/Layout.h"
#include "report/LayoutEngine.h"

#include <algorithm>

namespace report {

namespace {
// Tolerance on millimetre comparisons, so a band ending exactly at the body's bottom still fits
// despite floating-point rounding.
constexpr double epsilon = 1e-6;
}

Document layout(const Report &report)
{
    return detail::Engine(report).run();
}

db::Value Context::field(const QString &column) const
{
    // With no row, as on a report without data, every field reads as NULL.
    return m_row < 0 ? db::Value() : m_engine->report().data.valueAt(m_row, column);
}

db::Value Context::parameter(const QString &name) const
{
    return m_engine->report().parameters.value(name);
}

db::Value Context::header(const QString &column) const
{
    return m_engine->headerRecord().value(column);
}

db::Decimal Context::sum(const QString &column) const
{
    const dataset::ClientDataSet &data = m_engine->report().data;
    const int c = data.fieldIndex(column);
    db::Decimal total;
    if (c < 0)
        return total;
    // Only rows in [m_first, m_end) that are not hidden are added; an unknown column returns the
    // default-constructed total.
    for (int r = m_first; r < m_end; ++r)
        if (!m_engine->isHidden(r))
            total += toDecimal(data.valueAt(r, c));
    return total;
}

int Context::count() const
{
    int n = 0;
    for (int r = m_first; r < m_end; ++r)
        n += m_engine->isHidden(r) ? 0 : 1;
    return n;
}

namespace detail {

// The report's own header record is used when set, otherwise the current one. m_detailHeight
// starts at -1, meaning not yet measured, and m_groupHidden holds one flag per group per row, set
// only on a group's first row.
Engine::Engine(const Report &report)
    : m_report(report)
    , m_header(report.headerRecord ? *report.headerRecord : currentHeaderRecord())
    , m_rows(report.data.recordCount())
    , m_hidden(m_rows, false)
    , m_detailHeight(m_rows, -1)
    , m_groupHidden(report.groups.size(), std::vector<char>(m_rows, 0))
    , m_printable(report.page.printable())
{
    for (const Group &g : report.groups)
        m_keyColumn.push_back(report.data.fieldIndex(g.keyColumn));
    // A wrapping element can stretch a detail, so one such element makes heights be measured row
    // by row; otherwise every detail has the band's height.
    for (const Element &e : report.detail.elements)
        m_fixedDetail = m_fixedDetail && !e.wraps();
}

Context Engine::context(int row, int first, int end, int detailNumber) const
{
    Context c;
    c.m_engine = this;
    c.m_row = row;
    c.m_first = first;
    c.m_end = end;
    c.m_detailNumber = detailNumber;
    // The page being built, which is the last one so far, and at least 1 before any page exists.
    c.m_page = std::max(1, m_doc.pageCount());
    return c;
}

Engine::Prepared Engine::prepare(const Band &band, const Context &c)
{
    Prepared p;
    p.height = band.height;
    for (const Element &e : band.elements) {
        if (!e.isVisible(c))
            continue;
        switch (e.kind()) {
        case Element::Kind::Line: p.items.push_back(LineItem{e.lineGeometry(), e.penWidth(), e.penColor()}); break;
        case Element::Kind::Box: p.items.push_back(BoxItem{e.rect(), e.fill(), e.penWidth()}); break;
        case Element::Kind::Text: {
            if (e.isPageNumber()) {
                // The index is relative to this band, and append turns it into a page-wide index.
                // The text stays empty until run() knows the page count.
                p.pageNumbers.emplace_back(int(p.items.size()), e.pagePattern());
                p.items.push_back(TextItem{e.rect(), QString(), e.fontSpec(), e.alignment(), e.penColor()});
                break;
            }
            const QString text = e.text(c);
            if (!e.wraps()) {
                // Empty non-wrapping text adds no item at all.
                if (!text.isEmpty())
                    p.items.push_back(TextItem{e.rect(), text, e.fontSpec(), e.alignment(), e.penColor()});
                break;
            }
            // The wrapper is created lazily, so reports without wrapping elements never build one.
            if (!m_wrap)
                m_wrap = std::make_unique<TextWrap>();
            const QRectF r = e.rect();
            const double lh = m_wrap->lineHeight(e.fontSpec());
            const QStringList lines = m_wrap->wrap(text, e.fontSpec(), r.width());
            // Each line gets its own rect of one line height, stacked from the element's top;
            // empty lines add no item but still take their space.
            for (int i = 0; i < lines.size(); ++i)
                if (!lines[i].isEmpty())
                    p.items.push_back(TextItem{QRectF(r.x(), r.y() + i * lh, r.width(), lh), lines[i], e.fontSpec(),
                                               e.alignment(), e.penColor()});
            // The band grows to the lower of the wrapped text and the declared rect. An element at
            // y 2 with three 4 mm lines in a 5 mm band gives max(5, 2 + 12) = 14.
            p.height = std::max(p.height, r.y() + std::max(r.height(), lines.size() * lh));
            break;
        }
        }
    }
    return p;
}

void Engine::append(Prepared &&p, double x, double y)
{
    Page &page = m_doc.pages.back();
    // Items already on the page, used to turn the band's page-number indices into page-wide ones.
    const int base = int(page.items.size());
    for (Item &item : p.items) {
        std::visit(
            [x, y](auto &i) {
                using T = std::decay_t<decltype(i)>;
                // Band-relative coordinates become page coordinates: lines move their geometry,
                // and texts and boxes move their rect.
                if constexpr (std::is_same_v<T, LineItem>)
                    i.line.translate(x, y);
                else
                    i.rect.translate(x, y);
            },
            item);
        page.items.push_back(std::move(item));
    }
    for (const auto &[index, pattern] : p.pageNumbers)
        m_pageNumbers.emplace_back(m_doc.pageCount() - 1, base + index, pattern);
}

double Engine::columnWidth() const
{
    // The printable width is split evenly into columns; a column count below 1 is treated as 1.
    return m_printable.width() / std::max(1, m_report.columns);
}

double Engine::columnLeft() const
{
    return m_printable.left() + m_column * columnWidth();
}

void Engine::newPage()
{
    // The first call has no page yet to finish.
    if (!m_doc.pages.empty())
        finishPage();
    m_doc.pages.emplace_back();
    m_column = 0;
    // The page header reads the next row to print, with the whole report as its scope.
    Prepared header = prepare(m_report.pageHeader, context(m_nextRow, 0, m_rows));
    const double h = header.height;
    append(std::move(header), m_printable.left(), m_printable.top());
    m_bodyTop = m_printable.top() + h;
    // The body stops above the page footer, which finishPage places at the bottom.
    m_bodyBottom = m_printable.bottom() - m_report.pageFooter.height;
    m_y = m_maxY = m_columnTop = m_bodyTop;
    m_pageHasBody = false;
    m_lastRowOnPage = -1;
    // Headers are reprinted after the reset, so groups that continue show their headers below the
    // page header.
    reprintHeaders();
}

void Engine::finishPage()
{
    if (m_report.pageFooter.isEmpty())
        return;
    // The last row placed on this page, or the next row to print when none was placed.
    const int row = m_lastRowOnPage >= 0 ? m_lastRowOnPage : m_nextRow;
    append(prepare(m_report.pageFooter, context(row, 0, m_rows)), m_printable.left(),
           m_printable.bottom() - m_report.pageFooter.height);
}

void Engine::nextColumn()
{
    // Past the last column a new page starts, and newPage resets the column to 0.
    if (m_column + 1 >= std::max(1, m_report.columns)) {
        newPage();
        return;
    }
    ++m_column;
    m_y = m_columnTop = m_bodyTop;
    reprintHeaders();
}

// Headers of the groups still running, again at the top of the page (or column) they continue on.
void Engine::reprintHeaders()
{
    for (const OpenGroup &o : m_open) {
        const Group &g = m_report.groups[o.level];
        if (!g.reprintHeader || g.header.isEmpty())
            continue;
        Prepared p = prepare(g.header, context(o.first, o.first, o.end));
        const double h = p.height;
        append(std::move(p), columnLeft(), m_y);
        m_y += h;
    }
    // The column's own content starts below any reprinted headers.
    m_columnTop = m_y;
    m_maxY = std::max(m_maxY, m_y);
}

void Engine::placeBody(const std::function<Prepared()> &make, int row)
{
    Prepared p = make();
    // A band taller than an empty column is placed once there rather than breaking for ever.
    if (m_y + p.height > m_bodyBottom + epsilon && columnHasBody()) {
        nextColumn();
        // The band is prepared again after moving, because the context records the page count at
        // the time it is built.
        p = make();
    }
    const double h = p.height;
    append(std::move(p), columnLeft(), m_y);
    m_y += h;
    m_maxY = std::max(m_maxY, m_y);
    m_pageHasBody = true;
    if (row >= 0)
        m_lastRowOnPage = row;
}

void Engine::placeFullWidth(const std::function<Prepared()> &make, int row)
{
    Prepared p = make();
    double y = m_maxY;
    // The band moves to a new page only if that page already has something on it; a band taller
    // than an empty body is placed anyway, as in placeBody.
    if (y + p.height > m_bodyBottom + epsilon && (m_pageHasBody || y > m_bodyTop + epsilon)) {
        newPage();
        p = make();
        y = m_maxY;
    }
    const double h = p.height;
    append(std::move(p), m_printable.left(), y);
    // After a full-width band, the next band starts in the first column below it.
    m_column = 0;
    m_y = m_maxY = y + h;
    m_pageHasBody = true;
    if (row >= 0)
        m_lastRowOnPage = row;
}

int Engine::groupEnd(int level, int first, int end) const
{
    const int key = m_keyColumn[level];
    const dataset::ClientDataSet &data = m_report.data;
    const db::Value value = data.valueAt(first, key);
    int r = first + 1;
    // The group ends at the first row whose key differs from the first row's, bounded by end so an
    // inner group also breaks with its outer one. Keys A A B from row 0 give end 2.
    while (r < end && data.valueAt(r, key) == value)
        ++r;
    return r;
}

void Engine::markHidden(int level, int first, int end)
{
    if (level >= int(m_report.groups.size()))
        return;
    const Group &g = m_report.groups[level];
    for (int b = first; b < end;) {
        const int e = groupEnd(level, b, end);
        // The predicate sees the group's first row with the group as scope. A hidden group flags
        // its first row and hides all its rows; a visible one has its inner levels checked.
        if (g.visible && !g.visible(context(b, b, e))) {
            m_groupHidden[level][b] = 1;
            std::fill(m_hidden.begin() + b, m_hidden.begin() + e, true);
        } else {
            markHidden(level + 1, b, e);
        }
        b = e;
    }
}

double Engine::detailHeight(int row)
{
    // With a fixed detail every row has the band's height, or 0 when the band is empty.
    if (m_fixedDetail)
        return m_report.detail.isEmpty() ? 0 : m_report.detail.height;
    // The height is cached per row by reference; -1 means not yet measured.
    double &h = m_detailHeight[row];
    if (h < 0)
        h = prepare(m_report.detail, context(row, row, row + 1)).height;
    return h;
}

double Engine::measureGroup(int level, int first, int end)
{
    // A hidden group adds nothing. The flag sits on the group's first row, which is always the row
    // passed here.
    if (m_groupHidden[level][first])
        return 0;
    const Group &g = m_report.groups[level];
    double h = 0;
    if (!g.header.isEmpty())
        h += prepare(g.header, context(first, first, end)).height;
    // The innermost group adds its details' heights, while outer groups recurse into each
    // subgroup.
    if (level + 1 == int(m_report.groups.size())) {
        for (int r = first; r < end; ++r)
            h += detailHeight(r);
    } else {
        for (int b = first; b < end;) {
            const int e = groupEnd(level + 1, b, end);
            h += measureGroup(level + 1, b, e);
            b = e;
        }
    }
    if (!g.footer.isEmpty())
        h += prepare(g.footer, context(end - 1, first, end)).height;
    return h;
}

void Engine::layoutRows(int level, int first, int end)
{
    if (level >= int(m_report.groups.size())) {
        for (int r = first; r < end; ++r)
            layoutDetail(r, first, end);
        return;
    }
    for (int b = first; b < end;) {
        const int e = groupEnd(level, b, end);
        if (!m_groupHidden[level][b])
            layoutGroup(level, b, e);
        b = e;
    }
}

void Engine::layoutGroup(int level, int first, int end)
{
    const Group &g = m_report.groups[level];
    m_nextRow = first;
    // The page is broken only if it already has body content, so a group does not leave an empty
    // page behind.
    if (g.startOnNewPage && m_pageHasBody)
        newPage();
    if (g.keepTogether && columnHasBody()) {
        const double h = measureGroup(level, first, end);
        // The group moves only when it does not fit here but would fit in an empty column; taller
        // groups break normally.
        if (m_y + h > m_bodyBottom + epsilon && h <= m_bodyBottom - m_bodyTop + epsilon)
            nextColumn();
    }
    if (!g.header.isEmpty())
        placeBody([&] { return prepare(g.header, context(first, first, end)); }, first);
    // The group is opened after its header is placed, so a header that itself moves to a new
    // column is not also reprinted there.
    m_open.push_back({level, first, end});
    layoutRows(level + 1, first, end);
    if (!g.footer.isEmpty()) {
        // If the footer breaks onto a new page, that page's header reads the group's last row.
        m_nextRow = end - 1;
        placeBody([&] { return prepare(g.footer, context(end - 1, first, end)); }, end - 1);
    }
    m_open.pop_back();
}

void Engine::layoutDetail(int row, int first, int end)
{
    if (m_report.detail.isEmpty())
        return;
    m_nextRow = row;
    // The number counts only printed details across the whole report, which evenDetail uses for
    // shading.
    const int number = ++m_detailCount;
    placeBody([&] { return prepare(m_report.detail, context(row, first, end, number)); }, row);
}

void Engine::placeNoData()
{
    if (m_report.noDataMessage.isEmpty())
        return;
    placeFullWidth(
        [this] {
            Prepared p;
            // A fixed 10 mm band with a 6 mm text, 2 mm from its top, centred across the printable
            // width.
            p.height = 10;
            Font font;
            font.pointSize = 10;
            p.items.push_back(
                TextItem{QRectF(0, 2, m_printable.width(), 6), m_report.noDataMessage, font, Align::Center});
            return p;
        },
        -1);
}

Document Engine::run()
{
    m_doc.title = m_report.title;
    m_doc.setup = m_report.page;
    m_doc.allowExport = m_report.allowExport;
    // The report as it stands now, for the rows and the spreadsheet asked for later; the header record
    // travels with it, so the sheet does not ask the provider again.
    auto source = std::make_shared<Report>(m_report);
    source->headerRecord = m_header;
    m_doc.data = std::shared_ptr<const dataset::ClientDataSet>(source, &source->data);
    m_doc.sheet = [source] { return Engine(*source).sheet(); };

    // Rows are marked before anything is placed, so sums and counts skip hidden rows from the
    // first page on.
    markHidden(0, 0, m_rows);
    // With no rows, the first page header reads no row.
    m_nextRow = m_rows > 0 ? 0 : -1;
    newPage();
    if (m_rows == 0)
        placeNoData();
    else
        layoutRows(0, 0, m_rows);
    // On empty data last is -1, so the summary reads no row and has an empty scope.
    const int last = m_rows - 1;
    m_nextRow = last;
    if (!m_report.summary.isEmpty())
        placeFullWidth([&] { return prepare(m_report.summary, context(last, 0, m_rows)); }, last);
    // Gives the last page its footer.
    finishPage();

    const QString count = QString::number(m_doc.pageCount());
    for (const auto &[page, item, pattern] : m_pageNumbers) {
        auto &text = std::get<TextItem>(m_doc.pages[page].items[item]).text;
        // "%1" becomes the 1-based page and "%2" the total; the third of five pages turns "%1 of
        // %2" into "3 of 5".
        text = QString(pattern)
                   .replace(QLatin1String("%1"), QString::number(page + 1))
                   .replace(QLatin1String("%2"), count);
    }
    return std::move(m_doc);
}

}

}
