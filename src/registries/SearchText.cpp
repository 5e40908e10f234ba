#include "registries/SearchText.h"

#include <QStringList>

namespace registries {

QString likeLiteral(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c == u'\\' || c == u'%' || c == u'_')
            out += u'\\';
        out += c;
    }
    return out;
}

std::optional<qint64> parseCode(const QString &text)
{
    bool ok = false;
    const qint64 n = text.trimmed().toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return n;
}

SqlCondition wordsFilter(const QString &field, const QString &text)
{
    QStringList pieces = text.split(u';');
    for (int i = 0; i + 1 < pieces.size(); ++i)
        pieces[i] = pieces[i].trimmed();
    SqlCondition c;
    QStringList parts;
    for (int i = 0; i < pieces.size(); ++i) {
        const QString word = likeLiteral(pieces[i].toUpper());
        parts << QStringLiteral(" (UPPER(%1) LIKE ? ESCAPE '\\')").arg(field);
        c.params.push_back(i == 0 ? word + u'%' : u'%' + word + u'%');
    }
    c.sql = parts.join(QStringLiteral(" AND "));
    return c;
}

}
