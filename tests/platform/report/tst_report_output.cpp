#include "ReportFixture.h"
#include "report/output/Output.h"

#include <QFile>
#include <QImage>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

#include <cctype>

using namespace fixture;

namespace {

// An annex-like report: municipality header, N of M, amounts and a total.
Report annexLike(Paper paper, Orientation orientation, int rows)
{
    Report r = baseReport();
    r.title = QStringLiteral("ANEXO TESTE");
    r.page.paper = paper;
    r.page.orientation = orientation;
    r.pageHeader.add(Element::label(QStringLiteral("PREFEITURA MUNICIPAL DE SÃO JOÃO"), {0, 12, 190, 6})
                         .center()
                         .pointSize(14)
                         .bold());
    r.detail.add(Element::field(QStringLiteral("V"), {100, 0, 40, 5}).format(amount()).right());
    r.summary = Band(10);
    r.summary.add(Element::label(QStringLiteral("Total Geral"), {0, 0, 40, 5}).bold());
    r.summary.add(Element::sum(QStringLiteral("V"), {100, 0, 40, 5}).format(amount()).right());
    for (int i = 0; i < rows; ++i)
        r.data.appendRow({{QStringLiteral("NAME"), QStringLiteral("R%1").arg(i + 1)},
                          {QStringLiteral("V"), db::Decimal(123456 + i, 2)}});
    return r;
}

QString run(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

QString readUtf8(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// What a word processor shows of an RTF file: the text outside control words and the font table, with
// escaped characters decoded and "\\cell"/"\\row"/"\\page" as tab, line and form feed.
QString rtfPlainText(const QByteArray &rtf)
{
    QString out;
    int depthOfSkipped = -1, depth = 0;
    for (int i = 0; i < rtf.size(); ++i) {
        const char c = rtf[i];
        if (c == '{') {
            ++depth;
            if (rtf.mid(i, 9) == "{\\fonttbl" || rtf.mid(i, 6) == "{\\info")
                if (depthOfSkipped < 0)
                    depthOfSkipped = depth;
        } else if (c == '}') {
            if (depth == depthOfSkipped)
                depthOfSkipped = -1;
            --depth;
        } else if (c == '\\') {
            const char n = i + 1 < rtf.size() ? rtf[i + 1] : 0;
            if (n == '\\' || n == '{' || n == '}') {
                if (depthOfSkipped < 0)
                    out += QChar::fromLatin1(n);
                ++i;
                continue;
            }
            int j = i + 1;
            while (j < rtf.size() && std::isalpha(uchar(rtf[j])))
                ++j;
            const QByteArray word = rtf.mid(i + 1, j - i - 1);
            int k = j;
            while (k < rtf.size() && (rtf[k] == '-' || std::isdigit(uchar(rtf[k]))))
                ++k;
            const int arg = rtf.mid(j, k - j).toInt();
            if (k < rtf.size() && rtf[k] == ' ')
                ++k;
            if (depthOfSkipped < 0) {
                if (word == "u") {
                    out += QChar(char16_t(qint16(arg)));
                    if (k < rtf.size() && rtf[k] == '?')
                        ++k;
                } else if (word == "cell")
                    out += u'\t';
                else if (word == "row")
                    out += u'\n';
                else if (word == "page")
                    out += u'\f';
            }
            i = k - 1;
        } else if (c != '\n' && c != '\r' && depthOfSkipped < 0) {
            out += QChar::fromLatin1(c);
        }
    }
    return out;
}

}

class tst_report_output : public QObject {
    Q_OBJECT
private slots:
    void pdf_data();
    void pdf();
    void printer_data();
    void printer();
    void otherFormats();
    void editableFormats();
    void exportForbidden();
    void renderedPageSize();
};

void tst_report_output::pdf_data()
{
    QTest::addColumn<int>("paper");
    QTest::addColumn<int>("orientation");
    QTest::addColumn<QString>("pageSize");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("pages");
    QTest::newRow("letter portrait") << int(Paper::Letter) << int(Orientation::Portrait)
                                     << QStringLiteral("612 x 792 pts (letter)") << 30 << 2;
    QTest::newRow("A4 landscape") << int(Paper::A4) << int(Orientation::Landscape)
                                  << QStringLiteral("842 x 595 pts (A4)") << 40 << 3;
}

void tst_report_output::pdf()
{
    QFETCH(int, paper);
    QFETCH(int, orientation);
    QFETCH(QString, pageSize);
    QFETCH(int, rows);
    QFETCH(int, pages);
    const QString pdfinfo = QStandardPaths::findExecutable(QStringLiteral("pdfinfo"));
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdfinfo.isEmpty() || pdftotext.isEmpty())
        QSKIP("poppler-utils (pdfinfo, pdftotext) not installed");

    const Document d = layout(annexLike(Paper(paper), Orientation(orientation), rows));
    QCOMPARE(d.pageCount(), pages);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("anexo.pdf"));
    QCOMPARE(exportDocument(d, ExportFormat::Pdf, path), QString());

