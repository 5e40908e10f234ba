#pragma once

#include "annex_reports/AnnexChoice.h"
#include "dataset/ClientDataSet.h"
#include "db/Database.h"

#include <QDateTime>
#include <optional>

struct AnexoXDados {
    std::optional<db::Decimal> receitaPrevista;   // TOTOR of the revenue records
    QString lei;                                  // the budget law
    QDateTime dataLei;
    std::optional<db::Decimal> percentualLei;   // share the law authorises for supplements
    std::optional<db::Decimal> suplementado;    // supplements of the period's decrees under the law
    db::Decimal percentualSuplementado;         // of every record's appropriation; 0 when there is none
    // One row per decree of the period (LEI, DTLEI, DECRETO, DTLAN) with the credit changes it made, by
    // source and kind of appropriation: ANULACAO, EXCESSO, CREDITO of ordinary appropriations,
    // EXTRA_ANULACAO, EXTRA_EXCESSO, EXTRA_CREDITO of special or extraordinary credits, REMANEJAMENTO.
    // A column the decree made no change of stays empty.
    dataset::ClientDataSet decretos;
};

namespace annex {

// Normalises DESDIS.ESPECIAL from the kind of credit (ES special, OR ordinary), for every entity, in one
// transaction: committed when all four updates ran, rolled back and raised otherwise. Running it again
// changes nothing.
void normalizaEspecial(db::Connection &connection);

// Everything the annex prints for the chooser's period and entity (read after normalizaEspecial).
AnexoXDados dadosAnexoX(db::Connection &connection, const AnnexChoice &choice);

// A number as the database's text gives it: decimal comma, no grouping, no trailing zeros ("350", "12,5").
QString numeroComoTexto(db::Decimal value);

}
