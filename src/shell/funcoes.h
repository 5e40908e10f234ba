#pragma once

#include "db/Sql.h"
#include "db/Value.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class QListWidget;
class QWidget;
namespace dataset {
class ClientDataSet;
}

// Small routines the forms share: grid sorting, help topics, text filling, search filters and the
// main window's menus while a registry form edits.

// Sorts the dataset by the clicked column's field: another column sorts ascending, the sorted column
// reverses its direction. Keeps the index definitions "idx" + F + "Asc" / "Dec". Nothing for a closed dataset.
void OrdenaColuna(dataset::ClientDataSet &dataset, const QString &fieldName);

// Opens the help file "QORV9.chm" beside the executable at the topic ("::/IDH_Topic1840.htm");
// when the file is missing, warns the user (caption "Arquivo de Ajuda").
void AbreAjuda(const QString &topic);
// Replaces the viewer (tests); an empty function restores the default: a CHM viewer when one is
// installed, else the desktop's opener for the file.
void setAjudaViewer(std::function<void(const QString &chmPath, const QString &topic)> viewer);

// Fills the text with the character up to the length: side "-" in front, "+" behind.
// Longer texts are never cut; any other side returns the text unchanged.
QString Completa(const QString &texto, int tamanho, QChar preenche, const QString &lado);
QString TrocaEspaco(QString texto);   // every blank becomes "_"

// "(  F = ? or   F IS NULL)" over the ticked items, in list order (an empty item means no value);
// empty when nothing is ticked. The field is a column name of the caller's, never typed text.
db::Sql FiltroCheckList(const QStringList &tickedItems, const QString &field);
db::Sql FiltroCheckList(const QListWidget &box, const QString &field);

// A LIKE pattern that matches the text as typed: "%", "_" and the escape character itself are escaped
// with "\" (use with ESCAPE '\').
QString likeLiteral(QString text);

// The words of a search, separated by ";": the first must begin the field, every other must appear in it.
// The words are upper-cased here (the database's UPPER does the same to accented letters) and "%", "_"
// or an apostrophe typed by the user are matched as themselves.
db::Sql FiltroLike(const QString &field, const QString &text);

// While a form that is an MDI child edits, the main window's menu entries and tool buttons are closed;
// when it stops, only what the lock closed opens again, so entries of forms not offered stay closed.
void lockMainMenus(QWidget *form, bool editing);
