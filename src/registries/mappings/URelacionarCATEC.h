#pragma once

#include "registries/mappings/MappingForm.h"

class QMenu;

// "Relacionamento das Categorias Econômicas - SAGRES": the court's code of each economic category that
// commitments use (TABCATEC.COD_TCE), its sub-element picked (F2, double click) from the court's table
// of the category's element or typed through the code's mask. Salvar writes the code of every listed
// category to all categories of its element and breakdown.
class TFrmRelacionarCATEC : public registries::MappingForm {
    Q_OBJECT
public:
    explicit TFrmRelacionarCATEC(db::Connection &connection, QWidget *parent = nullptr);

    QMenu *PopupMenu1;
    void LimparaCategoriaTCE1Click();   // clears the current row's code

protected:
    bool pickCode() override;
    void loadTables() override;
    bool eventFilter(QObject *watched, QEvent *event) override;
};
