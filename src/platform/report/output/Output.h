#pragma once

#include "report/PageModel.h"

#include <QImage>
#include <QString>

class QPainter;
class QPrinter;

namespace report {

// The one routine that draws a page, on whatever device the painter has: the preview's image, a
// printer, a PDF writer. dotsPerMm maps the page model's millimetres to the device.
void paintPage(QPainter &painter, const Page &page, double dotsPerMm);

// The page as an image at the given resolution, white background.
QImage renderPage(const Document &document, int page, double dpi);

enum class ExportFormat {
    Pdf,    // the default: one file, fonts embedded
    Html,   // one file, every page a positioned block
    Png,    // one image per page: name_1.png, name_2.png, ...
    Text,   // plain text, a line per printed line on a character grid, pages separated by form feeds
    Csv,    // the report's columns, rows and totals: ';' separated, UTF-8 with BOM, Brazilian numbers
    Xlsx,   // the report's columns, rows and totals as an Excel workbook: amounts and dates typed
    Rtf,    // the pages as editable rich text: lines as table rows, each page on a new page
    Xhtml   // the HTML export as well-formed XHTML
};

QString extensionOf(ExportFormat format);   // "pdf", "html", "png", "txt", "csv", "xlsx", "rtf", "xhtml"

// Writes the document in the format. Returns "" on success, otherwise the reason, in Portuguese,
// for the user. The files written for Png are path with its extension replaced by _N.png.
QString exportDocument(const Document &document, ExportFormat format, const QString &path);

// Prints every page (or the printer's chosen range) on a printer set up by the caller.
bool printDocument(const Document &document, QPrinter &printer);

}
