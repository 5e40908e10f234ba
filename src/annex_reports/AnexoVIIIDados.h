#pragma once

#include "annex_reports/AnnexChoice.h"
#include "dataset/ClientDataSet.h"
#include "db/Database.h"

namespace annex {

// ANEXO VIII's rows: the commitments of the month (types OR, ES and GL and the rows that refer to one
// of them, such as annulments) in number order, for the chooser's entity and the commitment's own
// link, with what was paid of each in the month (VAPAG, empty when nothing) and what remains (APAGAR:
// the value less the month's payments when these are positive, else the value). semCancelamentos
// leaves out annulments and zero commitments.
dataset::ClientDataSet dadosAnexoVIII(db::Connection &connection, const AnnexChoice &choice, bool semCancelamentos);

}
