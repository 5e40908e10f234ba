/*
 * Tests TabelaTce, which loads DATAPACKET XML files into rows and looks them up by a key made of
 * one or more fields. Each test writes its fixture into a temporary directory held for the whole
 * object, loads it with TabelaTce::carrega and checks several behaviours. These are exact look-ups
 * (contem, descricao, linha), prefix searches returning row indices in key order, composite keys,
 * and errors naming the file. Built-in lists are written with writeDataPacket and read back both
 * by TabelaTce and by a plain XML reader. caminhoTabela derives a table's path from Qorv.ini.
 */
#include "shell/core/Installation.h"
#include "shell/core/TabelaTce.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

using tce::TabelaTce;

// The court's code tables: look-ups over files as the auxiliary-tables module delivers them,
// the built-in lists and where the tables are found.
class TestTabelaTce : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    // Aborts the whole run with qFatal because QVERIFY only works in functions returning void;
    // returns the full path of the written file.
    QString escreve(const QString &nome, const QByteArray &bytes)
    {
        const QString caminho = m_dir.filePath(nome);
        QFile f(caminho);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(caminho));
        return caminho;
    }

    // Fields shorter than the 256 the readers declare, rows out of code order, padded codes, Windows-1252.
    QString tabelaReceita()
    {
        // CODIGO is a 10-wide FixedChar, so "19220000  " keeps its padding in the file. The row
        // with %, _ and a quote checks that these are matched literally. The 11120800 row has no
        // DESCRICAO attribute.
        return escreve(QStringLiteral("receita.xml"),
                       "<?xml version=\"1.0\" encoding=\"windows-1252\" standalone=\"yes\"?>"
                       "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
                       "<FIELD attrname=\"CODIGO\" fieldtype=\"string\" SUBTYPE=\"FixedChar\" WIDTH=\"10\"/>"
                       "<FIELD attrname=\"DESCRICAO\" fieldtype=\"string\" WIDTH=\"120\"/>"
                       "</FIELDS><PARAMS/></METADATA><ROWDATA>"
                       "<ROW CODIGO=\"19220000  \" DESCRICAO=\"Indeniza\xE7\xF5"
                       "es\"/>"
                       "<ROW CODIGO=\"11120200\" DESCRICAO=\"IPTU\"/>"
                       "<ROW CODIGO=\"17210102\" DESCRICAO=\"FPM\"/>"
                       "<ROW CODIGO=\"1112\" DESCRICAO=\"Impostos sobre o Patrim\xF4nio\"/>"
                       "<ROW CODIGO=\"11%_'00\" DESCRICAO=\"odd\"/>"
                       "<ROW CODIGO=\"11120800\"/>"
                       "</ROWDATA></DATAPACKET>");
    }

    // Maps row indices to CODIGO values with FixedChar padding trimmed, so results compare against
    // plain codes.
    QStringList codigos(const TabelaTce &t, const std::vector<int> &linhas)
    {
        QStringList c;
        for (int l : linhas)
            c << t.valor(l, QStringLiteral("CODIGO")).trimmed();
        return c;
    }

