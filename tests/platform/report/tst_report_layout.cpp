/*
 * Checks how the layout engine places bands on pages. Each test builds a Report from the fixture's
 * baseReport, adds groups, bands and rows, runs layout, and inspects the pages and positioned
 * items of the resulting Document. Positions are in millimetres from the paper's edge. A body band
 * starts at the 6.35 mm margin plus the 24.3 mm page header, and rows and group bands of 10 mm fit
 * 26 to a page. Row names R1, R2 and so on continue across addRows calls, and keyGroup prints
 * H-key and F-key, so the order of texts() can be compared literally. headerRecord installs a
 * process-wide provider and clears it again before it returns.
 */
#include "ReportFixture.h"

#include <QTest>

using namespace fixture;

// Each private slot is a Qt Test function. A slot with a _data twin runs once for every row that
// the twin adds with QTest::newRow.
class tst_report_layout : public QObject {
    Q_OBJECT
private slots:
    void pageBreaks_data();
    void pageBreaks();
    void summaryPlacement_data();
    void summaryPlacement();
    void keepTogether_data();
    void keepTogether();
    void newPagePerGroup();
    void reprintHeader_data();
    void reprintHeader();
    void sumsPerGroupAndGrandTotal();
    void hiddenGroupStillReadByEnclosingGroup();
    void consecutiveKeysWithoutSorting();
    void memoStretchesItsBand();
    void twoColumnFlow();
    void shadingByParity();
    void noData_data();
    void noData();
    void headerRecord();
    void landscapeLetterGeometry();
};

void tst_report_layout::pageBreaks_data()
{
    // With 10 mm rows, 26 rows fill page 0 exactly and the 27th opens page 1. 53 = 2 × 26 + 1 rows
    // need a third page.
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("pages");
    QTest::newRow("one row") << 1 << 1;
    QTest::newRow("rows exactly fill a page") << 26 << 1;
    QTest::newRow("one row more") << 27 << 2;
    QTest::newRow("three pages") << 53 << 3;
}

void tst_report_layout::pageBreaks()
{
    QFETCH(int, rows);
    QFETCH(int, pages);
    Report r = baseReport();
    // Rows are named R1 to Rrows, so the last row's name is known from the row count alone.
    addRows(r, rows);
    const Document d = layout(r);
    QCOMPARE(d.pageCount(), pages);
    // pageOf counts from 0, so the last row lands on page pages - 1, for example page 2 for 53
    // rows.
    QCOMPARE(d.pageOf(QStringLiteral("R%1").arg(rows)), pages - 1);
    for (int p = 0; p < pages; ++p) {
        // Every page repeats the page header, and its number text carries the final total, for
        // example Página 2 de 3 for 53 rows.
        QVERIFY(d.pages[p].contains(QStringLiteral("CABEÇALHO")));
        // On failure, the page's texts joined by | are printed, so a wrong page number can be seen
        // at once.
        QVERIFY2(d.pages[p].contains(QStringLiteral("Página %1 de %2").arg(p + 1).arg(pages)),
                 qPrintable(d.pages[p].texts().join(u'|')));
    }
    // The first row of a page sits right under the page header.
    QCOMPARE(item(d, QStringLiteral("R1"))->rect.top(), 6.35 + 24.3);
    // R27 is the first row of page 1 whenever there is a second page, and it starts at the same
    // offset as R1 on page 0.
    if (pages > 1)
        QCOMPARE(item(d, QStringLiteral("R27"))->rect.top(), 6.35 + 24.3);
}

void tst_report_layout::summaryPlacement_data()
{
    // 25 rows use 250 mm and leave 10 mm. A 10 mm summary fits on page 0 and a 10.5 mm one moves
    // to page 1. After 26 rows nothing is left, so even 5 mm moves.
    QTest::addColumn<int>("rows");
    QTest::addColumn<double>("summaryHeight");
    QTest::addColumn<int>("summaryPage");
    QTest::newRow("fits exactly") << 25 << 10.0 << 0;
    QTest::newRow("a little too tall") << 25 << 10.5 << 1;
    QTest::newRow("page already full") << 26 << 5.0 << 1;
}

