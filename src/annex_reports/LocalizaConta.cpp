/*
 * Implements the account search dialog over DESCON rows held in cdsLocDescon and shown through a
 * model that formats the money columns. Showing the dialog from code runs FormShow, which fills
 * the type checklist, opens every account of the entity and moves to the account chosen last.
 * Enter in any criterion field, a change of a type's check or "&Procurar" runs btnprocuraClick,
 * which reopens the dataset from the criteria that criterios() collects. Leaving the link fields
 * checks them against the database and may open the link lookup. "&Ok" stores the current CONTA in
 * the static ContaSelecionada, which all instances share, before closing.
 */
#include "annex_reports/LocalizaConta.h"

#include "annex_reports/AnnexChoice.h"
#include "annex_reports/LocalizaVinculo.h"
#include "dataset/Provider.h"
#include "report/Format.h"
#include "shell/ErroPadrao.h"
#include "shell/ModalResult.h"
#include "ui/DataSetGrid.h"
#include "ui/MessageBox.h"
#include "ui/SearchRefusal.h"

#include <QApplication>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

// Empty until the first "&Ok"; an Ok on an empty or closed dataset sets it back to empty, so the
// next FormShow skips locate.
QString TFrmpesqconta::ContaSelecionada;

namespace {

const QString kCaption = QStringLiteral("Pesquisa de contas");

// The amounts shown as currency.
class ContasModel : public ui::DataSetModel {
public:
    using ui::DataSetModel::DataSetModel;
    // Only DEBIT, CREDI and SALDO are changed, and only for display text and alignment; every
    // other role and column falls through to the base model. Null amounts show as blank rather
    // than as zero, and the text comes from report::formatNumber with the pattern
    // "#,0.00;-#,0.00", whose part after ';' gives the form of negative values.
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role == Qt::DisplayRole || role == Qt::TextAlignmentRole) {
            // QList::value gives a default column for an index out of range, so its empty field
            // matches none of the names below.
            const QString field = columns().value(index.column()).field;
            if (field == QLatin1String("DEBIT") || field == QLatin1String("CREDI") || field == QLatin1String("SALDO")) {
                if (role == Qt::TextAlignmentRole)
                    return int(Qt::AlignRight | Qt::AlignVCenter);
                const db::Value v = dataset().valueAt(index.row(), dataset().fieldIndex(field));
                return v.isNull() ? QString()
                                  : report::formatNumber(report::toDecimal(v), QStringLiteral("#,0.00;-#,0.00"));
            }
        }
        return ui::DataSetModel::data(index, role);
    }
};

// Makes a named line edit; a maxLength of zero or less keeps the QLineEdit default limit.
QLineEdit *campo(QWidget *parent, const QString &name, int maxLength)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(name);
    if (maxLength > 0)
        e->setMaxLength(maxLength);
    return e;
}

}

