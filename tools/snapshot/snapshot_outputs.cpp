// Writes every annex of the chooser, laid out for one month and entity over an installation's database,
// as text: one file per annex (and per answer of its question), each page's items one per line. Run by
// tools/snapshot-outputs.sh, which compares trees before and after a refactor; not part of the program.
//
//   snapshot_outputs --install DIR --month MM --entity EE --out FOLDER
//
// ANEXO X normalises the database before it reads, so it runs last; give each run a fresh database.
// Only the row and report-definition functions are used (the forms change more often).

#include "annex_reports/AnexoI.h"
#include "annex_reports/AnexoII.h"
#include "annex_reports/AnexoIX.h"
#include "annex_reports/AnexoV.h"
#include "annex_reports/AnexoVI.h"
#include "annex_reports/AnexoVII.h"
#include "annex_reports/AnexoVIII.h"
#include "annex_reports/AnexoX.h"
#include "annex_reports/AnexoXII.h"
#include "annex_reports/AnexoXV.h"
#include "annex_reports/AnexosSimples.h"
#include "report/Layout.h"
#include "shell/BaseDados.h"
#include "shell/MainWindowCore.h"
#include "shell/ProgramEnd.h"
#include "shell/core/Installation.h"
#include "ui/MessageBox.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTextStream>
#include <cstdio>
#include <functional>
#include <memory>

