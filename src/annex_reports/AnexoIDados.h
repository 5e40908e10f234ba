#pragma once

#include "annex_reports/AnnexChoice.h"
#include "db/Database.h"

#include <QDate>
#include <vector>

// ANEXO I's rows: the bank reconciliation procedure's rows of each account, with its bank.
// Kinds: 1 the bank statement's balance, 2 deposits not yet credited, 3 cheques not yet debited,
// 4 and 5 the bank's movements not yet booked, 6 the book balance.
struct AnexoIRow {
    int GRUPO = 0;
    QString NOME;     // the bank's name
    QString BANCO;
    QString CONTA;
    QDate DATA;
    QString CHEQUE;
    db::Decimal CREDIT, DEBIT, SALDO;
};

namespace annex {

// The reconciliation at the chooser's month end of every account of the entity and link, or of one
// account when conta is not blank; by account and kind.
std::vector<AnexoIRow> dadosAnexoI(db::Connection &connection, const AnnexChoice &choice, const QString &conta);

// The kind's text on its item lines: kinds 2 and 3 by name, any other by its number.
QString descricaoDoGrupo(int grupo);

// Whether an account exists, for the account field of the parameter form.
bool existeConta(db::Connection &connection, const QString &conta);

}
