/*
 * Tests the link lookup TFrmPesquisaVinculo on the fixture database. CARREGA fills TreeView1 with
 * groups as top-level items and their links as children, and the CHECK box picks links in use or
 * all links. cdsLocVinculo follows the tree's current item. A click or OK on a group resolves to
 * that group's first link, while OK with nothing chosen warns and leaves the dialog's result at 0,
 * and BitBtn1 closes it with 2. MessageRecorder catches the message boxes each slot shows.
 */
#include "AnnexFixture.h"
#include "annex_reports/LocalizaVinculo.h"
#include "support/MessageRecorder.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

class TestLocalizaVinculo : public AnnexTest {
    Q_OBJECT

    static QStringList arvore(const QTreeWidget *tree)
    {
        // Flattens two levels only: each group's column-0 text, then each child's text prefixed
        // with two blanks, so one list in arvore_data pins both the order and the nesting.
        QStringList out;
        for (int i = 0; i < tree->topLevelItemCount(); ++i) {
            const QTreeWidgetItem *g = tree->topLevelItem(i);
            out << g->text(0);
            for (int j = 0; j < g->childCount(); ++j)
                out << QStringLiteral("  ") + g->child(j)->text(0);
        }
        return out;
    }

private slots:
    void initTestCase() { prepareDatabase(); }

    void arvore_data()
    {
        QTest::addColumn<bool>("soEmUso");
        QTest::addColumn<QStringList>("nos");
        QTest::newRow("links in use") << true
                                      << QStringList{"001   RECURSOS ORDINARIOS", "  001 001   TESOURO",
                                                     "  001 002   FPM", "002   SAUDE", "  002 001   SUS"};
        // every link, also unused ones and those whose group is missing
        QTest::newRow("all links") << false << QStringList{"001   RECURSOS ORDINARIOS",
                                                           "  001 001   TESOURO",
                                                           "  001 002   FPM",
                                                           "002   SAUDE",
                                                           "  002 001   SUS",
                                                           "  002 002   MDE",
                                                           "003   ",
                                                           "  003 001   SEM GRUPO"};
    }
    void arvore()
    {
        QFETCH(bool, soEmUso);
        TFrmPesquisaVinculo f(m_db.connection());
        // The box is set before CARREGA so the load sees the mode under test.
        f.CHECK->setChecked(soEmUso);
        f.CARREGA();
        QTEST(arvore(f.TreeView1), "nos");
        QVERIFY(f.TreeView1->topLevelItem(0)->isExpanded());
        // right after loading the lookup stands on the first row
        QCOMPARE(f.cdsLocVinculo().VINCODIGO, QStringLiteral("001"));
    }

    void escolhaDoUsuario()
    {
        MessageRecorder messages;
        TFrmPesquisaVinculo f(m_db.connection());
        f.CARREGA();
        QTreeWidgetItem *grupo1 = f.TreeView1->topLevelItem(0);
        QTreeWidgetItem *grupo2 = f.TreeView1->topLevelItem(1);

        // a click on a group selects its first link
        f.TreeView1->setCurrentItem(grupo1);
        // setCurrentItem does not emit itemClicked, so the signal is emitted by hand to run the
        // dialog's click handler, which moves the current item to the group's first child.
        emit f.TreeView1->itemClicked(grupo1, 0);
        QCOMPARE(f.TreeView1->currentItem(), grupo1->child(0));

        f.TreeView1->setCurrentItem(grupo1->child(1));
        QCOMPARE(f.cdsLocVinculo().VINCODIGO, QStringLiteral("002"));

        // OK on a group returns that group's first link, not the link chosen before
        f.TreeView1->setCurrentItem(grupo2);
        f.btnOk->click();
        QCOMPARE(f.result(), 1);
        QCOMPARE(f.cdsLocVinculo().VINGRUPO, QStringLiteral("002"));
        QCOMPARE(f.cdsLocVinculo().VINCODIGO, QStringLiteral("001"));
        QCOMPARE(f.cdsLocVinculo().VINGRUPONOME, QStringLiteral("SAUDE"));
        QCOMPARE(f.cdsLocVinculo().VINCODIGONOME, QStringLiteral("SUS"));
        QVERIFY(messages.shown().isEmpty());
    }

    void okSemEscolha()
    {
        MessageRecorder messages;
        TFrmPesquisaVinculo f(m_db.connection());
        f.CARREGA();
        // The result is reset to 0 first, so the check below shows that OK did not accept the
        // dialog.
        f.setResult(0);
        f.btnOk->click();
        QCOMPARE(f.result(), 0);
        QCOMPARE(messages.texts(), QStringList{QStringLiteral("Clique duas vezes sobre o grupo e escolha o vínculo!")});

        f.BitBtn1->click();
        QCOMPARE(f.result(), 2);
    }
};

QTEST_MAIN(TestLocalizaVinculo)
#include "tst_localiza_vinculo.moc"
