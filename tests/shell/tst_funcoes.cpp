/*
 * Tests the shell helper routines: padding text with Completa and TrocaEspaco, building SQL
 * filters with FiltroCheckList and FiltroLike, sorting a ClientDataSet by a clicked column,
 * opening the help file, and locking the main window's menus. The filter tests do more than
 * compare strings. They run each filter as the WHERE clause of a query, through namesMatching,
 * against names that initTestCase inserts into a TestDatabase. That database lives for the whole
 * run and is released in cleanupTestCase. The help test replaces the viewer and the executable
 * folder, and it puts both back when it finishes.
 */
#include "dataset/ClientDataSet.h"
#include "shell/core/Installation.h"
#include "shell/funcoes.h"
#include "support/MessageRecorder.h"
#include "support/TestDatabase.h"

#include <QFile>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using db::Value;

class TestFuncoes : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDatabase> m_db;

    // Appends the filter's SQL after WHERE and orders the result by CODIGO, so the parameters the
    // builder bound go with it. Returns NOME from each row, in result order.
    QStringList namesMatching(const db::Sql &filter)
    {
        db::Query q(m_db->connection(), db::Sql("SELECT NOME FROM ROZOV_AGENTEPOLITICO WHERE ") + filter
                                            + QStringLiteral(" ORDER BY CODIGO"));
        q.execute();
        QStringList out;
        while (q.next())
            out << q.text(0);
        return out;
    }

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<TestDatabase>();
        // The names are chosen so a LIKE pattern can tell a literal underscore, percent or
        // apostrophe from a wildcard: Maria_Silva against MariaXSilva, and 100% José against 1000
        // reais. Each name is bound as a parameter.
        for (const char *name : {"João d'Ávila", "Maria_Silva", "MariaXSilva", "100% José", "1000 reais", "silvana"})
            m_db->connection().execute({QStringLiteral("INSERT INTO ROZOV_AGENTEPOLITICO (CODIGO, NOME) VALUES (0, ?)"),
                                        {Value(QString::fromUtf8(name))}});
    }

    void cleanupTestCase() { m_db.reset(); }

    void texts_data()
    {
        QTest::addColumn<QString>("routine");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");
        // The routine column is split on blanks into the name, the width, the fill character and
        // the side. A '-' pads on the left, so 123 at width 9 gains six zeros. A '+' pads on the
        // right.
        QTest::newRow("Completa left") << "Completa 9 0 -"
                                       << "123"
                                       << "000000123";
        QTest::newRow("Completa right") << "Completa 5 * +"
                                        << "ab"
                                        << "ab***";
        // Text longer than the width is returned whole; the ten digits stay ten.
        QTest::newRow("Completa never cuts") << "Completa 9 0 -"
                                             << "0123456789"
                                             << "0123456789";
        // A side character other than '-' or '+' leaves the text as it is.
        QTest::newRow("Completa other side") << "Completa 9 0 x"
                                             << "12"
                                             << "12";
        // Each blank becomes an underscore, one for one, so double blanks give double underscores.
        QTest::newRow("TrocaEspaco") << "TrocaEspaco"
                                     << "A B  C"
                                     << "A_B__C";
        QTest::newRow("TrocaEspaco without blanks") << "TrocaEspaco"
                                                    << "ABC"
                                                    << "ABC";
    }

    void texts()
    {
        QFETCH(QString, routine);
        QFETCH(QString, input);
        QFETCH(QString, expected);
        const QStringList r = routine.split(u' ');
        QString got;
        if (r[0] == u"Completa")
            got = Completa(input, r[1].toInt(), r[2][0], r[3]);
        else
            got = TrocaEspaco(input);
        QCOMPARE(got, expected);
    }

    void checkListFilter()
    {
        // An empty list gives an empty filter, which callers can test with isEmpty.
        QVERIFY(FiltroCheckList(QStringList{}, QStringLiteral("CONTA")).isEmpty());
        // A null item becomes IS NULL instead of a bound value, so only "1" reaches the
        // parameters.
        const db::Sql f = FiltroCheckList({QStringLiteral("1"), QString()}, QStringLiteral("CONTA"));
        QCOMPARE(f.sql, QStringLiteral("(  CONTA = ? or   CONTA IS NULL)"));
        QCOMPARE(f.params, (std::vector<Value>{Value("1")}));

        // Any number of items, each bound: an apostrophe in an item is just a character.
        QStringList many;
        for (int i = 0; i < 20; ++i)
            many << QStringLiteral("x%1").arg(i);
        many << QStringLiteral("João d'Ávila");
        const db::Sql all = FiltroCheckList(many, QStringLiteral("NOME"));
        // There are 21 items, and each is bound as its own parameter, so the apostrophe in the
        // last one never reaches the SQL text.
        QCOMPARE(all.params.size(), size_t(21));
        QCOMPARE(namesMatching(all), QStringList{QStringLiteral("João d'Ávila")});
        // The field name is written into the text, not bound. A name that carries SQL, such as a
        // parenthesis and OR, is refused with std::invalid_argument.
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, FiltroCheckList(many, QStringLiteral("NOME) OR (1=1")));
    }

    void likeFilterMatchesWhatTheUserTyped_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("names");
        // The rows fix the word rules. A ';' separates words. The first word must begin the field
        // and later words may appear anywhere, all upper-cased. Words before the last are trimmed,
        // but the last keeps its leading blank, so "maria; silva" finds nothing. An empty word
        // after a trailing ';' adds no condition.
        QTest::newRow("begins, accents upper-cased") << "joão" << QStringList{"João d'Ávila"};
        QTest::newRow("second word anywhere") << "joão;d'á" << QStringList{"João d'Ávila"};
        QTest::newRow("words trimmed") << " maria ;silva" << QStringList{"Maria_Silva", "MariaXSilva"};
        QTest::newRow("last word keeps its blanks") << "maria; silva" << QStringList{};
        // _ and % are escaped, so "maria_" skips MariaXSilva and "100%" skips 1000 reais.
        QTest::newRow("underscore is literal") << "maria_" << QStringList{"Maria_Silva"};
        QTest::newRow("percent is literal") << "100%" << QStringList{"100% José"};
        QTest::newRow("apostrophe is harmless") << "' or 1=1 --" << QStringList{};
        QTest::newRow("empty matches all")
            << "" << QStringList{"João d'Ávila", "Maria_Silva", "MariaXSilva", "100% José", "1000 reais", "silvana"};
        QTest::newRow("trailing semicolon") << "silva ;" << QStringList{"silvana"};
    }

    void likeFilterMatchesWhatTheUserTyped()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, names);
        const db::Sql f = FiltroLike(QStringLiteral("NOME"), typed);
        // Typed text must never appear in the SQL itself, only as a parameter. Empty text is
        // exempt because every string contains it.
        QVERIFY(!f.sql.contains(typed.trimmed()) || typed.trimmed().isEmpty());
        QCOMPARE(namesMatching(f), names);
    }

    void likeFilterText()
    {
        const db::Sql f = FiltroLike(QStringLiteral("F"), QStringLiteral("joão;silva"));
        // Each word becomes an Upper(F) LIKE test with backslash as the escape character. The
        // pattern is cast to its own length: JOÃO% has 5 characters and %SILVA% has 7.
        QCOMPARE(f.sql,
                 QStringLiteral(" (Upper(F) LIKE CAST(? AS VARCHAR(5)) ESCAPE '\\') AND  (Upper(F) LIKE CAST(? AS "
                                "VARCHAR(7)) ESCAPE '\\')"));
        QCOMPARE(f.params, (std::vector<Value>{Value(QStringLiteral("JOÃO%")), Value("%SILVA%")}));
    }

    void columnSorting_data()
    {
        QTest::addColumn<QString>(
            "start");   // "", "names" (index field names NOME) or "defs" (definitions, none chosen)
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<QStringList>("firsts");   // first NOME after each click
        // Clicking the same column switches between ascending and descending: ANA, then CARLA,
        // then ANA. Clicking another column sorts it ascending, and CODIGO 1 is CARLA.
        QTest::newRow("same column three times")
            << "" << QStringList{"NOME", "NOME", "NOME"} << QStringList{"ANA", "CARLA", "ANA"};
        QTest::newRow("another column ascending")
            << "" << QStringList{"NOME", "NOME", "CODIGO"} << QStringList{"ANA", "CARLA", "CARLA"};
        // If the index is already on NOME, the first click on NOME sorts descending. With an index
        // definition present but none chosen, the first click also leaves CARLA first.
        QTest::newRow("sorted by field names") << "names" << QStringList{"NOME"} << QStringList{"CARLA"};
        QTest::newRow("definitions, none chosen") << "defs" << QStringList{"NOME"} << QStringList{"CARLA"};
    }

    void columnSorting()
    {
        QFETCH(QString, start);
        QFETCH(QStringList, clicks);
        QFETCH(QStringList, firsts);
        dataset::ClientDataSet cds;
        cds.setFields({dataset::typedField(QStringLiteral("CODIGO"), dataset::FieldType::Integer),
                       dataset::stringField(QStringLiteral("NOME"), 10)});
        OrdenaColuna(cds, QStringLiteral("NOME"));   // closed: nothing happens
        cds.setRows({{Value(1), Value("CARLA")}, {Value(2), Value("ANA")}, {Value(3), Value("BIA")}});
        if (start == u"names")
            cds.setIndexFieldNames(QStringLiteral("NOME"));
        if (start == u"defs")
            cds.addIndexDef({QStringLiteral("idxOutro"), QStringLiteral("CODIGO"), true});
        QStringList got;
        for (const QString &column : clicks) {
            // The cursor is parked on the last row, so reading NOME after the click proves the
            // sort moved it back to the first row.
            cds.last();
            OrdenaColuna(cds, column);
            got << cds.text(QStringLiteral("NOME"));
        }
        QCOMPARE(got, firsts);
    }

    void helpFile()
    {
        // The executable folder is an empty temporary directory, so QORV9.chm is missing at first.
        // The directory is removed when product goes out of scope.
        QTemporaryDir product;
        installation::setExecutableFolder(product.path());
        QStringList opened;
        // The viewer is replaced by a lambda that records the path and topic it would have opened.
        setAjudaViewer([&](const QString &path, const QString &topic) { opened << path << topic; });
        {
            MessageRecorder recorder;
            AbreAjuda(QStringLiteral("::/IDH_Topic2200.htm"));
            // With no help file, exactly one warning is shown and the viewer is never called.
            QCOMPARE(recorder.shown().size(), 1);
            QCOMPARE(recorder.shown()[0].caption, QStringLiteral("Arquivo de Ajuda"));
            QCOMPARE(int(recorder.shown()[0].icon), int(ui::Icon::Warning));
            QCOMPARE(recorder.shown()[0].text,
                     QStringLiteral("O Arquivo de Ajuda do QORV 8.0 (QORV9.chm), \r\nNão foi Encontrado, Faça uma "
                                    "Atualização do Item \"Arquivo de Ajuda do QORV 8.0\"."));
            QVERIFY(opened.isEmpty());
        }
        // An empty QORV9.chm in the folder is enough. AbreAjuda then shows no message and passes
        // the file's full path and the unchanged topic to the viewer.
        QFile chm(product.filePath(QStringLiteral("QORV9.chm")));
        QVERIFY(chm.open(QIODevice::WriteOnly));
        chm.close();
        MessageRecorder recorder;
        AbreAjuda(QStringLiteral("::/IDH_Topic2200.htm"));
        QVERIFY(recorder.shown().isEmpty());
        QCOMPARE(opened, (QStringList{chm.fileName(), QStringLiteral("::/IDH_Topic2200.htm")}));
        // Both globals are reset, so later tests see neither the recording viewer nor a deleted
        // folder.
        setAjudaViewer({});
        installation::setExecutableFolder({});
    }

    void mainMenusClosedWhileAFormEdits()
    {
        QMainWindow main;
        QMenu *menu = main.menuBar()->addMenu(QStringLiteral("Cadastros"));
        QAction *item = menu->addAction(QStringLiteral("Agentes"));
        QAction *subItem = menu->addMenu(QStringLiteral("Relacionamentos"))->addAction(QStringLiteral("M9"));
        QAction *notOffered = menu->addAction(QStringLiteral("Ainda não oferecido"));
        notOffered->setEnabled(false);
        auto *mainTool = new QToolButton(&main);
        auto *area = new QMdiArea(&main);
        main.setCentralWidget(area);
        auto *form = new QWidget;
        auto *formTool = new QToolButton(form);
        area->addSubWindow(form);

        // Locking from a form inside the main window's MDI area disables menu items, including
        // those in submenus, and the main window's own tool buttons.
        lockMainMenus(form, true);
        QVERIFY(!item->isEnabled() && !subItem->isEnabled() && !mainTool->isEnabled());
        QVERIFY(formTool->isEnabled());   // the form's own buttons are its business
        lockMainMenus(form, false);
        QVERIFY(item->isEnabled() && subItem->isEnabled() && mainTool->isEnabled());
        QVERIFY(!notOffered->isEnabled());   // only what the edit closed opens again

        QWidget alone;   // not a child of the main window: nothing to close
        lockMainMenus(&alone, true);
        QVERIFY(item->isEnabled());
    }
};

QTEST_MAIN(TestFuncoes)
#include "tst_funcoes.moc"
