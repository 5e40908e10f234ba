/*
 * Routes the export's save question either to a replaceable handler or to the Qt save dialog, and
 * remembers the folder of the last saved file for the rest of the run. exportFolder prefers that
 * remembered folder, then the documents location, then home; rememberExportFolder updates it after
 * each save.
 */
#include "report/output/SaveDialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

namespace report {

namespace {

SaveHandler &handler()
{
    // Empty until setSaveHandler gives it a function; askSavePath tests it for emptiness to choose
    // the dialog.
    static SaveHandler h;
    return h;
}

// Kept for this run only: the next save offers the folder of the last one.
QString &lastFolder()
{
    static QString folder;
    return folder;
}

}

SaveAnswer askSavePath(const SaveQuestion &question, QWidget *parent)
{
    if (handler())
        return handler()(question);
    SaveAnswer answer;
    // Preselects the first filter (empty when there are none); the dialog writes the user's choice
    // back through the pointer.
    answer.filter = question.filters.value(0);
    answer.path = QFileDialog::getSaveFileName(parent, QStringLiteral("Exportar"), question.suggestedPath,
                                               question.filters.join(QStringLiteral(";;")), &answer.filter);
    return answer;
}

void setSaveHandler(SaveHandler h)
{
    handler() = std::move(h);
}

QString exportFolder()
{
    // A folder deleted since the last save falls through to the defaults.
    if (!lastFolder().isEmpty() && QDir(lastFolder()).exists())
        return lastFolder();
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return !documents.isEmpty() && QDir(documents).exists() ? documents : QDir::homePath();
}

void rememberExportFolder(const QString &savedFile)
{
    lastFolder() = QFileInfo(savedFile).absolutePath();
}

}
