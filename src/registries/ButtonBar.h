#pragma once

#include <QHBoxLayout>
#include <QPushButton>
#include <QWidget>
#include <initializer_list>

namespace registries {

// A button of the registry forms, searches and pickers: Enter belongs to the fields and grids, so no
// button is pressed by it.
inline QPushButton *button(QWidget *parent, const QString &objectName, const QString &text)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(objectName);
    b->setAutoDefault(false);
    return b;
}

// The row of buttons at the foot of the registry forms and searches: some at the left, the rest at the right.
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
