#pragma once

#include "dataset/ClientDataSet.h"
#include "db/Database.h"

#include <QHash>
#include <QString>

namespace annex {

enum class FiltroAlmoxarifado { UnidadeSetor = 0, Entidade = 1 };

struct ParametrosAnexoII {
    int ano = 0;
    int mes = 0;
    FiltroAlmoxarifado filtro = FiltroAlmoxarifado::UnidadeSetor;
    QString destino;   // unit or sector code (filter UnidadeSetor); blank: every one
    QString codEmp;    // the chooser's entity (filter Entidade); "00": every one
};

// Works out the stock and the costs over the month's rows (a material's rows consecutive): a material's
// first row starts from what entered minus what left before the month (SALDOANT), every further row from
// the row before; SALDO = SALDOANT + ENTRADAS - SAIDAS. Only a row with entries has costs: CUSTOMEDIO is
// CUSTOTOTAL / ENTRADAS, elsewhere both are empty.
void fluxoAlmoxarifado(dataset::ClientDataSet &rows, const QHash<QString, db::Decimal> &entradasAntes,
                       const QHash<QString, db::Decimal> &saidasAntes);

// ANEXO II's rows: the month's warehouse flow, one row per material and cost centre (GRUPO, CADPRO, DISC1,
// UNID1, SALDOANT, ENTRADAS, SAIDAS, SALDO, CUSTOMEDIO, CUSTOTOTAL and DESTINO, the cost centre's name),
// with its stock and costs worked out.
dataset::ClientDataSet dadosAnexoII(db::Connection &connection, const ParametrosAnexoII &parametros);

// value / quantity at four decimals, rounded half away from zero.
db::Decimal custoMedio(db::Decimal valor, db::Decimal quantidade);

}
