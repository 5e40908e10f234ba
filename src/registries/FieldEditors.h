#pragma once

#include "dataset/ClientDataSet.h"

#include <QList>
#include <QStringList>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QWidget;
class DateEdit;

namespace registries {

// The record's controls, each tied to a field: shows the record in them, and takes what was typed back
// into the record. Text edits hold typing to their width; an empty edit is a null field.
// A control the user left as it was shown gives nothing back: its field keeps its stored value, also
// one the control cannot offer (a longer code, a code the combo does not list).
class FieldEditors {
public:
    void text(QLineEdit *edit, const QString &field, int width);
    void integer(QLineEdit *edit, const QString &field);
    void date(DateEdit *edit, const QString &field);
    void combo(QComboBox *box, const QString &field, const QStringList &texts, const QStringList &codes);
    void label(QWidget *label, const QString &field);   // a QLabel or read-only QLineEdit: shown only

    void display(const dataset::ClientDataSet &record) const;
    void display(const dataset::ClientDataSet &record, const QStringList &fields) const;   // only these fields
    // Takes every control's value; false, after telling the user, when one is not a valid value.
    bool collect(dataset::ClientDataSet &record) const;
    bool collect(QWidget *control, dataset::ClientDataSet &record) const;
    QString fieldOf(const QWidget *control) const;
    // The control still shows what the record held when it was last shown.
    bool isUntouched(const QWidget *control) const;
    // What every control shows now, to tell later whether anything on screen changed.
    QStringList shown() const;

private:
    enum class Kind { Text, Integer, Date, Combo, Label };
    struct Binding {
        QWidget *widget;
        QString field;
        Kind kind;
        QStringList codes;
        int width = 0;                              // a text edit's limit for typing
        mutable std::optional<QString> displayed;   // the control's state as the record was last shown
    };
    static QString stateOf(const Binding &b);
    bool collect(const Binding &b, dataset::ClientDataSet &record) const;
    void display(const Binding &b, const dataset::ClientDataSet &record) const;

    QList<Binding> m_bindings;
};

}
