/*
 * Builds one mapping form for four tabs of revenue and expense records. Through Aba, each tab
 * chooses its SQL, fields, grid columns, captions, help topic, picker list and court code table,
 * and the entity filter narrows every statement through entidade. After each read, rowsOpened acts
 * by tab. The budget revenue tab fills and reduces court codes and saves them; the two extra tabs
 * save when any record lacks a code; the deduction tab only retitles its window. Mark-all buttons
 * and a popup menu set the TCE flag on every row, automatic classification fills empty codes from
 * the loaded table, and F2 opens a TFLista picker whose choice becomes the row's code.
 */
#include "registries/mappings/UM9.h"

#include "registries/pickers/ULista.h"
#include "shell/TrataErro.h"
#include "shell/UFundo.h"
#include "shell/core/funcoes_tce.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace registries;
using dataset::Field;
using E = MappingColumn::Editor;
using Aba = TFM9::Aba;

namespace {

// Field names shared by the definitions and by the methods that walk the rows.
const QString kCodTce = QStringLiteral("COD_TCE");
const QString kExpTce = QStringLiteral("EXP_TCE");

Field ficha()
{
    return readOnlyField(dataset::typedField(QStringLiteral("FICHA"), dataset::FieldType::Integer), true);
}

Field empresa()
{
    return readOnlyField(dataset::typedField(QStringLiteral("EMPRESA"), dataset::FieldType::Integer));
}

// The account shown for a record, with the entity's two digits (always "00": no statement selects one).
Field balcoEmp()
{
    Field f = dataset::stringField(QStringLiteral("BALCOEMP"), 30);
    f.readOnly = true;
    // For example, a BALCO_TCE of "1234" with EMPRESA 7 gives "123407"; a blank BALCO_TCE gives
    // null, not the padded number alone.
    f.calculate = [](const dataset::RowRef &row) {
        const QString balco = row.text(QStringLiteral("BALCO_TCE"));
        if (balco.trimmed().isEmpty())
            return db::Value();
        return db::Value(
            balco + QStringLiteral("%1").arg(row.value(QStringLiteral("EMPRESA")).toInteger(), 2, 10, QChar(u'0')));
    };
    return f;
}

// The entity's condition with its value: none for the consolidated line (0).
db::Sql entidade(const QString &campo, int entity)
{
    // For example, entity 3 gives " AND (RECDIS.EMPRESA = ?) " bound to 3; 0 or less adds nothing,
    // so every entity's rows come back.
    return entity > 0 ? db::Sql(" AND (" + campo + " = ?) ", {db::Value(entity)}) : db::Sql();
}

db::Sql receitaExtra(db::Connection &, int entity)
{
    const db::Sql c = entidade(QStringLiteral("RECDIS.EMPRESA"), entity);
    // Each part selects the same seven columns, as UNION needs; only the BALCO_TCE expression and
    // the extra condition differ, and the entity condition goes into every part.
    auto parte = [&c](const QString &balco, const QString &condicao) {
        return db::Sql("SELECT   RECDIS.COD_TCE,   RECDIS.FICHA,   RECDIS.CODRE,   RECTAB.NOMRE,   " + balco
                       + " AS \"BALCO_TCE\",   CAST(NULL AS INTEGER) AS EMPRESA,   RECDIS.EXP_TCE FROM RECDIS INNER "
                         "JOIN RECTAB "
                         "ON RECTAB.CODRE=RECDIS.CODRE WHERE     (RECDIS.EXTRA='S') ")
               + c + ("AND " + condicao);
    };
    // Records outside the prefix keep their own BALCO_TCE, and those inside show the fixed account
    // instead; ORDER BY 5 sorts by the fifth column, BALCO_TCE.
    return parte(QStringLiteral("RECDIS.BALCO_TCE"), QStringLiteral("(NOT RECDIS.BALCO LIKE '3237%')"))
           + QStringLiteral(" UNION ")
           + parte(QStringLiteral("'451120100'"), QStringLiteral("(RECDIS.BALCO LIKE '3237%')"))
           + QStringLiteral(" ORDER BY 5");
}

db::Sql despesaExtra(db::Connection &, int entity)
{
    const db::Sql c = entidade(QStringLiteral("DESDIS.EMPRESA"), entity);
    auto parte = [&c](const QString &balco, const QString &condicao) {
        return db::Sql("SELECT   DESDIS.COD_TCE,   DESDIS.FICHA,   DESDIS.CODLO,   TABUNIDADE.NOME,   " + balco
                       + " AS \"BALCO_TCE\",   CAST(NULL AS INTEGER) AS EMPRESA,   DESDIS.EXP_TCE FROM   DESDIS   "
                         "INNER JOIN "
                         "TABUNIDADE ON TABUNIDADE.CODLO = DESDIS.CODLO WHERE     (DESDIS.EXTRA = 'S') ")
               + c + ("AND " + condicao);
    };
    const QString uniao = QStringLiteral(" UNION ");
    // Four parts split the records by account prefix and, for one prefix, by RPROC being 'S' or
    // 'N'; each of the last three shows a fixed account in place of the record's own.
    return parte(QStringLiteral("DESDIS.BALCO_TCE"),
                 QStringLiteral("(NOT DESDIS.BALCO LIKE '3237%') AND (NOT DESDIS.BALCO LIKE '3211%')"))
           + uniao + parte(QStringLiteral("'351120100'"), QStringLiteral("(DESDIS.BALCO LIKE '3237%')")) + uniao
           + parte(QStringLiteral("'532200000'"),
                   QStringLiteral("(DESDIS.BALCO LIKE '3211%') and (DESDIS.RPROC = 'S')"))
           + uniao
           + parte(QStringLiteral("'531200000'"),
                   QStringLiteral("(DESDIS.BALCO LIKE '3211%') and (DESDIS.RPROC = 'N')"))
           + QStringLiteral(" ORDER BY 5");
}

db::Sql receitaOrcamentaria(db::Connection &, int entity)
{
    // Budget revenues only (EXTRA='N'), minus one code prefix, sorted by revenue code; BALCO_TCE
    // is read as stored.
    return db::Sql("SELECT   RECDIS.COD_TCE,   RECDIS.FICHA,   RECDIS.CODRE,   RECTAB.NOMRE,   RECDIS.BALCO_TCE,   "
                   "CAST(NULL AS INTEGER) AS EMPRESA,   RECDIS.EXP_TCE FROM RECDIS INNER JOIN RECTAB ON "
                   "RECTAB.CODRE=RECDIS.CODRE "
                   "WHERE     (RECDIS.EXTRA='N') ")
           + entidade(QStringLiteral("RECDIS.EMPRESA"), entity)
           + QStringLiteral("AND (SUBSTRING(RECDIS.CODRE FROM 1 FOR 4) <> '9510') order by RECDIS.CODRE");
}

db::Sql deducoes(db::Connection &, int entity)
{
    // The shown CODRE puts '9' in place of the code's first character and keeps the next 11:
    // "1234567890123" becomes "923456789012".
    return db::Sql("SELECT    D.COD_TCE,    CAST('9'||SUBSTRING(D.CODRE FROM 2 FOR 11) AS VARCHAR(15)) AS CODRE,    "
                   "D.FICHA,    "
                   "D.CODRE_REF,    T.CODRE_ORIGEM,    T.NOMRE FROM RECORC_DEDUCOES D INNER JOIN RECDIS R ON R.FICHA  "
                   "= D.FICHA "
                   "INNER JOIN RECTAB T ON T.CODRE  = D.CODRE WHERE     (R.EXTRA = 'N') ")
           + entidade(QStringLiteral("R.EMPRESA"), entity)
           + QStringLiteral("AND (SUBSTRING(D.CODRE_REF FROM 1 FOR 4) = '9510') AND (T.VALIDO = 'S')");
}

MappingDef definicao(Aba aba)
{
    // All four tabs write COD_TCE, the row's court code, and share these messages.
    MappingDef def;
    def.codeField = kCodTce;
    def.stripWithCode = true;
    def.successMessage = QStringLiteral("Informações Salvas Com Sucesso!");
    def.failureMessage = QStringLiteral("Ocorreram Problemas: ");
    const QString codre = QStringLiteral("CODRE"), nomre = QStringLiteral("NOMRE");
    // nome builds a recordName closure that copies its two field names and joins their values with
    // " - ".
    auto nome = [](const QString &a, const QString &b) {
        return [a, b](const dataset::RowRef &row) { return row.text(a) + " - " + row.text(b); };
    };
    switch (aba) {
    case Aba::tReceita:
    case Aba::tabOrcamentaria:
        // The two revenue tabs read the same fields and differ only in statement and columns;
        // BALCOEMP comes last, calculated from BALCO_TCE and EMPRESA.
        def.fields = {dataset::stringField(kCodTce, 18),
                      ficha(),
                      readOnlyField(codre, 13),
                      readOnlyField(nomre, 60),
                      readOnlyField(QStringLiteral("BALCO_TCE"), 21),
                      empresa(),
                      dataset::stringField(kExpTce, 1),
                      balcoEmp()};
        def.table = QStringLiteral("RECDIS");
        // Rows are ordered by the calculated account.
        def.order = QStringLiteral("BALCOEMP");
        def.recordName = nome(codre, nomre);
        if (aba == Aba::tReceita) {
            def.statement = receitaExtra;
            // The TCE check column is in the grid, so Space on any cell of a row toggles it.
            def.columns = {{kExpTce, QStringLiteral("TCE"), E::Check, 4},
                           {kCodTce, QStringLiteral("PLANO TCE [F2]"), E::Text, 18},
                           {QStringLiteral("BALCOEMP"), QStringLiteral("CONTA"), E::ReadOnly, 18},
                           {QStringLiteral("FICHA"), QStringLiteral("FICHA"), E::ReadOnly, 10},
                           {nomre, QStringLiteral("NOME RECEITA"), E::ReadOnly, 59},
                           {codre, QStringLiteral("COD RECEITA"), E::ReadOnly, 15}};
        } else {
            def.statement = receitaOrcamentaria;
            def.columns = {{kExpTce, QStringLiteral("TCE"), E::Check, 4},
                           {kCodTce, QStringLiteral("PLANO TCE [F2]"), E::Text, 18},
                           {codre, QStringLiteral("COD RECEITA"), E::ReadOnly, 18},
                           {QStringLiteral("FICHA"), QStringLiteral("FICHA"), E::ReadOnly, 8},
                           {nomre, QStringLiteral("NOME RECEITA"), E::ReadOnly, 77}};
        }
        break;
    case Aba::tDespesa:
        def.fields = {dataset::stringField(kCodTce, 18),
                      ficha(),
                      readOnlyField(QStringLiteral("CODLO"), 7),
                      readOnlyField(QStringLiteral("NOME"), 60),
                      readOnlyField(QStringLiteral("BALCO_TCE"), 21),
                      empresa(),
                      dataset::stringField(kExpTce, 1),
                      balcoEmp()};
        def.table = QStringLiteral("DESDIS");
        def.order = QStringLiteral("BALCOEMP");
        def.statement = despesaExtra;
        def.recordName = nome(QStringLiteral("CODLO"), QStringLiteral("NOME"));
        def.columns = {{kExpTce, QStringLiteral("TCE"), E::Check, 4},
                       {kCodTce, QStringLiteral("PLANO TCE [F2]"), E::Text, 18},
                       {QStringLiteral("BALCOEMP"), QStringLiteral("CONTA"), E::ReadOnly, 18},
                       {QStringLiteral("FICHA"), QStringLiteral("FICHA"), E::ReadOnly, 10},
                       {QStringLiteral("NOME"), QStringLiteral("NOME"), E::ReadOnly, 59},
                       {QStringLiteral("CODLO"), QStringLiteral("COD DESPESA"), E::ReadOnly, 15}};
        break;
    case Aba::tabDeducao:
        // The deduction tab has neither EXP_TCE nor BALCOEMP, so it gets no check column, no mark
        // buttons and no order.
        def.fields = {dataset::stringField(kCodTce, 25),
                      readOnlyField(codre, 15),
                      ficha(),
                      readOnlyField(QStringLiteral("CODRE_REF"), 25, true),
                      readOnlyField(QStringLiteral("CODRE_ORIGEM"), 25),
                      readOnlyField(nomre, 60)};
        def.table = QStringLiteral("RECORC_DEDUCOES");
        def.statement = deducoes;
        def.recordName = nome(QStringLiteral("CODRE_REF"), nomre);
        def.columns = {{kCodTce, QStringLiteral("PLANO TCE [F2]"), E::Text, 18},
                       {codre, QStringLiteral("REFERÊNCIA"), E::ReadOnly, 18},
                       {QStringLiteral("FICHA"), QStringLiteral("FICHA"), E::ReadOnly, 10},
                       {nomre, QStringLiteral("NOME RECEITA"), E::ReadOnly, 80}};
        break;
    }
    return def;
}

struct Tela {
    // The brace lists in tela fill these fields in this declared order.
    QString titulo, legenda, grade, ajuda, lista, picker, tabela;
};

Tela tela(Aba aba)
{
    switch (aba) {
    case Aba::tReceita:
        return {QStringLiteral("   Relacionamento da Receita Extra"),
                QStringLiteral("Relacionamento da Receita Extra Orçamentária"),
                QStringLiteral("wwDBGrid1"),
                QStringLiteral("::/IDH_Topic2270.htm"),
                QStringLiteral("08"),
                QStringLiteral("Código da Receita Extra"),
                tce::arquivoReceitaExtra};
    case Aba::tDespesa:
        return {QStringLiteral("   Relacionamento da Despesa Extra"),
                QStringLiteral("Relacionamento da Despesa Extra Orçamentária"),
                QStringLiteral("wwDBGrid2"),
                QStringLiteral("::/IDH_Topic2280.htm"),
                QStringLiteral("03"),
                QStringLiteral("Código da Despesa Extra"),
                tce::arquivoDespesaExtra};
    case Aba::tabOrcamentaria:
        return {QStringLiteral("   Relacionamento da Receita Orçamentária"),
                QStringLiteral("Relacionamento da Receita Orçamentária"),
                QStringLiteral("wwDBGrid4"),
                QStringLiteral("::/IDH_Topic2260.htm"),
                QStringLiteral("11"),
                QStringLiteral("Código da Receita Orçamentária"),
                tce::arquivoReceitaOrc};
    // The deduction tab leaves the switch and takes the return below; its help topic is empty, and
    // it shares the budget revenue tab's code table.
    case Aba::tabDeducao: break;
    }
    return {QStringLiteral("   Relacionamento das Receitas de Deduções"),
            QStringLiteral("Relacionamento das Receitas de Dedução"),
            QStringLiteral("wwDBGrid5"),
            QString(),
            QStringLiteral("15"),
            QStringLiteral("Códigos das Receitas de Dedução"),
            tce::arquivoReceitaOrc};
}

MappingLayout aparencia(Aba aba)
{
    const Tela t = tela(aba);
    MappingLayout l;
    l.caption = t.legenda;
    l.title = t.titulo;
    // Every tab gets the entity filter, the description strip and Salvar as its OK text.
    l.footHints = {QStringLiteral("Setas de Direção = Navegação"), QStringLiteral("F2 - para Relacionar com o TCE ")};
    l.okText = QStringLiteral("&Salvar");
    l.helpTopic = t.ajuda;
    l.entityFilter = true;
    l.descriptionStrip = true;
    return l;
}

// The court's budget revenue codes are 8 digits: the code's digits, the first 8 (never the dotted code,
// which the court's file would carry as it stands).
QString oitoDigitos(const QString &codigo)
{
    // For example, "1.2.3.4.56.78.90" gives "12345678"; a code with fewer than 8 digits is kept
    // whole.
    return funcoes_tce::SoNumeros(codigo).left(8);
}
}

