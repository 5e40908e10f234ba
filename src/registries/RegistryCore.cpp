/*
 * Joins the record being edited to the list shown beside it. Every change and navigation step goes
 * through the record, and the list is read again afterwards. Navigation runs through guarded,
 * which turns any database error into the single "Erro ao Abrir o Registro!" message and a false
 * result. Subclasses supply the list statement and may refuse a save through canSave.
 */
#include "registries/RegistryCore.h"

#include "ui/MessageBox.h"

namespace registries {

RegistryCore::RegistryCore(db::Connection &connection, TableDef def)
    : m_record(connection, std::move(def))
{
}

void RegistryCore::reopenList()
{
    // The statement comes from the subclass's listSql, so each form decides which rows and columns
    // the list holds.
    m_list.open(connection(), listSql());
}

// The change is already committed: a list that cannot be read again is reported, not the change undone.
void RegistryCore::refreshListAfterChange()
{
    try {
        reopenList();
    } catch (const db::Error &e) {
        // Closing leaves the list empty with no current row, rather than keeping rows that may no
        // longer match the database.
        m_list.close();
        ui::error(e.message());
    }
}

bool RegistryCore::save()
{
    // canSave runs only for a pending insert or edit; in browse state the record's save returns
    // true without doing anything.
    if (m_record.isEditing() && !canSave())
        return false;
    if (!m_record.save())
        return false;
    refreshListAfterChange();
    return true;
}

bool RegistryCore::remove()
{
    if (!m_record.remove())
        return false;
    refreshListAfterChange();
    return true;
}

bool RegistryCore::loadRow(int row)
{
    if (row < 0 || row >= m_list.count())
        return false;
    m_list.setCurrent(row);
    return loadCurrentRow();
}

bool RegistryCore::loadCurrentRow()
{
    if (m_list.current() < 0)
        return false;
    // Reads the key column of the current row and loads that row's full record by its key.
    return m_record.load(m_list.value(m_list.current(), m_record.def().key));
}

bool RegistryCore::guarded(const std::function<bool()> &f)
{
    try {
        return f();
    } catch (const db::Error &) {
        // The db::Error's own text is dropped; the user always sees the same fixed message.
        ui::error(QStringLiteral("Erro ao Abrir o Registro!"), QStringLiteral("Erro"));
        return false;
    }
}

bool RegistryCore::first()
{
    return guarded([this] {
        reopenList();
        return loadRow(0);
    });
}

bool RegistryCore::last()
{
    return guarded([this] {
        reopenList();
        // With an empty list this asks for row -1, which loadRow rejects, so last returns false.
        return loadRow(m_list.count() - 1);
    });
}

bool RegistryCore::step(int delta)
{
    return guarded([this, delta] {
        if (!m_list.isOpen())
            reopenList();
        // The step is taken from the loaded key, not a typed one. When that key is not in the
        // list, locate leaves the current row as it was and the step starts from there.
        m_list.locate(m_record.def().key, m_record.loadedValue(m_record.def().key));
        // qBound clamps at the ends. For example, on row 0 with delta -1, row 0 is loaded again.
        return loadRow(qBound(0, m_list.current() + delta, m_list.count() - 1));
    });
}

bool RegistryCore::next() { return step(+1); }
bool RegistryCore::prior() { return step(-1); }

}
