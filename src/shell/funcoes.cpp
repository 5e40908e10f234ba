/*
 * Gathers the small routines the forms call directly. They sort a ClientDataSet by a column
 * through a pair of index definitions, open the help file through a replaceable viewer, and pad or
 * underscore texts. They also build parameterised SQL filters from ticked list items or a search
 * text, and close the main window's menus and tool buttons while an MDI form edits. The only state
 * kept between calls is the help viewer, a function-local static that setAjudaViewer replaces and
 * AbreAjuda reads. The filter builders accept only column names that pass checkedColumn, and every
 * user value goes as a bound parameter or an escaped LIKE pattern.
 */
#include "shell/funcoes.h"
#include "shell/core/funcoes_tce.h"

#include "dataset/ClientDataSet.h"
#include "shell/core/Installation.h"
#include "ui/MessageBox.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QListWidget>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QToolButton>
#include <QUrl>

// ---- grid sorting ------------------------------------------------------------------------------

namespace {

QString ascName(const QString &f)
{
    return QStringLiteral("idx") + f + QStringLiteral("Asc");
}
QString descName(const QString &f)
{
    return QStringLiteral("idx") + f + QStringLiteral("Dec");
}

// Replaces every index definition with the ascending and descending pair for the field and selects
// the ascending one; for "NOME" the names are "idxNOMEAsc" and "idxNOMEDec".
void CriaIndices(dataset::ClientDataSet &ds, const QString &f)
{
    ds.clearIndexDefs();
    ds.addIndexDef({ascName(f), f, false});
    ds.addIndexDef({descName(f), f, true});
    ds.setIndexName(ascName(f));
}

}

void OrdenaColuna(dataset::ClientDataSet &ds, const QString &F)
{
    if (!ds.isActive())
        return;
    // With no index definitions, the dataset may still be sorted through its index field names, so
    // a click on that same field counts as the second click and turns to descending.
    if (ds.indexDefs().empty()) {
        const QString names = ds.indexFieldNames();
        // Example: index field names "NOME" and a click on "NOME" select "idxNOMEDec"; a click on
        // "CODIGO" selects "idxCODIGOAsc" instead.
        if (names.compare(F, Qt::CaseInsensitive) == 0 && !names.isEmpty()) {
            CriaIndices(ds, names);
            ds.setIndexName(descName(F));
        } else {
            CriaIndices(ds, F);
        }
    } else {
        // With definitions but none selected, the pair is rebuilt for F so that currentIndex below
        // returns one.
        if (!ds.currentIndex())
            CriaIndices(ds, F);
        const dataset::IndexDef *selected = ds.currentIndex();
        // A different field starts over ascending; the same field flips, so ascending selected
        // gives "idx" + F + "Dec" and descending gives "idx" + F + "Asc".
        if (selected->fields.compare(F, Qt::CaseInsensitive) != 0)
            CriaIndices(ds, F);
        else
            ds.setIndexName(selected->descending ? ascName(F) : descName(F));
    }
    // Moves to the first row of the new order.
    ds.first();
}

// ---- help --------------------------------------------------------------------------------------

namespace {

std::function<void(const QString &, const QString &)> &ajudaViewer()
{
    // Empty until setAjudaViewer stores one; it lives for the whole program.
    static std::function<void(const QString &, const QString &)> viewer;
    return viewer;
}

void openWithSystem(const QString &chm, const QString &topic)
{
    // xCHM takes the topic as part of the address; other viewers open the file at its start.
    const QString xchm = QStandardPaths::findExecutable(QStringLiteral("xchm"));
    if (!xchm.isEmpty()) {
        QString page = topic;
        // Keeps the topic from its first "/": "::/IDH_Topic1840.htm" becomes "/IDH_Topic1840.htm",
        // which goes after "#xchm:".
        page.remove(0, page.indexOf(u'/'));
        QProcess::startDetached(xchm, {QStringLiteral("file:") + chm + QStringLiteral("#xchm:") + page});
        return;
    }
    // Tried in this order; the first one found opens the file without the topic.
    for (const char *viewer : {"kchmviewer", "chmsee"}) {
        const QString program = QStandardPaths::findExecutable(QString::fromLatin1(viewer));
        if (!program.isEmpty()) {
            QProcess::startDetached(program, {chm});
            return;
        }
    }
    // When no known viewer is found, the desktop's handler for the file type opens it.
    QDesktopServices::openUrl(QUrl::fromLocalFile(chm));
}

}

