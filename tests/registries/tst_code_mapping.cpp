// The revenue, deduction and extra code mapping driven through its widgets (offscreen) against a test
// database, one tab at a time: the budget revenue codes corrected to 8 digits when shown and by Filtrar,
// the automatic classification, codes painted by their digits, the pickers each tab opens, marking
// every row, and saves that store every change or none.
#include "registries/mappings/UM9.h"
#include "registries/pickers/ULista.h"
#include "shell/core/TabelaTce.h"

#include "MappingFormCells.h"
#include "RegistryFixture.h"
#include "support/MessageRecorder.h"
#include "support/WhenShown.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QtTest>
#include <functional>

namespace {

int rowOf(registries::MappingForm &form, int ficha)
{
    return int(column(form, "FICHA").indexOf(QString::number(ficha)));
}

}

class TestCodeMapping : public QObject {
    Q_OBJECT

    std::unique_ptr<fixture::InstalledProduct> m_db;

    db::Connection &c() { return m_db->connection(); }

    void revenue(int ficha, int empresa, const QString &codre, const QString &extra, const db::Value &codTce,
                 const QString &balco = {}, const db::Value &balcoTce = {})
    {
        c().execute({"UPDATE OR INSERT INTO RECTAB (CODRE, NOMRE, VALIDO) VALUES (?, ?, 'S') MATCHING (CODRE)",
                     {codre, "RECEITA " + codre}});
        c().execute({"INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, COD_TCE, BALCO, BALCO_TCE, EXP_TCE) VALUES (?, "
                     "?, ?, ?, ?, ?, ?, 'N')",
                     {ficha, empresa, codre, extra, codTce, balco, balcoTce}});
    }

    QString stored(const QString &table, int ficha)
    {
        return db::one<QString>(c(), {"SELECT COALESCE(COD_TCE, 'NULL') FROM " + table + " WHERE FICHA = ?", {ficha}});
    }

private slots:
    void init()
    {
        m_db = std::make_unique<fixture::InstalledProduct>();
        fixture::units(c());
        c().execute(u"INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (2, 'CÂMARA MUNICIPAL')"_qs);
        // The budget revenue table of the court, with codes for classification and deductions.
        dataset::DataPacket packet;
        packet.fields = {dataset::stringField("CODIGO", 20), dataset::stringField("DESCRICAO", 80)};
        for (const auto &[code, text] : QList<QPair<QString, QString>>{{"11120100", "IPTU ANTIGO"},
                                                                       {"11120200", "IPTU"},
                                                                       {"11120299", "IPTU OUTROS"},
                                                                       {"11120431", "IRRF"},
                                                                       {"11120800", "ITBI"},
                                                                       {"17210102", "FPM"},
                                                                       {"91720101", u"DEDUÇÃO FPM"_qs},
                                                                       {"91720102", u"DEDUÇÃO ITR"_qs}})
            packet.rows.push_back({code, text});
        dataset::writeDataPacket(m_db->product + "/KELDAN/" + tce::arquivoReceitaOrc, packet);
    }
    void cleanup() { m_db.reset(); }

