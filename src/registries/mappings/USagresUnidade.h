#pragma once

#include "registries/mappings/MappingForm.h"

// "Relacionamento das Unidades Orçamentárias (QORV - SAGRES)": the SAGRES code (and the name) of each
// budget unit in use in the exercise (TABUNIDADE.CODAUDESP, NOME).
class TFSagresUnidade : public registries::MappingForm {
    Q_OBJECT
public:
    explicit TFSagresUnidade(db::Connection &connection, QWidget *parent = nullptr);
};
