#pragma once

#include <QString>

// Where the program is installed: the accounting product's folder, which holds the executable,
// "Qorv.ini", "Compras.ini" and the duplicate-merging tool.
namespace installation {

// The executable's folder (no final separator).
QString executableFolder();
// Points the program at another product folder (tests lay one out in a temporary folder); empty restores it.
void setExecutableFolder(const QString &folder);

// The path of a file in the executable's folder, its name matched without regard to case.
QString besideExecutable(const QString &fileName);

// The product's settings file "Qorv.ini".
QString qorvIni();

}
