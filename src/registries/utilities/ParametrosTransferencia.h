#pragma once

#include <QString>

// The transfer parameters of "TCEPIPARAM.ini" (section "PCEPI") in the year's data folder. Writing
// changes only their own four lines: the export's keys of the same section stay as they are.
namespace registries {

struct ParametrosTransferencia {
    QString ente;             // ENTE_TRANS: the SAGRES code of the transferring unit (the council)
    QString receita;          // CAM_REC_EXTRA
    QString despesa;          // CAM_DEP_EXTRA
    bool licitacao = false;   // LICITACAO "1" / "0"

    // The file in the year's data folder.
    static QString arquivo();
    static ParametrosTransferencia le(const QString &arquivo);
    void grava(const QString &arquivo) const;
};

}
