#pragma once

#include "dataset/ClientDataSet.h"
#include "dataset/Record.h"
#include "report/Band.h"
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
//
//   Report r;
//   r.page = {Paper::Letter, Orientation::Landscape};
//   r.pageHeader = Band(20);
//   r.pageHeader.add(Element::pageNumber({0, 0, 40, 4}));
//   r.pageHeader.add(Element::header("CLNT1", {0, 5, 266, 6}).center().pointSize(14).bold());
//   Group unit;
//   unit.keyColumn = "CODLO";
//   unit.keepTogether = true;
//   unit.footer = Band(5);
//   unit.footer.add(Element::sum("VADEM", {200, 0, 30, 5}).format(amount()).right());
//   r.groups.push_back(unit);
//   r.detail = Band(4);
//   r.detail.add(Element::field("VADEM", {200, 0, 30, 4}).format(amount()).right());
//   r.data = dataset::rowsOf(query);   // or rows built by code: dataset::ClientDataSet({"CODLO", ...})
//   preview(r);   // returns when the user closes the preview
struct Report {
    QString title;   // window caption and the default export file name
    PageSetup page;
    Band pageHeader;
    std::vector<Group> groups;   // outermost first
    Band detail;
    Band summary;
    Band pageFooter;
    // Listings: 2 lets details, group headers and footers fill the left half of the body, then the
    // right half, then the next page. Page bands and the summary span the whole width.
    int columns = 1;
    // A report without rows prints its page header, this message and its summary; "" leaves it out.
    QString noDataMessage = QStringLiteral("Nenhum registro encontrado.");
    bool allowExport = true;   // false: the preview prints but does not save to a file
    PreviewZoom zoom = PreviewZoom::Percent100;

    dataset::ClientDataSet data;   // its visible rows, as filtered and ordered
    dataset::Record parameters;
    // The report-header record; when unset, the one the installed provider gives (see below).
    std::optional<dataset::Record> headerRecord;

    void setParameter(const QString &name, const db::Value &value) { parameters.set(name, value); }
};

// The data module installs the source of the report-header record (the client record with END_CGC
// and ANO); every report reads it through Element::header. It is asked once per layout, and only by
// reports that have no header record of their own.
void setHeaderRecordProvider(std::function<dataset::Record()> provider);
dataset::Record currentHeaderRecord();

}
