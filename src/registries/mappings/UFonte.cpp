/*
 * Defines the source-of-funds mapping form: a MappingDef that reads all of FONCODIGO, with the
 * description and the court code editable, and a layout in the search colours. pickCode opens
 * TFLFonte and writes its chosen CODIGO into FONCODIGOTCE.
 */
#include "registries/mappings/UFonte.h"

#include "registries/pickers/ULFonte.h"
#include "shell/UFundo.h"

#include <QLabel>

using namespace registries;
using dataset::Field;

namespace {

MappingDef fontes()
{
    MappingDef def;
    def.fields = {readOnlyField(QStringLiteral("FONCODIGO"), 4, true),
                  dataset::stringField(QStringLiteral("FONCODIGODESC"), 250), readOnlyField(QStringLiteral("TIPO"), 1),
                  dataset::stringField(QStringLiteral("FONCODIGOTCE"), 4)};
    // The statement ignores the connection and the entity, so it always reads the whole table.
    def.statement = [](db::Connection &, int) {
        return db::Sql(QStringLiteral("SELECT FONCODIGO, FONCODIGODESC, TIPO, FONCODIGOTCE FROM FONCODIGO"));
    };
    def.table = QStringLiteral("FONCODIGO");
    def.updateMode = dataset::UpdateMode::KeyAndChanged;
    // The court code comes first; FONCODIGO stays read-only while the description can be edited.
    def.columns = {{QStringLiteral("FONCODIGOTCE"), QStringLiteral("Código do TCE"), MappingColumn::Editor::Text, 13},
                   {QStringLiteral("FONCODIGO"), QStringLiteral("Código"), MappingColumn::Editor::ReadOnly, 8},
                   {QStringLiteral("FONCODIGODESC"), QStringLiteral("  Descrição"), MappingColumn::Editor::Text, 60}};
    // The row's name for the picker: for example, code 12 with description "X" reads "12 - X".
    def.recordName = [](const dataset::RowRef &row) {
        return row.text(QStringLiteral("FONCODIGO")) + " - " + row.text(QStringLiteral("FONCODIGODESC"));
    };
    def.successInBox = true;
    return def;
}

MappingLayout tela()
{
    MappingLayout layout;
    layout.caption = QStringLiteral("(QORV - SAGRES) Fonte de Recurso");
    layout.title = QStringLiteral("  Relacionamento dos Códigos da Fonte de Recurso com os Códigos SAGRES");
    layout.hintAbove = QStringLiteral("Preencha a Coluna \"Código do TCE\"");
    layout.footHints = {QStringLiteral("F2 - Localizar o Código da Fonte de Recurso")};
    layout.colours = ui::RowColours::searches();
    return layout;   // its help button does nothing
}

}

TFFonte::TFFonte(db::Connection &connection, QWidget *parent) : MappingForm(connection, fontes(), tela(), parent)
{
    setObjectName(QStringLiteral("FFonte"));
}

bool TFFonte::pickCode()
{
    // With no current record, F2 is still taken, so no editor opens on an empty grid.
    if (core().rows().recNo() == 0)
        return true;
    TFLFonte picker(this);
    picker.lblFONTE->setText(core().currentName());
    // A cancelled picker, or one without a choice, leaves the row untouched; a chosen code stays
    // pending until Salvar.
    if (ShowModalFundo(picker) == ModalResult::Ok && picker.list().hasChoice())
        takeChoice(QStringLiteral("FONCODIGOTCE"), picker.list().chosen(QStringLiteral("CODIGO")));
    return true;
}
