#pragma once

#include "report/Layout.h"
#include "report/TextWrap.h"

#include <memory>
#include <vector>

namespace report::detail {

// The layout run of one report (private to the layer): walks the rows once, group by group,
// placing prepared bands on pages, then numbers the pages and draws the page footers.
class Engine {
public:
    explicit Engine(const Report &report);
    Document run();
    Sheet sheet();   // the report as a spreadsheet (Sheet.cpp)

    // Read by Context.
    const Report &report() const { return m_report; }
    const dataset::Record &headerRecord() const { return m_header; }
    bool isHidden(int row) const { return m_hidden[row]; }

private:
    // A band made ready for one context: its items relative to the band's origin and its height.
    struct Prepared {
        std::vector<Item> items;
        std::vector<std::pair<int, QString>> pageNumbers;   // item index, pattern
        double height = 0;
    };
    struct OpenGroup {
        int level;
        int first, end;
    };

    Context context(int row, int first, int end, int detailNumber = 0) const;
    Prepared prepare(const Band &band, const Context &c);
    double detailHeight(int row);
    double measureGroup(int level, int first, int end);

    void markHidden(int level, int first, int end);
    void layoutRows(int level, int first, int end);
    void layoutGroup(int level, int first, int end);
    void layoutDetail(int row, int first, int end);
    void placeNoData();

    struct SheetBuild;
    void sheetRows(SheetBuild &b, int level, int first, int end);   // Sheet.cpp

    void newPage();
    void finishPage();
    void nextColumn();
    void reprintHeaders();
    // Places a body band in the current column, breaking first when it does not fit. make() prepares
    // it again after a break, since the band may read the page number.
    void placeBody(const std::function<Prepared()> &make, int row);
    void placeFullWidth(const std::function<Prepared()> &make, int row);
    void append(Prepared &&p, double x, double y);

    int groupEnd(int level, int first, int end) const;
    double columnWidth() const;
    double columnLeft() const;
    bool columnHasBody() const { return m_y > m_columnTop + 1e-6; }

    const Report &m_report;
    dataset::Record m_header;
    int m_rows = 0;
    std::vector<bool> m_hidden;
    std::vector<double> m_detailHeight;   // < 0: not measured yet
    std::vector<int> m_keyColumn;
    std::vector<std::vector<char>> m_groupHidden;   // per level, at the group's first row
    bool m_fixedDetail = true;                      // no memo in the detail: every row the same height
    std::unique_ptr<TextWrap> m_wrap;

    Document m_doc;
    std::vector<std::tuple<int, int, QString>> m_pageNumbers;   // page, item, pattern
    std::vector<OpenGroup> m_open;
    QRectF m_printable;
    double m_bodyTop = 0, m_bodyBottom = 0, m_columnTop = 0, m_y = 0, m_maxY = 0;
    int m_column = 0;
    int m_nextRow = -1;
    int m_lastRowOnPage = -1;
    int m_detailCount = 0;
    bool m_pageHasBody = false;
};

}
