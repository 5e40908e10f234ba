/*
 * Lets the user set the court's code for each economic category that commitments reference, on the
 * generic mapping form configured by categorias() and tela(). loadTables reads the court's
 * sub-element table, keyed by element and sub-element. Both chave and confereCodigo look codes up
 * there using the category's element plus the code's characters 11 to 13. A code can be typed
 * through the mask, chosen in TFListaCATEC with F2 or a double click, or cleared from the context
 * menu. On Salvar, conflitos warns about element/breakdown pairs that disagree, and gravaCodigos
 * writes each row's code to every category of its pair.
 */
#include "registries/mappings/URelacionarCATEC.h"

#include "registries/pickers/UListaCATEC.h"
#include "shell/UFundo.h"
#include "shell/core/funcoes_tce.h"
#include "ui/MessageBox.h"

#include <QHash>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QTableView>

using namespace registries;
using dataset::Field;

namespace {

const QString kCodTce = QStringLiteral("COD_TCE");

// Empty, or the blank mask " . .  .  ." a cleared mask editor leaves: no code.
bool temCodigo(const QString &codigo)
{
    return !funcoes_tce::SoNumeros(codigo).isEmpty();
}

// The court's sub-element table is keyed by element and sub-element; the code's sub-element is its
// characters 11 to 13.
QString chave(const dataset::RowRef &row)
{
    // A row without a code gets an empty key, so it is not looked up. Example: element "31" with
    // code "3.3.90.30.001" gives "31" + "001" = "31001".
    const QString codigo = row.text(kCodTce);
    return temCodigo(codigo) ? row.text(QStringLiteral("ELEMENTO")).trimmed() + codigo.mid(10, 3) : QString();
}

// The same element and breakdown listed twice with different codes: one code reaches both.
QString conflitos(const dataset::ClientDataSet &rows)
{
    // codigos holds the last code seen for each element/breakdown pair and primeira the category
    // that had it. Both are overwritten on every row, so each clash is reported against the row
    // just before it for that pair.
    QHash<QString, QString> codigos;
    QHash<QString, QString> primeira;
    QStringList linhas;
    for (int r = 0; r < rows.recordCount(); ++r) {
        const QString elemento = rows.valueAt(r, QStringLiteral("ELEMENTO")).toString().trimmed();
        const QString desdobro = rows.valueAt(r, QStringLiteral("DESDOBRO")).toString().trimmed();
        const QString texto = rows.valueAt(r, kCodTce).toString();
        // A blank mask becomes an empty string, so a blank code and an empty code do not count as
        // different.
        const QString codigo = temCodigo(texto) ? texto.trimmed() : QString();
        const QString par = elemento + u'/' + desdobro;
        const QString catec = rows.valueAt(r, QStringLiteral("CATEC")).toString();
        // Example: categories A and B, both element 31 and breakdown 90, with codes X and Y, give
        // "A e B (elemento 31, desdobro 90)". A third row C with code Y adds nothing; with code Z
        // it adds "B e C (...)".
        if (codigos.contains(par) && codigos[par] != codigo)
            linhas
                << QStringLiteral("%1 e %2 (elemento %3, desdobro %4)").arg(primeira[par], catec, elemento, desdobro);
        codigos[par] = codigo;
        primeira[par] = catec;
    }
    // An empty string means there is no warning to show.
    if (linhas.isEmpty())
        return {};
    return QStringLiteral("Categorias com o mesmo elemento e desdobro têm códigos TCE diferentes:\r")
           + linhas.join(u'\r') + QStringLiteral("\r\rSerá gravado o código da última categoria de cada par.");
}

void gravaCodigos(db::Transaction &transaction, const dataset::ClientDataSet &rows)
{
    // One UPDATE runs per listed row, matched on element and breakdown rather than CATEC, so it
    // reaches every category of the pair. The last row of a pair, in the statement's order, is the
    // code that stays written.
    db::Query update = db::Query::prepared(
        transaction, QStringLiteral("UPDATE TABCATEC SET COD_TCE = ? WHERE ELEMENTO = ? AND DESDOBRO = ?"));
    for (int r = 0; r < rows.recordCount(); ++r) {
        const QString codigo = rows.valueAt(r, kCodTce).toString();
        try {
            // A blank-mask code is written as NULL, not as the mask's text.
            update.execute({temCodigo(codigo) ? db::Value(codigo) : db::Value(),
                            rows.valueAt(r, QStringLiteral("ELEMENTO")), rows.valueAt(r, QStringLiteral("DESDOBRO"))});
        } catch (const db::TextRefused &e) {
            // A refused text is rethrown with the grid column's caption, so the message names
            // "Categoria TCE".
            throw e.named(QStringLiteral("Categoria TCE"));
        }
    }
}

void confereCodigo(MappingCore &core, const QString &field)
{
    // Runs after any field changes, but only COD_TCE edits are checked, and only once the court's
    // sub-element table has been loaded.
    if (field.compare(kCodTce, Qt::CaseInsensitive) != 0 || !core.codeTable())
        return;
    const dataset::ClientDataSet &rows = core.rows();
    const QString codigo = rows.text(kCodTce);
    if (!temCodigo(codigo))
        return;
    // The key is built the same way as in chave. A miss only shows a notice; the entered code
    // stays in the row and will be saved.
    if (!core.codeTable()->contem(rows.text(QStringLiteral("ELEMENTO")).trimmed() + codigo.mid(10, 3)))
        ui::show({QStringLiteral("Categoria Econômica %1 não encontrada na Tabela de Subelementos do TCE!").arg(codigo),
                  QStringLiteral("Atenção"), ui::Icon::Information});
}

MappingDef categorias()
{
    MappingDef def;
    def.fields = {readOnlyField(QStringLiteral("CATEC"), 12), readOnlyField(QStringLiteral("ELEMENTO"), 2),
                  readOnlyField(QStringLiteral("DESDOBRO"), 2), readOnlyField(QStringLiteral("NOME"), 60),
                  dataset::stringField(kCodTce, 14)};
    // The UNION of categories joined through DESPES.CATEC and through DESPES.CATEC_ANT lists each
    // category used under either column once, sorted by CATEC and then ELEMENTO.
    def.statement = [](db::Connection &, int) {
        return db::Sql(QStringLiteral(
            "SELECT DISTINCT\r\n TABCATEC.CATEC,\r\n TABCATEC.ELEMENTO,\r\n TABCATEC.DESDOBRO,\r\n TABCATEC.NOME,\r\n"
            " TABCATEC.COD_TCE\r\nFROM TABCATEC\r\nINNER JOIN DESPES ON DESPES.CATEC = TABCATEC.CATEC\r\nUNION\r\n"
            "SELECT DISTINCT\r\n TABCATEC.CATEC,\r\n TABCATEC.ELEMENTO,\r\n TABCATEC.DESDOBRO,\r\n TABCATEC.NOME,\r\n"
            " TABCATEC.COD_TCE\r\nFROM TABCATEC\r\nINNER JOIN DESPES ON DESPES.CATEC_ANT= TABCATEC.CATEC\r\nORDER BY "
            "1,2"));
    };
    def.table = QStringLiteral("TABCATEC");
    const QColor qorv(0xC0, 0xDC, 0xC0);
    using E = MappingColumn::Editor;
    // Only the code column is editable. Its mask puts the last three digits at characters 11 to
    // 13, which is where chave and confereCodigo read the sub-element.
    def.columns = {
        {QStringLiteral("CATEC"), QStringLiteral("Categoria QORV"), E::ReadOnly, 14, 0, {}, qorv},
        {QStringLiteral("ELEMENTO"), QStringLiteral("Elem."), E::ReadOnly, 5, 0, {}, qorv},
        {QStringLiteral("DESDOBRO"), QStringLiteral("Desd."), E::ReadOnly, 5, 0, {}, qorv},
        {QStringLiteral("NOME"), QStringLiteral("Descrição da Categoria QORV"), E::ReadOnly, 40, 0, {}, qorv},
        {kCodTce, QStringLiteral("Categoria TCE"), E::Text, 16, 0, QStringLiteral("9.9.99.99.999;_")},
        {QStringLiteral("NDESDO_TCE"), QStringLiteral("Descrição da Categoria TCE"), E::ReadOnly, 0}};
    def.recordName = [](const dataset::RowRef &row) {
        return row.text(QStringLiteral("CATEC")) + " - ELEMENTO (" + row.text(QStringLiteral("ELEMENTO")) + ")  "
               + row.text(QStringLiteral("NOME"));
    };
    def.codeField = kCodTce;
    def.codeKey = chave;
    // NDESDO_TCE is not among def.fields; it is the description column paired with codeField and
    // codeKey.
    def.descriptionField = QStringLiteral("NDESDO_TCE");
    def.afterChange = confereCodigo;
    def.writeRows = gravaCodigos;
    def.saveWarning = conflitos;
    def.successMessage = QStringLiteral("Arquivos alterados com sucesso!");
    return def;
}

MappingLayout tela()
{
    MappingLayout layout;
    layout.caption = QStringLiteral("Relacionamento das Categorias Econômicas - SAGRES");
    layout.title = QStringLiteral("   Relação de Categorias Econômicas Utilizadas");
    layout.footHints = {QStringLiteral("Setas de Direção = Navegação"),
                        QStringLiteral("F2 (Duplo Clique)- para Localizar TCE")};
    layout.okText = QStringLiteral("&Salvar");
    layout.cancelText = QStringLiteral("Cancelar");
    return layout;   // its help button does nothing
}

}

