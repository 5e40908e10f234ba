#pragma once

#include <QString>
#include <QStringList>

// What a Windows-1252 text (a column of the accounting database, a settings file) can hold as it is.
// The one rule every write goes through: the database layer's binding of a text and the settings writer
// refuse a text with any of these characters, so no form has to remember to check.
namespace cp1252 {

enum class LineBreaks { Allowed, Refused };

// The characters the text cannot hold, each once and in order, as the user is told them: "😀" (U+1F600),
// "caractere de controle U+001B". Those outside the code page would be stored as "?", and control characters
// (NUL, a pasted escape) as they are. Tab is allowed, and so are line breaks unless refused (memo columns hold
// them; a settings value is one line). Empty when the text can be stored.
QStringList unstorableCharacters(QStringView text, LineBreaks lineBreaks = LineBreaks::Allowed);

// The user's message: the field as the caller names it ("o texto" when it cannot), the characters, and who
// refuses them ("o banco de dados", "o arquivo de configuração").
QString refusalMessage(const QString &field, const QStringList &characters, const QString &holder);

}
