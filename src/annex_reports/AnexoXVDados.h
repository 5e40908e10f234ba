#pragma once

#include "annex_reports/AnnexChoice.h"
#include "dataset/ClientDataSet.h"
#include "db/Database.h"

namespace annex {

// ANEXO XV's rows: every numbered agreement of the chooser's entity (all for the consolidated choice)
// with its grantor (NOME, empty when the grantor is no supplier), values and what was received under
// it (RECEBIDO, empty without any revenue entry).
dataset::ClientDataSet dadosAnexoXV(db::Connection &connection, const AnnexChoice &choice);

}
