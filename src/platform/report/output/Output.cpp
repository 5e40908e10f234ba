/*
 * Turns a laid-out Document into output. paintPage draws boxes, lines and texts on any painter
 * device, scaled by dots per millimetre, and the preview image, PNG, PDF and printer routes all
 * draw through it. HTML, XHTML, plain text, RTF, CSV and XLSX are built apart from the painter.
 * exportDocument picks the route by format and returns an empty string on success, or a Portuguese
 * message, mostly from cannotWrite. PDF and print devices get the paper size and orientation with
 * zero margins, because item coordinates already include the margins.
 */
#include "report/output/Output.h"
#include "report/Format.h"
#include "report/output/OutputFormats.h"
#include "report/output/TextLines.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>
#include <QTextBoundaryFinder>
#include <QTextStream>

#include <algorithm>

namespace report {

namespace {

Qt::Alignment qtAlign(Align a)
{
    switch (a) {
    case Align::Center: return Qt::AlignHCenter;
    case Align::Right: return Qt::AlignRight;
    default: return Qt::AlignLeft;
    }
}

QRectF scaled(const QRectF &r, double k)
{
    // Each coordinate is multiplied by k: 10 mm at k = 1200 / 25.4 ≈ 47.24 becomes about 472.4
    // dots.
    return QRectF(r.x() * k, r.y() * k, r.width() * k, r.height() * k);
}

// A text too wide for its box is clipped on the page. Drawn whole, the PDF's text layer would still hold
// all of it (copied or extracted, it runs into the next column) and the glyph on the edge would be cut in
// half: so only the characters the box shows whole are drawn, where they stood. Left-aligned text keeps
// its beginning, right-aligned its end, centred its middle. Returns false when the text fits.
bool drawClipped(QPainter &painter, const QRectF &box, Align align, QString text)
{
    // One line, as Qt::TextSingleLine lays it out.
    text.replace(u'\n', u' ').replace(u'\r', u' ');
    // Measured on the painter's device so that advances share the box's device units.
    const QFontMetricsF metrics(painter.font(), painter.device());
    const double whole = metrics.horizontalAdvance(text);
    constexpr double slack = 0.01;   // device units: rounding, not a visible part of a glyph
    if (whole <= box.width() + slack)
        return false;
    // Example: box 100 wide, text 120 wide, right-aligned gives start = -20. The characters whose
    // left edge falls below zero are dropped, so the end of the text is kept.
    double start = 0;   // where the whole text would begin, from the box's left edge
    if (align == Align::Right)
        start = box.width() - whole;
    else if (align == Align::Center)
        start = (box.width() - whole) / 2;
    // Whole characters only: an accented letter written as two code points stays one character.
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text);
    qsizetype first = -1, end = 0;
    double firstX = 0;
    double left = start;
    // toNextBoundary returns -1 after the last boundary, which ends the loop. Each character's
    // right edge is the advance of the whole prefix up to it, so its span lies between two prefix
    // widths.
    for (qsizetype from = 0, to = characters.toNextBoundary(); to > 0; from = to, to = characters.toNextBoundary()) {
        const double right = start + metrics.horizontalAdvance(text.left(to));
        // A character counts only if both its edges lie inside the box, within slack. The drawn
        // run goes from the first such character to the last.
        if (left >= -slack && right <= box.width() + slack) {
            if (first < 0) {
                first = from;
                firstX = left;
            }
            end = to;
        }
        left = right;
    }
    // When no character fits whole, nothing is drawn, but true is still returned, so the caller
    // does not draw the full text either.
    if (first >= 0) {
        // The run is drawn left-aligned from firstX, so each character lands where it would stand
        // in the whole text.
        const QRectF shown(box.left() + firstX, box.top(), box.width() - firstX, box.height());
        painter.drawText(shown, int(Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine), text.mid(first, end - first));
    }
    return true;
}

void setPageLayout(QPagedPaintDevice &device, const PageSetup &setup)
{
    // Any paper other than A4 is set as Letter.
    const QPageSize size(setup.paper == Paper::A4 ? QPageSize::A4 : QPageSize::Letter);
    const auto orientation =
        setup.orientation == Orientation::Portrait ? QPageLayout::Portrait : QPageLayout::Landscape;
    // The page model already holds the margins; the device draws from the sheet's edge.
    device.setPageLayout(QPageLayout(size, orientation, QMarginsF(0, 0, 0, 0)));
}

// Example: "/out/rel.pdf" with page 0 gives "/out/rel_1.png". completeBaseName drops only the last
// suffix, so "a.b.pdf" gives "a.b_1.png".
QString pngPath(const QString &path, int page)
{
    const QFileInfo info(path);
    return info.dir().filePath(info.completeBaseName() + QStringLiteral("_%1.png").arg(page + 1));
}

QString exportPdf(const Document &doc, const QString &path)
{
    QPdfWriter writer(path);
    // The same 1200 dpi that TextWrap measures with. dotsPerMm below follows from it, about 47.24.
    writer.setResolution(1200);
    writer.setTitle(doc.title);
    writer.setCreator(QStringLiteral("ROZ-OV"));
    setPageLayout(writer, doc.setup);
    QPainter painter;
    // If painting cannot start on the writer, the failure is reported as an unwritable file.
    if (!painter.begin(&writer))
        return cannotWrite(path);
    const double dotsPerMm = writer.resolution() / 25.4;
    for (int i = 0; i < doc.pageCount(); ++i) {
        // A new page comes before every page but the first, so no blank page is added at the end.
        if (i > 0)
            writer.newPage();
        paintPage(painter, doc.pages[i], dotsPerMm);
    }
    // end() finishes the file, and its result tells whether the write succeeded.
    return painter.end() ? QString() : cannotWrite(path);
}

QString exportPng(const Document &doc, const QString &path)
{
    for (int i = 0; i < doc.pageCount(); ++i)
        if (!renderPage(doc, i, 150).save(pngPath(path, i), "PNG"))
            return cannotWrite(pngPath(path, i));
    return {};
}

QString mm(double v)
{
    // Two decimals, e.g. 210 gives "210.00mm".
    return QString::number(v, 'f', 2) + QStringLiteral("mm");
}

// HTML, or the same page as well-formed XHTML (XML declaration, namespace, every element closed).
QString htmlOf(const Document &doc, bool xhtml)
{
    // Each page becomes a div of the paper's size. Boxes and lines go into one SVG whose viewBox
    // is in millimetres, so their model coordinates are written unchanged. Texts follow as
    // absolutely placed divs, after the SVG, so they lie on top of it.
    const QSizeF size = doc.setup.size();
    QString out;
    QTextStream s(&out);
    if (xhtml)
        s << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE html>\n"
          << "<html xmlns=\"http://www.w3.org/1999/xhtml\"><head><meta charset=\"utf-8\"/><title>";
    else
        s << "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>";
    s << doc.title.toHtmlEscaped() << "</title>\n<style>body{background:#808080;margin:0}"
      << ".p{position:relative;background:#fff;margin:8mm auto;overflow:hidden;page-break-after:always;"
      << "width:" << mm(size.width()) << ";height:" << mm(size.height()) << "}"
      << ".p svg{position:absolute;left:0;top:0}"
      << ".t{position:absolute;white-space:pre;overflow:hidden;font-family:'DejaVu Sans',sans-serif}"
      << "</style></head><body>\n";
    for (const Page &page : doc.pages) {
        s << "<div class=\"p\"><svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << mm(size.width()) << "\" height=\""
          << mm(size.height()) << "\" viewBox=\"0 0 " << size.width() << ' ' << size.height() << "\">";
        for (const Item &item : page.items) {
            if (const auto *b = std::get_if<BoxItem>(&item)) {
                s << "<rect x=\"" << b->rect.x() << "\" y=\"" << b->rect.y() << "\" width=\"" << b->rect.width()
                  << "\" height=\"" << b->rect.height() << "\" fill=\""
                  << (b->fill.isValid() ? b->fill.name() : QStringLiteral("none")) << '"';
                if (b->border > 0)
                    s << " stroke=\"#000\" stroke-width=\"" << b->border << '"';
                s << "/>";
            } else if (const auto *l = std::get_if<LineItem>(&item)) {
                s << "<line x1=\"" << l->line.x1() << "\" y1=\"" << l->line.y1() << "\" x2=\"" << l->line.x2()
                  << "\" y2=\"" << l->line.y2() << "\" stroke=\"" << l->color.name() << "\" stroke-width=\"" << l->width
                  << "\"/>";
            }
        }
        s << "</svg>";
        for (const Item &item : page.items) {
            const auto *t = std::get_if<TextItem>(&item);
            if (!t)
                continue;
            const char *align = t->align == Align::Right ? "right" : t->align == Align::Center ? "center" : "left";
            s << "<div class=\"t\" style=\"left:" << mm(t->rect.x()) << ";top:" << mm(t->rect.y())
              << ";width:" << mm(t->rect.width()) << ";font-size:" << t->font.pointSize << "pt;text-align:" << align;
            if (t->font.bold)
                s << ";font-weight:bold";
            if (t->font.italic)
                s << ";font-style:italic";
            // Colour is written only when it differs from black, which the page otherwise
            // inherits.
            if (t->color != Qt::black)
                s << ";color:" << t->color.name();
            s << "\">" << t->text.toHtmlEscaped() << "</div>";
        }
        s << "</div>\n";
    }
    s << "</body></html>\n";
    return out;
}

// Plain text: one printed line per text line, its texts left to right on a character grid as wide as
// a digit of the smallest font (so amounts keep their columns), pages separated by form feeds.
QString textOf(const Document &doc)
{
    // The first text sets smallest, and later texts lower it. With no texts it stays 0, and the
    // max with 1.0 keeps charMm above zero. Example: 10 pt gives 10 × 0.64 × 25.4 / 72 ≈ 2.26 mm.
    double smallest = 0;
    for (const Page &page : doc.pages)
        for (const Item &item : page.items)
            if (const auto *t = std::get_if<TextItem>(&item))
                smallest = smallest > 0 ? std::min(smallest, t->font.pointSize) : t->font.pointSize;
    const double charMm = std::max(1.0, smallest) * 0.64 * 25.4 / 72;   // DejaVu's digits: 0.64 em
    constexpr double blankLineMm = 4.0;
    QString out;
    for (int p = 0; p < doc.pageCount(); ++p) {
        double lastTop = -1;
        for (const auto &texts : textLines(doc.pages[p])) {
            const double top = texts.front()->rect.top();
            if (lastTop >= 0)
                out += QString(std::clamp(qRound((top - lastTop) / blankLineMm) - 1, 0, 2), u'\n');
            lastTop = top;
            QString line;
            for (const TextItem *t : texts) {
                // Width is estimated from the character count on the grid, not from the font.
                const double width = t->text.size() * charMm;
                double x = t->rect.left();
                if (t->align == Align::Right)
                    x = t->rect.right() - width;
                else if (t->align == Align::Center)
                    x = t->rect.center().x() - width / 2;
                // The column is counted from the left margin. Example: x = 40.2, margin 15 and
                // charMm 2.26 give 25.2 / 2.26 ≈ 11.2, which rounds to 11. Text left of the margin
                // goes to column 0.
                const int col = std::max(0, qRound((x - doc.setup.margins.left()) / charMm));
                // Every text after the first starts at least one space past the previous one, so
                // texts on a line never run together.
                const int at = line.isEmpty() ? col : std::max<int>(col, line.size() + 1);
                line += QString(at - line.size(), u' ') + t->text;
            }
            out += line + u'\n';
        }
        // A form feed separates pages, and none follows the last page.
        if (p + 1 < doc.pageCount())
            out += u'\f';
    }
    return out;
}

QString writeText(const QString &path, const QString &text, bool bom)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return cannotWrite(path);
    // With bom set, a byte-order mark precedes the UTF-8 text. exportDocument asks for it only for
    // CSV.
    QByteArray bytes = bom ? QByteArray("\xEF\xBB\xBF") : QByteArray();
    bytes += text.toUtf8();
    file.write(bytes);
    return file.commit() ? QString() : cannotWrite(path);
}

}

