#pragma once

#include "annex_reports/AnnexChoice.h"
#include "dataset/ClientDataSet.h"
#include "db/Database.h"

namespace annex {

// ANEXO XII's rows: the commitments still unpaid at the chooser's last day, by the link of their
// expense budget record (VINGRUPO, VINCODIGO, and both as FONTE), then by commitment date.
// Reads the payables at the chooser's last day for its entity; the link group is tested on the expense
// budget record and the code on the commitment, and a commitment without a link group of its own is
// never listed. todosExercicios adds the extra-budget records of chart code 3211... (payables of
// earlier exercises) to the budget records.
dataset::ClientDataSet dadosAnexoXII(db::Connection &connection, const AnnexChoice &choice, bool todosExercicios);

}
