/*
 * Exports laid-out reports to PDF, a printer, HTML, PNG, text, CSV, RTF, XHTML and XLSX, then
 * reads each file back to check what a reader would see. The anonymous namespace builds three
 * report shapes, annexLike, listing and units. The tests pass them through layout and then
 * exportDocument, printDocument or renderPage. exportDocument returns an empty string on success
 * and an error text otherwise. External tools (pdfinfo, pdftotext, pdffonts, soffice, xlsx2csv,
 * unzip) run through run(), and the tests that need poppler-utils or LibreOffice skip themselves
 * when findExecutable finds no such tool.
 */
#include "ReportFixture.h"
#include "report/output/Output.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

#include <cctype>
#include <tuple>

using namespace fixture;

namespace {

// An annex-like report: municipality header, N of M, amounts and a total.
Report annexLike(Paper paper, Orientation orientation, int rows)
{
    // The base report's page header already holds two texts. This adds a bold 14 pt heading with
    // accented letters and a line with fi and fl letter pairs that pdf() searches for.
    Report r = baseReport();
    r.title = QStringLiteral("ANEXO TESTE");
    r.page.paper = paper;
    r.page.orientation = orientation;
    r.pageHeader.add(Element::label(QStringLiteral("PREFEITURA MUNICIPAL DE SÃO JOÃO"), {0, 12, 190, 6})
                         .center()
                         .pointSize(14)
                         .bold());
    r.pageHeader.add(Element::label(QStringLiteral("Gráfica: Confirmação do fluxo"), {0, 18.5, 190, 4}));
    // Each row's V is printed right-aligned with the amount format, and the summary sums the same
    // column.
    r.detail.add(Element::field(QStringLiteral("V"), {100, 0, 40, 5}).format(amount()).right());
    r.summary = Band(10);
    r.summary.add(Element::label(QStringLiteral("Total Geral"), {0, 0, 40, 5}).bold());
    r.summary.add(Element::sum(QStringLiteral("V"), {100, 0, 40, 5}).format(amount()).right());
    // Row i, counted from 0, is named R(i+1) and has V = (123456 + i) / 100, that is 1234,56,
    // 1234,57 and so on. pdf() sums this series in closed form.
    for (int i = 0; i < rows; ++i)
        r.data.appendRow({{QStringLiteral("NAME"), QStringLiteral("R%1").arg(i + 1)},
                          {QStringLiteral("V"), db::Decimal(123456 + i, 2)}});
    return r;
}

// A listing as the annexes lay one out (letter landscape, 6.5 pt rows 3.65 mm apart): headings of one
// and two lines between two rules, one spanning two columns; a code with leading zeros, a date, a
// 4-decimal amount printed with two, a name; a helper column H the pages never show; a total.
Report listing(int rows)
{
    // The report starts empty rather than from baseReport, so only the bands set here exist.
    Report r;
    r.title = QStringLiteral("ANEXO LISTA");
    r.page.paper = Paper::Letter;
    r.page.orientation = Orientation::Landscape;
    r.page.margins = QMarginsF(6.35, 6.35, 6.35, 6.35);
    // w is the width of the printable area between the 6.35 mm margins. h is the 3.25 mm height of
    // one heading or cell line.
    const double w = r.page.printable().width(), h = 3.25;
    r.pageHeader = Band(30);
    r.pageHeader.add(Element::pageNumber({0, 0, 40, 3.5}).pointSize(6));
    r.pageHeader.add(
        Element::label(QStringLiteral("RELAÇÃO DE EMPENHOS EMITIDOS"), {0, 4, w, 6}).pointSize(12).center());
    r.pageHeader.add(Element::label(QStringLiteral("Referência : MARÇO DE 2013"), {w - 80, 12, 80, 4}).right());
    r.pageHeader.add(Element::line({0, 18, w, 18}));
    // columns: code 0-20, date 20-40, amount 40-70, paid 70-100, name 100-w
    auto heading = [&](const QString &text, double x, double width, int line) {
        r.pageHeader.add(Element::label(text, {x, 18.5 + line * h, width, h}).pointSize(6.5).bold().center());
    };
    heading(QStringLiteral("Nº do"), 0, 20, 0);
    heading(QStringLiteral("Empenho"), 0, 20, 1);
    heading(QStringLiteral("Data"), 20, 20, 1);
    // Valores spans the amount and paid columns, 40 to 100 mm, above their own headings.
    heading(QStringLiteral("Valores"), 40, 60, 0);
    heading(QStringLiteral("Empe"), 40, 30, 1);
    heading(QStringLiteral("-nhado"), 40, 30, 2);
    heading(QStringLiteral("Pago"), 70, 30, 1);
    heading(QStringLiteral("Nome do Credor"), 100, w - 100, 1);
    r.pageHeader.add(Element::line({0, 29, w, 29}));
    // Rows are h + 0.4 = 3.65 mm apart, closer than the text export's line height, as
    // plainTextRows notes.
    r.detail = Band(h + 0.4);
    auto cell = [h](const QString &column, double x, double width) {
        // Each cell is inset 0.8 mm on both sides and 0.2 mm down, which leaves 1.6 mm between the
        // texts of neighbouring columns.
        return Element::field(column, {x + 0.8, 0.2, width - 1.6, h}).pointSize(6.5);
    };
    r.detail.add(cell(QStringLiteral("NEMP"), 0, 20).center());
    // The date pattern gives 02/03/2013 for row 1, as the text and CSV checks expect.
    r.detail.add(cell(QStringLiteral("DATA"), 20, 20).center().displayFormat(QStringLiteral("dd/mm/yyyy")));
    r.detail.add(cell(QStringLiteral("VALOR"), 40, 30).format(amount()).right());
    r.detail.add(cell(QStringLiteral("PAGO"), 70, 30).format(amount(true)).right());
    r.detail.add(cell(QStringLiteral("NOME"), 100, w - 100));
    r.summary = Band(30);
    r.summary.add(Element::line({0, 0.5, w, 0.5}));
    // The total label is right-aligned so that it ends before the amount column at 40 mm.
    r.summary.add(Element::label(QStringLiteral("TOTAL GERAL"), {0, 1, 39, h}).pointSize(6.5).bold().right());
    r.summary.add(
        Element::sum(QStringLiteral("VALOR"), {40.8, 1, 28.4, h}).pointSize(6.5).bold().format(amount()).right());
    r.summary.add(
        Element::sum(QStringLiteral("PAGO"), {70.8, 1, 28.4, h}).pointSize(6.5).bold().format(amount()).right());
    r.summary.add(Element::line({100, 19.5, 160, 19.5}));   // a signature: no figure of the sheet
    r.summary.add(Element::label(QStringLiteral("Contador"), {100, 20, 60, 4}).center());
    // Row i has five digits of code with leading zeros, and a helper H placed on no band. It also
    // has the date 1 + i % 28 March 2013, VALOR (1234565 + 10000 i) / 10^4 = 123,4565 + i, PAGO i
    // on odd rows and NULL on even rows, and an accented name.
    for (int i = 1; i <= rows; ++i)
        r.data.appendRow({{QStringLiteral("NEMP"), QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0'))},
                          {QStringLiteral("H"), QStringLiteral("auxiliar %1").arg(i)},
                          {QStringLiteral("DATA"), QDate(2013, 3, 1 + i % 28)},
                          {QStringLiteral("VALOR"), db::Decimal(1234565 + 10000 * i, 4)},   // 123,4565 + i
                          {QStringLiteral("PAGO"), i % 2 ? db::Value(db::Decimal(i, 0)) : db::Value()},
                          {QStringLiteral("NOME"), QStringLiteral("Credor %1 Gráfica").arg(i)}});
    return r;
}

// A report of units as the annexes lay one out: the headings between two rules of the page header and
// an opening balance under them; per unit a header with captioned code and name and a reference that
// is the same for all, its rows and a total line; a general total and a signature.
Report units()
{
    Report r;
    r.title = QStringLiteral("ANEXO UNIDADES");
    r.page.margins = QMarginsF(6.35, 6.35, 6.35, 6.35);
    r.pageHeader = Band(24);
    r.pageHeader.add(Element::pageNumber({0, 0, 40, 4}));
    r.pageHeader.add(Element::label(QStringLiteral("DEMONSTRATIVO"), {0, 4, 190, 6}).center());
    r.pageHeader.add(Element::line({0, 12, 190, 12}));
    r.pageHeader.add(Element::label(QStringLiteral("Elemento"), {0, 13, 60, 4}).center());
    r.pageHeader.add(Element::label(QStringLiteral("Valor"), {150, 13, 40, 4}).center());
    r.pageHeader.add(Element::line({0, 18, 190, 18}));
    r.pageHeader.add(Element::label(QStringLiteral("Saldo Anterior"), {0, 19, 60, 4}));
    // SALDO is Decimal(131580000, 2), that is 1315800,00, printed in the page header under the
    // captions.
    r.pageHeader.add(Element::parameter(QStringLiteral("SALDO"), {150, 19, 40, 4}).format(amount()).right());
    r.setParameter(QStringLiteral("SALDO"), db::Decimal(131580000, 2));
    r.setParameter(QStringLiteral("REF"), QStringLiteral("JANEIRO DE 2013"));
    // There is one group per CODLO. Its header captions the code and name and shows REF, which is
    // the same for every unit and which the spreadsheets leave out.
    Group unit;
    unit.keyColumn = QStringLiteral("CODLO");
    unit.header = Band(6);
    unit.header.add(Element::label(QStringLiteral("Código:"), {0, 1, 14, 4}).bold());
    unit.header.add(Element::field(QStringLiteral("CODLO"), {14, 1, 18, 4}));
    unit.header.add(Element::label(QStringLiteral("Unidade Orçamentária"), {34, 1, 32, 4}).bold());
    unit.header.add(Element::field(QStringLiteral("NOME"), {66, 1, 60, 4}));
    unit.header.add(Element::parameter(QStringLiteral("REF"), {130, 1, 60, 4}).right());
    unit.footer = Band(6);
    unit.footer.add(Element::line({0, 0.5, 190, 0.5}));
    unit.footer.add(Element::label(QStringLiteral("TOTAL DA UNIDADE"), {0, 1, 60, 4}).bold());
    unit.footer.add(Element::sum(QStringLiteral("VALOR"), {150, 1, 40, 4}).format(amount()).right());
    r.groups.push_back(unit);
    r.detail = Band(5);
    r.detail.add(Element::field(QStringLiteral("CATEC"), {0, 0, 60, 4}));
    r.detail.add(Element::field(QStringLiteral("VALOR"), {150, 0, 40, 4}).format(amount()).right());
    r.summary = Band(30);
    r.summary.add(Element::label(QStringLiteral("TOTAL GERAL"), {0, 1, 60, 4}).bold());
    r.summary.add(Element::sum(QStringLiteral("VALOR"), {150, 1, 40, 4}).format(amount()).right());
    r.summary.add(Element::line({20, 19.5, 80, 19.5}));
    r.summary.add(Element::label(QStringLiteral("Gestor"), {20, 20, 60, 4}).center());
    // Unit 02001 has 100,00 and 50,50, a total of 150,50. Unit 02002 has 20,00, so the general
    // total is 170,50.
    const std::tuple<const char *, const char *, const char *, qint64> rows[] = {
        {"02001", "EDUCAÇÃO", "3.1.90.11.00", 10000},
        {"02001", "EDUCAÇÃO", "3.3.90.30.00", 5050},
        {"02002", "SAÚDE", "3.1.90.11.00", 2000},
    };
    // The literals are UTF-8 and are read with fromUtf8, so the accented names arrive intact.
    for (const auto &[codlo, nome, catec, valor] : rows)
        r.data.appendRow({{QStringLiteral("CODLO"), QString::fromUtf8(codlo)},
                          {QStringLiteral("NOME"), QString::fromUtf8(nome)},
                          {QStringLiteral("CATEC"), QString::fromUtf8(catec)},
                          {QStringLiteral("VALOR"), db::Decimal(valor, 2)}});
    return r;
}

// What the listing prints for row i.
QString amountOf(int i)
{
    // This is the same VALOR that listing stores for row i, formatted as the amount column prints
    // it: row 1's 124,4565 becomes 124,46. The product is taken in 64 bits.
    return formatNumber(db::Decimal(1234565 + 10000 * qint64(i), 4), QStringLiteral("#,0.00;-#,0.00"));
}

QString run(const QString &program, const QStringList &args)
{
    // run waits at most 30 s and returns only standard output, decoded as UTF-8. Standard error
    // and the exit code are not looked at.
    QProcess p;
    p.start(program, args);
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

QString readUtf8(const QString &path)
{
    QFile f(path);
    // The result is an empty string when the file cannot be opened, so a caller's content check
    // then fails.
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// What a word processor shows of an RTF file: the text outside control words and the font table, with
// escaped characters decoded and "\\cell"/"\\row"/"\\page" as tab, line and form feed.
QString rtfPlainText(const QByteArray &rtf)
{
    QString out;
    // depth counts the open groups. depthOfSkipped is the depth of the font table or info group
    // being skipped, or -1 while text is kept.
    int depthOfSkipped = -1, depth = 0;
    for (int i = 0; i < rtf.size(); ++i) {
        const char c = rtf[i];
        if (c == '{') {
            ++depth;
            // Only the outermost skipped group is recorded, so a nested group inside it cannot end
            // the skip early.
            if (rtf.mid(i, 9) == "{\\fonttbl" || rtf.mid(i, 6) == "{\\info")
                if (depthOfSkipped < 0)
                    depthOfSkipped = depth;
        } else if (c == '}') {
            // Closing the recorded group resumes output.
            if (depth == depthOfSkipped)
                depthOfSkipped = -1;
            --depth;
        } else if (c == '\\') {
            const char n = i + 1 < rtf.size() ? rtf[i + 1] : 0;
            // An escaped backslash or brace is a literal character, not a control word or a group
            // boundary.
            if (n == '\\' || n == '{' || n == '}') {
                if (depthOfSkipped < 0)
                    out += QChar::fromLatin1(n);
                ++i;
                continue;
            }
            // A control word is a run of letters, then an optional signed number, then at most one
            // space that belongs to the word.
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
            // k is the first byte after the word, and the loop's ++i moves there.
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
    void clippedCell_data();
    void clippedCell();
    void printer_data();
    void printer();
    void otherFormats();
    void editableFormats();
    void exportForbidden();
    void renderedPageSize();
    void plainTextRows();
    void rtfPages();
    void spreadsheets();
    void spreadsheetOfGroups_data();
    void spreadsheetOfGroups();
};

void tst_report_output::pdf_data()
{
    // Paper and orientation are stored as ints and cast back to their enums in pdf().
    QTest::addColumn<int>("paper");
    QTest::addColumn<int>("orientation");
    QTest::addColumn<QString>("pageSize");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("pages");
    // Letter portrait with 30 rows gives 2 pages and A4 landscape with 40 rows gives 3, each with
    // the size pdfinfo reports in points.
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
    // The empty string is exportDocument's success result. Any text would be the error.
    QCOMPARE(exportDocument(d, ExportFormat::Pdf, path), QString());

    const QString info = run(pdfinfo, {path});
    // pdfinfo's page count must equal the layout's. The \n keeps 2 from matching a count such as
    // 20.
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
    // At least one font row must have matched, so the loop above checked something.
    QVERIFY2(fontCount > 0, qPrintable(fonts));

    const QString text = run(pdftotext, {QStringLiteral("-layout"), path, QStringLiteral("-")});
    QVERIFY2(text.contains(QStringLiteral("PREFEITURA MUNICIPAL DE SÃO JOÃO")), qPrintable(text));
    // Searchable: no "fi"/"fl" ligature glyph stands for two letters in the text layer.
    QVERIFY2(text.contains(QStringLiteral("Gráfica: Confirmação do fluxo")), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("Página 1 de %1").arg(pages)));
    QVERIFY(text.contains(QStringLiteral("Página %1 de %1").arg(pages)));
    // 1234,56 + 1234,57 + ... over the rows, exactly.
    const qint64 cents = qint64(rows) * 123456 + qint64(rows) * (rows - 1) / 2;
    // For 30 rows the sum is 30 × 123456 + 30 × 29 / 2 = 3704115 cents, printed as 37.041,15.
    const QString total = formatNumber(db::Decimal(cents, 2), QStringLiteral("#,0.00;-#,0.00"));
    // With -layout the total stays on the label's text line, so only blanks may separate the two.
    QVERIFY2(text.contains(QRegularExpression(QStringLiteral("Total Geral\\s+") + QRegularExpression::escape(total))),
             qPrintable(total + u'\n' + text));
}

void tst_report_output::clippedCell_data()
{
    // align holds an Align value as an int.
    QTest::addColumn<int>("align");
    QTest::addColumn<QString>("kept");   // which part of the name the cell shows
    QTest::newRow("left: its beginning") << int(Align::Left) << QStringLiteral("prefix");
    QTest::newRow("right: its end") << int(Align::Right) << QStringLiteral("suffix");
    QTest::newRow("centred: its middle") << int(Align::Center) << QStringLiteral("middle");
}

// A name too long for its cell, beside the next column (1 mm apart, as cells are inset): the PDF's text
// holds what the page shows of it, whole characters within the cell, and the next column's text apart.
void tst_report_output::clippedCell()
{
    QFETCH(int, align);
    QFETCH(QString, kept);
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        QSKIP("poppler-utils (pdftotext) not installed");
    // The name is far wider than the 30 mm cell at 7 pt. OBJETO starts at 51 mm, 1 mm right of the
    // cell's edge at 50 mm.
    const QString name = QStringLiteral("CONSTRUTORA E INCORPORADORA GURGUÉIA DO PIAUÍ LTDA");
    const QRectF cell(20, 20, 30, 4);
    // The document is built by hand, without layout, so the PDF writer alone decides which part of
    // the name is shown.
    Document d;
    Page page;
    page.items.push_back(TextItem{.rect = cell, .text = name, .font = {.pointSize = 7}, .align = Align(align)});
    page.items.push_back(TextItem{.rect = {51, 20, 40, 4}, .text = QStringLiteral("OBJETO"), .font = {.pointSize = 7}});
    d.pages.push_back(page);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("celula.pdf"));
    QCOMPARE(exportDocument(d, ExportFormat::Pdf, path), QString());

    // Each word with its box, in points.
    const QString boxes = run(pdftotext, {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    const QRegularExpression word(
        QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"[\\d.]+\" xMax=\"([\\d.]+)\" yMax=\"[\\d.]+\">([^<]*)</word>"));
    // In points the cell runs from 20 mm = 56.69 pt to 50 mm = 141.73 pt. 0.1 pt of tolerance is
    // allowed on each check.
    constexpr double pointsPerMm = 72 / 25.4;
    const double left = cell.left() * pointsPerMm, right = cell.right() * pointsPerMm;
    QStringList shown;
    double first = -1, last = -1;
    QString next;
    for (const auto &m : word.globalMatch(boxes)) {
        const double xMin = m.captured(1).toDouble(), xMax = m.captured(2).toDouble();
        // OBJETO must start at or past the cell's right edge, apart from the clipped name.
        if (m.captured(3) == QLatin1String("OBJETO")) {
            next = m.captured(3);
            QVERIFY2(xMin >= right - 0.1, qPrintable(boxes));
            continue;
        }
        // nothing of the name outside its cell, no glyph cut on its edge
        QVERIFY2(xMin >= left - 0.1 && xMax <= right + 0.1, qPrintable(boxes));
        // first keeps the left edge of the first word of the name, and last the right edge of the
        // latest one.
        first = first < 0 ? xMin : first;
        last = xMax;
        shown << m.captured(3);
    }
    QCOMPARE(next, QStringLiteral("OBJETO"));
    const QString text = shown.join(u' ');
    // Some of the name must show, but less than all of it.
    QVERIFY2(!text.isEmpty() && text.size() < name.size(), qPrintable(text));
    if (kept == QLatin1String("prefix"))
        QVERIFY2(name.startsWith(text), qPrintable(text));
    else if (kept == QLatin1String("suffix"))
        QVERIFY2(name.endsWith(text), qPrintable(text));
    else
        QVERIFY2(!name.startsWith(text) && !name.endsWith(text) && name.contains(text), qPrintable(text));
    // Every character that fits whole is shown: less than one glyph (at most an em of 7 points, or a
    // blank between words) is left empty on a clipped side.
    constexpr double em = 7;
    // Left and centred text is clipped on the right, so the gap after the last glyph must stay
    // under 14 pt. Right and centred text is clipped on the left and checked the same way at the
    // left edge.
    if (kept != QLatin1String("suffix"))
        QVERIFY2(right - last < 2 * em, qPrintable(boxes));
    if (kept != QLatin1String("prefix"))
        QVERIFY2(first - left < 2 * em, qPrintable(boxes));
}

void tst_report_output::printer_data()
{
    // A from of 0 leaves the printer's range unset, so all pages print.
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("printed");
    QTest::newRow("every page") << 0 << 0 << 3;
    // Pages 2 to 3 of 3 give two pages. 3 to 9 keeps only page 3, the one that exists.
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
    // With PdfFormat output, the printed pages go to path, so pdfinfo can count them.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    if (from > 0) {
        printer.setPrintRange(QPrinter::PageRange);
        printer.setFromTo(from, to);
    }
    // printDocument must succeed and print only the range set on the printer.
    QVERIFY(printDocument(d, printer));
    const QString info = run(pdfinfo, {path});
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(printed))), qPrintable(info));
    // 842 x 595 pts is A4 landscape, kept through the printer path.
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+842 x 595 pts"))), qPrintable(info));
}

void tst_report_output::otherFormats()
{
    // A 31st row is added whose name contains the CSV separator and whose V is NULL.
    Report r = annexLike(Paper::A4, Orientation::Portrait, 30);
    r.data.appendRow(
        {{QStringLiteral("NAME"), QStringLiteral("com; ponto e vírgula")}, {QStringLiteral("V"), db::Value()}});
    const Document d = layout(r);
    QTemporaryDir dir;

    const QString html = dir.filePath(QStringLiteral("a.html"));
    QCOMPARE(exportDocument(d, ExportFormat::Html, html), QString());
    const QString h = readUtf8(html);
    // HTML wraps each page in one div of class p.
    QCOMPARE(h.count(QStringLiteral("<div class=\"p\">")), d.pageCount());
    QVERIFY(h.contains(QStringLiteral(">PREFEITURA MUNICIPAL DE SÃO JOÃO<")));

    // The single path a.png yields one file per page: a_1.png, a_2.png and so on.
    QCOMPARE(exportDocument(d, ExportFormat::Png, dir.filePath(QStringLiteral("a.png"))), QString());
    // A page of 210 × 297 mm at 150 dpi is 1240.2 × 1753.9 pixels, rounded up to 1241 × 1754.
    for (int p = 1; p <= d.pageCount(); ++p) {
        const QImage img(dir.filePath(QStringLiteral("a_%1.png").arg(p)));
        QVERIFY(!img.isNull());
        QCOMPARE(img.size(), QSize(1241, 1754));   // A4 at 150 dpi
    }

    const QString txt = dir.filePath(QStringLiteral("a.txt"));
    QCOMPARE(exportDocument(d, ExportFormat::Text, txt), QString());
    const QString t = readUtf8(txt);
    // Pages are separated by form feeds, one fewer than the pages.
    QCOMPARE(t.count(u'\f'), d.pageCount() - 1);
    // In text, R1's amount keeps its thousands dot and ends the line.
    QVERIFY(t.contains(QRegularExpression(QStringLiteral("R1 +1\\.234,56\\n"))));

    const QString csv = dir.filePath(QStringLiteral("a.csv"));
    QCOMPARE(exportDocument(d, ExportFormat::Csv, csv), QString());
    QFile raw(csv);
    QVERIFY(raw.open(QIODevice::ReadOnly));
    QVERIFY(raw.read(3) == QByteArray("\xEF\xBB\xBF"));   // so spreadsheets read the accents as UTF-8
    const QStringList lines = QString::fromUtf8(raw.readAll()).split(QStringLiteral("\r\n"));
    QCOMPARE(lines.value(0), QStringLiteral(";"));   // no headings drawn over the columns: no titles
    // Data rows follow with name and V. CSV writes 1234,56 without a thousands separator.
    QCOMPARE(lines.value(1), QStringLiteral("R1;1234,56"));
    // Index 31, after the titles line and 30 rows, is the added row. The field with ; is quoted,
    // and the NULL V leaves the last field empty.
    QCOMPARE(lines.value(31), QStringLiteral("\"com; ponto e vírgula\";"));
}

void tst_report_output::editableFormats()
{
    // A 31st row is added with an apostrophe, an ampersand and the negative amount -0,05.
    Report r = annexLike(Paper::A4, Orientation::Landscape, 30);
    r.data.appendRow(
        {{QStringLiteral("NAME"), QStringLiteral("João d'Ávila & Cia")}, {QStringLiteral("V"), db::Decimal(-5, 2)}});
    const Document d = layout(r);
    QVERIFY(d.pageCount() > 1);
    QTemporaryDir dir;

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
    // rtfPlainText turns each \page into a form feed, and there is one between consecutive pages.
    QCOMPARE(text.count(u'\f'), d.pageCount() - 1);
    QVERIFY(text.contains(QStringLiteral("PREFEITURA MUNICIPAL DE SÃO JOÃO")));
    QVERIFY(text.indexOf(QStringLiteral("R1\t")) < text.indexOf(QStringLiteral("R2\t")));
    // R1 is followed by one or more cell tabs and then its amount, so the rows are table rows in
    // reading order.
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
        // Page divs carry class p. Every other div's text is collected, and readElementText
        // consumes that div up to its end tag.
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("div")) {
            if (xml.attributes().value(QLatin1String("class")) == QLatin1String("p"))
                ++pages;
            else
                texts.append(xml.readElementText());
        }
    }
    // An error would mean the file is not well-formed XML, for example from the & or ' in the
    // added row.
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    QCOMPARE(pages, d.pageCount());
    QVERIFY(texts.contains(QStringLiteral("PREFEITURA MUNICIPAL DE SÃO JOÃO")));
}

