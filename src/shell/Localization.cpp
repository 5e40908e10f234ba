/*
 * Makes the program use the Brazilian Portuguese locale and installs Qt's base translations for
 * it.
 */
#include "shell/Localization.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace shell {

bool useBrazilianPortuguese(QCoreApplication &app)
{
    const QLocale brazil(QLocale::Portuguese, QLocale::Brazil);
    // The locale is set before the translation is loaded, so it applies even when the load fails.
    QLocale::setDefault(brazil);
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // The translators live as long as the application that uses them.
    auto *translator = new QTranslator(&app);
    if (!translator->load(brazil, QStringLiteral("qtbase"), QStringLiteral("_"), folder)) {
        // The translator is parented to app, so a failed load would otherwise leave an unused
        // object until exit.
        delete translator;
        return false;
    }
    app.installTranslator(translator);
    return true;
}

}
