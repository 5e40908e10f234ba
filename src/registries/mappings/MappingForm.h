#pragma once

#include "registries/mappings/MappingCore.h"
#include "registries/mappings/MappingGrid.h"

#include <QDialog>
#include <QStringList>

class QComboBox;
class QLabel;
class QPushButton;
class QTableView;

namespace registries {

// How a mapping form looks: each form fills one of these beside its MappingDef.
struct MappingLayout {
    QString caption;         // window title
    QString title;           // the title panel pNome
    QString hintAbove;       // a line above the grid ("" for none)
    QString hintBelow;       // a line under the grid ("" for none)
    QStringList footHints;   // the key hints at the foot, e.g. "F2 - para Localizar Vinculo"
    QString okText = QStringLiteral("&OK");
    QString cancelText = QStringLiteral("&Voltar");
    QString helpTopic;   // "" with helpButton: a help button that does nothing
    bool helpButton = true;
    bool entityFilter = false;       // the " Selecione a Entidade " bar with "Filtrar"
    bool descriptionStrip = false;   // the "ROZ-OV: " strip with the court's description of the code
    ui::RowColours colours = ui::RowColours::lists();
};

// The screen every simple mapping form shares: the title panel, the optional entity filter, the editing
// grid, the description strip, Salvar and Voltar. F2 in the grid opens the form's picker instead of the
// cell editor when the form has one (pickCode). Closing with unsaved changes asks before discarding them.
// The rows are read when the form is first shown.
//
// A form is a subclass passing its MappingDef and MappingLayout (see TFSagreEntidade). One with a picker
// overrides pickCode: it fills the picker's lblStatus with core().currentName(), shows it with
// showModalFundo and hands the chosen code to takeChoice (see TFrmRelacionarFonte, TFrmRelacionarVeiculos).
// One whose codes are checked against a court table loads it in loadTables with core().loadCodeTable.
class MappingForm : public QDialog {
    Q_OBJECT
public:
    ~MappingForm() override;

    MappingCore &core() { return m_core; }
    MappingModel &model() { return *m_model; }

    QLabel *pNome;
    QComboBox *cboEnt = nullptr;         // with entityFilter
    QPushButton *BitAplicar = nullptr;   // "Filtrar", with entityFilter
    QTableView *DBGrid1;
    QLabel *lblTitulo2 = nullptr;   // with descriptionStrip
    QPushButton *btnOK;
    QPushButton *btncancelar;
    QPushButton *spHelp = nullptr;

    void btnOKClick();         // Salvar
    void btncancelarClick();   // Voltar
    void BitAplicarClick();    // Filtrar: the rows of the chosen entity ("00 - CONSOLIDADO": all)
    void reject() override;    // Voltar, Esc and the close box: asks first when changes are pending

protected:
    MappingForm(db::Connection &connection, MappingDef def, const MappingLayout &layout, QWidget *parent);

    // F2 in the grid. A form with a picker opens it and returns true; false lets F2 open the cell editor.
    virtual bool pickCode() { return false; }
    // Before the rows are read on the first show: court tables to check the codes against.
    virtual void loadTables() { }
    // After the rows were read, on the first show or by Filtrar.
    virtual void rowsOpened(bool byFilter) { Q_UNUSED(byFilter); }
    // The current row's court code becomes the picker's choice (edit, set, post; saved only by Salvar).
    void takeChoice(const QString &field, const db::Value &value);
    void refreshStrip();
    // The rows of an entity read again, or saved; what failed is told here. True when it went through.
    bool openRows(int entity);
    bool saveRows();

    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fillEntities();
    void commitCellEditor();
    bool mayDropChanges();

    MappingCore m_core;
    MappingModel *m_model;
    QString m_helpTopic;
    bool m_shown = false;
};

}
