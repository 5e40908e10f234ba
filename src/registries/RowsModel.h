#pragma once

#include "registries/RegistryList.h"

#include <QAbstractTableModel>
#include <QColor>

namespace registries {

// A list's rows for a grid: the chosen columns with their titles, rows coloured by record number.
class RowsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    struct ColumnDef {
        QString field;
        QString title;
    };

    RowsModel(const RegistryList &list, QList<ColumnDef> columns, QColor odd, QColor even, QObject *parent = nullptr);

    void refresh();   // the list was read again or reordered
    QString fieldAt(int column) const { return m_columns.value(column).field; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    const RegistryList &m_list;
    QList<ColumnDef> m_columns;
    QColor m_odd, m_even;
};

}
