#pragma once

#include "db/Value.h"

#include <QDialog>
#include <vector>

class QPushButton;
class QTableWidget;
namespace db {
class Connection;
}

// "Pesquisa de Empresas": the entity lookup of the export form.
class TFrmPesquisaEmpresa : public QDialog {
    Q_OBJECT
public:
    // Reads the entities through the connection (the data module's Conexao by default).
    explicit TFrmPesquisaEmpresa(QWidget *parent = nullptr, db::Connection *conexao = nullptr);

    QTableWidget *gridpesquisa;
    QPushButton *btnOk;
    QPushButton *BitBtn1;

    // The current row of cdsLocEmpresa, read by the caller after an OK result.
    db::Value EMPRESA() const { return campo(0); }
    db::Value NOME() const { return campo(1); }
    db::Value CODAUDESP() const { return campo(2); }

    void FormShow();
    void gridpesquisaDblClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    db::Value campo(int coluna) const;

    db::Connection *m_conexao;
    std::vector<std::vector<db::Value>> m_cdsLocEmpresa;
    bool m_aberto = false;
};
