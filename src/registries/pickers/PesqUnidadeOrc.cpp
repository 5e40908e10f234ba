/*
 * Budget-unit search dialog. It gives SearchDialog two columns and builds each query with
 * unitSearch, limited by the exercise year read from the connection.
 */
#include "registries/pickers/PesqUnidadeOrc.h"

#include "registries/ExerciseYear.h"

#include <QLineEdit>

using namespace registries;

TFrmPesqUnidadeOrc::TFrmPesqUnidadeOrc(db::Connection &connection, QWidget *parent)
    : SearchDialog(connection, QStringLiteral("Pesquisa Unidade Orçamentária"),
                   {{QStringLiteral("UNIDADE"), QStringLiteral("UNIDADE")},
                    {QStringLiteral("NOME"), QStringLiteral("DESCRIÇÃO DA UNIDADE")}},
                   parent)
{
    setObjectName(QStringLiteral("FrmPesqUnidadeOrc"));
}

db::Sql TFrmPesqUnidadeOrc::statement(SearchOption option, const QString &text)
{
    // The year is read at every search, not once when the dialog is built.
    return unitSearch(exerciseYear(connection()).toInt(), option, text);
}

void TFrmPesqUnidadeOrc::showEvent(QShowEvent *event)
{
    SearchDialog::showEvent(event);
    // Focus moves to the search text after the base class has shown the dialog, so the user can
    // type at once.
    MaskEdit1->setFocus();
}