    // Shown, the budget revenue tab gives a record without code its revenue code's first 8 digits,
    // reduces a dotted code to them, and stores both at once; an 8-digit code and the other kinds of
    // record are left alone. Filtrar fills the chosen entity's missing codes by the same rule.
    void budgetRevenueCorrected()
    {
        revenue(1, 1, "1.1.1.2.02.00", "N", {});
        revenue(2, 1, "1.1.1.2.04.31", "N", "1112.0431");
        revenue(3, 2, "1.1.1.2.08.00", "N", "11120800");
        revenue(4, 1, "9510.01", "N", {});         // a deduction's code: not listed
        revenue(5, 1, "1.1.1.2.02.00", "S", {});   // extra-budget: not listed
        MessageRecorder messages;
        TFM9 form(c(), TFM9::Aba::tabOrcamentaria);
        QVERIFY(c().isOpen());   // the shared connection stays as it was
        show(form);
        QCOMPARE(form.windowTitle(), u"Relacionamento da Receita Orçamentária"_qs);
        QCOMPARE(form.pNome->text(), u"   Relacionamento da Receita Orçamentária"_qs);
        QCOMPARE(form.DBGrid1->objectName(), QStringLiteral("wwDBGrid4"));
        QCOMPARE(messages.texts(), QStringList{u"Informações Salvas Com Sucesso!"_qs});
        QVERIFY(form.lblCorrigido->isVisible());
        QCOMPARE(stored("RECDIS", 1), QStringLiteral("11120200"));
        QCOMPARE(stored("RECDIS", 2), QStringLiteral("11120431"));
        QCOMPARE(stored("RECDIS", 3), QStringLiteral("11120800"));
        QCOMPARE(stored("RECDIS", 4), QStringLiteral("NULL"));
        QCOMPARE(stored("RECDIS", 5), QStringLiteral("NULL"));
        QCOMPARE(form.model().rowCount(), 3);
        QVERIFY(!form.core().hasPendingChanges());

        c().execute("UPDATE RECDIS SET COD_TCE = NULL WHERE FICHA IN (1, 3)");
        messages.clear();
        form.cboEnt->setCurrentIndex(2);   // "02 - CÂMARA MUNICIPAL": bound as the number 2
        form.BitAplicar->click();
        QCOMPARE(column(form, "FICHA"), QStringList{"3"});
        QCOMPARE(stored("RECDIS", 3), QStringLiteral("11120800"));   // its digits, never "1.1.1.2.08.00"
        QCOMPARE(stored("RECDIS", 1), QStringLiteral("NULL"));       // another entity's record
        QCOMPARE(messages.texts(), QStringList{u"Informações Salvas Com Sucesso!"_qs});
    }

    // Classification takes the first court code beginning with the revenue code's digits, only for
    // records without a code, and never for a record whose revenue code gives no digits.
    void classification()
    {
        revenue(1, 1, "1.1.1.2.02.00", "N", "");
        revenue(2, 1, "1.7.2.1.01.02", "N", " ");
        revenue(3, 1, "", "N", "");
        revenue(4, 1, "1.9.9.9.99.00", "N", "");
        revenue(5, 1, "1.1.1.2.08.00", "N", "11120431");
        MessageRecorder messages;
        TFM9 form(c(), TFM9::Aba::tabOrcamentaria);
        show(form);
        QVERIFY(!form.lblCorrigido->isVisible());
        form.BitClassificar->click();
        QCOMPARE(column(form, "COD_TCE").at(rowOf(form, 1)), QStringLiteral("11120200"));
        QCOMPARE(column(form, "COD_TCE").at(rowOf(form, 2)), QStringLiteral("17210102"));
        QCOMPARE(column(form, "COD_TCE").at(rowOf(form, 3)), QString());
        QCOMPARE(column(form, "COD_TCE").at(rowOf(form, 4)), QString());
        QCOMPARE(column(form, "COD_TCE").at(rowOf(form, 5)), QStringLiteral("11120431"));
        QCOMPARE(stored("RECDIS", 1), QString());   // saved only by Salvar
        QCOMPARE(form.model().index(rowOf(form, 4), 1).data(Qt::BackgroundRole).value<QColor>(), ui::missingCode);
        messages.clear();
        form.btnOK->click();
        QCOMPARE(messages.texts(), QStringList{u"Informações Salvas Com Sucesso!"_qs});
        QCOMPARE(stored("RECDIS", 2), QStringLiteral("17210102"));
    }

