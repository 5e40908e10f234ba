#pragma once

#include "db/Value.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

namespace db {
class Connection;
class Transaction;
}

namespace sagres {

struct Numeracao {
    int linhas = 0;        // journal lines numbered
    int lancamentos = 0;   // numbers drawn: one per posting group
};

// Gives the month's journal lines (CONDIA_TCE with an account, of the entity when one is given) their
// SAGRES posting numbers: every line that shares posting type, date, event and key gets one number from
// GEN_CONPLA_SAGRES_ID, in the order of those four; every other line of the month (all entities) loses
// its former number. The month's numbers are drawn in one read of the generator, which gives the same
// numbers as drawing one per group when nobody else draws from the generator meanwhile.
//
// All of it in the caller's transaction, left open: whoever reads the numbers reads them there, and the
// month's lines stay held until it ends, so no other run changes them in between (another run's numbering
// waits for them). On an error the caller's transaction is left to the caller to roll back.
Numeracao numeraLancamentos(db::Transaction &transacao, const QDate &inicio, const QDate &fim,
                            std::optional<int> empresa);
// The same in a transaction of its own, committed at the end: on any error nothing changes (the error is thrown).
Numeracao numeraLancamentos(db::Connection &conexao, const QDate &inicio, const QDate &fim, std::optional<int> empresa);

}
