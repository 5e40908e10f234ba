/*
 * A code picker whose rows loadCourtList fills from the court table named by LISTA. The outcome is
 * kept for loaded(), and only an unreadable table makes load fail.
 */
#include "registries/pickers/ULista.h"

using namespace registries;

TFLista::TFLista(QWidget *parent)
    : PickerDialog({QStringLiteral("LISTA"),
                    QString(),
                    {{QStringLiteral("CODIGO"), QStringLiteral(" Código"), 110},
                     {QStringLiteral("DESCRICAO"), QStringLiteral(" Descrição"), 0}},
                    true,
                    false,
                    QString(),
                    true,
                    ui::RowColours::lists(),
                    false},
                   parent)
{ }

bool TFLista::load()
{
    m_loaded = loadCourtList(list().rows(), LISTA);
    return m_loaded != ListLoad::Unreadable;
}
