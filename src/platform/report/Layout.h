#pragma once

#include "report/PageModel.h"
#include "report/Report.h"

namespace report {

// Lays the whole report out into pages before anything is shown, so every page knows the page count.
// Needs a QGuiApplication (font metrics for wrapped memos); no screen.
Document layout(const Report &report);

}
