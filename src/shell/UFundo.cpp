#include "shell/UFundo.h"

#include "shell/ErroPadrao.h"
#include "ui/Screen.h"

#include <QGuiApplication>
#include <QPalette>
#include <QScreen>
#include <array>
#include <exception>

namespace {

constexpr int levels = 5;

std::array<TFrmFundo *, levels> &globals()
{
    static std::array<TFrmFundo *, levels> forms{};
    return forms;
}

}

TFrmFundo::TFrmFundo(int level) : QDialog(nullptr, Qt::Dialog | Qt::FramelessWindowHint), m_level(level)
{
    Q_ASSERT(level >= 1 && level <= levels);
    globals()[level - 1] = this;

    setWindowOpacity(200.0 / 255.0);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(83, 83, 83));
    setPalette(p);
    setAutoFillBackground(true);
    setGeometry(ui::workArea());

    Timer1.setSingleShot(true);
    Timer1.setInterval(level >= 4 ? 50 : 100);
    connect(&Timer1, &QTimer::timeout, this, &TFrmFundo::Timer1Timer);
}

TFrmFundo::~TFrmFundo()
{
    if (globals()[m_level - 1] == this)
        globals()[m_level - 1] = nullptr;
}

void TFrmFundo::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    Timer1.start();
}

void TFrmFundo::hideEvent(QHideEvent *event)
{
    Timer1.stop();
    QDialog::hideEvent(event);
}

void TFrmFundo::Timer1Timer()
{
    if (!X) {
        closeWith(*this, ModalResult::Cancel);
        return;
    }
    // While it is shown the form belongs to its background, so the window system keeps it above it;
    // afterwards it goes back to its owner.
    QWidget *owner = X->parentWidget();
    const Qt::WindowFlags flags = X->windowFlags();
    int result = QDialog::Rejected;
    try {
        X->setParent(this, flags);
        result = X->exec();
    } catch (const std::exception &e) {
        // The form could not be shown (say, a table file it loads is damaged): tell the user, end as cancelled.
        showStandardError(QString::fromStdString(e.what()));
        result = QDialog::Rejected;
    }
    X->setParent(owner, flags);
    done(int(modalResultOf(result)));
}

TFrmFundo *FrmFundoNivel(int level)
{
    return level >= 1 && level <= levels ? globals()[level - 1] : nullptr;
}

ModalResult ShowModalFundo(QDialog &form)
{
    int level = 1;
    while (level <= levels && globals()[level - 1])
        ++level;
    if (level > levels)
        return ModalResult::None;

    TFrmFundo background(level);
    background.X = &form;
    return modalResultOf(background.exec());
}
