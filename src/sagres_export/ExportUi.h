#pragma once

#include "report/Report.h"
#include "sagres_export/ListaStatus.h"
#include "sagres_export/LogErros.h"
#include "ui/MessageBox.h"

#include <QString>

namespace sagres {

// The controls of the export form a message can send the focus back to.
enum class Controle { Mes, Empresa, Unidade, Caminho };

// Everything the run shows or asks while it goes: the export form answers it on the screen (from the
// run's own thread), tests and the benchmark answer it from a script. Calls come from the run's thread.
class ExportUi {
public:
    virtual ~ExportUi() = default;

    // Messages and questions of the run; returns the button pressed.
    virtual ui::Answer mensagem(const ui::Message &m) = 0;
    virtual void foco(Controle) { }

    // Status list (lstStatus) and error log (cdsXML_Erros).
    virtual void statusLimpo() { }
    virtual void statusAdicionado(int /*ilst*/, const LinhaStatus &) { }
    virtual void statusAlterado(int /*ilst*/, const LinhaStatus &) { }
    virtual void logLimpo() { }
    virtual void erroRegistrado(const LinhaErro &) { }

    // lblStatus, GTodos (writers of the run) and GParte (rows of the current file).
    virtual void rotulo(const QString &) { }
    virtual void progresso(int /*todos*/, int /*todosMax*/, int /*parte*/, int /*parteMax*/) { }

    // A listing of the checks, given as its report: the form shows its preview; tests see its title and rows.
    virtual void listagem(const report::Report & /*relatorio*/) { }
    // The help form on relating the cash account (after a January run).
    virtual void ajudaContaCaixa() { }
    // The waiting form of long checks.
    virtual void aguarde(bool /*mostra*/) { }
};

inline const QString kAtencao = QStringLiteral("Atenção");

// The one way the run and its checks tell the user something: a box with its OK button.
inline void aviso(ExportUi &ui, const QString &texto, const QString &titulo = kAtencao,
                  ui::Icon icone = ui::Icon::Warning)
{
    ui::Message m;
    m.text = texto;
    m.caption = titulo;
    m.icon = icone;
    ui.mensagem(m);
}

// A question with Yes and No.
inline ui::Answer pergunta(ExportUi &ui, const QString &texto, const QString &titulo = kAtencao,
                           ui::Icon icone = ui::Icon::Question)
{
    ui::Message m;
    m.text = texto;
    m.caption = titulo;
    m.icon = icone;
    m.buttons = ui::Buttons::YesNo;
    return ui.mensagem(m);
}
}
