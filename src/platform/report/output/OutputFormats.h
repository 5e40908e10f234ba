#pragma once

#include "dataset/ClientDataSet.h"
#include "report/PageModel.h"

#include <QString>

// The export formats built apart from the painter's, shared by exportDocument.
namespace report {

// The Portuguese reason a file could not be written, naming it.
QString cannotWrite(const QString &path);

// The report's rows as an .xlsx workbook (one sheet named after the title, a bold header row).
// Returns "" or the reason it failed; a failure leaves no file under path.
QString exportXlsx(const dataset::ClientDataSet &data, const QString &title, const QString &path);

// The report's pages as RTF text (7-bit, Windows-1252 declared, Unicode escapes).
QString rtfOf(const Document &doc);

}
