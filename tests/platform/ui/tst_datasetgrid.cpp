/*
 * Checks ui::DataSetModel and ui::bindGrid over a three-record client data set with code, name and
 * date columns. It covers headers, cell text, background colours, the code check, two-way syncing
 * of the current record, and column widths after the data set is reloaded. fill gives the second
 * record a code the check rejects, and the third record an empty code and no date. Each test
 * builds its own data set, model and view.
 */
#include "ui/DataSetGrid.h"

#include <QTableView>
#include <QTest>

using db::Value;

// The list grid over a client dataset: what the user sees in each cell and which record is current.
class TestDataSetGrid : public QObject {
    Q_OBJECT

    static void fill(dataset::ClientDataSet &cds)
    {
        cds.setFields({dataset::stringField(QStringLiteral("CODIGO"), 8),
                       dataset::stringField(QStringLiteral("NOME"), 20),
                       dataset::typedField(QStringLiteral("DATA"), dataset::FieldType::Date)});
        cds.setRows({{Value("10000010"), Value("INSS"), Value(QDate(2013, 1, 31))},
                     {Value("99999999"), Value("OUTRO"), Value()},
                     {Value(), Value("SEM CODIGO"), Value()}});
    }

private slots:
    void cellsAndColours()
    {
        dataset::ClientDataSet cds;
        fill(cds);
        // Each entry pairs a field with a header, and an empty header falls back to the field
        // name. Only listed fields become columns, so column 1 is DATA.
        ui::DataSetModel model(
            cds, {{QStringLiteral("CODIGO"), QStringLiteral(" Código")}, {QStringLiteral("DATA"), QString()}});
        // Codes this predicate rejects, and empty codes, are painted ui::missingCode.
        model.setCodeCheck(QStringLiteral("CODIGO"), [](const QString &code) { return code == u"10000010"; });
        QCOMPARE(model.rowCount(), 3);
        QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral(" Código"));
        QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("DATA"));
        // Dates are displayed as dd/MM/yyyy.
        QCOMPARE(model.index(0, 1).data().toString(), QStringLiteral("31/01/2013"));
        // Rows alternate between two background colours. A code that passes the check keeps its
        // row's colour.
        QCOMPARE(model.index(0, 1).data(Qt::BackgroundRole).value<QColor>(), QColor(0xDA, 0xDA, 0xC5));
        QCOMPARE(model.index(1, 1).data(Qt::BackgroundRole).value<QColor>(), QColor(0xF9, 0xF9, 0xF7));
        QCOMPARE(model.index(0, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(0xDA, 0xDA, 0xC5));
        QCOMPARE(model.index(1, 0).data(Qt::BackgroundRole).value<QColor>(), ui::missingCode);   // not in the table
        QCOMPARE(model.index(2, 0).data(Qt::BackgroundRole).value<QColor>(), ui::missingCode);   // empty
        // searches() switches to another palette, and row 2 then gets a colour of its own.
        model.setColours(ui::RowColours::searches());
        QCOMPARE(model.index(2, 1).data(Qt::BackgroundRole).value<QColor>(), QColor(0xEF, 0xEF, 0xE6));
    }

    void currentRecordFollowsTheGrid()
    {
        dataset::ClientDataSet cds;
        fill(cds);
        ui::DataSetModel model(cds, {{QStringLiteral("NOME"), QString()}});
        QTableView view;
        ui::bindGrid(view, model);
        view.resize(300, 200);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));

        // Setting the view's current index moves the data set's current record, and cds.first()
        // moves the view back to row 0.
        view.setCurrentIndex(model.index(2, 0));
        QCOMPARE(cds.text(QStringLiteral("NOME")), QStringLiteral("SEM CODIGO"));
        cds.first();
        QCOMPARE(view.currentIndex().row(), 0);
        cds.setIndexFieldNames(QStringLiteral("NOME"));   // the grid follows a new order, same record
        QCOMPARE(model.index(0, 0).data().toString(), QStringLiteral("INSS"));
        // recNo counts from 1, while view rows count from 0.
        QCOMPARE(view.currentIndex().row(), cds.recNo() - 1);

        // The current row is painted in the highlight colour.
        const QRect cell = view.visualRect(view.currentIndex());
        // The pixel sampled sits two pixels inside the left edge of the current cell, at its
        // vertical centre.
        const QImage shot = view.viewport()->grab().toImage();
        QCOMPARE(shot.pixelColor(cell.left() + 2, cell.center().y()), QColor(0xFF, 0xB6, 0x6C));
    }

    // A long name is shown whole on one line, also after the rows are read again.
    void columnsTakeTheirContentsWidth()
    {
        dataset::ClientDataSet cds;
        fill(cds);
        // The third value, 40, fixes CODIGO's width. NOME has no width given, so it is sized to
        // its contents.
        ui::DataSetModel model(cds, {{QStringLiteral("CODIGO"), QString(), 40}, {QStringLiteral("NOME"), QString()}});
        QTableView view;
        ui::bindGrid(view, model);
        const QString longName = QStringLiteral("MARIA DA CONCEIÇÃO ASSUNÇÃO ÁVILA");
        // close, setFields and setRows replace the data the model already shows, so the width
        // checks below hold after a reload.
        cds.close();
        cds.setFields(
            {dataset::stringField(QStringLiteral("CODIGO"), 8), dataset::stringField(QStringLiteral("NOME"), 60)});
        cds.setRows({{Value("1"), Value(longName)}});
        QVERIFY(!view.wordWrap());
        QCOMPARE(view.columnWidth(0), 40);   // a width of its own is kept
        QVERIFY(view.columnWidth(1) >= view.fontMetrics().horizontalAdvance(longName));
    }
};

QTEST_MAIN(TestDataSetGrid)
#include "tst_datasetgrid.moc"
