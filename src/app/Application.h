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
    void quitOnTerminationSignals();
    // What a termination signal does: the windows are asked to close (the export form takes it as
    // "Cancelar"), then every event loop ends, also the modal one of a message box, whatever a window
    // answered (quit() would let a window that refuses to close keep the program alive).
    static void endOnTerminationSignal();
    static bool terminationRequested();
};