    const QString info = run(pdfinfo, {path});
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(pages))), qPrintable(info));
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+") + QRegularExpression::escape(pageSize))),
             qPrintable(info));
    const QString fonts = run(QStandardPaths::findExecutable(QStringLiteral("pdffonts")), {path});
    // Every font is of the one family and embedded (the "emb" column).
    const QRegularExpression fontLine(
        QStringLiteral("^(\\S+)\\s.*\\s(yes|no)\\s+(yes|no)\\s+(yes|no)\\s+\\d+\\s+\\d+$"),
        QRegularExpression::MultilineOption);
    int fontCount = 0;
    for (const auto &m : fontLine.globalMatch(fonts)) {
        ++fontCount;
        QVERIFY2(m.captured(1).startsWith(QStringLiteral("DejaVuSans")) && m.captured(2) == QStringLiteral("yes"),
                 qPrintable(fonts));
    }
    QVERIFY2(fontCount > 0, qPrintable(fonts));

    const QString text = run(pdftotext, {QStringLiteral("-layout"), path, QStringLiteral("-")});
    QVERIFY2(text.contains(QStringLiteral("PREFEITURA MUNICIPAL DE SÃO JOÃO")), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("Página 1 de %1").arg(pages)));
    QVERIFY(text.contains(QStringLiteral("Página %1 de %1").arg(pages)));
    // 1234,56 + 1234,57 + ... over the rows, exactly.
    const qint64 cents = qint64(rows) * 123456 + qint64(rows) * (rows - 1) / 2;
    const QString total = formatNumber(db::Decimal(cents, 2), QStringLiteral("#,0.00;-#,0.00"));
    QVERIFY2(text.contains(QRegularExpression(QStringLiteral("Total Geral\\s+") + QRegularExpression::escape(total))),
             qPrintable(total + u'\n' + text));
}

void tst_report_output::printer_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("printed");
    QTest::newRow("every page") << 0 << 0 << 3;
    QTest::newRow("pages 2 to 3") << 2 << 3 << 2;
    QTest::newRow("range past the end") << 3 << 9 << 1;
}

// The printer path, with Qt's PDF printer standing in for a real one.
void tst_report_output::printer()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(int, printed);
    const QString pdfinfo = QStandardPaths::findExecutable(QStringLiteral("pdfinfo"));
    if (pdfinfo.isEmpty())
        QSKIP("poppler-utils (pdfinfo) not installed");
    const Document d = layout(annexLike(Paper::A4, Orientation::Landscape, 40));
    QCOMPARE(d.pageCount(), 3);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("impresso.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    if (from > 0) {
        printer.setPrintRange(QPrinter::PageRange);
        printer.setFromTo(from, to);
    }
    QVERIFY(printDocument(d, printer));
    const QString info = run(pdfinfo, {path});
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(printed))), qPrintable(info));
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+842 x 595 pts"))), qPrintable(info));
}

