#pragma once

#include "IdiomaDaMaquina.h"
#include "ScriptedUi.h"
#include "report/Layout.h"
#include "sagres_export/SagresExport.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QObject>
#include <QTemporaryDir>
#include <cstddef>
#include <functional>
#include <memory>

// Answers the run from a script and keeps the listings it was shown (title, rows, laid-out pages).
class UiComListagens : public ScriptedUi {
public:
    struct Listagem {
        QString titulo;
        dataset::ClientDataSet linhas;
        report::Document documento;
    };
    QList<Listagem> listagens;
    int aguardes = 0;   // the waiting form shown and not yet closed

    using ScriptedUi::listagem;
    void listagem(const report::Report &r) override { listagens.append({r.title, r.data, report::layout(r)}); }
    void aguarde(bool mostra) override { aguardes += mostra ? 1 : -1; }

    const Listagem *listagem(const QString &titulo) const
    {
        for (const Listagem &l : listagens)
            if (l.titulo == titulo)
                return &l;
        return nullptr;
    }
    QStringList titulos() const
    {
        QStringList t;
        for (const Listagem &l : listagens)
            t << l.titulo;
        return t;
    }
    // One column of a listing's rows, as text.
    static QStringList coluna(const Listagem &l, const QString &nome)
    {
        QStringList out;
        for (int i = 0; i < l.linhas.recordCount(); ++i)
            out << l.linhas.valueAt(i, nome).toString();
        return out;
    }
};

// A fresh accounting database, an output folder and the run's settings, for one test.
class ExportFixture {
public:
    explicit ExportFixture(TestDatabase::Content conteudo = TestDatabase::Content::Schema)
        : db(std::make_unique<TestDatabase>(conteudo))
        , dir(std::make_unique<QTemporaryDir>())
    {
        saida = dir->filePath(QStringLiteral("SAGRES"));
        QDir().mkpath(saida);
    }

    void executa(const QStringList &sql)
    {
        for (const QString &s : sql)
            db->connection().execute(s);
    }
    void executa(std::initializer_list<const char *> sql)
    {
        for (const char *s : sql)
            db->connection().execute(QString::fromUtf8(s));
    }
    // A test's table of rows (const char *const kRows[] = {...}).
    template <std::size_t N>
    void insere(const char *const (&sql)[N])
    {
        for (const char *s : sql)
            db->connection().execute(QString::fromUtf8(s));
    }

    sagres::Ambiente ambiente() const
    {
        sagres::Ambiente a;
        a.conexao = db->params();
        a.anoExercicio = QStringLiteral("2013");
        a.logErros = dir->filePath(QStringLiteral("LOG_ERROS.XML"));
        a.pastaAuxiliar = TestDatabase::templateFolder() + QStringLiteral("/keldan");
        a.hoje = QDate(2013, 4, 2);
        return a;
    }

    sagres::ExportOptions opcoes(int mes = 3, bool consolidado = true) const
    {
        sagres::ExportOptions o;
        o.mes = mes;
        o.setEntidade(QStringLiteral("1"), consolidado);
        o.caminho = saida;
        o.unidade = QStringLiteral("20011");
        o.inicial = false;
        o.elenco = false;
        return o;
    }

    // The files' prefix of a month's run: the unit of opcoes(), the month and the year.
    static QString prefixo(int mes)
    {
        return QStringLiteral("20011%1").arg(mes, 2, 10, QChar(u'0')) + QStringLiteral("2013");
    }

    // A file of the run, by its name after the prefix.
    QByteArray arquivo(const QString &nome, const QString &prefixo = QStringLiteral("20011032013")) const
    {
        QFile f(saida + u'/' + prefixo + nome);
        if (!f.open(QIODevice::ReadOnly))
            return QByteArray("<ausente>");
        return f.readAll();
    }
    QByteArray arquivo(const QString &nome, int mes) const { return arquivo(nome, prefixo(mes)); }
    int arquivosGerados() const { return int(QDir(saida).entryList(QDir::Files).size()); }

    db::Connection &conexao() { return db->connection(); }

    std::unique_ptr<TestDatabase> db;
    std::unique_ptr<QTemporaryDir> dir;
    QString saida;
};

// The base of an export test: before each test function a fresh database holding the test's rows
// (insereLinhas) and an output folder, in m_f; exporta runs a month over them.
class ExportTest : public QObject {
    Q_OBJECT

protected:
    // The rows every test function starts from.
    virtual void insereLinhas(ExportFixture &) { }

    // The run of a month for an entity (empty: consolidated), its options adjusted by the test; what the
    // run showed the user.
    UiComListagens exporta(int mes = 3, const QString &empresa = QString(),
                           const std::function<void(sagres::ExportOptions &)> &ajusta = {})
    {
        sagres::ExportOptions o = m_f->opcoes(mes, empresa.isEmpty());
        if (!empresa.isEmpty())
            o.empresa = empresa.toInt();
        if (ajusta)
            ajusta(o);
        return exporta(o);
    }
    UiComListagens exporta(const sagres::ExportOptions &o) { return exporta(m_f->ambiente(), o); }
    UiComListagens exporta(const sagres::Ambiente &a, const sagres::ExportOptions &o)
    {
        UiComListagens ui;
        sagres::SagresExport run(a, ui);
        run.btnGeraArqClick(o);
        return ui;
    }

    std::unique_ptr<ExportFixture> m_f;

private slots:
    void init()
    {
        m_f = std::make_unique<ExportFixture>();
        insereLinhas(*m_f);
    }
    void cleanup() { m_f.reset(); }
};
