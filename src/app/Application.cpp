/*
 * Sets up the application object, turns exceptions that escape event handlers into the standard
 * error box or an exit, and routes SIGTERM and SIGINT through the event loop.
 * blockTerminationSignals must run before any thread starts. quitOnTerminationSignals then reads
 * the signals from a signalfd, so endOnTerminationSignal runs on the GUI thread and records the
 * request for terminationRequested.
 */
#include "app/Application.h"

#include "db/Database.h"
#include "shell/ErroPadrao.h"
#include "shell/Localization.h"
#include "shell/ProgramEnd.h"

#include <QSocketNotifier>
#include <csignal>
#include <sys/signalfd.h>
#include <unistd.h>

namespace {
bool g_terminationRequested = false;

sigset_t terminationSignals()
{
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGINT);
    return set;
}
}

Application::Application(int &argc, char **argv) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("ROZ-OV"));
    shell::useBrazilianPortuguese(*this);
}

bool Application::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const ProgramEnd &end) {
        exit(end.exitCode());
    } catch (const db::Error &e) {
        showStandardError(e);
    } catch (const std::exception &e) {
        showStandardError(QString::fromLocal8Bit(e.what()));
    }
    // After a caught error the event is reported as not handled.
    return false;
}

void Application::blockTerminationSignals()
{
    const sigset_t set = terminationSignals();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

void Application::quitOnTerminationSignals()
{
    const sigset_t set = terminationSignals();
    // signalfd receives only signals that are blocked, hence the earlier mask; if it cannot be
    // created, no notifier is set up.
    const int fd = signalfd(-1, &set, SFD_CLOEXEC | SFD_NONBLOCK);
    if (fd < 0)
        return;
    auto *notifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, [fd] {
        signalfd_siginfo info;
        // Drains every queued record so the notifier does not fire again for the same signals; the
        // non-blocking read ends the loop once none are left.
        while (::read(fd, &info, sizeof info) == sizeof info) { }
        endOnTerminationSignal();
    });
}

void Application::endOnTerminationSignal()
{
    g_terminationRequested = true;
    closeAllWindows();
    exit(0);
}

bool Application::terminationRequested()
{
    return g_terminationRequested;
}
