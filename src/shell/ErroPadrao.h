#pragma once

#include <QString>

namespace db {
class Error;
}

// The box an unexpected error ends in when no handler has a message of its own for it:
// the error's text under the application's title.
void showStandardError(const QString &text);
// A database's error the same way, after the sentence that says what failed when the server could not be
// reached, refused the login or the link was lost.
void showStandardError(const db::Error &error);
