/*
 * Maps each vínculo in VINCODIGO to the court's source-of-funds code, VINCODIGO_TCE, on the
 * generic mapping form configured by vinculos() and tela(). loadTables reads the court's
 * source-of-funds table for the code column. pickCode opens TFLista on list "01" and writes the
 * chosen CODIGO into the current row.
 */
#include "registries/mappings/URelacionarFonte.h"

#include "registries/pickers/ULista.h"
#include "shell/UFundo.h"

#include <QLabel>

using namespace registries;
using dataset::Field;

namespace {

MappingDef vinculos()
{
    MappingDef def;
    // VINGRUPO and VINCODIGO carry the same true flag that the vehicles' mapping gives its primary
    // key PLACA. CODIGO and DESCRICAO are only displayed; VINCODIGO_TCE is the one editable field.
    def.fields = {readOnlyField(QStringLiteral("VINGRUPO"), 3, true),
                  readOnlyField(QStringLiteral("VINCODIGO"), 3, true), readOnlyField(QStringLiteral("CODIGO"), 7),
                  readOnlyField(QStringLiteral("DESCRICAO"), 40),
                  dataset::stringField(QStringLiteral("VINCODIGO_TCE"), 4)};
    def.statement = [](db::Connection &, int) {
        // CODIGO joins the group and the code with a space: for example, group "1" and code "02"
        // show as "1 02".
        return db::Sql(QStringLiteral("SELECT V.VINGRUPO, V.VINCODIGO, (V.VINGRUPO||' '||V.VINCODIGO) AS CODIGO, "
                                      "V.VINCODIGONOME AS DESCRICAO, V.VINCODIGO_TCE\r\nFROM VINCODIGO V\r\n"
                                      "ORDER BY V.VINGRUPO, V.VINCODIGO"));
    };
    def.table = QStringLiteral("VINCODIGO");
    def.columns = {{QStringLiteral("VINCODIGO_TCE"), QStringLiteral(" SAGRES "), MappingColumn::Editor::Text, 8},
                   {QStringLiteral("CODIGO"), QStringLiteral(" Código"), MappingColumn::Editor::ReadOnly, 9},
                   {QStringLiteral("DESCRICAO"), QStringLiteral(" Descrição"), MappingColumn::Editor::ReadOnly, 40}};
    def.recordName = [](const dataset::RowRef &row) {
        return row.text(QStringLiteral("CODIGO")) + " - " + row.text(QStringLiteral("DESCRICAO"));
    };
    def.codeField = QStringLiteral("VINCODIGO_TCE");
    return def;
}

MappingLayout tela()
{
    MappingLayout layout;
    layout.caption = QStringLiteral("Relacionamento dos Vinculos de Aplicação com a Tabelas do SAGRES");
    layout.title = QStringLiteral("   Relação de Vinculos de Aplicação");
    layout.footHints = {QStringLiteral("Setas de Direção = Navegação"), QStringLiteral("F2 - para Localizar Vinculo")};
    layout.okText = QStringLiteral("&Salvar");
    layout.helpTopic = QStringLiteral("::/IDH_Topic2250.htm");
    layout.descriptionStrip = true;
    return layout;
}

}

TFrmRelacionarFonte::TFrmRelacionarFonte(db::Connection &connection, QWidget *parent)
    : MappingForm(connection, vinculos(), tela(), parent)
{
    setObjectName(QStringLiteral("FrmRelacionarFonte"));
}

void TFrmRelacionarFonte::loadTables()
{
    // Loaded without key fields, unlike the categories' sub-element table.
    core().loadCodeTable(tce::caminhoTabela(tce::arquivoFonteRecurso));
}

bool TFrmRelacionarFonte::pickCode()
{
    // Without a current row there is nothing to pick, and true is still returned, as on every
    // path.
    if (core().rows().recNo() == 0)
        return true;
    TFLista picker(this);
    picker.pNome->setText(QStringLiteral("01 - Relação de Vinculos de Aplicação"));
    picker.LISTA = QStringLiteral("01");
    picker.lblStatus->setText(core().currentName());
    if (ShowModalFundo(picker) == ModalResult::Ok && picker.list().hasChoice())
        takeChoice(QStringLiteral("VINCODIGO_TCE"), picker.list().chosen(QStringLiteral("CODIGO")));
    return true;
}
