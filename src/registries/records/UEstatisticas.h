/*
 * Declares the statistics form: a RegistryForm that owns a StatisticsRegistry, exposed by core().
 * It holds one line edit per statistics field in DBEdit, the record and duplication pages in
 * RzPageControl1, and a handler per button or chooser. m_filling marks combo box changes made by
 * the form itself so cboReferenciaChange ignores them. m_shown keeps the first-show setup from
 * running twice.
 */
#pragma once

#include "registries/records/RegistryForm.h"
#include "registries/records/StatisticsRegistry.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QStackedWidget;

// "Cadastro das Estatísticas do Município": the 21 counts of each reference month, and "Duplicar".
class TFrmEstatisticas : public registries::RegistryForm {
    Q_OBJECT
public:
    explicit TFrmEstatisticas(db::Connection &connection, QWidget *parent = nullptr);

    registries::StatisticsRegistry &core() { return m_stats; }

    QPushButton *BitAlterar;
    QPushButton *BitDuplicar;
    QPushButton *spHelp;
    QPushButton *BitOk;
    QPushButton *BitCancelar;
    QPushButton *BitSair;
    QStackedWidget *RzPageControl1;
    QWidget *recordPage;
    QWidget *duplicationPage;
    QComboBox *cboReferencia;
    QLineEdit *DBEdit[registries::StatisticsRegistry::fieldCount];   // CAMPO_01 .. CAMPO_21
    QComboBox *cboBase;
    QComboBox *cboNova;
    QPushButton *AdvSmoothButton1;
    QPushButton *AdvSmoothButton2;

    void cboReferenciaChange();
    void BitAlterarClick();
    void BitOkClick();
    void BitCancelarClick();
    void BitDuplicarClick();
    void AdvSmoothButton1Click();
    void AdvSmoothButton2Click();

protected:
    void showEvent(QShowEvent *event) override;
    void discard() override;

private:
    void showRecord();

    registries::StatisticsRegistry m_stats;
    bool m_filling = false;
    bool m_shown = false;
};