void tst_report_layout::summaryPlacement()
{
    QFETCH(int, rows);
    QFETCH(double, summaryHeight);
    QFETCH(int, summaryPage);
    Report r = baseReport();
    addRows(r, rows);
    // Only the band's height decides the page here, because the label inside it is 5 mm tall in
    // every case.
    r.summary = Band(summaryHeight);
    r.summary.add(Element::label(QStringLiteral("TOTAIS"), {0, 0, 30, 5}));
    const Document d = layout(r);
    QCOMPARE(d.pageOf(QStringLiteral("TOTAIS")), summaryPage);
    // The summary is placed last, so its page is also the last page of the document.
    QCOMPARE(d.pageCount(), summaryPage + 1);
    // The summary's page has its page header with the right count.
    QVERIFY(d.pages[summaryPage].contains(QStringLiteral("CABEÇALHO")));
    // Both placeholders take the same number because the summary's page is the last one, for
    // example Página 2 de 2.
    QVERIFY(d.pages[summaryPage].contains(QStringLiteral("Página %1 de %1").arg(summaryPage + 1)));
}

void tst_report_layout::keepTogether_data()
{
    QTest::addColumn<bool>("keep");
    QTest::addColumn<int>("firstRows");
    QTest::addColumn<int>("secondRows");
    QTest::addColumn<int>("secondHeaderPage");
    QTest::addColumn<int>("secondFooterPage");
    // Header, rows and footer are 10 mm each; 26 fit on a page.
    QTest::newRow("moves to a new page") << true << 20 << 3 << 1 << 1;
    // B with 2 rows needs exactly the 40 mm left, so the boundary case stays on page 0.
    QTest::newRow("fits exactly, stays") << true << 20 << 2 << 0 << 0;
    // A takes 40 mm, and B needs 320 mm, more than a page. The option yields and B's header stays
    // on page 0 while its footer ends on page 1.
    QTest::newRow("taller than a page breaks normally") << true << 2 << 30 << 0 << 1;
    // Without the option, B's header and 3 rows fill 220 to 260 mm of page 0, and only its footer
    // spills onto page 1.
    QTest::newRow("without the option it splits") << false << 20 << 3 << 0 << 1;
}

void tst_report_layout::keepTogether()
{
    QFETCH(bool, keep);
    QFETCH(int, firstRows);
    QFETCH(int, secondRows);
    QFETCH(int, secondHeaderPage);
    QFETCH(int, secondFooterPage);
    Report r = baseReport();
    Group g = keyGroup();
    g.keepTogether = keep;
    r.groups.push_back(g);
    addRows(r, firstRows, QStringLiteral("A"));
    addRows(r, secondRows, QStringLiteral("B"));
    const Document d = layout(r);
    // A's footer is on page 0 in every row, because A takes at most 22 of the 26 slots.
    QCOMPARE(d.pageOf(QStringLiteral("F-A")), 0);
    QCOMPARE(d.pageOf(QStringLiteral("H-B")), secondHeaderPage);
    QCOMPARE(d.pageOf(QStringLiteral("F-B")), secondFooterPage);
}

void tst_report_layout::newPagePerGroup()
{
    Report r = baseReport();
    Group g = keyGroup();
    // A break comes before each group but not before the first, so three keys of two rows give
    // exactly three pages with no empty page ahead of A.
    g.startOnNewPage = true;
    r.groups.push_back(g);
    for (const char *key : {"A", "B", "C"})
        addRows(r, 2, QString::fromLatin1(key));
    const Document d = layout(r);
    QCOMPARE(d.pageCount(), 3);
    QCOMPARE(d.pageOf(QStringLiteral("H-A")), 0);
    QCOMPARE(d.pageOf(QStringLiteral("H-B")), 1);
    QCOMPARE(d.pageOf(QStringLiteral("H-C")), 2);
    QCOMPARE(d.pageOf(QStringLiteral("F-C")), 2);
}

void tst_report_layout::reprintHeader_data()
{
    // All 30 rows share one key. The header and 25 rows fill page 0, and the other 5 rows and the
    // footer go to page 1.
    QTest::addColumn<bool>("reprint");
    QTest::addColumn<int>("headers");
    QTest::newRow("reprinted on the next page") << true << 2;
    QTest::newRow("printed once") << false << 1;
}

