#pragma once

#include "ui/ButtonBar.h"

// The registry forms name the ui layer's buttons as their own.
namespace registries {
using ui::button;
using ui::buttonBar;
}
