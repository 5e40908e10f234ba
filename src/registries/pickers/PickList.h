#pragma once

#include "dataset/ClientDataSet.h"

#include <QString>
#include <functional>

// The rows a picker offers and the search over them, below the picker's widgets. The search is a
// predicate over the rows, so whatever the user types ("%", "_", a quote) is matched as itself.
namespace registries {

class PickList {
public:
    PickList(QString codeField = QStringLiteral("CODIGO"), QString descriptionField = QStringLiteral("DESCRICAO"));

    dataset::ClientDataSet &rows() { return m_rows; }
    const dataset::ClientDataSet &rows() const { return m_rows; }

    // A condition every shown row meets whatever is searched (e.g. one expense element); empty for none.
    void setRestriction(std::function<bool(const dataset::RowRef &)> restriction);

    // Rows whose code begins with the prefix; without a prefix, rows whose description contains the
    // words, without regard to case; with neither, every row. Then the first row.
    // Nothing happens while no table is in the list.
    void search(const QString &codePrefix, const QString &words);

    // The chosen row: the current one, when the list shows any.
    bool hasChoice() const { return m_rows.isActive() && m_rows.recNo() > 0; }
    db::Value chosen(const QString &field) const { return hasChoice() ? m_rows.value(field) : db::Value(); }

private:
    dataset::ClientDataSet m_rows;
    QString m_codeField;
    QString m_descriptionField;
    std::function<bool(const dataset::RowRef &)> m_restriction;
};

}
