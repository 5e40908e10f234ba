#include "registries/DateCellDelegate.h"

#include "registries/DateEdit.h"
#include "shell/DateFormat.h"

#include <QEvent>
#include <QScopedValueRollback>
#include <algorithm>
#include <memory>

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

DateEdit *DateCellDelegate::makeEditor(QWidget *parent)
{
    auto *editor = new DateEdit(parent);
    editor->setFrame(false);
    // Within the cell: the record forms' minimum width would cover the next column.
    editor->setMinimumWidth(0);
    return editor;
}

QWidget *DateCellDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                        const QModelIndex &index) const
{
    if (!isDateCell(index))
        return ui::GridDelegate::createEditor(parent, option, index);
    return makeEditor(parent);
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
    // A refused date is told in a message box, which takes the focus from the editor: that is not the
    // user leaving the cell, and must not commit it a second time.
    if (m_committing)
        return;
    const QScopedValueRollback committing(m_committing, true);
    const QString text = date->isBlank() ? QString() : date->text();
    if (text != index.data(Qt::EditRole).toString())
        model->setData(index, text, Qt::EditRole);
}

bool DateCellDelegate::eventFilter(QObject *watched, QEvent *event)
{
    if (m_committing && event->type() == QEvent::FocusOut)
        return false;
    return ui::GridDelegate::eventFilter(watched, event);
}

void DateCellDelegate::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                                            const QModelIndex &index) const
{
    ui::GridDelegate::updateEditorGeometry(editor, option, index);
    if (auto *date = qobject_cast<DateEdit *>(editor)) {
        // A column left narrower than the date still shows it whole: the editor reaches over the next one.
        QRect r = date->geometry();
        r.setWidth(std::max(r.width(), date->wholeDateWidth()));
        date->setGeometry(r);
    }
}

QSize DateCellDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QSize size = ui::GridDelegate::sizeHint(option, index);
    if (isDateCell(index)) {
        if (m_dateWidth == 0) {
            const std::unique_ptr<DateEdit> probe(makeEditor(nullptr));
            probe->setFont(option.font);
            m_dateWidth = probe->wholeDateWidth();
        }
        size.setWidth(std::max(size.width(), m_dateWidth));
    }
    return size;
}

}
