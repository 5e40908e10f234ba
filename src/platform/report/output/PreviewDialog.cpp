/*
 * Shows a Document in a dialog, with a toolbar to print, export, move between pages and zoom.
 * render draws the current page through renderPage, at screen dpi times the zoom, into a label
 * inside a scroll area. In page-width mode the zoom is worked out again from the viewport on every
 * render, including after each resize. Export asks for a path, takes the format from the chosen
 * filter, adds the extension if needed, and then either shows the failure or remembers the folder.
 * preview lays out a report and shows it maximized and modal.
 */
#include "report/output/PreviewDialog.h"

#include "report/Layout.h"
#include "report/output/SaveDialog.h"
#include "ui/MessageBox.h"
#include "ui/Screen.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

namespace report {

namespace {

// Links an export format to its file dialog filter. exportFile finds the format again by matching
// the returned filter text exactly, so each filter string must be unique.
struct FormatChoice {
    ExportFormat format;
    const char *filter;
};

// PDF first: the default file type of every report.
const FormatChoice formatChoices[] = {
    {ExportFormat::Pdf, "Documento PDF (*.pdf)"},
    {ExportFormat::Html, "Página HTML (*.html)"},
    {ExportFormat::Png, "Imagens PNG, uma por página (*.png)"},
    {ExportFormat::Text, "Texto simples (*.txt)"},
    {ExportFormat::Csv, "Planilha CSV, linhas do relatório (*.csv)"},
    {ExportFormat::Xlsx, "Planilha do Excel, linhas do relatório (*.xlsx)"},
    {ExportFormat::Rtf, "Documento RTF (*.rtf)"},
    {ExportFormat::Xhtml, "Página XHTML (*.xhtml)"},
};

// Zoom percents offered after the first combo entry, "page width", whose data is 0.
const int zoomSteps[] = {50, 75, 100, 125, 150, 200};

}

PreviewDialog::PreviewDialog(Document document, PreviewZoom zoom, QWidget *parent)
    : QDialog(parent)
    , m_document(std::move(document))
    , m_pageWidth(zoom == PreviewZoom::PageWidth)
{
    setWindowTitle(m_document.title.isEmpty() ? QStringLiteral("Visualização de Impressão") : m_document.title);
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);

    auto *bar = new QToolBar(this);
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    QAction *printAction = bar->addAction(style()->standardIcon(QStyle::SP_DialogSaveButton),
                                          QStringLiteral("Imprimir"), this, &PreviewDialog::print);
    printAction->setShortcut(QKeySequence::Print);
    QAction *exportAction = bar->addAction(style()->standardIcon(QStyle::SP_DriveHDIcon), QStringLiteral("Exportar"),
                                           this, &PreviewDialog::exportFile);
    // The export button is hidden when the document does not allow export. exportFile checks the
    // flag again on its own.
    exportAction->setVisible(m_document.allowExport);
    bar->addSeparator();
    bar->addAction(style()->standardIcon(QStyle::SP_MediaSkipBackward), QStringLiteral("Primeira"), this,
                   &PreviewDialog::firstPage)
        ->setShortcut(Qt::Key_Home);
    bar->addAction(style()->standardIcon(QStyle::SP_MediaSeekBackward), QStringLiteral("Anterior"), this,
                   &PreviewDialog::previousPage)
        ->setShortcut(Qt::Key_PageUp);
    m_pageBox = new QSpinBox(bar);
    // The range is at least 1, so a document without pages still has a valid spin box.
    m_pageBox->setRange(1, std::max(1, m_document.pageCount()));
    bar->addWidget(m_pageBox);
    m_pageCount = new QLabel(QStringLiteral(" de %1 ").arg(m_document.pageCount()), bar);
    bar->addWidget(m_pageCount);
    bar->addAction(style()->standardIcon(QStyle::SP_MediaSeekForward), QStringLiteral("Próxima"), this,
                   &PreviewDialog::nextPage)
        ->setShortcut(Qt::Key_PageDown);
    bar->addAction(style()->standardIcon(QStyle::SP_MediaSkipForward), QStringLiteral("Última"), this,
                   &PreviewDialog::lastPage)
        ->setShortcut(Qt::Key_End);
    bar->addSeparator();
    m_zoomBox = new QComboBox(bar);
    m_zoomBox->addItem(QStringLiteral("Largura da página"), 0);
    for (int z : zoomSteps)
        m_zoomBox->addItem(QStringLiteral("%1 %").arg(z), z);
    // Opens on page width, or on the 100 % entry found by its data.
    m_zoomBox->setCurrentIndex(m_pageWidth ? 0 : m_zoomBox->findData(100));
    bar->addWidget(m_zoomBox);
    bar->addSeparator();
    bar->addAction(style()->standardIcon(QStyle::SP_DialogCloseButton), QStringLiteral("Fechar"), this,
                   &QDialog::accept);

