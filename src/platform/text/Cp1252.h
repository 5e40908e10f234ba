#pragma once

#include <QByteArray>
#include <QString>

// Windows-1252, the code page of the accounting database's texts and of the court's files.
// One byte per character; a character the code page cannot hold becomes '?'.
namespace cp1252 {

QByteArray encode(QStringView text);
// Appends the text's bytes to out (a file's buffer, without a copy of each record).
void appendEncoded(QByteArray &out, QStringView text);
QString decode(QByteArrayView bytes);

// True when every character of the text has a Windows-1252 byte.
bool canEncode(QStringView text);

}
