/*
 * Builds a vertical bar of checkable headings, each followed by its page, where only the current
 * group's page is visible. addGroup puts each heading and its page into the layout in order and
 * wires the heading's click to setCurrentIndex. The first group added becomes current, and every
 * later page starts hidden. setCurrentIndex checks one heading, shows one page and gives that page
 * all the layout's stretch, which pushes the headings after it to the bottom.
 */
#include "ui/GroupBar.h"

#include <QFontMetrics>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace ui {

GroupBar::GroupBar(QWidget *parent) : QWidget(parent), m_layout(new QVBoxLayout(this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(1);
}

int GroupBar::addGroup(QWidget *page, const QString &title)
{
    auto *heading = new QToolButton(this);
    heading->setText(title);
    heading->setCheckable(true);
    heading->setAutoRaise(false);
    heading->setFocusPolicy(Qt::NoFocus);
    heading->setToolButtonStyle(Qt::ToolButtonTextOnly);
    heading->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    heading->setStyleSheet(QStringLiteral("QToolButton { text-align: left; padding: 2px 4px; }"
                                          " QToolButton:checked { font-weight: bold; }"));
    page->setParent(this);
    const int index = count();
    m_groups.push_back({heading, page});
    m_layout->addWidget(heading);
    m_layout->addWidget(page, 1);
    // The index is captured by value, so each heading selects the group it was added as.
    connect(heading, &QToolButton::clicked, this, [this, index] { setCurrentIndex(index); });
    // Wide enough for the heading in bold, so it is never cut.
    QFont bold = heading->font();
    bold.setBold(true);
    setMinimumWidth(std::max(minimumWidth(), QFontMetrics(bold).horizontalAdvance(title) + 16));
    if (m_current < 0)
        setCurrentIndex(index);
    else
        page->hide();
    return index;
}

QString GroupBar::title(int index) const
{
    return index >= 0 && index < count() ? m_groups[size_t(index)].heading->text() : QString();
}

void GroupBar::setCurrentIndex(int index)
{
    // An index out of range changes nothing, including the current group.
    if (index < 0 || index >= count())
        return;
    m_current = index;
    for (int i = 0; i < count(); ++i) {
        const Group &g = m_groups[size_t(i)];
        g.heading->setChecked(i == index);
        g.page->setVisible(i == index);
    }
    // The headings below the current group go to the foot of the bar.
    for (int i = 0; i < m_layout->count(); ++i)
        m_layout->setStretch(i, 0);
    m_layout->setStretch(m_layout->indexOf(m_groups[size_t(index)].page), 1);
}

}
