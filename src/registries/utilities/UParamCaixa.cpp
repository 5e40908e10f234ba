/*
 * Shows and saves the account code that registries::ContaCaixa keeps as the general cash account.
 * A programmatic show reads the code through le into the field. "&Salvar" writes the field's text
 * through grava. "Help" opens TFrmHelp modally through ShowModalFundo, and "&Voltar" closes with
 * result 2.
 */
#include "registries/utilities/UParamCaixa.h"

#include "db/Database.h"
#include "registries/SaveErrors.h"
#include "shell/TrataErro.h"
#include "shell/UFundo.h"
#include "shell/UHelp.h"
#include "ui/ButtonBar.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

TFrmParamCaixa::TFrmParamCaixa(db::Connection &connection, QWidget *parent) : QDialog(parent), m_caixa(connection)
{
    setObjectName(QStringLiteral("FrmParamCaixa"));
    setWindowTitle(QStringLiteral("Configuração do Elenco Contábil para as Contas Caixa"));
    auto *layout = new QVBoxLayout(this);
    auto *grupo = new QGroupBox(
        QStringLiteral(" Informe o Código da Conta do Elenco Contábil  para ser Usado como o \"CAIXA GERAL\""), this);
    auto *gl = new QVBoxLayout(grupo);
    // The code is the six-digit balco followed by two entity digits: 311101 and entity 01 give
    // 31110101.
    gl->addWidget(new QLabel(QStringLiteral("Código da Conta Contábil (Balco) + 2 Digitos para Entidade -  "
                                            "Exemplo: 31110101  = balco (311101) + entidade (01) "),
                             grupo));
    DBEdit1 = new QLineEdit(grupo);
    DBEdit1->setObjectName(QStringLiteral("DBEdit1"));
    // Typing stops at 20 characters; grava receives the text as typed.
    DBEdit1->setMaxLength(20);
    gl->addWidget(DBEdit1);
    auto *nota =
        new QLabel(QStringLiteral("Informe o Código da Conta do Elenco de Contábil que foi ou será Relacionado com a "
                                  "Conta CAIXA do Sagres. Esse código não pode ser usado por nenhuma conta "
                                  "bancária do QORV; recomenda-se criar um código novo."),
                   grupo);
    nota->setWordWrap(true);
    gl->addWidget(nota);
    layout->addWidget(grupo);

    btnOK = ui::button(this, QStringLiteral("btnOK"), QStringLiteral("&Salvar"));
    btncancelar = ui::button(this, QStringLiteral("btncancelar"), QStringLiteral("&Voltar"));
    BitBtn1 = ui::button(this, QStringLiteral("BitBtn1"), QStringLiteral("Help"));
    layout->addStretch();
    layout->addLayout(ui::buttonBar({BitBtn1}, {btnOK, btncancelar}));
    resize(560, 240);

    connect(btnOK, &QPushButton::clicked, this, &TFrmParamCaixa::btnOKClick);
    connect(btncancelar, &QPushButton::clicked, this, [this] { done(2); });
    connect(BitBtn1, &QPushButton::clicked, this, &TFrmParamCaixa::BitBtn1Click);
}

void TFrmParamCaixa::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Only a programmatic show rereads the stored code, so restoring the window keeps unsaved
    // typing.
    if (!event->spontaneous())
        FormShow();
}

void TFrmParamCaixa::FormShow()
{
    try {
        DBEdit1->setText(m_caixa.le());
    } catch (const db::Error &e) {
        // On a read error the field keeps its previous text.
        TrataErro(e);
    }
}

void TFrmParamCaixa::btnOKClick()
{
    try {
        m_caixa.grava(DBEdit1->text());
    } catch (...) {
        // Any exception from grava is passed whole to tellSaveFailure.
        registries::tellSaveFailure(std::current_exception());
    }
}

void TFrmParamCaixa::BitBtn1Click()
{
    // The help form lives on the stack with this dialog as parent, for the length of the modal
    // call.
    TFrmHelp help(this);
    ShowModalFundo(help);
}
