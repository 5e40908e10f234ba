#include "registries/DateCellDelegate.h"

#include "registries/DateEdit.h"
#include "shell/DateFormat.h"

namespace registries {

namespace {

bool isDateCell(const QModelIndex &index)
{
    const auto *model = qobject_cast<const ui::DataSetModel *>(index.model());
    if (!model || index.column() < 0 || index.column() >= model->columns().size())
        return false;
    const QString &field = model->columns()[index.column()].field;
    return model->dataset().fieldIndex(field) >= 0 && model->dataset().field(field).type == dataset::FieldType::Date;
}

}

QWidget *DateCellDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                        const QModelIndex &index) const
{
    if (!isDateCell(index))
        return ui::GridDelegate::createEditor(parent, option, index);
    auto *editor = new DateEdit(parent);
    editor->setFrame(false);
    // Within the cell: the record forms' minimum width would cover the next column.
    editor->setMinimumWidth(0);
    return editor;
}

void DateCellDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    auto *date = qobject_cast<DateEdit *>(editor);
    if (!date)
        return ui::GridDelegate::setEditorData(editor, index);
    date->setDate(dateformat::parse(index.data(Qt::EditRole).toString()).value_or(QDate()));
    // What is typed replaces the whole date, from its first digit.
    date->selectAll();
}

void DateCellDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    auto *date = qobject_cast<DateEdit *>(editor);
    if (!date)
        return ui::GridDelegate::setModelData(editor, model, index);
    const QString text = date->isBlank() ? QString() : date->text();
    if (text != index.data(Qt::EditRole).toString())
        model->setData(index, text, Qt::EditRole);
}

}
