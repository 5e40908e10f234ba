#pragma once

#include "registries/records/RegistryCore.h"

#include <QStringList>

namespace registries {

// The political agents (ROZOV_AGENTEPOLITICO): the record of the agents form, its list with the search
// by code or by name, and the counter under the list.
class AgentRegistry : public RegistryCore {
public:
    enum class SearchBy { Code, Name };

    explicit AgentRegistry(db::Connection &connection);

    static TableDef tableDef();
    // The label of a field in the form ("Nome do Agente:"); the record's field carries it, without the
    // colon, to name the field in messages.
    static QString fieldLabel(const QString &field);
    // Office codes "1" to "5" and the texts the form offers for them.
    static const QStringList &officeCodes();
    static const QStringList &officeTexts();
    // The list's office text of a code (the lists write SECRETARIO without accent).
    static QString officeListSql(const QString &column);
    // The list's columns (CODIGO, CPF, NOME, the office text as TIPO) up to its FROM, for the list and the
    // agents search.
    static QString listHead();

    // Lists the agents whose code equals the text (only an integer finds anything) or whose name
    // contains the text as typed, compared as the database compares texts.
    void search(SearchBy by, const QString &text);
    QString counterText() const;

protected:
    QString listSql() const override;
    bool canSave() override;
};

}
