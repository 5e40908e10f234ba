#pragma once

#include <QString>
#include <functional>

namespace db {
class Error;
}

// Turns the text of a database error into the message the user sees, recognising the accounting
// database's errors by fragments of their text; anything else is shown as it came. Always true.
// A deadlock tells the user and ends the program (through the program-end hook below).
bool TrataErro(const QString &message);
// The same for a database's error; when the server could not be reached, refused the login or the link was
// lost, the sentence saying so goes in front of the database's text.
bool TrataErro(const db::Error &error);

// What ending the program means. By default the application quits when control returns to its
// event loop; tests put a recorder in its place. An empty function restores the default.
void setProgramEndHook(std::function<void()> hook);
