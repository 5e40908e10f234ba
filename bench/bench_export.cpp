// Times one month's SAGRES export without a screen, and writes every statement the database layer traced
// during the run, with its values, commits and rollbacks, as an isql script (the floor: the same statements
// answered by the database alone).
//
//   bench_export run --db FILE --month MM --unit CODE --out FOLDER [--entity N | --consolidated] [--aux DIR]
//                    [--sql FILE [--replay FILE]]
//   bench_export numera --db FILE --month MM [--entity N] [--sql FILE]   (the posting numbering alone)
//   bench_export --install DIR --month MM --unit CODE --out FOLDER [--entity N | --consolidated]
#include "Replay.h"
#include "db/Database.h"
#include "db/Sql.h"
#include "db/Trace.h"
#include "ini/IniFile.h"
#include "sagres_export/Renumeracao.h"
#include "sagres_export/SagresExport.h"
#include "shell/BaseDados.h"
#include "shell/ProgramEnd.h"
#include "shell/core/Installation.h"
#include "shell/core/TrataErros.h"
#include "shell/core/funcoes_tce.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QScopeGuard>
#include <QTextStream>
#include <sys/resource.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <functional>

using namespace sagres;

namespace {

long peakMb()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss / 1024;
}

long rssMb()
{
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = f.readAll().split(' ');
    return fields.size() > 1 ? fields.at(1).toLong() * (sysconf(_SC_PAGESIZE) / 1024) / 1024 : 0;
}

// Without a screen every message goes to standard error and is answered as a user who lets the run go on:
// every question of the checks gets "No" (do not stop). An error message fails the run.
bool g_failed = false;

ui::Answer headless(const ui::Message &m)
{
    QString text = m.text;
    if (!m.details.isEmpty())
        text += u'\r' + m.details;
    std::fprintf(stderr, "[%s] %s\n", qPrintable(m.caption), qPrintable(text.replace(u'\r', u' ')));
    if (m.icon == ui::Icon::Error)
        g_failed = true;
    // "Continue": No to a question; closing the apportionment dialog, whose No stops the run.
    if (m.buttons == ui::Buttons::Ok)
        return ui::Answer::Ok;
    return m.closable ? ui::Answer::Cancel : ui::Answer::No;
}

class BenchUi : public ExportUi {
public:
    ui::Answer mensagem(const ui::Message &m) override { return headless(m); }
    void erroRegistrado(const LinhaErro &) override { ++errorRows; }
    // Each file's time, from its label to the next (the numbering's from its label to file 29 proper).
    void rotulo(const QString &r) override
    {
        const double now = clock.nsecsElapsed() / 1e9;
        const QString key = bench::fileKey(r, !started);
        started = true;
        times.mark(key, now);
        if (labels)
            labels(key);
        if (trace)
            std::fprintf(stderr, "%8.3f s  rss %5ld MB  peak %5ld MB  %s\n", now, rssMb(), peakMb(), qPrintable(r));
    }
    int errorRows = 0;
    bool trace = false;
    bool started = false;
    QElapsedTimer clock;
    bench::FileTimes times;
    std::function<void(const QString &)> labels;   // the floor's replay marks where each file begins
};

QString literal(const db::Value &v)
{
    if (v.isNull())
        return QStringLiteral("NULL");
    if (v.is<QDate>())
        return u'\'' + v.toDate().toString(QStringLiteral("dd.MM.yyyy")) + u'\'';
    if (v.is<qint64>() || v.is<db::Decimal>() || v.is<double>())
        return v.toString();
    return u'\'' + v.toString().replace(u'\'', QStringLiteral("''")) + u'\'';
}

// The statement with its parameters written in, for isql.
QString withValues(const QString &sql, const std::vector<db::Value> &params)
{
    QString out;
    size_t p = 0;
    bool inText = false;
    for (const QChar c : sql) {
        if (c == u'\'')
            inText = !inText;
        if (c == u'?' && !inText && p < params.size())
            out += literal(params[p++]);
        else
            out += c;
    }
    return out;
}

