#pragma once

#include "registries/mappings/MappingForm.h"

class QLabel;
class QMenu;
class QPushButton;

// "Relacionamento das Tabelas": the court's code (COD_TCE) and export flag (EXP_TCE) of the
// extra-budget revenue and expense records, the budget revenue records and the revenue deductions.
// Each menu entry opens it on one tab, and it never shows another: a tab is one configuration of the
// mapping base (its statement, grid, court table and picker list).
class TFM9 : public registries::MappingForm {
    Q_OBJECT
public:
    enum class Aba { tReceita, tDespesa, tabOrcamentaria, tabDeducao };

    TFM9(db::Connection &connection, Aba aba, QWidget *parent = nullptr);

    Aba aba() const { return m_aba; }

    QPushButton *BitMarcar = nullptr;        // "Marcar Todos" (not on the deductions' tab)
    QPushButton *BitDesmar = nullptr;        // "Desmarcar Todos"
    QPushButton *BitClassificar = nullptr;   // "Classificação Automática", budget revenue only
    QLabel *lblCorrigido = nullptr;          // budget revenue only: codes were corrected on showing
    QMenu *PopupMenu1 = nullptr;             // marks or clears every row, then saves

    void marcaTodos(bool marca);   // EXP_TCE "S" or "N" on every row; saved by Salvar
    void BitClassificarClick();

protected:
    bool pickCode() override;
    void loadTables() override;
    void rowsOpened(bool byFilter) override;

private:
    void corrigeCodigos(bool byFilter);
    void salvaSeFaltamCodigos();

    Aba m_aba;
};
