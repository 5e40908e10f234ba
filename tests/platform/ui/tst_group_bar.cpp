// The side bar's groups: one page shown at a time, headings never cut.
#include "ui/GroupBar.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QLabel>
#include <QTest>

class tst_group_bar : public QObject {
    Q_OBJECT
private slots:
    void oneGroupOpenAndWholeHeadings();
};

void tst_group_bar::oneGroupOpenAndWholeHeadings()
{
    // The first group added opens at start, and only its page is visible.
    ui::GroupBar bar;
    auto *sagres = new QLabel(QStringLiteral("Gerar Arquivos"));
    auto *municipal = new QLabel(QStringLiteral("ANEXOS"));
    bar.addGroup(sagres, QStringLiteral("S A G R E S"));
    bar.addGroup(municipal, QStringLiteral("MUNICIPAL"));
    // Fixing the bar at its minimum width means the heading check below tests that minimumWidth
    // already leaves room for every heading.
    bar.setFixedWidth(bar.minimumWidth());
    bar.resize(bar.minimumWidth(), 400);
    bar.show();
    QCOMPARE(bar.currentIndex(), 0);
    QVERIFY(sagres->isVisible());
    QVERIFY(!municipal->isVisible());

    const auto headings = bar.findChildren<QAbstractButton *>();
    QCOMPARE(headings.size(), 2);
    for (QAbstractButton *h : headings) {
        // Each heading must be as wide as its text in the bold variant of its font; QVERIFY2 names
        // the heading that fails.
        QFont bold = h->font();
        bold.setBold(true);
        QVERIFY2(h->width() >= QFontMetrics(bold).horizontalAdvance(h->text()), qPrintable(h->text()));
    }
    // Clicking the second heading opens its group, hides the first, and moves the checked state
    // over to it.
    headings[1]->click();
    QCOMPARE(bar.currentIndex(), 1);
    QVERIFY(!sagres->isVisible());
    QVERIFY(municipal->isVisible());
    QVERIFY(headings[1]->isChecked() && !headings[0]->isChecked());
}

QTEST_MAIN(tst_group_bar)
#include "tst_group_bar.moc"
