#pragma once

#include <QString>
#include <functional>
#include <vector>

class TfrmAnexosTCE;

// The entries of the annex chooser's list, in the list's order. An entry either opens its annex (the
// function, called with the chooser whose month, entity and link it reads) or names the module of the
// accounting product that prints it (the message).
struct AnnexItem {
    QString anexo;               // column "ANEXOS"
    QString demonstrativo;       // column "DEMONSTRATIVOS"
    int imagem = 0;              // 0 a report of this module, 3 a report of another module
    bool aguarde = false;        // the waiting form stays on screen while the annex is read
    bool mostraVinculo = true;   // the link group is shown again before the annex opens
    QString mensagem;            // shown under the caption "Relatórios"
    std::function<void(TfrmAnexosTCE &)> abre;
};

namespace annex {

const std::vector<AnnexItem> &itensAnexos();

}
