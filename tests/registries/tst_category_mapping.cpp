// The economic category mapping driven through its widgets (offscreen) against a test database: the
// categories commitments use, codes painted and described from the court's sub-element table, the
// sub-element picker kept to the category's element and opened on its breakdown, typed codes checked,
// and the save that writes each listed code to every category of its element and breakdown at once.
#include "registries/mappings/URelacionarCATEC.h"
#include "registries/pickers/UListaCATEC.h"
#include "shell/core/TabelaTce.h"

#include "MappingFormCells.h"
#include "RegistryFixture.h"
#include "support/MessageRecorder.h"
#include "support/WhenShown.h"
#include "support/WholeColumn.h"

#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QtTest>
#include <functional>

namespace {

int rowOf(registries::MappingForm &form, const QString &catec)
{
    return int(column(form, "CATEC").indexOf(catec));
}

const QColor kStripeOdd(0xDA, 0xDA, 0xC5);
const QColor kStripeEven(0xF9, 0xF9, 0xF7);
const QColor kQorv(0xC0, 0xDC, 0xC0);

}

class TestCategoryMapping : public QObject {
    Q_OBJECT

    std::unique_ptr<fixture::InstalledProduct> m_db;
    QString m_keldan;

    db::Connection &c() { return m_db->connection(); }

    void category(const QString &catec, const db::Value &codTce, bool used = true, bool former = false)
    {
        static int pkemp = 0;
        c().execute({"INSERT INTO TABCATEC (CATEC, ELEMENTO, DESDOBRO, NOME, COD_TCE) VALUES (?, ?, ?, ?, ?)",
                     {catec, catec.mid(7, 2), catec.mid(10, 2), QStringLiteral("NOME ") + catec, codTce}});
        if (used)
            c().execute({former ? "INSERT INTO DESPES (PKEMP, CATEC_ANT) VALUES (?, ?)"
                                : "INSERT INTO DESPES (PKEMP, CATEC) VALUES (?, ?)",
                         {++pkemp, catec}});
    }

    QString stored(const QString &catec)
    {
        return db::one<QString>(c(), {"SELECT COALESCE(COD_TCE, 'NULL') FROM TABCATEC WHERE CATEC = ?", {catec}});
    }

private slots:
    void init()
    {
        m_db = std::make_unique<fixture::InstalledProduct>();
        m_keldan = m_db->product + QStringLiteral("/KELDAN/");
        category("3.3.90.30.01", "3.3.90.30.001");
        category("3.3.90.30.05", QString(" . .  .  ."));     // the blank mask: no code
        category("3.3.90.30.16", "3.3.90.30.998");           // not in the court's table
        category("3.3.90.39.43", db::Value(), true, true);   // a former category only
        category("3.3.91.39.43", db::Value(), false);        // used by no commitment
    }
    void cleanup() { m_db.reset(); }

    void usedCategoriesPaintedAndDescribed()
    {
        MessageRecorder messages;
        TFrmRelacionarCATEC form(c());
        show(form);
        QCOMPARE(form.windowTitle(), u"Relacionamento das Categorias Econômicas - SAGRES"_qs);
        QCOMPARE(column(form, "CATEC"), (QStringList{"3.3.90.30.01", "3.3.90.30.05", "3.3.90.30.16", "3.3.90.39.43"}));
        QCOMPARE(column(form, "NDESDO_TCE"), (QStringList{u"COMBUSTÍVEIS E LUBRIFICANTES AUTOMOTIVOS"_qs, "", "", ""}));
        QCOMPARE(background(form, 0, "COD_TCE"), kStripeOdd);
        QCOMPARE(background(form, 1, "COD_TCE"), ui::missingCode);   // blank mask
        QCOMPARE(background(form, 2, "COD_TCE"), ui::missingCode);   // 998 is not a sub-element of 30
        QCOMPARE(background(form, 3, "COD_TCE"), ui::missingCode);   // null
        QCOMPARE(background(form, 1, "NDESDO_TCE"), kStripeEven);
        QCOMPARE(background(form, 0, "CATEC"), kQorv);
        QCOMPARE(background(form, 1, "NOME"), kQorv);
        // The court's description is read whole beside the category's own.
        shownWhole(form.DBGrid1, cell(form, 0, "NDESDO_TCE").column(), u"COMBUSTÍVEIS E LUBRIFICANTES AUTOMOTIVOS"_qs);
        QVERIFY(messages.shown().isEmpty());
    }

