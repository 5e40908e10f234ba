// The code pickers over the court's tables and the budget units: what each list offers, the built-in
// lists written when a small table is missing, the searches (typed text matched as itself), and what
// the caller gets back.
#include "registries/pickers/CourtCodeList.h"
#include "registries/pickers/ULUnidades.h"
#include "registries/pickers/ULista.h"
#include "shell/core/Installation.h"
#include "shell/core/TabelaTce.h"

#include "RegistryFixture.h"
#include "support/MessageRecorder.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

using registries::ListLoad;

// Each test gets a fresh fixture::InstalledProduct from init and loses it in cleanup, so table
// files that one test deletes or overwrites never carry over to the next test.
class TestMappingPicker : public QObject {
    Q_OBJECT

    std::unique_ptr<fixture::InstalledProduct> m_db;
    // The folder that holds the court's table files. init sets it to the product path plus
    // "/KELDAN", and table() joins file names onto it.
    QString m_keldan;

    QString table(const QString &name) const { return m_keldan + u'/' + name; }

    // Replaces a table file with a packet of two string columns, CODIGO with width 20 and
    // DESCRICAO with width 80, holding the given rows in order. A test can then fix exactly what a
    // picker reads.
    void writeTable(const QString &name, const QList<QPair<QString, QString>> &rows)
    {
        dataset::DataPacket packet;
        packet.fields = {dataset::stringField(QStringLiteral("CODIGO"), 20),
                         dataset::stringField(QStringLiteral("DESCRICAO"), 80)};
        for (const auto &[code, text] : rows)
            packet.rows.push_back({code, text});
        dataset::writeDataPacket(table(name), packet);
    }

    // Gathers the CODIGO value of each record in record order. It looks the column up by name, so
    // the order of fields in the packet does not matter.
    static QStringList codes(const dataset::ClientDataSet &rows)
    {
        QStringList out;
        for (int r = 0; r < rows.recordCount(); ++r)
            out << rows.valueAt(r, rows.fieldNo(QStringLiteral("CODIGO"))).toString();
        return out;
    }

private slots:
    void init()
    {
        m_db = std::make_unique<fixture::InstalledProduct>();
        m_keldan = m_db->product + QStringLiteral("/KELDAN");
    }
    void cleanup() { m_db.reset(); }

    void builtInListsAreWrittenThenRead_data()
    {
        QTest::addColumn<QString>("lista");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        // Each row gives a list number, the size of its built-in list, and the codes of its first
        // and last rows. List 01 uses two-character codes, while 08 and 03 use eight-character
        // codes.
        QTest::newRow("08 extra revenue") << "08" << 26 << "10000010"
                                          << "10000075";
        QTest::newRow("03 extra expense") << "03" << 27 << "20000010"
                                          << "20000076";
        QTest::newRow("01 sources of funds") << "01" << 12 << "05"
                                             << "99";
    }
    void builtInListsAreWrittenThenRead()
    {
        QFETCH(QString, lista);
        QFETCH(int, count);
        QFETCH(QString, first);
        QFETCH(QString, last);
        // Removing the list's table forces loadCourtList back onto its built-in rows. Checking the
        // result of remove also proves the fixture had installed that file.
        const QString file = table(registries::tableOfList(lista));
        QVERIFY(QFile::remove(file));
        // Captures the messages shown while it lives, so the test can check that the built-in
        // fallback stays silent.
        MessageRecorder messages;

        dataset::ClientDataSet rows;
        QCOMPARE(registries::loadCourtList(rows, lista), ListLoad::BuiltIn);
        QCOMPARE(rows.recordCount(), count);
        QCOMPARE(rows.text("CODIGO"), first);   // on the first row
        QCOMPARE(codes(rows).last(), last);
        QVERIFY(messages.shown().isEmpty());

        // Saved for the next reader, who loads it like a court file.
        QCOMPARE(tce::TabelaTce::carrega(file).tamanho(), count);
        // The second load must find the file just written and report FromFile, returning the same
        // codes in the same order as the built-in rows.
        dataset::ClientDataSet again;
        QCOMPARE(registries::loadCourtList(again, lista), ListLoad::FromFile);
        QCOMPARE(codes(again), codes(rows));
    }

    void missingRevenueTableGivesAnEmptyList()
    {
        QVERIFY(QFile::remove(table(tce::arquivoReceitaOrc)));
        MessageRecorder messages;
        // List 11 reads the budget revenue table, which has no built-in fallback. Showing the
        // picker therefore raises one ATENÇÃO warning and writes no file.
        TFLista picker;
        picker.LISTA = QStringLiteral("11");
        picker.show();
        QCOMPARE(messages.shown().size(), 1);
        QVERIFY(messages.shown()[0].text.startsWith(u"Arquivo XML não encontrado"_qs));
        QCOMPARE(messages.shown()[0].caption, u"ATENÇÃO"_qs);
        QVERIFY(!QFile::exists(table(tce::arquivoReceitaOrc)));   // no built-in list for it
        // Searching an empty list and pressing OK still ends with ResultOk but with no chosen row.
        // A caller must test hasChoice, not just the result.
        QTest::keyClicks(picker.edPesquisa, "x");
        picker.BitPesquisarClick();   // changes nothing
        picker.btnOK->click();
        QCOMPARE(picker.result(), int(TFLista::ResultOk));
        QVERIFY(!picker.list().hasChoice());
    }

