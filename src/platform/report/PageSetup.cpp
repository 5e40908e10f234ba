#include "report/PageSetup.h"
#include "report/Font.h"

namespace report {

QSizeF PageSetup::size() const
{
    const QSizeF portrait = paper == Paper::A4 ? QSizeF(210, 297) : QSizeF(216, 279);
    return orientation == Orientation::Portrait ? portrait : portrait.transposed();
}

QRectF PageSetup::printable() const
{
    return QRectF(QPointF(0, 0), size()).marginsRemoved(margins);
}

QFont Font::toQFont() const
{
    QFont f(family);
    f.setPointSizeF(pointSize);
    f.setBold(bold);
    f.setItalic(italic);
    // Kerning and hinting would make widths depend on the device; the page model is device-free.
    f.setKerning(false);
    f.setHintingPreference(QFont::PreferNoHinting);
    // No shaping: Latin text needs none, and shaping joins "fi" and "fl" into ligature glyphs that a
    // PDF's text layer then stores as one character, so a search for "Gráfica" would miss it.
    f.setStyleStrategy(QFont::StyleStrategy(QFont::PreferOutline | QFont::PreferNoShaping));
    return f;
}

}
