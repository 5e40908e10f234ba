/*
 * Lists the characters a text cannot keep in a Windows-1252 store and words the user's refusal.
 * unstorableCharacters skips printable ASCII in one pass, then walks code points, rejecting
 * control characters and anything canEncode refuses, each described once; refusalMessage joins
 * those descriptions.
 */
#include "text/StorableText.h"

#include "text/Cp1252.h"

namespace cp1252 {

namespace {

bool isControl(char32_t c, LineBreaks lineBreaks)
{
    if (c == u'\t')
        return false;
    if (c == u'\r' || c == u'\n')
        return lineBreaks == LineBreaks::Refused;
    // Covers C0 controls, DEL and the C1 range.
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

QString describe(char32_t c, LineBreaks lineBreaks)
{
    // At least four upper-case hex digits: 0x1B gives "U+001B".
    const QString code = QStringLiteral("U+%1").arg(uint(c), 4, 16, QChar(u'0')).toUpper();
    if (isControl(c, lineBreaks))
        return QStringLiteral("caractere de controle %1").arg(code);
    return QStringLiteral("\"%1\" (%2)").arg(QString::fromUcs4(&c, 1), code);
}

}

QStringList unstorableCharacters(QStringView text, LineBreaks lineBreaks)
{
    QStringList refused;
    // Most texts are plain ASCII: one pass without conversions for them.
    bool plain = true;
    for (const QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() >= 0x7F) {
            plain = false;
            break;
        }
    if (plain)
        return refused;
    // toUcs4 joins surrogate pairs, so an emoji is judged and reported as one character.
    for (const char32_t c : text.toUcs4()) {
        if (!isControl(c, lineBreaks) && canEncode(QString::fromUcs4(&c, 1)))
            continue;
        const QString d = describe(c, lineBreaks);
        // Repeats are dropped, keeping the order of first appearance.
        if (!refused.contains(d))
            refused << d;
    }
    return refused;
}

QString refusalMessage(const QString &field, const QStringList &characters, const QString &holder)
{
    const QString subject = field.isEmpty() ? QStringLiteral("O texto") : QStringLiteral("O campo ") + field;
    return QStringLiteral("%1 contém caracteres que %2 não aceita: %3.\r\rRetire-os e salve novamente.")
        .arg(subject, holder, characters.join(QStringLiteral(", ")));
}

}
