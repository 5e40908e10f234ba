// Times one month's SAGRES export without a screen, and writes the statements it ran as an isql script
// (the floor: the same statements answered by the database alone).
//
//   bench_export run --db FILE --month MM --unit CODE --out FOLDER [--entity N | --consolidated] --sql FILE
//   bench_export --install DIR --month MM --unit CODE --out FOLDER [--entity N | --consolidated]
#include "ini/IniFile.h"
#include "sagres_export/SagresExport.h"
#include "shell/BaseDados.h"
#include "shell/Installation.h"
#include "shell/TrataErros.h"
#include "shell/funcoes_tce.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTextStream>
#include <sys/resource.h>

#include <cstdio>

using namespace sagres;

namespace {

const char *const kMeses[] = {"01 - Janeiro", "02 - Fevereiro", "03 - Março",    "04 - Abril",
                              "05 - Maio",    "06 - Junho",     "07 - Julho",    "08 - Agosto",
                              "09 - Setembro", "10 - Outubro",  "11 - Novembro", "12 - Dezembro"};

// Answers as a user who lets the run go on: every question of the checks gets "No" (do not stop).
class UiDoBanco : public ExportUi {
public:
    ui::Answer mensagem(const ui::Message &m) override
    {
        std::fprintf(stderr, "[%s] %s\n", qPrintable(m.caption), qPrintable(QString(m.text).replace(u'\r', u' ')));
        // "Continue": No to a question; closing the apportionment dialog, whose No stops the run.
        if (m.buttons == ui::Buttons::Ok)
            return ui::Answer::Ok;
        return m.closable ? ui::Answer::Cancel : ui::Answer::No;
    }
    void erroRegistrado(const LinhaErro &) override { ++erros; }
    int erros = 0;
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

long picoMb()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss / 1024;
}

QString argumento(const QStringList &a, const QString &nome, const QString &padrao = QString())
{
    const int i = a.indexOf(nome);
    return i >= 0 && i + 1 < a.size() ? a.at(i + 1) : padrao;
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

    Opcoes o;
    o.mes = QString::fromUtf8(kMeses[mes - 1]);
    o.consolidado = a.contains(QStringLiteral("--consolidated")) || !a.contains(QStringLiteral("--entity"));
    o.empresa = argumento(a, QStringLiteral("--entity"), QStringLiteral("1"));
    o.unidade = argumento(a, QStringLiteral("--unit"));
    o.caminho = argumento(a, QStringLiteral("--out"));
    o.inicial = mes != 1;
    o.elenco = mes == 1;

    Ambiente amb;
    std::unique_ptr<Tdm> modulo;
    if (instalacao) {
        // As the program finds everything: "Qorv.ini" in the product folder, the year's database and data folder.
        installation::setExecutableFolder(argumento(a, QStringLiteral("--install")));
        modulo = std::make_unique<Tdm>();
        AnoExercicio = modulo->qrCliente().text(QStringLiteral("MEXER"));
        amb.conexao = modulo->Conexao.params();
        amb.anoExercicio = AnoExercicio;
        amb.tceParamIni = ini::findFile(RetornaCaminho(QStringLiteral("D")), QStringLiteral("TCEPIPARAM.ini"));
        amb.pastaAuxiliar = RetornaCaminho(QStringLiteral("TD"));
    } else {
        amb.conexao.database = argumento(a, QStringLiteral("--db"));
        amb.anoExercicio = QStringLiteral("2013");
    }
    amb.logErros = o.caminho + QStringLiteral("/LOG_ERROS.XML");
    amb.separadorDecimal = funcoes_tce::separadorDecimal();

    UiDoBanco ui;
    SagresExport run(amb, ui);
    if (instalacao)
        run.setVerificacoes(verificacoesDoMes());
    QFile script(argumento(a, QStringLiteral("--sql")));
    QTextStream sql(&script);
    if (!script.fileName().isEmpty()) {
        if (!script.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(script.fileName()));
            return 2;
        }
        run.setRegistroSql([&](const QString &s, const std::vector<db::Value> &p) { sql << comValores(s, p) << ";\n"; });
    }

    QElapsedTimer relogio;
    relogio.start();
    run.btnGeraArqClick(o);
    const double segundos = relogio.nsecsElapsed() / 1e9;
    sql.flush();

    int linhas = 0;
    for (const LinhaStatus &l : run.listaStatus().linhas())
        linhas += l.linhas.toInt();
    std::printf("export: %.3f s, %d lines in %zu files, %d error rows, peak %ld MB\n", segundos, linhas,
                run.listaStatus().linhas().size(), ui.erros, picoMb());
    return run.listaStatus().linhas().size() == escritores().size() ? 0 : 1;
}
