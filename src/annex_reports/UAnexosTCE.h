#pragma once

#include "annex_reports/AnnexChoice.h"

#include <QDate>
#include <QWidget>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

// The annex chooser: the reference month, the entity and the link that every annex reads, and the list
// of annexes. Opened by the main window as a maximised MDI child, which frees it when closed.
class TfrmAnexosTCE : public QWidget {
    Q_OBJECT
public:
    explicit TfrmAnexosTCE(QWidget *parent = nullptr);
    ~TfrmAnexosTCE() override;

    QComboBox *CBMES = nullptr;
    QGroupBox *GVin = nullptr;
    QLabel *LVINCULO = nullptr;
    QLineEdit *VGRUPO = nullptr;
    QLineEdit *VCODIGO = nullptr;
    QPushButton *BitBtn2 = nullptr;
    QComboBox *cboEnt = nullptr;
    QTreeWidget *lstMunicipais = nullptr;

    QString CodEmp;   // "00" consolidated, else the entity's two digits
    QDate DtIni;      // the month's period; January from the 2nd
    QDate DtFim;

    // The month, entity and link as the annexes read them.
    AnnexChoice choice() const;

    void FormShow();   // fills the entity list
    void cboEntChange();
    void CBMESChange();
    void BitBtn2Click();           // the link lookup
    void lstMunicipaisClick();     // opens the selected annex
    bool aberto(int item) const;   // the item was opened while this chooser is open

protected:
    void showEvent(QShowEvent *event) override;
};
