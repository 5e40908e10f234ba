#pragma once

#include <QString>

class QDialog;

namespace db { class Connection; }
namespace dataset { class ClientDataSet; }

// The few services of the application shell the registries call, in one place.
namespace registries {

// The database's refusal, turned into the user's message (TrataErro).
void reportDatabaseError(const QString &message);

// Refuses a text the database cannot hold (shell::refusedText) with its message; true when it may be saved.
bool acceptsText(const QString &field, const QString &text);

// Shows a dialog modally over the background (ShowModalFundo); returns its modal result.
int showModalFundo(QDialog &dialog);

// Opens the form's topic of the help file (AbreAjuda).
void openHelp(const QString &topic);

// A list ordered by a column's title click: ascending, then descending on the next click (OrdenaColuna).
void sortByColumn(dataset::ClientDataSet &list, const QString &field);

// The exercise year of the client record (CADCLI.MEXER) as text; it becomes AnoExercicio as well.
QString exerciseYear(db::Connection &connection);

}
