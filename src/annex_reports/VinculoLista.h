#pragma once

#include "db/Database.h"

#include <QString>
#include <vector>

// One row of the link lookup: a link of table VINCODIGO with its group's name.
struct VinculoRow {
    QString VINGRUPO;
    QString VINCODIGO;
    QString VINCODIGONOME;
    QString VINGRUPONOME;
};

// The link lookup's tree: groups at the top, their links below, in group and code order.
struct VinculoGrupo {
    QString texto;               // VINGRUPO + three blanks + VINGRUPONOME
    std::vector<int> vinculos;   // indexes into the rows
};

namespace annex {

// The links in group and code order; with soEmUso only those used by a revenue or expense budget record
// or a bank account and whose group exists.
std::vector<VinculoRow> carregaVinculos(db::Connection &connection, bool soEmUso);

QString textoGrupo(const VinculoRow &row);     // "001   RECURSOS PROPRIOS"
QString textoVinculo(const VinculoRow &row);   // "001 002   FUNDEB 60%"

// Groups the rows as they come: a new group node whenever the group text changes.
std::vector<VinculoGrupo> arvoreVinculos(const std::vector<VinculoRow> &rows);

}
