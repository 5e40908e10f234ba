#pragma once

#include "registries/mappings/MappingForm.h"

// "Relacionamento dos Veículos com as Unidades Orçamentárias": the budget unit (its SAGRES code, picked
// with F2) of each active vehicle and whether it goes to the court (VEICULO.CODAUDESP, EXP_TCE).
class TFrmRelacionarVeiculos : public registries::MappingForm {
    Q_OBJECT
public:
    explicit TFrmRelacionarVeiculos(db::Connection &connection, QWidget *parent = nullptr);

protected:
    bool pickCode() override;
};
