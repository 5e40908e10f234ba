/*
 * Lays ANEXO II over the shared annex frame and runs its parameter dialog. The dialog collects the
 * month, the filter mode and a unit or sector code. The code field is checked against DESTINO when
 * it loses focus, and the search opens when nothing matches. Imprime turns the widgets into
 * ParametrosAnexoII, reads the rows through dadosAnexoII, builds the header from the month and the
 * looked-up name, and previews the report.
 */
#include "annex_reports/AnexoII.h"

#include "annex_reports/AnnexTable.h"
#include "annex_reports/PesqDestino.h"
#include "shell/BaseDados.h"
#include "shell/ModalResult.h"
#include "shell/UFundo.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>

using report::Element;

namespace {

// Quantities show thousands grouping and up to four decimals. Costs show at least two decimals and
// at most three. Each format has its own negative section.
const QString kQuantidade = QStringLiteral("#,0.####;-#,0.####");
const QString kCusto = QStringLiteral("#,0.00#;-#,0.00#");

annex::Tabela tabela(double largura)
{
    using annex::Tipo;
    return annex::Tabela(
        {{.campo = QStringLiteral("DISC1"), .titulo = {QStringLiteral("Descrição do Material")}, .peso = 52},
         {.campo = QStringLiteral("UNID1"), .titulo = {QStringLiteral("Unidade")}, .peso = 13, .tipo = Tipo::Centro},
         {.campo = QStringLiteral("SALDOANT"),
          .titulo = {QStringLiteral("Estoque"), QStringLiteral("Anterior")},
          .peso = 16,
          .tipo = Tipo::Valor,
          .formato = kQuantidade},
         {.campo = QStringLiteral("ENTRADAS"),
          .titulo = {QStringLiteral("Entradas")},
          .peso = 16,
          .tipo = Tipo::Valor,
          .formato = kQuantidade},
         {.campo = QStringLiteral("SAIDAS"),
          .titulo = {QStringLiteral("Saídas")},
          .peso = 16,
          .tipo = Tipo::Valor,
          .formato = kQuantidade},
         {.campo = QStringLiteral("SALDO"),
          .titulo = {QStringLiteral("Estoque"), QStringLiteral("Atual")},
          .peso = 16,
          .tipo = Tipo::Valor,
          .formato = kQuantidade},
         {.campo = QStringLiteral("CUSTOMEDIO"),
          .titulo = {QStringLiteral("Custo Médio")},
          .peso = 20,
          .tipo = Tipo::Valor,
          .formato = kCusto},
         {.campo = QStringLiteral("CUSTOTOTAL"),
          .titulo = {QStringLiteral("Custo Total")},
          .peso = 20,
          .tipo = Tipo::Valor,
          .formato = kCusto},
         {.campo = QStringLiteral("DESTINO"), .titulo = {QStringLiteral("Destino")}, .peso = 48}},
        largura, {}, 7);
}

}

namespace annex {

const AnnexLayout &layoutAnexoII()
{
    // Built once on the first call and returned by reference, so every caller shares the same
    // layout.
    static const AnnexLayout layout{
        .numero = QStringLiteral("ANEXO II"),
        .titulo = QStringLiteral("DEMONSTRATIVO DO FLUXO DE ALMOXARIFADO"),
        .paper = report::Paper::Letter,
        .orientation = report::Orientation::Portrait,
        .assinaturas = {}   // the signature captions are fixed texts
    };
    return layout;
}

// The Entidade filter or a blank name gives an empty label. UnidadeSetor with the name "ALMOX"
// gives "UNIDADE/SETOR: ALMOX". The name itself is not trimmed.
QString rotuloUnidade(FiltroAlmoxarifado filtro, const QString &nome)
{
    if (filtro == FiltroAlmoxarifado::Entidade || nome.trimmed().isEmpty())
        return {};
    return QStringLiteral("UNIDADE/SETOR: ") + nome;
}

report::Report relatorioAnexoII(const AnnexChoice &choice, const CabecalhoAnexoII &cabecalho,
                                const dataset::ClientDataSet &rows, const FrameSource &source)
{
    // Works on a copy, so the caller's choice keeps its own month while the frame is built with
    // the form's month.
    AnnexChoice doFormulario = choice;
    doFormulario.mes = cabecalho.mes;   // the form's own month names the reference
    report::Report r = relatorioAnexo(layoutAnexoII(), doFormulario, source);
    const double w = larguraUtil(r);
    const Tabela t = tabela(w);

    // The unit line sits right under the frame's header at kAlturaCabecalho and is 4 high. The
    // column titles start 4.5 down, leaving a 0.5 gap.
    r.pageHeader.add(Element::parameter(QStringLiteral("ppUnidade"), {0, kAlturaCabecalho, w, 4}).pointSize(8).bold());
    r.setParameter(QStringLiteral("ppUnidade"), cabecalho.unidade);
    t.titulos(r.pageHeader, kAlturaCabecalho + 4.5);

    // The shaded box is the row height plus 0.4 and shows only on even detail rows. The row is
    // drawn 0.2 down so it sits centred in the box, and the band grows by 0.4 to hold it.
    r.detail.add(Element::box({0, 0, w, t.alturaLinha() + 0.4}, QColor(214, 214, 214)).visibleWhen(report::evenDetail));
    t.linha(r.detail, 0.2);
    r.detail.height += 0.4;

    // Replaces the frame's page footer with a 2-high band holding only a rule at height 1.
    r.pageFooter = report::Band(2);
    r.pageFooter.add(Element::line({0, 1, w, 1}));

    // Two signature blocks sit side by side. Each line starts at lado*w/2 + 0.075w and is 0.35w
    // long. With w = 200, the left line runs 15 to 85 and the right 115 to 185, each centred in
    // its half because 0.075 + 0.35 + 0.075 = 0.5.
    const double y = 14;
    for (int lado = 0; lado < 2; ++lado) {
        const double x = lado * w / 2 + w * 0.075;
        r.summary.add(Element::line({x, y, x + w * 0.35, y}));
        r.summary.add(Element::label(lado ? QStringLiteral("Responsável p/ Almoxarifado") : QStringLiteral("Gestor"),
                                     {x, y + 0.5, w * 0.35, 4})
                          .pointSize(8)
                          .bold()
                          .center());
    }
    // A height of 20 covers the caption, which starts at y + 0.5 and is 4 high.
    r.summary.height = y + 6;

    r.data = rows;
    return r;
}

}

