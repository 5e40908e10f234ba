/*
 * Shows a Message either through an installed handler or as a modal QMessageBox whose buttons come
 * from the Buttons choice, with Portuguese captions unless yesText or noText replace them. show
 * keeps a list of button and answer pairs as it adds the buttons, and maps the pressed button back
 * to an Answer through it. The escape button and an optional Esc filter decide what Esc and the
 * title bar's close give. inform, error, confirm and showMessage only fill a Message and call
 * show, so a handler replaces all of them.
 */
#include "ui/MessageBox.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <memory>

namespace ui {

namespace {

Handler &handler()
{
    // There is one handler for the whole program; while it is empty, show falls through to the
    // dialog.
    static Handler h;
    return h;
}

QString lineBreaks(QString text)
{
    // "\r\n" is replaced first: turning lone "\r" into breaks first would make "a\r\nb" two breaks
    // instead of one.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    return text;
}

QMessageBox::Icon qtIcon(Icon icon)
{
    switch (icon) {
    case Icon::Information: return QMessageBox::Information;
    case Icon::Warning: return QMessageBox::Warning;
    case Icon::Error: return QMessageBox::Critical;
    case Icon::Question: return QMessageBox::Question;
    // None leaves the switch and maps to NoIcon.
    case Icon::None: break;
    }
    return QMessageBox::NoIcon;
}

}

// Esc presses one button while the title bar's close still presses the box's escape button.
class EscapePresses : public QObject {
public:
    EscapePresses(QAbstractButton *button, QObject *parent) : QObject(parent), m_button(button) { }
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent *>(event)->key() != Qt::Key_Escape)
            return false;
        m_button->click();
        return true;
    }

private:
    QAbstractButton *m_button;
};

Answer show(const Message &message, QWidget *parent)
{
    if (handler())
        return handler()(message);

    // On the heap and watched: the parent may go away while the box waits (the program ending), taking the box.
    QPointer<QMessageBox> owned =
        new QMessageBox(qtIcon(message.icon), message.caption, lineBreaks(message.text), QMessageBox::NoButton, parent);
    QMessageBox &box = *owned;
    if (!message.details.isEmpty())
        box.setDetailedText(lineBreaks(message.details));
    struct Choice {
        Answer answer;
        const char *text;
        QMessageBox::ButtonRole role;
    };
    std::vector<Choice> choices;
    switch (message.buttons) {
    case Buttons::Ok: choices = {{Answer::Ok, "OK", QMessageBox::AcceptRole}}; break;
    case Buttons::OkCancel:
        choices = {{Answer::Ok, "OK", QMessageBox::AcceptRole}, {Answer::Cancel, "Cancelar", QMessageBox::RejectRole}};
        break;
    case Buttons::YesNo:
        choices = {{Answer::Yes, "Sim", QMessageBox::YesRole}, {Answer::No, "Não", QMessageBox::NoRole}};
        break;
    case Buttons::YesNoCancel:
        choices = {{Answer::Yes, "Sim", QMessageBox::YesRole},
                   {Answer::No, "Não", QMessageBox::NoRole},
                   {Answer::Cancel, "Cancelar", QMessageBox::RejectRole}};
        break;
    }
    std::vector<std::pair<QAbstractButton *, Answer>> buttons;
    for (const Choice &c : choices) {
        QString text = QString::fromUtf8(c.text);
        const QString &own = c.answer == Answer::Yes  ? message.yesText
                             : c.answer == Answer::No ? message.noText
                                                      : QString();
        if (!own.isEmpty())
            text = own;
        QPushButton *b = box.addButton(text, c.role);
        if (!own.isEmpty()) {
            b->setCursor(Qt::PointingHandCursor);
            b->setMinimumWidth(80);
        }
        buttons.emplace_back(b, c.answer);
        // The default is the button whose answer matches defaultAnswer, or the first button when
        // it is None: confirm's default No makes "Não" the default.
        if (c.answer == message.defaultAnswer || (message.defaultAnswer == Answer::None && buttons.size() == 1))
            box.setDefaultButton(b);
    }
    // Esc answers Cancel where there is one, else the last button (No, or OK).
    QPushButton *fechar = nullptr;
    if (message.closable) {
        // A button never shown: Esc and the title bar's close press it.
        fechar = box.addButton(QStringLiteral("Fechar"), QMessageBox::RejectRole);
        fechar->hide();
        box.setEscapeButton(fechar);
    } else {
        // Otherwise the last button added is the escape one: Cancel for OkCancel and YesNoCancel,
        // No for YesNo, and OK for Ok.
        box.setEscapeButton(buttons.back().first);
    }
    for (const auto &[button, answer] : buttons)
        if (answer == message.escapeAnswer)
            box.installEventFilter(new EscapePresses(button, &box));
    box.exec();
    // The box was destroyed with its parent during exec: the answer falls back to OK for a single
    // OK button, and to Cancel otherwise.
    if (!owned)
        return message.buttons == Buttons::Ok ? Answer::Ok : Answer::Cancel;
    // From here on, the box is deleted on every return.
    const std::unique_ptr<QMessageBox> done(owned.data());
    if (fechar && box.clickedButton() == fechar)
        return Answer::Cancel;
    for (const auto &[button, answer] : buttons)
        if (box.clickedButton() == button)
            return answer;
    // When no known button was clicked, the fallback is the same as for a destroyed box.
    return message.buttons == Buttons::Ok ? Answer::Ok : Answer::Cancel;
}

void inform(const QString &text, const QString &caption, Icon icon)
{
    show({text, caption, icon, Buttons::Ok, Answer::Ok});
}

void error(const QString &text, const QString &caption)
{
    show({text, caption, Icon::Error, Buttons::Ok, Answer::Ok});
}

bool confirm(const QString &text, const QString &caption, Answer defaultAnswer)
{
    return show({text, caption, Icon::Question, Buttons::YesNo, defaultAnswer}) == Answer::Yes;
}

void showMessage(const QString &text)
{
    show({text, QApplication::applicationName(), Icon::None, Buttons::Ok, Answer::Ok});
}

void setHandler(Handler h)
{
    handler() = std::move(h);
}

}
