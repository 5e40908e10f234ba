/*
 * Checks two small shared forms. When showNow returns, the waiting form must already be visible,
 * with its title, size and label text set and its picture painted. The help form must show its
 * image and its explanatory text. Its modal run must end with Cancel whether the user presses its
 * button or Esc.
 */
#include "shell/UFundo.h"
#include "shell/UHelp.h"
#include "shell/aguarde.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

// The small shared forms: the waiting form and the cash-account help.
class TestFundoForms : public QObject {
    Q_OBJECT

private slots:
    void waitingFormShowsAtOnce()
    {
        QWidget owner;
        auto *aguarde = new Tfrmaguarde(&owner);
        aguarde->showNow();
        QVERIFY(aguarde->isVisible());
        QCOMPARE(aguarde->windowTitle(), QStringLiteral("Aguarde..."));
        QCOMPARE(aguarde->size(), QSize(402, 103));
        QCOMPARE(aguarde->pST->text(), QStringLiteral("Aguarde..."));
        const QImage shot = aguarde->grab().toImage();
        QVERIFY(shot.pixelColor(50, 51) != shot.pixelColor(200, 5));   // the hourglass is painted
        delete aguarde;
    }

    void helpFormClosesWithCancel_data()
    {
        QTest::addColumn<bool>("byButton");
        QTest::newRow("Voltar") << true;
        QTest::newRow("Esc") << false;
    }

    void helpFormClosesWithCancel()
    {
        QFETCH(bool, byButton);
        TFrmHelp help;
        QCOMPARE(help.windowTitle(), QStringLiteral("HELP"));
        QCOMPARE(help.size(), QSize(662, 593));
        QVERIFY(!help.Image1->pixmap().isNull());
        QVERIFY(help.findChild<QLabel *>(QStringLiteral("lblExplicacao"))
                    ->text()
                    .contains(QStringLiteral("\"1111199 - CAIXA SAGRES\"")));
        // The click is queued before the modal run starts, because ShowModalFundo only returns
        // once the form closes. The 300 ms delay lets the form appear first, and the lambda then
        // picks the button or Esc from the data row.
        QTimer::singleShot(300, &help, [&] {
            if (byButton)
                QTest::mouseClick(help.btncancelar, Qt::LeftButton);
            else
                QTest::keyClick(&help, Qt::Key_Escape);
        });
        QCOMPARE(ShowModalFundo(help), ModalResult::Cancel);
    }
};

QTEST_MAIN(TestFundoForms)
#include "tst_fundo_forms.moc"
