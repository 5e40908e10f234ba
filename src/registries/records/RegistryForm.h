#pragma once

#include "registries/FieldEditors.h"

#include <QDialog>
#include <QList>

class QAbstractButton;
class QPushButton;
class QTableView;

namespace db {
class Connection;
}

namespace ui {
class DataSetModel;
}

namespace registries {

// The screen side every registry form shares: the browse and edit states as explicit groups of
// controls, and the keys of the record's controls (Enter and Down go to the next field, Up to the
// previous one; Enter never presses a button).
class RegistryForm : public QDialog {
    Q_OBJECT
public:
    bool isEditState() const { return m_editState; }

    // Browse state: the record's controls locked, Ok and Cancelar (and the pick buttons) disabled,
    // the other buttons enabled. Edit state: the reverse. The help button and the lists stay as they are.
    void setBrowseState();
    void setEditState();

    const QList<QWidget *> &recordControls() const { return m_recordControls; }

    // Voltar, Esc and the close box: when something shown changed since the edit began (typed, or filled
    // by a check or a search) the user is asked first, and a No keeps the form open with it; otherwise
    // the edit is dropped (discard) and the form closes.
    void reject() override;

protected:
    explicit RegistryForm(QWidget *parent = nullptr);

    void addRecordControl(QWidget *control);   // in the order Enter walks them
    // A control Enter reaches after the record controls added before it, without keys of its own.
    void addFocusStop(QWidget *control);
    // Empty date edits of the form open their calendar in the exercise's year.
    void openDatesInExercise(db::Connection &connection);
    void addEditOnly(QWidget *widget);
    void addBrowseOnly(QWidget *widget);
    // A list grid over a dataset, painted in the model's colours.
    QTableView *grid(ui::DataSetModel *model, const QString &objectName);

    // Drops the unsaved edit and what the form holds open, as the form closes.
    virtual void discard() { }

    // Leaving a control by Enter, Down or Up; false keeps the focus there (the key is abandoned).
    virtual bool mayLeave(QWidget *control, int key);
    // A record control lost the focus in edit state (the checks on exit).
    virtual void controlLeft(QWidget *control);

    bool eventFilter(QObject *watched, QEvent *event) override;
    void moveFocus(QWidget *from, int delta);

    FieldEditors m_editors;

private:
    void applyState(bool edit);

    bool m_editState = false;
    QStringList m_shownAtEdit;   // what the record's controls showed when the edit began
    QList<QWidget *> m_recordControls;
    QList<QWidget *> m_focusOrder;   // the record controls and the focus stops, in Enter's order
    QList<QWidget *> m_editOnly;
    QList<QWidget *> m_browseOnly;
};

}
