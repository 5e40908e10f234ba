/*
 * Puts a MappingCore's rows into an editable Qt table. MappingModel takes its columns from the def
 * in order and turns each column's editor kind into item flags. It shows an S/N field as a check
 * box and writes every edit back through MappingCore::setValue, after first moving the dataset to
 * the edited record. MappingDelegate gives typed columns a line editor bounded by digits, a mask
 * or the field size, and toggles check boxes by click or space. bindMappingGrid installs that
 * delegate and keeps the current column when the model is reset.
 */
#include "registries/mappings/MappingGrid.h"

#include "shell/core/funcoes_tce.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRegularExpressionValidator>
#include <QTableView>

#include <memory>

namespace registries {

namespace {

// One grid column per MappingColumn, in def order, so model column c is def.columns[c], which
// columnDef indexes directly.
QList<ui::GridColumn> gridColumns(const MappingDef &def)
{
    QList<ui::GridColumn> columns;
    for (const MappingColumn &c : def.columns)
        columns.append({c.field, c.title, 0, c.width});
    return columns;
}

}

MappingModel::MappingModel(MappingCore &core, QObject *parent)
    : ui::DataSetModel(core.rows(), gridColumns(core.def()), parent)
    , m_core(core)
{
    // A posted change is a change of values, not of rows: a reset would drop the open editor and the focus.
    QObject::disconnect(&core.rows(), &dataset::ClientDataSet::rowsChanged, this, nullptr);
    // The remembered count decides below whether a change touched only values or the rows
    // themselves.
    m_rowCount = rowCount();
    connect(&core.rows(), &dataset::ClientDataSet::rowsChanged, this, [this] {
        // For example, 5 rows before and after give one dataChanged over all 5 rows and every
        // column; a different count, or an empty set, resets the model.
        if (rowCount() == m_rowCount && m_rowCount > 0) {
            emit dataChanged(index(0, 0), index(m_rowCount - 1, columnCount() - 1));
            return;
        }
        beginResetModel();
        m_rowCount = rowCount();
        endResetModel();
    });
    // Only defs naming a codeField get the check; a row passes unless the core marks its code
    // missing, and the text argument is not used.
    if (!core.def().codeField.isEmpty())
        setRowCodeCheck(core.def().codeField, [&core](int row, const QString &) { return !core.isMissingAt(row); });
}

int MappingModel::checkColumn() const
{
    // Returns the first Check column, searched anew on each call; the space-bar handling in the
    // delegate relies on it.
    for (int c = 0; c < columnCount(); ++c)
        if (columnDef(c).editor == MappingColumn::Editor::Check)
            return c;
    return -1;
}

Qt::ItemFlags MappingModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = ui::DataSetModel::flags(index);
    if (!index.isValid())
        return f;
    switch (columnDef(index.column()).editor) {
    // ReadOnly keeps the base flags; Check gets only the check flag, so a click never opens a text
    // editor on it.
    case MappingColumn::Editor::ReadOnly: break;
    case MappingColumn::Editor::Check: f |= Qt::ItemIsUserCheckable; break;
    case MappingColumn::Editor::Text:
    case MappingColumn::Editor::Integer: f |= Qt::ItemIsEditable; break;
    }
    return f;
}

QVariant MappingModel::data(const QModelIndex &index, int role) const
{
    if (index.isValid() && columnDef(index.column()).editor == MappingColumn::Editor::Check) {
        // Only "S" shows as checked; "N", null and any other text show unchecked.
        if (role == Qt::CheckStateRole)
            return ui::DataSetModel::data(index, Qt::DisplayRole).toString() == u"S" ? Qt::Checked : Qt::Unchecked;
        // The display text is blanked so only the box is drawn.
        if (role == Qt::DisplayRole)
            return QString();
    }
    // The editor starts from the same text the cell shows.
    if (role == Qt::EditRole)
        return ui::DataSetModel::data(index, Qt::DisplayRole);
    // A valid column background replaces whatever colour the base would give.
    if (role == Qt::BackgroundRole && index.isValid() && columnDef(index.column()).background.isValid())
        return columnDef(index.column()).background;
    return ui::DataSetModel::data(index, role);
}

bool MappingModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // The flags test keeps writes off ReadOnly columns even when setData is called from outside
    // the delegate.
    if (!index.isValid() || !(flags(index) & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable)))
        return false;
    const MappingColumn &c = columnDef(index.column());
    db::Value v;
    if (c.editor == MappingColumn::Editor::Check) {
        if (role != Qt::CheckStateRole)
            return false;
        // Checked stores "S"; any other state stores "N".
        v = value.toInt() == Qt::Checked ? QStringLiteral("S") : QStringLiteral("N");
    } else {
        if (role != Qt::EditRole)
            return false;
        const QString text = value.toString();
        // An emptied number is no number, an emptied mask no code: null, as the court's forms store them.
        const bool emptied = (c.editor == MappingColumn::Editor::Integer && text.trimmed().isEmpty())
                             || (!c.inputMask.isEmpty() && funcoes_tce::SoNumeros(text).isEmpty());
        // For example, an Integer column holding only spaces stores null, and so does a masked
        // entry whose SoNumeros result is empty; anything else is stored as typed.
        v = emptied ? db::Value() : db::Value(text);
    }
    // Records are numbered from 1, so model row 0 is record 1; setValue writes the current record,
    // which is why the dataset moves first.
    m_core.rows().setRecNo(index.row() + 1);
    if (!m_core.setValue(c.field, v))
        return false;
    // The whole row is announced because other cells in it can change with this value, such as a
    // calculated field.
    emit dataChanged(this->index(index.row(), 0), this->index(index.row(), columnCount() - 1));
    return true;
}

