#pragma once

#include "annex_reports/PesquisaConta.h"
#include "dataset/ClientDataSet.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableView;
class QToolButton;

namespace ui {
class DataSetModel;
}

// "Pesquisa de contas": finds a bank account of DESCON by number, resource, bank, type, link or
// accounting code. Modal result 1 ("&Ok") means the caller takes CONTA of cdsLocDescon's current row.
class TFrmpesqconta : public QDialog {
    Q_OBJECT
public:
    // codEmp: the chooser's entity ("00" consolidated).
    TFrmpesqconta(db::Connection &conexao, const QString &codEmp, QWidget *parent = nullptr);
    ~TFrmpesqconta() override;

    QLineEdit *EDITCONTA = nullptr;
    QLineEdit *editRECUR = nullptr;
    QLineEdit *editbanco = nullptr;
    QLineEdit *edbalco = nullptr;
    QListWidget *ENS = nullptr;
    QLineEdit *edVingrupo = nullptr;
    QLineEdit *edVinCodigo = nullptr;
    QLabel *LGRUPO = nullptr;
    QLabel *LCODIGO = nullptr;
    QToolButton *btnconsultaPre = nullptr;
    QPushButton *btnprocura = nullptr;
    QTableView *gridpesquisa = nullptr;
    QPushButton *btnOk = nullptr;
    QPushButton *btnincluir = nullptr;
    QPushButton *BitBtn1 = nullptr;

    dataset::ClientDataSet cdsLocDescon;

    // The account chosen last while the program runs; the next opening starts on it.
    static QString ContaSelecionada;

    annex::CriteriosConta criterios() const;
    void FormShow();
    void btnprocuraClick();
    void btnconsultaPreClick();
    void edVingrupoExit();
    void edVinCodigoExit();
    void gridpesquisaTitleClick(int column);
    void btnOkClick();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void abre(const db::Sql &sql);

    db::Connection &m_conexao;
    QString m_codEmp;
    QString m_titulo;
    ui::DataSetModel *m_model = nullptr;
};
