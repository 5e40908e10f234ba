/*
 * Keeps a registry dialog's controls in groups that applyState enables or disables for the browse
 * and edit states. An event filter installed on each record control walks them by key. The order
 * of the addRecordControl and addFocusStop calls is the order Enter and Down follow, and Up walks
 * it backwards. A snapshot of what the editors show, taken when an edit begins, lets reject ask
 * before dropping changes. Subclasses hook in through mayLeave, controlLeft and discard.
 */
#include "registries/records/RegistryForm.h"

#include "db/Database.h"
#include "registries/DateEdit.h"
#include "registries/DiscardQuestion.h"
#include "registries/ExerciseYear.h"
#include "shell/funcoes.h"
#include "ui/DataSetGrid.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableView>

namespace registries {

RegistryForm::RegistryForm(QWidget *parent) : QDialog(parent)
{
    // Clears only the context help hint and keeps every other window flag.
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
}

void RegistryForm::addRecordControl(QWidget *control)
{
    m_recordControls.append(control);
    m_focusOrder.append(control);
    // The filter is what lets eventFilter see this control's keys and focus loss. Focus stops get
    // no filter, so their keys are not taken.
    control->installEventFilter(this);
}

void RegistryForm::addFocusStop(QWidget *control)
{
    m_focusOrder.append(control);
}

void RegistryForm::openDatesInExercise(db::Connection &connection)
{
    int year = 0;
    try {
        year = exerciseYear(connection).toInt();
    } catch (const db::Error &) {
        return;   // the calendar then opens on today's month
    }
    for (DateEdit *edit : findChildren<DateEdit *>())
        edit->setOpeningDate(DateEdit::openingDateFor(year));
}

void RegistryForm::addEditOnly(QWidget *widget)
{
    m_editOnly.append(widget);
}

void RegistryForm::addBrowseOnly(QWidget *widget)
{
    m_browseOnly.append(widget);
}

QTableView *RegistryForm::grid(ui::DataSetModel *model, const QString &objectName)
{
    auto *view = new QTableView(this);
    view->setObjectName(objectName);
    ui::bindGrid(*view, *model);
    view->verticalHeader()->hide();
    view->horizontalHeader()->setStretchLastSection(true);
    return view;
}

void RegistryForm::applyState(bool edit)
{
    // The snapshot is taken only on the change from browse to edit, so a repeated setEditState
    // during one edit still compares against what was shown when that edit began.
    if (edit && !m_editState)
        m_shownAtEdit = m_editors.shown();
    m_editState = edit;
    // The main window's menus close while the record is edited (when the form is one of its children).
    lockMainMenus(this, edit);
    for (QWidget *w : std::as_const(m_recordControls))
        w->setEnabled(edit);
    for (QWidget *w : std::as_const(m_editOnly))
        w->setEnabled(edit);
    for (QWidget *w : std::as_const(m_browseOnly))
        w->setEnabled(!edit);
}

void RegistryForm::setBrowseState()
{
    applyState(false);
}
void RegistryForm::setEditState()
{
    applyState(true);
}

void RegistryForm::reject()
{
    // Outside an edit, or when nothing shown has changed, the form is discarded and closes without
    // asking.
    if (m_editState && m_editors.shown() != m_shownAtEdit && !userAgreesToDiscard())
        return;
    discard();
    QDialog::reject();
}

bool RegistryForm::mayLeave(QWidget *, int)
{
    return true;
}
void RegistryForm::controlLeft(QWidget *) { }

void RegistryForm::moveFocus(QWidget *from, int delta)
{
    const int n = int(m_focusOrder.size());
    // indexOf gives -1 for a widget that is not in the order, so a forward step starts at the
    // first entry. Each step wraps around: with five entries, index 0 and delta -1 give (0 - 1 +
    // 5) % 5 = 4.
    int i = int(m_focusOrder.indexOf(from));
    // At most one full round is tried. When no entry is enabled, visible and focusable, the focus
    // stays where it was, and an empty order runs no step at all.
    for (int step = 0; step < n; ++step) {
        i = (i + delta + n) % n;
        QWidget *w = m_focusOrder[i];
        if (w->isEnabled() && w->isVisible() && w->focusPolicy() != Qt::NoFocus) {
            w->setFocus(delta > 0 ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return;
        }
    }
}

bool RegistryForm::eventFilter(QObject *watched, QEvent *event)
{
    auto *control = qobject_cast<QWidget *>(watched);
    if (control && m_recordControls.contains(control)) {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Down || key == Qt::Key_Up) {
                if (mayLeave(control, key))
                    moveFocus(control, key == Qt::Key_Up ? -1 : +1);
                // The key is consumed even when mayLeave refuses, so neither the control nor the
                // dialog's default button ever gets it.
                return true;
            }
        } else if (event->type() == QEvent::FocusOut && m_editState) {
            // A message box or a popup taking the focus is not the user leaving the field.
            const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
                controlLeft(control);
        }
    }
    return QDialog::eventFilter(watched, event);
}

}
