// Every statement the program runs, prepared and run against the accounting database as db/ builds it
// (the demo municipality on the schema's tables and columns only): the month's export with its checks,
// every annex's rows, the registries' lists and searches, every mapping form opened, changed and saved.
// Any statement the database refuses (a column or table it does not have, above all) fails the test,
// whether or not the program would have gone on after it.

#include "annex_reports/AnexoIDados.h"
#include "annex_reports/AnexoIIDados.h"
#include "annex_reports/AnexoIXDados.h"
#include "annex_reports/AnexoVDados.h"
#include "annex_reports/AnexoVIDados.h"
#include "annex_reports/AnexoVIIDados.h"
#include "annex_reports/AnexoVIIIDados.h"
#include "annex_reports/AnexoXDados.h"
#include "annex_reports/AnexoXIIDados.h"
#include "annex_reports/AnexoXVDados.h"
#include "annex_reports/AnexosSimples.h"
#include "annex_reports/PesquisaConta.h"
#include "annex_reports/VinculoLista.h"
#include "db/Trace.h"
#include "registries/UnitsInUse.h"
#include "registries/mappings/MappingForm.h"
#include "registries/mappings/UFonte.h"
#include "registries/mappings/UM9.h"
#include "registries/mappings/URelacionarCATEC.h"
#include "registries/mappings/URelacionarFonte.h"
#include "registries/mappings/URelacionarVeiculos.h"
#include "registries/mappings/USagreEntidade.h"
#include "registries/mappings/USagresUnidade.h"
#include "registries/pickers/Searches.h"
#include "registries/records/AgentRegistry.h"
#include "registries/records/StatisticsRegistry.h"
#include "registries/utilities/Acerto.h"
#include "registries/utilities/ContaCaixa.h"
#include "registries/utilities/ContaCorrente.h"
#include "sagres_export/ExportFixture.h"
#include "sagres_export/Listagens.h"
#include "shell/BaseDados.h"
#include "shell/MainWindowCore.h"
#include "support/MessageRecorder.h"

#include <QApplication>
#include <QMutex>
#include <QtTest>

using namespace sagres;

namespace {

// Keeps every statement the database refused, from any thread.
class RefusedStatements : public db::Tracer {
public:
    // Installs itself as the tracer and keeps the one it replaced, and the destructor puts that
    // one back, so only statements run while the object lives are checked, and nested instances
    // have to end in reverse order of creation.
    RefusedStatements() { m_previous = db::setTracer(this); }
    ~RefusedStatements() override { db::setTracer(m_previous); }

    // Counts each event that carries SQL and keeps a description of each failed one, both under
    // the lock so that tracing and reading can overlap.
    void traced(const db::TraceEvent &event) override
    {
        QMutexLocker lock(&m_mutex);
        if (event.sql)
            ++m_statements;
        if (event.failed)
            m_refused << db::describe(event);
    }
    // Returns a copy taken under the lock, so the caller can join and print it while tracing goes
    // on.
    QStringList refused() const
    {
        QMutexLocker lock(&m_mutex);
        return m_refused;
    }
    // Lets a test tell an empty refusal list from a tracer that saw nothing at all.
    int statements() const
    {
        QMutexLocker lock(&m_mutex);
        return m_statements;
    }

private:
    db::Tracer *m_previous = nullptr;
    // Mutable so that the const readers can lock it.
    mutable QMutex m_mutex;
    QStringList m_refused;
    int m_statements = 0;
};

// Says yes to every question, so that the checks' listings are shown and the run goes on to its end.
class UiQueSegue : public UiComListagens {
public:
    // Records each message for later inspection; a Yes/No question gets Yes, and any other button
    // set gets Ok.
    ui::Answer mensagem(const ui::Message &m) override
    {
        mensagens.append(m);
        return m.buttons == ui::Buttons::YesNo ? ui::Answer::Yes : ui::Answer::Ok;
    }
};

// Builds the annex selection for month mes of 2013 and entity empresa, with the start and end
// dates taken from the chooser's period for that month.
AnnexChoice escolha(int mes, const QString &empresa)
{
    AnnexChoice c;
    c.mes = mes;
    const auto periodo = annex::periodoDoChooser(2013, mes);
    c.DtIni = periodo->ini;
    c.DtFim = periodo->fim;
    c.CodEmp = empresa;
    c.ano = QStringLiteral("2013");
    return c;
}

// Opens a mapping form as the user does, changes every editable column of its first row and saves.
void openChangeAndSave(registries::MappingForm &form)
{
    // The form is shown and made the active window before its core is touched, so it is in the
    // state a user's open window would be in.
    form.show();
    QApplication::setActiveWindow(&form);
    QVERIFY(QTest::qWaitForWindowActive(&form));
    registries::MappingCore &core = form.core();
    using Editor = registries::MappingColumn::Editor;
    // Only Text, Integer and Check columns change, to "1", 1 and "S"; columns with any other
    // editor keep their values.
    for (const registries::MappingColumn &column : core.def().columns) {
        if (column.editor == Editor::Text)
            core.setValue(column.field, db::Value(QStringLiteral("1")));
        else if (column.editor == Editor::Integer)
            core.setValue(column.field, db::Value(qint64(1)));
        else if (column.editor == Editor::Check)
            core.setValue(column.field, db::Value(QStringLiteral("S")));
    }
    // Saving sends the changed row to the database, so whatever the save runs is traced along with
    // the reads done on opening.
    core.save();
}

}

