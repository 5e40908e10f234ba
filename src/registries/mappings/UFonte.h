#pragma once

#include "registries/mappings/MappingForm.h"

// "(QORV - SAGRES) Fonte de Recurso": the state's source-of-funds code of each source of funds
// (FONCODIGO.FONCODIGOTCE), typed or picked (F2) from the state's list, and its description.
class TFFonte : public registries::MappingForm {
    Q_OBJECT
public:
    explicit TFFonte(db::Connection &connection, QWidget *parent = nullptr);

protected:
    bool pickCode() override;
};
