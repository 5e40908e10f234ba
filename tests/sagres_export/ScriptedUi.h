/*
 * Stands in for the export's user interface in tests: each message is recorded and answered from
 * the respostas queue, status rows are kept by index and overwritten on add or change, and errors,
 * labels and focus requests pile up in call order. Optional hooks let a test act when status rows
 * are added or cleared. errosDe and linha then query what a run reported.
 */
#pragma once

#include "sagres_export/ExportUi.h"

#include <QQueue>
#include <QStringList>
#include <functional>
#include <map>
#include <vector>

// Answers the export run from a script and keeps everything it was shown.
class ScriptedUi : public sagres::ExportUi {
public:
    QQueue<ui::Answer> respostas;
    QList<ui::Message> mensagens;
    std::map<int, sagres::LinhaStatus> status;   // by ilst
    std::vector<sagres::LinhaErro> erros;
    QStringList rotulos;
    QList<sagres::Controle> focos;
    int ajudas = 0;
    int progressos = 0;
    std::function<void(int, const sagres::LinhaStatus &)> aoAdicionarStatus;
    std::function<void()> aoLimparStatus;

    ui::Answer mensagem(const ui::Message &m) override
    {
        mensagens.append(m);
        if (!respostas.isEmpty())
            return respostas.dequeue();
        // Once the scripted answers run out, yes/no questions are declined and every other message
        // gets Ok.
        return m.buttons == ui::Buttons::YesNo ? ui::Answer::No : ui::Answer::Ok;
    }
    void foco(sagres::Controle c) override { focos.append(c); }
    void statusLimpo() override
    {
        status.clear();
        if (aoLimparStatus)
            aoLimparStatus();
    }
    void statusAdicionado(int i, const sagres::LinhaStatus &l) override
    {
        status[i] = l;
        if (aoAdicionarStatus)
            aoAdicionarStatus(i, l);
    }
    void statusAlterado(int i, const sagres::LinhaStatus &l) override { status[i] = l; }
    void logLimpo() override { erros.clear(); }
    void erroRegistrado(const sagres::LinhaErro &l) override { erros.push_back(l); }
    void rotulo(const QString &t) override { rotulos.append(t); }
    void progresso(int, int, int, int) override { ++progressos; }
    void ajudaContaCaixa() override { ++ajudas; }

    QStringList textos() const
    {
        QStringList out;
        for (const auto &m : mensagens)
            out << m.text;
        return out;
    }
    // The error rows of the writers numbered primeiro to ultimo (primeiro alone by default), in logged
    // order.
    std::vector<sagres::LinhaErro> errosDe(int primeiro, int ultimo = 0) const
    {
        std::vector<sagres::LinhaErro> out;
        for (const sagres::LinhaErro &e : erros)
            if (e.SEQ >= primeiro && e.SEQ <= qMax(primeiro, ultimo))
                out.push_back(e);
        return out;
    }
    // The status row of a file, by its name after the prefix.
    const sagres::LinhaStatus *linha(const QString &arquivo) const
    {
        // Matching by suffix finds a row whatever prefix comes before the name; the map's order
        // makes the lowest index win, and nullptr means no match.
        for (const auto &[i, l] : status)
            if (l.arquivo.endsWith(arquivo))
                return &l;
        return nullptr;
    }
};
