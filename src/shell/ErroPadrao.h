#pragma once

#include <QString>

// The box an unexpected error ends in when no handler has a message of its own for it:
// the error's text under the application's title.
void showStandardError(const QString &text);