// Each slot builds its own database and only then creates the tracer, so setup statements are not
// checked; the tracer is declared after the database, so it is removed before the database goes
// away.
class TestOnlyNamedColumns : public QObject {
    Q_OBJECT

private slots:
    void exportOfTheMonth_data();
    void exportOfTheMonth();
    void annexes_data();
    void annexes();
    void registries();
    void mappingForms();
};

void TestOnlyNamedColumns::exportOfTheMonth_data()
{
    // Two months, two scopes and two check settings give eight rows.
    QTest::addColumn<int>("mes");
    QTest::addColumn<bool>("consolidado");
    QTest::addColumn<bool>("verificacoes");

    // January writes the files of the year's start; the checks stop a run at their first question
    // answered no, so they run with every question answered yes, and once more the run without them.
    for (int mes : {1, 3})
        for (bool consolidado : {false, true})
            for (bool verificacoes : {true, false})
                QTest::addRow("month %d, %s, %s", mes, consolidado ? "consolidated" : "entity 1",
                              verificacoes ? "with checks" : "writers only")
                    << mes << consolidado << verificacoes;
}

void TestOnlyNamedColumns::exportOfTheMonth()
{
    QFETCH(int, mes);
    QFETCH(bool, consolidado);
    QFETCH(bool, verificacoes);

    ExportFixture f(TestDatabase::Content::Demo);
    RefusedStatements trace;
    UiQueSegue ui;
    // The options come from the fixture for the month and scope; elenco and validar are set in
    // every row, so whatever they add to a run is traced too.
    ExportOptions o = f.opcoes(mes, consolidado);
    o.elenco = true;
    o.validar = true;
    Ambiente a = f.ambiente();
    // The TCEPIPARAM.ini path is pointed into the fixture's folder, so the run uses the file
    // there.
    a.tceParamIni = f.dir->filePath(QStringLiteral("TCEPIPARAM.ini"));
    {
        SagresExport run(a, ui);
        if (verificacoes)
            run.setVerificacoes(verificacoesDoMes());
        run.btnGeraArqClick(o);
        // The listing header for 2013 is built after the run, on the same connection.
        cabecalhoListagem(f.conexao(), QStringLiteral("2013"));
    }

    // On failure, every refused statement's description is printed, one per line.
    QVERIFY2(trace.refused().isEmpty(), qPrintable(trace.refused().join(u'\n')));
    // The run went through every writer: all 43 files are there.
    QCOMPARE(f.arquivosGerados(), 43);
}

void TestOnlyNamedColumns::annexes_data()
{
    QTest::addColumn<int>("mes");
    QTest::addColumn<QString>("empresa");
    // Months 1 and 3 for entities "00" and "01" give four rows.
    for (int mes : {1, 3})
        for (const char *empresa : {"00", "01"})
            QTest::addRow("month %d, entity %s", mes, empresa) << mes << QString::fromLatin1(empresa);
}

void TestOnlyNamedColumns::annexes()
{
    QFETCH(int, mes);
    QFETCH(QString, empresa);

    TestDatabase database(TestDatabase::Content::Demo);
    db::Connection &c = database.connection();
    RefusedStatements trace;
    const AnnexChoice choice = escolha(mes, empresa);
    // A copy with grupo and codigo set to "001", so each annex below runs once without those two
    // fields and once with them filled.
    AnnexChoice comVinculo = choice;
    comVinculo.grupo = QStringLiteral("001");
    comVinculo.codigo = QStringLiteral("001");

    for (const AnnexChoice &ch : {choice, comVinculo}) {
        annex::dadosAnexoI(c, ch, QStringLiteral("102345"));
        annex::dadosAnexoI(c, ch, QString());
        annex::existeConta(c, QStringLiteral("102345"));
        for (auto filtro : {annex::FiltroAlmoxarifado::UnidadeSetor, annex::FiltroAlmoxarifado::Entidade})
            annex::dadosAnexoII(c, {2013, mes, filtro, QString(), ch.CodEmp});
        annex::dadosAnexoV(c, ch);
        annex::dadosAnexoVI(c, ch);
        for (auto opcao : {annex::OpcaoCaixa::CaixaEBancos, annex::OpcaoCaixa::SoCaixas})
            annex::dadosAnexoVII(c, ch, opcao);
        for (bool sem : {false, true})
            annex::dadosAnexoVIII(c, ch, sem);
        // The three combinations of the two payment flags: only the first, only the second, and
        // both.
        for (annex::TiposPagamento tipos : {annex::TiposPagamento{true, false}, annex::TiposPagamento{false, true},
                                            annex::TiposPagamento{true, true}})
            annex::dadosAnexoIX(c, ch, tipos);
        annex::pagamentosSemRateio(c, ch);
        annex::dadosAnexoX(c, ch);
        for (bool todos : {false, true})
            annex::dadosAnexoXII(c, ch, todos);
        annex::dadosAnexoXV(c, ch);
    }
    // These take no selection, so they run once, after the loop.
    annex::linhasAnexoSimples(c);
    annex::existeGrupo(c, QStringLiteral("001"));
    annex::existeVinculo(c, QStringLiteral("001"), QStringLiteral("001"));
    for (bool soEmUso : {false, true})
        annex::carregaVinculos(c, soEmUso);

    QVERIFY2(trace.refused().isEmpty(), qPrintable(trace.refused().join(u'\n')));
    // Guards against a pass that proves nothing: with no statement traced, an empty refusal list
    // would hold trivially.
    QVERIFY(trace.statements() > 0);
}

