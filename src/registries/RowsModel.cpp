/*
 * Exposes a RegistryList to Qt views as a flat table. Its columns are a chosen subset of the
 * list's fields, each with its own header title. Cell text is read from the list on every request,
 * so refresh only has to tell views that everything changed.
 */
#include "registries/RowsModel.h"

namespace registries {

RowsModel::RowsModel(const RegistryList &list, QList<ColumnDef> columns, QColor odd, QColor even, QObject *parent)
    : QAbstractTableModel(parent), m_list(list), m_columns(std::move(columns)), m_odd(odd), m_even(even)
{
}

void RowsModel::refresh()
{
    // A reset with no change in between is enough, because data always reads the list directly.
    beginResetModel();
    endResetModel();
}

int RowsModel::rowCount(const QModelIndex &parent) const
{
    // A closed list shows no rows. A valid parent gives none either, since this is a flat table.
    return parent.isValid() || !m_list.isOpen() ? 0 : m_list.count();
}

int RowsModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant RowsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    switch (role) {
    case Qt::DisplayRole:
        // A field that is not among the list's columns reads as a null value and shows as its
        // text.
        return m_list.value(index.row(), m_columns[index.column()].field).toString();
    case Qt::BackgroundRole:
        // Record numbers start at 1: the first row is odd.
        return (index.row() % 2 == 0) ? m_odd : m_even;
    case Qt::ForegroundRole:
        return QColor(Qt::black);
    default:
        return {};
    }
}

QVariant RowsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section < m_columns.size())
        return m_columns[section].title;
    // Vertical headers and other roles keep the base model's behaviour.
    return QAbstractTableModel::headerData(section, orientation, role);
}

}