TFrmpesqconta::TFrmpesqconta(db::Connection &conexao, const QString &codEmp, QWidget *parent)
    : QDialog(parent)
    , m_conexao(conexao)
    , m_codEmp(codEmp)
{
    setObjectName(QStringLiteral("Frmpesqconta"));
    setWindowTitle(kCaption);

    auto *instrucao = new QLabel(
        QStringLiteral("PREENCHA O CAMPO DESEJADO E PRESSIONE <ENTER> PARA LOCALIZAR OU CLIQUE NO BOTÃO <PROCURAR>"),
        this);
    EDITCONTA = campo(this, QStringLiteral("EDITCONTA"), 16);
    editRECUR = campo(this, QStringLiteral("editRECUR"), 20);
    editbanco = campo(this, QStringLiteral("editbanco"), 3);
    edbalco = campo(this, QStringLiteral("edbalco"), 6);
    edVingrupo = campo(this, QStringLiteral("edVingrupo"), 3);
    edVinCodigo = campo(this, QStringLiteral("edVinCodigo"), 3);
    LGRUPO = new QLabel(this);
    LCODIGO = new QLabel(this);
    ENS = new QListWidget(this);
    ENS->setObjectName(QStringLiteral("ENS"));
    ENS->setMaximumHeight(70);
    btnconsultaPre = new QToolButton(this);
    btnconsultaPre->setText(QStringLiteral("..."));
    btnconsultaPre->setToolTip(QStringLiteral("Consulta tabela de Vinculos"));
    btnprocura = new QPushButton(QStringLiteral("&Procurar"), this);
    // No button here is auto-default, so Enter never presses one by itself; the event filter
    // decides what Enter does in each field.
    btnprocura->setAutoDefault(false);

    // Row 0 holds captions and row 1 the first four criteria, with "&Procurar" in column 5; rows 2
    // and 3 hold the link group and code, the lookup button and, in column 3, the two name labels;
    // the type list spans column 4 over all four rows.
    auto *campos = new QGridLayout;
    const std::pair<QString, QWidget *> linha1[] = {{QStringLiteral("N Conta"), EDITCONTA},
                                                    {QStringLiteral("Recurso"), editRECUR},
                                                    {QStringLiteral("N Banco"), editbanco},
                                                    {QStringLiteral("Cod Patrim."), edbalco}};
    for (int i = 0; i < 4; ++i) {
        campos->addWidget(new QLabel(linha1[i].first, this), 0, i);
        campos->addWidget(linha1[i].second, 1, i);
    }
    campos->addWidget(ENS, 0, 4, 4, 1);
    campos->addWidget(new QLabel(QStringLiteral("Grupo"), this), 2, 0);
    campos->addWidget(new QLabel(QStringLiteral("Codigo"), this), 2, 1);
    campos->addWidget(edVingrupo, 3, 0);
    campos->addWidget(edVinCodigo, 3, 1);
    campos->addWidget(btnconsultaPre, 3, 2);
    auto *nomes = new QVBoxLayout;
    nomes->addWidget(LGRUPO);
    nomes->addWidget(LCODIGO);
    campos->addLayout(nomes, 2, 3, 2, 1);
    campos->addWidget(btnprocura, 1, 5);

    // Each pair names the dataset field and the column title; the field is also what a header
    // click sorts by.
    m_model = new ContasModel(cdsLocDescon,
                              // Each column as wide as its title and what it shows (the grid fits them).
                              {{QStringLiteral("BANCO"), QStringLiteral("BANCO")},
                               {QStringLiteral("CONTA"), QStringLiteral("CONTA")},
                               {QStringLiteral("RECUR"), QStringLiteral("RECUR")},
                               {QStringLiteral("DEBIT"), QStringLiteral("DEBIT")},
                               {QStringLiteral("CREDI"), QStringLiteral("CREDI")},
                               {QStringLiteral("SALDO"), QStringLiteral("SALDO")},
                               {QStringLiteral("BALCO"), QStringLiteral("BALCO")},
                               {QStringLiteral("TIPO"), QStringLiteral("TIPO")},
                               {QStringLiteral("VINGRUPO"), QStringLiteral("VINGRUPO")},
                               {QStringLiteral("VINCODIGO"), QStringLiteral("VINCODIGO")}},
                              this);
    m_model->setColours(ui::RowColours::searches());
    gridpesquisa = new QTableView(this);
    gridpesquisa->setObjectName(QStringLiteral("gridpesquisa"));
    ui::bindGrid(*gridpesquisa, *m_model);
    gridpesquisa->horizontalHeader()->setSectionsClickable(true);

    btnOk = new QPushButton(QStringLiteral("&Ok"), this);
    btnincluir = new QPushButton(QStringLiteral("&Novo"), this);
    btnincluir->setToolTip(QStringLiteral("Cadastrar Nova Conta Corrente"));
    BitBtn1 = new QPushButton(QStringLiteral("&Voltar"), this);
    for (QPushButton *b : {btnOk, btnincluir, BitBtn1})
        b->setAutoDefault(false);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnOk);
    botoes->addWidget(btnincluir);
    botoes->addWidget(BitBtn1);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(instrucao);
    layout->addLayout(campos);
    layout->addWidget(gridpesquisa, 1);
    layout->addLayout(botoes);
    resize(900, 520);

    // The filter sees Enter and focus loss on these widgets; see eventFilter.
    for (QWidget *w :
         {static_cast<QWidget *>(EDITCONTA), static_cast<QWidget *>(editRECUR), static_cast<QWidget *>(editbanco),
          static_cast<QWidget *>(edbalco), static_cast<QWidget *>(ENS), static_cast<QWidget *>(edVingrupo),
          static_cast<QWidget *>(edVinCodigo), static_cast<QWidget *>(gridpesquisa)})
        w->installEventFilter(this);
    connect(btnprocura, &QPushButton::clicked, this, [this] { btnprocuraClick(); });
    // Every check or uncheck of a type runs a new search; FormShow blocks this signal while it
    // refills the list.
    connect(ENS, &QListWidget::itemChanged, this, [this] { btnprocuraClick(); });
    connect(btnconsultaPre, &QToolButton::clicked, this, [this] { btnconsultaPreClick(); });
    connect(gridpesquisa->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int column) { gridpesquisaTitleClick(column); });
    // Double-clicking a row acts like "&Ok".
    connect(gridpesquisa, &QTableView::doubleClicked, this, [this] { btnOk->click(); });
    connect(btnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { closeWith(*this, ModalResult::Cancel); });
}

