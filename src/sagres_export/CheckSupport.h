#pragma once

#include "dataset/ClientDataSet.h"
#include "dataset/Provider.h"
#include "db/Database.h"
#include "sagres_export/ExportUi.h"

#include <QString>

// What the month's checks and the unit listing share: their rows and the waiting form.
namespace sagres::checks {

// The rows of a select, as the listings read them.
inline dataset::ClientDataSet linhas(db::Connection &conexao, const db::Sql &sql)
{
    dataset::ClientDataSet d;
    dataset::Provider(conexao, sql).open(d);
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

}
