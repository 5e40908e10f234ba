// Times one month's SAGRES export without a screen, and writes every statement the database layer traced
// during the run, with its values, commits and rollbacks, as an isql script (the floor: the same statements
// answered by the database alone).
//
//   bench_export run --db FILE --month MM --unit CODE --out FOLDER [--entity N | --consolidated] --sql FILE
//   bench_export numera --db FILE --month MM [--entity N]   (the posting numbering alone)
//   bench_export --install DIR --month MM --unit CODE --out FOLDER [--entity N | --consolidated]
#include "ini/IniFile.h"
#include "sagres_export/Renumeracao.h"
#include "sagres_export/SagresExport.h"
#include "db/Database.h"
#include "db/Trace.h"
#include "shell/BaseDados.h"
#include "shell/Installation.h"
#include "shell/ProgramEnd.h"
#include "shell/TrataErros.h"
#include "shell/funcoes_tce.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTextStream>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>

using namespace sagres;

namespace {

long picoMb()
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
    const QList<QByteArray> campos = f.readAll().split(' ');
    return campos.size() > 1 ? campos.at(1).toLong() * (sysconf(_SC_PAGESIZE) / 1024) / 1024 : 0;
}

// Without a screen every message goes to standard error and is answered as a user who lets the run go on:
// every question of the checks gets "No" (do not stop). An error message fails the run.
bool g_falhou = false;

ui::Answer semTela(const ui::Message &m)
{
    QString texto = m.text;
    if (!m.details.isEmpty())
        texto += u'\r' + m.details;
    std::fprintf(stderr, "[%s] %s\n", qPrintable(m.caption), qPrintable(texto.replace(u'\r', u' ')));
    if (m.icon == ui::Icon::Error)
        g_falhou = true;
    // "Continue": No to a question; closing the apportionment dialog, whose No stops the run.
    if (m.buttons == ui::Buttons::Ok)
        return ui::Answer::Ok;
    return m.closable ? ui::Answer::Cancel : ui::Answer::No;
}

