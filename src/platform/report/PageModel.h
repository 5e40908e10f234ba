#pragma once

#include "dataset/ClientDataSet.h"
#include "db/Value.h"
#include "report/Font.h"
#include "report/PageSetup.h"

#include <QColor>
#include <QLineF>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <variant>
#include <vector>

namespace report {

// What a laid-out report is: pages of positioned items, in millimetres from the sheet's top left.
// Painters draw it; tests read it.

// One line of text, clipped to its rectangle (wrapped memos arrive here already split into lines).
struct TextItem {
    QRectF rect;
    QString text;
    Font font;
    Align align = Align::Left;
    QColor color = Qt::black;
};

struct LineItem {
    QLineF line;
    double width = 0.2;
    QColor color = Qt::black;
};

struct BoxItem {
    QRectF rect;
    QColor fill;         // invalid: not filled
    double border = 0;   // 0: no outline
};

using Item = std::variant<TextItem, LineItem, BoxItem>;

struct Page {
    std::vector<Item> items;

    QStringList texts() const;                         // every text item, in drawing order
    bool contains(const QString &text) const;          // a text item with exactly this text
    const TextItem *find(const QString &text) const;   // the first such item, or null
};

// One cell of the report as a spreadsheet: the value its element read and the text the report prints.
struct SheetCell {
    db::Value value;
    QString text;
};

// The report as a spreadsheet, in the order the pages print it: first the fields of the group headers
// (the unit of each row), then the columns the detail prints, left to right, under the headings drawn
// above them (or the captions beside them); one line per printed row, per line of a group footer and
// per opening line under the headings; then the summary's lines above its signatures (the totals).
struct Sheet {
    QStringList titles;
    std::vector<std::vector<SheetCell>> rows;
};

struct Document {
    QString title;
    PageSetup setup;
    bool allowExport = true;
    std::vector<Page> pages;
    // The report's rows as the data set gave them.
    std::shared_ptr<const dataset::ClientDataSet> data;
    // The report's rows as its columns show them, for the spreadsheet exports: made when asked for, so
    // a layout that is only viewed or printed does not pay for it.
    std::function<Sheet()> sheet;

    int pageCount() const { return int(pages.size()); }
    int pageOf(const QString &text) const;   // 0-based page of the first item with this text, or -1
};

}