void paintPage(QPainter &painter, const Page &page, double k)
{
    // Saving and restoring the state keeps the fonts, pens and hints set here from leaking into
    // the caller's painter.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    for (const Item &item : page.items) {
        if (const auto *b = std::get_if<BoxItem>(&item)) {
            const QRectF r = scaled(b->rect, k);
            if (b->fill.isValid())
                painter.fillRect(r, b->fill);
            if (b->border > 0) {
                painter.setPen(QPen(Qt::black, b->border * k));
                painter.setBrush(Qt::NoBrush);
                painter.drawRect(r);
            }
        } else if (const auto *l = std::get_if<LineItem>(&item)) {
            // The pen is at least one device unit wide, so a thin line never vanishes. The flat
            // cap makes the line end exactly at its end points.
            painter.setPen(QPen(l->color, std::max(1.0, l->width * k), Qt::SolidLine, Qt::FlatCap));
            painter.drawLine(QLineF(l->line.p1() * k, l->line.p2() * k));
        } else if (const auto *t = std::get_if<TextItem>(&item)) {
            painter.setFont(t->font.toQFont());
            painter.setPen(t->color);
            QRectF r = scaled(t->rect, k);
            // Clip sideways only: a rectangle a little short for its font still shows the whole line.
            r.setHeight(std::max(r.height(), painter.fontMetrics().height() * 1.0));
            // drawClipped draws only when the text overflows. Otherwise the whole text is drawn
            // with its alignment.
            if (!drawClipped(painter, r, t->align, t->text))
                painter.drawText(r, int(qtAlign(t->align) | Qt::AlignTop | Qt::TextSingleLine), t->text);
        }
    }
    painter.restore();
}

