#pragma once

#include "annex_reports/VinculoLista.h"

#include <QDialog>

class QCheckBox;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// "Pesquisa de Vínculos": picks a link (group and code) from a two-level tree.
// Modal result 1 (OK) means cdsLocVinculo() holds the chosen link; 2 means nothing was chosen.
class TFrmPesquisaVinculo : public QDialog {
    Q_OBJECT
public:
    explicit TFrmPesquisaVinculo(db::Connection &conexao, QWidget *parent = nullptr);

    QTreeWidget *TreeView1 = nullptr;
    QCheckBox *CHECK = nullptr;
    QPushButton *btnOk = nullptr;
    QPushButton *BitBtn1 = nullptr;

    // The row the lookup stands on: the link last selected, or the first row right after loading.
    // Empty when the list is empty.
    VinculoRow cdsLocVinculo() const;

    void CARREGA();   // (re)loads the rows and the tree
    void PEGA();      // positions on the selected link

    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void TreeView1Click(QTreeWidgetItem *item);
    void btnOkClick();

    db::Connection &m_conexao;
    std::vector<VinculoRow> m_rows;
    int m_atual = -1;
    bool m_carregado = false;
};
