/*
 * A picker of budget units read from TABUNIDADE through the connection given at construction.
 * Units with no SAGRES code are left out, and the rest are listed by name, with that code as
 * CODIGO.
 */
#include "registries/pickers/ULUnidades.h"

#include "dataset/Provider.h"
#include "shell/TrataErro.h"

using namespace registries;

TFLUnidades::TFLUnidades(db::Connection &connection, QWidget *parent)
    : PickerDialog({QStringLiteral("SAGRES - Unidade Orçamentária"),
                    QStringLiteral(" Lista das Unidades Orçamentárias"),
                    {{QStringLiteral("CODIGO"), QStringLiteral(" Código"), 80},
                     {QStringLiteral("NOME"), QStringLiteral(" Unidade Orçamentária"), 0}},
                    false,
                    true,
                    QStringLiteral("TCM - PI:"),
                    false,
                    ui::RowColours::searches(),
                    true},
                   parent)
    , m_connection(connection)
{ }

bool TFLUnidades::load()
{
    // The fields are declared before the open: CODIGO as an integer and NOME as a string of 60.
    list().rows().setFields({dataset::typedField(QStringLiteral("CODIGO"), dataset::FieldType::Integer),
                             dataset::stringField(QStringLiteral("NOME"), 60)});
    try {
        dataset::Provider(m_connection, QStringLiteral("SELECT CODAUDESP AS CODIGO, NOME FROM TABUNIDADE "
                                                       "WHERE NOT CODAUDESP IS NULL ORDER BY NOME"))
            .open(list().rows());
    } catch (const db::Error &e) {
        // A failed read is reported through TrataErro, and load reports false.
        TrataErro(e);
        return false;
    }
    list().rows().first();
    return true;
}
