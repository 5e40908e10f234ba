#pragma once

#include "ui/MessageBox.h"

#include <QList>
#include <QQueue>

// Answers every message box from a script while it lives, and keeps what was shown.
// An unscripted question gets its default answer (or the first button).
class MessageRecorder {
public:
    MessageRecorder();
    ~MessageRecorder();

    void answerNext(ui::Answer answer) { m_script.enqueue(answer); }
    const QList<ui::Message> &shown() const { return m_shown; }
    QStringList texts() const;
    bool sawText(const QString &fragment) const;   // some message contains the fragment
    void clear() { m_shown.clear(); }

private:
    QQueue<ui::Answer> m_script;
    QList<ui::Message> m_shown;
};
