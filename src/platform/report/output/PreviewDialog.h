#pragma once

#include "report/Report.h"
#include "report/output/Output.h"

#include <QDialog>

class QLabel;
class QScrollArea;
class QSpinBox;
class QComboBox;
class QAction;

namespace report {

// The screen preview: opens maximised at the report's zoom, pages, zooms, prints through the printer
// dialog and exports to a file (PDF first in the list).
class PreviewDialog : public QDialog {
    Q_OBJECT
public:
    explicit PreviewDialog(Document document, PreviewZoom zoom = PreviewZoom::Percent100, QWidget *parent = nullptr);

    const Document &document() const { return m_document; }
    int currentPage() const { return m_page; }   // 0-based
    double zoomFactor() const;                   // 1.0 at 100 %
    void setPage(int page);                      // clamped to the pages
    void firstPage() { setPage(0); }
    void previousPage() { setPage(m_page - 1); }
    void nextPage() { setPage(m_page + 1); }
    void lastPage() { setPage(m_document.pageCount() - 1); }
    void setZoomPercent(int percent);
    void setPageWidthZoom();
    bool canExport() const { return m_document.allowExport; }

    // The toolbar's actions, without their dialogs.
    QString exportTo(ExportFormat format, const QString &path);   // "" or the reason it failed
    void print();                                                 // the printer dialog, then the pages
    void exportFile();   // the save dialog, then exportTo; failures through ui::error

private:
    void render();
    Document m_document;
    int m_page = 0;
    double m_zoom = 1.0;
    bool m_pageWidth = false;
    QScrollArea *m_scroll = nullptr;
    QLabel *m_image = nullptr;
    QSpinBox *m_pageBox = nullptr;
    QLabel *m_pageCount = nullptr;
    QComboBox *m_zoomBox = nullptr;

protected:
    void resizeEvent(QResizeEvent *event) override;
};

// What the forms call in place of the report's Print: lays the report out and shows the preview
// modally; returns when the user closes it.
void preview(const Report &report, QWidget *parent = nullptr);

}
