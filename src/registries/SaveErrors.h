#pragma once

#include <QString>

namespace db {
class Error;
}
namespace dataset {
struct RefusedRow;
}

// How the registries tell the user that the database did not take what was typed.
namespace registries {

// A text refused because it holds characters the database or the settings file cannot (its message names
// the field and the characters).
void reportRefusedText(const QString &message);

// What the user was doing when the database refused: saving what was typed, deleting a record, or
// deleting a whole list.
enum class Attempt { Save, Delete, DeleteAll };

// A save the database did not take, as the user is told it: a text it cannot hold names its field and
// characters; another user's lock (the wait ran out) is said in Portuguese and, unlike a true deadlock,
// does not end the program, so what was typed can be saved again (or the record deleted again); anything
// else goes to TrataErro.
void reportSaveError(const db::Error &error, Attempt attempt = Attempt::Save);
void reportRefusedRow(const dataset::RefusedRow &row, Attempt attempt = Attempt::Save);

}