void tst_report_output::exportForbidden()
{
    Report r = annexLike(Paper::A4, Orientation::Landscape, 1);
    // With export forbidden, exportDocument must return an error text and create no file at path.
    r.allowExport = false;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("x.pdf"));
    QVERIFY(!exportDocument(layout(r), ExportFormat::Pdf, path).isEmpty());
    QVERIFY(!QFile::exists(path));
}

void tst_report_output::renderedPageSize()
{
    const Document d = layout(annexLike(Paper::Letter, Orientation::Landscape, 3));
    // 279 mm × 96 / 25.4 = 1054.5 and 216 mm gives 816.4 pixels, hence 1055 × 817.
    const QImage img = renderPage(d, 0, 96);
    QCOMPARE(img.size(), QSize(1055, 817));   // 279 x 216 mm at 96 dpi, rounded up
    // Something was drawn: not every pixel is white.
    bool inked = false;
    // Every second pixel in both directions is sampled, and both loops stop at the first one that
    // is not white.
    for (int y = 0; y < img.height() && !inked; y += 2)
        for (int x = 0; x < img.width() && !inked; x += 2)
            inked = img.pixel(x, y) != qRgb(255, 255, 255);
    QVERIFY(inked);
}

// Each row on a line of its own with its fields in column order, the headings line by line, on a
// listing of several pages whose rows lie closer than a text line's height.
void tst_report_output::plainTextRows()
{
    // 300 rows 3.65 mm apart take at least five pages.
    const int rows = 300;
    const Document d = layout(listing(rows));
    QVERIFY(d.pageCount() >= 5);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.txt"));
    QCOMPARE(exportDocument(d, ExportFormat::Text, path), QString());
    const QString text = readUtf8(path);
    QCOMPARE(text.count(u'\f'), d.pageCount() - 1);
    const QStringList lines = text.split(u'\n');
    QHash<QString, QString> lineOf;
    // Each five-digit code is mapped to its line. A second code on the same line would mean two
    // rows were merged into one text line.
    for (const QString &line : lines) {
        const auto codes = QRegularExpression(QStringLiteral("\\b\\d{5}\\b")).globalMatch(line);
        int n = 0;
        for (const auto &m : codes) {
            lineOf.insert(m.captured(), line);
            ++n;
        }
        QVERIFY2(n <= 1, qPrintable(line));
    }
    for (int i = 1; i <= rows; ++i) {
        const QString code = QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0'));
        // Odd rows print their paid amount as i,00. Even rows have nothing between the amount and
        // the name.
        const QString paid = i % 2 ? QStringLiteral("%1,00\\s+").arg(i) : QString();
        // The row's line must hold code, date as dd/MM/yyyy, amount, paid amount when present, and
        // name, in column order and nothing else.
        const QRegularExpression row(QStringLiteral("^\\s*%1\\s+%2\\s+%3\\s+%4Credor %5 Gráfica$")
                                         .arg(code, QDate(2013, 3, 1 + i % 28).toString(QStringLiteral("dd/MM/yyyy")),
                                              QRegularExpression::escape(amountOf(i)), paid)
                                         .arg(i));
        QVERIFY2(row.match(lineOf.value(code)).hasMatch(), qPrintable(code + u' ' + lineOf.value(code)));
    }
    // The headings of every page, three readable lines under each other.
    const QRegularExpression headings(
        QStringLiteral("^ *Nº do +Valores *\n *Empenho +Data +Empe +Pago +Nome do Credor *\n"
                       " *-nhado *$"),
        QRegularExpression::MultilineOption);
    int pagesWithHeadings = 0;
    // Each page must match the three heading lines once, so the matches equal the page count.
    for (auto it = headings.globalMatch(text); it.hasNext(); it.next())
        ++pagesWithHeadings;
    QCOMPARE(pagesWithHeadings, d.pageCount());
}

