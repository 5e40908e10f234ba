/*
 * Agent search dialog. SearchDialog provides the widgets, grid and result handling; this class
 * gives the caption and the four columns, and passes each search to agentSearch.
 */
#include "registries/pickers/PesqAgentePublico.h"

using namespace registries;

TFrmPesqAgentePublico::TFrmPesqAgentePublico(db::Connection &connection, QWidget *parent)
    : SearchDialog(connection, QStringLiteral("Pesquisa de Agentes Políticos"),
                   {{QStringLiteral("CODIGO"), QStringLiteral("COD")},
                    {QStringLiteral("CPF"), QStringLiteral("CPF")},
                    {QStringLiteral("NOME"), QStringLiteral("NOME")},
                    {QStringLiteral("TIPO"), QStringLiteral("TIPO")}},
                   parent)
{
    setObjectName(QStringLiteral("FrmPesqAgentePublico"));
}

// Called by BitBtn3Click at each search, with the checked option and the typed text.
db::Sql TFrmPesqAgentePublico::statement(SearchOption option, const QString &text)
{
    return agentSearch(option, text);
}
