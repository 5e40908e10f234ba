#pragma once

#include <QString>

namespace db {
class Error;
}

// The Portuguese sentence a failure's message begins with, saying what failed and what to do; the text of
// Firebird or of the system goes after it, for whoever looks into the cause.

// When the database server could not be reached, refused the user or the password, or the link to it was lost;
// empty for any other error.
QString connectionFailureLead(const db::Error &error);

// The error's own text, after its lead when it has one (a blank line between them).
QString withConnectionLead(const db::Error &error);

// A message of its own for a failure, followed, when the server could not be reached, refused the login or the
// link was lost, by the sentence that says so and the database's text.
QString withConnectionCause(const QString &text, const db::Error &error);

// A settings file the program could not write.
QString settingsNotWrittenText(const QString &path);