    m_image = new QLabel;
    m_image->setAlignment(Qt::AlignCenter);
    m_scroll = new QScrollArea(this);
    m_scroll->setWidget(m_image);
    m_scroll->setWidgetResizable(true);
    m_scroll->setBackgroundRole(QPalette::Dark);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(m_scroll);

    // The spin box counts from 1, and pages are indexed from 0.
    connect(m_pageBox, &QSpinBox::valueChanged, this, [this](int v) { setPage(v - 1); });
    connect(m_zoomBox, &QComboBox::activated, this, [this](int index) {
        const int z = m_zoomBox->itemData(index).toInt();
        if (z == 0)
            setPageWidthZoom();
        else
            setZoomPercent(z);
    });
    resize(900, 700);
    render();
}

double PreviewDialog::zoomFactor() const
{
    return m_zoom;
}

void PreviewDialog::setPage(int page)
{
    // Example: 5 pages and a request for page 9 show page index 4. An empty document stays at 0.
    page = std::clamp(page, 0, std::max(0, m_document.pageCount() - 1));
    // Re-rendering is skipped only when the page is unchanged and a pixmap already exists. Before
    // the first render the pixmap is null.
    if (page == m_page && !m_image->pixmap().isNull())
        return;
    m_page = page;
    render();
}

void PreviewDialog::setZoomPercent(int percent)
{
    m_pageWidth = false;
    // The factor is limited to 10–400 %.
    m_zoom = std::clamp(percent, 10, 400) / 100.0;
    m_zoomBox->setCurrentIndex(std::max(0, m_zoomBox->findData(percent)));
    render();
}

void PreviewDialog::setPageWidthZoom()
{
    m_pageWidth = true;
    m_zoomBox->setCurrentIndex(0);
    render();
}

void PreviewDialog::render()
{
    // Falls back to 96 dpi when the widget reports none.
    const double screenDpi = logicalDpiX() > 0 ? logicalDpiX() : 96;
    if (m_pageWidth) {
        const int available = m_scroll->viewport()->width() - 24;
        const double pageDots = m_document.setup.size().width() / 25.4 * screenDpi;
        // Example: A4 at 96 dpi is 210 / 25.4 × 96 ≈ 793.7 dots. A viewport of 1024 gives 1000 /
        // 793.7 ≈ 1.26, limited to 0.1–4.0.
        m_zoom = std::clamp(available / pageDots, 0.1, 4.0);
    }
    m_image->setPixmap(QPixmap::fromImage(renderPage(m_document, m_page, screenDpi * m_zoom)));
    // Blocking the spin box's signals keeps setValue from calling setPage, which would render
    // again.
    const QSignalBlocker block(m_pageBox);
    m_pageBox->setValue(m_page + 1);
}

void PreviewDialog::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // Only page-width mode depends on the viewport size, so fixed zooms skip rendering here.
    if (m_pageWidth)
        render();
}

QString PreviewDialog::exportTo(ExportFormat format, const QString &path)
{
    return exportDocument(m_document, format, path);
}

void PreviewDialog::print()
{
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    dialog.setMinMax(1, std::max(1, m_document.pageCount()));
    // Print-to-file is offered only when the document allows export.
    dialog.setOption(QAbstractPrintDialog::PrintToFile, m_document.allowExport);
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (!printDocument(m_document, printer))
        ui::error(QStringLiteral("Não foi possível imprimir o relatório."));
}

void PreviewDialog::exportFile()
{
    if (!m_document.allowExport)
        return;
    QStringList filters;
    for (const FormatChoice &c : formatChoices)
        filters.append(QString::fromUtf8(c.filter));
    QString name = m_document.title.isEmpty() ? QStringLiteral("relatorio") : m_document.title;
    // Characters not allowed in file names become "_".
    name.replace(QRegularExpression(QStringLiteral("[\\\\/:*?\"<>|]")), QStringLiteral("_"));
    const SaveAnswer answer =
        askSavePath({QDir(exportFolder()).filePath(name + QStringLiteral(".pdf")), filters}, this);
    QString path = answer.path;
    if (path.isEmpty())
        return;
    // Stays PDF when the returned filter matches none of the choices.
    ExportFormat format = ExportFormat::Pdf;
    for (const FormatChoice &c : formatChoices)
        if (answer.filter == QString::fromUtf8(c.filter))
            format = c.format;
    const QString extension = u'.' + extensionOf(format);
    // The check ignores case, so "a.PDF" is kept and does not become "a.PDF.pdf".
    if (!path.endsWith(extension, Qt::CaseInsensitive))
        path += extension;
    const QString failure = exportTo(format, path);
    if (!failure.isEmpty())
        ui::error(failure);
    else
        rememberExportFolder(path);
}

void preview(const Report &report, QWidget *parent)
{
    // layout turns the report into pages before the dialog takes them, and exec blocks until the
    // dialog closes.
    PreviewDialog dialog(layout(report), report.zoom, parent);
    ui::maximize(dialog);
    dialog.exec();
}

}
