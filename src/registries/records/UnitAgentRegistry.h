#pragma once

#include "registries/records/RegistryCore.h"
#include "registries/records/UnitAgentKind.h"

namespace registries {

// The managers or the expense authorisers of each budget unit and period: the record with its agent
// and unit checks, the list, "Excluir Todos" and the registration of one agent for every unit in use.
class UnitAgentRegistry : public RegistryCore {
public:
    UnitAgentRegistry(db::Connection &connection, const UnitAgentKind &kind);

    const UnitAgentKind &kind() const { return m_kind; }
    static TableDef tableDef(const UnitAgentKind &kind);

    enum class Check { Skipped, Found, NotFound };
    // The agent code typed: fills CODIGO_AG, CPF and NOME, or empties them and says it was not found.
    Check checkAgent(const QString &typed);
    // The unit code typed: fills UNIDADE (the SAGRES code) and NOME_UNIDADE, or empties them.
    Check checkUnit(const QString &typed);
    // Values chosen in the search dialogs; a cancelled search empties the fields.
    void setAgent(const db::Value &code, const db::Value &cpf, const db::Value &name);
    void setUnit(const db::Value &code, const db::Value &name);

    // Asks, then deletes every row of the table. True when deleted, false when the user said no; the
    // database's refusal is thrown.
    bool deleteAll();
    // Asks, then registers the edited record's agent and period for every unit in use, all in one
    // transaction. Units without SAGRES code are skipped and named. True when committed, false when a
    // check refused (told) or the user said no; the database's refusal is thrown, nothing written.
    bool registerForAllUnits();

protected:
    QString listSql() const override;
    bool canSave() override;

private:
    const UnitAgentKind &m_kind;
};

}