TFM9::TFM9(db::Connection &connection, Aba aba, QWidget *parent)
    : MappingForm(connection, definicao(aba), aparencia(aba), parent)
    , m_aba(aba)
{
    setObjectName(QStringLiteral("FM9"));
    // The grid's object name follows the tab.
    DBGrid1->setObjectName(tela(aba).grade);
    // MappingForm's constructor made the dialog's layout a QVBoxLayout, which this cast relies on;
    // the new row is inserted at the grid's index, just above it.
    auto *box = static_cast<QVBoxLayout *>(layout());
    const int gridAt = box->indexOf(DBGrid1);
    if (aba != Aba::tabDeducao) {
        auto *row = new QHBoxLayout;
        BitMarcar = new QPushButton(QStringLiteral("Marcar Todos"), this);
        BitDesmar = new QPushButton(QStringLiteral("Desmarcar Todos"), this);
        for (QPushButton *b : {BitMarcar, BitDesmar}) {
            // Not auto-default, so taking focus does not make them the dialog's Enter button.
            b->setAutoDefault(false);
            row->addWidget(b);
        }
        connect(BitMarcar, &QPushButton::clicked, this, [this] { marcaTodos(true); });
        connect(BitDesmar, &QPushButton::clicked, this, [this] { marcaTodos(false); });
        if (aba == Aba::tabOrcamentaria) {
            BitClassificar = new QPushButton(QStringLiteral("Classificação Automática"), this);
            BitClassificar->setAutoDefault(false);
            connect(BitClassificar, &QPushButton::clicked, this, &TFM9::BitClassificarClick);
            row->addWidget(BitClassificar);
            lblCorrigido = new QLabel(
                QStringLiteral("Algumas Receitas foram Corrigidas Automáticamente, Clique em \"Salvar\""), this);
            lblCorrigido->setStyleSheet(QStringLiteral("QLabel { color: #C00000; font-weight: bold; }"));
            // Hidden until corrigeCodigos reduces a dotted code.
            lblCorrigido->hide();
            row->addWidget(lblCorrigido);
        }
        row->addStretch();
        box->insertLayout(gridAt, row);

        PopupMenu1 = new QMenu(this);
        // The popup marks or unmarks every row and saves at once through btnOKClick, while the
        // buttons above leave the change pending until Salvar.
        auto todosESalva = [this](bool marca) {
            marcaTodos(marca);
            core().rows().first();
            btnOKClick();
        };
        PopupMenu1->addAction(QStringLiteral("Marcar Todos os Itens"), this, [todosESalva] { todosESalva(true); });
        PopupMenu1->addAction(QStringLiteral("Desmarcar Todos os Itens"), this, [todosESalva] { todosESalva(false); });
        DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(DBGrid1, &QWidget::customContextMenuRequested, this,
                [this](const QPoint &at) { PopupMenu1->popup(DBGrid1->viewport()->mapToGlobal(at)); });
    }
    resize(1100, 600);
}

