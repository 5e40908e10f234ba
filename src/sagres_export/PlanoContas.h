#pragma once

#include <QString>

// The court's chart structure: nine digits, one per level for levels 1 to 5, two each for levels 6 and 7.
namespace sagres {

struct NivelConta {
    QString superior;   // the parent account, before it is zero-filled to fourteen digits
    int nivel = 0;      // 1 to 7 (a level corrected down may read 0)
};

// The parent account and level of an account code, from its digits. A code longer than nine characters
// whose last rule would not apply takes the level its first nine digits give.
NivelConta nivelConta(const QString &balco);

// The one-character account type SAGRES asks for ("1" cash and banks, ..., "8" anything else).
QString TIPO_CONTA_CONTABIL(const QString &balco);

}
