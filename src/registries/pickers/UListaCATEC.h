#pragma once

#include "registries/pickers/PickerDialog.h"

// "LISTA" of the court's expense sub-elements, kept to one element: the caller sets ELEMENTO and
// DESDOBRO (the category's breakdown, whose sub-element "0" + DESDOBRO the list opens on) and takes
// SUB and DESCRICAO after result 1.
class TFListaCATEC : public registries::PickerDialog {
    Q_OBJECT
public:
    explicit TFListaCATEC(QWidget *parent = nullptr);

    QString ELEMENTO;
    QString DESDOBRO;

protected:
    bool load() override;
};
