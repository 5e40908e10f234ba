#pragma once

#include "registries/pickers/SearchDialog.h"

// "Pesquisa de Agentes Políticos": picks an agent; the caller takes CODIGO, CPF and NOME.
class TFrmPesqAgentePublico : public registries::SearchDialog {
    Q_OBJECT
public:
    explicit TFrmPesqAgentePublico(db::Connection &connection, QWidget *parent = nullptr);

protected:
    db::Sql statement(registries::SearchOption option, const QString &text) override;
};
