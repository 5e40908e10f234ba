/*
 * Draws a 14-pixel transparent square holding an antialiased disc with a black outline, filled
 * with the state's colour.
 */
#include "sagres_export/form/StatusIcon.h"

#include <QPainter>
#include <QPixmap>

namespace sagres {

QIcon iconeEstado(Estado e)
{
    static const QColor cores[] = {QColor(0xD0, 0x30, 0x30), QColor(0x30, 0xA0, 0x40), QColor(0xE0, 0xB0, 0x20),
                                   QColor(0x90, 0x90, 0x90)};
    QPixmap p(14, 14);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    // The state's numeric value indexes cores directly.
    g.setBrush(cores[int(e)]);
    g.setPen(Qt::black);
    g.drawEllipse(1, 1, 12, 12);
    return QIcon(p);
}

}
