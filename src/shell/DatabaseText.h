#pragma once

#include <QString>

namespace shell {

// The accounting database keeps its texts in Windows-1252: a character outside it would be stored as "?",
// and a control character (NUL, a pasted escape) would be stored as it is. Every edit that saves checks its
// texts here first. Returns the message that refuses the text, naming the field and the characters, or an
// empty text when it can be saved as it is. Line breaks and tabs are allowed (memo fields hold them).
QString refusedText(const QString &field, const QString &text);

// The bound pattern of a LIKE search: the database would take it at the width of the column it is compared
// with, and a typed text longer than that failed the search with a SQL error instead of finding nothing.
inline const QString likePattern = QStringLiteral("CAST(? AS VARCHAR(8191))");

}
