#pragma once

#include <QMarginsF>
#include <QRectF>
#include <QSizeF>

namespace report {

enum class Paper { A4, Letter };   // A4 210 x 297 mm, Letter 216 x 279 mm
enum class Orientation { Portrait, Landscape };

// Paper, orientation and margins; every length of the report layer is in millimetres.
struct PageSetup {
    Paper paper = Paper::A4;
    Orientation orientation = Orientation::Portrait;
    QMarginsF margins{6.35, 6.35, 6.35, 6.35};

    QSizeF size() const;        // of the sheet as it lies (landscape swaps width and height)
    QRectF printable() const;   // the sheet without its margins
};

}