TFrmRelacionarCATEC::TFrmRelacionarCATEC(db::Connection &connection, QWidget *parent)
    : MappingForm(connection, categorias(), tela(), parent)
{
    setObjectName(QStringLiteral("FrmRelacionarCATEC"));
    // A double click picks the sub-element; the code's editor opens by typing.
    DBGrid1->setEditTriggers(DBGrid1->editTriggers()
                             & ~(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked));
    // The filter sits on the viewport because the grid's mouse events arrive there. With the
    // double-click edit triggers removed, a double click reaches eventFilter instead of opening
    // the editor.
    DBGrid1->viewport()->installEventFilter(this);
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    PopupMenu1->addAction(QStringLiteral("Limpara Categoria TCE"), this,
                          &TFrmRelacionarCATEC::LimparaCategoriaTCE1Click);
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    // The request position is in viewport coordinates, so it is mapped to global coordinates from
    // the viewport, not from the grid.
    connect(DBGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { PopupMenu1->popup(DBGrid1->viewport()->mapToGlobal(at)); });
    resize(1000, 560);
}

bool TFrmRelacionarCATEC::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == DBGrid1->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        const QModelIndex at = DBGrid1->indexAt(static_cast<QMouseEvent *>(event)->position().toPoint());
        if (at.isValid()) {
            // The clicked cell is made current first, because pickCode works on the current row.
            DBGrid1->setCurrentIndex(at);
            pickCode();
        }
        // The double click is consumed even over empty space, so the grid never handles it itself.
        return true;
    }
    return MappingForm::eventFilter(watched, event);
}

