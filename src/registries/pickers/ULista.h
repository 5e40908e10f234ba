#pragma once

#include "registries/pickers/CourtCodeList.h"
#include "registries/pickers/PickerDialog.h"

// "LISTA": the code picker over one of the court's revenue, expense or source-of-funds tables
// (LISTA "11", "15", "08", "03", "01"; see CourtCodeList.h). A missing small table is replaced by its
// built-in list, saved for the next reader.
class TFLista : public registries::PickerDialog {
    Q_OBJECT
public:
    explicit TFLista(QWidget *parent = nullptr);

    QString LISTA;   // set by the caller before the picker is shown

    registries::ListLoad loaded() const { return m_loaded; }

protected:
    bool load() override;

private:
    registries::ListLoad m_loaded = registries::ListLoad::Missing;
};
