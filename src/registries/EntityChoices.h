#pragma once

#include <QString>
#include <vector>

namespace db {
class Connection;
}

namespace registries {

// One choice of the forms' entity filter.
struct EntityChoice {
    QString text;   // "00 - CONSOLIDADO", "01 - PREFEITURA", ...
    int code;       // 0: every entity
};

// "00 - CONSOLIDADO", the one choice that needs no database.
EntityChoice consolidatedChoice();

// The consolidated choice first, then every entity (TABEMPRESA) by its code.
std::vector<EntityChoice> entityChoices(db::Connection &connection);

}
