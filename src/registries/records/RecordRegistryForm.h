#pragma once

#include "registries/records/RegistryForm.h"
#include "ui/DataSetGrid.h"

class QPushButton;
class QTableView;

namespace registries {

class RegistryCore;

// A registry form over a record and its list (agents, managers, authorisers): the buttons Inserir,
// Alterar, Excluir, Ok, Cancelar, Voltar and the navigation, and the list grid.
class RecordRegistryForm : public RegistryForm {
    Q_OBJECT
public:
    QPushButton *BitInsirir;
    QPushButton *BitAlterar;
    QPushButton *BitExcluir;
    QPushButton *BitOk;
    QPushButton *BitCancelar;
    QPushButton *BitSair;
    QPushButton *spFirst;
    QPushButton *spPrior;
    QPushButton *spNext;
    QPushButton *spLast;
    QPushButton *spHelp;
    QTableView *DBGrid1 = nullptr;

    void BitInsirirClick();
    void BitAlterarClick();
    void BitExcluirClick();
    void BitOkClick();
    void BitCancelarClick();
    void BitSairClick();
    void spFirstClick();
    void spPriorClick();
    void spNextClick();
    void spLastClick();
    void spHelpClick();
    void DBGrid1DblClick();
    void DBGrid1TitleClick(int column);

protected:
    RecordRegistryForm(RegistryCore &core, QString helpTopic, QWidget *parent);

    // Makes the list grid (call once the list's columns are known).
    QTableView *makeList(QList<ui::GridColumn> columns);
    ui::DataSetModel *listModel() const { return m_model; }

    // The record and the list as they are now shown again.
    virtual void refresh();
    void showEvent(QShowEvent *event) override;
    void discard() override;
    void focusFirstField();

    RegistryCore &m_core;

private:
    bool loadHighlighted();
    void navigate(bool (RegistryCore::*step)());

    QString m_helpTopic;
    ui::DataSetModel *m_model = nullptr;
    bool m_shown = false;
};

}
