/*
 * Exercises the XML data-packet reader and writer and the dataset's file loading under QTest. Each
 * slot writes bytes or a packet into one temporary directory, reads them back with readDataPacket
 * or parseDataPacket, and compares the fields and rows it gets. Data-driven slots pair a `_data`
 * method that builds named rows with a test method that fetches them. Failures must surface as
 * `Error`, whose message has to name the file and the spot. The last slot checks that
 * ClientDataSet maps a saved file onto fields it already declares, or adopts the file's own
 * fields.
 */
#include "dataset/ClientDataSet.h"
#include "dataset/DataPacket.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace dataset;
using db::Value;

class TestDataPacket : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    // Writes raw bytes so a test can feed the reader input the writer would never produce. A short
    // write counts as failure, and qFatal stops the whole run rather than one test.
    QString writeBytes(const QString &name, const QByteArray &bytes)
    {
        const QString path = m_dir.filePath(name);
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }

private slots:
    // Writes a packet with one field of each kind and reads it back. The second row pairs empty
    // strings with nulls, so the value comparison checks that the two stay distinct after the
    // round trip.
    void roundTripKeepsEveryValue()
    {
        Field memo = typedField(QStringLiteral("SOLUCAO"), FieldType::Memo);
        Field amount = typedField(QStringLiteral("VALOR"), FieldType::Decimal);
        amount.scale = 2;
        DataPacket packet;
        packet.fields = {typedField(QStringLiteral("SEQ"), FieldType::Integer),
                         fixedField(QStringLiteral("STATUS"), 1),
                         stringField(QStringLiteral("ERRO"), 256),
                         memo,
                         amount,
                         typedField(QStringLiteral("DATA"), FieldType::Date),
                         typedField(QStringLiteral("QUANDO"), FieldType::DateTime),
                         typedField(QStringLiteral("TAXA"), FieldType::Double)};
        packet.rows = {
            {Value(1), Value("E"), Value(QStringLiteral("Ação \"ímpar\" & <outra> 'coisa' € Ω")),
             Value(QStringLiteral("linha 1\r\nlinha\t2")), Value(db::Decimal(-123456, 2)), Value(QDate(2013, 2, 28)),
             Value(QDateTime(QDate(2013, 1, 2), QTime(10, 20, 30, 400))), Value(0.1)},
            {Value(2), Value(""), Value(""), Value(), Value(), Value(), Value(), Value()},
        };
        const QString path = m_dir.filePath(QStringLiteral("roundtrip.xml"));
        writeDataPacket(path, packet);

        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        // UTF-8, declared, so readers that know no other encoding read it.
        QVERIFY(bytes.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\""));
        // Quotes, ampersand and angle brackets must be written as entities, while the non-ASCII
        // letters stay raw UTF-8 bytes rather than character references.
        QVERIFY(bytes.contains("A\xC3\xA7\xC3\xA3o &quot;\xC3\xADmpar&quot; &amp; &lt;outra&gt;"));
        QVERIFY(bytes.contains("\xE2\x82\xAC \xCE\xA9"));   // € and Ω as UTF-8
        // Needs xmllint on PATH; if it cannot start, waitForFinished returns false and the test
        // fails instead of skipping.
        QProcess xmllint;
        xmllint.start(QStringLiteral("xmllint"),
                      {QStringLiteral("--noout"), QStringLiteral("--encode"), QStringLiteral("UTF-8"), path});
        QVERIFY(xmllint.waitForFinished());
        QVERIFY2(xmllint.exitCode() == 0, xmllint.readAllStandardError().constData());

        const DataPacket back = readDataPacket(path);
        QCOMPARE(back.fields.size(), packet.fields.size());
        for (size_t i = 0; i < packet.fields.size(); ++i) {
            QCOMPARE(back.fields[i].name, packet.fields[i].name);
            QCOMPARE(int(back.fields[i].type), int(packet.fields[i].type));
            QCOMPARE(back.fields[i].size, packet.fields[i].size);
        }
        // Index 4 is the decimal field; its scale is checked separately because the loop above
        // compares only name, type and size.
        QCOMPARE(back.fields[4].scale, 2);
        QCOMPARE(back.rows.size(), packet.rows.size());
        for (size_t r = 0; r < packet.rows.size(); ++r)
            for (size_t i = 0; i < packet.fields.size(); ++i)
                QVERIFY2(
                    back.rows[r][i] == packet.rows[r][i],
                    qPrintable(QStringLiteral("row %1 field %2: %3").arg(r).arg(i).arg(back.rows[r][i].toString())));
    }

    void handMadePackets_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // Null cells print as <null>, so a null and an empty string ("7|<null>" versus "<null>|")
        // give different expected text.
        QTest::addColumn<QStringList>("expected");   // "CODIGO|DESCRICAO" per row, <null> for a missing value

        const QByteArray fields = "<METADATA><FIELDS><FIELD attrname=\"CODIGO\" fieldtype=\"string\" WIDTH=\"8\"/>"
                                  "<FIELD attrname=\"DESCRICAO\" fieldtype=\"string\" WIDTH=\"100\"/></FIELDS>";
        QTest::newRow("utf-8 declared") << QByteArray(
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?><DATAPACKET Version=\"2.0\">" + fields
            + "<PARAMS/></METADATA><ROWDATA><ROW CODIGO=\"05\" DESCRICAO=\"Magist\xC3\xA9rio\"/>"
              "</ROWDATA></DATAPACKET>") << QStringList{QStringLiteral("05|Magistério")};
        // With no encoding declaration, the row's expected text shows the reader falling back to
        // windows-1252 for these bytes.
        QTest::newRow("windows-1252 without declaration")
            << QByteArray("<DATAPACKET Version=\"2.0\">" + fields
                          + "<PARAMS/></METADATA><ROWDATA><ROW CODIGO=\"10000010\" DESCRICAO=\"CONSIGNA\xC7\xD5"
                            "ES - INSS\"/></ROWDATA></DATAPACKET>")
            << QStringList{QStringLiteral("10000010|CONSIGNAÇÕES - INSS")};
        // A byte-order mark with no encoding attribute must still mean UTF-8, and both decimal and
        // hex character references must decode.
        QTest::newRow("utf-8 with byte-order mark, references")
            << QByteArray("\xEF\xBB\xBF<?xml version=\"1.0\" standalone=\"yes\"?><DATAPACKET Version=\"2.0\">" + fields
                          + "</METADATA><ROWDATA><ROW CODIGO=\"1\" DESCRICAO=\"D&#233;bitos &amp; &#x43;r&quot;\"/>"
                            "</ROWDATA></DATAPACKET>")
            << QStringList{QStringLiteral("1|Débitos & Cr\"")};
        // Element and attribute names match regardless of case, unknown attributes are dropped,
        // and an absent attribute reads as null while an empty one reads as an empty string. The
        // second row is accepted because it has one known field.
        QTest::newRow("any case, unknown attributes, missing attribute is null") << QByteArray(
            "<datapacket version=\"2.0\"><metadata><fields><field ATTRNAME=\"codigo\" FIELDTYPE=\"string\" "
            "width=\"8\" extra=\"x\"/><field attrname=\"descricao\" fieldtype=\"string\" width=\"9\"/>"
            "</fields></metadata><rowdata><row Codigo=\"7\" OUTRO=\"y\"/><ROW descricao=\"\"/>"
            "</rowdata></datapacket>") << QStringList{QStringLiteral("7|<null>"), QStringLiteral("<null>|")};
        // The expected output shows the log applied: row 1 keeps CODIGO 1 but takes the later
        // DESCRICAO "UM", "dois" disappears and "quatro" remains.
        QTest::newRow("change log applied")
            << QByteArray(
                   "<DATAPACKET Version=\"2.0\">" + fields
                   + "<PARAMS CHANGE_LOG=\"4 0 4 5 1 8 6 2 2\"/></METADATA><ROWDATA>"
                     "<ROW CODIGO=\"1\" DESCRICAO=\"um\"/><ROW CODIGO=\"2\" DESCRICAO=\"dois\"/>"
                     "<ROW CODIGO=\"3\" DESCRICAO=\"tres\"/><ROW RowState=\"4\" CODIGO=\"4\" DESCRICAO=\"quatro\"/>"
                     "<ROW RowState=\"8\" DESCRICAO=\"UM\"/><ROW RowState=\"2\" CODIGO=\"2\" DESCRICAO=\"dois\"/>"
                     "</ROWDATA></DATAPACKET>")
            << QStringList{QStringLiteral("1|UM"), QStringLiteral("3|tres"), QStringLiteral("4|quatro")};
        // Even without a log the row states are honoured: the expected output shows the first row
        // taking code 11 from the row after it while keeping "um", and the code-2 row removed.
        QTest::newRow("row states without log")
            << QByteArray("<DATAPACKET Version=\"2.0\">" + fields
                          + "</METADATA><ROWDATA><ROW RowState=\"1\" CODIGO=\"1\" DESCRICAO=\"um\"/>"
                            "<ROW RowState=\"8\" CODIGO=\"11\"/><ROW RowState=\"2\" CODIGO=\"2\"/>"
                            "<ROW RowState=\"4\" CODIGO=\"4\" DESCRICAO=\"quatro\"/></ROWDATA></DATAPACKET>")
            << QStringList{QStringLiteral("11|um"), QStringLiteral("4|quatro")};
    }

    void handMadePackets()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, expected);
        const DataPacket packet = readDataPacket(writeBytes(QStringLiteral("hand.xml"), bytes));
        QStringList rows;
        for (const auto &row : packet.rows) {
            QStringList cells;
            for (const Value &v : row)
                cells << (v.isNull() ? QStringLiteral("<null>") : v.toString());
            rows << cells.join(u'|');
        }
        QCOMPARE(rows, expected);
    }

    // Each row gives bad input and a fragment the error message must contain, besides the file
    // name checked in badFilesGiveAClearError.
    void badFilesGiveAClearError_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("fragment");
        QTest::newRow("empty") << QByteArray() << QStringLiteral("não é um pacote de dados XML válido");
        // A cut-off document and binary junk must both report a line number rather than only a
        // generic message.
        QTest::newRow("truncated") << QByteArray("<DATAPACKET Version=\"2.0\"><METADATA><FIELDS><FIELD attrname=\"A\"")
                                   << QStringLiteral("linha 1");
        QTest::newRow("another document") << QByteArray("<html><body/></html>") << QStringLiteral("<html>");
        QTest::newRow("no fields") << QByteArray("<DATAPACKET Version=\"2.0\"><ROWDATA/></DATAPACKET>")
                                   << QStringLiteral("não define campos");
        QTest::newRow("bad number") << QByteArray(
            "<DATAPACKET><METADATA><FIELDS><FIELD attrname=\"SEQ\" fieldtype=\"i4\"/></FIELDS></METADATA>"
            "<ROWDATA><ROW SEQ=\"x1\"/></ROWDATA></DATAPACKET>")
                                    << QStringLiteral("campo SEQ");
        // A code table must be what it says it is.
        QTest::newRow("value wider than its field")
            << QByteArray("<DATAPACKET><METADATA><FIELDS><FIELD attrname=\"CODIGO\" fieldtype=\"string\" WIDTH=\"8\"/>"
                          "</FIELDS></METADATA><ROWDATA><ROW CODIGO=\"10000010\"/><ROW CODIGO=\"100000109\"/>"
                          "</ROWDATA></DATAPACKET>")
            << QStringLiteral("largura 8 do campo CODIGO (registro 2)");
        QTest::newRow("unknown field type")
            << QByteArray("<DATAPACKET><METADATA><FIELDS><FIELD attrname=\"VALOR\" fieldtype=\"money\"/></FIELDS>"
                          "</METADATA><ROWDATA/></DATAPACKET>")
            << QStringLiteral("tipo \"money\" desconhecido no campo VALOR");
        // A row whose attributes match no declared field is an error naming the stray attribute,
        // unlike a row with one known field and the rest missing.
        QTest::newRow("row with only unknown fields")
            << QByteArray("<DATAPACKET><METADATA><FIELDS><FIELD attrname=\"CODIGO\" fieldtype=\"string\" WIDTH=\"8\"/>"
                          "</FIELDS></METADATA><ROWDATA><ROW CODIGO=\"1\"/><ROW CONTA=\"2\"/></ROWDATA></DATAPACKET>")
            << QStringLiteral("registro 2 não tem nenhum campo do pacote (CONTA)");
        QTest::newRow("binary junk") << QByteArray("\x00\x01\x02\xFF\xFE garbage", 14) << QStringLiteral("linha 1");
    }

    void badFilesGiveAClearError()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, fragment);
        const QString path = writeBytes(QStringLiteral("bad.xml"), bytes);
        // Any exception other than Error escapes the catch and fails the test, so the type of the
        // throw is checked as well as the message.
        try {
            readDataPacket(path);
            QFAIL("no error");
        } catch (const Error &e) {
            QVERIFY2(e.message().contains(QStringLiteral("bad.xml")), qPrintable(e.message()));
            QVERIFY2(e.message().contains(fragment), qPrintable(e.message()));
        }
    }

    void damagedPacketsNeverCrash()
    {
        // Every cut of a packet with a change log, and every byte flipped in it, reads or raises Error.
        const QByteArray good =
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?><DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
            "<FIELD attrname=\"SEQ\" fieldtype=\"i4\"/><FIELD attrname=\"D\" fieldtype=\"date\"/>"
            "<FIELD attrname=\"T\" fieldtype=\"string\" WIDTH=\"9\"/></FIELDS>"
            "<PARAMS CHANGE_LOG=\"2 1 8 3 0 2\"/></METADATA><ROWDATA><ROW SEQ=\"1\" D=\"20130131\" "
            "T=\"Ol\xC3\xA1 &amp;\"/><ROW RowState=\"8\" T=\"x\"/><ROW RowState=\"2\" SEQ=\"3\"/>"
            "</ROWDATA></DATAPACKET>";
        // The intact packet must yield exactly one row after its change log is applied, which
        // proves the fixture itself is valid before it is damaged.
        QCOMPARE(parseDataPacket(good).rows.size(), size_t(1));
        int read = 0, refused = 0;
        auto attempt = [&](const QByteArray &bytes) {
            try {
                parseDataPacket(bytes);
                ++read;
            } catch (const Error &) {
                ++refused;
            }
        };
        // Tries every proper prefix, from empty up to one byte short; a crash would end the
        // process, and a non-Error exception would fail the test.
        for (int n = 0; n < good.size(); ++n)
            attempt(good.left(n));
        // Replaces each byte in turn with NUL, a markup character, a quote, a digit and 0xFF, for
        // five variants per position.
        for (int i = 0; i < good.size(); ++i)
            for (char c : {'\0', '<', '"', '9', '\xFF'}) {
                QByteArray bad = good;
                bad[i] = c;
                attempt(bad);
            }
        // Prefixes alone give good.size() attempts, so more refusals than that means some flipped
        // bytes are refused too. A positive read count shows that not everything is refused.
        QVERIFY(refused > good.size());
        QVERIFY(read > 0);
    }

    void missingFileNamesIt()
    {
        const QString path = m_dir.filePath(QStringLiteral("ROZOV_FALTA.XML"));
        // The first call only checks the exception type; the second repeats the read so the
        // message can be inspected.
        QVERIFY_THROWS_EXCEPTION(Error, readDataPacket(path));
        try {
            readDataPacket(path);
        } catch (const Error &e) {
            QVERIFY(e.message().contains(QStringLiteral("ROZOV_FALTA.XML")));
        }
    }

    void datasetLoadsFileIntoItsOwnFields()
    {
        // The code tables are declared 256 wide by their readers; a shorter file loads into them,
        // and a dataset without fields takes the file's.
        const QString path = m_dir.filePath(QStringLiteral("tabela.xml"));
        ClientDataSet source;
        source.setFields({stringField(QStringLiteral("CODIGO"), 2), stringField(QStringLiteral("DESCRICAO"), 10)});
        source.createDataSet();
        // DESCRICAO is 10 wide, so "Recursos do FUNDEB" is stored as "Recursos d", which is the
        // text checked later.
        for (const auto &[code, text] : {std::pair{"99", "Outros"}, std::pair{"05", "Recursos do FUNDEB"}}) {
            source.append();
            source.setValue(QStringLiteral("CODIGO"), Value(code));
            source.setValue(QStringLiteral("DESCRICAO"), Value(text));   // cut to 10
            source.post();
        }
        source.saveToFile(path);

        ClientDataSet fixed;
        // Declared names differ in case from the file's, and EXTRA has no column in the file, so
        // it must load as null.
        fixed.setFields({fixedField(QStringLiteral("codigo"), 256), fixedField(QStringLiteral("DESCRICAO"), 256),
                         fixedField(QStringLiteral("EXTRA"), 5)});
        fixed.loadFromFile(path);
        // Indexing on CODIGO puts "05" before "99", so first() lands on the record whose text was
        // cut.
        fixed.setIndexFieldNames(QStringLiteral("CODIGO"));
        fixed.first();
        QCOMPARE(fixed.recordCount(), 2);
        QCOMPARE(fixed.text(QStringLiteral("CODIGO")), QStringLiteral("05"));
        QCOMPARE(fixed.text(QStringLiteral("DESCRICAO")), QStringLiteral("Recursos d"));
        QVERIFY(fixed.isNull(QStringLiteral("EXTRA")));

        ClientDataSet plain;
        // With no fields declared, the dataset adopts the file's two fields and their widths,
        // hence size 10 for DESCRICAO.
        plain.loadFromFile(path);
        QCOMPARE(plain.fields().size(), size_t(2));
        QCOMPARE(plain.fields()[1].size, 10);
        // The search value "OUTROS" differs in case from the stored "Outros", so this passes only
        // if locate matches without regard to case; the match moves the cursor to code 99.
        QVERIFY(plain.locate(QStringLiteral("DESCRICAO"), {Value("OUTROS")}));
        QCOMPARE(plain.text(QStringLiteral("CODIGO")), QStringLiteral("99"));
    }
};

QTEST_GUILESS_MAIN(TestDataPacket)
#include "tst_datapacket.moc"
