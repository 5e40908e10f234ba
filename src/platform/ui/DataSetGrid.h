#pragma once

#include "dataset/ClientDataSet.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QStyledItemDelegate>
#include <functional>

class QTableView;

// A read-only grid over a client dataset, painted as the system's lists are: alternate row colours
// by record number, the current cell highlighted, and court codes that are empty or missing from the
// court's table in red.
namespace ui {

struct GridColumn {
    QString field;
    QString title;
    int width = 0;   // pixels; 0: the view decides
    int chars = 0;   // or a width in characters of the view's font (when width is 0)
};

struct RowColours {
    QColor odd, even, selected;
    static RowColours lists() { return {QColor(0xDA, 0xDA, 0xC5), QColor(0xF9, 0xF9, 0xF7), QColor(0xFF, 0xB6, 0x6C)}; }
    static RowColours searches()
    {
        return {QColor(0xEF, 0xEF, 0xE6), QColor(0xF7, 0xF7, 0xEF), QColor(0xF7, 0xDE, 0x9C)};
    }
};

inline const QColor missingCode(0xFF, 0x80, 0x80);
inline const QColor missingCodeCurrent(0xFF, 0x00, 0x00);

class DataSetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    DataSetModel(dataset::ClientDataSet &dataset, QList<GridColumn> columns, QObject *parent = nullptr);

    dataset::ClientDataSet &dataset() const { return m_dataset; }
    const QList<GridColumn> &columns() const { return m_columns; }
    void setColours(const RowColours &colours) { m_colours = colours; }
    const RowColours &colours() const { return m_colours; }

    // Marks a court-code column: a cell whose text is empty or not known to the court's table is missing.
    void setCodeCheck(const QString &field, std::function<bool(const QString &code)> known);
    // The same where a code's meaning depends on its row (its key takes other fields too).
    void setRowCodeCheck(const QString &field, std::function<bool(int row, const QString &code)> known);
    bool isMissingCode(const QModelIndex &index) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

protected:
    // A value typed into a cell, changed in the dataset by change(): while the rows keep their number the
    // view is told their values changed instead of being reset, as a reset would close the cell's editor
    // while the view is still committing it. Returns what change() returns.
    bool changeInPlace(const std::function<bool()> &change);

private:
    void reset();

    dataset::ClientDataSet &m_dataset;
    QList<GridColumn> m_columns;
    QList<int> m_fieldNumbers;
    RowColours m_colours = RowColours::lists();
    QString m_codeField;
    std::function<bool(int, const QString &)> m_codeKnown;
    bool m_inPlace = false;
    bool m_changedInPlace = false;
    int m_rows = 0;   // the rows the view knows of
};

// Paints the current (selected or focused) cell in the highlight colour, and a missing court code
// in light red, or bright red when it is the current cell.
class GridDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    // A cell too narrow for its text shows the whole text as a tooltip.
    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override;
};

// Sets the view up over the model (whole-row selection, the delegate, column widths) and keeps the
// dataset's current record and the view's current row together.
//
// Column widths: each column is as wide as its width of its own, or as what it shows (title and every
// row). When the shown view is narrower than all of them, the widest columns give way first, down to a
// common width (never below their titles), so short columns such as dates and offices are never cut;
// when it is wider, the last column takes the rest if the header stretches its last section.
void bindGrid(QTableView &view, DataSetModel &model);

// The width the view's frame needs beyond its viewport's to show every column at its own width.
int missingWidth(const QTableView &view);
// Widens the view's window, within its screen, so that the view shows every column at its own width.
void widenToShowColumns(QTableView &view);
}
