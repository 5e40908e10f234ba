#pragma once

#include "registries/pickers/PickerDialog.h"

// "SAGRES - Fonte de Recurso": the state's list of sources of funds ("FONTE_RECURSO_PI_2010.XML"), with
// its fields as the file defines them. A list that cannot be read is named to the user and the picker
// closes with result 2. The caller takes CODIGO after result 1.
class TFLFonte : public registries::PickerDialog {
    Q_OBJECT
public:
    explicit TFLFonte(QWidget *parent = nullptr);

    QLabel *lblFONTE;   // the record being mapped, set by the caller

protected:
    bool load() override;
};
