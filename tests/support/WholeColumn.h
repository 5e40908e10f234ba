#pragma once

#include <QTableView>
#include <QtTest>

// The column lies inside the grid's viewport, as wide as the text needs (with the cell's margins).
inline void shownWhole(QTableView *view, int column, const QString &text)
{
    const int left = view->columnViewportPosition(column);
    const int width = view->columnWidth(column);
    QVERIFY2(left >= 0 && left + width <= view->viewport()->width(),
             qPrintable(QStringLiteral("%1: columns from %2 to %3, viewport %4")
                            .arg(text)
                            .arg(left)
                            .arg(left + width)
                            .arg(view->viewport()->width())));
    QVERIFY2(width >= view->fontMetrics().horizontalAdvance(text) + 6,
             qPrintable(QStringLiteral("%1: %2 pixels wide").arg(text).arg(width)));
}