namespace {

// Messages shown while an annex is read or laid out belong to its output.
QStringList g_messages;

// Turns each box into one line "message [caption] text", with CR and LF replaced by spaces; an
// Ok-only box is answered Ok and every other box No.
ui::Answer recordMessage(const ui::Message &m)
{
    g_messages
        << QStringLiteral("message [%1] %2").arg(m.caption, QString(m.text).replace(u'\r', u' ').replace(u'\n', u' '));
    return m.buttons == ui::Buttons::Ok ? ui::Answer::Ok : ui::Answer::No;
}

// Two fixed decimals keep the numbers textually comparable between runs, e.g. 12.3456 becomes
// "12.35".
QString num(double v)
{
    return QString::number(v, 'f', 2);
}

// Written as left,top,width,height, e.g. "10.00,20.00,100.00,12.50".
QString rect(const QRectF &r)
{
    return num(r.left()) + u',' + num(r.top()) + u',' + num(r.width()) + u',' + num(r.height());
}

QString color(const QColor &c)
{
    // An invalid colour is written as "none", any other as #AARRGGBB.
    return c.isValid() ? c.name(QColor::HexArgb) : QStringLiteral("none");
}

QString font(const report::Font &f)
{
    // e.g. family Sans at size 8, bold only, gives "Sans 8.00 bold".
    return QStringLiteral("%1 %2%3%4")
        .arg(f.family, num(f.pointSize), f.bold ? QStringLiteral(" bold") : QString(),
             f.italic ? QStringLiteral(" italic") : QString());
}

QString item(const report::Item &i)
{
    // A text item and a line item are tested for first and anything else is taken as a box;
    // std::get throws bad_variant_access for any other alternative, which main records as an error
    // for that annex.
    if (const auto *t = std::get_if<report::TextItem>(&i))
        return QStringLiteral("text %1 [%2] align=%3 %4 %5")
            .arg(rect(t->rect), font(t->font))
            .arg(int(t->align))
            .arg(color(t->color), t->text);
    if (const auto *l = std::get_if<report::LineItem>(&i))
        return QStringLiteral("line %1,%2,%3,%4 width=%5 %6")
            .arg(num(l->line.x1()), num(l->line.y1()), num(l->line.x2()), num(l->line.y2()), num(l->width),
                 color(l->color));
    const auto &b = std::get<report::BoxItem>(i);
    return QStringLiteral("box %1 fill=%2 border=%3").arg(rect(b.rect), color(b.fill), num(b.border));
}

// The laid-out pages, then the rows the spreadsheet export writes.
QString describe(const report::Document &doc)
{
    QString out;
    QTextStream s(&out);
    // Writes a "title" line and a "pages N" line, then each page numbered from 1 with its items,
    // one per line.
    s << "title " << doc.title << "\npages " << doc.pageCount() << '\n';
    for (int p = 0; p < doc.pageCount(); ++p) {
        s << "page " << p + 1 << '\n';
        for (const report::Item &i : doc.pages[p].items)
            s << item(i) << '\n';
    }
    // Rows are written only when the document carries data: a header with the row count and the
    // field names joined by '|', then one line per record, with null written as <null> so it
    // differs from an empty string.
    if (doc.data) {
        const dataset::ClientDataSet &rows = *doc.data;
        const QStringList fields = rows.fieldNames();
        s << "data " << rows.recordCount() << " rows: " << fields.join(u'|') << '\n';
        for (int r = 0; r < rows.recordCount(); ++r) {
            QStringList values;
            for (const QString &f : fields) {
                const db::Value v = rows.valueAt(r, f);
                values << (v.isNull() ? QStringLiteral("<null>") : v.toString());
            }
            s << values.join(u'|') << '\n';
        }
    }
    return out;
}

bool write(const QString &path, const QString &text)
{
    QFile f(path);
    // Returns false only when the file cannot be opened; the result of the write itself is not
    // checked.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    f.write(text.toUtf8());
    return true;
}

QString argument(const QStringList &a, const QString &name)
{
    // Returns the value after the flag, or an empty string when the flag is missing or is the last
    // argument; e.g. "--month 3" gives "3".
    const int i = a.indexOf(name);
    return i >= 0 && i + 1 < a.size() ? a.at(i + 1) : QString();
}

// The chooser's choice for a month and entity ("00" consolidated), with the entity's text as its list shows it.
AnnexChoice choiceFor(int mes, const QString &empresa)
{
    AnnexChoice c;
    c.mes = mes;
    const auto periodo = annex::periodoDoChooser(AnoExercicio.toInt(), mes);
    c.DtIni = periodo->ini;
    c.DtFim = periodo->fim;
    c.CodEmp = empresa;
    // The consolidated label stays unless a non-zero entity code matches an EMPRESA row, e.g. "03"
    // and a row with EMPRESA 3 gives "03 - " plus that row's NOME; if several rows match, the last
    // one wins.
    c.entidade = QStringLiteral("00 - CONSOLIDADO");
    const dataset::ClientDataSet entidades = dm->CdsEntidade();
    for (int i = 0; i < entidades.recordCount(); ++i)
        if (entidades.valueAt(i, QStringLiteral("EMPRESA")).toInteger() == empresa.toInt() && empresa.toInt() != 0)
            c.entidade =
                QStringLiteral("%1 - %2").arg(empresa, entidades.valueAt(i, QStringLiteral("NOME")).toString());
    c.ano = AnoExercicio;
    return c;
}

struct Annex {
    QString name;   // file name
    // Reads the annex's data over the connection for the choice and returns the report that main
    // lays out.
    std::function<report::Report(db::Connection &, const AnnexChoice &)> report;
};

// Every annex of the chooser that this module prints, with the parameter forms' defaults; the annexes that
// ask a yes/no question once per answer. ANEXO X last: it writes to the database.
std::vector<Annex> annexes()
{
    using namespace annex;
    // Wraps an AnexoSimples value into the same signature as the other entries, so the list can
    // mix both kinds.
    const auto simples = [](AnexoSimples a) {
        return [a](db::Connection &c, const AnnexChoice &ch) {
            return relatorioAnexoSimples(a, ch, fonteDoSistema(), linhasAnexoSimples(c));
        };
    };
    return {
        {"ANEXO_I",
         [](db::Connection &c, const AnnexChoice &ch) {
             return relatorioAnexoI(ch, dadosAnexoI(c, ch, QString()), fonteDoSistema());
         }},
        {"ANEXO_II",
         [](db::Connection &c, const AnnexChoice &ch) {
             // Only the year, month and entity come from the choice; the filter keeps its default,
             // which also feeds the heading's unit label.
             ParametrosAnexoII p;
             p.ano = ch.ano.toInt();
             p.mes = ch.mes;
             p.codEmp = ch.CodEmp;
             const CabecalhoAnexoII cabecalho{p.mes, rotuloUnidade(p.filtro, QString())};
             return relatorioAnexoII(ch, cabecalho, dadosAnexoII(c, p), fonteDoSistema());
         }},
        {"ANEXO_III", simples(AnexoSimples::III)},
        {"ANEXO_IV", simples(AnexoSimples::IV)},
        {"ANEXO_V", [](db::Connection &c,
                       const AnnexChoice &ch) { return relatorioAnexoV(ch, dadosAnexoV(c, ch), fonteDoSistema()); }},
        {"ANEXO_VI", [](db::Connection &c,
                        const AnnexChoice &ch) { return relatorioAnexoVI(ch, dadosAnexoVI(c, ch), fonteDoSistema()); }},
        {"ANEXO_VII",
         [](db::Connection &c, const AnnexChoice &ch) {
             return relatorioAnexoVII(ch, dadosAnexoVII(c, ch, OpcaoCaixa::CaixaEBancos), fonteDoSistema());
         }},
        {"ANEXO_VIII-com-cancelamentos",
         [](db::Connection &c, const AnnexChoice &ch) {
             // The "com" file passes false and the "sem" file passes true to dadosAnexoVIII.
             return relatorioAnexoVIII(ch, dadosAnexoVIII(c, ch, false), fonteDoSistema());
         }},
        {"ANEXO_VIII-sem-cancelamentos",
         [](db::Connection &c, const AnnexChoice &ch) {
             return relatorioAnexoVIII(ch, dadosAnexoVIII(c, ch, true), fonteDoSistema());
         }},
        {"ANEXO_IX",
         [](db::Connection &c, const AnnexChoice &ch) {
             // The same default TiposPagamento is given to both the data query and the report.
             const TiposPagamento tipos;
             return relatorioAnexoIX(ch, tipos, dadosAnexoIX(c, ch, tipos), fonteDoSistema());
         }},
        {"ANEXO_XII-do-exercicio",
         [](db::Connection &c, const AnnexChoice &ch) {
             return relatorioAnexoXII(ch, dadosAnexoXII(c, ch, false), fonteDoSistema());
         }},
        {"ANEXO_XII-todos-exercicios",
         [](db::Connection &c, const AnnexChoice &ch) {
             return relatorioAnexoXII(ch, dadosAnexoXII(c, ch, true), fonteDoSistema());
         }},
        {"ANEXO_XIII", simples(AnexoSimples::XIII)},
        {"ANEXO_XIV", simples(AnexoSimples::XIV)},
        {"ANEXO_XV", [](db::Connection &c,
                        const AnnexChoice &ch) { return relatorioAnexoXV(ch, dadosAnexoXV(c, ch), fonteDoSistema()); }},
        {"ANEXO_X",
         [](db::Connection &c, const AnnexChoice &ch) {
             // normalizaEspecial writes to the database before the data is read, which is why this
             // entry comes last.
             normalizaEspecial(c);
             return relatorioAnexoX(ch, dadosAnexoX(c, ch), fonteDoSistema());
         }},
    };
}

}

