#pragma once

#include "annex_reports/AnnexChoice.h"

#include <QString>
#include <functional>
#include <vector>

class QWidget;

// The entries of the annex chooser's list, in the list's order: where a new annex is registered. An entry
// either opens its annex (the function, called with the chooser's month, entity and link and the widget
// the annex's forms open over) or names the module of the accounting product that prints it (the message).
// The chooser knows only these entries and the annexes only their AnnexChoice.
struct AnnexItem {
    QString anexo;               // column "ANEXOS"
    QString demonstrativo;       // column "DEMONSTRATIVOS"
    int imagem = 0;              // 0 a report of this module, 3 a report of another module
    bool aguarde = false;        // the waiting form stays on screen while the annex is read
    bool mostraVinculo = true;   // the link group is shown again before the annex opens
    QString mensagem = {};       // shown under the caption "Relatórios"
    std::function<void(const AnnexChoice &, QWidget *parent)> abre = {};
};

namespace annex {

const std::vector<AnnexItem> &itensAnexos();

}
