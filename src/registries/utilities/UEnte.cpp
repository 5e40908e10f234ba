/*
 * Edits the transfer parameters that ParametrosTransferencia keeps in its file: the transferring
 * unit's code, the extra-budget revenue and expense codes, and a licitação flag. A show triggered
 * by the program reads the file into the fields. "&Salvar" builds a ParametrosTransferencia from
 * the four fields and writes it to the same file. "&Voltar" closes with result 2 without writing.
 * The licitação group is hidden, yet its checkbox is still loaded and written back, so a save
 * keeps the stored flag.
 */
#include "registries/utilities/UEnte.h"

#include "ini/IniFile.h"
#include "registries/Heading.h"
#include "registries/utilities/ParametrosTransferencia.h"
#include "shell/core/FailureLeads.h"
#include "ui/ButtonBar.h"
#include "ui/MessageBox.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>
#include <stdexcept>

using registries::ParametrosTransferencia;

TFrmEnte::TFrmEnte(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmEnte"));
    const QString titulo = QStringLiteral("Parâmetros de Configuração ...");
    setWindowTitle(titulo);
    // CustomizeWindowHint with only a title hint leaves no close box; the window closes through
    // its buttons or Escape.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(registries::heading(this, titulo));

    auto *ente = new QGroupBox(QStringLiteral("..:: Código da Unidade Gestora transferidora  ::.."), this);
    auto *el = new QVBoxLayout(ente);
    auto *notaEnte = new QLabel(QStringLiteral("Obs: Informe o Código do SAGRES para a Unidade Gestora que transfere "
                                               "recursos ao Município (a Câmara Municipal)."),
                                ente);
    notaEnte->setWordWrap(true);
    el->addWidget(notaEnte);
    edEnte = new QLineEdit(ente);
    edEnte->setObjectName(QStringLiteral("edEnte"));
    el->addWidget(edEnte);
    layout->addWidget(ente);

    auto *transf =
        new QGroupBox(QStringLiteral("..:: Codificação das Transferências Recebidas e Concedidas  ::.."), this);
    auto *tl = new QVBoxLayout(transf);
    auto *notaTransf =
        new QLabel(QStringLiteral("O Tribunal quer nos arquivos de transferências apenas as realizadas com a "
                                  "Câmara Municipal; as demais vão como Receita e Despesa Extra-Orçamentária."),
                   transf);
    notaTransf->setWordWrap(true);
    tl->addWidget(notaTransf);
    auto *codigos = new QFormLayout;
    edReceita = new QLineEdit(transf);
    edReceita->setObjectName(QStringLiteral("edReceita"));
    edDespesa = new QLineEdit(transf);
    edDespesa->setObjectName(QStringLiteral("edDespesa"));
    codigos->addRow(QStringLiteral("Código da Receita Extra"), edReceita);
    codigos->addRow(QStringLiteral("Código da Despesa Extra"), edDespesa);
    tl->addLayout(codigos);
    layout->addWidget(transf);

    grupoLicitacao = new QGroupBox(QStringLiteral("..:: Parâmetros de Licitação ::.."), this);
    chLicita = new QCheckBox(QStringLiteral("Cadastro de Licitação"), grupoLicitacao);
    chLicita->setObjectName(QStringLiteral("chLicita"));
    (new QVBoxLayout(grupoLicitacao))->addWidget(chLicita);
    // Hidden, but chLicita still carries the stored flag from FormShow into btnOKClick.
    grupoLicitacao->setVisible(false);
    layout->addWidget(grupoLicitacao);

    btnOK = new QPushButton(QStringLiteral("&Salvar"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setAutoDefault(false);
    btncancelar = new QPushButton(QStringLiteral("&Voltar"), this);
    btncancelar->setObjectName(QStringLiteral("btncancelar"));
    btncancelar->setAutoDefault(false);
    layout->addStretch();
    layout->addLayout(ui::buttonBar({}, {btnOK, btncancelar}));
    resize(560, 340);

    connect(btnOK, &QPushButton::clicked, this, &TFrmEnte::btnOKClick);
    connect(btncancelar, &QPushButton::clicked, this, [this] { done(2); });
}

void TFrmEnte::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TFrmEnte::FormShow()
{
    // Reads from the same file name that btnOKClick writes to.
    const ParametrosTransferencia p = ParametrosTransferencia::le(ParametrosTransferencia::arquivo());
    edEnte->setText(p.ente);
    edReceita->setText(p.receita);
    edDespesa->setText(p.despesa);
    chLicita->setChecked(p.licitacao);
}

void TFrmEnte::btnOKClick()
{
    // Brace initialization follows the member order, so these four values must stay in the order
    // ente, receita, despesa, licitacao that FormShow reads back.
    const ParametrosTransferencia p{edEnte->text(), edReceita->text(), edDespesa->text(), chLicita->isChecked()};
    // The path is taken once, so the failure message names the file that was actually written.
    const QString arquivo = ParametrosTransferencia::arquivo();
    try {
        p.grava(arquivo);
    } catch (const ini::TextRefused &e) {
        // The refusal's own message is shown as it comes; no field is named and focus stays where
        // it was.
        ui::error(e.message());
        return;
    } catch (const std::exception &) {
        ui::error(settingsNotWrittenText(arquivo));
        return;
    }
    // Reached only when grava threw nothing.
    ui::inform(QStringLiteral("Parâmetro Salvo Com Sucesso!"), QStringLiteral("ATENÇÃO"));
}
