#pragma once

#include "registries/pickers/PickerDialog.h"

namespace db {
class Connection;
}

// "SAGRES - Unidade Orçamentária": the budget units that have a SAGRES code, by name.
// The caller takes CODIGO (the unit's SAGRES code) after result 1.
class TFLUnidades : public registries::PickerDialog {
    Q_OBJECT
public:
    explicit TFLUnidades(db::Connection &connection, QWidget *parent = nullptr);

protected:
    bool load() override;

private:
    db::Connection &m_connection;
};
