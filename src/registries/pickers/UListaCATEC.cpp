/*
 * A picker of the court's expense sub-elements. load reads the sub-element table from its folder
 * and copies every row into the list. It then restricts the grid to the rows of the caller's
 * ELEMENTO and places the cursor on the sub-element built from DESDOBRO.
 */
#include "registries/pickers/UListaCATEC.h"

#include "registries/pickers/CourtCodeList.h"
#include "shell/core/TabelaTce.h"
#include "ui/MessageBox.h"

using namespace registries;

TFListaCATEC::TFListaCATEC(QWidget *parent)
    : PickerDialog({QStringLiteral("LISTA"),
                    QString(),
                    {{QStringLiteral("ELEMENTO"), QStringLiteral(" Elemento"), 80},
                     {QStringLiteral("SUB"), QStringLiteral("Desdobro"), 80},
                     {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 0}},
                    true,
                    false,
                    QString(),
                    true,
                    ui::RowColours::lists(),
                    false,
                    QStringLiteral("SUB"),
                    QStringLiteral("DESCRICAO"),
                    true},
                   parent)
{ }

bool TFListaCATEC::load()
{
    dataset::ClientDataSet &rows = list().rows();
    // The dataset is closed before its fields are redefined, so each load starts from three empty
    // string columns.
    rows.close();
    rows.setFields({dataset::stringField(QStringLiteral("ELEMENTO"), 256),
                    dataset::stringField(QStringLiteral("SUB"), 256),
                    dataset::stringField(QStringLiteral("DESCRICAO"), 256)});
    std::optional<tce::TabelaTce::DaPasta> carga;
    try {
        carga = tce::TabelaTce::carregaDaPasta(tce::arquivoSubElemento,
                                               {QStringLiteral("ELEMENTO"), QStringLiteral("SUB")});
    } catch (const dataset::Error &e) {
        ui::error(e.message());   // names the file
        return false;
    }
    // When the folder has no table, the user is told and an empty dataset is created. load still
    // succeeds, so the picker opens empty.
    if (!carga) {
        tellTableMissing();
        rows.createDataSet();
        return true;
    }
    // In the table's order: by element, then sub-element.
    const tce::TabelaTce &tabela = carga->tabela;
    std::vector<std::vector<db::Value>> linhas;
    for (const int r : tabela.comPrefixo(QString()))
        linhas.push_back({tabela.valor(r, QStringLiteral("ELEMENTO")), tabela.valor(r, QStringLiteral("SUB")),
                          tabela.valor(r, QStringLiteral("DESCRICAO"))});
    rows.setRows(linhas);
    const QString elemento = ELEMENTO.trimmed();
    // ELEMENTO is trimmed once, and each row's ELEMENTO is trimmed before the comparison, so " 31
    // " and "31" match.
    list().setRestriction(
        [elemento](const dataset::RowRef &row) { return row.text(QStringLiteral("ELEMENTO")).trimmed() == elemento; });
    if (!DESDOBRO.trimmed().isEmpty())
        rows.locate(QStringLiteral("SUB"), {QStringLiteral("0") + DESDOBRO.trimmed()}, false);
    return true;
}
