/*
 * Builds the export adjustment dialog and forwards its buttons to Acerto. Three boxes each pair a
 * registry's code field and lookup with a month combo and an Executar button, and a fourth box
 * restarts the posting numbers. m_caixas ties each Cadastro to its code field and month combo, so
 * the click handlers, acerta and consulta share one path per registry. The month lists are filled
 * when the dialog is shown. Every failure of an action is passed to Acerto::tellFalha, and the
 * returned Resultado decides which field gets focus.
 */
#include "registries/utilities/UAcerto.h"

#include "db/Database.h"
#include "registries/Heading.h"
#include "registries/pickers/UConsulta.h"
#include "shell/TrataErro.h"
#include "shell/UFundo.h"
#include "shell/funcoes.h"
#include "ui/ButtonBar.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

using registries::Acerto;

namespace {

const QString kReferencia = QStringLiteral("Selecione a Referência que Deseja Importar no SAGRES");

}

TfrmAcerto::TfrmAcerto(db::Connection &connection, QWidget *parent)
    : QDialog(parent)
    , m_connection(connection)
    , m_acerto(connection)
{
    setObjectName(QStringLiteral("frmAcerto"));
    const QString titulo = QStringLiteral("Acerta Informações Gerais para Importação");
    setWindowTitle(titulo);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(registries::heading(this, titulo));

    // One box per registry: the code with its lookup, the month and "Executar".
    auto grupo = [&](const QString &caption, const QString &rotulo, QLineEdit *&edit, const char *editName,
                     QPushButton *&lookup, const char *lookupName, QComboBox *&mes, const char *mesName,
                     QPushButton *&executar, const char *executarName) {
        // The widget pointers go back through the reference parameters, so each member is set
        // before the connect calls below use it.
        auto *box = new QGroupBox(caption, this);
        auto *g = new QGridLayout(box);
        edit = new QLineEdit(box);
        edit->setObjectName(QLatin1String(editName));
        lookup = ui::button(box, QLatin1String(lookupName), QStringLiteral("..."));
        mes = new QComboBox(box);
        mes->setObjectName(QLatin1String(mesName));
        mes->setEditable(true);
        executar = ui::button(box, QLatin1String(executarName), QStringLiteral("Executar"));
        g->addWidget(new QLabel(rotulo, box), 0, 0);
        g->addWidget(new QLabel(kReferencia, box), 0, 2);
        g->addWidget(edit, 1, 0);
        g->addWidget(lookup, 1, 1);
        g->addWidget(mes, 1, 2);
        g->addWidget(executar, 1, 3);
        layout->addWidget(box);
        // The grid is returned so the caller can add more widgets beneath, as is done for BitBtn3.
        return g;
    };
    QGridLayout *programas = grupo(QStringLiteral(" Acerto de Cadastro de Programas (Orçamento)  - [TABPROGRAMA]"),
                                   QStringLiteral("Informe o Programa:"), Edit1, "Edit1", btnconsulta, "btnconsulta",
                                   cboAno, "cboAno", BitBtn1, "BitBtn1");
    // Every bank account and chart-of-accounts row at once: kept, but not offered.
    BitBtn3 = ui::button(this, QStringLiteral("BitBtn3"), QStringLiteral("Colocar todas as Contas na Referência"));
    BitBtn3->setVisible(false);
    // Placed in the programme box on row 2, across the month and button columns. Its action takes
    // its month from that box's combo, cboAno.
    programas->addWidget(BitBtn3, 2, 2, 1, 2);
    grupo(QStringLiteral(" Acerto de Cadastro de Ação (Orçamento) - [TABPROJATIV]"), QStringLiteral("Informe a Ação:"),
          Edit2, "Edit2", SpeedButton1, "SpeedButton1", cboAno2, "cboAno2", BitBtn2, "BitBtn2");
    grupo(QStringLiteral(" Acerto de Cadastro de Unidades Orçamentárias (Orçamento) - [TABUNIDADE]"),
          QStringLiteral("Informe a Unidade:"), Edit3, "Edit3", SpeedButton2, "SpeedButton2", cboAno3, "cboAno3",
          BitBtn4, "BitBtn4");

    auto *lanc = new QGroupBox(QStringLiteral(" Acerto da Númeração dos Lançamentos Contábeis."), this);
    auto *lg = new QGridLayout(lanc);
    edLanc = new QLineEdit(lanc);
    edLanc->setObjectName(QStringLiteral("edLanc"));
    RzBitBtn1 = ui::button(lanc, QStringLiteral("RzBitBtn1"), QStringLiteral("Executar"));
    lg->addWidget(
        new QLabel(QStringLiteral("Informe o Número do Ultimo Lançamento Contábil registrado no SAGRES"), lanc), 0, 0);
    lg->addWidget(edLanc, 1, 0);
    lg->addWidget(RzBitBtn1, 1, 1);
    layout->addWidget(lanc);

    spHelp = ui::button(this, QStringLiteral("spHelp"), QStringLiteral("?"));
    spHelp->setToolTip(QStringLiteral("Abrir Arquivo de Ajuda"));
    btncancelar = ui::button(this, QStringLiteral("btncancelar"), QStringLiteral("&Voltar"));
    layout->addStretch();
    layout->addLayout(ui::buttonBar({spHelp}, {btncancelar}));

    // The order must match Cadastro's values (Programa, Acao, Unidade), because caixa indexes this
    // list by the enum.
    m_caixas = {{Acerto::Cadastro::Programa, Edit1, cboAno},
                {Acerto::Cadastro::Acao, Edit2, cboAno2},
                {Acerto::Cadastro::Unidade, Edit3, cboAno3}};
    connect(BitBtn1, &QPushButton::clicked, this, &TfrmAcerto::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TfrmAcerto::BitBtn2Click);
    connect(BitBtn4, &QPushButton::clicked, this, &TfrmAcerto::BitBtn4Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TfrmAcerto::BitBtn3Click);
    connect(RzBitBtn1, &QPushButton::clicked, this, &TfrmAcerto::RzBitBtn1Click);
    connect(btnconsulta, &QPushButton::clicked, this, &TfrmAcerto::btnconsultaClick);
    connect(SpeedButton1, &QPushButton::clicked, this, &TfrmAcerto::SpeedButton1Click);
    connect(SpeedButton2, &QPushButton::clicked, this, &TfrmAcerto::SpeedButton2Click);
    connect(spHelp, &QPushButton::clicked, this, [] { AbreAjuda(QStringLiteral("::/IDH_Topic2320.htm")); });
    // Voltar closes with result code 2, the same code reject uses.
    connect(btncancelar, &QPushButton::clicked, this, [this] { done(2); });
}

