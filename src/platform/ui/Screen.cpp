/*
 * Finds the primary screen's usable area, falling back to 800 by 600 without a screen, and
 * maximises a window by first setting its geometry to that area.
 */
#include "ui/Screen.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace ui {

QRect workArea()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return QRect(0, 0, 800, 600);
    const QRect area = screen->availableGeometry();
    return area.isEmpty() ? screen->geometry() : area;
}

void maximize(QWidget &window)
{
    window.setGeometry(workArea());
    window.setWindowState(window.windowState() | Qt::WindowMaximized);
}

}