    // The picker of each tab: its list, its title, the code box as the tab fills it, and the record.
    void pickers_data()
    {
        QTest::addColumn<int>("aba");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<bool>("prefixEnabled");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("ficha");
        QTest::newRow("budget revenue") << int(TFM9::Aba::tabOrcamentaria) << u"Código da Receita Orçamentária"_qs
                                        << "1112" << true << "1.1.1.2.02.00 - RECEITA 1.1.1.2.02.00"
                                        << "11120299"
                                        << "RECDIS" << 1;
        QTest::newRow("deductions") << int(TFM9::Aba::tabDeducao) << u"Códigos das Receitas de Dedução"_qs << "917"
                                    << false << "9510.01 - RECEITA 9.5.1.0.01.00"
                                    << "91720102"
                                    << "RECORC_DEDUCOES" << 1;
        QTest::newRow("extra revenue") << int(TFM9::Aba::tReceita) << "Código da Receita Extra"
                                       << "" << true << "2.1.8.8 - RECEITA 2.1.8.8"
                                       << "21881102"
                                       << "RECDIS" << 3;
        QTest::newRow("extra expense") << int(TFM9::Aba::tDespesa) << "Código da Despesa Extra"
                                       << "" << true << u"0200101 - SECRETARIA DE EDUCAÇÃO"_qs << "53220000"
                                       << "DESDIS" << 1;
    }
    void pickers()
    {
        QFETCH(int, aba);
        QFETCH(QString, title);
        QFETCH(QString, prefix);
        QFETCH(bool, prefixEnabled);
        QFETCH(QString, status);
        QFETCH(QString, chosen);
        QFETCH(QString, table);
        QFETCH(int, ficha);
        revenue(1, 1, "1.1.1.2.02.00", "N", "11120200");
        revenue(2, 1, "9.5.1.0.01.00", "N", "11120200");
        c().execute("INSERT INTO RECORC_DEDUCOES (FICHA, CODRE_REF, CODRE, COD_TCE) VALUES (1, '9510.01', "
                    "'9.5.1.0.01.00', NULL)");
        revenue(3, 1, "2.1.8.8", "S", "21881101", "1111", "111");
        c().execute("UPDATE DESDIS SET EXTRA = 'S', BALCO = '4000', COD_TCE = '20000051' WHERE FICHA <> 1");
        c().execute("UPDATE DESDIS SET EXTRA = 'S', BALCO = '3211', RPROC = 'S', COD_TCE = NULL WHERE FICHA = 1");
        MessageRecorder messages;
        TFM9 form(c(), TFM9::Aba(aba));
        show(form);
        const int row = rowOf(form, ficha);
        QString shownTitle, shownPrefix, shownStatus;
        bool enabled = true;
        QStringList offered;
        whenShown<TFLista>([&](TFLista *picker) {
            shownTitle = picker->pNome->text();
            shownPrefix = picker->edCodigo->text();
            enabled = picker->edCodigo->isEnabled();
            shownStatus = picker->lblStatus->text();
            const auto &rows = picker->list().rows();
            for (int r = 0; r < rows.recordCount(); ++r)
                offered << rows.valueAt(r, "CODIGO").toString().trimmed();
            picker->list().rows().locate("CODIGO", {chosen}, false, true);
            picker->btnOK->click();
        });
        form.DBGrid1->setFocus();
        form.DBGrid1->setCurrentIndex(cell(form, row, "FICHA"));
        QTest::keyClick(form.DBGrid1, Qt::Key_F2);
        QCOMPARE(shownTitle, title);
        QCOMPARE(shownPrefix, prefix);
        QCOMPARE(enabled, prefixEnabled);
        QCOMPARE(shownStatus, status);
        for (const QString &code : offered)
            QVERIFY2(code.startsWith(prefix), qPrintable(code));
        QVERIFY(offered.contains(chosen));
        QCOMPARE(column(form, "COD_TCE").at(row), chosen);
        messages.clear();
        form.btnOK->click();
        QCOMPARE(messages.texts(), QStringList{u"Informações Salvas Com Sucesso!"_qs});
        QCOMPARE(stored(table, ficha), chosen);
    }

