#pragma once

#include <QDialog>

// How a dialog of the system ended. A dialog closed by its close box or Esc counts as cancelled,
// never as Qt's 0, which here means "not shown at all" (every background level busy).
enum class ModalResult : int { None = 0, Ok = 1, Cancel = 2 };

// Ends a dialog's modal loop with the result.
inline void closeWith(QDialog &dialog, ModalResult result)
{
    dialog.done(int(result));
}

// A dialog's Qt result as the system reads it: rejected (0) is cancel.
inline ModalResult modalResultOf(int qtResult)
{
    return qtResult == QDialog::Rejected ? ModalResult::Cancel : ModalResult(qtResult);
}