    // The picker lists the category's element only and opens on its breakdown's sub-element, or on the
    // element's first one when the table has none; what is typed in its boxes is matched as itself.
    void pickerOpensOnTheBreakdown_data()
    {
        QTest::addColumn<QString>("catec");
        QTest::addColumn<QString>("codigo");     // typed in the picker's code box
        QTest::addColumn<QString>("pesquisa");   // typed in its description box
        QTest::addColumn<QStringList>("offered");
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("code");   // the row's code after OK ("" when nothing was chosen)
        const QStringList element30{"001", "007", "016", "022", "099"};
        QTest::newRow("breakdown 01") << "3.3.90.30.01"
                                      << ""
                                      << "" << element30 << "001"
                                      << "3.3.90.30.001";
        QTest::newRow("breakdown 16") << "3.3.90.30.16"
                                      << ""
                                      << "" << element30 << "016"
                                      << "3.3.90.30.016";
        QTest::newRow("breakdown 05 not in the table") << "3.3.90.30.05"
                                                       << ""
                                                       << "" << element30 << "001"
                                                       << "3.3.90.30.001";
        QTest::newRow("code prefix") << "3.3.90.30.05"
                                     << "09"
                                     << "" << QStringList{"099"} << "099"
                                     << "3.3.90.30.099";
        QTest::newRow("description words") << "3.3.90.30.05"
                                           << ""
                                           << "limpeza" << QStringList{"022"} << "022"
                                           << "3.3.90.30.022";
        QTest::newRow("percent sign") << "3.3.90.30.05"
                                      << "%"
                                      << "" << QStringList{} << ""
                                      << "";
        QTest::newRow("quote") << "3.3.90.30.05"
                               << ""
                               << "' OR '1'='1" << QStringList{} << ""
                               << "";
    }
    void pickerOpensOnTheBreakdown()
    {
        QFETCH(QString, catec);
        QFETCH(QString, codigo);
        QFETCH(QString, pesquisa);
        QFETCH(QStringList, offered);
        QFETCH(QString, current);
        QFETCH(QString, code);
        MessageRecorder messages;
        TFrmRelacionarCATEC form(c());
        show(form);
        const int row = rowOf(form, catec);
        const QString before = shown(form, row, "COD_TCE");
        QStringList subs;
        QString at, status, title;
        whenShown<TFListaCATEC>([&](TFListaCATEC *picker) {
            title = picker->pNome->text();
            status = picker->lblStatus->text();
            if (!pesquisa.isEmpty()) {
                picker->edPesquisa->setText(pesquisa);
                picker->BitPesquisar->click();
            }
            picker->edCodigo->setText(codigo);   // searches as it changes
            const auto &rows = picker->list().rows();
            for (int r = 0; r < rows.recordCount(); ++r)
                subs << rows.valueAt(r, "SUB").toString();
            at = picker->list().chosen("SUB").toString();
            picker->btnOK->click();
        });
        form.DBGrid1->setFocus();
        form.DBGrid1->setCurrentIndex(cell(form, row, "NOME"));
        QTest::keyClick(form.DBGrid1, Qt::Key_F2);
        QCOMPARE(title, u" Relação de Categorias Econômicas"_qs);
        QCOMPARE(status, catec + " - ELEMENTO (30)  NOME " + catec);
        QCOMPARE(subs, offered);
        QCOMPARE(at, current);
        QCOMPARE(shown(form, row, "COD_TCE"), code.isEmpty() ? before : code);
        if (!code.isEmpty())
            QCOMPARE(background(form, row, "COD_TCE"), row % 2 ? kStripeEven : kStripeOdd);
        QVERIFY(messages.shown().isEmpty());
    }

