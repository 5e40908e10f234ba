#pragma once

#include <QString>
#include <functional>

class QWidget;

// The one way the system shows a message box. Tests install a handler that answers instead of a dialog.
namespace ui {

enum class Icon { None, Information, Warning, Error, Question };
enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
// The numbers are the Windows answer codes the forms compare with.
enum class Answer { None = 0, Ok = 1, Cancel = 2, Yes = 6, No = 7 };

struct Message {
    QString text;   // "\r" and "\r\n" are shown as line breaks
    QString caption;
    Icon icon = Icon::None;
    Buttons buttons = Buttons::Ok;
    Answer defaultAnswer = Answer::None;   // None: the first button
    // Captions of the Yes and No buttons when not "Sim" and "Não" (such buttons show the hand cursor).
    QString yesText = QString();
    QString noText = QString();
    // Esc or closing the box answers Cancel, whatever the buttons (a choice of "neither").
    bool closable = false;
    // The answer Esc gives when it is not the closing one (None: as closing). A question whose buttons both
    // stop a run sets the stopping one here, so Esc never lets the run go on.
    Answer escapeAnswer = Answer::None;
    // What lies behind the message (a database's own text), shown on request under it.
    QString details = QString();
};

// Shows the message modally and returns the button pressed (Esc or closing gives Cancel, or No for Yes/No).
Answer show(const Message &message, QWidget *parent = nullptr);

// Shortcuts for the usual shapes.
void inform(const QString &text, const QString &caption = QStringLiteral("Atenção"), Icon icon = Icon::Information);
void error(const QString &text, const QString &caption = QStringLiteral("Erro"));
bool confirm(const QString &text, const QString &caption = QStringLiteral("Atenção"),
             Answer defaultAnswer = Answer::Yes);
// A message with the application title as caption and no icon (the platform's plain "show message").
void showMessage(const QString &text);

using Handler = std::function<Answer(const Message &)>;
// Replaces the dialogs (tests); an empty handler restores them.
void setHandler(Handler handler);

}