TFAnexo_II_Novo::TFAnexo_II_Novo(AnnexChoice choice, QWidget *parent) : QDialog(parent), m_choice(std::move(choice))
{
    setObjectName(QStringLiteral("FAnexo_II_Novo"));
    // A fixed-size dialog with a title bar; its customised hints leave out the close button, so
    // leaving goes through "Voltar".
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    auto *PnTitulo = new QLabel(QStringLiteral("  Demonstivo do Fluxo do Almoxarifado"), this);
    QFont titulo = PnTitulo->font();
    titulo.setBold(true);
    titulo.setPointSize(titulo.pointSize() + 2);
    PnTitulo->setFont(titulo);

    cbMes = new QComboBox(this);
    cbMes->setObjectName(QStringLiteral("cbMes"));
    // An item's index plus one is the month number, both in parametros and in FormShow.
    cbMes->addItems(annex::mesesDeReferencia());
    cbMes->setMaxVisibleItems(12);

    auto *RadioGroup1 = new QGroupBox(QStringLiteral(" Opções de Filtro "), this);
    porUnidade = new QRadioButton(QStringLiteral("Unidade / Setor"), RadioGroup1);
    porEntidade = new QRadioButton(QStringLiteral("Entidade Contábil (Cadastro de Unidade / Setor)"), RadioGroup1);
    porUnidade->setChecked(true);
    auto *opcoes = new QVBoxLayout(RadioGroup1);
    opcoes->addWidget(porUnidade);
    opcoes->addWidget(porEntidade);

    GbDestino = new QGroupBox(QStringLiteral(" Unidade / Setor "), this);
    EditCodDestino = new QLineEdit(GbDestino);
    EditCodDestino->setObjectName(QStringLiteral("EditCodDestino"));
    EditCodDestino->setInputMask(QStringLiteral("999999999;_"));
    EditCodDestino->setFixedWidth(90);
    // Routes the code field's focus loss and keys through eventFilter.
    EditCodDestino->installEventFilter(this);
    BtnCoDestino = new QPushButton(QStringLiteral("..."), GbDestino);
    BtnCoDestino->setAutoDefault(false);
    EditDestino = new QLineEdit(GbDestino);
    EditDestino->setReadOnly(true);
    // The name is filled only by the lookup or the search, never typed.
    EditDestino->setFocusPolicy(Qt::NoFocus);
    auto *destino = new QHBoxLayout(GbDestino);
    destino->addWidget(EditCodDestino);
    destino->addWidget(BtnCoDestino);
    destino->addWidget(EditDestino, 1);

    BtnImprimir = new QPushButton(QStringLiteral("&Imprimir"), this);
    BtnImprimir->setDefault(true);
    btncancel = new QPushButton(QStringLiteral("Voltar"), this);
    btncancel->setAutoDefault(false);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(BtnImprimir);
    botoes->addWidget(btncancel);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(PnTitulo);
    layout->addWidget(cbMes);
    layout->addWidget(RadioGroup1);
    layout->addWidget(GbDestino);
    layout->addLayout(botoes);
    // At least 480 wide, and never resizable.
    setFixedSize(sizeHint().expandedTo(QSize(480, 0)));

    // toggled fires on both check and uncheck of porUnidade, which covers every change in a group
    // of two. The handler reads porEntidade.
    connect(porUnidade, &QRadioButton::toggled, this, [this] { RadioGroup1Click(); });
    connect(BtnCoDestino, &QPushButton::clicked, this, [this] { BtnCoDestinoClick(); });
    // The result of printFromForm is not used here, so the dialog stays open after each print.
    connect(BtnImprimir, &QPushButton::clicked, this, [this] { annex::printFromForm([this] { Imprime(); }); });
    connect(btncancel, &QPushButton::clicked, this, [this] { closeWith(*this, ModalResult::Cancel); });
}

