/*
 * Turns a typed code into a number, or nothing when the text is not one.
 */
#include "registries/SearchText.h"

namespace registries {

std::optional<qint64> parseCode(const QString &text)
{
    bool ok = false;
    const qint64 n = text.trimmed().toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return n;
}

}
