/*
 * Keeps a registry's record table and its list dataset in step. After each save or delete, the
 * list is reopened from listSql and its cursor put back on the saved key or the deleted row's
 * position. Moves the core makes on the list set m_movingList while they run, so followList, which
 * answers the user's moves, loads nothing for them.
 */
#include "registries/records/RegistryCore.h"

#include "registries/SaveErrors.h"

#include <QScopedValueRollback>

namespace registries {

RegistryCore::RegistryCore(db::Connection &connection, TableDef def) : m_table(connection, std::move(def)) { }

void RegistryCore::openList(const db::Sql &statement)
{
    const QScopedValueRollback moving(m_movingList, true);
    m_list.close();
    // A new statement brings its own columns, in its own order: no ordering of the last one stays.
    m_list.clearIndexDefs();
    m_list.setIndexFieldNames({});
    m_list.setFields({});
    dataset::Provider(connection(), statement).open(m_list);
}

void RegistryCore::reopenList()
{
    openList(listSql());
}

void RegistryCore::refreshListAfterChange()
{
    try {
        reopenList();
    } catch (const db::Error &) {
        // A failed refresh closes the list and tells the user, yet the save or delete already made
        // still returns true.
        m_list.close();
        tellReadFailure(std::current_exception());
    }
}

bool RegistryCore::save()
{
    if (record().isEditing() && !canSave())
        return false;
    m_table.save();
    const db::Value saved = key();
    refreshListAfterChange();
    highlight(saved);
    return true;
}

bool RegistryCore::remove()
{
    const int row = m_list.isActive() ? m_list.recNo() : 0;
    if (!m_table.remove())
        return false;
    refreshListAfterChange();
    if (m_list.isActive() && !m_list.isEmpty() && row > 0) {
        const QScopedValueRollback moving(m_movingList, true);
        // The cursor returns to the deleted row's position, capped at the new count, so deleting
        // row 5 of 5 leaves row 4 current.
        m_list.setRecNo(qMin(row, m_list.recordCount()));
    }
    return true;
}

bool RegistryCore::isHighlighted() const
{
    return !m_table.isEmpty() && m_list.isActive() && m_list.recNo() > 0
           && dataset::compareValues(m_list.value(m_table.def().key), key()) == 0;
}

void RegistryCore::highlight(const db::Value &key)
{
    const QString &field = m_table.def().key;
    if (!m_list.isActive() || key.isNull() || m_list.fieldIndex(field) < 0)
        return;
    const QScopedValueRollback moving(m_movingList, true);
    m_list.locate(field, {key});
}

bool RegistryCore::loadHighlighted()
{
    // Nothing is loaded during an edit or with no current list row, and a row whose record is
    // already loaded is not read again.
    if (record().isEditing() || !m_list.isActive() || m_list.recNo() == 0)
        return false;
    return isHighlighted() || loadCurrentRow();
}

void RegistryCore::followList()
{
    if (!m_movingList)
        loadHighlighted();
}

bool RegistryCore::loadRow(int row)
{
    if (!m_list.isActive() || row < 0 || row >= m_list.recordCount())
        return false;
    {
        const QScopedValueRollback moving(m_movingList, true);
        // recNo counts from 1, so grid row 0 is record 1.
        m_list.setRecNo(row + 1);
    }
    return loadCurrentRow();
}

bool RegistryCore::loadCurrentRow()
{
    if (!m_list.isActive() || m_list.recNo() == 0)
        return false;
    return m_table.load(m_list.value(m_table.def().key));
}

bool RegistryCore::first()
{
    reopenList();
    return loadRow(0);
}

bool RegistryCore::last()
{
    reopenList();
    return loadRow(m_list.recordCount() - 1);
}

bool RegistryCore::step(int delta)
{
    if (!m_list.isActive())
        reopenList();
    highlight(m_table.key());
    // The step starts from the loaded record's row and is clamped to the list. Prior on the first
    // row reloads row 0, and next on the last row reloads the last.
    return loadRow(qBound(0, m_list.recNo() - 1 + delta, m_list.recordCount() - 1));
}

bool RegistryCore::next()
{
    return step(+1);
}
bool RegistryCore::prior()
{
    return step(-1);
}

}
