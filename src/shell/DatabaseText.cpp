/*
 * Checks a field's text for characters the database cannot store, meaning control characters other
 * than tab, CR and LF, and anything Windows-1252 cannot encode. It builds one message that names
 * each refused character once.
 */
#include "shell/DatabaseText.h"

#include "text/Cp1252.h"

#include <QStringList>

namespace shell {

namespace {

// C0 controls except tab, CR and LF, plus DEL and the C1 range 0x7F to 0x9F.
bool isControl(char32_t c)
{
    return (c < 0x20 && c != u'\t' && c != u'\r' && c != u'\n') || (c >= 0x7F && c <= 0x9F);
}

// How the character is named in the message: itself when it can be shown, and its code.
QString describe(char32_t c)
{
    // The code is padded to four hex digits and uppercased, so é gives "U+00E9".
    const QString code = QStringLiteral("U+%1").arg(uint(c), 4, 16, QChar(u'0')).toUpper();
    if (isControl(c))
        return QStringLiteral("caractere de controle %1").arg(code);
    return QStringLiteral("\"%1\" (%2)").arg(QString::fromUcs4(&c, 1), code);
}

}

QString refusedText(const QString &field, const QString &text)
{
    QStringList refused;
    // Walks UCS-4 code points, so a character outside the BMP is judged and named once, not as two
    // surrogates.
    for (const char32_t c : text.toUcs4()) {
        const QString one = QString::fromUcs4(&c, 1);
        if (!isControl(c) && cp1252::canEncode(one))
            continue;
        const QString d = describe(c);
        // Duplicates are dropped by their description, and the order of first appearance is kept.
        if (!refused.contains(d))
            refused << d;
    }
    // An empty result means the text can be saved as it is.
    if (refused.isEmpty())
        return QString();
    return QStringLiteral("O campo %1 contém caracteres que o banco de dados não aceita: %2.\r\r"
                          "Retire-os e salve novamente.")
        .arg(field, refused.join(QStringLiteral(", ")));
}

}