void tst_report_layout::reprintHeader()
{
    QFETCH(bool, reprint);
    QFETCH(int, headers);
    Report r = baseReport();
    Group g = keyGroup();
    g.reprintHeader = reprint;
    r.groups.push_back(g);
    // addRows without a key puts every row under key A, as the H-A count shows, so the one group
    // spans the break.
    addRows(r, 30);
    const Document d = layout(r);
    QCOMPARE(d.pageCount(), 2);
    QCOMPARE(countText(d, QStringLiteral("H-A")), headers);
    if (reprint)   // the continuation page starts with the header, then the next row
        QCOMPARE(d.pages[1].find(QStringLiteral("R26"))->rect.top(), 6.35 + 24.3 + 10);
}

void tst_report_layout::sumsPerGroupAndGrandTotal()
{
    Report r = baseReport();
    Group g = keyGroup();
    // The footer's text is computed per group from the context: the current K, the group's sum of
    // V formatted with two decimals, and the group's row count.
    g.footer = Band(10);
    g.footer.add(Element::computed(
        [](const Context &c) {
            return db::Value(QStringLiteral("Total %1: %2 em %3")
                                 .arg(plainText(c.field(QStringLiteral("K"))),
                                      formatNumber(c.sum(QStringLiteral("V")), QStringLiteral("#,0.00;-#,0.00")))
                                 .arg(c.count()));
        },
        {0, 0, 80, 5}));
    r.groups.push_back(g);
    r.data = dataset::ClientDataSet(QStringList{QStringLiteral("NAME"), QStringLiteral("K"), QStringLiteral("V")});
    // Decimal(10, 2) is 0.10 and Decimal(20, 2) is 0.20, so group A totals 0,30 over 2 rows.
    r.data.appendRow({QStringLiteral("a1"), QStringLiteral("A"), db::Decimal(10, 2)});
    r.data.appendRow({QStringLiteral("a2"), QStringLiteral("A"), db::Decimal(20, 2)});
    r.data.appendRow({QStringLiteral("b1"), QStringLiteral("B"), 1234567.1});     // a floating column
    r.data.appendRow({QStringLiteral("b2"), QStringLiteral("B"), db::Value()});   // NULL counts as 0
    // Group B is 1234567.1 + 0 + 2 = 1234569.10 over 3 rows, so a sum mixes decimal, floating,
    // NULL and integer values.
    r.data.appendRow({QStringLiteral("b3"), QStringLiteral("B"), 2});
    r.summary = Band(10);
    // The summary's sum and count run over all rows: 0.30 + 1234569.10 = 1.234.569,40 over 5 rows.
    r.summary.add(Element::sum(QStringLiteral("V"), {100, 0, 40, 5}).format(amount()).right());
    r.summary.add(Element::count({150, 0, 20, 5}));
    const Document d = layout(r);
    // The pattern #,0.00 prints a dot for thousands and a comma for decimals, as the expected
    // texts show.
    QVERIFY2(d.pages[0].contains(QStringLiteral("Total A: 0,30 em 2")), qPrintable(d.pages[0].texts().join(u'|')));
    QVERIFY(d.pages[0].contains(QStringLiteral("Total B: 1.234.569,10 em 3")));
    QVERIFY(d.pages[0].contains(QStringLiteral("1.234.569,40")));
    QVERIFY(d.pages[0].contains(QStringLiteral("5")));
}

