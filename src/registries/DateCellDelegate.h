#pragma once

#include "ui/DataSetGrid.h"

// A list grid's delegate whose editor for a date field is the record forms' date edit: the date is
// typed as digits ("15032013") into "__/__/____", or emptied. The model receives "dd/mm/yyyy" or "".
namespace registries {

class DateCellDelegate : public ui::GridDelegate {
    Q_OBJECT
public:
    using ui::GridDelegate::GridDelegate;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
};

}
