#pragma once

#include "db/Database.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace registries {

// One column of a registry record: its type, its width (texts) and whether it is written back.
struct FieldDef {
    QString name;
    db::ColumnType type = db::ColumnType::Text;
    int width = 0;          // characters, texts only
    bool written = true;    // false: joined for display, never sent back
};

// Where a registry record lives: its table, its key and the statement that loads one record
// (one '?' parameter: the key). A key assigned by the database is sent as 0 on insert and read back.
struct TableDef {
    QString table;
    QString key;
    bool keyFromDatabase = true;
    QString selectByKey;
    std::vector<FieldDef> fields;

    const FieldDef *field(const QString &name) const;
};

// The record being shown or edited by a registry form: at most one row of its table, with the
// browse, edit and insert states of a record dataset. A save applies the change inside a transaction of
// its own, commits, and reloads the row; when the database refuses, the transaction is rolled back, the
// user is told why (TrataErro) and the record stays in its edit state with what was typed.
class RegistryRecord {
public:
    enum class State { Browse, Edit, Insert };

    RegistryRecord(db::Connection &connection, TableDef def);

    const TableDef &def() const { return m_def; }
    db::Connection &connection() const { return m_connection; }
    State state() const { return m_state; }
    bool isEditing() const { return m_state != State::Browse; }
    bool isEmpty() const { return !m_loaded && m_state != State::Insert; }

    // Loads the row of the key (browse state). False, and empty, when there is none.
    bool load(const db::Value &key);
    void clear();

    // Starts a new record; a database-assigned key starts at 0.
    void append();
    // Puts the loaded record in edit mode; false when there is none.
    bool edit();
    // Drops the edit or insert: back to the record last loaded, or empty after a cancelled insert.
    void cancel();

    db::Value value(const QString &name) const;
    void setValue(const QString &name, const db::Value &value);
    db::Value key() const { return value(m_def.key); }
    // Values as last loaded from the database (the loaded key is the one an update or delete targets).
    db::Value loadedValue(const QString &name) const;

    // Applies the pending insert or update in its own transaction. True when committed (or nothing was
    // pending); false when refused, after rolling back and showing the database's message.
    bool save();
    // Deletes the loaded row in its own transaction; true when committed (the record is then empty).
    bool remove();

    // Inserts a row of this table inside the caller's transaction; returns the key the database gave it.
    db::Value insertInto(db::Transaction &tx, const std::vector<db::Value> &row) const;
    std::vector<db::Value> values() const { return m_values; }

private:
    int indexOf(const QString &name) const;
    std::vector<const FieldDef *> writtenFields() const;
    void applyInsert(db::Transaction &tx);
    void applyUpdate(db::Transaction &tx);

    db::Connection &m_connection;
    TableDef m_def;
    State m_state = State::Browse;
    bool m_loaded = false;
    std::vector<db::Value> m_values;
    std::vector<db::Value> m_original;
};

}
