#pragma once

#include "annex_reports/AnnexChoice.h"
#include "db/Database.h"

#include <QDateTime>
#include <vector>

// ANEXO XII's rows: the commitments still unpaid at the end of the chosen month, by the link of their
// expense budget record, then by commitment date.
struct AnexoXIIRow {
    QString VINGRUPO, VINCODIGO;   // of the expense budget record
    qint64 NEMPG = 0;
    QDateTime DATAE;
    QString CODLO, FUNCAO, PROJATIV, CATEC, NOME;
    db::Decimal VADEM, APAGAR;
};

namespace annex {

// Reads the payables at the chooser's last day for its entity; the link group is tested on the expense
// budget record and the code on the commitment, and a commitment without a link group of its own is
// never listed. todosExercicios adds the extra-budget records of chart code 3211... (payables of
// earlier exercises) to the budget records.
std::vector<AnexoXIIRow> dadosAnexoXII(db::Connection &connection, const AnnexChoice &choice, bool todosExercicios);

}