void tst_report_output::otherFormats()
{
    Report r = annexLike(Paper::A4, Orientation::Portrait, 30);
    r.data.appendRow(
        {{QStringLiteral("NAME"), QStringLiteral("com; ponto e vírgula")}, {QStringLiteral("V"), db::Value()}});
    const Document d = layout(r);
    QTemporaryDir dir;

    const QString html = dir.filePath(QStringLiteral("a.html"));
    QCOMPARE(exportDocument(d, ExportFormat::Html, html), QString());
    const QString h = readUtf8(html);
    QCOMPARE(h.count(QStringLiteral("<div class=\"p\">")), d.pageCount());
    QVERIFY(h.contains(QStringLiteral(">PREFEITURA MUNICIPAL DE SÃO JOÃO<")));

    QCOMPARE(exportDocument(d, ExportFormat::Png, dir.filePath(QStringLiteral("a.png"))), QString());
    for (int p = 1; p <= d.pageCount(); ++p) {
        const QImage img(dir.filePath(QStringLiteral("a_%1.png").arg(p)));
        QVERIFY(!img.isNull());
        QCOMPARE(img.size(), QSize(1241, 1754));   // A4 at 150 dpi
    }

    const QString txt = dir.filePath(QStringLiteral("a.txt"));
    QCOMPARE(exportDocument(d, ExportFormat::Text, txt), QString());
    const QString t = readUtf8(txt);
    QCOMPARE(t.count(u'\f'), d.pageCount() - 1);
    QVERIFY(t.contains(QRegularExpression(QStringLiteral("R1 +1\\.234,56\\n"))));

    const QString csv = dir.filePath(QStringLiteral("a.csv"));
    QCOMPARE(exportDocument(d, ExportFormat::Csv, csv), QString());
    QFile raw(csv);
    QVERIFY(raw.open(QIODevice::ReadOnly));
    QVERIFY(raw.read(3) == QByteArray("\xEF\xBB\xBF"));   // so spreadsheets read the accents as UTF-8
    const QStringList lines = QString::fromUtf8(raw.readAll()).split(QStringLiteral("\r\n"));
    QCOMPARE(lines.value(0), QStringLiteral("NAME;V"));
    QCOMPARE(lines.value(1), QStringLiteral("R1;1234,56"));
    QCOMPARE(lines.value(31), QStringLiteral("\"com; ponto e vírgula\";"));
}

