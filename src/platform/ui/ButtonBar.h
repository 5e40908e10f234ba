#pragma once

#include <QHBoxLayout>
#include <QPushButton>
#include <QWidget>
#include <initializer_list>

namespace ui {

// A button of a form whose Enter belongs to its fields and grids (registries, searches, pickers): no
// button is pressed by it.
inline QPushButton *button(QWidget *parent, const QString &objectName, const QString &text)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(objectName);
    b->setAutoDefault(false);
    return b;
}

// The row of buttons at the foot of a form: some at the left, the rest at the right.
inline QHBoxLayout *buttonBar(std::initializer_list<QWidget *> left, std::initializer_list<QWidget *> right)
{
    auto *bar = new QHBoxLayout;
    for (QWidget *w : left)
        bar->addWidget(w);
    bar->addStretch();
    for (QWidget *w : right)
        bar->addWidget(w);
    return bar;
}

}
