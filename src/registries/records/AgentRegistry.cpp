/*
 * The political-agents registry over ROZOV_AGENTEPOLITICO. It holds the table definition with
 * labelled fields, the five office codes with their texts, and the list statement whose TIPO
 * column turns codes into texts in SQL. It also holds the search by code or by name and the CPF
 * check run before a save. RegistryCore drives the list and record through listSql, openList and
 * canSave.
 */
#include "registries/records/AgentRegistry.h"

#include "db/Sql.h"
#include "registries/SearchText.h"
#include "shell/core/Documentos.h"
#include "ui/MessageBox.h"

#include <QHash>

namespace registries {

using dataset::FieldType;

AgentRegistry::AgentRegistry(db::Connection &connection) : RegistryCore(connection, tableDef()) { }

QString AgentRegistry::fieldLabel(const QString &field)
{
    static const QHash<QString, QString> labels{
        {QStringLiteral("CODIGO"), QStringLiteral("Código:")},
        {QStringLiteral("CPF"), QStringLiteral("CPF do Agente:")},
        {QStringLiteral("RG"), QStringLiteral("RG do Agente:")},
        {QStringLiteral("ORGAO"), QStringLiteral("Órgão Expeditor:")},
        {QStringLiteral("NOME"), QStringLiteral("Nome do Agente:")},
        {QStringLiteral("MUNICIPIO"), QStringLiteral("Cidade:")},
        {QStringLiteral("UF"), QStringLiteral("UF:")},
        {QStringLiteral("EMAIL"), QStringLiteral("e-mail:")},
        {QStringLiteral("TIPO"), QStringLiteral("Tipo de Agente Político")},
        {QStringLiteral("DATA"), QStringLiteral("Data Cadastro:")},
    };
    // A field not in the table is labelled by its own name.
    return labels.value(field, field);
}

TableDef AgentRegistry::tableDef()
{
    TableDef t;
    t.table = QStringLiteral("ROZOV_AGENTEPOLITICO");
    t.key = QStringLiteral("CODIGO");
    t.selectByKey = QStringLiteral("SELECT * FROM ROZOV_AGENTEPOLITICO AG WHERE CODIGO = ?");
    t.fields = {
        recordField(QStringLiteral("CODIGO"), FieldType::Integer),
        recordField(QStringLiteral("CPF"), FieldType::String),
        recordField(QStringLiteral("RG"), FieldType::String),
        recordField(QStringLiteral("ORGAO"), FieldType::String),
        recordField(QStringLiteral("NOME"), FieldType::String),
        recordField(QStringLiteral("MUNICIPIO"), FieldType::String),
        recordField(QStringLiteral("UF"), FieldType::String),
        recordField(QStringLiteral("EMAIL"), FieldType::String),
        recordField(QStringLiteral("TIPO"), FieldType::String),
        recordField(QStringLiteral("DATA"), FieldType::Date),
    };
    for (dataset::Field &f : t.fields) {
        f.label = fieldLabel(f.name);
        // Only a trailing colon is removed, so "Tipo de Agente Político", which has none, stays
        // whole.
        if (f.label.endsWith(u':'))
            f.label.chop(1);
    }
    return t;
}

const QStringList &AgentRegistry::officeCodes()
{
    // Position by position these codes match officeTexts, as the CASE in officeListSql pairs them,
    // e.g. "3" is VEREADOR.
    static const QStringList codes{"1", "2", "3", "4", "5"};
    return codes;
}

const QStringList &AgentRegistry::officeTexts()
{
    static const QStringList texts{QStringLiteral("PREFEITO"), QStringLiteral("VICE-PREFEITO"),
                                   QStringLiteral("VEREADOR"), QStringLiteral("VEREADOR-PRESIDENTE"),
                                   QStringLiteral("SECRETÁRIO MUNICIPAL")};
    return texts;
}

QString AgentRegistry::officeListSql(const QString &column)
{
    // A code outside '1' to '5', or a null one, has no WHEN branch and gives NULL as the office
    // text.
    return QStringLiteral("CASE %1 WHEN '1' THEN 'PREFEITO' WHEN '2' THEN 'VICE-PREFEITO' "
                          "WHEN '3' THEN 'VEREADOR' WHEN '4' THEN 'VEREADOR-PRESIDENTE' "
                          "WHEN '5' THEN 'SECRETARIO MUNICIPAL' END")
        .arg(column);
}

QString AgentRegistry::listHead()
{
    // The head ends in a space after the table name, so a WHERE or ORDER BY can be appended
    // directly.
    return QStringLiteral("SELECT CODIGO, CPF, NOME, %1 AS TIPO FROM ROZOV_AGENTEPOLITICO ")
        .arg(AgentRegistry::officeListSql(QStringLiteral("TIPO")));
}

QString AgentRegistry::listSql() const
{
    return listHead() + QStringLiteral("ORDER BY CODIGO");
}

void AgentRegistry::search(SearchBy by, const QString &text)
{
    if (by == SearchBy::Code) {
        // A text that is not an integer finds nothing (a NULL code matches no row).
        const auto code = parseCode(text);
        openList(
            {listHead() + QStringLiteral("WHERE CODIGO = ? ORDER BY CODIGO"), {code ? db::Value(*code) : db::Value()}});
    } else {
        // The name is matched with the text, passed through likeLiteral, between two '%', so
        // "SILVA" finds any name containing it. The text is not trimmed first.
        openList(db::Sql(listHead() + QStringLiteral("WHERE "))
                 + db::like(QStringLiteral("NOME"), u'%' + likeLiteral(text) + u'%')
                 + QStringLiteral(" ORDER BY CODIGO"));
    }
}

QString AgentRegistry::counterText() const
{
    // For example, 12 rows give ".: 12 Registros encontrados.".
    return QStringLiteral(".: %1 Registros encontrados.").arg(list().recordCount());
}

bool AgentRegistry::canSave()
{
    // The CPF field's check runs on its keys only; a letter typed among the digits (and left by Tab or
    // the mouse) would go to the court as the agent's CPF, so the save refuses it as that check does.
    if (!documentos::onlyDigitsAndPunctuation(record().value(QStringLiteral("CPF")).toString().trimmed())) {
        // The CPF is checked trimmed, so spaces around it do not cause a refusal.
        ui::showMessage(QStringLiteral("CPF do Agente Político Inválido!"));
        return false;
    }
    return true;
}

}
