#pragma once

#include "sagres_export/SagresExport.h"

#include <QWidget>
#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSplitter;
class QTableWidget;
class QThread;
class QTreeWidget;
class QTreeWidgetItem;
class Tfrmaguarde;

namespace sagres {
class RunBridge;
}

// "Gera Arquivo TXT": where the user produces one month's SAGRES files. The run itself is a SagresExport
// on a thread of its own (with its own database attachment), so the window keeps answering; what the run
// shows or asks comes back here through the ExportUi interface (RunBridge).
class TfrmGeraArquivoTXT : public QWidget {
    Q_OBJECT
public:
    // Takes the database and folders from the data module and the settings file.
    explicit TfrmGeraArquivoTXT(QWidget *parent = nullptr);
    // Runs against the given environment (tests, the benchmark's screen run).
    TfrmGeraArquivoTXT(sagres::Ambiente ambiente, QWidget *parent = nullptr);
    ~TfrmGeraArquivoTXT() override;

    // The month's checks, run by every run in the driver's order.
    void setVerificacoes(sagres::SagresExport::Verificacoes v) { m_verificacoes = std::move(v); }
    bool executando() const { return m_thread != nullptr; }

    QFrame *pTitulo;
    QLabel *lblTitulo;
    QComboBox *cboMesSAGRES;
    QLineEdit *edCaminho;
    QPushButton *btnAbrir;
    QLineEdit *edUnidade;
    QLineEdit *edEmpresa;
    QLabel *lblNome;
    QPushButton *btnEntidade;
    QCheckBox *chINICIAL;
    QCheckBox *chElenco;
    QCheckBox *chConsolidado;
    QCheckBox *chFORNECEDOR;
    QCheckBox *chValidar;
    QPushButton *BitVerificacao;
    QLabel *lblStatus;
    QSplitter *RzSplitter1;
    QTreeWidget *lstStatus;
    QTableWidget *DBGrid1;
    QProgressBar *GTodos;
    QProgressBar *GParte;
    QPushButton *spHelp;
    QPushButton *BitParar;
    QPushButton *btnGeraArq;
    QPushButton *btnVisualizar;

    void FormShow();
    void cboMesSAGRESChange();
    void btnAbrirClick();
    void btnEntidadeClick();
    // What the entity lookup's OK gives the form.
    void entidadeEscolhida(const db::Value &empresa, const db::Value &nome, const db::Value &codaudesp);
    void BitPararClick();
    void spHelpClick();
    void btnGeraArqClick();
    void lstStatusDblClick();
    void btnVisualizarClick();
    void BitVerificacaoClick();   // "Verificar Unid. Orçamentária"

    // The splitter in percent of the upper pane (100: the error pane hidden).
    int percentual() const;
    void setPercentual(int percent);
    const std::vector<sagres::LinhaErro> &logErros() const { return m_log; }

signals:
    void execucaoTerminada();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    friend class sagres::RunBridge;
    void monta();
    sagres::Ambiente ambiente() const;
    QString tceParamIni() const;
    void terminou();
    void statusAdicionado(int ilst, const sagres::LinhaStatus &l);
    void statusAlterado(int ilst, const sagres::LinhaStatus &l);
    void erroRegistrado(const sagres::LinhaErro &l);
    void cdsXML_ErrosAfterInsert();
    void foco(sagres::Controle c);
    void fechaJanela();

    std::optional<sagres::Ambiente> m_ambienteFixo;
    sagres::SagresExport::Verificacoes m_verificacoes;
    std::unique_ptr<sagres::RunBridge> m_ponte;
    std::shared_ptr<sagres::SagresExport> m_run;
    QThread *m_thread = nullptr;
    bool m_fecharAoTerminar = false;
    bool m_cancelando = false;   // "Cancelar" pressed: the run stops at its next stop
    bool m_mostrado = false;
    int m_percentual = 100;
    std::vector<sagres::LinhaErro> m_log;
    std::vector<QTreeWidgetItem *> m_itens;
    std::unique_ptr<Tfrmaguarde> m_aguarde;   // the waiting form of a long check
};