class UiDoBanco : public ExportUi {
public:
    ui::Answer mensagem(const ui::Message &m) override { return semTela(m); }
    void erroRegistrado(const LinhaErro &) override { ++erros; }
    // The numbering's own time: from its label to the label of file 29 proper.
    void rotulo(const QString &r) override
    {
        const double agora = relogio.nsecsElapsed() / 1e9;
        if (r.contains(QStringLiteral("[NUMERANDO")))
            inicioNumeracao = agora;
        else if (inicioNumeracao >= 0 && numeracao < 0)
            numeracao = agora - inicioNumeracao;
        if (rastro)
            std::fprintf(stderr, "%8.3f s  rss %5ld MB  peak %5ld MB  %s\n", agora, rssMb(), picoMb(), qPrintable(r));
    }
    int erros = 0;
    bool rastro = false;
    QElapsedTimer relogio;
    double inicioNumeracao = -1, numeracao = -1;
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
QString comValores(const QString &sql, const std::vector<db::Value> &params)
{
    QString out;
    size_t p = 0;
    bool emTexto = false;
    for (const QChar c : sql) {
        if (c == u'\'')
            emTexto = !emTexto;
        if (c == u'?' && !emTexto && p < params.size())
            out += literal(params[p++]);
        else
            out += c;
    }
    return out;
}

// An isql script cannot bind the input parameters of an EXECUTE BLOCK: they become its first variables,
// with their values written in, and the block gets its own terminator.
QString paraIsql(const QString &sql, const std::vector<db::Value> &params)
{
    static const QString bloco = QStringLiteral("EXECUTE BLOCK (");
    if (!sql.startsWith(bloco))
        return comValores(sql, params) + QStringLiteral(";\n");
    const int fim = sql.indexOf(u')', bloco.size());
    const int as = sql.indexOf(QStringLiteral(" AS "), fim);
    QString declara;
    size_t p = 0;
    for (const QString &entrada : sql.mid(bloco.size(), fim - bloco.size()).split(u',')) {
        QString d = entrada.trimmed();
        d.replace(QStringLiteral("= ?"), QStringLiteral("= ") + (p < params.size() ? literal(params[p]) : QStringLiteral("NULL")));
        ++p;
        declara += QStringLiteral("DECLARE ") + d + QStringLiteral("; ");
    }
    return QStringLiteral("SET TERM ^;\nEXECUTE BLOCK") + sql.mid(fim + 1, as - fim - 1) + QStringLiteral(" AS ") + declara
           + sql.mid(as + 4) + QStringLiteral("^\nSET TERM ;^\n");
}

// The floor's script: each statement executed, in order, with its values written in, and the transactions'
// ends where they came (a statement on a connection commits on its own, a select when its cursor closes).
class Piso : public db::Tracer {
public:
    explicit Piso(QTextStream &saida) : m_saida(saida) {}
    void traced(const db::TraceEvent &e) override
    {
        switch (e.kind) {
        case db::TraceEvent::Kind::Prepare:
            break;
        case db::TraceEvent::Kind::Execute:
            ++tracados;
            m_saida << paraIsql(*e.sql, *e.params);
            ++repetidos;
            break;
        case db::TraceEvent::Kind::Commit:
            m_saida << "COMMIT;\n";
            break;
        case db::TraceEvent::Kind::Rollback:
            m_saida << "ROLLBACK;\n";
            break;
        }
    }
    int tracados = 0;
    int repetidos = 0;

private:
    QTextStream &m_saida;
};

QString argumento(const QStringList &a, const QString &nome, const QString &padrao = QString())
{
    const int i = a.indexOf(nome);
    return i >= 0 && i + 1 < a.size() ? a.at(i + 1) : padrao;
}

// The month's numbering alone, as the export does it (entity run with --entity, else consolidated).
int numeracaoSozinha(const QStringList &a, int mes)
{
    db::ConnectionParams p;
    p.database = argumento(a, QStringLiteral("--db"));
    db::Connection conexao(p);
    conexao.open();
    const QDate inicio(2013, mes, 1);
    std::optional<int> empresa;
    if (a.contains(QStringLiteral("--entity")))
        empresa = argumento(a, QStringLiteral("--entity")).toInt();
    QElapsedTimer relogio;
    relogio.start();
    const Numeracao n = numeraLancamentos(conexao, inicio, inicio.addMonths(1).addDays(-1), empresa);
    const double segundos = relogio.nsecsElapsed() / 1e9;
    conexao.close();
    std::printf("numbering: %.3f s, %d lines, %d postings, peak %ld MB\n", segundos, n.linhas, n.lancamentos, picoMb());
    return 0;
}

}

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    const QStringList a = app.arguments();
    const bool instalacao = a.contains(QStringLiteral("--install"));
    const int mes = argumento(a, QStringLiteral("--month")).toInt();
    if (mes < 1 || mes > 12) {
        std::fprintf(stderr, "--month MM is required\n");
        return 2;
    }

    if (a.value(1) == QStringLiteral("numera"))
        return numeracaoSozinha(a, mes);

    Opcoes o;
    o.mes = mes;
    o.setEntidade(argumento(a, QStringLiteral("--entity"), QStringLiteral("1")),
                  a.contains(QStringLiteral("--consolidated")) || !a.contains(QStringLiteral("--entity")));
    o.unidade = argumento(a, QStringLiteral("--unit"));
    o.caminho = argumento(a, QStringLiteral("--out"));
    o.inicial = mes != 1;
    o.elenco = mes == 1;

    Ambiente amb;
    std::unique_ptr<Tdm> modulo;
    if (instalacao) {
        // As the program finds everything: "Qorv.ini" in the product folder, the year's database and data folder.
        // Nobody answers a dialog here: the program's own messages (a database that cannot be opened) go to
        // standard error too.
        ui::setHandler(semTela);
        installation::setExecutableFolder(argumento(a, QStringLiteral("--install")));
        modulo = std::make_unique<Tdm>();
        try {
            AnoExercicio = modulo->qrCliente().text(QStringLiteral("MEXER"));
        } catch (const ProgramEnd &fim) {
            return fim.exitCode();
        } catch (const db::Error &e) {
            semTela({e.message(), QStringLiteral("Erro"), ui::Icon::Error, ui::Buttons::Ok});
            return 1;
        }
        amb.conexao = modulo->Conexao.params();
        amb.anoExercicio = AnoExercicio;
        amb.tceParamIni = ini::findFile(RetornaCaminho(QStringLiteral("D")), QStringLiteral("TCEPIPARAM.ini"));
        amb.pastaAuxiliar = RetornaCaminho(QStringLiteral("TD"));
    } else {
        amb.conexao.database = argumento(a, QStringLiteral("--db"));
        amb.anoExercicio = QStringLiteral("2013");
    }
    amb.logErros = o.caminho + QStringLiteral("/LOG_ERROS.XML");

    UiDoBanco ui;
    ui.rastro = a.contains(QStringLiteral("--trace"));
    ui.relogio.start();
    SagresExport run(amb, ui);
    if (instalacao)
        run.setVerificacoes(verificacoesDoMes());
    QFile script(argumento(a, QStringLiteral("--sql")));
    QTextStream sql(&script);
    Piso piso(sql);
    if (!script.fileName().isEmpty()) {
        if (!script.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(script.fileName()));
            return 2;
        }
        db::setTracer(&piso);
    }

    QElapsedTimer relogio;
    relogio.start();
    run.btnGeraArqClick(o);
    const double segundos = relogio.nsecsElapsed() / 1e9;
    db::setTracer(nullptr);
    sql.flush();

    int linhas = 0;
    for (const LinhaStatus &l : run.listaStatus().linhas())
        linhas += l.linhas.toInt();
    std::printf("export: %.3f s, %d lines in %zu files, %d error rows, peak %ld MB\n", segundos, linhas,
                run.listaStatus().linhas().size(), ui.erros, picoMb());
    if (ui.numeracao >= 0)
        std::printf("numbering: %.3f s\n", ui.numeracao);
    if (script.isOpen())
        std::printf("statements: %d traced, %d replayed\n", piso.tracados, piso.repetidos);
    return run.listaStatus().linhas().size() == escritores().size() && !g_falhou ? 0 : 1;
}