void TFrmRelacionarCATEC::loadTables()
{
    // Keyed by ELEMENTO and SUB to match the element + sub-element keys that chave and
    // confereCodigo build.
    core().loadCodeTable(tce::caminhoTabela(tce::arquivoSubElemento),
                         {QStringLiteral("ELEMENTO"), QStringLiteral("SUB")});
}

void TFrmRelacionarCATEC::LimparaCategoriaTCE1Click()
{
    // A recNo() of 0 means there is no current row, so an empty grid is left unchanged.
    if (core().rows().recNo() > 0)
        takeChoice(kCodTce, db::Value());
}

bool TFrmRelacionarCATEC::pickCode()
{
    const dataset::ClientDataSet &rows = core().rows();
    // True is returned on every path, including an empty grid or a cancelled picker.
    if (rows.recNo() == 0)
        return true;
    TFListaCATEC picker(this);
    picker.pNome->setText(QStringLiteral(" Relação de Categorias Econômicas"));
    picker.ELEMENTO = rows.text(QStringLiteral("ELEMENTO"));
    picker.DESDOBRO = rows.text(QStringLiteral("DESDOBRO"));
    picker.lblStatus->setText(core().currentName());
    // The new code keeps the first 10 characters of CATEC and appends the trimmed SUB, so the
    // sub-element lands at character 11 onward, where chave reads it.
    if (ShowModalFundo(picker) == ModalResult::Ok && picker.list().hasChoice())
        takeChoice(kCodTce, rows.text(QStringLiteral("CATEC")).left(10)
                                + picker.list().chosen(QStringLiteral("SUB")).toString().trimmed());
    return true;
}
