/*
 * Tests ShowModalFundo. It shows a dialog modally over a background window that covers the primary
 * screen's available area, using the first of five levels that is free. It returns the dialog's
 * result and frees the level again. ScriptedDialog runs a script once it is on screen, so checks
 * and the closing action happen inside the modal loop. busyLevels and shownAboveBackground inspect
 * the levels through FrmFundoNivel. The last test reruns the first two under an X server started
 * by xvfb-run.
 */
#include "shell/UFundo.h"

#include <QApplication>
#include <QGuiApplication>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QTest>
#include <functional>

namespace {

// A dialog that plays its part once it is on screen.
class ScriptedDialog : public QDialog {
public:
    // The dialog is given a fixed size and an OK button that accepts it. The script runs later,
    // from showEvent.
    explicit ScriptedDialog(std::function<void(ScriptedDialog &)> script) : m_script(std::move(script))
    {
        resize(300, 200);
        ok = new QPushButton(QStringLiteral("&OK"), this);
        connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    }
    // Public so scripts can click it.
    QPushButton *ok;

protected:
    void showEvent(QShowEvent *event) override
    {
        QDialog::showEvent(event);
        // The script is deferred to the event loop, so it runs after showing has finished and, for
        // a modal dialog, inside its loop. Waiting for exposure first lets widgetAt find the
        // window.
        QTimer::singleShot(0, this, [this] {
            QVERIFY(QTest::qWaitForWindowExposed(this));
            m_script(*this);
        });
    }

private:
    std::function<void(ScriptedDialog &)> m_script;
};

// Probes levels 1 to 5 and counts those for which FrmFundoNivel returns a window.
int busyLevels()
{
    int n = 0;
    for (int level = 1; level <= 5; ++level)
        n += FrmFundoNivel(level) != nullptr;
    return n;
}

// The dialog is what the user sees at its centre, and its background covers the work area underneath.
bool shownAboveBackground(QDialog &dialog, int level)
{
    TFrmFundo *background = FrmFundoNivel(level);
    if (!background || !background->isVisible() || !dialog.isVisible())
        return false;
    if (background->geometry() != QGuiApplication::primaryScreen()->availableGeometry())
        return false;
    // Looking up the widget under the dialog's centre, in global coordinates, shows that the
    // dialog is stacked above the background rather than merely visible.
    const QWidget *top = QApplication::widgetAt(dialog.mapToGlobal(dialog.rect().center()));
    return top && top->window() == &dialog;
}

}

class TestFundo : public QObject {
    Q_OBJECT

private slots:
    void resultOfEachWayOfClosing_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("result");
        // OK gives 1, while the close box and Esc both give 2. A code passed to done() is returned
        // as it is.
        QTest::newRow("OK button") << "ok" << 1;
        QTest::newRow("close box") << "close" << 2;
        QTest::newRow("Esc") << "esc" << 2;
        QTest::newRow("own result") << "done7" << 7;
    }

    void resultOfEachWayOfClosing()
    {
        QFETCH(QString, how);
        QFETCH(int, result);
        bool above = false;
        ScriptedDialog dialog([&](ScriptedDialog &d) {
            above = shownAboveBackground(d, 1);
            if (how == u"ok")
                QTest::mouseClick(d.ok, Qt::LeftButton);
            else if (how == u"close")
                d.close();
            else if (how == u"esc")
                QTest::keyClick(&d, Qt::Key_Escape);
            else
                d.done(7);
        });
        QCOMPARE(int(ShowModalFundo(dialog)), result);
        QVERIFY(above);
        // Once the call returns, every level is free again.
        QCOMPARE(busyLevels(), 0);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.parentWidget(), nullptr);   // back with its owner
    }

    void fiveNestedLevelsThenNone()
    {
        // Each dialog opens the next over the next level; the sixth call finds no free level.
        QList<int> results;
        QList<bool> above;
        ModalResult sixth = ModalResult::Ok;
        // Records whether d sits above the background of level depth, then opens the next dialog
        // from inside d's modal loop.
        std::function<void(ScriptedDialog &, int)> play = [&](ScriptedDialog &d, int depth) {
            above << shownAboveBackground(d, depth);
            if (depth < 5) {
                ScriptedDialog inner([&, depth](ScriptedDialog &i) { play(i, depth + 1); });
                results << int(ShowModalFundo(inner));
                above << (busyLevels() == depth && FrmFundoNivel(depth)->isVisible());   // the outer background stays
            } else {
                QCOMPARE(busyLevels(), 5);
                ScriptedDialog never([](ScriptedDialog &) { QFAIL("shown without a free level"); });
                sixth = ShowModalFundo(never);
                QVERIFY(!never.isVisible());
            }
            // Depth 3 closes with Cancel, so the results show each code reaching its own caller,
            // innermost first: 1, 1, 2, 1.
            d.done(depth == 3 ? int(ModalResult::Cancel) : int(ModalResult::Ok));
        };
        ScriptedDialog outer([&](ScriptedDialog &d) { play(d, 1); });
        QCOMPARE(ShowModalFundo(outer), ModalResult::Ok);
        QCOMPARE(sixth, ModalResult::None);
        QCOMPARE(results, (QList<int>{1, 1, 2, 1}));   // innermost first
        // Nine checks must all hold: one as each of the five dialogs appears, and one after each
        // of the four inner dialogs returns.
        QCOMPARE(above, QList<bool>(9, true));
        QCOMPARE(busyLevels(), 0);
    }

    // The variable marks the child run, so the child does not start this test again.
    void dialogAboveBackgroundUnderX11()
    {
        if (qEnvironmentVariableIsSet("ROZOV_FUNDO_CHILD"))
            QSKIP("already the X11 run");
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("xvfb-run"));
        if (xvfb.isEmpty())
            QSKIP("no xvfb-run: no X display to be had");
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("ROZOV_FUNDO_CHILD"), QStringLiteral("1"));
        // The child runs only the first two tests, on the xcb platform, inside the display that
        // xvfb-run -a provides.
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(xvfb, {QStringLiteral("-a"), QCoreApplication::applicationFilePath(),
                           QStringLiteral("resultOfEachWayOfClosing"), QStringLiteral("fiveNestedLevelsThenNone")});
        // The child is given two minutes to finish.
        QVERIFY(child.waitForFinished(120000));
        const QString output = QString::fromLocal8Bit(child.readAll());
        if (output.contains(QStringLiteral("could not connect to display")))
            QSKIP("Xvfb could not start");
        QVERIFY2(child.exitCode() == 0, qPrintable(output));
        // The QtTest banner proves the tests really ran. The last check fails only when the output
        // mentions offscreen without xcb.
        QVERIFY2(output.contains(QStringLiteral("Config: Using QtTest library")), qPrintable(output));
        QVERIFY2(output.contains(QStringLiteral("xcb")) || !output.contains(QStringLiteral("offscreen")),
                 qPrintable(output));
    }
};

QTEST_MAIN(TestFundo)
#include "tst_fundo.moc"
