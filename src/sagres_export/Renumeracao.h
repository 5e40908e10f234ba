#pragma once

#include "db/Value.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

namespace db {
class Connection;
}

namespace sagres {

struct Numeracao {
    int linhas = 0;        // journal lines numbered
    int lancamentos = 0;   // numbers drawn: one per posting group
};

// Gives the month's journal lines (CONDIA_TCE with an account, of the entity when one is given) their
// SAGRES posting numbers: every line that shares posting type, date, event and key gets one number from
// GEN_CONPLA_SAGRES_ID, in the order of those four; every other line of the month (all entities) loses
// its former number. All of it is one transaction, committed at the end: on any error nothing changes (the
// error is thrown). The month's numbers are drawn in one read of the generator, which gives the same
// numbers as drawing one per group when nobody else draws from the generator meanwhile.
Numeracao numeraLancamentos(db::Connection &conexao, const QDate &inicio, const QDate &fim, std::optional<int> empresa);

}
