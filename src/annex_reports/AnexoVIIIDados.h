#pragma once

#include "annex_reports/AnnexChoice.h"
#include "db/Database.h"

#include <QDateTime>
#include <optional>
#include <vector>

// ANEXO VIII's rows: the commitments of the month (types OR, ES and GL and the rows that refer to
// one of them, such as annulments), with what was paid of each in the month and what remains.
struct AnexoVIIIRow {
    qint64 PKEMP = 0, NEMPG = 0;
    QDateTime DATAE;
    QString UND, FUNCAO, PROJATIV, CATEC, NOME;
    db::Decimal VADEM;
    std::optional<db::Decimal> VAPAG;   // none: nothing paid in the month
    db::Decimal APAGAR;
};

namespace annex {

// What remains to be paid: the value less the month's payments when these are positive, else the value.
void calculaAPagar(AnexoVIIIRow &row);

// Reads the month's commitments in number order, for the chooser's entity and the commitment's own
// link; semCancelamentos leaves out annulments and zero commitments.
std::vector<AnexoVIIIRow> dadosAnexoVIII(db::Connection &connection, const AnnexChoice &choice, bool semCancelamentos);

}
