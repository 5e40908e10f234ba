#pragma once

#include "registries/mappings/MappingCore.h"
#include "ui/DataSetGrid.h"

class QTableView;

// The editing grid of the mapping forms: the list grid's colours, plus in-place editors by column
// (typed text, digits, an S/N check box) that write through MappingCore::setValue.
namespace registries {

class MappingModel : public ui::DataSetModel {
    Q_OBJECT
public:
    MappingModel(MappingCore &core, QObject *parent = nullptr);

    const MappingColumn &columnDef(int column) const { return m_core.def().columns[size_t(column)]; }
    // The row's check box (the "TCE" column), or -1 when the grid has none.
    int checkColumn() const;

    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

private:
    MappingCore &m_core;
    int m_rowCount = 0;
};

// Editors for the typed columns: the field's size for texts, digits (up to the column's width) for numbers.
class MappingDelegate : public ui::GridDelegate {
    Q_OBJECT
public:
    using ui::GridDelegate::GridDelegate;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
    // A check-box cell toggles on a click anywhere in it, or on the space bar on any cell of its row.
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;
};

// Sets the view up over the model: the list grid's behaviour, the editors, widths in characters.
void bindMappingGrid(QTableView &view, MappingModel &model);

}
