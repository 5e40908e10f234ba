#pragma once

#include <QWidget>

class QLabel;

// The waiting form shown while a long query runs: only its pictures and the text "Aguarde..." show.
// Create it owned by the calling form, showNow(), run the query, delete it.
class Tfrmaguarde : public QWidget {
    Q_OBJECT
public:
    explicit Tfrmaguarde(QWidget *owner = nullptr);

    // Shows and paints the form at once, without running any user input, so it is on screen before
    // the query blocks the program.
    void showNow();

    QLabel *pST;

protected:
    void paintEvent(QPaintEvent *event) override;
};
