#include "AnnexTestKit.h"
#include "annex_reports/AnexoVI.h"
#include "annex_reports/AnexoVII.h"
#include "annex_reports/AnexoXII.h"

// The annexes saved as CSV and Excel hold what their pages print outside the rows: every line of the
// pages that starts with one of the annex's captions ("TOTAL DA UNIDADE", "Saldo Anterior", "Sub Total
// Geral", the totals) is a line of the sheet with the same figures, in the same order, and each row
// carries the group it was printed under. The rows are the annexes' own columns, given here, so the
// figures are only those the pages show.
namespace {

annex::FrameSource fonte()
{
    annex::FrameSource s;
    s.cabecalho.set(QStringLiteral("CLNT1"), QStringLiteral("PREFEITURA MUNICIPAL DE TESTE"));
    s.cabecalho.set(QStringLiteral("END_CGC"), QStringLiteral("PRAÇA CENTRAL, 1 - 06.553.754/0001-55"));
    s.cliente.set(QStringLiteral("MEXER"), QStringLiteral("2013"));
    s.cliente.set(QStringLiteral("PREN"), QStringLiteral("PREFEITO"));
    s.resolucao = QStringLiteral("Resolução");
    return s;
}

db::Value dec(qint64 cents)
{
    return db::Decimal(cents, 2);
}

report::Document anexoVI()
{
    const QStringList campos = {"CODLO",     "NOMEUNIDADE",     "FUNCAO",        "SUBFUNCAO", "PROGRAMA",   "PROJATIV",
                                "CATEC",     "DotacaoAtu",      "Suplementacao", "EmpMes",    "EmpAcu",     "EmpAnuMes",
                                "EmpAnuAcu", "SaldoDisponivel", "SubPagMes",     "SubPagAcu", "RestosPagar"};
    dataset::ClientDataSet rows(campos);
    auto linha = [&](const char *codlo, const char *nome, const char *catec, qint64 dotacao, qint64 empenhado) {
        rows.appendRow({QString::fromUtf8(codlo), QString::fromUtf8(nome), QStringLiteral("04"), QStringLiteral("122"),
                        QStringLiteral("0002"), QStringLiteral("2001"), QString::fromUtf8(catec), dec(dotacao), dec(0),
                        dec(empenhado), dec(empenhado), dec(0), dec(0), dec(dotacao - empenhado), dec(0), dec(0),
                        dec(empenhado)});
    };
    linha("0100101", "GABINETE", "3.1.90.11.00", 100000000, 35000);
    linha("0100101", "GABINETE", "3.3.90.30.00", 50000, 12345);
    linha("0100201", "FUNDO DE SAÚDE", "3.1.90.11.00", 2000000, 99999);
    linha("019901", "RESERVA DE CONTINGÊNCIA", "3.1.90.11.00", 700, 0);
    return report::layout(annex::relatorioAnexoVI(kit::escolha(9), rows, fonte()));
}

report::Document anexoVII()
{
    AnexoVIIDados dados;
    dados.saldoAnterior = db::Decimal(131580000, 2);
    dados.saldoSeguinte = db::Decimal(131590000, 2);
    dados.movimento = dataset::ClientDataSet({"REG", "DTLAN", "HISTORICO", "CHEQN", "DEBITO", "CREDITO", "SALDO"});
    dados.movimento.appendRow({db::Value(1), QDate(2013, 9, 2), QStringLiteral("RECEITA"), QStringLiteral("000123"),
                               dec(50000), db::Value(), dec(131630000)});
    dados.movimento.appendRow({db::Value(2), QDate(2013, 9, 3), QStringLiteral("PAGAMENTO"), QString(), db::Value(),
                               dec(40000), dec(131590000)});
    return report::layout(annex::relatorioAnexoVII(kit::escolha(9), dados, fonte()));
}

report::Document anexoXII()
{
    dataset::ClientDataSet rows({"VINGRUPO", "VINCODIGO", "FONTE", "NEMPG", "DATAE", "NOME", "CODLO", "FUNCAO",
                                 "PROJATIV", "CATEC", "VADEM", "APAGAR"});
    auto linha = [&](const char *grupo, const char *codigo, int empenho, qint64 valor, qint64 aPagar) {
        rows.appendRow({QString::fromUtf8(grupo), QString::fromUtf8(codigo), QStringLiteral("001"), db::Value(empenho),
                        QDate(2012, 5, empenho), QStringLiteral("CREDOR %1").arg(empenho), QStringLiteral("0100101"),
                        QStringLiteral("04"), QStringLiteral("2001"), QStringLiteral("319011"), dec(valor),
                        dec(aPagar)});
    };
    linha("001", "001", 1, 100000, 40000);
    linha("001", "001", 2, 20000, 20000);
    linha("001", "002", 3, 5000, 0);
    linha("002", "001", 4, 777777, 1);
    return report::layout(annex::relatorioAnexoXII(kit::escolha(12), rows, fonte()));
}

QString run(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The sheet's lines as cells: the CSV's (a code's formula ="0012" as 0012), and the workbook's as
// xlsx2csv reads them.
std::pair<QList<QStringList>, QList<QStringList>> planilhas(const report::Document &doc)
{
    QTemporaryDir dir;
    const QString csv = dir.filePath(QStringLiteral("a.csv")), xlsx = dir.filePath(QStringLiteral("a.xlsx"));
    std::pair<QList<QStringList>, QList<QStringList>> out;
    if (!report::exportDocument(doc, report::ExportFormat::Csv, csv).isEmpty()
        || !report::exportDocument(doc, report::ExportFormat::Xlsx, xlsx).isEmpty())
        return out;
    QFile f(csv);
    f.open(QIODevice::ReadOnly);
    QStringList lines = QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"));
    lines.removeLast();
    static const QRegularExpression formula(QStringLiteral("^\"=\"\"(.*)\"\"\"$"));
    for (const QString &l : lines) {
        QStringList cells = l.split(u';');
        for (QString &c : cells)
            c.replace(formula, QStringLiteral("\\1"));
        out.first.append(cells);
    }
    for (const QString &l : run(QStringLiteral("xlsx2csv"), {QStringLiteral("-d"), QStringLiteral(";"),
                                                             QStringLiteral("-f"), QStringLiteral("%d/%m/%Y"), xlsx})
                                .split(QRegularExpression(QStringLiteral("\\r?\\n")), Qt::SkipEmptyParts))
        out.second.append(l.trimmed().split(u';'));
    return out;
}

// An amount as the CSV carries it ("1315800,00") from its printed text ("1.315.800,00"); other texts
// as they are.
QString comoNaPlanilha(QString text)
{
    static const QRegularExpression amount(QStringLiteral("^-?\\d{1,3}(\\.\\d{3})*,\\d+$"));
    return amount.match(text).hasMatch() ? text.remove(u'.') : text;
}

// The workbook's cell for a CSV cell: amounts as numbers, "150,50" read back as 150.5.
QString comoNoExcel(const QString &cell)
{
    static const QRegularExpression amount(QStringLiteral("^-?\\d+,\\d+$"));
    return amount.match(cell).hasMatch() ? QString::number(QString(cell).replace(u',', u'.').toDouble(), 'g', 15)
                                         : cell;
}

// Each line the pages print that starts with the caption: the caption and the texts on its line.
QList<QStringList> linhasImpressas(const report::Document &doc, const QString &rotulo)
{
    QList<QStringList> out;
    for (const report::Page &p : doc.pages)
        for (const report::TextItem *t : kit::itens(p, rotulo)) {
            QStringList line{rotulo};
            for (const QString &s : kit::naLinha(p, t))
                line.append(comoNaPlanilha(s));
            out.append(line);
        }
    return out;
}

// Each line of the sheet that holds the caption: its non-empty cells from the caption on.
QList<QStringList> linhasDaPlanilha(const QList<QStringList> &sheet, const QString &rotulo)
{
    QList<QStringList> out;
    for (const QStringList &line : sheet)
        if (const qsizetype at = line.indexOf(rotulo); at >= 0) {
            QStringList cells;
            for (qsizetype i = at; i < line.size(); ++i)
                if (!line[i].isEmpty())
                    cells.append(line[i]);
            out.append(cells);
        }
    return out;
}

}

class TestAnnexSpreadsheets : public QObject {
    Q_OBJECT

private slots:
    void linhasForaDoDetalhe_data();
    void linhasForaDoDetalhe();
    void unidadeDeCadaLinha();
};

void TestAnnexSpreadsheets::linhasForaDoDetalhe_data()
{
    QTest::addColumn<int>("anexo");
    QTest::addColumn<QString>("rotulo");
    QTest::addColumn<int>("vezes");
    QTest::newRow("VI unit totals") << 6 << QStringLiteral("TOTAL DA UNIDADE") << 3;
    QTest::newRow("VI general total") << 6 << QStringLiteral("TOTAL GERAL") << 1;
    QTest::newRow("VII opening balance") << 7 << QStringLiteral("Saldo Anterior") << 1;
    QTest::newRow("VII closing balance") << 7 << QStringLiteral("Saldo Seguinte") << 1;
    QTest::newRow("XII subtotals") << 12 << QStringLiteral("Sub Total Geral") << 3;
    QTest::newRow("XII total") << 12 << QStringLiteral("Total Geral") << 1;
}

void TestAnnexSpreadsheets::linhasForaDoDetalhe()
{
    QFETCH(int, anexo);
    QFETCH(QString, rotulo);
    QFETCH(int, vezes);
    const report::Document doc = anexo == 6 ? anexoVI() : anexo == 7 ? anexoVII() : anexoXII();
    const QList<QStringList> impressas = linhasImpressas(doc, rotulo);
    QCOMPARE(impressas.size(), vezes);
    const auto [csv, xlsx] = planilhas(doc);
    QVERIFY(!csv.isEmpty());
    QCOMPARE(linhasDaPlanilha(csv, rotulo), impressas);
    // The workbook holds the same lines, amounts as numbers.
    QCOMPARE(xlsx.size(), csv.size());
    for (int i = 0; i < csv.size(); ++i) {
        QStringList esperada = csv[i];
        for (QString &c : esperada)
            c = comoNoExcel(c);
        QCOMPARE(xlsx[i], esperada);
    }
}

// ANEXO VI prints the budget unit in the header of its rows only: in the sheet, every line of a unit
// carries its code (leading zeros kept) and name, so equal expense elements of two units stay apart.
void TestAnnexSpreadsheets::unidadeDeCadaLinha()
{
    const auto [csv, xlsx] = planilhas(anexoVI());
    QVERIFY(!csv.isEmpty());
    QCOMPARE(csv[0].mid(0, 3), (QStringList{"Código", "Unidade Orçamentária", "Função"}));
    QStringList vistas;
    for (const QStringList &line : csv.mid(1)) {
        if (line.contains(QStringLiteral("TOTAL GERAL")))
            continue;
        QVERIFY2(!line[0].isEmpty() && !line[1].isEmpty(), qPrintable(line.join(u';')));
        if (line.contains(QStringLiteral("3.1.90.11.00")))
            vistas.append(line.mid(0, 2).join(u' '));
    }
    QCOMPARE(vistas, (QStringList{"0100101 GABINETE", "0100201 FUNDO DE SAÚDE", "019901 RESERVA DE CONTINGÊNCIA"}));
    QCOMPARE(xlsx.value(1).value(0), QStringLiteral("0100101"));
}

QTEST_MAIN(TestAnnexSpreadsheets)
#include "tst_annex_spreadsheets.moc"