    // A click on a column's title sorts the element's sub-elements by it, ascending then descending.
    void pickerSortsByTitle()
    {
        MessageRecorder messages;
        TFrmRelacionarCATEC form(c());
        show(form);
        QList<QStringList> orders;
        whenShown<TFListaCATEC>([&orders](TFListaCATEC *picker) {
            auto clickTitle = [picker](int column) {
                QHeaderView *header = picker->DBGrid1->horizontalHeader();
                QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                                  QPoint(header->sectionViewportPosition(column) + 5, header->height() / 2));
                QStringList subs;
                const auto &rows = picker->list().rows();
                for (int r = 0; r < rows.recordCount(); ++r)
                    subs << rows.valueAt(r, "SUB").toString();
                return subs;
            };
            orders << clickTitle(1) << clickTitle(1) << clickTitle(2) << clickTitle(2);
            picker->btncancelar->click();
        });
        form.DBGrid1->setFocus();
        form.DBGrid1->setCurrentIndex(cell(form, 0, "NOME"));
        QTest::keyClick(form.DBGrid1, Qt::Key_F2);
        const QStringList up{"001", "007", "016", "022", "099"};
        const QStringList down{"099", "022", "016", "007", "001"};
        QCOMPARE(orders, (QList<QStringList>{up, down, up, down}));
        QVERIFY(messages.shown().isEmpty());
    }

    // A double click picks too; typed codes go through the mask and are checked against the table.
    void typedCodesChecked()
    {
        MessageRecorder messages;
        TFrmRelacionarCATEC form(c());
        show(form);
        bool picked = false;
        whenShown<TFListaCATEC>([&picked](TFListaCATEC *picker) {
            picked = true;
            picker->btncancelar->click();
        });
        QTest::mouseDClick(form.DBGrid1->viewport(), Qt::LeftButton, {},
                           form.DBGrid1->visualRect(cell(form, 3, "COD_TCE")).center());
        QVERIFY(picked);
        QVERIFY(!form.core().hasPendingChanges());

        auto type = [&](int row, const QString &digits) {
            QApplication::setActiveWindow(&form);
            form.DBGrid1->setFocus();
            form.DBGrid1->setCurrentIndex(cell(form, row, "COD_TCE"));
            QTest::keyClicks(form.DBGrid1, digits.left(1));
            QWidget *editor = QApplication::focusWidget();
            QVERIFY(editor && editor != form.DBGrid1);
            QTest::keyClicks(editor, digits.mid(1));
            QTest::keyClick(editor, Qt::Key_Return);
            QCoreApplication::processEvents();
        };
        type(3, "339039043");
        QCOMPARE(shown(form, 3, "COD_TCE"), QStringLiteral("3.3.90.39.043"));
        QCOMPARE(shown(form, 3, "NDESDO_TCE"), u"SERVIÇOS DE ENERGIA ELÉTRICA"_qs);
        QVERIFY(messages.shown().isEmpty());

        type(0, "339030999");   // no sub-element 999 of element 30: told, kept as typed
        QCOMPARE(messages.shown().size(), 1);
        QCOMPARE(messages.shown()[0].caption, u"Atenção"_qs);
        QCOMPARE(messages.shown()[0].icon, ui::Icon::Information);
        QCOMPARE(shown(form, 0, "COD_TCE"), QStringLiteral("3.3.90.30.999"));
        QCOMPARE(background(form, 0, "COD_TCE"), ui::missingCode);
        QCOMPARE(shown(form, 0, "NDESDO_TCE"), QString());

        messages.clear();
        form.btnOK->click();
        QVERIFY(messages.sawText("Arquivos alterados com sucesso!"));
        QCOMPARE(stored("3.3.90.30.01"), QStringLiteral("3.3.90.30.999"));
        QCOMPARE(stored("3.3.90.39.43"), QStringLiteral("3.3.90.39.043"));
        QCOMPARE(stored("3.3.91.39.43"), QStringLiteral("3.3.90.39.043"));   // same element and breakdown, not listed
        QVERIFY(!form.core().hasPendingChanges());
    }

    // Salvar writes every listed row, changed or not, in one transaction: a cleared code is null for the
    // whole element and breakdown; two listed rows of one element and breakdown with different codes
    // are told about, and the later one decides.
    void saveWritesEveryListedRow()
    {
        category("3.3.91.30.16", "3.3.91.30.016");   // element 30, breakdown 16 again, listed after 3.3.90.30.16
        c().execute("UPDATE TABCATEC SET COD_TCE = '3.3.90.30.007' WHERE CATEC = '3.3.90.30.05'");
        MessageRecorder messages;
        TFrmRelacionarCATEC form(c());
        show(form);
        form.DBGrid1->setCurrentIndex(cell(form, rowOf(form, "3.3.90.30.05"), "NOME"));
        form.LimparaCategoriaTCE1Click();
        QCOMPARE(shown(form, rowOf(form, "3.3.90.30.05"), "COD_TCE"), QString());
        c().execute("UPDATE TABCATEC SET COD_TCE = 'X' WHERE CATEC = '3.3.90.30.01'");   // changed meanwhile
        form.btnOK->click();
        QCOMPARE(messages.shown().size(), 2);
        QCOMPARE(messages.shown()[0].icon, ui::Icon::Warning);
        QVERIFY2(messages.shown()[0].text.contains("3.3.90.30.16 e 3.3.91.30.16"),
                 qPrintable(messages.shown()[0].text));
        QCOMPARE(messages.shown()[1].text, QStringLiteral("Arquivos alterados com sucesso!"));
        QCOMPARE(stored("3.3.90.30.05"), QStringLiteral("NULL"));
        QCOMPARE(stored("3.3.90.30.01"), QStringLiteral("3.3.90.30.001"));   // unchanged rows are written too
        QCOMPARE(stored("3.3.90.30.16"), QStringLiteral("3.3.91.30.016"));
        QCOMPARE(column(form, "COD_TCE").at(rowOf(form, "3.3.90.30.16")),
                 QStringLiteral("3.3.91.30.016"));   // read again

        // An empty list: nothing happens.
        c().execute("DELETE FROM DESPES");
        TFrmRelacionarCATEC empty(c());
        show(empty);
        messages.clear();
        empty.btnOK->click();
        QVERIFY(messages.shown().isEmpty());
    }

    // A refused row rolls back every row already written; the user is told and keeps his edits.
    void refusedSaveKeepsTheEdits()
    {
        c().execute(
            "ALTER TABLE TABCATEC ADD CONSTRAINT CK_TESTE CHECK (COD_TCE IS NULL OR COD_TCE <> '3.3.90.39.043')");
        MessageRecorder messages;
        TFrmRelacionarCATEC form(c());
        show(form);
        form.DBGrid1->setCurrentIndex(cell(form, 0, "NOME"));
        form.LimparaCategoriaTCE1Click();
        form.model().setData(cell(form, 3, "COD_TCE"), "3.3.90.39.043", Qt::EditRole);
        form.btnOK->click();
        QCOMPARE(messages.shown().size(), 1);
        QVERIFY(!messages.sawText("sucesso"));
        QCOMPARE(stored("3.3.90.30.01"), QStringLiteral("3.3.90.30.001"));   // written first, rolled back
        QCOMPARE(shown(form, 0, "COD_TCE"), QString());
        QCOMPARE(shown(form, 3, "COD_TCE"), QStringLiteral("3.3.90.39.043"));
        QVERIFY(form.core().hasPendingChanges());
    }

    // Without the court's sub-element table: codes are not looked up, the picker says so and offers nothing.
    void withoutTheCourtTable()
    {
        QVERIFY(QFile::remove(m_keldan + tce::arquivoSubElemento));
        MessageRecorder messages;
        TFrmRelacionarCATEC form(c());
        show(form);
        QCOMPARE(background(form, 2, "COD_TCE"), kStripeOdd);        // 998 not looked up
        QCOMPARE(background(form, 3, "COD_TCE"), ui::missingCode);   // no code is still no code
        QCOMPARE(column(form, "NDESDO_TCE"), (QStringList{"", "", "", ""}));
        int offered = -1;
        whenShown<TFListaCATEC>([&](TFListaCATEC *picker) {
            offered = picker->list().rows().recordCount();
            picker->btnOK->click();
        });
        form.DBGrid1->setFocus();
        QTest::keyClick(form.DBGrid1, Qt::Key_F2);
        QCOMPARE(offered, 0);
        QVERIFY(messages.sawText(u"Arquivo XML não encontrado"_qs));
        form.model().setData(cell(form, 2, "COD_TCE"), "3.3.90.30.555", Qt::EditRole);
        QCOMPARE(messages.shown().size(), 1);   // not checked either
    }
};

QTEST_MAIN(TestCategoryMapping)
#include "tst_category_mapping.moc"
