#include "registries/DateEdit.h"

#include <QAction>
#include <QCalendarWidget>
#include <QStyle>
#include <QVBoxLayout>

DateEdit::DateEdit(QWidget *parent) : QLineEdit(parent)
{
    setInputMask(QStringLiteral("99/99/9999;_"));
    QAction *calendar =
        addAction(style()->standardIcon(QStyle::SP_FileDialogDetailedView), QLineEdit::TrailingPosition);
    connect(calendar, &QAction::triggered, this, &DateEdit::showCalendar);
    // The whole date and the calendar button stay visible however a long text beside it widens the row.
    setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 2 * height());
}

bool DateEdit::isBlank() const
{
    for (const QChar c : text())
        if (c.isDigit())
            return false;
    return true;
}

QDate DateEdit::date() const
{
    return QDate::fromString(text(), QStringLiteral("dd/MM/yyyy"));
}

void DateEdit::setDate(const QDate &date)
{
    setText(date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")) : QString());
    if (!date.isValid())
        setCursorPosition(0);
}

int DateEdit::wholeDateWidth() const
{
    // QLineEdit's own size hint holds 17 "x" beside its margins, the calendar button and the frame: the
    // same with the date in place of the "x", and a little room for the cursor after the last digit.
    const QFontMetrics fm = fontMetrics();
    return sizeHint().width() - 17 * fm.horizontalAdvance(u'x') + fm.horizontalAdvance(QStringLiteral("00/00/0000"))
           + 2 * style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, this) + 2;
}

void DateEdit::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    // An empty date is typed from its first digit, wherever the cursor was left.
    if (isBlank())
        setCursorPosition(0);
}

QDate DateEdit::openingDateFor(int exerciseYear, const QDate &today)
{
    if (exerciseYear <= 0)
        return today;
    const QDate first(exerciseYear, today.month(), 1);
    return QDate(exerciseYear, today.month(), qMin(today.day(), first.daysInMonth()));
}

void DateEdit::showCalendar()
{
    if (isReadOnly() || !isEnabled())
        return;
    auto *popup = new QWidget(this, Qt::Popup);
    popup->setAttribute(Qt::WA_DeleteOnClose);
    auto *layout = new QVBoxLayout(popup);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *calendar = new QCalendarWidget(popup);
    if (date().isValid())
        calendar->setSelectedDate(date());
    else if (m_opening.isValid())
        calendar->setCurrentPage(m_opening.year(), m_opening.month());
    layout->addWidget(calendar);
    connect(calendar, &QCalendarWidget::activated, this, [this, popup](const QDate &d) {
        setDate(d);
        popup->close();
    });
    connect(calendar, &QCalendarWidget::clicked, this, [this, popup](const QDate &d) {
        setDate(d);
        popup->close();
    });
    popup->move(mapToGlobal(QPoint(0, height())));
    popup->show();
}
