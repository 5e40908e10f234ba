#pragma once

#include "registries/mappings/MappingForm.h"

// "Relacionamento das Entidades Contábeis (QORV - SAGRES)": the SAGRES code of each accounting entity
// (TABEMPRESA.CODAUDESP), the managing-unit code of the export.
class TFSagreEntidade : public registries::MappingForm {
    Q_OBJECT
public:
    explicit TFSagreEntidade(db::Connection &connection, QWidget *parent = nullptr);
};
