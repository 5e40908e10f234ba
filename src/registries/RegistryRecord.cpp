/*
 * Holds one row of a registry table as values kept parallel to the table's field list. It also
 * keeps a second copy of those values as they were last loaded. append, edit and cancel only move
 * between the browse, edit and insert states. save and remove each run their own transaction and
 * then reload or clear the record. Update and delete target the loaded key, not the typed one, and
 * insertInto can add a row inside a caller's transaction.
 */
#include "registries/RegistryRecord.h"

#include "registries/ShellSeam.h"

namespace registries {

const FieldDef *TableDef::field(const QString &name) const
{
    // Field names match regardless of case, the same as in indexOf.
    for (const FieldDef &f : fields)
        if (f.name.compare(name, Qt::CaseInsensitive) == 0)
            return &f;
    return nullptr;
}

RegistryRecord::RegistryRecord(db::Connection &connection, TableDef def)
    : m_connection(connection), m_def(std::move(def)),
      m_values(m_def.fields.size()), m_original(m_def.fields.size())
{
}

int RegistryRecord::indexOf(const QString &name) const
{
    for (size_t i = 0; i < m_def.fields.size(); ++i)
        if (m_def.fields[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    // An unknown field name throws db::Error, so value, setValue and loadedValue fail loudly
    // instead of returning null.
    throw db::Error(QStringLiteral("Campo não encontrado: %1").arg(name));
}

std::vector<const FieldDef *> RegistryRecord::writtenFields() const
{
    std::vector<const FieldDef *> out;
    for (const FieldDef &f : m_def.fields)
        if (f.written)
            out.push_back(&f);
    return out;
}

bool RegistryRecord::load(const db::Value &key)
{
    // Clearing first means a null key or a missing row leaves an empty record in browse state.
    clear();
    if (key.isNull())
        return false;
    db::Query q(m_connection, m_def.selectByKey);
    q.execute({key});
    if (!q.next())
        return false;
    for (size_t i = 0; i < m_def.fields.size(); ++i) {
        // A field that the select does not return stays null.
        const int c = q.indexOf(m_def.fields[i].name);
        m_values[i] = c < 0 ? db::Value() : q.value(c);
    }
    q.close();
    // The snapshot taken here is what cancel restores and what update and delete use as the key.
    m_original = m_values;
    m_loaded = true;
    return true;
}

void RegistryRecord::clear()
{
    m_values.assign(m_def.fields.size(), db::Value());
    m_original = m_values;
    m_loaded = false;
    m_state = State::Browse;
}

void RegistryRecord::append()
{
    clear();
    if (m_def.keyFromDatabase)
        m_values[indexOf(m_def.key)] = db::Value(0);
    m_state = State::Insert;
}

bool RegistryRecord::edit()
{
    // A record already in edit or insert state is left as it is and the call counts as success.
    if (m_state != State::Browse)
        return true;
    if (!m_loaded)
        return false;
    m_state = State::Edit;
    return true;
}

void RegistryRecord::cancel()
{
    // A cancelled insert empties the record. A cancelled edit restores the values last loaded.
    if (m_state == State::Insert)
        clear();
    else
        m_values = m_original;
    m_state = State::Browse;
}

db::Value RegistryRecord::value(const QString &name) const
{
    return m_values[indexOf(name)];
}

db::Value RegistryRecord::loadedValue(const QString &name) const
{
    return m_original[indexOf(name)];
}

void RegistryRecord::setValue(const QString &name, const db::Value &value)
{
    m_values[indexOf(name)] = value;
}

db::Value RegistryRecord::insertInto(db::Transaction &tx, const std::vector<db::Value> &row) const
{
    QStringList names, marks;
    std::vector<db::Value> params;
    for (size_t i = 0; i < m_def.fields.size(); ++i) {
        const FieldDef &f = m_def.fields[i];
        // Fields marked as not written, for example joined display columns, are left out of the
        // statement.
        if (!f.written)
            continue;
        names << f.name;
        marks << QStringLiteral("?");
        params.push_back(row[i]);
    }
    // RETURNING hands back the key of the new row, including one assigned by the database.
    const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) RETURNING %4")
                            .arg(m_def.table, names.join(QStringLiteral(", ")),
                                 marks.join(QStringLiteral(", ")), m_def.key);
    db::Query q(tx, sql);
    q.execute(params);
    // When the insert returns no row, the key comes back null.
    db::Value key = q.next() ? q.value(0) : db::Value();
    q.close();
    return key;
}

void RegistryRecord::applyInsert(db::Transaction &tx)
{
    const db::Value key = insertInto(tx, m_values);
    // The returned key replaces the 0 or typed key, so the reload after the commit finds the new
    // row.
    m_values[indexOf(m_def.key)] = key;
}

void RegistryRecord::applyUpdate(db::Transaction &tx)
{
    QStringList sets;
    std::vector<db::Value> params;
    for (size_t i = 0; i < m_def.fields.size(); ++i) {
        const FieldDef &f = m_def.fields[i];
        if (!f.written)
            continue;
        sets << f.name + QStringLiteral(" = ?");
        params.push_back(m_values[i]);
    }
    // The WHERE clause uses the key as loaded, so an edit that changes the key still updates the
    // row that was read.
    params.push_back(m_original[indexOf(m_def.key)]);
    tx.execute(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                   .arg(m_def.table, sets.join(QStringLiteral(", ")), m_def.key),
               params);
}

bool RegistryRecord::save()
{
    if (m_state == State::Browse)
        return true;
    // The typed values are copied because applyInsert overwrites the key. A refused save then puts
    // back exactly what was typed.
    const std::vector<db::Value> typed = m_values;
    try {
        db::Transaction tx(m_connection);
        if (m_state == State::Insert)
            applyInsert(tx);
        else
            applyUpdate(tx);
        tx.commit();
    } catch (const db::Error &e) {
        // The transaction rolled back when it went out of scope; what was typed stays to be corrected.
        m_values = typed;
        reportDatabaseError(e.message());
        return false;
    }
    // The reload clears before it queries, which also returns the record to browse state.
    const db::Value key = m_values[indexOf(m_def.key)];
    try {
        load(key);
    } catch (const db::Error &e) {
        // The change is already committed, so the result stays true. A failed reload leaves the
        // record empty, and so does a reloaded row that is not found.
        reportDatabaseError(e.message());
    }
    return true;
}

bool RegistryRecord::remove()
{
    // Nothing to delete when no row is loaded, or when the record is a new one not yet inserted.
    if (!m_loaded || m_state == State::Insert)
        return false;
    try {
        db::Transaction tx(m_connection);
        tx.execute(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(m_def.table, m_def.key),
                   {m_original[indexOf(m_def.key)]});
        tx.commit();
    } catch (const db::Error &e) {
        reportDatabaseError(e.message());
        return false;
    }
    // After the commit the record is empty and back in browse state.
    clear();
    return true;
}

}
