#pragma once

#include "sagres_export/ExportUi.h"

#include <QObject>
#include <condition_variable>
#include <functional>
#include <mutex>

class TfrmGeraArquivoTXT;

namespace sagres {

// Carries what the run shows and asks from its thread to the export form's. Everything goes queued and in
// order, so the form sees the rows before the run's end; a question waits for its answer. Once the form goes
// away (desliga) nothing reaches it any more and a question gets its default answer at once: the run never
// waits for a window that is itself waiting for the run to end.
class RunBridge : public QObject, public ExportUi {
public:
    explicit RunBridge(TfrmGeraArquivoTXT *form);

    // The form is being destroyed: called on its thread before it waits for the run.
    void desliga();

    ui::Answer mensagem(const ui::Message &m) override;
    void foco(Controle c) override;
    void statusLimpo() override;
    void statusAdicionado(int i, const LinhaStatus &l) override;
    void statusAlterado(int i, const LinhaStatus &l) override;
    void logLimpo() override;
    void erroRegistrado(const LinhaErro &l) override;
    void rotulo(const QString &t) override;
    void progresso(int todos, int todosMax, int parte, int parteMax) override;
    void listagem(const report::Report &relatorio) override;
    void ajudaContaCaixa() override;
    void aguarde(bool mostra) override;

    // What a question is answered when nobody is left to ask: its default button.
    static ui::Answer respostaPadrao(const ui::Message &m);

private:
    using Acao = std::function<void(TfrmGeraArquivoTXT &)>;
    // Runs the action on the form's thread; with espera, returns when it is done or the form went away.
    void naTela(Acao acao, bool espera = false);
    bool desligada();

    TfrmGeraArquivoTXT *m_form;   // touched on the form's thread only, and only while connected
    std::mutex m_mutex;
    std::condition_variable m_feito;
    bool m_desligada = false;
};

}