void TfrmAcerto::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous shows come from the window system, such as restoring a minimised window. Only a
    // show requested by the program reloads the months, so a month already chosen is not wiped on
    // restore.
    if (!event->spontaneous())
        FormShow();
}

void TfrmAcerto::FormShow()
{
    QStringList meses;
    try {
        meses = m_acerto.meses();
    } catch (const db::Error &e) {
        // A failed read is told by TrataErro, and the combos are then left with no items.
        TrataErro(e);
    }
    // No month is chosen until the user picks one: "Executar" then asks for it instead of moving the row
    // to the first month of the list.
    for (const Caixa &c : m_caixas) {
        c.mes->clear();
        c.mes->addItems(meses);
        c.mes->setCurrentIndex(-1);
    }
}

const TfrmAcerto::Caixa &TfrmAcerto::caixa(Acerto::Cadastro cadastro) const
{
    return m_caixas[int(cadastro)];
}

void TfrmAcerto::acerta(const Caixa &c)
{
    // Recusado stays when the action throws, so no field gets focus after the failure is told.
    Acerto::Resultado resultado = Acerto::Resultado::Recusado;
    try {
        resultado = m_acerto.acertaCadastro(c.cadastro, c.codigo->text(), c.mes->currentText());
    } catch (...) {
        // tellFalha handles db::Error; anything else it rethrows leaves this slot.
        Acerto::tellFalha(std::current_exception());
    }
    switch (resultado) {
    // A missing or invalid month focuses the month combo; a missing code focuses the code field.
    case Acerto::Resultado::FaltaMes: c.mes->setFocus(); break;
    case Acerto::Resultado::FaltaCodigo: c.codigo->setFocus(); break;
    default: break;
    }
}

void TfrmAcerto::BitBtn1Click()
{
    acerta(caixa(Acerto::Cadastro::Programa));
}
void TfrmAcerto::BitBtn2Click()
{
    acerta(caixa(Acerto::Cadastro::Acao));
}
void TfrmAcerto::BitBtn4Click()
{
    acerta(caixa(Acerto::Cadastro::Unidade));
}

void TfrmAcerto::BitBtn3Click()
{
    try {
        // The hidden all-accounts action takes its month from the programme box.
        if (m_acerto.acertaTodasAsContas(cboAno->currentText()) == Acerto::Resultado::FaltaMes)
            cboAno->setFocus();
    } catch (...) {
        Acerto::tellFalha(std::current_exception());
    }
}

void TfrmAcerto::RzBitBtn1Click()
{
    try {
        // A missing number and an invalid one both return FaltaCodigo, so the number field gets
        // focus in either case.
        if (m_acerto.reiniciaLancamentos(edLanc->text()) == Acerto::Resultado::FaltaCodigo)
            edLanc->setFocus();
    } catch (...) {
        Acerto::tellFalha(std::current_exception());
    }
}

void TfrmAcerto::consulta(const Caixa &c)
{
    const Acerto::Consulta q = Acerto::consulta(c.cadastro);
    TfrmCosulta frmCosulta(m_connection, this);
    frmCosulta.filtro = q.filtro;
    frmCosulta.campo = q.campo;
    // The code is copied only when the lookup was confirmed and has rows; focus returns to the
    // code field either way.
    if (ShowModalFundo(frmCosulta) == ModalResult::Ok && frmCosulta.cds().isActive() && !frmCosulta.cds().isEmpty())
        c.codigo->setText(frmCosulta.cds().text(q.codigo));
    c.codigo->setFocus();
}

void TfrmAcerto::btnconsultaClick()
{
    consulta(caixa(Acerto::Cadastro::Programa));
}
void TfrmAcerto::SpeedButton1Click()
{
    consulta(caixa(Acerto::Cadastro::Acao));
}
void TfrmAcerto::SpeedButton2Click()
{
    consulta(caixa(Acerto::Cadastro::Unidade));
}

void TfrmAcerto::reject()
{
    // Closing or Escape ends the dialog with code 2, not the usual rejected code.
    done(2);
}
