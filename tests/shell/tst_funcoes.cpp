#include "dataset/ClientDataSet.h"
#include "shell/Installation.h"
#include "shell/funcoes.h"
#include "support/MessageRecorder.h"
#include "support/TestDatabase.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using db::Value;

class TestFuncoes : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDatabase> m_db;

    QStringList namesMatching(const db::Sql &filter)
    {
        db::Query q(m_db->connection(),
                    QStringLiteral("SELECT NOME FROM ROZOV_AGENTEPOLITICO WHERE ") + filter.sql + QStringLiteral(" ORDER BY CODIGO"));
        q.execute(filter.params);
        QStringList out;
        while (q.next())
            out << q.text(0);
        return out;
    }

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<TestDatabase>();
        for (const char *name : {"João d'Ávila", "Maria_Silva", "MariaXSilva", "100% José", "1000 reais", "silvana"})
            m_db->connection().execute(QStringLiteral("INSERT INTO ROZOV_AGENTEPOLITICO (CODIGO, NOME) VALUES (0, ?)"),
                                       {Value(QString::fromUtf8(name))});
    }

    void cleanupTestCase() { m_db.reset(); }

    void texts_data()
    {
        QTest::addColumn<QString>("routine");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");
        QTest::newRow("Completa left") << "Completa 9 0 -" << "123" << "000000123";
        QTest::newRow("Completa right") << "Completa 5 * +" << "ab" << "ab***";
        QTest::newRow("Completa never cuts") << "Completa 9 0 -" << "0123456789" << "0123456789";
        QTest::newRow("Completa other side") << "Completa 9 0 x" << "12" << "12";
        QTest::newRow("TrocaEspaco") << "TrocaEspaco" << "A B  C" << "A_B__C";
        QTest::newRow("TrocaEspaco without blanks") << "TrocaEspaco" << "ABC" << "ABC";
        QTest::newRow("SoNumeros") << "SoNumeros" << "12.345-6" << "123456";
        QTest::newRow("SoNumeros none") << "SoNumeros" << "abc" << "";
        QTest::newRow("TiraPonto") << "TiraPonto" << "1.2.3" << "123";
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
        else if (r[0] == u"TrocaEspaco")
            got = TrocaEspaco(input);
        else if (r[0] == u"SoNumeros")
            got = SoNumeros(input);
        else
            got = TiraPonto(input);
        QCOMPARE(got, expected);
    }

    void checkListFilter()
    {
        QVERIFY(FiltroCheckList(QStringList{}, QStringLiteral("CONTA")).isEmpty());
        const db::Sql f = FiltroCheckList({QStringLiteral("1"), QString()}, QStringLiteral("CONTA"));
        QCOMPARE(f.sql, QStringLiteral("(  CONTA = ? or   CONTA IS NULL)"));
        QCOMPARE(f.params, (std::vector<Value>{Value("1")}));

        // Any number of items, each bound: an apostrophe in an item is just a character.
        QStringList many;
        for (int i = 0; i < 20; ++i)
            many << QStringLiteral("x%1").arg(i);
        many << QStringLiteral("João d'Ávila");
        const db::Sql all = FiltroCheckList(many, QStringLiteral("NOME"));
        QCOMPARE(all.params.size(), size_t(21));
        QCOMPARE(namesMatching(all), QStringList{QStringLiteral("João d'Ávila")});
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, FiltroCheckList(many, QStringLiteral("NOME) OR (1=1")));
    }

    void likeFilterMatchesWhatTheUserTyped_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("begins, accents upper-cased") << "joão" << QStringList{"João d'Ávila"};
        QTest::newRow("second word anywhere") << "joão;d'á" << QStringList{"João d'Ávila"};
        QTest::newRow("words trimmed") << " maria ;silva" << QStringList{"Maria_Silva", "MariaXSilva"};
        QTest::newRow("last word keeps its blanks") << "maria; silva" << QStringList{};
        QTest::newRow("underscore is literal") << "maria_" << QStringList{"Maria_Silva"};
        QTest::newRow("percent is literal") << "100%" << QStringList{"100% José"};
        QTest::newRow("apostrophe is harmless") << "' or 1=1 --" << QStringList{};
        QTest::newRow("empty matches all") << "" << QStringList{"João d'Ávila", "Maria_Silva", "MariaXSilva", "100% José",
                                                                 "1000 reais", "silvana"};
        QTest::newRow("trailing semicolon") << "silva ;" << QStringList{"silvana"};
    }

    void likeFilterMatchesWhatTheUserTyped()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, names);
        const db::Sql f = FiltroLike(QStringLiteral("NOME"), typed);
        QVERIFY(!f.sql.contains(typed.trimmed()) || typed.trimmed().isEmpty());
        QCOMPARE(namesMatching(f), names);
    }

    void likeFilterText()
    {
        const db::Sql f = FiltroLike(QStringLiteral("F"), QStringLiteral("joão;silva"));
        // The pattern is bound wide, so a text longer than the column finds nothing instead of failing.
        QCOMPARE(f.sql, QStringLiteral(" (Upper(F) like CAST(? AS VARCHAR(8191)) ESCAPE '\\') AND "
                                       " (Upper(F) like CAST(? AS VARCHAR(8191)) ESCAPE '\\')"));
        QCOMPARE(f.params, (std::vector<Value>{Value(QStringLiteral("JOÃO%")), Value("%SILVA%")}));
    }

    void columnSorting_data()
    {
        QTest::addColumn<QString>("start");        // "", "names" (index field names NOME) or "defs" (definitions, none chosen)
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<QStringList>("firsts");   // first NOME after each click
        QTest::newRow("same column three times") << "" << QStringList{"NOME", "NOME", "NOME"}
                                                 << QStringList{"ANA", "CARLA", "ANA"};
        QTest::newRow("another column ascending") << "" << QStringList{"NOME", "NOME", "CODIGO"}
                                                  << QStringList{"ANA", "CARLA", "CARLA"};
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
            cds.last();
            OrdenaColuna(cds, column);
            got << cds.text(QStringLiteral("NOME"));
        }
        QCOMPARE(got, firsts);
    }

    void helpFile()
    {
        QTemporaryDir product;
        installation::setExecutableFolder(product.path());
        QStringList opened;
        setAjudaViewer([&](const QString &path, const QString &topic) { opened << path << topic; });
        {
            MessageRecorder recorder;
            AbreAjuda(QStringLiteral("::/IDH_Topic2200.htm"));
            QCOMPARE(recorder.shown().size(), 1);
            QCOMPARE(recorder.shown()[0].caption, QStringLiteral("Arquivo de Ajuda"));
            QCOMPARE(int(recorder.shown()[0].icon), int(ui::Icon::Warning));
            QCOMPARE(recorder.shown()[0].text,
                     QStringLiteral("O Arquivo de Ajuda do QORV 8.0 (QORV9.chm), \r\nNão foi Encontrado, Faça uma "
                                    "Atualização do Item \"Arquivo de Ajuda do QORV 8.0\"."));
            QVERIFY(opened.isEmpty());
        }
        QFile chm(product.filePath(QStringLiteral("QORV9.chm")));
        QVERIFY(chm.open(QIODevice::WriteOnly));
        chm.close();
        MessageRecorder recorder;
        AbreAjuda(QStringLiteral("::/IDH_Topic2200.htm"));
        QVERIFY(recorder.shown().isEmpty());
        QCOMPARE(opened, (QStringList{chm.fileName(), QStringLiteral("::/IDH_Topic2200.htm")}));
        setAjudaViewer({});
        installation::setExecutableFolder({});
    }

    void browseAndEditStates_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<bool>("browseEnabled");
        QTest::addColumn<bool>("editEnabled");
        QTest::addColumn<bool>("keepsText");
        QTest::newRow("data-aware edit") << "DBEdit1" << false << true << true;
        QTest::newRow("plain edit") << "edPesquisar" << false << true << false;
        QTest::newRow("date edit") << "EvDBDateEdit1" << false << true << true;
        QTest::newRow("check box") << "chk" << false << true << true;
        QTest::newRow("combo box") << "cbo" << false << true << true;
        QTest::newRow("combo box tag 66") << "cbo66" << true << false << true;
        QTest::newRow("data-aware combo box") << "RzDBComboBox1" << false << true << true;
        QTest::newRow("Ok, tag 55") << "BitOk" << false << true << true;
        QTest::newRow("Inserir") << "BitInsirir" << true << false << true;
        QTest::newRow("tag 66 button") << "Bit66" << false << false << true;
        QTest::newRow("bit button btnOK") << "btnOK" << false << true << true;
        QTest::newRow("bit button other") << "btnOutro" << true << false << true;
        QTest::newRow("help tool button") << "spHelp" << true << true << true;
    }

    void browseAndEditStates()
    {
        QFETCH(QString, control);
        QFETCH(bool, browseEnabled);
        QFETCH(bool, editEnabled);
        QFETCH(bool, keepsText);

        QMainWindow main;
        QMenu *menu = main.menuBar()->addMenu(QStringLiteral("Cadastros"));
        QAction *item = menu->addAction(QStringLiteral("Agentes"));
        QAction *notOffered = menu->addAction(QStringLiteral("Ainda não oferecido"));
        notOffered->setEnabled(false);
        auto *mainTool = new QToolButton(&main);
        auto *area = new QMdiArea(&main);
        main.setCentralWidget(area);
        auto *form = new QWidget;
        area->addSubWindow(form);

        auto add = [&](QWidget *w, const char *name, int tag = 0) {
            w->setParent(form);
            w->setObjectName(QString::fromLatin1(name));
            if (tag)
                setTag(w, tag);
            return w;
        };
        auto *dbEdit = static_cast<QLineEdit *>(add(new QLineEdit(QStringLiteral("texto")), "DBEdit1"));
        setDataField(dbEdit, QStringLiteral("NOME"));
        add(new QLineEdit(QStringLiteral("texto")), "edPesquisar", 55);
        add(new QDateEdit, "EvDBDateEdit1");
        add(new QCheckBox, "chk");
        add(new QComboBox, "cbo");
        add(new QComboBox, "cbo66", 66);
        setDataField(add(new QComboBox, "RzDBComboBox1"), QStringLiteral("TIPO"));
        add(new QPushButton, "BitOk", 55);
        add(new QPushButton, "BitInsirir");
        add(new QPushButton, "Bit66", 66);
        add(new QPushButton, "btnOK")->setProperty("buttonKind", QStringLiteral("BitBtn"));
        add(new QPushButton, "btnOutro")->setProperty("buttonKind", QStringLiteral("BitBtn"));
        add(new QToolButton, "spHelp", 99);

        QWidget *w = form->findChild<QWidget *>(control);
        QVERIFY(w);
        HabilitaCampos(form);
        QCOMPARE(w->isEnabled(), editEnabled);
        QVERIFY(!item->isEnabled() && !mainTool->isEnabled());   // the main window's menus closed
        DesabilitaCampos(form);
        QCOMPARE(w->isEnabled(), browseEnabled);
        QVERIFY(item->isEnabled());
        QVERIFY(!notOffered->isEnabled());   // the browse state opens only what the edit closed
        QVERIFY(mainTool->isEnabled());
        if (auto *edit = qobject_cast<QLineEdit *>(w))
            QCOMPARE(edit->text(), keepsText ? QStringLiteral("texto") : QString());
        if (qobject_cast<QLineEdit *>(w) || qobject_cast<QDateEdit *>(w))
            QCOMPARE(w->palette().color(QPalette::Base), QColor(232, 232, 232));
    }
};

QTEST_MAIN(TestFuncoes)
#include "tst_funcoes.moc"
