/*
 * Static makers build an Element by capturing a text, column or name in a value function that
 * reads the Context at layout time. Chained setters then adjust font, alignment, formatting,
 * wrapping and visibility, each returning the element itself. value() calls that function, and
 * text() passes its result through the formatter or plainText. Labels, parameters and header
 * fields also set the fixed flag, marking elements that read no row.
 */
#include "report/Band.h"

namespace report {

Element Element::label(const QString &text, QRectF rect)
{
    // The text is captured by value, so the label keeps its own copy after the caller's string
    // goes away.
    Element e = computed([text](const Context &) { return db::Value(text); }, rect);
    // Only labels set both flags; parameters and header fields are fixed without being labels.
    e.m_label = true;
    e.m_fixed = true;
    return e;
}

Element Element::field(const QString &column, QRectF rect)
{
    return computed([column](const Context &c) { return c.field(column); }, rect);
}

Element Element::parameter(const QString &name, QRectF rect)
{
    Element e = computed([name](const Context &c) { return c.parameter(name); }, rect);
    e.m_fixed = true;
    return e;
}

Element Element::header(const QString &column, QRectF rect)
{
    Element e = computed([column](const Context &c) { return c.header(column); }, rect);
    e.m_fixed = true;
    return e;
}

Element Element::sum(const QString &column, QRectF rect)
{
    return computed([column](const Context &c) { return db::Value(c.sum(column)); }, rect);
}

Element Element::count(QRectF rect)
{
    return computed([](const Context &c) { return db::Value(c.count()); }, rect);
}

// Every text maker funnels through here, so kind, rect and value function are set in one place;
// all other members keep their defaults.
Element Element::computed(ValueFn value, QRectF rect)
{
    Element e;
    e.m_kind = Kind::Text;
    e.m_value = std::move(value);
    e.m_rect = rect;
    return e;
}

Element Element::pageNumber(QRectF rect, const QString &pattern)
{
    // An empty value function makes value() NULL and text() empty. The non-empty pattern alone
    // marks the element as a page number, filled in once the page count is known.
    Element e = computed({}, rect);
    e.m_pagePattern = pattern;
    return e;
}

Element Element::line(QLineF line, double width)
{
    Element e;
    e.m_kind = Kind::Line;
    e.m_line = line;
    e.m_width = width;
    // The bounding rect of the two end points, normalized so a line drawn backwards still gets a
    // positive size; (10,5)-(2,5) gives x 2, width 8, height 0.
    e.m_rect = QRectF(line.p1(), line.p2()).normalized();
    return e;
}

Element Element::box(QRectF rect, QColor fill, double border)
{
    Element e;
    e.m_kind = Kind::Box;
    e.m_rect = rect;
    e.m_fill = fill;
    e.m_width = border;
    return e;
}

Element &Element::font(const Font &font)
{
    m_font = font;
    return *this;
}

Element &Element::pointSize(double size)
{
    // Changes only the size, keeping family, bold and italic from the current font.
    m_font.pointSize = size;
    return *this;
}

Element &Element::bold(bool on)
{
    m_font.bold = on;
    return *this;
}

Element &Element::italic(bool on)
{
    m_font.italic = on;
    return *this;
}

Element &Element::align(Align align)
{
    m_align = align;
    return *this;
}

Element &Element::format(Formatter formatter)
{
    m_format = std::move(formatter);
    return *this;
}

Element &Element::displayFormat(const QString &pattern, bool blankWhenZero)
{
    // Replaces any formatter set before; whichever of format() and displayFormat() is called last
    // wins.
    return format(report::displayFormat(pattern, blankWhenZero));
}

Element &Element::wrap(bool on)
{
    m_wrap = on;
    return *this;
}

Element &Element::visibleWhen(Predicate predicate)
{
    m_visible = std::move(predicate);
    return *this;
}

Element &Element::color(QColor color)
{
    m_color = color;
    return *this;
}

db::Value Element::value(const Context &c) const
{
    return m_value ? m_value(c) : db::Value();
}

QString Element::text(const Context &c) const
{
    // Page numbers, lines and boxes have no value function and give empty text here.
    if (!m_value)
        return {};
    const db::Value v = m_value(c);
    return m_format ? m_format(v) : plainText(v);
}

}