void TFM9::loadTables()
{
    // MappingForm runs this before the first read, so the table is loaded both for the code checks
    // and for automatic classification.
    core().loadCodeTable(tce::caminhoTabela(tela(m_aba).tabela));
}

void TFM9::rowsOpened(bool byFilter)
{
    // Only the deduction tab retitles its window, with a different caption after a filter than on
    // the first show.
    if (m_aba == Aba::tabDeducao)
        setWindowTitle(byFilter ? QStringLiteral("Relacionamento das Receitas de Deduções") : tela(m_aba).legenda);
    if (m_aba == Aba::tabOrcamentaria)
        corrigeCodigos(byFilter);
    else if (m_aba != Aba::tabDeducao)
        salvaSeFaltamCodigos();
}

// Budget revenue records reach the court with 8-digit codes: a record without one takes its revenue
// code's, a dotted one is reduced to its digits; stored at once.
void TFM9::corrigeCodigos(bool byFilter)
{
    // Each walk below moves the current record, because setValue writes the current one; recNo
    // runs from 1 to the count.
    dataset::ClientDataSet &rows = core().rows();
    if (!rows.isActive())
        return;
    for (int r = 1; r <= rows.recordCount(); ++r) {
        rows.setRecNo(r);
        // For example, a null code with CODRE "1.2.3.4.56" takes "123456".
        if (rows.isNull(kCodTce))
            core().setValue(kCodTce, oitoDigitos(rows.text(QStringLiteral("CODRE"))));
        // Dotted codes are reduced only on the first show; after a filter, only null codes are
        // filled.
        if (!byFilter && rows.text(kCodTce).contains(u'.')) {
            core().setValue(kCodTce, oitoDigitos(rows.text(kCodTce)));
            lblCorrigido->show();
        }
    }
    rows.first();
    // The rows are saved and, once the save goes through, read again for the same entity.
    if (saveRows())
        openRows(core().entity());
}

