#pragma once

#include <QString>

class QDialog;

namespace db { class Connection; class Error; }
namespace dataset { class ClientDataSet; struct RefusedRow; }

// The few services of the application shell the registries call, in one place.
namespace registries {

// The database's refusal, turned into the user's message (TrataErro).
void reportDatabaseError(const QString &message);

// A text refused because it holds characters the database or the settings file cannot (its message names
// the field and the characters).
void reportRefusedText(const QString &message);

// A save the database did not take, as the user is told it: a text it cannot hold names its field and
// characters; another user's lock (the wait ran out) is said in Portuguese and, unlike a true deadlock,
// does not end the program, so what was typed can be saved again; anything else goes to TrataErro.
void reportSaveError(const db::Error &error);
void reportRefusedRow(const dataset::RefusedRow &row);

// Shows a dialog modally over the background (ShowModalFundo); returns its modal result.
int showModalFundo(QDialog &dialog);

// Opens the form's topic of the help file (AbreAjuda).
void openHelp(const QString &topic);

// A list ordered by a column's title click: ascending, then descending on the next click (OrdenaColuna).
void sortByColumn(dataset::ClientDataSet &list, const QString &field);

// The exercise year of the client record (CADCLI.MEXER) as text; it becomes AnoExercicio as well.
QString exerciseYear(db::Connection &connection);

}
