#pragma once

#include "dataset/ClientDataSet.h"

#include <functional>

namespace annex {

// Fills an annex's worked-out columns over its rows once read: fill edits each row in turn (reg counts from
// 1). The rows stay as read, with no changes to save, current on the first.
void workOutRows(dataset::ClientDataSet &rows, const std::function<void(dataset::ClientDataSet &rows, int reg)> &fill);

}
