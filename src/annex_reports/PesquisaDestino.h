#pragma once

#include "db/Sql.h"

#include <QString>

// What the unit and sector search asks of table DESTINO, apart from its dialog.
namespace annex {

// The options in their order: "&1- Código", "&2- Começa com", "&3- Contém".
enum class OpcaoDestino { Codigo = 0, ComecaCom = 1, Contem = 2 };

struct PesquisaDestino {
    db::Sql sql;
    QString texto;   // the search text as the edit shows it afterwards (a code padded to nine digits)
};

// The units and sectors of existing entities, by code: a code beginning with the typed one (padded with
// zeros on the left to nine digits), or a name beginning with the first ";"-separated word and containing
// the others, or containing every word. Typed text is bound and matched as typed.
PesquisaDestino pesquisaDestino(OpcaoDestino opcao, const QString &texto);

// The option stored in "Compras.ini" beside the executable (section "FrmPesqDestino", key "OPC");
// "&2- Começa com" when the key is missing or not one of the options.
OpcaoDestino opcaoGuardada();
void guardaOpcao(OpcaoDestino opcao);

}
