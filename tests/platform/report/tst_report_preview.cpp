/*
 * Drives the report preview window with a report that lays out to three pages. It checks page
 * navigation, zoom and the width of the rendered page, and whether export is offered. It also
 * covers where the save dialog points and that preview() blocks until the window is closed. The
 * tests reach the dialog's parts through findChild and findChildren: the page image sits in a
 * QLabel inside the dialog's scroll area, and actions are found by their label text. The save test
 * installs a handler with setSaveHandler and changes the working folder, and it puts both back
 * before it checks anything.
 */
#include "ReportFixture.h"
#include "report/output/PreviewDialog.h"
#include "report/output/SaveDialog.h"
#include "ui/Screen.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QScrollArea>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace fixture;

namespace {

// The base report plus 60 rows; the page count of 3 asserted below depends on this row count and
// on the layout baseReport gives.
Report threePages()
{
    Report r = baseReport();
    addRows(r, 60);
    return r;
}

// Linear search by visible text; returns the first matching action, or nullptr when none matches.
QAction *action(QWidget &w, const QString &text)
{
    for (QAction *a : w.findChildren<QAction *>())
        if (a->text() == text)
            return a;
    return nullptr;
}

// Pixel width of the page image, taken from the pixmap of the QLabel held by the dialog's scroll
// area.
int shownWidth(PreviewDialog &dialog)
{
    return qobject_cast<QLabel *>(dialog.findChild<QScrollArea *>()->widget())->pixmap().width();
}

}

class tst_report_preview : public QObject {
    Q_OBJECT
private slots:
    void pagesAndZoom();
    void exportsWithoutPrinter();
    void exportForbidden();
    void saveDialogFolder();
    void printReturnsWhenClosed_data();
    void printReturnsWhenClosed();
};

void tst_report_preview::pagesAndZoom()
{
    PreviewDialog dialog(layout(threePages()));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // The dialog opens on the first page (index 0) at a zoom factor of 1.0.
    QCOMPARE(dialog.document().pageCount(), 3);
    QCOMPARE(dialog.currentPage(), 0);
    QCOMPARE(dialog.zoomFactor(), 1.0);
    // At 100 % the page is shown at its real size on the screen.
    const int expected = qCeil(210 / 25.4 * dialog.logicalDpiX());
    // A page 210 mm wide converted to inches and multiplied by the screen's logical DPI, rounded
    // up; at 96 dpi, 210 / 25.4 * 96 ≈ 793.7, so 794 px.
    QCOMPARE(shownWidth(dialog), expected);

    dialog.nextPage();
    QCOMPARE(dialog.currentPage(), 1);
    dialog.lastPage();
    QCOMPARE(dialog.currentPage(), 2);
    // Navigation clamps: nextPage on the last page stays at index 2.
    dialog.nextPage();
    QCOMPARE(dialog.currentPage(), 2);
    dialog.previousPage();
    QCOMPARE(dialog.currentPage(), 1);
    dialog.firstPage();
    QCOMPARE(dialog.currentPage(), 0);
    // An out-of-range page lands on the last page instead of being rejected.
    dialog.setPage(99);
    QCOMPARE(dialog.currentPage(), 2);

    dialog.setZoomPercent(50);
    QCOMPARE(dialog.zoomFactor(), 0.5);
    // Halving the zoom halves the width, give or take one pixel of rounding; for example, 794 px
    // becomes 397 px.
    QVERIFY(qAbs(shownWidth(dialog) - expected / 2) <= 1);
    // Page-width zoom must fit the page inside the scroll area's viewport and leave less than 40
    // px spare.
    dialog.setPageWidthZoom();
    const int viewport = dialog.findChild<QScrollArea *>()->viewport()->width();
    QVERIFY(shownWidth(dialog) <= viewport && shownWidth(dialog) > viewport - 40);
}

void tst_report_preview::exportsWithoutPrinter()
{
    PreviewDialog dialog(layout(threePages()));
    QVERIFY(dialog.canExport());
    QVERIFY(action(dialog, QStringLiteral("Exportar"))->isVisible());
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("r.pdf"));
    // exportTo is expected to return an empty string here. The file it writes must then start with
    // the PDF header bytes.
    QCOMPARE(dialog.exportTo(ExportFormat::Pdf, path), QString());
    QFile pdf(path);
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    QVERIFY(pdf.read(5) == "%PDF-");
}