// An account with kinds 1 (opening balance), 2 (items) and 6 (closing balance): the kinds 1 and 6 are
// hidden, yet the account's header and footer read their first and last rows.
void tst_report_layout::hiddenGroupStillReadByEnclosingGroup()
{
    Report r = baseReport();
    Group account;
    // The outer group breaks on CONTA. All three rows are account 1, so one header and one footer
    // are printed.
    account.keyColumn = QStringLiteral("CONTA");
    account.header = Band(10);
    // A field in a group header takes the group's first row, so the hidden opening row's SALDO
    // prints as 100,00.
    account.header.add(Element::field(QStringLiteral("SALDO"), {0, 0, 40, 5}).format(amount()));
    account.footer = Band(10);
    // In the footer the same field takes the last row, which gives the hidden closing row's
    // 150,00. The sum beside it counts visible rows only: 7,00, not 5 + 7 + 9 = 21,00.
    account.footer.add(Element::field(QStringLiteral("SALDO"), {0, 0, 40, 5}).format(amount()));
    account.footer.add(Element::sum(QStringLiteral("V"), {50, 0, 40, 5}).format(amount()));
    Group kind = keyGroup(QStringLiteral("GRUPO"));
    // The predicate hides the kind group, with its header, rows and footer, whenever GRUPO is 1 or
    // 6.
    kind.visible = [](const Context &c) {
        const qint64 k = toDecimal(c.field(QStringLiteral("GRUPO"))).units();
        return k != 1 && k != 6;
    };
    // The order makes account enclose kind, so kind breaks inside each account.
    r.groups = {account, kind};
    r.data = dataset::ClientDataSet(QStringList{QStringLiteral("NAME"), QStringLiteral("CONTA"),
                                                QStringLiteral("GRUPO"), QStringLiteral("SALDO"), QStringLiteral("V")});
    r.data.appendRow({QStringLiteral("opening"), 1, 1, db::Decimal(10000, 2), db::Decimal(500, 2)});
    r.data.appendRow({QStringLiteral("item"), 1, 2, db::Value(), db::Decimal(700, 2)});
    r.data.appendRow({QStringLiteral("closing"), 1, 6, db::Decimal(15000, 2), db::Decimal(900, 2)});
    const Document d = layout(r);
    const QStringList texts = d.pages[0].texts();
    QVERIFY(!texts.contains(QStringLiteral("opening")));
    QVERIFY(!texts.contains(QStringLiteral("closing")));
    QVERIFY(!texts.contains(QStringLiteral("H-1")));
    QVERIFY(!texts.contains(QStringLiteral("F-6")));
    // The expected order is the account header's balance, the visible kind 2 with its only row,
    // then the account footer's balance and sum.
    const QStringList expected{QStringLiteral("100,00"), QStringLiteral("H-2"),    QStringLiteral("item"),
                               QStringLiteral("F-2"),    QStringLiteral("150,00"), QStringLiteral("7,00")};
    QCOMPARE(texts.mid(2), expected);   // after the page header's two texts
}

void tst_report_layout::consecutiveKeysWithoutSorting()
{
    Report r = baseReport();
    // Groups break at each change of key in row order, and rows are not sorted. A A B A therefore
    // gives three groups, with A printed twice.
    r.groups.push_back(keyGroup());
    for (const char *key : {"A", "A", "B", "A"})
        addRows(r, 1, QString::fromLatin1(key));
    // mid(2) drops the page header's two texts.
    const QStringList texts = layout(r).pages[0].texts().mid(2);
    const QStringList expected{"H-A", "R1", "R2", "F-A", "H-B", "R3", "F-B", "H-A", "R4", "F-A"};
    QCOMPARE(texts, expected);
}

