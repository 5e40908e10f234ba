/*
 * Test helpers over a mapping form: cell takes a field's position in the core's column definition
 * as the model column at the given row, and shown, background and column read display text and
 * background colour through it, so they rely on the definition's columns lining up with the
 * model's.
 */
#pragma once

#include "registries/mappings/MappingForm.h"

#include <QApplication>
#include <QColor>
#include <QtTest>

// Showing a mapping form and reading its grid's cells by field name.

inline void show(QWidget &form)
{
    form.show();
    QApplication::setActiveWindow(&form);
    QVERIFY(QTest::qWaitForWindowActive(&form));
}

inline QModelIndex cell(registries::MappingForm &form, int row, const QString &field)
{
    const auto &columns = form.core().def().columns;
    for (size_t c = 0; c < columns.size(); ++c)
        if (columns[c].field == field)
            return form.model().index(row, int(c));
    // A field no column has gives an invalid index, so shown returns an empty string and
    // background an invalid colour.
    return {};
}

inline QString shown(registries::MappingForm &form, int row, const QString &field)
{
    return cell(form, row, field).data().toString();
}

inline QColor background(registries::MappingForm &form, int row, const QString &field)
{
    return cell(form, row, field).data(Qt::BackgroundRole).value<QColor>();
}

inline QStringList column(registries::MappingForm &form, const QString &field)
{
    QStringList out;
    for (int r = 0; r < form.model().rowCount(); ++r)
        out << shown(form, r, field);
    return out;
}
