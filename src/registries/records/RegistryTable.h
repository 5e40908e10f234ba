#pragma once

#include "dataset/ClientDataSet.h"
#include "dataset/Provider.h"
#include "registries/SaveErrors.h"

#include <QString>
#include <vector>

namespace registries {

// Where a registry record lives: its table, its key, the statement that loads one record (one '?'
// parameter: the key) and the record's fields, joined ones marked read-only. A key assigned by the
// database is sent as 0 on insert and read back.
struct TableDef {
    QString table;
    QString key;
    bool keyFromDatabase = true;
    QString selectByKey;
    std::vector<dataset::Field> fields;
};

// A field of a registry record. Texts are not cut to the column here: the form's edits limit what is
// typed, and what comes another way is refused by the database and stays to be corrected.
dataset::Field recordField(const QString &name, dataset::FieldType type, bool written = true);

// The record shown or edited by a registry form: a client dataset holding at most one row of its
// table, loaded by key through its provider (which finds the row by its key and the values the changed
// fields were read with). A save applies the change in a transaction of its own, all or nothing, and
// reloads the row; when the database refuses (a constraint, a text it cannot hold, another user's lock,
// the row changed by another user since it was read), nothing is written, the refusal is thrown
// (db::Error and its kinds, dataset::Error, RowRefused: tellSaveFailure says them) and the record stays in
// its edit or insert state with what was typed.
class RegistryTable {
public:
    RegistryTable(db::Connection &connection, TableDef def);

    const TableDef &def() const { return m_def; }
    db::Connection &connection() const { return m_connection; }
    dataset::ClientDataSet &record() { return m_record; }
    const dataset::ClientDataSet &record() const { return m_record; }
    const dataset::Provider &provider() const { return m_provider; }

    // No row loaded and none being inserted.
    bool isEmpty() const { return m_record.isEmpty() && m_record.state() != dataset::ClientDataSet::State::Insert; }
    db::Value key() const { return m_record.value(m_def.key); }

    // Loads the row of the key (browse state). False, and empty, when there is none.
    bool load(const db::Value &key);
    void clear();
    // Starts a new record; a database-assigned key starts at 0.
    void append();
    // Puts the loaded record in edit mode; false when there is none.
    bool edit();
    // Drops the edit or insert: back to the record last loaded, or empty after a cancelled insert; after a
    // save refused because another user changed the row, the row as it is now.
    void cancel();
    // Applies the pending insert or update (nothing when none is pending); throws the refusal.
    void save();
    // Deletes the loaded row; true when committed (the record is then empty), false when none is loaded
    // or it is being edited. Throws the refusal, the record staying loaded (read again when another user
    // changed or deleted it meanwhile).
    bool remove();

    // New rows of this table, all in one transaction (all or none); the keys the database gave them are
    // in the rows afterwards. Throws the refusal of any row.
    void insertAll(dataset::ClientDataSet &rows) const;
    // An empty dataset with the record's fields, for insertAll.
    dataset::ClientDataSet newRows() const;

private:
    static void throwRefused(const dataset::ApplyResult &result);
    // Reads the loaded row again, as another user left it (empty when deleted).
    void reread();

    db::Connection &m_connection;
    TableDef m_def;
    dataset::Provider m_provider;
    dataset::ClientDataSet m_record;
    bool m_stale = false;   // a save was refused because another user changed the row
};

}