// Every page of the report starts a page in a word processor. LibreOffice, when installed, opens the
// file and counts its pages; otherwise the check stops at the file's structure.
void tst_report_output::rtfPages()
{
    const Document d = layout(listing(300));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.rtf"));
    QCOMPARE(exportDocument(d, ExportFormat::Rtf, path), QString());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray rtf = file.readAll();
    // The break stands in a paragraph of its own, closed before the next page's first row.
    QCOMPARE(int(rtf.count("\\pard\\plain\\fs2\\page\\par\n\\trowd")), d.pageCount() - 1);
    // No other \page occurs in the file, so the breaks counted above are all of them.
    QCOMPARE(int(rtf.count("\\page")), d.pageCount() - 1);
    // Split at form feeds, the plain text gives one part per page, and each part holds its own
    // page number.
    const QStringList text = rtfPlainText(rtf).split(u'\f');
    QCOMPARE(text.size(), d.pageCount());
    for (int p = 0; p < d.pageCount(); ++p)
        QVERIFY(text[p].contains(QStringLiteral("Página %1 de %2").arg(p + 1).arg(d.pageCount())));

    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (soffice.isEmpty() || pdftotext.isEmpty())
        QSKIP("LibreOffice (soffice) or pdftotext not installed: the pages were not counted in a word processor");
    QProcess lo;
    // A user profile inside the temporary directory keeps the conversion off the user's own
    // LibreOffice profile.
    lo.start(soffice, {QStringLiteral("-env:UserInstallation=file://") + dir.filePath(QStringLiteral("lo")),
                       QStringLiteral("--headless"), QStringLiteral("--convert-to"), QStringLiteral("pdf"),
                       QStringLiteral("--outdir"), dir.path(), path});
    // The headless conversion is given up to 120 s.
    QVERIFY(lo.waitForFinished(120000));
    const QString pdf = dir.filePath(QStringLiteral("a.pdf"));
    // LibreOffice without its word processor (only Calc installed) opens no RTF and writes nothing.
    if (!QFileInfo::exists(pdf))
        QSKIP("LibreOffice has no word processor here: the pages were not counted in one");
    // Page p of the converted PDF must show page p's number, so each report page became exactly
    // one word-processor page. pdfinfo then confirms the total.
    for (int p = 1; p <= d.pageCount(); ++p) {
        const QString page = run(pdftotext, {QStringLiteral("-f"), QString::number(p), QStringLiteral("-l"),
                                             QString::number(p), pdf, QStringLiteral("-")});
        QVERIFY2(page.contains(QStringLiteral("Página %1 de %2").arg(p).arg(d.pageCount())), qPrintable(page));
    }
    const QString info = run(QStandardPaths::findExecutable(QStringLiteral("pdfinfo")), {pdf});
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(d.pageCount()))), qPrintable(info));
}

