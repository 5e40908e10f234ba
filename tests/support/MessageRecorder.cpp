/*
 * Records every message box shown while a MessageRecorder lives and answers it. The answer is
 * taken from the queued script first, then from the message's own default, then Ok for Ok and
 * OkCancel boxes, and Yes for any other buttons. The destructor clears the handler.
 */
#include "MessageRecorder.h"

MessageRecorder::MessageRecorder()
{
    ui::setHandler([this](const ui::Message &m) {
        m_shown.append(m);
        if (!m_script.isEmpty())
            return m_script.dequeue();
        if (m.defaultAnswer != ui::Answer::None)
            return m.defaultAnswer;
        switch (m.buttons) {
        case ui::Buttons::Ok:
        case ui::Buttons::OkCancel: return ui::Answer::Ok;
        default: return ui::Answer::Yes;
        }
    });
}

MessageRecorder::~MessageRecorder()
{
    ui::setHandler({});
}

QStringList MessageRecorder::texts() const
{
    QStringList out;
    for (const auto &m : m_shown)
        out << m.text;
    return out;
}

bool MessageRecorder::sawText(const QString &fragment) const
{
    for (const auto &m : m_shown)
        if (m.text.contains(fragment))
            return true;
    return false;
}