    void unreadableTableIsNamedAndClosesThePicker_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("named");   // besides the file
        // The first row is cut off inside the header. The second is well formed, but its code
        // column is COD, so the message must also name the missing CODIGO field.
        QTest::newRow("truncated") << QByteArray("<DATAPACKET><METADATA><FIELDS>") << QString();
        QTest::newRow("without CODIGO") << QByteArray(
            "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
            "<FIELD attrname=\"COD\" fieldtype=\"string\" WIDTH=\"2\"/>"
            "<FIELD attrname=\"DESCRICAO\" fieldtype=\"string\" WIDTH=\"20\"/>"
            "</FIELDS></METADATA><ROWDATA><ROW COD=\"05\" DESCRICAO=\"FUNDEB\"/></ROWDATA>"
            "</DATAPACKET>") << "CODIGO";
    }
    void unreadableTableIsNamedAndClosesThePicker()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, named);
        // This overwrites the table that list 01 reads. List 01 has a built-in fallback, but an
        // unreadable file must be reported as Unreadable rather than replaced by that fallback.
        QFile f(table(tce::arquivoFonteRecurso));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(content);
        f.close();
        MessageRecorder messages;
        TFLista picker;
        picker.LISTA = QStringLiteral("01");
        // exec returns ResultVoltar with no user input, which means the picker closes itself when
        // its table cannot be read.
        QCOMPARE(picker.exec(), int(TFLista::ResultVoltar));
        QCOMPARE(picker.loaded(), ListLoad::Unreadable);
        QVERIFY(messages.sawText(QStringLiteral("ROZOV_FONTE_RECURSO_2013.XML")));
        QVERIFY(messages.sawText(named));
        QVERIFY(!picker.list().hasChoice());
        QCOMPARE(f.size(), content.size());   // the court's file is left as it was
    }

    void builtInListThatCannotBeSavedIsShownAnyway()
    {
        // Pointing the database path in the installation ini at a folder that does not exist makes
        // writing the built-in table fail. loadCourtList still returns BuiltIn with all 27 rows
        // and shows one message saying the list could not be saved.
        QFile ini(installation::qorvIni());
        QVERIFY(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ini.write("[QORV]\r\nAno=2013\r\nCaminho_Base_Dados=/nonexistent/folder/\r\n");
        ini.close();
        MessageRecorder messages;
        dataset::ClientDataSet rows;
        QCOMPARE(registries::loadCourtList(rows, QStringLiteral("03")), ListLoad::BuiltIn);
        QCOMPARE(rows.recordCount(), 27);
        QCOMPARE(messages.shown().size(), 1);
        QVERIFY(messages.shown()[0].text.contains(u"não pôde ser gravada"_qs));
    }

    void search_data()
    {
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("words");
        QTest::addColumn<QStringList>("expected");
        // These codes are in the row order of the table that search() writes. The row 100%_'1,
        // with description "50% a_b d'a", is there so that percent, underscore and quote each have
        // to be matched as plain characters.
        const QStringList all{"10000051", "10000052", "100%_'1", "10000010", "20000010"};
        QTest::newRow("nothing typed: everything") << ""
                                                   << "" << all;
        QTest::newRow("prefix") << "100000"
                                << "" << QStringList{"10000051", "10000052", "10000010"};
        // A typed code prefix overrides the words. Prefix 2 with the word tesouraria still returns
        // 20000010, whose description does not contain that word.
        QTest::newRow("prefix wins over words") << "2"
                                                << "tesouraria" << QStringList{"20000010"};
        QTest::newRow("words without regard to case") << ""
                                                      << "tesouraria" << QStringList{"10000052"};
        // DÍVIDA in capitals matches "Serviços da Dívida", so case is ignored for accented letters
        // as well.
        QTest::newRow("accented words") << "" << u"DÍVIDA"_qs << QStringList{"10000051"};
        QTest::newRow("percent is literal") << "100%"
                                            << "" << QStringList{"100%_'1"};
        QTest::newRow("underscore is literal") << ""
                                               << "a_b" << QStringList{"100%_'1"};
        QTest::newRow("quote is literal") << ""
                                          << "d'a" << QStringList{"100%_'1"};
        // If % acted as a pattern it would match every row. Taken literally, it matches only the
        // description that contains "50%".
        QTest::newRow("percent matches nothing else") << ""
                                                      << "%" << QStringList{"100%_'1"};
        QTest::newRow("no match") << "3"
                                  << "" << QStringList{};
    }
    void search()
    {
        QFETCH(QString, prefix);
        QFETCH(QString, words);
        QFETCH(QStringList, expected);
        // List 08 reads this table, so the picker shows these five rows instead of the 26 built-in
        // ones.
        writeTable(tce::arquivoReceitaExtra, {{"10000051", u"Serviços da Dívida"_qs},
                                              {"10000052", u"Débitos de Tesouraria"_qs},
                                              {"100%_'1", u"50% a_b d'a"_qs},
                                              {"10000010", u"CONSIGNAÇÕES - INSS"_qs},
                                              {"20000010", "RESTOS A PAGAR"}});
        MessageRecorder messages;
        TFLista picker;
        picker.LISTA = QStringLiteral("08");
        picker.show();
        // The words are set before the code because each change of the code starts a search. The
        // explicit click then searches once more with both fields filled.
        picker.edPesquisa->setText(words);
        picker.edCodigo->setText(prefix);   // every change of the code searches
        picker.BitPesquisarClick();
        QCOMPARE(codes(picker.list().rows()), expected);   // in the table's own order
        // A choice exists exactly when the result has rows, and the chosen row is the first match.
        QCOMPARE(picker.list().hasChoice(), !expected.isEmpty());
        if (!expected.isEmpty())
            QCOMPARE(picker.list().chosen("CODIGO").toString(), expected.first());
        QVERIFY(messages.shown().isEmpty());
    }

    // The caller's fixed prefix filters the list once the table is in it; the chosen row is the current one.
    void presetPrefixAndChoice()
    {
        writeTable(tce::arquivoReceitaOrc,
                   {{"11120200", "IPTU"}, {"91720000", u"Dedução FPM"_qs}, {"91710000", u"Dedução ICMS"_qs}});
        MessageRecorder messages;
        TFLista picker;
        picker.LISTA = QStringLiteral("15");
        // The prefix is set and locked before show, and the table is loaded on show. The first
        // display is therefore already filtered to the two 917 codes, in table order.
        picker.edCodigo->setText(QStringLiteral("917"));
        picker.edCodigo->setEnabled(false);
        picker.lblStatus->setText(QStringLiteral("9510.01 - FPM"));
        picker.show();
        QCOMPARE(codes(picker.list().rows()), (QStringList{"91720000", "91710000"}));
        // Down moves from the first row to the second, and Enter accepts it, so 91710000 becomes
        // the chosen row.
        picker.DBGrid1->setFocus();
        QTest::keyClick(picker.DBGrid1, Qt::Key_Down);
        QTest::keyClick(picker.DBGrid1, Qt::Key_Return);   // Enter in the grid is OK
        QCOMPARE(picker.result(), int(TFLista::ResultOk));
        QCOMPARE(picker.list().chosen("CODIGO").toString(), QStringLiteral("91710000"));
    }

    void unitPickerOffersCodedUnitsByName()
    {
        db::Connection &c = m_db->connection();
        fixture::units(c);
        // A unit in use by nothing is offered when it has a code.
        c.execute(QStringLiteral("INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME, CODAUDESP) "
                                 "VALUES ('02', '009', '01', '0200901', 'ALMOXARIFADO', 20090)"));
        MessageRecorder messages;
        TFLUnidades picker(c);
        picker.show();
        // Waits until the picker is the active window so that the later mouse clicks reach its
        // grid.
        QApplication::setActiveWindow(&picker);
        QVERIFY(QTest::qWaitForWindowActive(&picker));
        // Rows are ordered by NOME rather than by code, and CODIGO carries the CODAUDESP value.
        // That is why the inserted ALMOXARIFADO row, with code 20090, comes first.
        QCOMPARE(codes(picker.list().rows()),
                 (QStringList{"20090", "91001", "20020", "20010"}));   // ALMOXARIFADO, CAMARA, SECRETARIA D'ÁGUA, ...
        QCOMPARE(picker.StatusBar1->text(), QStringLiteral("4 Registro Encontrados"));
        QCOMPARE(picker.windowTitle(), u"SAGRES - Unidade Orçamentária"_qs);
        // Row 1 holds 91001. A click selects it, a double click accepts it, and its CODIGO is then
        // read back as an integer.
        const QRect cell = picker.DBGrid1->visualRect(picker.DBGrid1->model()->index(1, 0));
        QTest::mouseClick(picker.DBGrid1->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(picker.DBGrid1->viewport(), Qt::LeftButton, {}, cell.center());
        QCOMPARE(picker.result(), int(TFLUnidades::ResultOk));
        QCOMPARE(picker.list().chosen("CODIGO").toInteger(), qint64(91001));
    }
};

QTEST_MAIN(TestMappingPicker)
#include "tst_mapping_picker.moc"