void setAjudaViewer(std::function<void(const QString &, const QString &)> viewer)
{
    ajudaViewer() = std::move(viewer);
}

void AbreAjuda(const QString &topic)
{
    const QString chm = installation::besideExecutable(QStringLiteral("QORV9.chm"));
    if (!QFileInfo::exists(chm)) {
        ui::show({QStringLiteral("O Arquivo de Ajuda do QORV 8.0 (QORV9.chm), \r\nNão foi Encontrado, Faça uma "
                                 "Atualização do Item \"Arquivo de Ajuda do QORV 8.0\"."),
                  QStringLiteral("Arquivo de Ajuda"), ui::Icon::Warning});
        return;
    }
    // A stored viewer takes the call instead of any system program; an empty std::function tests
    // false and falls back.
    if (ajudaViewer())
        ajudaViewer()(chm, topic);
    else
        openWithSystem(chm, topic);
}

// ---- texts -------------------------------------------------------------------------------------

QString Completa(const QString &texto, int tamanho, QChar preenche, const QString &lado)
{
    // There is nothing to fill when the text already reaches the length, including a zero or
    // negative tamanho, or when the side is neither "-" nor "+".
    if (texto.size() >= tamanho || (lado != u"-" && lado != u"+"))
        return texto;
    const QString fill(tamanho - texto.size(), preenche);
    // Completa("7", 3, u'0', "-") gives "007"; with "+" it gives "700".
    return lado == u"-" ? fill + texto : texto + fill;
}

QString TrocaEspaco(QString texto)
{
    return texto.replace(u' ', u'_');
}

// ---- filters -----------------------------------------------------------------------------------

namespace {

// Column names come from the forms' code; refuse anything else rather than put it into SQL.
const QString &checkedColumn(const QString &field)
{
    // An identifier, optionally after a table alias and a dot: "d.NOME" passes, while "NOME ASC"
    // or "a.b.c" throws std::invalid_argument.
    static const QRegularExpression column(QStringLiteral(R"(^([A-Za-z_][A-Za-z0-9_$]*\.)?[A-Za-z_][A-Za-z0-9_$]*$)"));
    if (!column.match(field).hasMatch())
        throw std::invalid_argument("invalid column name in a filter");
    return field;
}

}

db::Sql FiltroCheckList(const QStringList &tickedItems, const QString &field)
{
    db::Sql filter;
    if (tickedItems.isEmpty())
        return filter;
    // Checked only once something is ticked, so an empty list never throws.
    const QString &f = checkedColumn(field);
    filter += QStringLiteral("(");
    for (qsizetype i = 0; i < tickedItems.size(); ++i) {
        // An empty item stands for no value and is matched with IS NULL, since "= ?" never matches
        // NULL.
        if (tickedItems[i].isEmpty())
            filter += QStringLiteral("  ") + f + QStringLiteral(" IS NULL");
        else
            filter += db::Sql(QStringLiteral("  ") + f + QStringLiteral(" = ?"), {tickedItems[i]});
        // Items are joined by " or ": ticked "A" and "" give "(  F = ? or   F IS NULL)" with "A"
        // bound.
        if (i + 1 < tickedItems.size())
            filter += QStringLiteral(" or ");
    }
    filter += QStringLiteral(")");
    return filter;
}

db::Sql FiltroCheckList(const QListWidget &box, const QString &field)
{
    QStringList ticked;
    // Reads the items in list order and passes their texts, unchanged, to the list overload.
    for (int i = 0; i < box.count(); ++i)
        if (box.item(i)->checkState() == Qt::Checked)
            ticked << box.item(i)->text();
    return FiltroCheckList(ticked, field);
}

