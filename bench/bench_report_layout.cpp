// Lays out a 10,000-row annex-like report (page header with N of M, two group levels kept together,
// ten formatted columns, shaded rows, sums per group and grand totals) and prints the time it takes.
// The target is well under a second per layout.
#include "report/Layout.h"
#include "report/output/Output.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

using namespace report;

// Builds the benchmark's fixed report. Ten detail columns, each 25 wide, are placed 26 apart, so
// the last starts at x 234 and ends at 259, inside the 266-wide header elements.
static Report makeReport(int rows)
{
    Report r;
    r.title = QStringLiteral("ANEXO VIII");
    r.page = {Paper::Letter, Orientation::Landscape};
    r.pageHeader = Band(30);
    r.pageHeader.add(Element::pageNumber({0, 0, 40, 4}).pointSize(7));
    r.pageHeader.add(Element::parameter(QStringLiteral("RESOLUCAO"), {200, 0, 66, 4}).italic().right());
    r.pageHeader.add(Element::header(QStringLiteral("CLNT1"), {0, 6, 266, 6}).center().pointSize(14).bold());
    r.pageHeader.add(Element::label(QStringLiteral("RELAÇÃO DE EMPENHOS EMITIDOS"), {0, 14, 266, 5}).center());
    const char *columns[] = {"NEMPG", "DATAE", "UND",   "FUNCAO", "PROJATIV",
                             "CATEC", "VADEM", "VAPAG", "APAGAR", "NOME"};
    r.detail = Band(4);
    // The shaded box is added before the fields and shows only on rows for which evenDetail holds.
    r.detail.add(Element::box({0, 0, 266, 4}, QColor(214, 214, 214)).visibleWhen(evenDetail));
    double x = 0;
    for (const char *c : columns) {
        const QString name = QString::fromLatin1(c);
        Element e = Element::field(name, {x, 0, 25, 4});
        // DATAE gets a date display format. Columns whose names start with "V" (VADEM, VAPAG), and
        // APAGAR, get the amount format and right alignment. All other columns keep the field's
        // defaults.
        if (name == QLatin1String("DATAE"))
            e.displayFormat(QStringLiteral("dd/mm/yyyy"));
        else if (name.startsWith(u'V') || name == QLatin1String("APAGAR"))
            e.format(amount(true)).right();
        r.detail.add(e);
        x += 26;
    }
    // Two groups are pushed in this order, UND outer and FUNCAO inner. In the data, UND changes
    // every 500 rows and FUNCAO every 50, so each UND break is also a FUNCAO break. With 10,000
    // rows that gives 20 UND groups and 200 FUNCAO groups; row 1234, for example, has UND "02.002"
    // and FUNCAO "24".
    for (const char *key : {"UND", "FUNCAO"}) {
        Group g;
        g.keyColumn = QString::fromLatin1(key);
        g.keepTogether = true;
        g.header = Band(5);
        g.header.add(Element::field(g.keyColumn, {0, 0, 60, 5}).bold());
        g.footer = Band(5);
        for (const char *sum : {"VADEM", "VAPAG", "APAGAR"})
            g.footer.add(Element::sum(QString::fromLatin1(sum), {156, 0, 25, 5}).format(amount()).right());
        r.groups.push_back(g);
    }
    r.summary = Band(30);
    r.summary.add(Element::label(QStringLiteral("Total Geral"), {0, 0, 40, 5}).bold());
    for (const char *sum : {"VADEM", "VAPAG", "APAGAR"})
        r.summary.add(Element::sum(QString::fromLatin1(sum), {156, 0, 25, 5}).format(amount()).right());
    r.setParameter(QStringLiteral("RESOLUCAO"), QStringLiteral("Anexos - Resolução nº 32/2012"));
    r.headerRecord = dataset::Record{{QStringLiteral("CLNT1"), QStringLiteral("PREFEITURA MUNICIPAL DE TESTE")}};
    // Days run 1 to 28, so every month yields a valid date. VADEM is units at scale 2: row 0 gives
    // 1000.00. APAGAR cycles through 0, 10.00 and 20.00, and VAPAG is a double from 0 to 63.
    for (int i = 0; i < rows; ++i)
        r.data.appendRow({{QStringLiteral("NEMPG"), i + 1},
                          {QStringLiteral("DATAE"), QDate(2013, 1 + i % 12, 1 + i % 28)},
                          {QStringLiteral("UND"), QStringLiteral("02.%1").arg(i / 500, 3, 10, QLatin1Char('0'))},
                          {QStringLiteral("FUNCAO"), QString::number(i / 50)},
                          {QStringLiteral("PROJATIV"), QStringLiteral("2001")},
                          {QStringLiteral("CATEC"), QStringLiteral("3.3.90.30.00")},
                          {QStringLiteral("VADEM"), db::Decimal(100000 + i, 2)},
                          {QStringLiteral("VAPAG"), double(i % 7) * 10.5},
                          {QStringLiteral("APAGAR"), db::Decimal(i % 3 * 1000, 2)},
                          {QStringLiteral("NOME"), QStringLiteral("FORNECEDOR %1 LTDA").arg(i % 97)}});
    return r;
}

int main(int argc, char **argv)
{
    // Offscreen is used only when the caller has not chosen a platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const Report report = makeReport(10000);
    std::vector<qint64> times;
    int pages = 0;
    // Five layouts are timed. After sorting, front() is the best time and times[2] the median. The
    // page count is the last run's.
    for (int run = 0; run < 5; ++run) {
        QElapsedTimer t;
        t.start();
        const Document d = layout(report);
        times.push_back(t.elapsed());
        pages = d.pageCount();
    }
    std::sort(times.begin(), times.end());
    std::printf("layout of 10000 rows: %d pages, best %lld ms, median %lld ms\n", pages,
                static_cast<long long>(times.front()), static_cast<long long>(times[times.size() / 2]));

    QTemporaryDir dir;
    QElapsedTimer t;
    t.start();
    // This timing covers a fresh layout plus the PDF export into a temporary folder. A non-empty
    // failure text is appended to the printed line.
    const QString failure = exportDocument(layout(report), ExportFormat::Pdf, dir.filePath(QStringLiteral("b.pdf")));
    std::printf("layout and PDF export: %lld ms%s\n", static_cast<long long>(t.elapsed()),
                failure.isEmpty() ? "" : qPrintable(u' ' + failure));
    return 0;
}
