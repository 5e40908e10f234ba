/*
 * Applies, on the form's thread, the status rows and error lines that the run reports, and shows
 * the error report. statusAdicionado records each new row in m_itens under the run's own index, so
 * a later statusAlterado with the same index finds that row. erroRegistrado appends to both m_log
 * and the grid, then reopens the error pane through the size stored in the ini file. setPercentual
 * turns a percent into the two splitter sizes. A double click opens a row's generated file, and
 * btnVisualizarClick prints m_log.
 */
#include "sagres_export/form/GeraArquivoTXT.h"

#include "ini/IniFile.h"
#include "report/output/PreviewDialog.h"
#include "sagres_export/RelatorioErros.h"
#include "sagres_export/form/StatusIcon.h"
#include "shell/BaseDados.h"
#include "shell/EditorTexto.h"
#include "shell/aguarde.h"
#include "shell/core/Installation.h"
#include "shell/core/TrataErros.h"
#include "shell/funcoes.h"

#include <QFileInfo>
#include <QSplitter>
#include <QTableWidget>
#include <QTreeWidget>

// The status list, the error grid under it and the error report.

using namespace sagres;

void TfrmGeraArquivoTXT::statusAdicionado(int ilst, const LinhaStatus &l)
{
    auto *item = new QTreeWidgetItem(lstStatus, QStringList{l.arquivo});
    item->setIcon(0, iconeEstado(l.estado));
    // The vector grows to cover ilst and fills any gap with null. For example, size 2 and ilst 4
    // give size 5 with entries 2 and 3 null.
    if (int(m_itens.size()) <= ilst)
        m_itens.resize(size_t(ilst) + 1, nullptr);
    m_itens[size_t(ilst)] = item;
    lstStatus->scrollToItem(item);
}

void TfrmGeraArquivoTXT::statusAlterado(int ilst, const LinhaStatus &l)
{
    // An unknown index, or a gap left by resize, is ignored instead of dereferenced.
    if (ilst < 0 || ilst >= int(m_itens.size()) || !m_itens[size_t(ilst)])
        return;
    QTreeWidgetItem *item = m_itens[size_t(ilst)];
    item->setIcon(0, iconeEstado(l.estado));
    item->setData(0, Qt::UserRole, int(l.estado));
    // Without the columns, only the icon and state change, and any earlier texts stay.
    if (l.temColunas()) {
        item->setText(1, l.linhas);
        item->setText(2, l.data);
        item->setText(3, l.tamanho);
        item->setText(4, l.caminho);
    }
}

void TfrmGeraArquivoTXT::erroRegistrado(const LinhaErro &l)
{
    m_log.push_back(l);
    const int r = DBGrid1->rowCount();
    DBGrid1->insertRow(r);
    const QString textos[] = {l.STATUS, QString::number(l.SEQ), l.TIPO, l.ID, l.ERRO, l.CORRIGIR()};
    // Rows coloured by record number (the first record is odd).
    const QColor fundo = (r + 1) % 2 ? QColor(0xE2, 0xF1, 0xF1) : QColor(0xB8, 0xDC, 0xDC);
    for (int c = 0; c < 6; ++c) {
        auto *item = new QTableWidgetItem(textos[c]);
        item->setBackground(fundo);
        item->setForeground(Qt::black);
        if (c < 2)
            item->setTextAlignment(Qt::AlignCenter);
        DBGrid1->setItem(r, c, item);
    }
    // Each new error applies the pane size again, so the pane is open while errors arrive.
    cdsXML_ErrosAfterInsert();
}

void TfrmGeraArquivoTXT::cdsXML_ErrosAfterInsert()
{
    const QString iniPath = tceParamIni();
    const QString pnl =
        iniPath.isEmpty() ? QString() : IniFile(iniPath).readString(QStringLiteral("PCEPI"), QStringLiteral("PNLERRO"));
    bool ok = false;
    const int p = pnl.toInt(&ok);
    // A stored size that would keep the error pane closed or under a couple of rows (closing the form once
    // without errors stores 100) opens it at 70, as no stored size does: the errors must be seen.
    const bool mostraLinhas = ok && p >= 0 && p <= 85;
    setPercentual(!pnl.isEmpty() && pnl != u"99" && mostraLinhas ? p : 70);
}

int TfrmGeraArquivoTXT::percentual() const
{
    return m_percentual;
}

void TfrmGeraArquivoTXT::setPercentual(int percent)
{
    percent = qBound(0, percent, 100);
    m_percentual = percent;
    // A height of at least 100 keeps the ratio when the splitter is not laid out yet. For example,
    // 70 percent of a height of 400 gives panes of 280 and 120.
    const int total = qMax(RzSplitter1->height(), 100);
    RzSplitter1->setSizes({total * percent / 100, total - total * percent / 100});
}

void TfrmGeraArquivoTXT::lstStatusDblClick()
{
    const QTreeWidgetItem *item = lstStatus->currentItem();
    if (!item)
        return;
    const QString caminho = item->text(4).trimmed();
    // Column 4 holds the path that statusAlterado wrote. Nothing happens if there is no path yet
    // or the file is gone.
    if (caminho.isEmpty() || !QFileInfo::exists(caminho))
        return;
    editortexto::abreArquivo(caminho, this);
}

void TfrmGeraArquivoTXT::btnVisualizarClick()
{
    // The waiting form stays until this method returns and the unique_ptr destroys it.
    auto espera = std::make_unique<Tfrmaguarde>(this);
    espera->showNow();
    CabecalhoRelatorio cab;
    // A fixed environment supplies only the year and leaves the client fields of the header empty.
    cab.exercicio = m_ambienteFixo ? m_ambienteFixo->anoExercicio : AnoExercicio;
    if (!m_ambienteFixo && dm) {
        const dataset::Record cliente = dm->qrCliente();
        cab.CLNT1 = cliente.text(QStringLiteral("CLNT1"));
        cab.ENDERE = cliente.text(QStringLiteral("ENDERE"));
        cab.CGC = cliente.text(QStringLiteral("CGC"));
    }
    const report::Report relatorio = Relatorio(m_log, cab);
    report::preview(relatorio, this);
}
