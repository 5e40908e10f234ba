#pragma once

#include "ui/DataSetGrid.h"

class DateEdit;

// A list grid's delegate whose editor for a date field is the record forms' date edit: the date is
// typed as digits ("15032013") into "__/__/____", or emptied. The model receives "dd/mm/yyyy" or "".
// A date column is as wide as the editor needs to show the whole date, and the editor never narrower.
namespace registries {

class DateCellDelegate : public ui::GridDelegate {
    Q_OBJECT
public:
    using ui::GridDelegate::GridDelegate;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    static DateEdit *makeEditor(QWidget *parent);

    mutable int m_dateWidth = 0;   // the editor's width for a whole date, measured once
    mutable bool m_committing = false;
};

}
