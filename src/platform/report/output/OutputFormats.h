#pragma once

#include "report/PageModel.h"

#include <QString>

// The export formats built apart from the painter's, shared by exportDocument.
namespace report {

// The Portuguese reason a file could not be written, naming it.
QString cannotWrite(const QString &path);

// The report as an .xlsx workbook: one sheet named after the title, the column titles bold, the rows,
// then the totals. Returns "" or the reason it failed; a failure leaves no file under path.
QString exportXlsx(const Sheet &sheet, const QString &title, const QString &path);

// The report as CSV text: titles, rows and totals, ';' separated.
QString csvOf(const Sheet &sheet);

// The report's pages as RTF text (7-bit, Windows-1252 declared, Unicode escapes).
QString rtfOf(const Document &doc);

}