void TestOnlyNamedColumns::registries()
{
    TestDatabase database(TestDatabase::Content::Demo);
    db::Connection &c = database.connection();
    RefusedStatements trace;
    // Executes a built statement and steps through every row, so the whole result is read and not
    // only the statement prepared.
    auto run = [&](const db::Sql &sql) {
        db::Query q(c, sql);
        q.execute();
        while (q.next()) { }
    };

    using registries::SearchOption;
    // Each of the three search options is run for agents with "1" and for units of 2013 with "2".
    for (SearchOption option : {SearchOption::Code, SearchOption::BeginsWith, SearchOption::Contains}) {
        run(registries::agentSearch(option, QStringLiteral("1")));
        run(registries::unitSearch(2013, option, QStringLiteral("2")));
    }
    for (bool leftJoin : {false, true})
        run(registries::unitsInUse(2013, leftJoin));

    registries::Acerto acerto(c);
    acerto.meses();
    using Cadastro = registries::Acerto::Cadastro;
    // Each registry's lookup query is built for the text "0" and run.
    for (Cadastro cadastro : {Cadastro::Programa, Cadastro::Acao, Cadastro::Unidade})
        run(registries::Acerto::pesquisa(registries::Acerto::consulta(cadastro), QStringLiteral("0")));

    registries::ContaCorrente contas(c);
    // Each entity the account registry lists is filtered with an empty filter; with no entities,
    // the loop runs nothing.
    for (const auto &entidade : contas.entidades())
        contas.filtra(entidade.code, QString());
    registries::ContaCaixa(c).le();
    registries::StatisticsRegistry(c).months();
    registries::AgentRegistry agentes(c);
    for (auto by : {registries::AgentRegistry::SearchBy::Code, registries::AgentRegistry::SearchBy::Name})
        agentes.search(by, QStringLiteral("1"));

    // The start-up's reading of the client record and its data fixes.
    Tdm dataModule;
    // A no-op before-connect callback and the test database's parameters, so the data module
    // connects to this database with nothing run beforehand.
    dataModule.Conexao.setBeforeConnect([](db::Connection &) {});
    dataModule.Conexao.setParams(database.params());
    // The start-up steps in their order: reading the client record, then corrigeDadosNaAbertura,
    // then verificaEstruturaGestores.
    mainwindow::leClienteNaAbertura(dataModule);
    mainwindow::corrigeDadosNaAbertura(dataModule);
    mainwindow::verificaEstruturaGestores(dataModule);

    QVERIFY2(trace.refused().isEmpty(), qPrintable(trace.refused().join(u'\n')));
}

void TestOnlyNamedColumns::mappingForms()
{
    TestDatabase database(TestDatabase::Content::Demo);
    db::Connection &c = database.connection();
    MessageRecorder messages;   // answers what the forms ask or tell
    RefusedStatements trace;

    {
        // Each form lives in its own scope, so it is destroyed before the next one opens.
        TFSagreEntidade form(c);
        openChangeAndSave(form);
    }
    {
        TFSagresUnidade form(c);
        openChangeAndSave(form);
    }
    {
        TFFonte form(c);
        openChangeAndSave(form);
    }
    {
        TFrmRelacionarFonte form(c);
        openChangeAndSave(form);
    }
    {
        TFrmRelacionarVeiculos form(c);
        openChangeAndSave(form);
    }
    {
        TFrmRelacionarCATEC form(c);
        openChangeAndSave(form);
    }
    // TFM9 is opened once for each of its four tabs, each time as a new form.
    for (TFM9::Aba aba :
         {TFM9::Aba::tReceita, TFM9::Aba::tDespesa, TFM9::Aba::tabOrcamentaria, TFM9::Aba::tabDeducao}) {
        TFM9 form(c, aba);
        openChangeAndSave(form);
    }

    QVERIFY2(trace.refused().isEmpty(), qPrintable(trace.refused().join(u'\n')));
    QVERIFY(trace.statements() > 0);
}

QTEST_MAIN(TestOnlyNamedColumns)
#include "tst_only_named_columns.moc"
