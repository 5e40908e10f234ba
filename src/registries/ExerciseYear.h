#pragma once

#include <QString>

namespace db {
class Connection;
}

namespace registries {

// The exercise year of the client record (CADCLI.MEXER) as text; it becomes AnoExercicio as well.
QString exerciseYear(db::Connection &connection);

}
