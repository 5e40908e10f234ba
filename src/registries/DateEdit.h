#pragma once

#include <QDate>
#include <QLineEdit>

// A date typed as "dd/mm/yyyy", which may stay empty, with a calendar button.
class DateEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit DateEdit(QWidget *parent = nullptr);

    bool isBlank() const;              // no digit typed
    QDate date() const;                // invalid when blank or not a date
    void setDate(const QDate &date);   // an invalid date empties the edit
    // The width that shows a whole date beside the calendar button, within the edit's margins and frame.
    int wholeDateWidth() const;

    // The month the calendar shows when the edit is empty (otherwise today's).
    void setOpeningDate(const QDate &date) { m_opening = date; }
    // Today's day and month in the exercise's year: where an empty date of that exercise opens.
    static QDate openingDateFor(int exerciseYear, const QDate &today = QDate::currentDate());
    void showCalendar();

protected:
    void focusInEvent(QFocusEvent *event) override;

private:
    QDate m_opening;
};
