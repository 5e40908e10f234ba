#pragma once

#include "registries/records/AgentRegistry.h"
#include "registries/records/RecordRegistryForm.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTabWidget;
class DateEdit;

// "Cadastro de Agente Político": the political agents, with the list page and its search.
class TFrmAgPolitico : public registries::RecordRegistryForm {
    Q_OBJECT
public:
    explicit TFrmAgPolitico(db::Connection &connection, QWidget *parent = nullptr);

    registries::AgentRegistry &core() { return m_agents; }

    QTabWidget *PagMan;
    QWidget *TabCad;
    QWidget *TabVis;
    DateEdit *EvDBDateEdit1;
    QLineEdit *DBEdit9;    // CPF
    QLineEdit *DBEdit3;    // RG
    QLineEdit *DBEdit4;    // ORGAO
    QLineEdit *DBEdit2;    // NOME
    QLineEdit *DBEdit10;   // MUNICIPIO
    QLineEdit *DBEdit5;    // UF
    QLineEdit *DBEdit6;    // EMAIL
    QComboBox *RzDBComboBox1;
    QLineEdit *DBEdit1;   // CODIGO, shown only
    QLineEdit *edPesquisar;
    QRadioButton *rdCodigo;
    QRadioButton *rdDescricao;
    QPushButton *BitPesquisar;
    QLabel *pnMsg;

    void BitPesquisarClick();

protected:
    void refresh() override;
    bool mayLeave(QWidget *control, int key) override;

private:
    registries::AgentRegistry m_agents;
};
