/*
 * A picker over the state's sources-of-funds table, read from its file by load into the list rows.
 * The constructor passes the grid layout to PickerDialog and exposes PickerDialog's status label
 * as lblFONTE.
 */
#include "registries/pickers/ULFonte.h"

#include "shell/core/TabelaTce.h"
#include "ui/MessageBox.h"

#include <QLabel>

using namespace registries;

TFLFonte::TFLFonte(QWidget *parent)
    : PickerDialog({QStringLiteral("SAGRES - Fonte de Recurso"),
                    QStringLiteral(" FONTE DE RECURSO TCE - PI"),
                    {{QStringLiteral("CODIGO"), QStringLiteral(" Código"), 80},
                     {QStringLiteral("DESCRICAO"), QStringLiteral(" Descrição"), 0}},
                    false,
                    true,
                    QStringLiteral("TCM - PI:"),
                    false,
                    ui::RowColours::searches(),
                    true},
                   parent)
    , lblFONTE(lblStatus)
{
    lblFONTE->setObjectName(QStringLiteral("lblFONTE"));
}

bool TFLFonte::load()
{
    try {
        list().rows().loadFromFile(tce::caminhoTabela(tce::arquivoFonteEstado));   // a missing file is named too
    } catch (const dataset::Error &e) {
        // A file that cannot be read is shown to the user by its error message, and load reports
        // false.
        ui::error(e.message());
        return false;
    }
    // The first row is made current so the picker opens on a row.
    list().rows().first();
    return true;
}
