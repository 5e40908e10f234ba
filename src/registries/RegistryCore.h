#pragma once

#include "registries/RegistryList.h"
#include "registries/RegistryRecord.h"

#include <functional>

namespace registries {

// What the registry forms share below their widgets: the record being edited, the list beside it,
// and Inserir, Alterar, Excluir, Ok, Cancelar and the navigation over the list.
class RegistryCore {
public:
    RegistryCore(db::Connection &connection, TableDef def);
    virtual ~RegistryCore() = default;

    db::Connection &connection() const { return m_record.connection(); }
    RegistryRecord &record() { return m_record; }
    const RegistryRecord &record() const { return m_record; }
    RegistryList &list() { return m_list; }
    const RegistryList &list() const { return m_list; }

    // The list with its fixed statement (first/last navigation, show, after a save).
    virtual void reopenList();

    void insert() { m_record.append(); }
    bool alter() { return m_record.edit(); }
    // Saves the pending change; on success the list is read again. False when the database refused.
    bool save();
    void cancel() { m_record.cancel(); }
    // Deletes the loaded record (the caller has asked the user); the list is read again.
    bool remove();

    // Loads the list's current row into the record.
    bool loadCurrentRow();
    bool loadRow(int row);
    // Navigation; any error shows "Erro ao Abrir o Registro!". False when nothing was loaded.
    bool first();
    bool last();
    bool next();
    bool prior();

protected:
    virtual QString listSql() const = 0;
    // Checks of the form before a save; false (after telling the user) keeps the edit.
    virtual bool canSave() { return true; }

private:
    bool step(int delta);
    void refreshListAfterChange();
    bool guarded(const std::function<bool()> &f);

    RegistryRecord m_record;
    RegistryList m_list;
};

}
