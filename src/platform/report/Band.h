#pragma once

#include "report/Context.h"
#include "report/Font.h"
#include "report/Format.h"

#include <QColor>
#include <QLineF>
#include <QRectF>
#include <functional>
#include <vector>

namespace report {

// One printable piece of a band. Positions are millimetres from the band's top left corner (in a
// two-column report, from the column's). Build with the static makers and adjust with the setters:
//   Element::field("VADEM", {150, 0, 25, 4}).format(amount()).right()
class Element {
public:
    enum class Kind { Text, Line, Box };
    using ValueFn = std::function<db::Value(const Context &)>;
    using Predicate = std::function<bool(const Context &)>;

    static Element label(const QString &text, QRectF rect);       // fixed text
    static Element field(const QString &column, QRectF rect);     // the band's row
    static Element parameter(const QString &name, QRectF rect);   // a parameter set by code
    static Element header(const QString &column, QRectF rect);    // the report-header record
    static Element sum(const QString &column, QRectF rect);       // exact sum over the band's scope
    static Element count(QRectF rect);                            // printed rows of the band's scope
    static Element computed(ValueFn value, QRectF rect);          // anything else
    // "%1" the page number, "%2" the page count, known because the whole report is laid out first.
    static Element pageNumber(QRectF rect, const QString &pattern = QStringLiteral("Página %1 de %2"));
    static Element line(QLineF line, double width = 0.2);
    static Element box(QRectF rect, QColor fill, double border = 0);   // border 0: no outline

    Element &font(const Font &font);
    Element &pointSize(double size);
    Element &bold(bool on = true);
    Element &italic(bool on = true);
    Element &align(Align align);
    Element &left() { return align(Align::Left); }
    Element &center() { return align(Align::Center); }
    Element &right() { return align(Align::Right); }
    Element &format(Formatter formatter);
    Element &displayFormat(const QString &pattern, bool blankWhenZero = false);
    // Memo: the text wraps at word boundaries and the band stretches to show all of it.
    Element &wrap(bool on = true);
    Element &visibleWhen(Predicate predicate);
    Element &color(QColor color);   // text or line colour (black by default)

    Kind kind() const { return m_kind; }
    QRectF rect() const { return m_rect; }
    QLineF lineGeometry() const { return m_line; }
    const Font &fontSpec() const { return m_font; }
    Align alignment() const { return m_align; }
    bool wraps() const { return m_wrap; }
    bool isPageNumber() const { return !m_pagePattern.isEmpty(); }
    const QString &pagePattern() const { return m_pagePattern; }
    QColor fill() const { return m_fill; }
    QColor penColor() const { return m_color; }
    double penWidth() const { return m_width; }
    bool isVisible(const Context &c) const { return !m_visible || m_visible(c); }
    bool isLabel() const { return m_label; }   // fixed text, the same in every context
    // Reads no row: a label, a parameter or the report-header record (the same for every group).
    bool isFixed() const { return m_fixed; }
    db::Value value(const Context &c) const;   // NULL for page numbers, lines and boxes
    QString text(const Context &c) const;      // the value through its formatter

private:
    Kind m_kind = Kind::Text;
    QRectF m_rect;
    QLineF m_line;
    ValueFn m_value;
    Formatter m_format;
    Font m_font;
    Align m_align = Align::Left;
    bool m_wrap = false;
    QString m_pagePattern;
    QColor m_fill;
    QColor m_color = Qt::black;
    double m_width = 0;
    Predicate m_visible;
    bool m_label = false;
    bool m_fixed = false;
};

// A horizontal strip of the page: its height in mm (stretched by wrapping elements) and its elements.
// A band with no height and no elements prints nothing.
struct Band {
    double height = 0;
    std::vector<Element> elements;

    Band() = default;
    explicit Band(double h) : height(h) { }
    Band &add(Element e)
    {
        elements.push_back(std::move(e));
        return *this;
    }
    bool isEmpty() const { return height <= 0 && elements.empty(); }
};

// A group breaks whenever its key column's value differs from the previous row's; the layer never
// sorts, so the rows come ordered as the query wants them. An inner group also breaks with its outer.
struct Group {
    QString keyColumn;
    Band header;                   // reads the group's first row
    Band footer;                   // reads the group's last row; sums cover the group
    bool startOnNewPage = false;   // every group but one opening an empty page starts a page
    // A group that does not fit in the space left but fits in an empty page (or column) moves there;
    // one taller than that breaks normally.
    bool keepTogether = false;
    bool reprintHeader = false;   // the header again at the top of every page the group runs onto
    // Evaluated on the group's first row: false hides the header, rows and footer (the enclosing groups
    // still read those rows as their first/last rows).
    Element::Predicate visible;
};

}
