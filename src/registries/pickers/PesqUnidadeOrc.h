#pragma once

#include "registries/pickers/SearchDialog.h"

// "Pesquisa Unidade Orçamentária": picks a budget unit in use; the caller takes UNIDADE and NOME.
class TFrmPesqUnidadeOrc : public registries::SearchDialog {
    Q_OBJECT
public:
    explicit TFrmPesqUnidadeOrc(db::Connection &connection, QWidget *parent = nullptr);

protected:
    db::Sql statement(registries::SearchOption option, const QString &text) override;
    void showEvent(QShowEvent *event) override;
};