void tst_report_output::editableFormats()
{
    Report r = annexLike(Paper::A4, Orientation::Landscape, 30);
    r.data.appendRow({{QStringLiteral("NAME"), QStringLiteral("João d'Ávila & Cia")},
                      {QStringLiteral("V"), db::Decimal(-5, 2)},
                      {QStringLiteral("DIA"), QDate(2013, 3, 15)},
                      {QStringLiteral("QTD"), qint64(7)}});
    const Document d = layout(r);
    QVERIFY(d.pageCount() > 1);
    QTemporaryDir dir;

    // Excel: read back by tools other than the writer.
    const QString xlsx = dir.filePath(QStringLiteral("a.xlsx"));
    QCOMPARE(exportDocument(d, ExportFormat::Xlsx, xlsx), QString());
    const QStringList rows = run(QStringLiteral("xlsx2csv"), {QStringLiteral("-d"), QStringLiteral(";"),
                                                              QStringLiteral("-f"), QStringLiteral("%d/%m/%Y"), xlsx})
                                 .split(u'\n');
    QCOMPARE(rows.value(0).trimmed(), QStringLiteral("NAME;V;DIA;QTD"));
    QCOMPARE(rows.value(1).trimmed(), QStringLiteral("R1;1234.56;;"));
    QCOMPARE(rows.value(31).trimmed(), QStringLiteral("João d'Ávila & Cia;-0.05;15/03/2013;7"));
    // Amounts and counts are number cells (no type attribute), texts are strings, and the date is a
    // number with a date format.
    const QString sheet =
        run(QStringLiteral("unzip"), {QStringLiteral("-p"), xlsx, QStringLiteral("xl/worksheets/sheet1.xml")});
    QVERIFY2(sheet.contains(QRegularExpression(QStringLiteral("<c r=\"B2\"( s=\"\\d+\")?><v>1234.56</v>"))),
             qPrintable(sheet.left(600)));
    QVERIFY(sheet.contains(QRegularExpression(QStringLiteral("<c r=\"A2\"[^>]* t=\"s\""))));
    QVERIFY(sheet.contains(QRegularExpression(QStringLiteral("<c r=\"C32\"( s=\"\\d+\")?><v>41348</v>"))));
    QVERIFY(sheet.contains(QRegularExpression(QStringLiteral("<c r=\"D32\"( s=\"\\d+\")?><v>7</v>"))));
    QVERIFY(run(QStringLiteral("unzip"), {QStringLiteral("-p"), xlsx, QStringLiteral("xl/styles.xml")})
                .contains(QStringLiteral("formatCode=\"dd/mm/yyyy\"")));

    // Rich text: the pages in reading order with their fonts, one page break between pages.
    const QString rtf = dir.filePath(QStringLiteral("a.rtf"));
    QCOMPARE(exportDocument(d, ExportFormat::Rtf, rtf), QString());
    QFile rtfFile(rtf);
    QVERIFY(rtfFile.open(QIODevice::ReadOnly));
    const QByteArray rtfBytes = rtfFile.readAll();
    QVERIFY(rtfBytes.startsWith("{\\rtf1\\ansi\\ansicpg1252"));
    QVERIFY(rtfBytes.contains("\\landscape"));
    QVERIFY(rtfBytes.contains("\\qc\\fs28\\b PREFEITURA MUNICIPAL DE S\\u195?O JO\\u195?O"));
    const QString text = rtfPlainText(rtfBytes);
    QCOMPARE(text.count(u'\f'), d.pageCount() - 1);
    QVERIFY(text.contains(QStringLiteral("PREFEITURA MUNICIPAL DE SÃO JOÃO")));
    QVERIFY(text.indexOf(QStringLiteral("R1\t")) < text.indexOf(QStringLiteral("R2\t")));
    QVERIFY(text.contains(QRegularExpression(QStringLiteral("R1\\t(\\t)*1\\.234,56\\t"))));
    QVERIFY(text.contains(QStringLiteral("Total Geral")));

    // XHTML: an XML parser reads the whole file.
    const QString xhtml = dir.filePath(QStringLiteral("a.xhtml"));
    QCOMPARE(exportDocument(d, ExportFormat::Xhtml, xhtml), QString());
    QFile xhtmlFile(xhtml);
    QVERIFY(xhtmlFile.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&xhtmlFile);
    int pages = 0;
    QStringList texts;
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("div")) {
            if (xml.attributes().value(QLatin1String("class")) == QLatin1String("p"))
                ++pages;
            else
                texts.append(xml.readElementText());
        }
    }
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    QCOMPARE(pages, d.pageCount());
    QVERIFY(texts.contains(QStringLiteral("PREFEITURA MUNICIPAL DE SÃO JOÃO")));
}

void tst_report_output::exportForbidden()
{
    Report r = annexLike(Paper::A4, Orientation::Landscape, 1);
    r.allowExport = false;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("x.pdf"));
    QVERIFY(!exportDocument(layout(r), ExportFormat::Pdf, path).isEmpty());
    QVERIFY(!QFile::exists(path));
}

void tst_report_output::renderedPageSize()
{
    const Document d = layout(annexLike(Paper::Letter, Orientation::Landscape, 3));
    const QImage img = renderPage(d, 0, 96);
    QCOMPARE(img.size(), QSize(1055, 817));   // 279 x 216 mm at 96 dpi, rounded up
    // Something was drawn: not every pixel is white.
    bool inked = false;
    for (int y = 0; y < img.height() && !inked; y += 2)
        for (int x = 0; x < img.width() && !inked; x += 2)
            inked = img.pixel(x, y) != qRgb(255, 255, 255);
    QVERIFY(inked);
}

QTEST_MAIN(tst_report_output)
#include "tst_report_output.moc"