// CSV and Excel carry the report's columns under its titles, amounts as printed (two decimals), codes
// with their zeros, no helper column, and the report's totals last.
void tst_report_output::spreadsheets()
{
    const Document d = layout(listing(3));
    QTemporaryDir dir;
    // The titles join each column's heading lines. Valores over Empenhado and Pago prefixes both
    // titles, Empe and -nhado join into one word, and Nº do over Empenho make one title.
    const QString title = QStringLiteral("Nº do Empenho;Data;Valores Empenhado;Valores Pago;Nome do Credor");
    // 123,4565 + i for i = 1..3: 376,3695; paid 1 + 3.
    const QStringList expected = {
        title,
        QStringLiteral("=\"00001\";02/03/2013;124,46;1,00;Credor 1 Gráfica"),
        QStringLiteral("=\"00002\";03/03/2013;125,46;;Credor 2 Gráfica"),
        QStringLiteral("=\"00003\";04/03/2013;126,46;3,00;Credor 3 Gráfica"),
        QStringLiteral("TOTAL GERAL;;376,37;4,00;"),
    };

    const QString csv = dir.filePath(QStringLiteral("a.csv"));
    QCOMPARE(exportDocument(d, ExportFormat::Csv, csv), QString());
    QFile raw(csv);
    QVERIFY(raw.open(QIODevice::ReadOnly));
    QVERIFY(raw.read(3) == QByteArray("\xEF\xBB\xBF"));   // so spreadsheets read the accents as UTF-8
    QStringList lines = QString::fromUtf8(raw.readAll()).split(QStringLiteral("\r\n"));
    // The file ends with CRLF, so the split leaves one empty string at the end.
    QCOMPARE(lines.takeLast(), QString());
    for (QString &l : lines)   // the quotes CSV doubles around the formula
        l.replace(QStringLiteral("\"=\"\""), QStringLiteral("=\""))
            .replace(QStringLiteral("\"\"\""), QStringLiteral("\""));
    QCOMPARE(lines, expected);

    const QString xlsx = dir.filePath(QStringLiteral("a.xlsx"));
    QCOMPARE(exportDocument(d, ExportFormat::Xlsx, xlsx), QString());
    // Readable by whoever may read the CSV saved beside it, not by its owner alone.
    QCOMPARE(QFileInfo(xlsx).permissions(), QFileInfo(csv).permissions());
    // xlsx2csv reads the workbook back with ; separators and dd/mm/yyyy dates. Numbers come back
    // with a dot and without trailing zeros, so 1,00 reads as 1.
    const QStringList rows = run(QStringLiteral("xlsx2csv"), {QStringLiteral("-d"), QStringLiteral(";"),
                                                              QStringLiteral("-f"), QStringLiteral("%d/%m/%Y"), xlsx})
                                 .trimmed()
                                 .split(u'\n');
    QCOMPARE(rows.value(0).trimmed(), title);
    QCOMPARE(rows.value(1).trimmed(), QStringLiteral("00001;02/03/2013;124.46;1;Credor 1 Gráfica"));
    QCOMPARE(rows.value(2).trimmed(), QStringLiteral("00002;03/03/2013;125.46;;Credor 2 Gráfica"));
    QCOMPARE(rows.value(4).trimmed(), QStringLiteral("TOTAL GERAL;;376.37;4;"));
    // There are five rows: titles, three data rows and the total. The third data row is not
    // compared line by line.
    QCOMPARE(rows.size(), 5);
    // The code is a text cell, the amount a number rounded as printed, the date a number with a date format.
    const QString sheet =
        run(QStringLiteral("unzip"), {QStringLiteral("-p"), xlsx, QStringLiteral("xl/worksheets/sheet1.xml")});
    // t="s" marks A2 as a shared-string cell, so the code keeps its zeros.
    QVERIFY2(sheet.contains(QRegularExpression(QStringLiteral("<c r=\"A2\"[^>]* t=\"s\""))), qPrintable(sheet));
    // C2 holds the rounded 124.46, not the stored 124.4565.
    QVERIFY(sheet.contains(QRegularExpression(QStringLiteral("<c r=\"C2\"( s=\"\\d+\")?><v>124.46</v>"))));
    QVERIFY(sheet.contains(QRegularExpression(QStringLiteral("<c r=\"B2\"( s=\"\\d+\")?><v>41335</v>"))));
    QVERIFY(run(QStringLiteral("unzip"), {QStringLiteral("-p"), xlsx, QStringLiteral("xl/styles.xml")})
                .contains(QStringLiteral("formatCode=\"dd/mm/yyyy\"")));
}