    // Extra-budget revenue: the account shown, codes painted by their digits, the description strip,
    // and a save when some extra record has no code.
    void extraRevenuePaintedByDigits()
    {
        revenue(1, 1, "2.1.8.8", "S", "2188.1101", "3237001");
        revenue(2, 2, "2.1.8.9", "S", "99999999", "1111", "111222333");
        revenue(3, 1, "2.1.9.0", "S", {}, "1111", "");
        // The court's table declares its description first; codes are found by CODIGO all the same.
        dataset::DataPacket extra;
        extra.fields = {dataset::stringField("DESCRICAO", 80), dataset::stringField("CODIGO", 20)};
        extra.rows.push_back({u"CONSIGNAÇÕES - INSS"_qs, "21881101"});
        dataset::writeDataPacket(m_db->product + "/KELDAN/" + tce::arquivoReceitaExtra, extra);
        MessageRecorder messages;
        TFM9 form(c(), TFM9::Aba::tReceita);
        show(form);
        QCOMPARE(messages.texts(), QStringList{u"Informações Salvas Com Sucesso!"_qs});   // one record had no code
        QCOMPARE(column(form, "FICHA"), (QStringList{"3", "2", "1"}));                    // by account, none first
        QCOMPARE(column(form, "BALCOEMP"), (QStringList{"", "11122233300", "45112010000"}));
        auto painted = [&](int ficha) {
            return cell(form, rowOf(form, ficha), "COD_TCE").data(Qt::BackgroundRole).value<QColor>()
                   == ui::missingCode;
        };
        QVERIFY(!painted(1));
        QVERIFY(painted(2));
        QVERIFY(painted(3));
        form.DBGrid1->setFocus();
        form.DBGrid1->setCurrentIndex(cell(form, rowOf(form, 1), "FICHA"));
        QTest::keyClick(form.DBGrid1, Qt::Key_Left);
        QVERIFY(form.lblTitulo2->text().startsWith(QString(17, u' ') + "21881101  "));
    }

    // Marking every row waits for Salvar; the pop-up entries mark and save. A refused row is named, nothing
    // is written, and every change stays pending.
    void markingAndRefusedSave()
    {
        c().execute("UPDATE DESDIS SET EXTRA = 'S', BALCO = '4000', COD_TCE = '20000051'");
        MessageRecorder messages;
        TFM9 form(c(), TFM9::Aba::tDespesa);
        show(form);
        QVERIFY(messages.shown().isEmpty());   // every extra record has a code: no save on showing
        form.BitMarcar->click();
        QCOMPARE(db::one<qint64>(c(), "SELECT COUNT(*) FROM DESDIS WHERE EXP_TCE = 'S'"), qint64(0));
        QCOMPARE(column(form, "EXP_TCE").size(), 4);
        for (int r = 0; r < 4; ++r)
            QCOMPARE(cell(form, r, "EXP_TCE").data(Qt::CheckStateRole).toInt(), int(Qt::Checked));

        c().execute("ALTER TABLE DESDIS ADD CONSTRAINT CK_TESTE CHECK (COD_TCE <> '20000099')");
        form.model().setData(cell(form, rowOf(form, 2), "COD_TCE"), "20000099", Qt::EditRole);
        form.btnOK->click();
        QCOMPARE(messages.shown().size(), 1);
        QVERIFY2(messages.shown()[0].text.contains(u"0200201 - SECRETARIA D'ÁGUA"_qs),
                 qPrintable(messages.shown()[0].text));
        QCOMPARE(db::one<qint64>(c(), "SELECT COUNT(*) FROM DESDIS WHERE EXP_TCE = 'S'"), qint64(0));
        QVERIFY(form.core().hasPendingChanges());

        form.model().setData(cell(form, rowOf(form, 2), "COD_TCE"), "20000010", Qt::EditRole);
        messages.clear();
        form.PopupMenu1->actions().at(1)->trigger();   // "Desmarcar Todos os Itens", then saved
        QCOMPARE(messages.texts(), QStringList{u"Informações Salvas Com Sucesso!"_qs});
        QCOMPARE(db::one<qint64>(c(), "SELECT COUNT(*) FROM DESDIS WHERE EXP_TCE = 'N'"), qint64(4));
        QCOMPARE(stored("DESDIS", 2), QStringLiteral("20000010"));
        QVERIFY(!form.core().hasPendingChanges());
    }
};

QTEST_MAIN(TestCodeMapping)
#include "tst_code_mapping.moc"
