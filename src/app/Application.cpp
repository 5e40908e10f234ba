#include "app/Application.h"

#include "db/Database.h"
#include "shell/ErroPadrao.h"
#include "shell/ProgramEnd.h"

Application::Application(int &argc, char **argv) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("ROZ-OV"));
}

bool Application::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const ProgramEnd &end) {
        exit(end.exitCode());
    } catch (const db::Error &e) {
        showStandardError(e.message());
    } catch (const std::exception &e) {
        showStandardError(QString::fromLocal8Bit(e.what()));
    }
    return false;
}
