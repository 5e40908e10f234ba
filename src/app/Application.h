#pragma once

#include <QApplication>

// The application object. An error no handler caught ends in the standard error box; the end of the
// program decided inside a handler (ProgramEnd) quits the event loop with its exit code.
class Application : public QApplication {
public:
    Application(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;
};