TFrmpesqconta::~TFrmpesqconta()
{
    cdsLocDescon.close();
}

annex::CriteriosConta TFrmpesqconta::criterios() const
{
    // The braces fill annex::CriteriosConta by position, so they must follow its field order; the
    // types slot starts empty and is filled below from the checked items only.
    annex::CriteriosConta c{EDITCONTA->text(),  editRECUR->text(),   editbanco->text(), {},
                            edVingrupo->text(), edVinCodigo->text(), edbalco->text()};
    for (int i = 0; i < ENS->count(); ++i)
        if (ENS->item(i)->checkState() == Qt::Checked)
            c.tipos << ENS->item(i)->text();
    return c;
}

void TFrmpesqconta::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A spontaneous show comes from the window system, for example a restore after minimising, so
    // only a show from code reloads the types and the grid.
    if (!event->spontaneous())
        FormShow();
}

void TFrmpesqconta::FormShow()
{
    const db::Sql tipos = annex::sqlTiposDeConta(m_codEmp);
    {
        // Refilling the list adds items and sets their check state, which would each emit
        // itemChanged and start a search.
        const QSignalBlocker quiet(ENS);
        ENS->clear();
        db::Query q(m_conexao, tipos);
        q.execute();
        while (q.next()) {
            auto *item = new QListWidgetItem(q.text(0), ENS);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Unchecked);
        }
    }
    setWindowTitle(kCaption + QStringLiteral("    Conta Bancária - ") + annex::entidadeNoTitulo(m_codEmp));
    // Opens every account of the entity, unfiltered, before any criterion is used.
    abre(annex::sqlContas(m_codEmp));
    // Returns the grid to the account picked in the previous opening, if any.
    if (!ContaSelecionada.isEmpty())
        cdsLocDescon.locate(QStringLiteral("CONTA"), {db::Value(ContaSelecionada)}, false);
    gridpesquisa->setFocus();
    ui::widenToShowColumns(*gridpesquisa);
}

void TFrmpesqconta::abre(const db::Sql &sql)
{
    // Each query goes through a Provider that fills cdsLocDescon, replacing the rows it held.
    dataset::Provider(m_conexao, sql).open(cdsLocDescon);
}

