#pragma once

#include "dataset/ClientDataSet.h"
#include "db/Sql.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class QTableView;
namespace db {
class Connection;
}
namespace ui {
class DataSetModel;
}

// The generic lookup "Cosulta ...": every column of the caller's statement in a grid, searched by the
// code containing the typed text. "&OK" ends with 1, "&Voltar" (or Esc) with 2.
class TfrmCosulta : public QDialog {
    Q_OBJECT
public:
    explicit TfrmCosulta(db::Connection &connection, QWidget *parent = nullptr);

    // The base statement and the searched expression (our own SQL, never typed text).
    QString filtro;
    QString campo;

    QLineEdit *ED;
    QPushButton *SpeedButton1;
    QTableView *DBGrid1;
    QPushButton *btnOK;
    QPushButton *btncancelar;

    const dataset::ClientDataSet &cds() const { return m_rows; }
    void SpeedButton1Click();

protected:
    void showEvent(QShowEvent *event) override;
    void reject() override;

private:
    void abre(const db::Sql &sql);

    db::Connection &m_connection;
    dataset::ClientDataSet m_rows;
    ui::DataSetModel *m_model = nullptr;
};
