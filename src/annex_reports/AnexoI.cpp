/*
 * Builds the bank reconciliation annex report and the dialog that picks an account and shows the
 * report. relatorioAnexoI starts from the shared annex report and groups rows by CONTA; each
 * account starts a new page, with a balance band above and below it. Within an account, rows are
 * grouped by GRUPO, with column titles and totals. CREDIT is printed in the same cell as DEBIT,
 * except for kind 3. The dialog checks a typed account when the field loses focus, opens the
 * account search for an unknown account or on "...", and on OK loads the rows with dadosAnexoI and
 * shows the report.
 */
#include "annex_reports/AnexoI.h"

#include "annex_reports/AnnexTable.h"
#include "annex_reports/LocalizaConta.h"
#include "shell/BaseDados.h"
#include "shell/ModalResult.h"
#include "shell/UFundo.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

using report::Element;

namespace {

const QString kConta = QStringLiteral("CONTA");
const QString kGrupo = QStringLiteral("GRUPO");

// Four columns, with weights 90, 25, 22 and 28, are laid out over the given width. The DEBIT
// column is marked to print blank when zero.
annex::Tabela tabela(double largura)
{
    using annex::Tipo;
    return annex::Tabela(
        {{.campo = QStringLiteral("DESCRICAO"), .titulo = {QStringLiteral("DESCRIÇÃO")}, .peso = 90},
         {.campo = QStringLiteral("CHEQUE"), .titulo = {QStringLiteral("DOCUMENTO")}, .peso = 25, .tipo = Tipo::Centro},
         {.campo = QStringLiteral("DATA"),
          .titulo = {QStringLiteral("DATA")},
          .peso = 22,
          .tipo = Tipo::Centro,
          .formato = QStringLiteral("dd/mm/yyyy")},
         {.campo = QStringLiteral("DEBIT"),
          .titulo = {QStringLiteral("Valor")},
          .peso = 28,
          .tipo = Tipo::Valor,
          .brancoSeZero = true}},
        largura, {}, 8);
}

int grupo(const report::Context &c)
{
    return int(c.field(kGrupo).toInteger());
}

// Kinds 1 and 6 only carry the balances.
bool itensVisiveis(const report::Context &c)
{
    const int g = grupo(c);
    return g != 1 && g != 6;
}

// The credit amounts go with every kind but the cheques (kind 3), which only take from the balance.
bool mostraCredito(const report::Context &c)
{
    return grupo(c) != 3;
}

// The 13-high band holds the account and bank name line at y 1, and the initial-balance label and
// SALDO value at y 7.
report::Band cabecalhoDaConta(double w)
{
    report::Band b(13);
    b.add(Element::computed(
              [](const report::Context &c) {
                  return db::Value(QStringLiteral("Nº DA CONTA / BANCO: ") + c.field(kConta).toString()
                                   + QStringLiteral(" / ") + c.field(QStringLiteral("NOME")).toString());
              },
              {0, 1, w, 5})
              .pointSize(9)
              .bold());
    b.add(Element::label(QStringLiteral("SALDO INICIAL: "), {0, 7, 40, 5}).pointSize(9).bold());
    b.add(Element::field(QStringLiteral("SALDO"), {40, 7, 40, 5}).pointSize(9).bold().format(report::amount()));
    return b;
}

// The final-balance line reads the same SALDO column as the header. A rule above it separates it
// from the items.
report::Band rodapeDaConta(double w)
{
    report::Band b(9);
    b.add(Element::line({0, 1, w, 1}));
    b.add(Element::label(QStringLiteral("SALDO FINAL: "), {0, 2.5, 40, 5}).pointSize(9).bold());
    b.add(Element::field(QStringLiteral("SALDO"), {40, 2.5, 40, 5}).pointSize(9).bold().format(report::amount()));
    return b;
}

}