// An extra-budget record of any entity without a court code: the list is saved once as it is shown.
void TFM9::salvaSeFaltamCodigos()
{
    // The count covers every entity, whatever the filter shows.
    const QString sql =
        m_aba == Aba::tReceita
            ? QStringLiteral("SELECT COUNT(*) AS TOT FROM RECDIS INNER JOIN RECTAB ON RECTAB.CODRE=RECDIS.CODRE "
                             "WHERE RECDIS.EXTRA='S'  AND RECDIS.COD_TCE IS NULL")
            : QStringLiteral(
                "SELECT COUNT(*)  AS TOT FROM DESDIS INNER JOIN TABUNIDADE ON TABUNIDADE.CODLO=DESDIS.CODLO "
                "WHERE  DESDIS.EXTRA='S'  AND DESDIS.COD_TCE IS NULL");
    qint64 total = 0;
    try {
        total = db::one<qint64>(core().connection(), sql);
    } catch (const db::Error &e) {
        // A failed count is reported, and nothing is saved.
        TrataErro(e);
        return;
    }
    if (total > 0)
        saveRows();
}

void TFM9::marcaTodos(bool marca)
{
    dataset::ClientDataSet &rows = core().rows();
    // An unread or empty set has nothing to mark.
    if (!rows.isActive() || rows.isEmpty())
        return;
    for (int r = 1; r <= rows.recordCount(); ++r) {
        rows.setRecNo(r);
        // Each change goes through setValue and stays pending until saved.
        core().setValue(kExpTce, marca ? QStringLiteral("S") : QStringLiteral("N"));
    }
    // The loop leaves the last row current, so the first is made current again.
    rows.first();
}

