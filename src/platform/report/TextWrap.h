#pragma once

#include "report/Font.h"

#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QStringList>
#include <memory>

namespace report::detail {

// Splits memo texts into lines that fit a width, measuring in millimetres on a fixed-resolution
// reference device, so the lines are the same whatever screen or printer shows them later.
class TextWrap {
public:
    TextWrap();
    QStringList wrap(const QString &text, const Font &font, double widthMm);
    double lineHeight(const Font &font);   // mm

private:
    const QFontMetricsF &metrics(const Font &font);
    double widthOf(const QFontMetricsF &m, const QString &s) const;
    QImage m_device;
    QHash<QString, std::shared_ptr<QFontMetricsF>> m_metrics;
};

}
