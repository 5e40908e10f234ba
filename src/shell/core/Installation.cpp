/*
 * Resolves the product folder, the executable's own unless setExecutableFolder gave another, and
 * finds files in it by name through ini::findFile.
 */
#include "shell/core/Installation.h"

#include "ini/IniFile.h"

#include <QCoreApplication>

namespace installation {

namespace {
QString &overriddenFolder()
{
    static QString folder;
    return folder;
}
}

QString executableFolder()
{
    if (!overriddenFolder().isEmpty())
        return overriddenFolder();
    return QCoreApplication::applicationDirPath();
}

void setExecutableFolder(const QString &folder)
{
    // Trailing slashes are chopped but a lone "/" is kept, so "/opt/x//" is stored as "/opt/x".
    overriddenFolder() = folder;
    while (overriddenFolder().size() > 1 && overriddenFolder().endsWith(u'/'))
        overriddenFolder().chop(1);
}

QString besideExecutable(const QString &fileName)
{
    return ini::findFile(executableFolder(), fileName);
}

QString qorvIni()
{
    return besideExecutable(QStringLiteral("Qorv.ini"));
}

}
