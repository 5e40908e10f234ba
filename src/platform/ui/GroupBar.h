#pragma once

#include <QWidget>

#include <vector>

class QAbstractButton;
class QVBoxLayout;

namespace ui {

// A side bar of groups in exclusive mode: one heading per group across the whole bar, and only the current
// group's page shown under its heading (the other headings then sit at the foot). Headings are never
// shortened: the bar is as wide as its widest heading needs.
class GroupBar : public QWidget {
public:
    explicit GroupBar(QWidget *parent = nullptr);

    int addGroup(QWidget *page, const QString &title);
    int count() const { return int(m_groups.size()); }
    QString title(int index) const;
    int currentIndex() const { return m_current; }
    void setCurrentIndex(int index);

private:
    struct Group {
        QAbstractButton *heading;
        QWidget *page;
    };
    std::vector<Group> m_groups;
    QVBoxLayout *m_layout;
    int m_current = -1;
};

}