void TFrmpesqconta::btnprocuraClick()
{
    try {
        // Results are sorted by RECUR and the cursor is put on the first row. A failing query goes
        // to ui::tellSearchTextRefused first; only when that returns false is the standard error
        // box shown.
        abre(annex::sqlPesquisaContas(m_codEmp, criterios()));
        cdsLocDescon.setIndexFieldNames(QStringLiteral("RECUR"));
        cdsLocDescon.first();
    } catch (const db::Error &e) {
        if (!ui::tellSearchTextRefused(e))
            showStandardError(e);
    }
    // Focus returns to the grid whether or not the search worked, so Enter then means "&Ok".
    gridpesquisa->setFocus();
}

void TFrmpesqconta::btnconsultaPreClick()
{
    TFrmPesquisaVinculo lookup(m_conexao, this);
    if (modalResultOf(lookup.exec()) == ModalResult::Ok) {
        const VinculoRow v = lookup.cdsLocVinculo();
        edVingrupo->setText(v.VINGRUPO);
        edVinCodigo->setText(v.VINCODIGO);
        LGRUPO->setText(v.VINGRUPONOME);
        LCODIGO->setText(v.VINCODIGONOME);
    }
    edVingrupo->setFocus();
}

void TFrmpesqconta::edVingrupoExit()
{
    // Runs when edVingrupo loses focus. A blank group, or one that begins some VINGRUPO row,
    // passes silently; otherwise the user is warned and the link lookup opens so a valid pair can
    // be picked.
    const QString grupo = edVingrupo->text();
    if (grupo.isEmpty() || annex::existeGrupo(m_conexao, grupo))
        return;
    ui::show({annex::avisoGrupoInexistente(grupo), QStringLiteral("Atenção"), ui::Icon::None, ui::Buttons::Ok});
    btnconsultaPreClick();
}

void TFrmpesqconta::edVinCodigoExit()
{
    const QString codigo = edVinCodigo->text();
    // The code is checked together with the group typed beside it, both as prefixes, so a code
    // that exists only under another group is refused.
    if (codigo.isEmpty() || annex::existeVinculo(m_conexao, edVingrupo->text(), codigo))
        return;
    ui::show({annex::avisoVinculoInexistente(edVingrupo->text(), codigo), QStringLiteral("Atenção"), ui::Icon::None,
              ui::Buttons::Ok});
    btnconsultaPreClick();
}

void TFrmpesqconta::gridpesquisaTitleClick(int column)
{
    // Lets pending events be handled before the sort starts.
    QApplication::processEvents();
    // A click before the dataset is open has nothing to sort.
    if (!cdsLocDescon.isActive())
        return;
    // The clicked column's field becomes the sort key and the cursor goes back to the first row.
    cdsLocDescon.setIndexFieldNames(m_model->columns().value(column).field);
    cdsLocDescon.first();
}

void TFrmpesqconta::btnOkClick()
{
    // CONTA of the current row, or empty when nothing is open or no row was found.
    ContaSelecionada =
        cdsLocDescon.isActive() && !cdsLocDescon.isEmpty() ? cdsLocDescon.text(QStringLiteral("CONTA")) : QString();
    closeWith(*this, ModalResult::Ok);
}

bool TFrmpesqconta::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Enter is consumed by returning true: in the grid it confirms the current row, in any
        // criterion field or the type list it runs the search.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == gridpesquisa)
                btnOk->click();
            else
                btnprocura->click();
            return true;
        }
    } else if (event->type() == QEvent::FocusOut) {
        // An error must not leave the event filter: it would end the program.
        try {
            // Only the two link fields are checked when they lose focus; errors from those queries
            // are reported the same way as in btnprocuraClick.
            if (watched == edVingrupo)
                edVingrupoExit();
            else if (watched == edVinCodigo)
                edVinCodigoExit();
        } catch (const db::Error &e) {
            if (!ui::tellSearchTextRefused(e))
                showStandardError(e);
        }
    }
    return QDialog::eventFilter(watched, event);
}
