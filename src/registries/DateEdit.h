#pragma once

#include <QDate>
#include <QLineEdit>

// A date typed as "dd/mm/yyyy", which may stay empty, with a calendar button.
class DateEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit DateEdit(QWidget *parent = nullptr);

    bool isBlank() const;               // no digit typed
    QDate date() const;                 // invalid when blank or not a date
    void setDate(const QDate &date);    // an invalid date empties the edit

protected:
    void focusInEvent(QFocusEvent *event) override;

private:
    void showCalendar();
};