// The sheet holds what the pages print outside the rows too, in their order: each row's unit (code as
// text, name) under the header's captions, the opening balance, the units' totals and the general total;
// the reference printed the same for every unit and the signature stay out. Read back from the files.
void tst_report_output::spreadsheetOfGroups_data()
{
    // format holds an ExportFormat value as an int.
    QTest::addColumn<int>("format");
    QTest::addColumn<QStringList>("expected");
    // The titles come from the page header's captions and the unit header's captions without the
    // colon. Then come the opening balance, each detail with its unit's code and name, each unit's
    // total under Elemento, and the general total. REF and the Gestor signature do not appear.
    QTest::newRow("csv") << int(ExportFormat::Csv)
                         << QStringList{
                                QStringLiteral("Código;Unidade Orçamentária;Elemento;Valor"),
                                QStringLiteral(";;Saldo Anterior;1315800,00"),
                                QStringLiteral("=\"02001\";EDUCAÇÃO;3.1.90.11.00;100,00"),
                                QStringLiteral("=\"02001\";EDUCAÇÃO;3.3.90.30.00;50,50"),
                                QStringLiteral("=\"02001\";EDUCAÇÃO;TOTAL DA UNIDADE;150,50"),
                                QStringLiteral("=\"02002\";SAÚDE;3.1.90.11.00;20,00"),
                                QStringLiteral("=\"02002\";SAÚDE;TOTAL DA UNIDADE;20,00"),
                                QStringLiteral(";;TOTAL GERAL;170,50"),
                            };
    // XLSX holds the same rows as numbers, which xlsx2csv prints with no thousands separator and
    // no trailing zeros, so 150,50 becomes 150.5.
    QTest::newRow("xlsx") << int(ExportFormat::Xlsx)
                          << QStringList{
                                 QStringLiteral("Código;Unidade Orçamentária;Elemento;Valor"),
                                 QStringLiteral(";;Saldo Anterior;1315800"),
                                 QStringLiteral("02001;EDUCAÇÃO;3.1.90.11.00;100"),
                                 QStringLiteral("02001;EDUCAÇÃO;3.3.90.30.00;50.5"),
                                 QStringLiteral("02001;EDUCAÇÃO;TOTAL DA UNIDADE;150.5"),
                                 QStringLiteral("02002;SAÚDE;3.1.90.11.00;20"),
                                 QStringLiteral("02002;SAÚDE;TOTAL DA UNIDADE;20"),
                                 QStringLiteral(";;TOTAL GERAL;170.5"),
                             };
}