QImage renderPage(const Document &document, int page, double dpi)
{
    // Example: 150 dpi gives k ≈ 5.906 dots per mm, and an A4 width of 210 mm gives 1240.2,
    // rounded up to 1241 pixels.
    const double k = dpi / 25.4;
    const QSizeF size = document.setup.size() * k;
    QImage image(qCeil(size.width()), qCeil(size.height()), QImage::Format_RGB32);
    image.setDotsPerMeterX(qRound(dpi / 0.0254));
    image.setDotsPerMeterY(qRound(dpi / 0.0254));
    image.fill(Qt::white);
    // A page index out of range yields a blank white sheet of the paper's size.
    if (page >= 0 && page < document.pageCount()) {
        QPainter painter(&image);
        paintPage(painter, document.pages[page], k);
    }
    return image;
}

QString extensionOf(ExportFormat format)
{
    switch (format) {
    case ExportFormat::Pdf: return QStringLiteral("pdf");
    case ExportFormat::Html: return QStringLiteral("html");
    case ExportFormat::Png: return QStringLiteral("png");
    case ExportFormat::Text: return QStringLiteral("txt");
    case ExportFormat::Csv: return QStringLiteral("csv");
    case ExportFormat::Xlsx: return QStringLiteral("xlsx");
    case ExportFormat::Rtf: return QStringLiteral("rtf");
    case ExportFormat::Xhtml: return QStringLiteral("xhtml");
    }
    return {};
}

