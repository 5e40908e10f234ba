#pragma once

#include <QLabel>

namespace registries {

// The bold line of text at the top of the utility forms.
inline QLabel *heading(QWidget *parent, const QString &text)
{
    auto *label = new QLabel(text, parent);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

}
