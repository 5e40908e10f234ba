/*
 * Binds form controls to dataset fields and moves values both ways. display writes a record's
 * values into the controls and remembers what each control then shows; collect writes back only
 * the controls whose state has changed since then. Each binding's kind decides how its value is
 * shown and read, and a combo keeps a parallel list of codes, so its index stands for a code.
 * display must come before collect: a control that was never displayed counts as touched and is
 * always written.
 */
#include "registries/FieldEditors.h"

#include "registries/DateEdit.h"
#include "ui/MessageBox.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <algorithm>

namespace registries {

void FieldEditors::text(QLineEdit *edit, const QString &field, int width)
{
    edit->setMaxLength(width);
    // A longer stored value widened the limit to show it whole; once what the user made of it fits,
    // typing is held to the width again.
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit, width](const QString &t) {
        // Example: a width of 10 and a stored value of 14 characters set the limit to 14; once an
        // edit leaves 10 or fewer characters, the limit is 10 again.
        if (t.size() <= width)
            edit->setMaxLength(width);
    });
    m_bindings.append({edit, field, Kind::Text, {}, width, {}});
}

void FieldEditors::integer(QLineEdit *edit, const QString &field)
{
    // The pattern allows an optional minus and up to nine digits, so a typed value stays within
    // int; a lone "-" passes the validator but fails the parse in collect.
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?[0-9]{0,9}")), edit));
    m_bindings.append({edit, field, Kind::Integer, {}, 0, {}});
}

void FieldEditors::date(DateEdit *edit, const QString &field)
{
    m_bindings.append({edit, field, Kind::Date, {}, 0, {}});
}

void FieldEditors::combo(QComboBox *box, const QString &field, const QStringList &texts, const QStringList &codes)
{
    box->clear();
    box->addItems(texts);
    box->setCurrentIndex(-1);
    m_bindings.append({box, field, Kind::Combo, codes, 0, {}});
}

void FieldEditors::label(QWidget *label, const QString &field)
{
    m_bindings.append({label, field, Kind::Label, {}, 0, {}});
}

QString FieldEditors::fieldOf(const QWidget *control) const
{
    for (const Binding &b : m_bindings)
        if (b.widget == control)
            return b.field;
    return {};
}

bool FieldEditors::isUntouched(const QWidget *control) const
{
    for (const Binding &b : m_bindings)
        if (b.widget == control)
            return b.displayed && stateOf(b) == *b.displayed;
    return false;
}

QString FieldEditors::stateOf(const Binding &b)
{
    if (auto *box = qobject_cast<QComboBox *>(b.widget))
        return QString::number(box->currentIndex());
    if (auto *edit = qobject_cast<QLineEdit *>(b.widget))
        return edit->text();
    if (auto *l = qobject_cast<QLabel *>(b.widget))
        return l->text();
    return {};
}

QStringList FieldEditors::shown() const
{
    QStringList out;
    for (const Binding &b : m_bindings)
        out << stateOf(b);
    return out;
}

void FieldEditors::display(const Binding &b, const dataset::ClientDataSet &record) const
{
    const db::Value v = record.value(b.field);
    switch (b.kind) {
    case Kind::Text: {
        auto *edit = static_cast<QLineEdit *>(b.widget);
        const QString t = v.toString();
        // A stored value longer than the width is shown whole; the textEdited handler narrows the
        // limit again.
        edit->setMaxLength(std::max(b.width, int(t.size())));
        edit->setText(t);
        break;
    }
    case Kind::Integer: static_cast<QLineEdit *>(b.widget)->setText(v.toString()); break;
    case Kind::Date: static_cast<DateEdit *>(b.widget)->setDate(v.toDate()); break;
    case Kind::Combo: {
        auto *box = static_cast<QComboBox *>(b.widget);
        const int i = int(b.codes.indexOf(v.toString()));
        box->setCurrentIndex(i);
        // A stored code the list does not offer is shown as it is, and kept until another is picked.
        box->setPlaceholderText(i < 0 ? v.toString() : QString());
        break;
    }
    case Kind::Label:
        if (auto *l = qobject_cast<QLabel *>(b.widget))
            l->setText(v.toString());
        else if (auto *e = qobject_cast<QLineEdit *>(b.widget))
            e->setText(v.toString());
        break;
    }
    // The snapshot is taken after the control is filled, so isUntouched compares against exactly
    // what was shown.
    b.displayed = stateOf(b);
}

void FieldEditors::display(const dataset::ClientDataSet &record) const
{
    for (const Binding &b : m_bindings)
        display(b, record);
}

void FieldEditors::display(const dataset::ClientDataSet &record, const QStringList &fields) const
{
    for (const Binding &b : m_bindings)
        if (fields.contains(b.field, Qt::CaseInsensitive))
            display(b, record);
}

bool FieldEditors::collect(const Binding &b, dataset::ClientDataSet &record) const
{
    // Untouched: the field keeps what it holds, whatever the control could show or offer of it.
    if (isUntouched(b.widget))
        return true;
    switch (b.kind) {
    case Kind::Text: {
        const QString t = static_cast<QLineEdit *>(b.widget)->text();
        // An empty text is written as a null value, not an empty string.
        record.setValue(b.field, t.isEmpty() ? db::Value() : db::Value(t));
        return true;
    }
    case Kind::Integer: {
        const QString t = static_cast<QLineEdit *>(b.widget)->text().trimmed();
        if (t.isEmpty()) {
            record.setValue(b.field, {});
            return true;
        }
        bool ok = false;
        const qint64 n = t.toLongLong(&ok);
        // A lone "-" gets here: the error leaves the field as it was and stops the collecting.
        if (!ok) {
            ui::error(QStringLiteral("'%1' não é um valor inteiro válido.").arg(t));
            return false;
        }
        record.setValue(b.field, n);
        return true;
    }
    case Kind::Date: {
        auto *edit = static_cast<DateEdit *>(b.widget);
        if (edit->isBlank()) {
            record.setValue(b.field, {});
            return true;
        }
        // A date made of digits that is not a real one, such as 31/02/2020, is refused.
        if (!edit->date().isValid()) {
            ui::error(QStringLiteral("'%1' não é uma data válida.").arg(edit->text()));
            return false;
        }
        record.setValue(b.field, edit->date());
        return true;
    }
    case Kind::Combo: {
        const int i = static_cast<QComboBox *>(b.widget)->currentIndex();
        // Index -1 with the placeholder shown counts as untouched and never reaches here, so a
        // stored unknown code is kept; an index beyond the codes writes null.
        record.setValue(b.field, i < 0 || i >= b.codes.size() ? db::Value() : db::Value(b.codes[i]));
        return true;
    }
    case Kind::Label: return true;
    }
    return true;
}

bool FieldEditors::collect(dataset::ClientDataSet &record) const
{
    // Nothing is written unless the record is being edited, and that counts as success.
    if (!record.isEditing())
        return true;
    for (const Binding &b : m_bindings)
        if (!collect(b, record))
            return false;
    return true;
}

bool FieldEditors::collect(QWidget *control, dataset::ClientDataSet &record) const
{
    if (!record.isEditing())
        return true;
    for (const Binding &b : m_bindings)
        if (b.widget == control)
            return collect(b, record);
    return true;
}

}
