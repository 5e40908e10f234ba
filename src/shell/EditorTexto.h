#pragma once

#include <QString>

class QWidget;

// The text editor a generated file is opened with: section "ROZOV", key "BLOCO_NOTAS" of "Qorv.ini".
namespace editortexto {

// The editor's full path; empty when none was set.
QString caminho();
// Writes the path (an empty one too); only that key's line of the file changes. A path with characters the
// file cannot hold raises ini::TextRefused and nothing is written.
void gravaCaminho(const QString &caminho);

// Opens the file in the editor, the file being the editor's one argument (no shell reads the path).
// An editor not set, missing or that does not start is told to the user. True when it started.
bool abreArquivo(const QString &arquivo, QWidget *parent = nullptr);

}