QString exportDocument(const Document &document, ExportFormat format, const QString &path)
{
    // The refusal comes before any file is created or replaced.
    if (!document.allowExport)
        return QStringLiteral("Este relatório não pode ser gravado em arquivo.");
    switch (format) {
    case ExportFormat::Pdf: return exportPdf(document, path);
    case ExportFormat::Png: return exportPng(document, path);
    case ExportFormat::Html: return writeText(path, htmlOf(document, false), false);
    case ExportFormat::Xhtml: return writeText(path, htmlOf(document, true), false);
    case ExportFormat::Rtf: return writeText(path, rtfOf(document), false);
    // sheet is a callable that builds the table on demand. Without it, an empty Sheet is written.
    case ExportFormat::Xlsx: return exportXlsx(document.sheet ? document.sheet() : Sheet(), document.title, path);
    case ExportFormat::Text: return writeText(path, textOf(document), false);
    case ExportFormat::Csv: return writeText(path, csvOf(document.sheet ? document.sheet() : Sheet()), true);
    }
    return {};
}

QString cannotWrite(const QString &path)
{
    return QStringLiteral("Não foi possível gravar o arquivo \"%1\".").arg(QDir::toNativeSeparators(path));
}

bool printDocument(const Document &document, QPrinter &printer)
{
    setPageLayout(printer, document.setup);
    printer.setFullPage(true);
    printer.setDocName(document.title);
    // Without a page range, every page prints. Example: range 2–5 on a 3-page document gives from
    // 1 and to 2.
    int from = 0, to = document.pageCount() - 1;
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        from = printer.fromPage() - 1;
        to = std::min(to, printer.toPage() - 1);
    }
    QPainter painter;
    // false is returned when painting cannot start on the printer.
    if (!painter.begin(&printer))
        return false;
    const double dotsPerMm = printer.resolution() / 25.4;
    for (int i = from; i <= to; ++i) {
        if (i > from)
            printer.newPage();
        paintPage(painter, document.pages[i], dotsPerMm);
    }
    // end() finishes the job, and its result is the return value.
    return painter.end();
}

}