private slots:
    // Trailing blanks on either side are ignored, while leading blanks, prefixes and longer keys
    // do not match. An absent key gives an empty description.
    void lookUps_data()
    {
        QTest::addColumn<QString>("chave");
        QTest::addColumn<bool>("contem");
        QTest::addColumn<QString>("descricao");

        QTest::newRow("present") << "11120200" << true << "IPTU";
        QTest::newRow("padded code, accents of the file") << "19220000" << true << u"Indenizações"_qs;
        QTest::newRow("trailing blanks typed") << "11120200   " << true << "IPTU";
        QTest::newRow("prefix is no match") << "1112020" << false << "";
        QTest::newRow("longer is no match") << "111202001" << false << "";
        QTest::newRow("leading blank is no match") << " 11120200" << false << "";
        // Present but without a description: an empty descricao alone does not mean the key is
        // absent.
        QTest::newRow("row without description") << "11120800" << true << "";
        QTest::newRow("empty key") << "" << false << "";
        // "11%_'00" matches only its own row; "11%" in the next row must not act as a wildcard
        // over 11120200 and others.
        QTest::newRow("wildcards are literal") << "11%_'00" << true << "odd";
        QTest::newRow("wildcard matches nothing else") << "11%" << false << "";
    }
    void lookUps()
    {
        QFETCH(QString, chave);
        QFETCH(bool, contem);
        QFETCH(QString, descricao);
        const TabelaTce t = TabelaTce::carrega(tabelaReceita());
        QCOMPARE(t.contem(chave), contem);
        QCOMPARE(t.descricao(chave), descricao);
        // linha returns a non-negative row index exactly when contem is true.
        QCOMPARE(t.linha(chave) >= 0, contem);
    }

    // The empty prefix returns all six rows. "11_" finds nothing because the underscore must match
    // literally, and no code has "_" third.
    void prefixSearchIsOrderedByKey_data()
    {
        QTest::addColumn<QString>("prefixo");
        QTest::addColumn<QStringList>("esperados");
        QTest::newRow("group") << "1112" << QStringList{"1112", "11120200", "11120800"};
        QTest::newRow("everything") << ""
                                    << QStringList{"1112", "11120200", "11120800", "11%_'00", "17210102", "19220000"};
        QTest::newRow("whole code") << "17210102" << QStringList{"17210102"};
        QTest::newRow("none") << "3" << QStringList{};
        QTest::newRow("percent literal") << "11%" << QStringList{"11%_'00"};
        QTest::newRow("underscore literal") << "11_" << QStringList{};
    }
    void prefixSearchIsOrderedByKey()
    {
        QFETCH(QString, prefixo);
        QFETCH(QStringList, esperados);
        const TabelaTce t = TabelaTce::carrega(tabelaReceita());
        QStringList achados = codigos(t, t.comPrefixo(prefixo));
        // Code order is plain character order; the "%" row sorts after the digits it shares.
        QStringList ordenados = esperados;
        // The expected lists in the data rows need not be in order; they are sorted here with
        // QString ordering, and comPrefixo must already return that order.
        std::sort(ordenados.begin(), ordenados.end());
        QCOMPARE(achados, ordenados);
    }

    void subElementsByElementThenSub()
    {
        const QString caminho =
            escreve(QStringLiteral("sub.xml"),
                    "<?xml version=\"1.0\" encoding=\"UTF-8\"?><DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
                    "<FIELD attrname=\"ELEMENTO\" fieldtype=\"string\" WIDTH=\"2\"/>"
                    "<FIELD attrname=\"SUB\" fieldtype=\"string\" WIDTH=\"3\"/>"
                    "<FIELD attrname=\"DESCRICAO\" fieldtype=\"string\" WIDTH=\"80\"/>"
                    "</FIELDS><PARAMS/></METADATA><ROWDATA>"
                    "<ROW ELEMENTO=\"39\" SUB=\"001\" DESCRICAO=\"Assinaturas\"/>"
                    "<ROW ELEMENTO=\"30\" SUB=\"007\" DESCRICAO=\"G\xC3\xAAneros de alimenta\xC3\xA7\xC3\xA3o\"/>"
                    "<ROW ELEMENTO=\"30\" SUB=\"001\" DESCRICAO=\"Combust\xC3\xADveis\"/>"
                    "</ROWDATA></DATAPACKET>");
        // The key is ELEMENTO followed by SUB: row 1 gives "30"+"007" = "30007". Only the whole
        // concatenation matches, so "30" and the reversed "00730" do not.
        const TabelaTce t = TabelaTce::carrega(caminho, {QStringLiteral("ELEMENTO"), QStringLiteral("SUB")});
        QVERIFY(t.contem(QStringLiteral("30007")));
        QCOMPARE(t.descricao(QStringLiteral("30007")), u"Gêneros de alimentação"_qs);
        QVERIFY(!t.contem(QStringLiteral("30")));
        QVERIFY(!t.contem(QStringLiteral("00730")));
        // Prefix "30" matches rows 1 ("30007") and 2 ("30001"); key order puts row 2 first.
        QCOMPARE(t.comPrefixo(QStringLiteral("30")), (std::vector<int>{2, 1}));
        QCOMPARE(t.tamanho(), 3);
    }

    // The "missing" row uses a null QByteArray so no file is written. campo is the key field the
    // error must name. It is empty for rows where only the file name is checked, and an empty
    // string is contained in any message.
    void unreadableTablesNameTheFile_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QByteArray>("conteudo");
        QTest::addColumn<QStringList>("chave");
        QTest::addColumn<QString>("campo");   // the missing key field the message names
        QTest::newRow("missing") << "ausente.xml" << QByteArray() << QStringList{} << QString();
        QTest::newRow("not xml") << "lixo.xml" << QByteArray("CODIGO;DESCRICAO\r\n01;x\r\n") << QStringList{}
                                 << QString();
        QTest::newRow("truncated") << "cortado.xml"
                                   << QByteArray("<DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
                                                 "<FIELD attrname=\"CODIGO\" fieldtype=\"string\" WIDTH=\"2\"/>")
                                   << QStringList{} << QString();
        // SUB is asked for as part of the key but is not declared in FIELDS, so the error must
        // name SUB.
        QTest::newRow("key field absent")
            << "semsub.xml"
            << QByteArray("<DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
                          "<FIELD attrname=\"ELEMENTO\" fieldtype=\"string\" WIDTH=\"2\"/>"
                          "</FIELDS></METADATA><ROWDATA><ROW ELEMENTO=\"30\"/></ROWDATA></DATAPACKET>")
            << QStringList{"ELEMENTO", "SUB"} << "SUB";
        // COD is not CODIGO; with no key fields given the key is CODIGO, which this file lacks.
        QTest::newRow("code field absent")
            << "semcodigo.xml"
            << QByteArray("<DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
                          "<FIELD attrname=\"DESCRICAO\" fieldtype=\"string\" WIDTH=\"20\"/>"
                          "<FIELD attrname=\"COD\" fieldtype=\"string\" WIDTH=\"8\"/>"
                          "</FIELDS></METADATA><ROWDATA><ROW DESCRICAO=\"IPTU\" COD=\"11120200\"/></ROWDATA>"
                          "</DATAPACKET>")
            << QStringList{} << "CODIGO";
    }
    void unreadableTablesNameTheFile()
    {
        QFETCH(QString, nome);
        QFETCH(QByteArray, conteudo);
        QFETCH(QStringList, chave);
        QFETCH(QString, campo);
        // isNull tells the "missing" row apart; every other row has content and is written first.
        const QString caminho = conteudo.isNull() ? m_dir.filePath(nome) : escreve(nome, conteudo);
        try {
            TabelaTce::carrega(caminho, chave);
            // Reached only if carrega returned instead of throwing dataset::Error.
            QFAIL("loaded");
        } catch (const dataset::Error &e) {
            QVERIFY2(e.message().contains(nome), qPrintable(e.message()));
            QVERIFY2(e.message().contains(campo), qPrintable(e.message()));
        }
    }

    // The code is the key wherever the file declares it.
    void codeDeclaredAfterTheDescription()
    {
        // CODIGO is declared after DESCRICAO; the key is found by field name, not position, so
        // "IPTU" is not a key.
        const TabelaTce t =
            TabelaTce::carrega(escreve(QStringLiteral("invertida.xml"),
                                       "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
                                       "<FIELD attrname=\"DESCRICAO\" fieldtype=\"string\" WIDTH=\"20\"/>"
                                       "<FIELD attrname=\"CODIGO\" fieldtype=\"string\" WIDTH=\"8\"/>"
                                       "</FIELDS></METADATA><ROWDATA><ROW DESCRICAO=\"IPTU\" CODIGO=\"11120200\"/>"
                                       "<ROW DESCRICAO=\"FPM\" CODIGO=\"17210102\"/></ROWDATA></DATAPACKET>"));
        QVERIFY(t.contem(QStringLiteral("11120200")));
        QVERIFY(!t.contem(QStringLiteral("IPTU")));
        QCOMPARE(t.descricao(QStringLiteral("17210102")), QStringLiteral("FPM"));
        QCOMPARE(codigos(t, t.comPrefixo(QStringLiteral("1"))), (QStringList{"11120200", "17210102"}));
    }

    // Each row gives the list's file name, its row count, and the first, last and one other
    // code/description pair.
    void builtInLists_data()
    {
        QTest::addColumn<QString>("arquivo");
        QTest::addColumn<int>("linhas");
        QTest::addColumn<QStringList>("primeira");
        QTest::addColumn<QStringList>("ultima");
        QTest::addColumn<QStringList>("outra");

        QTest::newRow("extra revenue") << QString(tce::arquivoReceitaExtra) << 26
                                       << QStringList{"10000010", u"CONSIGNAÇÕES - INSS"_qs}
                                       << QStringList{"10000075", u"Transferência para a Câmara"_qs}
                                       << QStringList{"10000052", u"Débitos de Tesouraria"_qs};
        QTest::newRow("extra expense") << QString(tce::arquivoDespesaExtra) << 27
                                       << QStringList{"20000010", "RESTOS A PAGAR"}
                                       << QStringList{"20000076", u"Outras transferências"_qs}
                                       << QStringList{"20000072",
                                                      u"Consignações - Previdência Própria (Educação - demais)"_qs};
        QTest::newRow("sources of funds")
            << QString(tce::arquivoFonteRecurso) << 12 << QStringList{"05", u"Recursos do FUNDEB - Magistério (60%)"_qs}
            << QStringList{"99", "Outros"} << QStringList{"13", u"Recursos Próprios - (Ordinário, não vinculado)"_qs};
    }
    // Written as the picker saves them, then read back by our reader and by a plain XML reader.
    void builtInLists()
    {
        QFETCH(QString, arquivo);
        QFETCH(int, linhas);
        QFETCH(QStringList, primeira);
        QFETCH(QStringList, ultima);
        QFETCH(QStringList, outra);

        // Both fields must be FixedString of size 256; these are the declared widths the receita
        // fixture is shorter than.
        const auto lista = tce::listaEmbutida(arquivo);
        QVERIFY(lista.has_value());
        QCOMPARE(int(lista->fields.size()), 2);
        for (const auto &f : lista->fields) {
            QCOMPARE(int(f.type), int(dataset::FieldType::FixedString));
            QCOMPARE(f.size, 256);
        }
        const QString caminho = m_dir.filePath(arquivo);
        // Written under the list's own file name in the temporary directory, then loaded back as
        // any table file would be.
        dataset::writeDataPacket(caminho, *lista);

        const TabelaTce t = TabelaTce::carrega(caminho);
        QCOMPARE(t.tamanho(), linhas);
        QCOMPARE(t.valor(0, "CODIGO"), primeira[0]);
        QCOMPARE(t.valor(0, "DESCRICAO"), primeira[1]);
        QCOMPARE(t.valor(linhas - 1, "CODIGO"), ultima[0]);
        QCOMPARE(t.valor(linhas - 1, "DESCRICAO"), ultima[1]);
        QCOMPARE(t.descricao(outra[0]), outra[1]);
        // Strict less-than: codes are ascending with no duplicates, e.g. the extra-revenue list
        // runs from 10000010 to 10000075.
        for (int l = 1; l < linhas; ++l)   // the lists are in code order
            QVERIFY(t.valor(l - 1, "CODIGO") < t.valor(l, "CODIGO"));

        QFile f(caminho);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // From the bytes, so the reader goes by the file's declared encoding.
        QXmlStreamReader xml(f.readAll());
        QStringList campos;
        QList<QStringList> rows;
        // Only start elements matter: FIELD gives the declared field names and ROW gives each
        // code/description pair in file order.
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            if (xml.name() == u"FIELD")
                campos << xml.attributes().value(QStringLiteral("attrname")).toString();
            else if (xml.name() == u"ROW")
                rows << QStringList{xml.attributes().value(QStringLiteral("CODIGO")).toString(),
                                    xml.attributes().value(QStringLiteral("DESCRICAO")).toString()};
        }
        // Checked after the loop, since an error also ends it through atEnd; a file that does not
        // match its declared encoding fails here.
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
        QCOMPARE(campos, (QStringList{"CODIGO", "DESCRICAO"}));
        QCOMPARE(rows.size(), linhas);
        QCOMPARE(rows.first(), primeira);
        QCOMPARE(rows.last(), ultima);
        QVERIFY(rows.contains(outra));
    }

    // These three tables have no built-in list, so listaEmbutida returns an empty optional for
    // them.
    void noBuiltInListForTheLargeTables()
    {
        QVERIFY(!tce::listaEmbutida(tce::arquivoReceitaOrc).has_value());
        QVERIFY(!tce::listaEmbutida(tce::arquivoSubElemento).has_value());
        QVERIFY(!tce::listaEmbutida(tce::arquivoFonteEstado).has_value());
    }

    // With Caminho_Base_Dados=/srv/QORV_8/DADOS/ and Ano=2013, the table resolves to the sibling
    // KELDAN folder, with the year in the file name.
    void tablesLiveInTheAuxiliaryFolder()
    {
        QTemporaryDir produto;
        installation::setExecutableFolder(produto.path());
        QFile ini(produto.filePath(QStringLiteral("Qorv.ini")));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("[QORV]\r\nAno=2013\r\nCaminho_Base_Dados=/srv/QORV_8/DADOS/\r\n");
        ini.close();
        QCOMPARE(tce::caminhoTabela(tce::arquivoSubElemento), u"/srv/QORV_8/KELDAN/ROZOV_SUBELEMDESP_2013.XML"_qs);
        // Reset here because this class has no cleanup slot.
        installation::setExecutableFolder({});
    }
};

// No GUI application object is needed, since these tests only read and write files.
QTEST_GUILESS_MAIN(TestTabelaTce)
#include "tst_tabela_tce.moc"