// An isql script cannot bind the input parameters of an EXECUTE BLOCK: they become its first variables,
// with their values written in, and the block gets its own terminator.
QString forIsql(const QString &sql, const std::vector<db::Value> &params)
{
    static const QString block = QStringLiteral("EXECUTE BLOCK (");
    if (!sql.startsWith(block))
        return withValues(sql, params) + QStringLiteral(";\n");
    const int end = sql.indexOf(u')', block.size());
    const int as = sql.indexOf(QStringLiteral(" AS "), end);
    QString declarations;
    size_t p = 0;
    for (const QString &entry : sql.mid(block.size(), end - block.size()).split(u',')) {
        QString d = entry.trimmed();
        d.replace(QStringLiteral("= ?"),
                  QStringLiteral("= ") + (p < params.size() ? literal(params[p]) : QStringLiteral("NULL")));
        ++p;
        declarations += QStringLiteral("DECLARE ") + d + QStringLiteral("; ");
    }
    return QStringLiteral("SET TERM ^;\nEXECUTE BLOCK") + sql.mid(end + 1, as - end - 1) + QStringLiteral(" AS ")
           + declarations + sql.mid(as + 4) + QStringLiteral("^\nSET TERM ;^\n");
}

// The floor's script: each statement executed, in order, with its values written in, and the transactions'
// ends where they came (a statement on a connection commits on its own, a select when its cursor closes).
// With a replay stream, the same again in binary with the values bound and each statement marked as run in
// the caller's transaction or in its own (bench_fetch's input): there a commit or rollback is the caller's
// when a statement in the caller's transaction came since the last one, else a statement's own, which the
// replay's statement then makes itself. (The export makes no statement on its connection while one of its
// transactions is open, so the two kinds of commits do not cross.)
class Floor : public db::Tracer {
public:
    Floor(QTextStream &out, QDataStream *replay) : m_out(out), m_replay(replay) { }
    void traced(const db::TraceEvent &e) override
    {
        switch (e.kind) {
        case db::TraceEvent::Kind::Prepare: break;
        case db::TraceEvent::Kind::Execute: {
            ++executed;
            m_out << forIsql(*e.sql, *e.params);
            const bool own = !e.inCallersTransaction;
            if (!own)
                m_inTransaction = true;
            if (m_replay)
                bench::writeStatement(*m_replay, own, *e.sql, *e.params);
            ++written;
            break;
        }
        case db::TraceEvent::Kind::Commit:
        case db::TraceEvent::Kind::Rollback: {
            const bool commit = e.kind == db::TraceEvent::Kind::Commit;
            m_out << (commit ? "COMMIT;\n" : "ROLLBACK;\n");
            if (m_replay && m_inTransaction)
                *m_replay << quint8(commit ? bench::Step::Commit : bench::Step::Rollback);
            m_inTransaction = false;
            break;
        }
        }
    }
    void label(const QString &key)
    {
        if (m_replay)
            *m_replay << quint8(bench::Step::Label) << key;
    }
    int executed = 0;
    int written = 0;

private:
    QTextStream &m_out;
    QDataStream *m_replay;
    bool m_inTransaction = false;   // a statement in the caller's transaction since its last end
};

QString argument(const QStringList &a, const QString &name, const QString &fallback = QString())
{
    const int i = a.indexOf(name);
    return i >= 0 && i + 1 < a.size() ? a.at(i + 1) : fallback;
}

// The database's page reads, writes, fetches and marks so far (every attachment's, from the engine's
// monitoring tables).
std::array<qint64, 4> pageCounts(db::Connection &connection)
{
    // Not one of the statements measured: no tracer sees it.
    db::Tracer *const tracer = db::setTracer(nullptr);
    const auto restore = qScopeGuard([tracer] { db::setTracer(tracer); });
    db::Query q(connection,
                "SELECT MON$PAGE_READS, MON$PAGE_WRITES, MON$PAGE_FETCHES, MON$PAGE_MARKS FROM MON$IO_STATS "
                "WHERE MON$STAT_GROUP = 0");
    q.execute();
    std::array<qint64, 4> counts{};
    if (q.next())
        for (int i = 0; i < 4; ++i)
            counts[size_t(i)] = q.integer(i);
    q.close();
    return counts;
}

