// The report's pages as a Rich Text document that a word processor opens and a clerk can edit: each
// printed line becomes a table row whose cells sit where the texts were, with their fonts, and every
// page ends with a page break.
#include "report/output/OutputFormats.h"
#include "report/output/TextLines.h"

#include <algorithm>
#include <cmath>

namespace report {

namespace {

int twips(double mm)
{
    return int(std::lround(mm * 1440.0 / 25.4));
}

// Texts go as 7-bit RTF: the Windows-1252 code page is declared, and every other character is an
// escaped Unicode value with "?" as the fallback for readers that ignore it.
QString rtfText(const QString &text)
{
    QString out;
    for (const QChar ch : text) {
        const char16_t u = ch.unicode();
        if (u == u'\\' || u == u'{' || u == u'}')
            out += u'\\' + QString(ch);
        else if (u == u'\t')
            out += QStringLiteral("\\tab ");
        else if (u < 0x20)
            out += u' ';
        else if (u < 0x80)
            out += ch;
        else
            out += QStringLiteral("\\u%1?").arg(qint16(u));
    }
    return out;
}

QString paragraphAlign(Align a)
{
    switch (a) {
    case Align::Right: return QStringLiteral("\\qr");
    case Align::Center: return QStringLiteral("\\qc");
    default: return QStringLiteral("\\ql");
    }
}

QString cellText(const TextItem &t)
{
    QString s = QStringLiteral("\\pard\\intbl") + paragraphAlign(t.align)
                + QStringLiteral("\\fs%1").arg(int(std::lround(t.font.pointSize * 2)));
    if (t.font.bold)
        s += QStringLiteral("\\b");
    if (t.font.italic)
        s += QStringLiteral("\\i");
    s += u' ' + rtfText(t.text);
    if (t.font.bold)
        s += QStringLiteral("\\b0");
    if (t.font.italic)
        s += QStringLiteral("\\i0");
    return s + QStringLiteral("\\cell ");
}

// One printed line: its texts left to right, each in a cell ending at the text's right edge; a gap
// before a text becomes an empty cell, so the columns keep their places.
QString tableRow(const std::vector<const TextItem *> &texts, double leftMm)
{
    QString defs = QStringLiteral("\\trowd\\trgaph0\\trleft0");
    QString cells;
    int edge = 0;
    for (const TextItem *t : texts) {
        const int left = twips(t->rect.left() - leftMm);
        if (left > edge + 20) {
            defs += QStringLiteral("\\cellx%1").arg(left);
            cells += QStringLiteral("\\pard\\intbl\\cell ");
            edge = left;
        }
        edge = std::max(edge + 20, twips(t->rect.right() - leftMm));
        defs += QStringLiteral("\\cellx%1").arg(edge);
        cells += cellText(*t);
    }
    return defs + u'\n' + cells + QStringLiteral("\\row\n");
}

}

QString rtfOf(const Document &doc)
{
    const QSizeF size = doc.setup.size();
    const QMarginsF m = doc.setup.margins;
    QString out = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n{\\fonttbl{\\f0\\fswiss ")
                  + rtfText(defaultFamily()) + QStringLiteral(";}}\n");
    out += QStringLiteral("{\\info{\\title ") + rtfText(doc.title) + QStringLiteral("}}\n");
    out += QStringLiteral("\\paperw%1\\paperh%2\\margl%3\\margr%4\\margt%5\\margb%6")
               .arg(twips(size.width()))
               .arg(twips(size.height()))
               .arg(twips(m.left()))
               .arg(twips(m.right()))
               .arg(twips(m.top()))
               .arg(twips(m.bottom()));
    if (doc.setup.orientation == Orientation::Landscape)
        out += QStringLiteral("\\landscape");
    out += u'\n';
    for (int p = 0; p < doc.pageCount(); ++p) {
        for (const auto &texts : textLines(doc.pages[p]))
            out += tableRow(texts, m.left());
        // The break inside a paragraph of its own that ends before the next table: word processors
        // ignore (LibreOffice) or misplace a bare \page between two tables. The paragraph is 1 pt high.
        if (p + 1 < doc.pageCount())
            out += QStringLiteral("\\pard\\plain\\fs2\\page\\par\n");
    }
    return out + QStringLiteral("\\pard\\par}\n");
}

}