QWidget *MappingDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &index) const
{
    const auto *model = qobject_cast<const MappingModel *>(index.model());
    // A line editor is made only over a MappingModel; on any other model no editor opens.
    if (!model)
        return nullptr;
    const MappingColumn &c = model->columnDef(index.column());
    auto *editor = new QLineEdit(parent);
    editor->setFrame(false);
    if (c.editor == MappingColumn::Editor::Integer) {
        // For example, maxDigits 6 gives \d{0,6}, up to six digits; 0 allows any number of digits.
        const QString digits = c.maxDigits > 0 ? QStringLiteral("\\d{0,%1}").arg(c.maxDigits) : QStringLiteral("\\d*");
        editor->setValidator(new QRegularExpressionValidator(QRegularExpression(digits), editor));
    } else if (!c.inputMask.isEmpty()) {
        editor->setInputMask(c.inputMask);
    } else if (const int size = model->dataset().field(c.field).size; size > 0) {
        // A text column without a mask is limited to the field's size; a size of 0 leaves it
        // unlimited.
        editor->setMaxLength(size);
    }
    return editor;
}

void MappingDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    static_cast<QLineEdit *>(editor)->setText(index.data(Qt::EditRole).toString());
}

void MappingDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    const QString text = static_cast<QLineEdit *>(editor)->text();
    // An unchanged cell writes nothing, so entering and leaving it does not create a pending
    // change.
    if (text != index.data(Qt::EditRole).toString())
        model->setData(index, text, Qt::EditRole);
}

bool MappingDelegate::editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                                  const QModelIndex &index)
{
    const auto *mapping = qobject_cast<const MappingModel *>(index.model());
    if (!mapping)
        return ui::GridDelegate::editorEvent(event, model, option, index);
    if (mapping->columnDef(index.column()).editor != MappingColumn::Editor::Check) {
        // Space on any other cell of the row ticks the row's box: the row is what the user picked.
        const int box = mapping->checkColumn();
        // The recursive call gets the box's index, so it takes the check branch below; only the
        // key event is retargeted.
        if (box >= 0 && event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Space)
            return editorEvent(event, model, option, mapping->index(index.row(), box));
        return ui::GridDelegate::editorEvent(event, model, option, index);
    }
    bool toggle = false;
    switch (event->type()) {
    case QEvent::MouseButtonRelease: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        // A release counts only for the left button, inside the cell.
        toggle = mouse->button() == Qt::LeftButton && option.rect.contains(mouse->position().toPoint());
        break;
    }
    case QEvent::MouseButtonDblClick: return true;   // two clicks toggle twice, not three times
    case QEvent::KeyPress: toggle = static_cast<QKeyEvent *>(event)->key() == Qt::Key_Space; break;
    default: break;
    }
    // Events that do not toggle are returned as unhandled, so the view deals with them.
    if (!toggle)
        return false;
    const bool checked = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
    // The opposite state goes through setData, which stores it as "S" or "N".
    return model->setData(index, checked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
}

void bindMappingGrid(QTableView &view, MappingModel &model)
{
    ui::bindGrid(view, model);
    // A view does not delete a delegate it replaces, so the one bindGrid installed is deleted
    // here.
    delete view.itemDelegate();
    view.setItemDelegate(new MappingDelegate(&view));
    // F2 reaches the cell editor only in forms without a picker (MappingForm::pickCode).
    view.setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::AnyKeyPressed
                         | QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
    view.setSelectionBehavior(QAbstractItemView::SelectItems);
    view.verticalHeader()->hide();
    view.horizontalHeader()->setStretchLastSection(true);
    // Every posted change reloads the model: the user stays in the column he was editing.
    auto column = std::make_shared<int>(0);
    // With no current index the column is -1, and it is held at 0.
    QObject::connect(&model, &QAbstractItemModel::modelAboutToBeReset, &view,
                     [&view, column] { *column = std::max(0, view.currentIndex().column()); });
    QObject::connect(&model, &QAbstractItemModel::modelReset, &view, [&view, &model, column] {
        // recNo 0 gives row -1: with no current record, no current cell is set.
        const int row = model.dataset().recNo() - 1;
        if (row >= 0)
            view.setCurrentIndex(model.index(row, *column));
    });
}

}