annex::ParametrosAnexoII TFAnexo_II_Novo::parametros() const
{
    annex::ParametrosAnexoII p;
    // The year comes from the current client record's MEXER text; toInt gives 0 when that text is
    // not a number.
    p.ano = dm->qrCliente().text(QStringLiteral("MEXER")).toInt();
    // Index 0..11 becomes month 1..12.
    p.mes = cbMes->currentIndex() + 1;
    p.filtro = porEntidade->isChecked() ? annex::FiltroAlmoxarifado::Entidade : annex::FiltroAlmoxarifado::UnidadeSetor;
    p.destino = EditCodDestino->text().trimmed();
    p.codEmp = m_choice.CodEmp;
    return p;
}

void TFAnexo_II_Novo::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, such as restoring from minimised. Only
    // the application's own show resets the title and the month.
    if (!event->spontaneous())
        FormShow();
}

void TFAnexo_II_Novo::FormShow()
{
    setWindowTitle(QStringLiteral("Almoxarifado ") + annex::entidadeNoTitulo(m_choice.CodEmp));
    // A month below 1 leaves the combo at its first item.
    if (m_choice.mes >= 1)
        cbMes->setCurrentIndex(m_choice.mes - 1);
}

void TFAnexo_II_Novo::RadioGroup1Click()
{
    // Hiding the group keeps its code text, and parametros still reads it. filtros in the data
    // code uses the code only with UnidadeSetor.
    GbDestino->setVisible(!porEntidade->isChecked());
}

void TFAnexo_II_Novo::EditCodDestinoExit()
{
    const QString codigo = EditCodDestino->text().trimmed();
    // An empty code clears the name and skips the lookup.
    if (codigo.isEmpty()) {
        EditDestino->clear();
        return;
    }
    // Codes are stored with nine digits: a shorter one is looked up as typed and found through the search.
    const auto linhas = dm->select(
        {QStringLiteral("SELECT COD, DESTI FROM DESTINO WHERE COD = CAST(? AS VARCHAR(%1))").arg(codigo.size()),
         {db::Value(codigo)}});
    // No match opens the search; a match puts DESTI into the name field.
    if (linhas.isEmpty()) {
        BtnCoDestinoClick();
    } else {
        EditDestino->setText(linhas.text(QStringLiteral("DESTI")));
    }
}

void TFAnexo_II_Novo::BtnCoDestinoClick()
{
    // Only Ok with a chosen entry changes the code and the name; a cancel leaves both as they
    // were. Focus returns to the code field either way.
    TFrmPesqDestino pesquisa(dm->Conexao, this);
    if (ShowModalFundo(pesquisa) == ModalResult::Ok) {
        if (const auto escolhido = pesquisa.escolhido()) {
            EditCodDestino->setText(escolhido->Codigo);
            EditDestino->setText(escolhido->Descricao);
        }
    }
    EditCodDestino->setFocus();
}

bool TFAnexo_II_Novo::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == EditCodDestino) {
        if (event->type() == QEvent::FocusOut) {
            // Focus loss is not consumed; it still reaches the base filter below.
            EditCodDestinoExit();
        } else if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            // F2 opens the search and is consumed.
            if (key == Qt::Key_F2) {
                BtnCoDestinoClick();
                return true;
            }
            // Consumed, so the edit never sees Return or Enter and the default Imprimir button is
            // not pressed from this field.
            if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Down) {
                focusNextChild();
                return true;
            }
            if (key == Qt::Key_Up) {
                focusPreviousChild();
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TFAnexo_II_Novo::Imprime()
{
    const annex::ParametrosAnexoII p = parametros();
    const auto rows = annex::dadosAnexoII(dm->Conexao, p);
    // The header's month comes from the parameters, and the unit label comes from the looked-up
    // name rather than the code.
    const annex::CabecalhoAnexoII cabecalho{p.mes, annex::rotuloUnidade(p.filtro, EditDestino->text())};
    annex::mostra(annex::relatorioAnexoII(m_choice, cabecalho, rows, annex::fonteDoSistema()), this);
}