QString pagesBetween(const std::array<qint64, 4> &from, const std::array<qint64, 4> &to)
{
    return QStringLiteral("%1 read, %2 written, %3 fetched, %4 marked")
        .arg(to[0] - from[0])
        .arg(to[1] - from[1])
        .arg(to[2] - from[2])
        .arg(to[3] - from[3]);
}

// The month's numbering alone, as the export does it (entity run with --entity, else consolidated), with
// the pages it and its clean-up read and wrote.
int numberingAlone(const QStringList &a, int month)
{
    db::ConnectionParams p;
    p.database = argument(a, QStringLiteral("--db"));
    db::Connection connection(p);
    connection.open();
    const QDate start(2013, month, 1);
    std::optional<int> entity;
    if (a.contains(QStringLiteral("--entity")))
        entity = argument(a, QStringLiteral("--entity")).toInt();
    const auto pagesBefore = pageCounts(connection);
    // With --sql, the numbering's statements and its clean-up's read as an isql script, to time them
    // without the database layer.
    QFile script(argument(a, QStringLiteral("--sql")));
    QTextStream sql(&script);
    Floor floor(sql, nullptr);
    if (!script.fileName().isEmpty()) {
        if (!script.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(script.fileName()));
            return 2;
        }
        db::setTracer(&floor);
    }
    QElapsedTimer clock;
    clock.start();
    const double cpuStart = bench::cpuSeconds();
    const QDate end = start.addMonths(1).addDays(-1);
    const Numeracao n = numeraLancamentos(connection, start, end, entity);
    const double numbers = clock.nsecsElapsed() / 1e9;
    const double numbersCpu = bench::cpuSeconds() - cpuStart;
    const auto pagesNumbered = pageCounts(connection);
    clock.restart();
    // The numbering leaves a former version of every line it wrote; the next read of the month's lines
    // (file 29's, in the export) pays for removing them. Paid here, it is counted where it is caused.
    db::one<qint64>(connection, QStringLiteral("SELECT COUNT(*) FROM CONDIA_TCE WHERE ")
                                    + db::period(QStringLiteral("DATAE"), start, end));
    const double cleanUp = clock.nsecsElapsed() / 1e9;
    const double cpu = bench::cpuSeconds() - cpuStart;
    db::setTracer(nullptr);
    sql.flush();
    const auto pagesCleaned = pageCounts(connection);
    connection.close();
    std::printf("numbering: %.3f s, cpu %.3f s (numbers %.3f s, cpu %.3f s, clean-up of the row versions it left "
                "%.3f s), %d lines, %d postings, peak %ld MB\n",
                numbers + cleanUp, cpu, numbers, numbersCpu, cleanUp, n.linhas, n.lancamentos, peakMb());
    std::printf("pages: numbers %s; clean-up %s\n", qPrintable(pagesBetween(pagesBefore, pagesNumbered)),
                qPrintable(pagesBetween(pagesNumbered, pagesCleaned)));
    return 0;
}

}

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    const QStringList a = app.arguments();
    const bool install = a.contains(QStringLiteral("--install"));
    const int month = argument(a, QStringLiteral("--month")).toInt();
    if (month < 1 || month > 12) {
        std::fprintf(stderr, "--month MM is required\n");
        return 2;
    }

    if (a.value(1) == QStringLiteral("numera"))
        return numberingAlone(a, month);

    ExportOptions o;
    o.mes = month;
    o.setEntidade(argument(a, QStringLiteral("--entity"), QStringLiteral("1")),
                  a.contains(QStringLiteral("--consolidated")) || !a.contains(QStringLiteral("--entity")));
    o.unidade = argument(a, QStringLiteral("--unit"));
    o.caminho = argument(a, QStringLiteral("--out"));
    o.inicial = month != 1;
    o.elenco = month == 1;

    Ambiente env;
    std::unique_ptr<Tdm> dataModule;
    if (install) {
        // As the program finds everything: "Qorv.ini" in the product folder, the year's database and data folder.
        // Nobody answers a dialog here: the program's own messages (a database that cannot be opened) go to
        // standard error too.
        ui::setHandler(headless);
        installation::setExecutableFolder(argument(a, QStringLiteral("--install")));
        dataModule = std::make_unique<Tdm>();
        try {
            AnoExercicio = dataModule->qrCliente().text(QStringLiteral("MEXER"));
        } catch (const ProgramEnd &end) {
            return end.exitCode();
        } catch (const db::Error &e) {
            headless({e.message(), QStringLiteral("Erro"), ui::Icon::Error, ui::Buttons::Ok});
            return 1;
        }
        env.conexao = dataModule->Conexao.params();
        env.anoExercicio = AnoExercicio;
        env.tceParamIni = ini::findFile(RetornaCaminho(QStringLiteral("D")), QStringLiteral("TCEPIPARAM.ini"));
        env.pastaAuxiliar = RetornaCaminho(QStringLiteral("TD"));
    } else {
        env.conexao.database = argument(a, QStringLiteral("--db"));
        env.anoExercicio = QStringLiteral("2013");
        env.pastaAuxiliar = argument(a, QStringLiteral("--aux"));
    }
    env.logErros = o.caminho + QStringLiteral("/LOG_ERROS.XML");

    BenchUi ui;
    ui.trace = a.contains(QStringLiteral("--trace"));
    ui.clock.start();
    SagresExport run(env, ui);
    // The month's checks, as the program makes them before the files.
    run.setVerificacoes(verificacoesDoMes());
    QFile script(argument(a, QStringLiteral("--sql")));
    QTextStream sql(&script);
    QFile replayFile(argument(a, QStringLiteral("--replay")));
    QDataStream replayStream(&replayFile);
    Floor replay(sql, replayFile.fileName().isEmpty() ? nullptr : &replayStream);
    if (!script.fileName().isEmpty()) {
        if (!script.open(QIODevice::WriteOnly | QIODevice::Truncate)
            || (!replayFile.fileName().isEmpty() && !replayFile.open(QIODevice::WriteOnly | QIODevice::Truncate))) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(script.fileName()));
            return 2;
        }
        db::setTracer(&replay);
        ui.labels = [&replay](const QString &key) { replay.label(key); };
        replay.label(QStringLiteral("checks"));
    }
    ui.started = false;
    // The month's checks come before the first label: their time is counted under "checks" too.
    ui.times.mark(QStringLiteral("checks"), ui.clock.nsecsElapsed() / 1e9);

    QElapsedTimer clock;
    clock.start();
    const double cpuStart = bench::cpuSeconds();
    run.btnGeraArqClick(o);
    const double seconds = clock.nsecsElapsed() / 1e9;
    const double cpu = bench::cpuSeconds() - cpuStart;
    ui.times.close(ui.clock.nsecsElapsed() / 1e9);
    ui.labels = nullptr;
    db::setTracer(nullptr);
    sql.flush();
    if (replayFile.isOpen())
        replayFile.close();

    int lines = 0;
    QStringList empty;
    for (const LinhaStatus &l : run.listaStatus().linhas()) {
        lines += l.linhas.toInt();
        if (l.linhas.toInt() == 0)
            empty << l.arquivo;
    }
    std::printf("export: %.3f s, cpu %.3f s, %d lines in %zu files, %d error rows, peak %ld MB\n", seconds, cpu, lines,
                run.listaStatus().linhas().size(), ui.errorRows, peakMb());
    std::printf("empty files: %lld%s%s\n", static_cast<long long>(empty.size()), empty.isEmpty() ? "" : ": ",
                qPrintable(empty.join(QStringLiteral(", "))));
    std::printf("per file (s): %s\n", qPrintable(ui.times.line()));
    std::printf("cpu per file (s): %s\n", qPrintable(ui.times.cpuLine()));
    if (script.isOpen())
        std::printf("statements: %d traced, %d replayed\n", replay.executed, replay.written);
    return run.listaStatus().linhas().size() == escritores().size() && !g_failed ? 0 : 1;
}
