/*
 * Lays ANEXO IX, the list of payments made, over the shared annex frame, with the chosen kinds of
 * payment printed as a line under the header. The dialog offers two kinds as check boxes and keeps
 * OK usable only while one is ticked. OK first warns when payments lack their commitment
 * allocation, then shows a wait window while the rows are read and previewed. The dialog closes
 * with Ok only when printFromForm reports the print went through.
 */
#include "annex_reports/AnexoIX.h"

#include "annex_reports/AnnexListing.h"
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
    // Eight columns: commitment number and date, paid amount, discounts, payment date, paying
    // account, document number and creditor. Both dates share one format string.
    return annex::Tabela(
        {{.campo = QStringLiteral("NEMPG"),
          .titulo = {QStringLiteral("Nº do"), QStringLiteral("Empenho")},
          .peso = 10,
          .tipo = Tipo::Centro},
         {.campo = QStringLiteral("DATAE"),
          .titulo = {QStringLiteral("Data do"), QStringLiteral("Empenho")},
          .peso = 13,
          .tipo = Tipo::Centro,
          .formato = data},
         {.campo = QStringLiteral("VAPAG"), .titulo = {QStringLiteral("Valor Pago")}, .peso = 17, .tipo = Tipo::Valor},
         {.campo = QStringLiteral("DESCO"), .titulo = {QStringLiteral("Descontos")}, .peso = 15, .tipo = Tipo::Valor},
         {.campo = QStringLiteral("DTPAG"),
          .titulo = {QStringLiteral("Data do"), QStringLiteral("Pagamento")},
          .peso = 13,
          .tipo = Tipo::Centro,
          .formato = data},
         {.campo = QStringLiteral("CONTA"),
          .titulo = {QStringLiteral("Conta"), QStringLiteral("Pagadora")},
          .peso = 14,
          .tipo = Tipo::Centro},
         {.campo = QStringLiteral("NROCHEQUE"),
          .titulo = {QStringLiteral("Nº do"), QStringLiteral("Documento")},
          .peso = 14,
          .tipo = Tipo::Centro},
         {.campo = QStringLiteral("NOME"), .titulo = {QStringLiteral("Credor")}, .peso = 70}},
        largura);
}

}

namespace annex {

const AnnexLayout &layoutAnexoIX()
{
    // Landscape, with vinculo set, unlike ANEXO II's layout.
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
    // The text comes from tipoAnexoIX and depends on which boxes are ticked.
    r.setParameter(QStringLiteral("TIPO"), tipoAnexoIX(tipos));
    layOutListing(r, t, totalLine(t), topo + 4.5);

    r.data = rows;
    return r;
}

void avisaPagamentosSemRateio(db::Connection &connection, const AnnexChoice &choice)
{
    // Without such payments nothing is shown.
    if (!pagamentosSemRateio(connection, choice))
        return;
    // The answer is not read, so the caller goes on to print whichever button is pressed.
    ui::show({QStringLiteral("Foram encontrados alguns pagamentos sem especificação do empenho!\r"
                             "Entre no módulo contas, no menu \"Conta Corrente\" - \"6-Ordem de pagamento\" - "
                             "\"6-Efetuar Rateio dos cheques p/ empenhos\"!"),
              QStringLiteral("Atenção"), ui::Icon::Information, ui::Buttons::YesNo});
}

}

TFAnexo_IX::TFAnexo_IX(AnnexChoice choice, QWidget *parent) : QDialog(parent), m_choice(std::move(choice))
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
    // Only ORÇAMENTÁRIA starts ticked, so OK starts enabled.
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
    // Either box's change recomputes OK's state from both boxes.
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
    setWindowTitle(QStringLiteral("Pagementos Realizados - ") + annex::entidadeNoTitulo(m_choice.CodEmp));
}

void TFAnexo_IX::btnOkClick()
{
    // Also guards calls that do not come through the button's click.
    if (!btnOk->isEnabled())
        return;
    // Order inside the print: the warning first, then the wait window, then the query and preview.
    // espera lives until the lambda returns, so it stays up through Imprime.
    const bool impresso = annex::printFromForm([this] {
        annex::avisaPagamentosSemRateio(dm->Conexao, m_choice);
        Tfrmaguarde espera(this);
        espera.showNow();
        Imprime();
    });
    // Closes with Ok only when printFromForm returns true; otherwise the dialog stays open.
    if (impresso)
        closeWith(*this, ModalResult::Ok);
}

void TFAnexo_IX::Imprime()
{
    // tipos() is read here and again below from the same boxes, so the data and the TIPO line
    // agree.
    const auto rows = annex::dadosAnexoIX(dm->Conexao, m_choice, tipos());
    annex::mostra(annex::relatorioAnexoIX(m_choice, tipos(), rows, annex::fonteDoSistema()), this);
}
