#pragma once

#include "annex_reports/PesquisaDestino.h"
#include "dataset/ClientDataSet.h"
#include "db/Database.h"

#include <QDialog>
#include <optional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;

namespace ui {
class DataSetModel;
}

// A unit or sector the search returns.
struct DestinoEscolhido {
    QString Codigo;
    QString Descricao;
};

// "Pesquisa Unidade / Setor": finds a unit or sector by code, by the beginning of its name or by words
// of it. Modal result 1 ("&OK") hands the current row to the caller through escolhido(). The search
// option is kept in "Compras.ini" for the next opening.
class TFrmPesqDestino : public QDialog {
    Q_OBJECT
public:
    explicit TFrmPesqDestino(db::Connection &conexao, QWidget *parent = nullptr);
    ~TFrmPesqDestino() override;   // stores the option

    QGroupBox *RadioGroup1 = nullptr;
    QRadioButton *opcoes[3] = {};
    QLineEdit *MaskEdit1 = nullptr;
    QPushButton *BitBtn3 = nullptr;   // "&Pesquisar"
    QTableView *DBGrid1 = nullptr;
    QPushButton *BitBtn5 = nullptr, *BitBtn6 = nullptr, *BitBtn7 = nullptr, *BitBtn8 = nullptr;
    QPushButton *BitBtn1 = nullptr;   // "&OK"
    QPushButton *BitBtn2 = nullptr;   // "&Voltar"
    QLabel *StatusBar1 = nullptr;

    dataset::ClientDataSet Query1;

    annex::OpcaoDestino opcao() const;
    void setOpcao(annex::OpcaoDestino opcao);
    // The current row; nothing when no search ran or it found nothing.
    std::optional<DestinoEscolhido> escolhido() const;

    void FormShow();
    void BitBtn3Click();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void RadioGroup1Click();
    void ClientDataSet1AfterScroll();

    db::Connection &m_conexao;
    ui::DataSetModel *m_model = nullptr;
};