int main(int argc, char **argv)
{
    // Forces the offscreen platform unless the caller chose one, so the tool runs without a
    // display.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    const QStringList a = app.arguments();
    const int month = argument(a, QStringLiteral("--month")).toInt();
    const QString entity = argument(a, QStringLiteral("--entity"));
    const QString out = argument(a, QStringLiteral("--out"));
    // Month must be 1 to 12 and the entity exactly two characters, and out and install must be
    // given; otherwise usage is printed and the exit code is 2.
    if (month < 1 || month > 12 || entity.size() != 2 || out.isEmpty()
        || argument(a, QStringLiteral("--install")).isEmpty()) {
        std::fprintf(stderr, "usage: snapshot_outputs --install DIR --month MM --entity EE --out FOLDER\n");
        return 2;
    }
    // Boxes shown while the installation is opened are recorded too, but g_messages is cleared
    // before the first annex, so they appear in no file.
    ui::setHandler(recordMessage);
    installation::setExecutableFolder(argument(a, QStringLiteral("--install")));
    Tdm dataModule;
    try {
        // A ProgramEnd raised while opening exits with its own code, and a db::Error is printed
        // and exits with 1.
        mainwindow::leClienteNaAbertura(dataModule);   // the exercise and the resolution's caption
    } catch (const ProgramEnd &end) {
        return end.exitCode();
    } catch (const db::Error &e) {
        std::fprintf(stderr, "snapshot_outputs: %s\n", qPrintable(e.message()));
        return 1;
    }
    // The result of mkpath is not checked; if the folder is missing, each write fails and is
    // counted.
    QDir().mkpath(out);
    const AnnexChoice choice = choiceFor(month, entity);
    // e.g. out "snap", month 3, entity "01" gives "snap/annex-03-01-", so the first file is
    // "snap/annex-03-01-ANEXO_I.txt".
    const QString prefix = QStringLiteral("%1/annex-%2-%3-").arg(out).arg(month, 2, 10, QLatin1Char('0')).arg(entity);
    int failed = 0;
    for (const Annex &annex : annexes()) {
        g_messages.clear();
        QString text;
        // A failing annex gets "error <text>" in its file instead of pages, and the loop goes on
        // with the next annex.
        try {
            text = describe(report::layout(annex.report(dataModule.Conexao, choice)));
        } catch (const db::Error &e) {
            text = QStringLiteral("error ") + e.message() + u'\n';
        } catch (const std::exception &e) {
            text = QStringLiteral("error ") + QString::fromUtf8(e.what()) + u'\n';
        }
        // The messages recorded during this annex follow its description in the same file.
        for (const QString &m : std::as_const(g_messages))
            text += m + u'\n';
        if (!write(prefix + annex.name + QStringLiteral(".txt"), text)) {
            std::fprintf(stderr, "snapshot_outputs: cannot write %s\n", qPrintable(prefix + annex.name));
            ++failed;
        }
    }
    // Only unwritable files make the exit code 1; annexes that failed with an error still count as
    // written.
    return failed == 0 ? 0 : 1;
}