db::Sql FiltroLike(const QString &field, const QString &text)
{
    const QString &f = checkedColumn(field);
    QStringList pieces = text.split(u';');
    // Every piece but the last goes through funcoes_tce::Apara; the last stays as typed.
    for (qsizetype i = 0; i + 1 < pieces.size(); ++i)
        pieces[i] = funcoes_tce::Apara(pieces[i]);

    db::Sql filter;
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        // The escaping runs after upper-casing, so the user's "%", "_" and "\" match only
        // themselves.
        const QString word = likeLiteral(pieces[i].toUpper());
        if (i > 0)
            filter += QStringLiteral(" AND ");
        // The first word anchors at the start and the others may appear anywhere: "JOAO;SILVA"
        // gives the patterns "JOAO%" and "%SILVA%", joined by AND.
        filter += QStringLiteral(" (")
                  + db::like(QStringLiteral("Upper(") + f + u')', i == 0 ? word + u'%' : u'%' + word + u'%')
                  + QStringLiteral(")");
    }
    return filter;
}

// LIKE treats "%" and "_" as wildcards; the user's own are escaped with "\".
QString likeLiteral(QString s)
{
    // The backslash is doubled first; if this ran later, it would double the escapes just added
    // for "%" and "_". For example, "50%_a\b" becomes "50\%\_a\\b".
    s.replace(u'\\', QStringLiteral("\\\\"));
    s.replace(u'%', QStringLiteral("\\%"));
    s.replace(u'_', QStringLiteral("\\_"));
    return s;
}

// ---- the main window while a form edits ------------------------------------------------------

namespace {

// The main window whose MDI area holds the form, when it is an MDI child.
QMainWindow *mdiMainWindow(QWidget *form)
{
    // Climbs the parents to the first QMdiSubWindow; a form outside one gets nullptr.
    for (QWidget *w = form; w; w = w->parentWidget())
        if (qobject_cast<QMdiSubWindow *>(w))
            return qobject_cast<QMainWindow *>(w->window());
    return nullptr;
}

// Closes an enabled control for an edit, marking it; opens again only what it marked.
const char *const kClosedByEdit = "closedByEdit";

// Serves QAction and QToolButton alike, since both have isEnabled, setEnabled and dynamic
// properties.
template <typename T>
void lockOne(T *control, bool editing)
{
    // A control that is already disabled is neither touched nor marked, so unlocking leaves it
    // disabled.
    if (editing && control->isEnabled()) {
        control->setEnabled(false);
        control->setProperty(kClosedByEdit, true);
    } else if (!editing && control->property(kClosedByEdit).toBool()) {
        control->setEnabled(true);
        // Clearing the property removes the mark, so a second unlock does nothing.
        control->setProperty(kClosedByEdit, QVariant());
    }
}

void setMenuItems(QMainWindow *main, bool editing)
{
    // Held in a std::function so the lambda can call itself for submenus at any depth.
    std::function<void(QMenu *)> walk = [&](QMenu *menu) {
        for (QAction *a : menu->actions()) {
            lockOne(a, editing);
            if (a->menu())
                walk(a->menu());
        }
    };
    // The menu bar's own entries are locked, as well as every action in their menus.
    for (QAction *a : main->menuBar()->actions()) {
        lockOne(a, editing);
        if (a->menu())
            walk(a->menu());
    }
}

}

void lockMainMenus(QWidget *form, bool editing)
{
    // A null form, or one outside an MDI sub-window, changes nothing.
    QMainWindow *main = form ? mdiMainWindow(form) : nullptr;
    if (!main)
        return;
    setMenuItems(main, editing);
    const QMdiArea *area = main->findChild<QMdiArea *>();
    // Tool buttons inside the MDI area belong to the forms and are left as they are; every other
    // tool button of the main window follows the lock.
    for (QToolButton *b : main->findChildren<QToolButton *>())
        if (!area || !area->isAncestorOf(b))
            lockOne(b, editing);
}
