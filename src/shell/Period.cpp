#include "shell/Period.h"

namespace period {

QDate end(const QDate &lastDay)
{
    return lastDay.addDays(1);
}

}
