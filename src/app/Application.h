#pragma once

#include <QApplication>

// The application object. An error no handler caught ends in the standard error box; the end of the
// program decided inside a handler (ProgramEnd) quits the event loop with its exit code.
class Application : public QApplication {
public:
    Application(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;

    // SIGTERM and SIGINT close the program through the event loop, so the databases are detached as on "Sair".
    // Blocked from the start of main in every thread (the database engine's threads inherit the mask and are
    // never interrupted by them); then read here as events.
    static void blockTerminationSignals();
    // Quits every event loop, also the modal one of a message box (which then takes its default answer);
    // the program then ends without entering its main loop.
    void quitOnTerminationSignals();
    static bool terminationRequested();
};
