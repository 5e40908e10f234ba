#pragma once

#include "registries/records/RecordRegistryForm.h"
#include "registries/records/UnitAgentRegistry.h"

class QLabel;
class QLineEdit;
class DateEdit;

// "Cadastro de Gestores por Unidade Orçamentária": the managers of each budget unit and period.
// The expense authorisers' form is the same form with the authorisers' configuration.
class TFrmAgPoliticoGestorUnidade : public registries::RecordRegistryForm {
    Q_OBJECT
public:
    explicit TFrmAgPoliticoGestorUnidade(db::Connection &connection, QWidget *parent = nullptr);

    registries::UnitAgentRegistry &core() { return m_registry; }

    QLabel *PnTitulo;
    QPushButton *BitExcluirTodos;
    QLineEdit *DBEdit1;        // CODIGO_AG
    QLabel *DBText1;           // CPF
    QLabel *DBText2;           // NOME
    QLineEdit *DBEdit2;        // UNIDADE
    QLabel *DBText3;           // NOME_UNIDADE
    DateEdit *EvDBDateEdit1;   // DTINI
    DateEdit *EvDBDateEdit2;   // DTFIM
    QPushButton *btnPasta;     // agent search
    QPushButton *btnPasta1;    // unit search
    QPushButton *btnPasta2;    // registration for every unit in use

    void DBEdit1Exit();
    void DBEdit2Exit();
    void btnPastaClick();
    void btnPasta1Click();
    void BitExcluirTodosClick();
    void btnPasta2Click();

protected:
    TFrmAgPoliticoGestorUnidade(db::Connection &connection, const registries::UnitAgentKind &kind, QWidget *parent);
    void controlLeft(QWidget *control) override;

private:
    void showJoined();

    registries::UnitAgentRegistry m_registry;
};

// "Cadastro de Ordenador de Despesa": the expense authorisers of each budget unit and period.
class TFrmAgPoliticoOrdenador : public TFrmAgPoliticoGestorUnidade {
    Q_OBJECT
public:
    explicit TFrmAgPoliticoOrdenador(db::Connection &connection, QWidget *parent = nullptr);
};
