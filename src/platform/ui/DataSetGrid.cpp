#include "ui/DataSetGrid.h"

#include <QApplication>
#include <QHeaderView>
#include <QPainter>
#include <QTableView>

namespace ui {

DataSetModel::DataSetModel(dataset::ClientDataSet &dataset, QList<GridColumn> columns, QObject *parent)
    : QAbstractTableModel(parent), m_dataset(dataset), m_columns(std::move(columns))
{
    for (const GridColumn &c : m_columns)
        m_fieldNumbers << m_dataset.fieldIndex(c.field);
    connect(&m_dataset, &dataset::ClientDataSet::rowsChanged, this, [this] {
        beginResetModel();
        // Fields may have been defined by the first load.
        for (qsizetype i = 0; i < m_columns.size(); ++i)
            m_fieldNumbers[i] = m_dataset.fieldIndex(m_columns[i].field);
        endResetModel();
    });
}

void DataSetModel::setCodeCheck(const QString &field, std::function<bool(const QString &)> known)
{
    setRowCodeCheck(field, [known = std::move(known)](int, const QString &code) { return known(code); });
}

void DataSetModel::setRowCodeCheck(const QString &field, std::function<bool(int, const QString &)> known)
{
    m_codeField = field;
    m_codeKnown = std::move(known);
}

bool DataSetModel::isMissingCode(const QModelIndex &index) const
{
    if (!m_codeKnown || !index.isValid() || m_columns[index.column()].field.compare(m_codeField, Qt::CaseInsensitive))
        return false;
    const QString code = data(index).toString().trimmed();
    return code.isEmpty() || !m_codeKnown(index.row(), code);
}

int DataSetModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_dataset.recordCount();
}

int DataSetModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant DataSetModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    switch (role) {
    case Qt::DisplayRole: {
        const int field = m_fieldNumbers[index.column()];
        return field < 0 ? QString() : m_dataset.valueAt(index.row(), field).toString();
    }
    case Qt::BackgroundRole:
        if (isMissingCode(index))
            return missingCode;
        return (index.row() + 1) % 2 ? m_colours.odd : m_colours.even;   // record numbers start at 1
    case Qt::ForegroundRole: return QColor(Qt::black);
    default: return {};
    }
}

QVariant DataSetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < m_columns.size())
        return m_columns[section].title.isEmpty() ? m_columns[section].field : m_columns[section].title;
    return QAbstractTableModel::headerData(section, orientation, role);
}

void GridDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem o = option;
    initStyleOption(&o, index);
    const auto *model = qobject_cast<const DataSetModel *>(index.model());
    const bool current = o.state & (QStyle::State_Selected | QStyle::State_HasFocus);
    if (current && model)
        o.backgroundBrush = model->isMissingCode(index) ? missingCodeCurrent : model->colours().selected;
    // Drawn without the style's own selection colours: the row colours above are the system's.
    o.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
    o.palette.setColor(QPalette::Text, Qt::black);
    const QWidget *widget = option.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &o, painter, widget);
}

void bindGrid(QTableView &view, DataSetModel &model)
{
    view.setModel(&model);
    view.setItemDelegate(new GridDelegate(&view));
    view.setSelectionBehavior(QAbstractItemView::SelectRows);
    view.setSelectionMode(QAbstractItemView::SingleSelection);
    view.setEditTriggers(QAbstractItemView::NoEditTriggers);
    // One line per row, and each column as wide as what it shows unless it has a width of its own: a
    // long name is read whole instead of being cut beside a short code's wide column.
    view.setWordWrap(false);
    auto sizeColumns = [&view, &model] {
        for (int i = 0; i < model.columns().size(); ++i) {
            if (model.columns()[i].width > 0)
                view.setColumnWidth(i, model.columns()[i].width);
            else
                view.resizeColumnToContents(i);
        }
    };
    sizeColumns();
    QObject::connect(&model, &QAbstractItemModel::modelReset, &view, sizeColumns);

    dataset::ClientDataSet *ds = &model.dataset();
    auto showCurrent = [&view, &model, ds] {
        const int row = ds->recNo() - 1;
        if (row >= 0 && view.currentIndex().row() != row)
            view.setCurrentIndex(model.index(row, std::max(0, view.currentIndex().column())));
    };
    QObject::connect(ds, &dataset::ClientDataSet::currentChanged, &view, showCurrent);
    QObject::connect(&model, &QAbstractItemModel::modelReset, &view, showCurrent);
    QObject::connect(view.selectionModel(), &QItemSelectionModel::currentChanged, &view,
                     [ds](const QModelIndex &current) {
                         if (current.isValid() && ds->isActive() && ds->recNo() != current.row() + 1)
                             ds->setRecNo(current.row() + 1);
                     });
    showCurrent();
}

}
