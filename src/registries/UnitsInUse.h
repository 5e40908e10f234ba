#pragma once

#include "registries/SearchText.h"

#include <QDate>

namespace registries {

// The budget units in use in the exercise, as (PODER, UNIDADE = SAGRES code, NOME) ordered by power:
// the units of the non-extra budget records of an existing entity, the former units of the
// commitments, and the former units of earlier years' commitments still unpaid on 1 January
// (CALCULA_APAGAR) on accounts 3211 with a positive amount. The condition, when given, applies to
// each of the three parts. leftJoinUnpaid keeps unpaid commitments whose unit is missing (no code).
db::Sql unitsInUse(int exerciseYear, bool leftJoinUnpaid, const db::Sql &condition = {});

}
