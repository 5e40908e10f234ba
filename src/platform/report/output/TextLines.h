#pragma once

#include "report/PageModel.h"

#include <vector>

namespace report {

// The page's texts as printed lines, top to bottom, each left to right. Texts whose tops lie within a
// millimetre share a line, so report rows (three millimetres apart or more) never do.
std::vector<std::vector<const TextItem *>> textLines(const Page &page);

}
