#pragma once

#include <QMainWindow>
#include <QStringList>

class QAction;
class QLabel;
class QMdiArea;
class QMenu;
class QPushButton;
class QToolButton;
namespace ui {
class GroupBar;
}

// The MDI main window, the only entry point: its menus open the registries and mappings, its side buttons
// the SAGRES export and the annex chooser as MDI children.
class TFrmPrincipalPI2013 : public QMainWindow {
    Q_OBJECT
public:
    // Runs FormCreate. A refused launch raises ProgramEnd after its message, before the window is shown.
    explicit TFrmPrincipalPI2013(const QStringList &arguments, QWidget *parent = nullptr);
    ~TFrmPrincipalPI2013() override;

    // The two characters the accounting product passes as the first argument.
    static QString tokenLancamento();
    // "major.minor.release.build" of this build.
    static QString VersaoExe();

    QString statusPanel(int index) const;
    // Makes the form an MDI child, maximised, after closing the active child when it is visible.
    void abreFilhoMdi(QWidget *form);

    QMdiArea *mdiArea = nullptr;
    QLabel *Image1 = nullptr;
    QLabel *lblResolucao = nullptr;
    QPushButton *SpeedButton1 = nullptr;   // "Sair"
    QWidget *Barra = nullptr;
    ui::GroupBar *RzGroupBar1 = nullptr;
    QToolButton *SpeedButton3 = nullptr;   // "Gerar Arquivos"
    QToolButton *SpeedButton2 = nullptr;   // "ANEXOS"
    QPushButton *BitHelp = nullptr;
    QList<QMenu *> MainMenu1;

public slots:
    void FormShow();
    void FormKeyPress(QChar key);

    void CadastrodeAgentesPolticos1Click();
    void CadastrodeOrdenadoresdeDespesas1Click();
    void CadastrodeGestores1Click();
    void CadastrodeEstatsticasdoMunicpioporRefernciaMESANO1Click();
    void RelacionamentodasEntidadesContbeisQORVSAGRES1Click();
    void RelacionamentodasUnidadesOramentriasQORVSIGFIS1Click();
    void N01RelacionamentodaFontedeRecurso1Click();
    void RelacionamentodasCategoriasEconmicas1Click();
    void N11RelacionamentoReceitaOramentria1Click();
    void RelacionamentodasReceitasdeDedues1Click();
    void N9RelacionamentoReceitaExtra1Click();
    void N10RelacionamentoDespesaExtra1Click();
    void VeculosRelacionarUnidadeOramentria1Click();
    void AcertarEnviodoElencoContbil1Click();
    void ConfiguraodasContasCorrentes1Click();
    void AcertaCadastrosDuplicadorFornecedores1Click();
    void AcertaInformaesGeraisparaImportao1Click();
    void CaminhodoEditordeTextoBlocodeNotas1Click();
    void CdigodoEnteTransferidor1Click();
    void ConfigurarElencoContabilparaasContasCaixa1Click();
    void SpeedButton3Click();
    void SpeedButton2Click();
    void BitHelpClick();
    void SpeedButton1Click();

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void FormCreate(const QStringList &arguments);
    void FormDestroy();
    void montaTela();
    void montaMenu();
    QWidget *filhoMdiAtivo() const;

    QList<QLabel *> m_panels;
};
