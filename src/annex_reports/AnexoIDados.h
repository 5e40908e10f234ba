#pragma once

#include "annex_reports/AnnexChoice.h"
#include "dataset/ClientDataSet.h"
#include "db/Database.h"

namespace annex {

// ANEXO I's rows: the bank reconciliation procedure's rows at the chooser's month end of every account
// of the entity and link, or of one account when conta is not blank, with its bank (BANCO, its name
// NOME), by account and kind GRUPO: 1 the bank statement's balance, 2 deposits not yet credited,
// 3 cheques not yet debited, 4 and 5 the bank's movements not yet booked, 6 the book balance;
// DESCRICAO is the kind's text (descricaoDoGrupo).
dataset::ClientDataSet dadosAnexoI(db::Connection &connection, const AnnexChoice &choice, const QString &conta);

// The kind's text on its item lines: kinds 2 and 3 by name, any other by its number.
QString descricaoDoGrupo(int grupo);

// Whether an account exists, for the account field of the parameter form.
bool existeConta(db::Connection &connection, const QString &conta);

}
