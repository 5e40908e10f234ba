#pragma once

#include "dataset/ClientDataSet.h"
#include "dataset/Provider.h"
#include "db/Database.h"
#include "db/Sql.h"
#include "shell/core/TabelaTce.h"

#include <QColor>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

// The simple mapping forms (entities, budget units, vínculos, sources of funds, vehicles, and the
// court-code tabs built on them): existing rows of one accounting table listed in a grid, a few
// columns the user changes in place or through a picker, and one save that stores every change or none.
// This is everything below the widgets; MappingForm shows it.
namespace registries {

// A column the form shows and never writes; a key column also finds the row to update.
dataset::Field readOnlyField(dataset::Field field, bool key = false);
inline dataset::Field readOnlyField(const QString &name, int size, bool key = false)
{
    return readOnlyField(dataset::stringField(name, size), key);
}

// One grid column of a mapping form and how its cells are edited.
struct MappingColumn {
    enum class Editor {
        ReadOnly,   // shown only (or changed through the form's picker)
        Text,       // typed text, at most the field's size
        Integer,    // digits only; empty stores null
        Check       // a check box storing "S" when ticked and "N" when not
    };
    QString field;
    QString title;
    Editor editor = Editor::ReadOnly;
    int width = 0;            // characters; 0: the grid decides
    int maxDigits = 0;        // Integer: the widest number the court's records hold (0: any)
    QString inputMask = {};   // Text: typed through this mask (Qt's syntax); a value without digits is null
    QColor background = {};   // a colour of the column's own instead of the rows' stripes (invalid: none)
};

class MappingCore;

// What one mapping form is. Each form fills one of these; the base does the rest.
struct MappingDef {
    // Dataset fields: the key flags say how a changed row is found, the read-only ones are never written.
    std::vector<dataset::Field> fields;
    // The rows, for an entity (0: all entities; forms without the entity filter ignore it).
    std::function<db::Sql(db::Connection &, int entity)> statement;
    QString table;   // where the changes go
    dataset::UpdateMode updateMode = dataset::UpdateMode::KeyAndChanged;
    std::vector<MappingColumn> columns;
    // How messages and pickers name a row, e.g. "001 002 - FUNDEB".
    std::function<QString(const dataset::RowRef &)> recordName;
    // The court-code column: painted when empty or, with a court table loaded, not in it. "" for none.
    QString codeField;
    // The key a row's code is looked up by in the court table; "" when the row has no code. Unset: the
    // code reduced to its digits (a code of blanks is no code).
    std::function<QString(const dataset::RowRef &)> codeKey;
    // A calculated field holding the court's description of the row's code ("" for none).
    QString descriptionField;
    // Told after a field of the current row was changed and posted (e.g. a code checked as typed).
    std::function<void(MappingCore &, const QString &field)> afterChange;
    // Instead of applying the changes through the provider: writes every listed row itself, in the one
    // transaction of the save (a throw rolls it all back). After the commit the rows are read again.
    std::function<void(db::Transaction &, const dataset::ClientDataSet &rows)> writeRows;
    // With writeRows: a warning shown before the rows are written ("" for none).
    std::function<QString(const dataset::ClientDataSet &rows)> saveWarning;
    // The order of the listed rows, as field names ("" keeps the statement's).
    QString order;
    // The description strip shows the court's code before its description.
    bool stripWithCode = false;
    // Errors of a save other than a refused row: this text followed by the error's ("" for the
    // database's own message as the user is usually told it).
    QString failureMessage;
    // Shown when the statement finds no row ("" for nothing).
    QString emptyMessage;
    // The success message, plain (the program's title as caption) or in a box captioned "Atenção".
    QString successMessage = QStringLiteral("Alteração Salva Com Sucesso!");
    bool successInBox = false;
};

class MappingCore {
public:
    MappingCore(db::Connection &connection, MappingDef def);
    MappingCore(const MappingCore &) = delete;
    MappingCore &operator=(const MappingCore &) = delete;

    const MappingDef &def() const { return m_def; }
    db::Connection &connection() const { return m_connection; }
    dataset::ClientDataSet &rows() { return m_rows; }
    const dataset::ClientDataSet &rows() const { return m_rows; }

    // Reads the rows again for the entity; pending changes are dropped. Shows the empty message when nothing
    // is listed. What the database refused is thrown (the rows left empty), for the form to tell.
    void open(int entity = 0);
    int entity() const { return m_entity; }

    // The court table the code column is checked against. Without one only an empty code is missing.
    void setCodeTable(std::optional<tce::TabelaTce> table) { m_codeTable = std::move(table); }
    bool hasCodeTable() const { return m_codeTable.has_value(); }
    // Loads the table file when it exists; an unreadable file is named to the user and no table is kept.
    // The key: those fields' values concatenated (by default the first field).
    void loadCodeTable(const QString &path, const QStringList &keyFields = {});
    const tce::TabelaTce *codeTable() const { return m_codeTable ? &*m_codeTable : nullptr; }
    // Empty, or absent from the loaded table (the code reduced to its digits is looked up).
    bool isMissingCode(const QString &code) const;
    // The same for a visible row (0-based), by the form's codeKey when it has one.
    bool isMissingAt(int row) const;
    // The court's description of a row's code: "" without a code, a loaded table or the key in it.
    QString courtDescription(const dataset::RowRef &row) const;
    // The strip under the grid for the current row: 17 blanks and the court's description of its code
    // ("" when the code is not in the table); nullopt when no table is loaded (the strip stays as it is).
    std::optional<QString> descriptionStrip() const;

    // Changes a field of the current row (edit, set, post). A number wider than its column allows is
    // refused after telling the user; false then, and the row is as it was.
    bool setValue(const QString &field, const db::Value &value);
    QString currentName() const;   // the current row as recordName gives it; "" without one

    bool hasPendingChanges() const;
    // Posts a pending edit and applies every change in one transaction: committed, then the success message.
    // A failure is thrown, for the form to tell (tellMappingSaveFailure), with nothing written and every change
    // still pending: a row the database refused as RowRefused naming the row, anything else as it came.
    void save();
    // Drops a pending edit and every unsaved change.
    void discard();

private:
    QString nameOf(const std::vector<db::Value> &values) const;
    const MappingColumn *column(const QString &field) const;
    QString keyOf(const dataset::RowRef &row) const;
    void writeAllRows();

    db::Connection &m_connection;
    MappingDef m_def;
    dataset::ClientDataSet m_rows;
    dataset::Provider m_provider;
    std::optional<tce::TabelaTce> m_codeTable;
    QString m_codeTablePath;
    QStringList m_codeTableKey;
    int m_entity = 0;
};

}
