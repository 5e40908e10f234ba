#pragma once

class QCoreApplication;

namespace shell {

// The program speaks Brazilian Portuguese whatever the machine's language: numbers, dates and sizes
// through the default locale, and Qt's own dialogs (file, print, folder) through its translations.
// Returns false when Qt's Portuguese translations are not installed (the program still runs).
bool useBrazilianPortuguese(QCoreApplication &app);

}
