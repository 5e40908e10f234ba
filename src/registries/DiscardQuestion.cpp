#include "registries/DiscardQuestion.h"

#include "ui/MessageBox.h"

namespace registries {

bool userAgreesToDiscard()
{
    // No is the default, so pressing Enter keeps the unsaved changes.
    return ui::confirm(QStringLiteral("Existem alterações que não foram salvas.\rDeseja descartá-las?"),
                       QStringLiteral("Atenção"), ui::Answer::No);
}

}
