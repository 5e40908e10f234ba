/*
 * Assigns each active vehicle a budget unit (CODAUDESP) and an export flag (EXP_TCE) on the
 * generic mapping form configured by veiculos() and tela(). The statement lists only vehicles with
 * INATIVO = 0, in plate order, and PLACA is the key that finds each row. pickCode opens
 * TFLUnidades over the form's own connection and writes the chosen CODIGO into CODAUDESP. EXP_TCE
 * is toggled through its check column.
 */
#include "registries/mappings/URelacionarVeiculos.h"

#include "registries/pickers/ULUnidades.h"
#include "shell/UFundo.h"

#include <QLabel>
#include <QTableView>

using namespace registries;
using dataset::Field;

namespace {

MappingDef veiculos()
{
    // The table's own primary key finds the row: PLACA.
    const Field placa = readOnlyField(QStringLiteral("PLACA"), 7, true);
    MappingDef def;
    // CODAUDESP is an Integer field, so the picked CODIGO goes into an integer column. EXP_TCE is
    // a one-character string behind the check column.
    def.fields = {dataset::stringField(QStringLiteral("EXP_TCE"), 1),
                  dataset::typedField(QStringLiteral("CODAUDESP"), dataset::FieldType::Integer), placa,
                  readOnlyField(QStringLiteral("ANO"), 4), readOnlyField(QStringLiteral("MODELO"), 45)};
    def.statement = [](db::Connection &, int) {
        return db::Sql(
            QStringLiteral("SELECT\r\n          V.EXP_TCE,\r\n          V.CODAUDESP,\r\n          V.PLACA,\r\n"
                           "          V.ANO,\r\n          V.MODELO\r\n       FROM VEICULO V\r\n"
                           "      WHERE V.INATIVO = 0\r\n      ORDER BY V.PLACA"));
    };
    def.table = QStringLiteral("VEICULO");
    // The grid order differs from the field order: the check column comes first and ANO sits
    // before PLACA.
    def.columns = {{QStringLiteral("EXP_TCE"), QStringLiteral("TCE"), MappingColumn::Editor::Check, 5},
                   {QStringLiteral("CODAUDESP"), QStringLiteral("UNIDADE"), MappingColumn::Editor::ReadOnly, 9},
                   {QStringLiteral("ANO"), QStringLiteral("ANO"), MappingColumn::Editor::ReadOnly, 10},
                   {QStringLiteral("PLACA"), QStringLiteral("PLACA"), MappingColumn::Editor::ReadOnly, 10},
                   {QStringLiteral("MODELO"), QStringLiteral("MODELO"), MappingColumn::Editor::ReadOnly, 45}};
    def.recordName = [](const dataset::RowRef &row) {
        return row.text(QStringLiteral("PLACA")) + " - " + row.text(QStringLiteral("MODELO"));
    };
    def.codeField = QStringLiteral("CODAUDESP");   // a vehicle without a unit is painted until one is chosen
    return def;
}

MappingLayout tela()
{
    MappingLayout layout;
    layout.caption = QStringLiteral("Relacionamento dos Veículos com as Unidades Orçamentárias");
    layout.title = QStringLiteral("   Relação de Veículos");
    layout.footHints = {QStringLiteral("Setas de Direção = Navegação"), QStringLiteral("F2 - para Localizar Unidade")};
    layout.okText = QStringLiteral("&Salvar");
    layout.helpTopic = QStringLiteral("::/IDH_Topic2250.htm");
    return layout;
}

}

TFrmRelacionarVeiculos::TFrmRelacionarVeiculos(db::Connection &connection, QWidget *parent)
    : MappingForm(connection, veiculos(), tela(), parent)
{
    setObjectName(QStringLiteral("FrmRelacionarVeiculos"));
    DBGrid1->setObjectName(QStringLiteral("wwDBGrid2"));
}

bool TFrmRelacionarVeiculos::pickCode()
{
    // Nothing happens without a current row, and true is returned on every path.
    if (core().rows().recNo() == 0)
        return true;
    // Unlike the other pickers here, this one receives the database connection rather than a list
    // number or element.
    TFLUnidades picker(core().connection(), this);
    picker.lblStatus->setText(core().currentName());
    // Only an accepted dialog with a chosen unit changes CODAUDESP.
    if (ShowModalFundo(picker) == ModalResult::Ok && picker.list().hasChoice())
        takeChoice(QStringLiteral("CODAUDESP"), picker.list().chosen(QStringLiteral("CODIGO")));
    return true;
}
