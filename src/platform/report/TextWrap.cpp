/*
 * Splits text into lines that fit a width in millimetres, measuring with font metrics bound to a
 * 1×1 image set to 1200 dpi and converting advances from device units to mm. metrics keeps one
 * QFontMetricsF per font (family, size, bold, italic), which wrap and lineHeight share. wrap fills
 * each line word by word and cuts words too wide for the column.
 */
#include "report/TextWrap.h"

#include <QRegularExpression>

namespace report::detail {

namespace {

constexpr double referenceDpi = 1200;
// 25.4 / 1200 ≈ 0.0212 mm per device unit.
constexpr double mmPerDot = 25.4 / referenceDpi;

QString keyOf(const Font &f)
{
    return QStringLiteral("%1|%2|%3|%4").arg(f.family).arg(f.pointSize).arg(f.bold).arg(f.italic);
}

}

TextWrap::TextWrap() : m_device(1, 1, QImage::Format_RGB32)
{
    // 1200 / 0.0254 ≈ 47244.09, stored as 47244 dots per metre.
    const int dotsPerMeter = qRound(referenceDpi / 0.0254);
    m_device.setDotsPerMeterX(dotsPerMeter);
    m_device.setDotsPerMeterY(dotsPerMeter);
}

const QFontMetricsF &TextWrap::metrics(const Font &font)
{
    // operator[] inserts an empty pointer on first use. The metrics live on the heap, so the
    // returned reference outlives any rehash of the table.
    auto &slot = m_metrics[keyOf(font)];
    if (!slot)
        slot = std::make_shared<QFontMetricsF>(font.toQFont(), &m_device);
    return *slot;
}

double TextWrap::widthOf(const QFontMetricsF &m, const QString &s) const
{
    return m.horizontalAdvance(s) * mmPerDot;
}

double TextWrap::lineHeight(const Font &font)
{
    return metrics(font).lineSpacing() * mmPerDot;
}

QStringList TextWrap::wrap(const QString &text, const Font &font, double widthMm)
{
    const QFontMetricsF &m = metrics(font);
    QStringList lines;
    static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
    for (const QString &paragraph : text.split(breaks)) {
        QString line;
        // Runs of spaces collapse. An empty paragraph still appends one empty line, so blank lines
        // in the text are kept.
        for (const QString &word : paragraph.split(u' ', Qt::SkipEmptyParts)) {
            const QString candidate = line.isEmpty() ? word : line + u' ' + word;
            if (widthOf(m, candidate) <= widthMm) {
                line = candidate;
                continue;
            }
            if (!line.isEmpty())
                lines.append(line);
            line = word;
            // A word wider than the column is cut where it no longer fits.
            while (line.size() > 1 && widthOf(m, line) > widthMm) {
                // fit starts at 1, so each cut takes at least one character and the loop always
                // shortens line. A single character wider than the column stays whole.
                qsizetype fit = 1;
                while (fit < line.size() && widthOf(m, line.left(fit + 1)) <= widthMm)
                    ++fit;
                lines.append(line.left(fit));
                line = line.mid(fit);
            }
        }
        lines.append(line);
    }
    return lines;
}

}
