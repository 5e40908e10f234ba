#pragma once

#include "sagres_export/ListaStatus.h"

#include <QIcon>

namespace sagres {

// The state image of a status row, as the legend under the list shows it.
QIcon iconeEstado(Estado e);

}
