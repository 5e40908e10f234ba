#pragma once

#include "db/Sql.h"
#include "registries/records/RegistryTable.h"

#include <functional>

namespace registries {

// What the registry forms share below their widgets: the record being edited, the list beside it,
// and Inserir, Alterar, Excluir, Ok, Cancelar and the navigation over the list.
//
// The list's current row is the row the user sees highlighted. Outside an edit the record follows it:
// a row the user moves to is loaded, a save leaves the list on the saved record, and Alterar and
// Excluir act on the highlighted row (loadHighlighted), never on a record loaded before.
class RegistryCore {
public:
    RegistryCore(db::Connection &connection, TableDef def);
    virtual ~RegistryCore() = default;
    RegistryCore(const RegistryCore &) = delete;
    RegistryCore &operator=(const RegistryCore &) = delete;

    db::Connection &connection() const { return m_table.connection(); }
    RegistryTable &table() { return m_table; }
    const RegistryTable &table() const { return m_table; }
    // The record (at most one row) and the list's rows, both client datasets.
    dataset::ClientDataSet &record() { return m_table.record(); }
    const dataset::ClientDataSet &record() const { return m_table.record(); }
    dataset::ClientDataSet &list() { return m_list; }
    const dataset::ClientDataSet &list() const { return m_list; }

    // The record's key, and the row of a key loaded into the record (false, and empty, when none).
    db::Value key() const { return m_table.key(); }
    bool load(const db::Value &key) { return m_table.load(key); }

    // The list with its fixed statement (first/last navigation, show, after a save).
    virtual void reopenList();

    void insert() { m_table.append(); }
    bool alter() { return m_table.edit(); }
    // Saves the pending change; on success the list is read again, its current row on the saved record.
    // False when the form's checks refused (they told the user); the database's refusal is thrown, the
    // edit kept with what was typed.
    bool save();
    void cancel() { m_table.cancel(); }
    // Deletes the loaded record (the caller has loaded the highlighted row and asked the user); the list
    // is read again with its highlight where the deleted row was, and the record stays empty. False when
    // nothing was loaded; the database's refusal is thrown, the record staying loaded.
    bool remove();
    // Loads the list's current row unless the record is already that row (outside an edit). False when
    // there is no such row: the record stays as it is. The database's error is thrown, for the form to tell.
    bool loadHighlighted();
    // The user moved the list's current row (the grid): the record follows it outside an edit, unless the
    // core itself moved the list. Throws as loadHighlighted.
    void followList();

    // Loads the list's current row into the record.
    bool loadCurrentRow();
    bool loadRow(int row);
    // Navigation; false when nothing was loaded. The database's error is thrown, for the form to tell.
    bool first();
    bool last();
    bool next();
    bool prior();

protected:
    virtual QString listSql() const = 0;
    // Checks of the form before a save; false (after telling the user) keeps the edit.
    virtual bool canSave() { return true; }
    // Reads the list from a statement: fields as the statement gives them, loaded order, first row current.
    void openList(const db::Sql &statement);
    // The list after a change that is already committed: a list that cannot be read is reported here and
    // left closed, since the change stands and the caller goes on as after a success.
    void refreshListAfterChange();
    // Puts the list's current row on the key, when listed.
    void highlight(const db::Value &key);

private:
    bool step(int delta);
    bool isHighlighted() const;

    RegistryTable m_table;
    dataset::ClientDataSet m_list;
    // The core itself moves the list (reading it again, positioning it): the record does not follow.
    bool m_movingList = false;
};

}
