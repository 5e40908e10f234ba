#include "registries/ExerciseYear.h"

#include "db/Database.h"
#include "shell/BaseDados.h"

namespace registries {

QString exerciseYear(db::Connection &connection)
{
    // When the query yields no value the year is empty; the value is trimmed and also stored in
    // AnoExercicio.
    AnoExercicio =
        db::zeroOrOne<QString>(connection, QStringLiteral("SELECT MEXER FROM CADCLI")).value_or(QString()).trimmed();
    return AnoExercicio;
}

}