void TFM9::BitClassificarClick()
{
    const tce::TabelaTce *tabela = core().codeTable();
    dataset::ClientDataSet &rows = core().rows();
    // Nothing happens without a loaded code table or without rows.
    if (!tabela || !rows.isActive() || rows.isEmpty())
        return;
    for (int r = 1; r <= rows.recordCount(); ++r) {
        rows.setRecNo(r);
        // Records that already have a code keep it.
        if (!rows.text(kCodTce).trimmed().isEmpty())
            continue;
        // An empty key would take the table's first code for any record.
        const QString chave = rows.text(QStringLiteral("CODRE")).left(10).remove(u'.');
        if (chave.isEmpty())
            continue;
        const std::vector<int> candidatos = tabela->comPrefixo(chave);
        // With several matches the first is taken; with none, the code stays empty.
        if (!candidatos.empty())
            core().setValue(kCodTce, tabela->valor(candidatos.front(), QStringLiteral("CODIGO")).trimmed());
    }
    rows.first();
}

bool TFM9::pickCode()
{
    const dataset::ClientDataSet &rows = core().rows();
    // With no current record, F2 is still swallowed, so no editor opens.
    if (rows.recNo() == 0)
        return true;
    const Tela t = tela(m_aba);
    TFLista picker(this);
    picker.pNome->setText(t.picker);
    picker.LISTA = t.lista;
    if (m_aba == Aba::tabOrcamentaria) {
        // The picker starts from the first four digits of the revenue code.
        picker.edCodigo->setText(funcoes_tce::SoNumeros(rows.text(QStringLiteral("CODRE"))).left(4));
    } else if (m_aba == Aba::tabDeducao) {
        // The deduction tab fixes the starting code and locks the field.
        picker.edCodigo->setText(QStringLiteral("917"));
        picker.edCodigo->setEnabled(false);
    }
    picker.lblStatus->setText(core().currentName());
    // The chosen code is trimmed and set on the current row; it is saved only by Salvar.
    if (ShowModalFundo(picker) == ModalResult::Ok && picker.list().hasChoice())
        takeChoice(kCodTce, picker.list().chosen(QStringLiteral("CODIGO")).toString().trimmed());
    return true;
}
