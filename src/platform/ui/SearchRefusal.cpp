/*
 * Recognises a refused search text by its error type and tells the user which characters to
 * remove, separated by commas; the "\r\r" becomes a blank line in the message.
 */
#include "ui/SearchRefusal.h"

#include "db/Database.h"
#include "ui/MessageBox.h"

namespace ui {

bool tellSearchTextRefused(const db::Error &error)
{
    const auto *refused = dynamic_cast<const db::TextRefused *>(&error);
    if (!refused)
        return false;
    inform(QStringLiteral("O texto pesquisado contém caracteres que o banco de dados não aceita: %1.\r\r"
                          "Retire-os e pesquise novamente.")
               .arg(refused->characters().join(QStringLiteral(", "))),
           QStringLiteral("Atenção"), Icon::Warning);
    return true;
}

}