void tst_report_layout::memoStretchesItsBand()
{
    Report r = baseReport();
    // The detail band is 5 mm and its memo field is 4 mm tall. wrap lets the field, and with it
    // the band, grow past both heights.
    r.detail = Band(5);
    r.detail.add(Element::field(QStringLiteral("NAME"), {0, 0, 20, 5}));
    r.detail.add(Element::field(QStringLiteral("MEMO"), {30, 0, 40, 4}).wrap());
    const QString memo = QStringLiteral("ALTERE O EMPENHO DE RESTOS A PAGAR INFORMANDO UMA UNIDADE EXISTENTE "
                                        "NO MODULO CONTAS MENU CADASTROS AUXILIARES");
    r.data.appendRow({{QStringLiteral("NAME"), QStringLiteral("R1")}, {QStringLiteral("MEMO"), memo}});
    r.data.appendRow(
        {{QStringLiteral("NAME"), QStringLiteral("R2")}, {QStringLiteral("MEMO"), QStringLiteral("curto")}});
    const Document d = layout(r);
    std::vector<const TextItem *> lines;
    // Items at x = margin + 30 mm are the memo field's lines, one TextItem per wrapped line in
    // order. The last of them is R2's short memo.
    for (const Item &i : d.pages[0].items)
        if (const auto *t = std::get_if<TextItem>(&i); t && t->rect.left() == 6.35 + 30)
            lines.push_back(t);
    QVERIFY(lines.size() >= 4);   // the long memo wrapped onto several lines, then "curto"
    QStringList words;
    // All collected lines but the last are R1's memo. Joined with single spaces they must give
    // back the memo word for word, so wrapping breaks only at spaces and loses no word.
    for (size_t i = 0; i + 1 < lines.size(); ++i)
        words.append(lines[i]->text);
    QCOMPARE(words.join(u' '), memo);
    const double bottomOfMemo = lines[lines.size() - 2]->rect.bottom();
    // R2 starts exactly where R1's last memo line ends, because the band stretched to its tallest
    // content instead of keeping 5 mm.
    QCOMPARE(item(d, QStringLiteral("R2"))->rect.top(), bottomOfMemo);
    QCOMPARE(lines.back()->text, QStringLiteral("curto"));
}

void tst_report_layout::twoColumnFlow()
{
    Report r = baseReport();
    // Rows fill the left column from top to bottom, then the right column, then the next page.
    r.columns = 2;
    r.summary = Band(10);
    r.summary.add(Element::label(QStringLiteral("FIM"), {0, 0, 30, 5}));
    addRows(r, 60);
    const Document d = layout(r);
    // right is the margin plus half of the 210 - 12.7 mm width. Each column holds 26 rows, so R27
    // tops the right column, R53 opens page 1, and R60, the eighth row there, sits 70 mm down.
    const double left = 6.35, right = 6.35 + (210 - 12.7) / 2, top = 6.35 + 24.3;
    struct Expect {
        const char *name;
        int page;
        double x, y;
    };
    const Expect expected[] = {{"R1", 0, left, top},         {"R26", 0, left, top + 250}, {"R27", 0, right, top},
                               {"R52", 0, right, top + 250}, {"R53", 1, left, top},       {"R60", 1, left, top + 70},
                               {"FIM", 1, left, top + 80}};
    // Each entry checks both the page and the exact top-left corner. FIM follows 10 mm under R60
    // in the same column.
    for (const Expect &e : expected) {
        const QString name = QString::fromLatin1(e.name);
        QCOMPARE(d.pageOf(name), e.page);
        QCOMPARE(d.pages[e.page].find(name)->rect.topLeft(), QPointF(e.x, e.y));
    }
}

void tst_report_layout::shadingByParity()
{
    Report r = baseReport();
    // Inserted at the front, the box comes first among each row's elements.
    // visibleWhen(evenDetail) keeps it only on rows 2 and 4 of the 5.
    r.detail.elements.insert(r.detail.elements.begin(),
                             Element::box({0, 0, 100, 10}, QColor(214, 214, 214)).visibleWhen(evenDetail));
    addRows(r, 5);
    const Document d = layout(r);
    std::vector<double> shaded;
    // The shading is the only source of boxes, so their tops in item order must equal the tops of
    // R2 and R4.
    for (const Item &i : d.pages[0].items)
        if (const auto *b = std::get_if<BoxItem>(&i))
            shaded.push_back(b->rect.top());
    const std::vector<double> expected{item(d, QStringLiteral("R2"))->rect.top(),
                                       item(d, QStringLiteral("R4"))->rect.top()};
    QCOMPARE(shaded, expected);
}

void tst_report_layout::noData_data()
{
    QTest::addColumn<QString>("message");
    QTest::newRow("default message") << QStringLiteral("Nenhum registro encontrado.");
    // An empty message asks for no text at all, not for an empty line.
    QTest::newRow("no message") << QString();
}

