#pragma once

#include "report/Band.h"
#include "report/DataSet.h"
#include "report/PageSetup.h"

#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace report {

enum class PreviewZoom { Percent100, PageWidth };

// A band report: page setup, bands, the rows of one data set and named parameters set by code.
// Everything a second data set would give (totals of another query, header values) goes in as a
// parameter or is computed into the rows before layout.
//
// Page order of the bands: page header at the top of every page; then, per group level, the header,
// the details (or the inner groups) and the footer; the summary once after the last row (on a new
// page with its page header when it does not fit); the page footer at the bottom of every page.
struct Report {
    QString title;                  // window caption and the default export file name
    PageSetup page;
    Band pageHeader;
    std::vector<Group> groups;      // outermost first
    Band detail;
    Band summary;
    Band pageFooter;
    // Listings: 2 lets details, group headers and footers fill the left half of the body, then the
    // right half, then the next page. Page bands and the summary span the whole width.
    int columns = 1;
    // A report without rows prints its page header, this message and its summary; "" leaves it out.
    QString noDataMessage = QStringLiteral("Nenhum registro encontrado.");
    bool allowExport = true;        // false: the preview prints but does not save to a file
    PreviewZoom zoom = PreviewZoom::Percent100;

    DataSet data;
    Record parameters;
    // The report-header record; when unset, the one the installed provider gives (see below).
    std::optional<Record> headerRecord;

    void setParameter(const QString &name, const db::Value &value) { parameters.set(name, value); }
};

// The data module installs the source of the report-header record (the client record with END_CGC
// and ANO); every report reads it through Element::header. It is asked once per layout, and only by
// reports that have no header record of their own.
void setHeaderRecordProvider(std::function<Record()> provider);
Record currentHeaderRecord();

}
