#pragma once

#include "db/Database.h"

#include <QHash>
#include <QString>
#include <optional>
#include <vector>

// ANEXO II's rows: the month's warehouse flow, one line per material and cost centre, the stock carried
// from line to line of the same material.
struct AnexoIIRow {
    QString CADPRO, DISC1, UNID1;
    db::Decimal SALDOANT, ENTRADAS, SAIDAS, SALDO;
    std::optional<db::Decimal> CUSTOMEDIO, CUSTOTOTAL;   // only for lines with entries
    QString DESTINO;                                     // the cost centre's name
};

// One grouped movement line of the month, as read.
struct AnexoIIMovimento {
    QString CADPRO, DISC1, UNID1, DESTI;
    db::Decimal QUAN1, QUAN2, VATO1;   // entered, issued, value entered
};

namespace annex {

enum class FiltroAlmoxarifado { UnidadeSetor = 0, Entidade = 1 };

struct ParametrosAnexoII {
    int ano = 0;
    int mes = 0;
    FiltroAlmoxarifado filtro = FiltroAlmoxarifado::UnidadeSetor;
    QString destino;   // unit or sector code (filter UnidadeSetor); blank: every one
    QString codEmp;    // the chooser's entity (filter Entidade); "00": every one
};

// Walks the month's lines (a material's lines consecutive) carrying each material's stock: its first line
// starts from what entered minus what left before the month, every further line from the line before.
std::vector<AnexoIIRow> fluxoAlmoxarifado(const std::vector<AnexoIIMovimento> &movimento,
                                          const QHash<QString, db::Decimal> &entradasAntes,
                                          const QHash<QString, db::Decimal> &saidasAntes);

// Reads the month and builds its flow.
std::vector<AnexoIIRow> dadosAnexoII(db::Connection &connection, const ParametrosAnexoII &parametros);

// value / quantity at four decimals, rounded half away from zero.
db::Decimal custoMedio(db::Decimal valor, db::Decimal quantidade);

}
