#include "registries/ExerciseYear.h"

#include "db/Database.h"
#include "shell/BaseDados.h"

namespace registries {

QString exerciseYear(db::Connection &connection)
{
    AnoExercicio = connection.scalar(QStringLiteral("SELECT MEXER FROM CADCLI")).toString().trimmed();
    return AnoExercicio;
}

}
