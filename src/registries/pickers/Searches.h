#pragma once

#include "registries/SearchText.h"

namespace registries {

// The options of the search dialogs, in their order: "&1- Código", "&2- Começa com", "&3- Contém".
enum class SearchOption { Code = 0, BeginsWith = 1, Contains = 2 };

// The agents search: CODIGO, CPF, NOME and the office text as TIPO, ordered by code. An empty text lists
// every agent; a code that is not an integer finds nothing.
db::Sql agentSearch(SearchOption option, const QString &text);

// The units in use whose SAGRES code begins with the text, or whose name matches the words;
// PODER, UNIDADE (the SAGRES code) and NOME, ordered by power.
db::Sql unitSearch(int exerciseYear, SearchOption option, const QString &text);

}
