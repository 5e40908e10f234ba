#pragma once

#include <QString>

namespace shell {

// The bound pattern of a LIKE search: the database would take it at the width of the column it is compared
// with, and a typed text longer than that failed the search with a SQL error instead of finding nothing.
inline const QString likePattern = QStringLiteral("CAST(? AS VARCHAR(8191))");

}