namespace annex {

// The layout is built once, on first use, and returned by reference to that single static.
const AnnexLayout &layoutAnexoI()
{
    static const AnnexLayout layout{.numero = QStringLiteral("ANEXO I"),
                                    .titulo = QStringLiteral("CONCILIAÇÃO BANCÁRIA"),
                                    .paper = report::Paper::Letter,
                                    .orientation = report::Orientation::Portrait,
                                    .vinculo = true};
    return layout;
}

report::Report relatorioAnexoI(const AnnexChoice &choice, const dataset::ClientDataSet &rows, const FrameSource &source)
{
    report::Report r = relatorioAnexo(layoutAnexoI(), choice, source);
    const double w = larguraUtil(r);
    const Tabela t = tabela(w);
    // CREDIT cells reuse the DEBIT column's index, so credits and debits print at the same x.
    const int valor = t.indice(QStringLiteral("DEBIT"));

    report::Group conta;
    conta.keyColumn = kConta;
    conta.startOnNewPage = true;
    conta.header = cabecalhoDaConta(w);
    conta.footer = rodapeDaConta(w);

    report::Group tipo;
    tipo.keyColumn = kGrupo;
    tipo.keepTogether = true;
    tipo.visible = itensVisiveis;
    t.titulos(tipo.header, 1);
    // The rule under the totals runs from the value column's x to the full width.
    tipo.footer.add(Element::line({t.x(valor), 0.3, w, 0.3}, 0.1));
    tipo.footer.add(Element::label(QStringLiteral("TOTAL"), t.celula(0, 0.6)).pointSize(t.pontos()).bold());
    tipo.footer.add(Element::sum(QStringLiteral("DEBIT"), t.celula(valor, 0.6))
                        .pointSize(t.pontos())
                        .bold()
                        .format(report::amount())
                        .right()
                        .visibleWhen([](const report::Context &c) {
                            // The debit total shows for kind 3, even at zero, or whenever the
                            // debit sum is not zero. For example, kind 2 with a zero debit sum
                            // shows only the CREDIT total in that cell.
                            return !mostraCredito(c) || !c.sum(QStringLiteral("DEBIT")).isZero();
                        }));
    tipo.footer.add(Element::sum(QStringLiteral("CREDIT"), t.celula(valor, 0.6))
                        .pointSize(t.pontos())
                        .bold()
                        .format(report::amount(true))
                        .right()
                        .visibleWhen(mostraCredito));
    // The height is the 0.6 offset at which the totals start, plus one text line, plus 1 of
    // margin.
    tipo.footer.height = 0.6 + t.alturaLinha() + 1;
    // The push order makes CONTA the outer group and GRUPO the inner one.
    r.groups.push_back(std::move(conta));
    r.groups.push_back(std::move(tipo));

    // The table fills the detail band with its four cells at y 0.2. The credit field is then laid
    // over the DEBIT cell, and 0.4 is added below.
    t.linha(r.detail, 0.2);
    r.detail.add(Element::field(QStringLiteral("CREDIT"), t.celula(valor, 0.2))
                     .pointSize(t.pontos())
                     .format(report::amount(true))
                     .right()
                     .visibleWhen(mostraCredito));
    r.detail.height += 0.4;

    adicionaAssinaturas(r.summary, 2, w);

    r.data = rows;
    return r;
}

}