void tst_report_output::spreadsheetOfGroups()
{
    QFETCH(int, format);
    QFETCH(QStringList, expected);
    QTemporaryDir dir;
    const QString path =
        dir.filePath(format == int(ExportFormat::Csv) ? QStringLiteral("u.csv") : QStringLiteral("u.xlsx"));
    QCOMPARE(exportDocument(layout(units()), ExportFormat(format), path), QString());
    QStringList lines;
    if (format == int(ExportFormat::Csv)) {
        lines = readUtf8(path).split(QStringLiteral("\r\n"));
        QCOMPARE(lines.takeLast(), QString());
        // The CSV writer doubles the quotes of the ="02001" formula. Undoing that lets the lines
        // match the expected list directly.
        for (QString &l : lines)   // the quotes CSV doubles around the formula
            l.replace(QStringLiteral("\"=\"\""), QStringLiteral("=\""))
                .replace(QStringLiteral("\"\"\""), QStringLiteral("\""));
    } else {
        for (const QString &l :
             run(QStringLiteral("xlsx2csv"), {QStringLiteral("-d"), QStringLiteral(";"), path}).trimmed().split(u'\n'))
            lines.append(l.trimmed());
        // The unit's code a text cell, the total a number with the printed decimals.
        const QString sheet =
            run(QStringLiteral("unzip"), {QStringLiteral("-p"), path, QStringLiteral("xl/worksheets/sheet1.xml")});
        // A3 is the first unit row's code, after the titles and the opening balance. It must be a
        // shared-string cell.
        QVERIFY2(sheet.contains(QRegularExpression(QStringLiteral("<c r=\"A3\"[^>]* t=\"s\""))), qPrintable(sheet));
        // D5 is unit 02001's total, stored as the number 150.5.
        QVERIFY2(sheet.contains(QRegularExpression(QStringLiteral("<c r=\"D5\"( s=\"\\d+\")?><v>150.5</v>"))),
                 qPrintable(sheet));
    }
    QCOMPARE(lines, expected);
}

// QTEST_MAIN generates main() for tst_report_output, and the .moc include supplies its Q_OBJECT
// code.
QTEST_MAIN(tst_report_output)
#include "tst_report_output.moc"
