// Esc and closing on the real message box: a question whose buttons both stop a run gives the stopping
// answer to Esc, while closing the box is still "neither".
#include "ui/MessageBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

class tst_message_box : public QObject {
    Q_OBJECT
private slots:
    void escapeAndClose_data();
    void escapeAndClose();
};

void tst_message_box::escapeAndClose_data()
{
    QTest::addColumn<int>("escapeAnswer");
    QTest::addColumn<bool>("pressEscape");   // else the box is closed
    QTest::addColumn<int>("expected");
    QTest::newRow("Esc, stopping answer set") << int(ui::Answer::Yes) << true << int(ui::Answer::Yes);
    QTest::newRow("close, stopping answer set") << int(ui::Answer::Yes) << false << int(ui::Answer::Cancel);
    QTest::newRow("Esc, none set") << int(ui::Answer::None) << true << int(ui::Answer::Cancel);
}

void tst_message_box::escapeAndClose()
{
    QFETCH(int, escapeAnswer);
    QFETCH(bool, pressEscape);
    QFETCH(int, expected);
    ui::Message m;
    m.text = QStringLiteral("Há lançamentos sem rateio.");
    m.caption = QStringLiteral("DIARIO TCE");
    m.buttons = ui::Buttons::YesNo;
    m.yesText = QStringLiteral("&Vou efetuar!");
    m.noText = QStringLiteral("&Já efetuei!");
    m.closable = true;
    m.escapeAnswer = ui::Answer(escapeAnswer);
    QTimer::singleShot(0, [pressEscape] {
        QWidget *box = QApplication::activeModalWidget();
        QVERIFY(qobject_cast<QMessageBox *>(box));
        if (pressEscape)
            QTest::keyClick(box, Qt::Key_Escape);
        else
            box->close();
    });
    QCOMPARE(int(ui::show(m)), expected);
}

QTEST_MAIN(tst_message_box)
#include "tst_message_box.moc"
