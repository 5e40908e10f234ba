#pragma once

#include "report/Layout.h"

// Small synthetic reports: A4 portrait, 6.35 mm margins, a 24.3 mm page header, so the body is
// exactly 260 mm: 26 bands of 10 mm.
namespace fixture {

using namespace report;

inline Report baseReport()
{
    Report r;
    r.title = QStringLiteral("Teste");
    r.pageHeader = Band(24.3);
    r.pageHeader.add(Element::label(QStringLiteral("CABEÇALHO"), {0, 0, 100, 5}));
    r.pageHeader.add(Element::pageNumber({0, 6, 60, 4}));
    r.detail = Band(10);
    r.detail.add(Element::field(QStringLiteral("NAME"), {0, 0, 30, 5}));
    return r;
}

// Rows R1..Rn with the keys given (one key per row), values V as decimals.
inline void addRows(Report &r, int n, const QString &key = QStringLiteral("A"))
{
    const int start = r.data.recordCount();
    for (int i = 0; i < n; ++i)
        r.data.appendRow({{QStringLiteral("NAME"), QStringLiteral("R%1").arg(start + i + 1)},
                          {QStringLiteral("K"), key},
                          {QStringLiteral("V"), db::Decimal(100, 2)}});
}

inline Group keyGroup(const QString &column = QStringLiteral("K"))
{
    Group g;
    g.keyColumn = column;
    g.header = Band(10);
    g.header.add(Element::computed(
        [column](const Context &c) { return db::Value(QStringLiteral("H-") + plainText(c.field(column))); },
        {0, 0, 50, 5}));
    g.footer = Band(10);
    g.footer.add(Element::computed(
        [column](const Context &c) { return db::Value(QStringLiteral("F-") + plainText(c.field(column))); },
        {0, 0, 50, 5}));
    return g;
}

inline const TextItem *item(const Document &d, const QString &text)
{
    for (const Page &p : d.pages)
        if (const TextItem *t = p.find(text))
            return t;
    return nullptr;
}

inline int countText(const Document &d, const QString &text)
{
    int n = 0;
    for (const Page &p : d.pages)
        n += int(p.texts().count(text));
    return n;
}

}
