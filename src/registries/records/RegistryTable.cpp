#include "registries/records/RegistryTable.h"

#include "registries/SaveErrors.h"
#include "shell/TrataErro.h"

namespace registries {

dataset::Field recordField(const QString &name, dataset::FieldType type, bool written)
{
    dataset::Field f = dataset::typedField(name, type);
    f.readOnly = !written;
    return f;
}

RegistryTable::RegistryTable(db::Connection &connection, TableDef def)
    : m_connection(connection)
    , m_def(std::move(def))
    , m_provider(connection, m_def.selectByKey)
{
    m_provider.setUpdateTable(m_def.table);
    m_provider.setKeyFields({m_def.key});
    // Two users may have the same record on screen: a save finds the row only as it was read, in the
    // fields it changes, so neither overwrites what the other saved without seeing it.
    m_provider.setUpdateMode(dataset::UpdateMode::KeyAndChanged);
    m_record.setFields(m_def.fields);
}

namespace {

// A refusal because the row is no longer as it was read (another user changed or deleted it).
bool changedByAnother(const std::exception_ptr &failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const RowRefused &e) {
        return e.row().cause == dataset::RefusedRow::Cause::NotFound;
    } catch (...) {
        return false;
    }
}

}

bool RegistryTable::load(const db::Value &key)
{
    m_stale = false;
    clear();
    if (key.isNull())
        return false;
    m_provider.open(m_record, {key});
    return !m_record.isEmpty();
}

void RegistryTable::clear()
{
    m_record.close();
}

void RegistryTable::append()
{
    m_record.close();
    m_record.createDataSet();
    m_record.append();
    if (m_def.keyFromDatabase)
        m_record.setValue(m_def.key, db::Value(0));
}

bool RegistryTable::edit()
{
    if (m_record.isEditing())
        return true;
    if (m_record.isEmpty())
        return false;
    m_record.edit();
    return true;
}

void RegistryTable::cancel()
{
    if (!m_record.isActive())
        return;
    m_record.cancel();
    m_record.cancelUpdates();
    if (m_stale)
        reread();
}

void RegistryTable::reread()
{
    m_stale = false;
    if (m_record.isEmpty())
        return;
    // The select runs before the record is touched: when it fails the record stays as it was read, and
    // a save of it is refused again.
    try {
        m_provider.open(m_record, {key()});
    } catch (const db::Error &) {
        m_stale = true;
    }
}

void RegistryTable::throwRefused(const dataset::ApplyResult &result)
{
    if (!result.ok())
        throw RowRefused(result.refused.front());
}

void RegistryTable::save()
{
    if (!m_record.isEditing())
        return;
    const bool inserting = m_record.state() == dataset::ClientDataSet::State::Insert;
    std::vector<db::Value> typed;
    for (int i = 0; i < int(m_def.fields.size()); ++i)
        typed.push_back(m_record.value(i));
    try {
        m_record.post();
        throwRefused(dataset::saveChanges(m_record, m_provider, m_connection));
    } catch (...) {
        // Nothing was written: the record goes back to what was typed, to be corrected. When another user
        // changed the row meanwhile, what was read stays underneath, so saving again is refused again;
        // cancelling reads the row as it is now.
        m_record.cancelUpdates();
        if (inserting)
            m_record.append();
        else
            m_record.edit();
        for (int i = 0; i < int(typed.size()); ++i)
            m_record.setValue(i, typed[size_t(i)]);
        m_stale = m_stale || (!inserting && changedByAnother(std::current_exception()));
        throw;
    }
    // The save is committed: a row that cannot be read back is reported here, and the save still stands.
    try {
        load(key());
    } catch (const db::Error &e) {
        TrataErro(e);
    }
}

bool RegistryTable::remove()
{
    if (m_record.isEmpty() || m_record.isEditing())
        return false;
    m_record.remove();
    try {
        throwRefused(dataset::saveChanges(m_record, m_provider, m_connection));
    } catch (...) {
        m_record.cancelUpdates();
        // Changed or deleted by another user since it was read: shown as it is now, to be deleted again.
        if (changedByAnother(std::current_exception()))
            reread();
        throw;
    }
    clear();
    return true;
}

dataset::ClientDataSet RegistryTable::newRows() const
{
    dataset::ClientDataSet rows;
    rows.setFields(m_def.fields);
    rows.createDataSet();
    return rows;
}

void RegistryTable::insertAll(dataset::ClientDataSet &rows) const
{
    throwRefused(dataset::saveChanges(rows, m_provider, m_connection));
}

}
