/*
 * Builds the ANEXO VII cash account report and the dialog that prints it. tabela sets the seven
 * listing columns, and linhaDeSaldo puts a bold label under the history column with a bold
 * parameter under the final balance column. relatorioAnexoVII lays the postings over the annex
 * frame, puts the opening balance under the page headings and the closing balance in the summary,
 * and binds both balances as parameters. The dialog keeps the chooser's selection, offers "Caixa e
 * Bancos" or "Só caixas", and on every "Imprimir" reads fresh data with that option and shows the
 * preview.
 */
#include "annex_reports/AnexoVII.h"

#include "annex_reports/AnnexListing.h"
#include "shell/BaseDados.h"
#include "shell/ModalResult.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>

using report::Element;

namespace {

// The weights are shares of the usable width, 10+13+62+14+17+17+19 = 152 parts, so HISTORICO gets
// 62/152 of it. The empty list means no grouped headings above the titles.
annex::Tabela tabela(double largura)
{
    using annex::Tipo;
    return annex::Tabela(
        {{.campo = QStringLiteral("REG"),
          .titulo = {QStringLiteral("Nº de"), QStringLiteral("Oper.")},
          .peso = 10,
          .tipo = Tipo::Centro,
          .formato = QStringLiteral("00000")},
         {.campo = QStringLiteral("DTLAN"),
          .titulo = {QStringLiteral("Data")},
          .peso = 13,
          .tipo = Tipo::Centro,
          .formato = QStringLiteral("dd/mm/yyyy")},
         {.campo = QStringLiteral("HISTORICO"), .titulo = {QStringLiteral("Histórico")}, .peso = 62},
         {.campo = QStringLiteral("CHEQN"),
          .titulo = {QStringLiteral("Doc. de"), QStringLiteral("Sustentação")},
          .peso = 14,
          .tipo = Tipo::Centro},
         {.campo = QStringLiteral("DEBITO"), .titulo = {QStringLiteral("Débito")}, .peso = 17, .tipo = Tipo::Valor},
         {.campo = QStringLiteral("CREDITO"), .titulo = {QStringLiteral("Crédito")}, .peso = 17, .tipo = Tipo::Valor},
         {.campo = QStringLiteral("SALDO"),
          .titulo = {QStringLiteral("Saldo"), QStringLiteral("Final")},
          .peso = 19,
          .tipo = Tipo::Valor}},
        largura, {}, 7);
}

// An absent balance becomes a null value rather than zero, so the report parameter is empty when
// there were no postings.
db::Value valor(const std::optional<db::Decimal> &v)
{
    return v ? db::Value(*v) : db::Value();
}

// A balance line: its text under the history, the balance under the last column.
void linhaDeSaldo(report::Band &band, const annex::Tabela &t, double topo, const QString &texto,
                  const QString &parametro)
{
    // The columns are found by field name, so reordering tabela keeps the balance lines aligned.
    // Both fields must exist in t.
    const int historico = t.indice(QStringLiteral("HISTORICO"));
    const int saldo = t.indice(QStringLiteral("SALDO"));
    band.add(Element::label(texto, t.celula(historico, topo)).pointSize(t.pontos()).bold());
    band.add(Element::parameter(parametro, t.celula(saldo, topo))
                 .pointSize(t.pontos())
                 .bold()
                 .format(report::amount())
                 .right());
    // This only grows the band. A band that is already taller keeps its height, and the extra 0.5
    // leaves a gap under the line.
    band.height = std::max(band.height, topo + t.alturaLinha() + 0.5);
}

}

