#include "annex_reports/AnexoIX.h"

#include "annex_reports/AnnexListing.h"
#include "annex_reports/UAnexosTCE.h"
#include "shell/BaseDados.h"
#include "shell/ModalResult.h"
#include "shell/aguarde.h"
#include "ui/MessageBox.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

using report::Element;

namespace {

annex::Tabela tabela(double largura)
{
    using annex::Tipo;
    const QString data = QStringLiteral("dd/mm/yyyy");
    return annex::Tabela(
        {{QStringLiteral("NEMPG"), {QStringLiteral("Nº do"), QStringLiteral("Empenho")}, 10, Tipo::Centro},
         {QStringLiteral("DATAE"), {QStringLiteral("Data do"), QStringLiteral("Empenho")}, 13, Tipo::Centro, data},
         {QStringLiteral("VAPAG"), {QStringLiteral("Valor Pago")}, 17, Tipo::Valor},
         {QStringLiteral("DESCO"), {QStringLiteral("Descontos")}, 15, Tipo::Valor},
         {QStringLiteral("DTPAG"), {QStringLiteral("Data do"), QStringLiteral("Pagamento")}, 13, Tipo::Centro, data},
         {QStringLiteral("CONTA"), {QStringLiteral("Conta"), QStringLiteral("Pagadora")}, 14, Tipo::Centro},
         {QStringLiteral("NROCHEQUE"), {QStringLiteral("Nº do"), QStringLiteral("Documento")}, 14, Tipo::Centro},
         {QStringLiteral("NOME"), {QStringLiteral("Credor")}, 70}},
        largura);
}

}

namespace annex {

const AnnexLayout &layoutAnexoIX()
{
    static const AnnexLayout layout{.numero = QStringLiteral("ANEXO IX"),
                                    .titulo = QStringLiteral("RELAÇÃO DE PAGAMENTOS REALIZADOS"),
                                    .paper = report::Paper::Letter,
                                    .orientation = report::Orientation::Landscape,
                                    .vinculo = true};
    return layout;
}

report::Report relatorioAnexoIX(const AnnexChoice &choice, TiposPagamento tipos, const dataset::ClientDataSet &rows,
                                const FrameSource &source)
{
    report::Report r = relatorioAnexo(layoutAnexoIX(), choice, source);
    const double w = larguraUtil(r);
    const Tabela t = tabela(w);
    // The kind of payments, centred under the link label.
    const double topo = kAlturaCabecalho - 0.5;
    r.pageHeader.add(Element::parameter(QStringLiteral("TIPO"), {0, topo, w, 4}).pointSize(8).bold().center());
    r.setParameter(QStringLiteral("TIPO"), tipoAnexoIX(tipos));
    layOutListing(r, t, totalLine(t), topo + 4.5);

    r.data = rows;
    return r;
}

void avisaPagamentosSemRateio(db::Connection &connection, const AnnexChoice &choice)
{
    if (!pagamentosSemRateio(connection, choice))
        return;
    ui::show({QStringLiteral("Foram encontrados alguns pagamentos sem especificação do empenho!\r"
                             "Entre no módulo contas, no menu \"Conta Corrente\" - \"6-Ordem de pagamento\" - "
                             "\"6-Efetuar Rateio dos cheques p/ empenhos\"!"),
              QStringLiteral("Atenção"), ui::Icon::Information, ui::Buttons::YesNo});
}

}

TFAnexo_IX::TFAnexo_IX(TfrmAnexosTCE &chooser) : QDialog(&chooser), m_chooser(chooser)
{
    setObjectName(QStringLiteral("FAnexo_IX"));

    PnTitulo = new QLabel(QStringLiteral("  Pagamentos Realizados"), this);
    PnTitulo->setObjectName(QStringLiteral("PnTitulo"));
    QFont titulo = PnTitulo->font();
    titulo.setBold(true);
    titulo.setPointSize(titulo.pointSize() + 2);
    PnTitulo->setFont(titulo);

    ckOrca = new QCheckBox(QStringLiteral("ORÇAMENTÁRIA"), this);
    ckOrca->setObjectName(QStringLiteral("ckOrca"));
    ckOrca->setChecked(true);
    ckExtra = new QCheckBox(QStringLiteral("EXTRA-ORÇAMENTÁRIA"), this);
    ckExtra->setObjectName(QStringLiteral("ckExtra"));

    btnOk = new QPushButton(QStringLiteral("&OK"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setDefault(true);
    btnCancelar = new QPushButton(QStringLiteral("&Voltar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));

    auto *caixas = new QHBoxLayout;
    caixas->addWidget(ckOrca);
    caixas->addWidget(ckExtra);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnOk);
    botoes->addWidget(btnCancelar);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(PnTitulo);
    layout->addLayout(caixas);
    layout->addLayout(botoes);
    setFixedSize(sizeHint().expandedTo(QSize(420, 0)));

    // With neither box ticked there would be nothing to choose the payments by.
    const auto habilita = [this] { btnOk->setEnabled(ckOrca->isChecked() || ckExtra->isChecked()); };
    connect(ckOrca, &QCheckBox::toggled, this, habilita);
    connect(ckExtra, &QCheckBox::toggled, this, habilita);
    connect(btnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });
    connect(btnCancelar, &QPushButton::clicked, this, [this] { closeWith(*this, ModalResult::Cancel); });
}

annex::TiposPagamento TFAnexo_IX::tipos() const
{
    return {ckOrca->isChecked(), ckExtra->isChecked()};
}

void TFAnexo_IX::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TFAnexo_IX::FormShow()
{
    setWindowTitle(QStringLiteral("Pagementos Realizados - ") + annex::entidadeNoTitulo(m_chooser.choice().CodEmp));
}

void TFAnexo_IX::btnOkClick()
{
    if (!btnOk->isEnabled())
        return;
    const bool impresso = annex::printFromForm([this] {
        annex::avisaPagamentosSemRateio(dm->Conexao, m_chooser.choice());
        Tfrmaguarde espera(this);
        espera.showNow();
        Imprime();
    });
    if (impresso)
        closeWith(*this, ModalResult::Ok);
}

void TFAnexo_IX::Imprime()
{
    const AnnexChoice choice = m_chooser.choice();
    const auto rows = annex::dadosAnexoIX(dm->Conexao, choice, tipos());
    annex::mostra(annex::relatorioAnexoIX(choice, tipos(), rows, annex::fonteDoSistema()), this);
}
