#pragma once

#include "annex_reports/AnexoIIDados.h"
#include "annex_reports/AnnexFrame.h"

#include <QDialog>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace annex {

const AnnexLayout &layoutAnexoII();

// What the header shows besides the frame: the month chosen in the form and the unit or sector.
struct CabecalhoAnexoII {
    int mes = 0;       // cbMes: 1..12
    QString unidade;   // "UNIDADE/SETOR: ..." or empty
};

// "UNIDADE/SETOR: " + the name, when the unit or sector option has a name; otherwise empty.
QString rotuloUnidade(FiltroAlmoxarifado filtro, const QString &nome);

// ANEXO II laid over the frame: one line per material and cost centre, every second line shaded.
report::Report relatorioAnexoII(const AnnexChoice &choice, const CabecalhoAnexoII &cabecalho,
                                const dataset::ClientDataSet &rows, const FrameSource &source);
}

// "Almoxarifado": the month and the unit or sector (or the chooser's entity) of the warehouse flow;
// prints as often as wanted until "Voltar".
class TFAnexo_II_Novo : public QDialog {
    Q_OBJECT
public:
    explicit TFAnexo_II_Novo(AnnexChoice choice, QWidget *parent = nullptr);

    QComboBox *cbMes = nullptr;
    QRadioButton *porUnidade = nullptr;    // RadioGroup1, item 0
    QRadioButton *porEntidade = nullptr;   // RadioGroup1, item 1
    QGroupBox *GbDestino = nullptr;
    QLineEdit *EditCodDestino = nullptr;
    QPushButton *BtnCoDestino = nullptr;
    QLineEdit *EditDestino = nullptr;
    QPushButton *BtnImprimir = nullptr;
    QPushButton *btncancel = nullptr;

    annex::ParametrosAnexoII parametros() const;
    void FormShow();
    void RadioGroup1Click();
    void EditCodDestinoExit();
    void BtnCoDestinoClick();   // the unit and sector search
    void Imprime();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    AnnexChoice m_choice;
};
