#pragma once

#include "shell/ModalResult.h"

#include <QDialog>
#include <QTimer>

// A dark translucent form over the desktop's work area, one per nesting level (1 to 5), that shows
// its foreground form from a one-shot timer once it is itself on screen, and ends with that form's result.
class TFrmFundo : public QDialog {
    Q_OBJECT
public:
    explicit TFrmFundo(int level);   // stores itself in the level's global
    ~TFrmFundo() override;           // empties the level's global

    int level() const { return m_level; }

    QDialog *X = nullptr;   // the foreground form to show
    QTimer Timer1;          // 100 ms for levels 1 to 3, 50 ms for levels 4 and 5

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void Timer1Timer();

    int m_level;
};

// The level's background while it is in use, else nullptr (level 1 to 5).
TFrmFundo *FrmFundoNivel(int level);

// Shows the created form modally over the first free background level and returns how it closed;
// ModalResult::None, without showing anything, when all five levels are busy. The form stays alive
// (the caller frees it), so its public fields can be read afterwards.
ModalResult ShowModalFundo(QDialog &form);
