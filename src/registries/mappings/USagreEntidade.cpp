/*
 * Builds the accounting-entity mapping form. A MappingDef loads every TABEMPRESA row and leaves
 * CODAUDESP as the one field not marked read-only. A MappingLayout holds the captions and the help
 * topic. The constructor hands both to MappingForm, which does the loading, the editing and the
 * saving.
 */
#include "registries/mappings/USagreEntidade.h"

using namespace registries;
using dataset::Field;

namespace {

MappingDef entidades()
{
    MappingDef def;
    // EMPRESA and NOME are read-only both as fields and as grid columns, so the user can change
    // only the SAGRES code.
    def.fields = {readOnlyField(dataset::typedField(QStringLiteral("EMPRESA"), dataset::FieldType::Integer), true),
                  readOnlyField(QStringLiteral("NOME"), 80),
                  dataset::typedField(QStringLiteral("CODAUDESP"), dataset::FieldType::Integer)};
    // Both arguments are ignored: every entity is listed, with no exercise-year filter, unlike the
    // budget-unit form.
    def.statement = [](db::Connection &, int) {
        return db::Sql(QStringLiteral("SELECT EMPRESA, NOME, CODAUDESP FROM TABEMPRESA"));
    };
    def.table = QStringLiteral("TABEMPRESA");
    def.updateMode = dataset::UpdateMode::KeyAndChanged;
    // The entity's code is a six-digit field of the court's records.
    def.columns = {
        {QStringLiteral("EMPRESA"), QStringLiteral("Empresa"), MappingColumn::Editor::ReadOnly, 8},
        {QStringLiteral("NOME"), QStringLiteral("Descrição da Unidade"), MappingColumn::Editor::ReadOnly, 60},
        {QStringLiteral("CODAUDESP"), QStringLiteral("Código SAGRES"), MappingColumn::Editor::Integer, 14, 6}};
    // Row name from the two read-only fields, e.g. EMPRESA 3 and NOME "CAMARA" give "3 - CAMARA".
    def.recordName = [](const dataset::RowRef &row) {
        return row.text(QStringLiteral("EMPRESA")) + " - " + row.text(QStringLiteral("NOME"));
    };
    return def;
}

MappingLayout tela()
{
    MappingLayout layout;
    layout.caption = QStringLiteral("Relacionamento das Entidades Contábeis (QORV - SAGRES)");
    layout.title = QStringLiteral("  Relacionamento do Códigos da Entidade com os Códigos SAGRES");
    layout.helpTopic = QStringLiteral("::/IDH_Topic2240.htm");
    return layout;
}

}

TFSagreEntidade::TFSagreEntidade(db::Connection &connection, QWidget *parent)
    : MappingForm(connection, entidades(), tela(), parent)
{
    setObjectName(QStringLiteral("FSagreEntidade"));
}