void tst_report_preview::exportForbidden()
{
    Report r = threePages();
    // With export disallowed, the export action is hidden but the print action stays visible.
    r.allowExport = false;
    PreviewDialog dialog(layout(r));
    QVERIFY(!dialog.canExport());
    QVERIFY(!action(dialog, QStringLiteral("Exportar"))->isVisible());
    QVERIFY(action(dialog, QStringLiteral("Imprimir"))->isVisible());
}

// The save dialog offers the documents folder (home without one), then the folder of the last save of
// this run, never the working folder; the format chosen decides the file written.
void tst_report_preview::saveDialogFolder()
{
    // The working folder is switched to an empty temporary folder, so the last check can prove
    // that nothing was written there.
    QTemporaryDir working, chosen;
    const QString before = QDir::currentPath();
    QDir::setCurrent(working.path());
    QStringList offered;
    QString answerPath;
    // The handler records the folder of each suggested path. It answers with answerPath, which is
    // empty on the first call and so cancels that save. filters.value(4) gives an empty string if
    // there are fewer than five filters.
    setSaveHandler([&](const SaveQuestion &q) {
        offered.append(QFileInfo(q.suggestedPath).absolutePath());
        return SaveAnswer{answerPath, q.filters.value(4)};   // the CSV spreadsheet
    });
    PreviewDialog dialog(layout(threePages()));
    // After the cancel the suggestion has not moved, so the second offer equals the first. The
    // third offer must be the folder of the second, successful save.
    dialog.exportFile();   // cancelled
    answerPath = chosen.filePath(QStringLiteral("lista"));
    dialog.exportFile();
    dialog.exportFile();
    // Restored before any QCOMPARE can return early from the test, so a failure does not leave the
    // handler or the working folder changed for later tests.
    setSaveHandler({});
    QDir::setCurrent(before);

    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString first = QDir(documents).exists() ? documents : QDir::homePath();
    QCOMPARE(offered, QStringList({first, first, QFileInfo(chosen.path()).absoluteFilePath()}));
    QVERIFY(!offered.contains(QFileInfo(working.path()).absoluteFilePath()));
    // The answer path had no extension; the file is expected to have gained .csv from the chosen
    // filter.
    QFile csv(chosen.filePath(QStringLiteral("lista.csv")));
    QVERIFY(csv.open(QIODevice::ReadOnly));
    QVERIFY(csv.readAll().contains("R60"));
    QVERIFY(QDir(working.path()).isEmpty());
}

void tst_report_preview::printReturnsWhenClosed_data()
{
    // Each row sets the report's starting zoom. pageWidth skips the 1.0 check, because page-width
    // zoom has no fixed factor.
    QTest::addColumn<int>("zoom");
    QTest::addColumn<bool>("pageWidth");
    QTest::newRow("annexes at 100 %") << int(PreviewZoom::Percent100) << false;
    QTest::newRow("error report at page width") << int(PreviewZoom::PageWidth) << true;
}

// preview() shows the window modally, maximised, and returns once the user closes it.
void tst_report_preview::printReturnsWhenClosed()
{
    QFETCH(int, zoom);
    QFETCH(bool, pageWidth);
    Report r = threePages();
    r.zoom = PreviewZoom(zoom);
    bool seen = false, maximised = false;
    QRect geometry;
    double factor = 0;
    // preview() blocks in a modal loop, and this zero-delay timer fires inside that loop. It
    // inspects the live dialog and closes it with accept(); without the timer, preview() would not
    // return.
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<PreviewDialog *>(QApplication::activeModalWidget());
        // A failing QVERIFY here returns only from the lambda. seen then stays false, and the
        // check after preview() fails the test.
        QVERIFY(dialog);
        seen = true;
        maximised = dialog->windowState() & Qt::WindowMaximized;
        geometry = dialog->geometry();
        factor = dialog->zoomFactor();
        dialog->accept();
    });
    preview(r);
    QVERIFY(seen);
    QVERIFY(maximised);
    // Also without a window manager to act on "maximised" (as here), it covers the screen.
    QCOMPARE(geometry.size(), ui::workArea().size());
    if (!pageWidth)
        QCOMPARE(factor, 1.0);
}

QTEST_MAIN(tst_report_preview)
#include "tst_report_preview.moc"
