#pragma once

#include <QHBoxLayout>
#include <QWidget>
#include <initializer_list>

namespace registries {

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
