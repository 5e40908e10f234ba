// The program speaks Brazilian Portuguese on a machine set to any language.
#include "shell/Localization.h"

#include <QApplication>
#include <QDate>
#include <QLocale>
#include <QTest>

class tst_localization : public QObject {
    Q_OBJECT
private slots:
    void numbersDatesAndQtDialogs();
};

void tst_localization::numbersDatesAndQtDialogs()
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QVERIFY(shell::useBrazilianPortuguese(*qApp));
    const QLocale l;
    QCOMPARE(l.toString(1234.5, 'f', 2), QStringLiteral("1.234,50"));
    QCOMPARE(l.toString(QDate(2026, 12, 12), QLocale::ShortFormat), QStringLiteral("12/12/2026"));
    QCOMPARE(l.monthName(3), QStringLiteral("março"));
    // Qt's own dialogs: the file dialog's and the buttons' texts come translated.
    QCOMPARE(QCoreApplication::translate("QFileDialog", "File &name:"), QStringLiteral("&Nome do arquivo:"));
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancelar"));
}

QTEST_MAIN(tst_localization)
#include "tst_localization.moc"
