/*
 * Reads and writes the editor path in the settings file and opens a file with it. If the editor
 * cannot be run, the user is warned and the call returns false.
 */
#include "shell/EditorTexto.h"

#include "ini/IniFile.h"
#include "shell/core/Installation.h"
#include "shell/core/TrataErros.h"
#include "ui/MessageBox.h"

#include <QFileInfo>

namespace editortexto {

namespace {

const QString kSecao = QStringLiteral("ROZOV");
const QString kChave = QStringLiteral("BLOCO_NOTAS");

void avisa(const QString &texto, QWidget *parent)
{
    ui::show({texto, QStringLiteral("ATENÇÃO"), ui::Icon::Warning, ui::Buttons::Ok}, parent);
}

}

QString caminho()
{
    return IniFile(installation::qorvIni()).readString(kSecao, kChave);
}

void gravaCaminho(const QString &caminho)
{
    IniFile(installation::qorvIni()).writeString(kSecao, kChave, caminho);
}

bool abreArquivo(const QString &arquivo, QWidget *parent)
{
    const QString editor = caminho();
    const QFileInfo info(editor);
    // One warning covers an empty setting, a missing file and a file that cannot be executed. It
    // shows the path it tried and tells the user where in Utilitários to set it.
    if (editor.isEmpty() || !info.isFile() || !info.isExecutable()) {
        avisa(QStringLiteral("Editor de Texto não encontrado: \"%1\".\r\nInforme o aplicativo em "
                             "Utilitários, \"Caminho do Editor de Texto (Bloco de Notas)\".")
                  .arg(editor),
              parent);
        return false;
    }
    // The executable check passed, but the start can still fail, so this has its own message.
    if (!ExecutaPrograma(editor, {arquivo})) {
        avisa(QStringLiteral("Não foi possível abrir o Editor de Texto \"%1\".").arg(editor), parent);
        return false;
    }
    return true;
}

}
