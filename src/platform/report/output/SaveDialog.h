#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

// Where the preview saves a report: the save dialog, which tests answer instead, and the folder it
// opens in.
namespace report {

struct SaveQuestion {
    QString suggestedPath;   // the folder offered and the file name proposed
    QStringList filters;     // the first is selected
};

struct SaveAnswer {
    QString path;     // "" when the user cancelled
    QString filter;   // the filter chosen
};

SaveAnswer askSavePath(const SaveQuestion &question, QWidget *parent = nullptr);

using SaveHandler = std::function<SaveAnswer(const SaveQuestion &)>;
// Replaces the dialog (tests); an empty handler restores it.
void setSaveHandler(SaveHandler handler);

// The folder the dialog opens in: the one a report was last saved in while the program runs, else the
// user's documents folder (or home when there is none), never the program's working folder.
QString exportFolder();
void rememberExportFolder(const QString &savedFile);

}
