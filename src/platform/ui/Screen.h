#pragma once

#include <QRect>

class QWidget;

namespace ui {

// The primary screen's area without the task bar (the whole screen when it reports none).
QRect workArea();

// Maximises the window; also where no window manager acts on "maximised", it covers the work area.
void maximize(QWidget &window);

}
