#pragma once

#include "registries/mappings/MappingForm.h"

// "Relacionamento dos Vinculos de Aplicação com a Tabelas do SAGRES": the court's source-of-funds code
// of each vínculo (VINCODIGO.VINCODIGO_TCE), typed or picked (F2) from the court's table.
class TFrmRelacionarFonte : public registries::MappingForm {
    Q_OBJECT
public:
    explicit TFrmRelacionarFonte(db::Connection &connection, QWidget *parent = nullptr);

protected:
    bool pickCode() override;
    void loadTables() override;
};