TfrmAnexo_I_Novo::TfrmAnexo_I_Novo(AnnexChoice choice, QWidget *parent) : QDialog(parent), m_choice(std::move(choice))
{
    setObjectName(QStringLiteral("frmAnexo_I_Novo"));
    setWindowTitle(QStringLiteral("Anexo I"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    PnTitulo = new QLabel(this);
    PnTitulo->setObjectName(QStringLiteral("PnTitulo"));
    QFont titulo = PnTitulo->font();
    titulo.setBold(true);
    titulo.setPointSize(titulo.pointSize() + 2);
    PnTitulo->setFont(titulo);

    auto *Label1 = new QLabel(QStringLiteral("Conta"), this);
    edConta = new QLineEdit(this);
    edConta->setObjectName(QStringLiteral("edConta"));
    edConta->setMaxLength(12);
    // The filter is needed so that losing focus on the account field runs edContaExit.
    edConta->installEventFilter(this);
    BitBtn2 = new QPushButton(QStringLiteral("..."), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    // Auto-default is off on the secondary buttons, so Enter goes to OK.
    BitBtn2->setAutoDefault(false);
    RzLabel1 =
        new QLabel(QStringLiteral("Selecione a Conta Bancário ao Lado\ne Clique no botão \"OK\" para visualizar\n"
                                  "o Relatório"),
                   this);
    RzLabel1->setAlignment(Qt::AlignCenter);
    btnOK = new QPushButton(QStringLiteral("&OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btncancelar = new QPushButton(QStringLiteral("&Voltar"), this);
    btncancelar->setObjectName(QStringLiteral("btncancelar"));
    btncancelar->setAutoDefault(false);

    auto *conta = new QHBoxLayout;
    conta->addWidget(Label1);
    conta->addWidget(edConta, 1);
    conta->addWidget(BitBtn2);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnOK);
    botoes->addWidget(btncancelar);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(PnTitulo);
    layout->addLayout(conta);
    layout->addWidget(RzLabel1);
    layout->addLayout(botoes);
    // The dialog is fixed to its natural size, but never narrower than 440.
    setFixedSize(sizeHint().expandedTo(QSize(440, 0)));

    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    connect(btnOK, &QPushButton::clicked, this, [this] {
        // The dialog closes with Ok only when printFromForm returns true.
        if (annex::printFromForm([this] { Imprime(); }))
            closeWith(*this, ModalResult::Ok);
    });
    connect(btncancelar, &QPushButton::clicked, this, [this] { closeWith(*this, ModalResult::Cancel); });
}

void TfrmAnexo_I_Novo::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Only show events the program itself causes run FormShow; spontaneous ones from the window
    // system are skipped.
    if (!event->spontaneous())
        FormShow();
}

bool TfrmAnexo_I_Novo::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == edConta && event->type() == QEvent::FocusOut)
        edContaExit();
    // The event is always passed on, never consumed.
    return QDialog::eventFilter(watched, event);
}

void TfrmAnexo_I_Novo::FormShow()
{
    PnTitulo->setText(QStringLiteral(" Conciliação Bancária - ") + annex::entidadeNoTitulo(m_choice.CodEmp));
}

void TfrmAnexo_I_Novo::edContaExit()
{
    const QString conta = edConta->text().trimmed();
    // An empty field, or an account that exists, is left as it is. An unknown account is cleared
    // and the search is opened.
    if (conta.isEmpty() || annex::existeConta(dm->Conexao, conta))
        return;
    edConta->clear();
    BitBtn2Click();
}

void TfrmAnexo_I_Novo::BitBtn2Click()
{
    TFrmpesqconta pesquisa(dm->Conexao, m_choice.CodEmp, this);
    if (ShowModalFundo(pesquisa) == ModalResult::Ok) {
        // The blocker keeps edConta from emitting signals while the chosen account is written in.
        const QSignalBlocker quiet(edConta);
        edConta->setText(TFrmpesqconta::ContaSelecionada);
    }
    // Focus returns to the field whatever the search returned, so a later focus-out runs the check
    // in edContaExit again.
    edConta->setFocus();
}

void TfrmAnexo_I_Novo::Imprime()
{
    // The account is passed as typed, without trimming. The rows come from the data module's
    // connection for the current choice.
    const auto rows = annex::dadosAnexoI(dm->Conexao, m_choice, edConta->text());
    annex::mostra(annex::relatorioAnexoI(m_choice, rows, annex::fonteDoSistema()), this);
}
