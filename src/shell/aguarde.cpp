/*
 * Draws and shows the waiting form: a translucent, frameless tool window centred on the primary
 * screen, painted as a rounded panel with an hourglass on the left and the label to its right.
 * showNow puts it on screen before a blocking query; paintEvent redraws panel and hourglass each
 * time.
 */
#include "shell/aguarde.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>

namespace {

// Image1: an hourglass of our own, 96 x 96.
void paintHourglass(QPainter &p, const QRect &r)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // The glass fits the 96 x 96 square inset 22 on each side and 10 top and bottom, a 52 x 76
    // box.
    const QRectF box = QRectF(r).adjusted(22, 10, -22, -10);
    p.setPen(QPen(QColor(90, 60, 20), 4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(box.topLeft(), box.topRight());
    p.drawLine(box.bottomLeft(), box.bottomRight());
    QPainterPath glass;
    glass.moveTo(box.left() + 4, box.top());
    glass.lineTo(box.right() - 4, box.top());
    // The neck is 8 pixels wide: the sides meet 4 pixels either side of the centre.
    glass.lineTo(box.center().x() + 4, box.center().y());
    glass.lineTo(box.right() - 4, box.bottom());
    glass.lineTo(box.left() + 4, box.bottom());
    glass.lineTo(box.center().x() - 4, box.center().y());
    glass.closeSubpath();
    p.setPen(QPen(QColor(60, 60, 60), 2));
    p.setBrush(QColor(230, 240, 250));
    p.drawPath(glass);
    // Sand: a little left above, a heap below.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(214, 170, 70));
    QPainterPath top;
    top.moveTo(box.center().x() - 12, box.center().y() - 12);
    top.lineTo(box.center().x() + 12, box.center().y() - 12);
    top.lineTo(box.center().x(), box.center().y());
    p.drawPath(top);
    QPainterPath heap;
    heap.moveTo(box.left() + 8, box.bottom() - 2);
    heap.lineTo(box.right() - 8, box.bottom() - 2);
    heap.lineTo(box.center().x(), box.bottom() - 22);
    p.drawPath(heap);
    p.restore();
}

}

Tfrmaguarde::Tfrmaguarde(QWidget *owner) : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint)
{
    setWindowTitle(QStringLiteral("Aguarde..."));
    // A translucent background lets the corners outside the rounded panel stay see-through.
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowOpacity(230.0 / 255.0);
    setFixedSize(402, 103);
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());

    pST = new QLabel(QStringLiteral("Aguarde..."), this);
    pST->setObjectName(QStringLiteral("pST"));
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(16);
    font.setBold(true);
    pST->setFont(font);
    pST->setStyleSheet(QStringLiteral("color: black; background: transparent;"));
    pST->setAlignment(Qt::AlignCenter);
    // The label starts at x=100, right of the 96-pixel hourglass drawn from x=4, and stops 10
    // pixels short of the right edge.
    pST->setGeometry(100, 0, width() - 110, height());
}

void Tfrmaguarde::showNow()
{
    show();
    raise();
    // repaint paints at once, instead of queueing a paint that a blocked loop would not reach.
    repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void Tfrmaguarde::paintEvent(QPaintEvent *)
{
    // Img: a rounded panel filling the form; the corners stay transparent.
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(120, 120, 90), 2));
    p.setBrush(QColor(245, 245, 230));
    p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 14, 14);
    // Centred vertically: (103 - 96) / 2 = 3.
    paintHourglass(p, QRect(4, (height() - 96) / 2, 96, 96));
}