void tst_report_layout::noData()
{
    QFETCH(QString, message);
    Report r = baseReport();
    r.noDataMessage = message;
    // The group and the summary are set up, but the data set stays empty.
    r.groups.push_back(keyGroup());
    r.summary = Band(20);
    r.summary.add(Element::label(QStringLiteral("Total Geral"), {0, 0, 30, 5}));
    r.summary.add(Element::sum(QStringLiteral("V"), {40, 0, 30, 5}).format(amount()));
    const Document d = layout(r);
    QCOMPARE(d.pageCount(), 1);
    // With no rows there is one page: the page header, the message when one is set, and the
    // summary with the sum of V as 0,00. No group header or footer appears.
    QStringList expected{QStringLiteral("CABEÇALHO"), QStringLiteral("Página 1 de 1")};
    if (!message.isEmpty())
        expected << message;
    expected << QStringLiteral("Total Geral") << QStringLiteral("0,00");
    QCOMPARE(d.pages[0].texts(), expected);
}

void tst_report_layout::headerRecord()
{
    // The provider is process-wide. The record it returns is what header elements read when the
    // report sets none.
    setHeaderRecordProvider([] {
        return dataset::Record{{QStringLiteral("CLNT1"), QStringLiteral("PREFEITURA MUNICIPAL DE TESTE")},
                               {QStringLiteral("END_CGC"), QStringLiteral("RUA A  -  CNPJ: 01.234.567/0001-89")}};
    });
    Report r = baseReport();
    // The key clnt1 finds the CLNT1 column, so the header lookup ignores letter case.
    r.pageHeader.add(Element::header(QStringLiteral("clnt1"), {0, 12, 200, 6}).center().pointSize(14).bold());
    r.pageHeader.add(Element::header(QStringLiteral("END_CGC"), {0, 18, 200, 5}).center());
    addRows(r, 1);
    Document d = layout(r);
    QVERIFY(d.pages[0].contains(QStringLiteral("PREFEITURA MUNICIPAL DE TESTE")));
    QVERIFY(d.pages[0].contains(QStringLiteral("RUA A  -  CNPJ: 01.234.567/0001-89")));
    QCOMPARE(d.pages[0].find(QStringLiteral("PREFEITURA MUNICIPAL DE TESTE"))->font.pointSize, 14.0);

    // A record set on the report itself takes precedence over the provider's record in the next
    // layout.
    r.headerRecord = dataset::Record{{QStringLiteral("CLNT1"), QStringLiteral("OUTRO")}};
    d = layout(r);
    QVERIFY(d.pages[0].contains(QStringLiteral("OUTRO")));
    // Clearing the provider keeps its record out of the tests that run after this one.
    setHeaderRecordProvider({});
}

void tst_report_layout::landscapeLetterGeometry()
{
    Report r = baseReport();
    r.page.paper = Paper::Letter;
    r.page.orientation = Orientation::Landscape;
    // The 5 mm page footer holds one rule, 1 mm below the footer's top.
    r.pageFooter = Band(5);
    r.pageFooter.add(Element::line(QLineF(0, 1, 266.7, 1)));
    addRows(r, 17);   // 216 - 12.7 - 24.3 - 5 = 174 mm of body: 17 rows
    const Document d = layout(r);
    // Letter landscape is 279 × 216 mm in the document's setup.
    QCOMPARE(d.setup.size(), QSizeF(279, 216));
    QCOMPARE(d.pageCount(), 1);
    // An 18th row no longer fits in the 174 mm body, so it moves to page 1.
    addRows(r, 1);
    const Document two = layout(r);
    QCOMPARE(two.pageCount(), 2);
    QCOMPARE(two.pageOf(QStringLiteral("R18")), 1);
    // The page footer's rule sits at the bottom of each page's printable area.
    for (const Page &p : two.pages) {
        // The footer is laid out last on each page, so its rule is the page's final item.
        const auto *line = std::get_if<LineItem>(&p.items.back());
        QVERIFY(line);
        // The value is 216 - 6.35 - 5 + 1 = 205.65: page height, minus the bottom margin, minus
        // the footer height, plus the rule's 1 mm offset.
        QCOMPARE(line->line.y1(), 216 - 6.35 - 5 + 1);
    }
}

// QTEST_MAIN generates main() to run every slot. The .moc include supplies the Q_OBJECT code for a
// class declared in a .cpp file.
QTEST_MAIN(tst_report_layout)
#include "tst_report_layout.moc"
