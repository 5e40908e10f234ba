#pragma once

#include "dataset/ClientDataSet.h"
#include "dataset/Provider.h"
#include "db/Database.h"
#include "sagres_export/ExportUi.h"

#include <QString>
#include <vector>

// What the month's checks and the unit listing share: their rows, their messages and the waiting form.
namespace sagres::checks {

inline const QString kAtencao = QStringLiteral("Atenção");

// The rows of a select, as the listings read them.
inline dataset::ClientDataSet linhas(db::Connection &conexao, const QString &sql, const std::vector<db::Value> &params = {})
{
    dataset::ClientDataSet d;
    dataset::Provider(conexao, sql).open(d, params);
    return d;
}

// The waiting form while it lives.
class Aguarde {
public:
    explicit Aguarde(ExportUi &ui) : m_ui(ui) { m_ui.aguarde(true); }
    ~Aguarde() { m_ui.aguarde(false); }
    Aguarde(const Aguarde &) = delete;
    Aguarde &operator=(const Aguarde &) = delete;

private:
    ExportUi &m_ui;
};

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

inline void aviso(ExportUi &ui, const QString &texto, const QString &titulo = kAtencao, ui::Icon icone = ui::Icon::Warning)
{
    ui::Message m;
    m.text = texto;
    m.caption = titulo;
    m.icon = icone;
    ui.mensagem(m);
}

}