namespace annex {

// Built once, on the first call; every caller gets a reference to the same object.
const AnnexLayout &layoutAnexoVII()
{
    static const AnnexLayout layout{.numero = QStringLiteral("ANEXO VII"),
                                    .titulo = QStringLiteral("DEMONSTRATIVO DA CONTA CAIXA"),
                                    .paper = report::Paper::Letter,
                                    .orientation = report::Orientation::Portrait,
                                    .vinculo = true,
                                    // the treasurer signs on the right instead of the accountant
                                    .assinaturas = {QStringLiteral("AUTORIZN"), QStringLiteral("AUTORIZC"),
                                                    QStringLiteral("TESN"), QStringLiteral("TES")}};
    return layout;
}

report::Report relatorioAnexoVII(const AnnexChoice &choice, const AnexoVIIDados &dados, const FrameSource &source)
{
    report::Report r = relatorioAnexo(layoutAnexoVII(), choice, source);
    // The table is sized from the report's usable width, so the paper and orientation in the
    // layout decide the column positions.
    const Tabela t = tabela(larguraUtil(r));
    // The listing passes in the summary band and the top at which to write. The closing balance is
    // placed there, under the totals.
    layOutListing(r, t, [&t](report::Band &summary, double topo) {
        linhaDeSaldo(summary, t, topo, QStringLiteral("Saldo Seguinte"), QStringLiteral("SaldoAtual"));
    });
    // The opening balance under the headings of every page.
    linhaDeSaldo(r.pageHeader, t, r.pageHeader.height, QStringLiteral("Saldo Anterior"), QStringLiteral("SaldoAnt"));
    // These names must match the parameters given to linhaDeSaldo. If they don't, the balance
    // cells stay unbound.
    r.setParameter(QStringLiteral("SaldoAnt"), valor(dados.saldoAnterior));
    r.setParameter(QStringLiteral("SaldoAtual"), valor(dados.saldoSeguinte));
    // The rows arrive already numbered and carrying their running balance from dadosAnexoVII.
    r.data = dados.movimento;
    return r;
}

}

// The caption is not set here but when the dialog is shown, by FormShow. The size is fixed at the
// layout's hint, with a width of at least 420.
TFrmAnexo_VII_novo::TFrmAnexo_VII_novo(AnnexChoice choice, QWidget *parent)
    : QDialog(parent)
    , m_choice(std::move(choice))
{
    setObjectName(QStringLiteral("FrmAnexo_VII_novo"));
    // A customised frame with only the title hint has no close button, so the dialog is left
    // through "Sair".
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    PnTitulo = new QLabel(QStringLiteral("  ANEXO VII - Demonstrativo da Conta Caixa"), this);
    PnTitulo->setObjectName(QStringLiteral("PnTitulo"));
    QFont titulo = PnTitulo->font();
    titulo.setBold(true);
    titulo.setPointSize(titulo.pointSize() + 2);
    PnTitulo->setFont(titulo);

    auto *RadioGroup1 = new QGroupBox(QStringLiteral(" Opção de Impressão: "), this);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    caixaEBancos = new QRadioButton(QStringLiteral("Caixa e Bancos"), RadioGroup1);
    soCaixas = new QRadioButton(QStringLiteral("Só caixas"), RadioGroup1);
    // The default option, so a print without any choice includes both cash and banks.
    caixaEBancos->setChecked(true);
    auto *opcoes = new QHBoxLayout(RadioGroup1);
    opcoes->addWidget(caixaEBancos);
    opcoes->addWidget(soCaixas);

    BitBtn1 = new QPushButton(QStringLiteral("&Imprimir"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    // As the default button, Enter prints.
    BitBtn1->setDefault(true);
    btnCancelar = new QPushButton(QStringLiteral("Sair"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));

    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(BitBtn1);
    botoes->addWidget(btnCancelar);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(PnTitulo);
    layout->addWidget(RadioGroup1);
    layout->addLayout(botoes);
    setFixedSize(sizeHint().expandedTo(QSize(420, 0)));

    // The dialog stays open after printing, so the user can print again with another option.
    connect(BitBtn1, &QPushButton::clicked, this, [this] { annex::printFromForm([this] { Imprime(); }); });
    // Closing through closeWith reports Cancel as the result to whoever opened the dialog.
    connect(btnCancelar, &QPushButton::clicked, this, [this] { closeWith(*this, ModalResult::Cancel); });
}

// Only soCaixas is tested, so any other state gives CaixaEBancos. The two buttons share a group
// box, so Qt keeps them exclusive.
annex::OpcaoCaixa TFrmAnexo_VII_novo::opcao() const
{
    return soCaixas->isChecked() ? annex::OpcaoCaixa::SoCaixas : annex::OpcaoCaixa::CaixaEBancos;
}

void TFrmAnexo_VII_novo::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous shows come from the window system, for example a restore after minimising. Only
    // the show made by the application refreshes the caption.
    if (!event->spontaneous())
        FormShow();
}

void TFrmAnexo_VII_novo::FormShow()
{
    setWindowTitle(QStringLiteral(" Impressão de Livro Caixa - ") + annex::entidadeNoTitulo(m_choice.CodEmp));
}

void TFrmAnexo_VII_novo::Imprime()
{
    // The book is read again on each print, so it reflects the current option and the current
    // data.
    const AnexoVIIDados dados = annex::dadosAnexoVII(dm->Conexao, m_choice, opcao());
    annex::mostra(annex::relatorioAnexoVII(m_choice, dados, annex::fonteDoSistema()), this);
}
