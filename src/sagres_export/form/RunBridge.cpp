/*
 * Turns each ExportUi call made on the run's thread into a lambda that runs on the form's thread
 * through naTela. Status, log, label, progress and focus calls are queued without waiting.
 * Questions, previews, help and the waiting form block the run until they are done. m_mutex guards
 * m_desligada and every result shared with a queued lambda. desliga wakes any run that is blocked,
 * so it stops waiting on the form.
 */
#include "sagres_export/form/RunBridge.h"

#include "report/output/PreviewDialog.h"
#include "sagres_export/form/GeraArquivoTXT.h"
#include "shell/UFundo.h"
#include "shell/UHelp.h"
#include "shell/aguarde.h"

#include <QLabel>
#include <QProgressBar>
#include <QTableWidget>
#include <QThread>
#include <QTreeWidget>
#include <memory>

namespace sagres {

RunBridge::RunBridge(TfrmGeraArquivoTXT *form) : m_form(form) { }

void RunBridge::desliga()
{
    {
        const std::lock_guard lock(m_mutex);
        m_desligada = true;
    }
    // Waking all waiters after the lock is released lets a run blocked in naTela see m_desligada
    // and return.
    m_feito.notify_all();
}

bool RunBridge::desligada()
{
    const std::lock_guard lock(m_mutex);
    return m_desligada;
}

void RunBridge::naTela(Acao acao, bool espera)
{
    // A call made on the bridge's own thread, which is the form's, runs directly; queueing it and
    // then waiting would block that thread.
    if (QThread::currentThread() == thread()) {
        if (!desligada())
            acao(*m_form);
        return;
    }
    // Shared with the queued call: the run may stop waiting (the form went away) before the call runs.
    auto feito = std::make_shared<bool>(false);
    QMetaObject::invokeMethod(
        this,
        [this, acao = std::move(acao), feito] {
            if (!desligada())
                acao(*m_form);
            {
                const std::lock_guard lock(m_mutex);
                *feito = true;
            }
            m_feito.notify_all();
        },
        Qt::QueuedConnection);
    // Without espera the call returns at once; the queued connection still delivers the calls in
    // the order they were sent.
    if (!espera)
        return;
    std::unique_lock lock(m_mutex);
    // The predicate covers spurious wakeups and returns on either completion or desliga.
    m_feito.wait(lock, [&] { return *feito || m_desligada; });
}

ui::Answer RunBridge::respostaPadrao(const ui::Message &m)
{
    // Without a default, OkCancel gives Ok and YesNo gives Yes.
    if (m.defaultAnswer != ui::Answer::None)
        return m.defaultAnswer;
    return m.buttons == ui::Buttons::Ok || m.buttons == ui::Buttons::OkCancel ? ui::Answer::Ok : ui::Answer::Yes;
}

ui::Answer RunBridge::mensagem(const ui::Message &m)
{
    // Starting from the default means that, if the form disconnects before the lambda runs, the
    // run gets the default answer.
    auto resposta = std::make_shared<ui::Answer>(respostaPadrao(m));
    naTela(
        [this, m, resposta](TfrmGeraArquivoTXT &f) {
            const ui::Answer r = ui::show(m, &f);
            const std::lock_guard lock(m_mutex);
            *resposta = r;
        },
        true);
    const std::lock_guard lock(m_mutex);
    return *resposta;
}

void RunBridge::foco(Controle c)
{
    naTela([c](TfrmGeraArquivoTXT &f) { f.foco(c); });
}

void RunBridge::statusLimpo()
{
    naTela([](TfrmGeraArquivoTXT &f) {
        f.lstStatus->clear();
        f.m_itens.clear();
    });
}

void RunBridge::statusAdicionado(int i, const LinhaStatus &l)
{
    naTela([i, l](TfrmGeraArquivoTXT &f) { f.statusAdicionado(i, l); });
}

void RunBridge::statusAlterado(int i, const LinhaStatus &l)
{
    naTela([i, l](TfrmGeraArquivoTXT &f) { f.statusAlterado(i, l); });
}

void RunBridge::logLimpo()
{
    naTela([](TfrmGeraArquivoTXT &f) {
        f.m_log.clear();
        f.DBGrid1->setRowCount(0);
        // Clearing the log also closes the error pane; the first new error reopens it.
        f.setPercentual(100);
    });
}

void RunBridge::erroRegistrado(const LinhaErro &l)
{
    naTela([l](TfrmGeraArquivoTXT &f) { f.erroRegistrado(l); });
}

void RunBridge::rotulo(const QString &t)
{
    naTela([t](TfrmGeraArquivoTXT &f) {
        // "Cancelando..." stays until the run ends.
        if (!f.m_cancelando)
            f.lblStatus->setText(t);
    });
}

void RunBridge::progresso(int todos, int todosMax, int parte, int parteMax)
{
    naTela([=](TfrmGeraArquivoTXT &f) {
        f.GTodos->setMaximum(todosMax);
        f.GTodos->setValue(todos);
        // While the rows of a file stream, their number is unknown: the bar runs busy.
        f.GParte->setMaximum(parteMax);
        f.GParte->setValue(parte);
    });
}

void RunBridge::listagem(const report::Report &relatorio)
{
    naTela([relatorio](TfrmGeraArquivoTXT &f) { report::preview(relatorio, &f); }, true);
}

void RunBridge::ajudaContaCaixa()
{
    naTela(
        [](TfrmGeraArquivoTXT &f) {
            TFrmHelp ajuda(&f);
            ShowModalFundo(ajuda);
        },
        true);
}

void RunBridge::aguarde(bool mostra)
{
    naTela(
        [mostra](TfrmGeraArquivoTXT &f) {
            // false destroys the waiting form. true creates one only if none exists, so repeated
            // shows keep a single window.
            if (!mostra) {
                f.m_aguarde.reset();
            } else if (!f.m_aguarde) {
                f.m_aguarde = std::make_unique<Tfrmaguarde>(&f);
                f.m_aguarde->showNow();
            }
        },
        true);
}

}
