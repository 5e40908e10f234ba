#pragma once

#include "db/Database.h"
#include "db/Sql.h"
#include "sagres_export/ExportUi.h"
#include "sagres_export/ListaStatus.h"
#include "sagres_export/LogErros.h"
#include "sagres_export/SagresCampos.h"
#include "sagres_export/writers/Empenho.h"

#include <QDate>
#include <QString>
#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace sagres {

// What the export form collects for a run, converted once by the form into what the run uses.
struct ExportOptions {
    int mes = 0;                  // cboMesSAGRES: 1 to 12; 0 when no month is chosen
    std::optional<int> empresa;   // the entity whose data go out; none: every entity (chConsolidado)
    // edEmpresa must hold an entity code, consolidated or not; when it does not, the run says why and stops.
    enum class Entidade { Codigo, Vazia, Invalida };
    Entidade entidade = Entidade::Codigo;
    QString caminho;           // edCaminho: the output folder, as typed
    QString unidade;           // edUnidade: the managing unit's SAGRES code
    bool inicial = false;      // chINICIAL: "Não Exportar Arquivos Iniciais"
    bool elenco = false;       // chElenco
    bool fornecedor = false;   // chFORNECEDOR: "Não Exportar Fornecedor"
    bool validar = false;      // chValidar

    // Sets empresa and entidade from edEmpresa's text and chConsolidado.
    void setEntidade(const QString &edEmpresa, bool chConsolidado);
};

// Where the run reads and writes outside the accounting database.
struct Ambiente {
    db::ConnectionParams conexao;   // the run attaches on its own, with the data module's parameters
    QString anoExercicio;           // AnoExercicio
    QString tceParamIni;            // "TCEPIPARAM.ini" of the year's data folder; empty: not stored
    QString logErros;               // "LOG_ERROS.XML"; empty: kept in memory only
    QString pastaAuxiliar;          // the auxiliary-tables folder (court code tables)
    QDate hoje;                     // the run's date (null: today)
};

// A row validation of a writer: when falha holds, ESCREVE_ERRO with the writer's number and these texts.
// Filled by name ({.falha = ..., .TIPO = ...}); members left out keep their defaults.
struct Validacao {
    std::function<bool(const Linha &)> falha{};
    QString TIPO{};
    QString ERRO{};
    QString SOLUCAO{};
    std::function<QString(const Linha &)> ID{};   // empty: ""
    bool encerra = false;                         // no further validation of the row when it fails
    // The ERRO text when it names the row's values (empty: ERRO).
    std::function<QString(const Linha &)> erroDaLinha{};
};

// A row of a file's table of checks that share their TIPO, ID and SOLUCAO: its test and its texts.
struct CheckRow {
    std::function<bool(const Linha &)> falha{};
    QString ERRO{};
    QString SOLUCAO{};   // empty: the table's
};

// The validations of such a table: each row completed from `shared`, in the table's order.
std::vector<Validacao> checkTable(const Validacao &shared, const std::vector<CheckRow> &rows);

// The error row of a value too long for its field, as the writer's other error rows are: their subject,
// how they name the record, and where the user corrects it (the field's own place, else the writer's).
struct ErroDeCampo {
    QString TIPO{};
    std::function<QString(const Linha &)> ID{};
    QString SOLUCAO{};
    std::vector<std::pair<QString, QString>> porCampo{};   // a field's name and its SOLUCAO
};

// What a writer is: its query, its validations and its record. The skeleton does the rest.
struct WriterSpec {
    db::Sql consulta;   // empty: the file stays empty (nothing found)
    // The query runs in this transaction, in which the writer only reads while it runs; nullptr: in its own.
    db::Transaction *transacao = nullptr;
    std::vector<Validacao> validacoes;
    Registro registro;
    bool somentePrimeiraLinha = false;
    bool semFimDeLinha = false;                   // the record has no CR LF (budget file)
    std::function<void()> semLinhas;              // called when the query returned nothing
    std::function<bool(const Linha &)> escreve;   // a row gets its record only when this holds (empty: always)
    std::function<bool(const Linha &)>
        considera;            // a row is validated and written only when this holds (empty: always)
    Registro registroFinal;   // one more record of literals after the rows, when there were rows
    // A value too long for its field leaves its record out with this error row; the file goes on.
    ErroDeCampo excedido;
};

class SagresExport;
class Arquivo;

// A row of the driver's table: label, file name, skip condition, writer.
struct Escritor {
    int numero;                                          // the label's number: SEQ of its error rows
    QString rotulo;                                      // as lblStatus shows it, "1. ORCAMENTO"
    QString arquivo;                                     // after PREFIXO: "Orcamento.txt"
    bool (*pula)(const ExportOptions &, bool janeiro);   // nullptr: never skipped
    void (SagresExport::*metodo)();
};

// The month's checks that every run makes (the export form and the benchmark's installation run).
std::function<bool(SagresExport &, bool janeiro)> verificacoesDoMes();

// The table of the 43 writers, in call order.
const std::vector<Escritor> &escritores();

// The run raised when "Cancelar" was found set after a writer.
struct Cancelado { };

// One month's SAGRES export, without a screen: the run driver, the writer skeleton and the writers.
class SagresExport {
public:
    SagresExport(Ambiente ambiente, ExportUi &ui);
    ~SagresExport();

    // The checks of the month (their own piece): run in the driver's order after the argument checks;
    // false stops the run. Without them the run goes straight on.
    using Verificacoes = std::function<bool(SagresExport &, bool janeiro)>;
    void setVerificacoes(Verificacoes v) { m_verificacoes = std::move(v); }
    // Shown each writer's table before its query runs, so a test can read every record's fields.
    using Observador = std::function<void(const Escritor &, const WriterSpec &)>;
    void setObservador(Observador o) { m_observador = std::move(o); }

    // The run ("Gerar Arquivos"). Every outcome is reported through the interface; nothing is thrown.
    void btnGeraArqClick(const ExportOptions &opcoes);
    // "Cancelar": honoured before the first writer and after each writer. Safe from any thread.
    void BitPararClick() { Parar = true; }
    // "Cancelar" while a statement that may wait for rows another user holds runs: that statement is
    // cancelled, and the run ends saying so. Safe from any thread.
    void cancelaEspera();
    // The form goes away (the program ends): the run stops at its next row, and whatever statement runs is
    // cancelled. Safe from any thread.
    void abandona();
    // Marks a statement that writes the month's rows, and may wait on rows another user holds, for
    // cancelaEspera, for as long as it lives.
    class EsperaCancelavel {
    public:
        explicit EsperaCancelavel(SagresExport &run);
        ~EsperaCancelavel();
        EsperaCancelavel(const EsperaCancelavel &) = delete;
        EsperaCancelavel &operator=(const EsperaCancelavel &) = delete;

    private:
        SagresExport &m_run;
    };

    // Run state shared by the driver and the writers.
    QString PREFIXO;      // edUnidade + MMYYYY
    QString CaminhoTXT;   // output folder + separator + PREFIXO
    QString TipoNEMPG;    // CADCLI.FORMATO_EMP, "P" when empty
    bool ARQUIVOEXPORTAR = false;
    std::atomic<bool> Parar{false};
    bool ERRO_EXPORTACAO = false;

    QDate dtIni, dtFim;
    const ExportOptions &opcoes() const { return m_opcoes; }
    const Ambiente &ambiente() const { return m_ambiente; }
    bool janeiro() const { return dtIni.month() == 1; }
    db::Connection &conexao();
    ExportUi &ui() { return m_ui; }
    const ListaStatus &listaStatus() const { return m_status; }

    // Status rows and error log (the form's ESCREVE_ESTATUS and ESCREVE_ERRO).
    void ESCREVE_ESTATUS(const QString &nome, Estado estado);
    void ESCREVE_ERRO(int SEQ, const QString &TIPO, const QString &SOLUCAO, const QString &ERRO, const QString &ID);

    // The entity condition on a column ("D.EMPRESA"), empty in a consolidated run.
    db::Sql filtroEmpresa(const QString &prefixo, const QString &sufixo = QString()) const;
    // "column >= ? AND column < ?": the month's days, the last one to its end (db::period).
    db::Sql inMonth(const QString &coluna) const { return db::period(coluna, dtIni, dtFim); }
    // The revenue levels of the month's days, aliased A: the procedure takes the first and the last day.
    db::Sql receitaNivelDoMes() const
    {
        return db::Sql(QStringLiteral("RECEITA_NIVEL(CAST(? AS DATE), CAST(? AS DATE)) A "),
                       {db::Value(dtIni), db::Value(dtFim)});
    }

    // Writers 1 to 5: budget and planning files.
    void Orcamento();
    void UnidadeOrcamentaria();
    void Programas();
    void Acao();
    void Dotacao();
    bool restosAcrescentamUnidades();

    // Writers 6 and 7: the chart of accounts and the bank-account register.
    void ElencoContas();
    void CadastroContas();
    // Writers 26 to 28: reconciliation items, opening and month-end balances.
    void ConciliacaoBancaria();
    void SaldoInicial();
    void SaldoMensal();
    // Writers 29 and 30: the month's postings, numbered first, and their items.
    void LancamentoContabil();
    void LancamentoContabilItem();

    // Writers 16 to 18: the month's liquidations, payments and retentions.
    void Liquidacao();
    void Pagamentos();
    void Retencao();
    // Writers 31 and 32: suppliers with their CPF/CNPJ, and budget changes funded by excess revenue.
    void Fornecedores();
    void ExcessoArrecadacao();
    // Writers 33 to 37: reversed liquidations and payments, and the liquidations of restos a pagar.
    void LiquidacaoRestoEstorno();
    void PagamentoEstorno();
    void LiquidacaoEstorno();
    void LiquidacaoResto();
    void PagamentoRestoEstorno();
    // Writers 8 to 13 and 19 to 21: code relationships, revenue forecast, budget changes and decrees,
    // the month's budget revenue, extra revenue and extra expense.
    void RelacionamentoReceitaOrcamentaria();
    void RelacionamentoReceitaExtra();
    void RelacionamentoDespesaExtra();
    void PrevisaoReceita();
    void AtualizacaoOrcamentaria();
    void Decretos();
    void ReceitaOrcamentaria();
    void ReceitaExtra();
    void DespesaExtra();
    // Writers 38 to 43: political agents, expense authorisers and managers; the month's statistics, the
    // vehicles and their use.
    void AgentePolitico();
    void Ordenador();
    void Gestor();
    void DadosEstatisticos();
    void Veiculos();
    void UtilizacaoVeiculos();

    // Writers 14 and 15: the month's commitments and their annulments; 22 to 25: the payables of previous
    // years carried into January, their annulments, payments and retentions.
    void Empenhos();
    void EmpenhoEstorno();
    void RestosInscritos();
    void EstornoRestos();
    void PagamentosRestos();
    void RetencaoRestos();
    // The court's sub-element table, read once per run by the first of files 14 and 22 that needs it;
    // nullptr when the auxiliary folder has no such table.
    const tce::TabelaTce *subelementos();
    // The authorisers' CPFs by unit, for files 14 and 22.
    regrasEmpenho::CpfOrdenadores cpfOrdenadores();

    // The writer skeleton: runs one writer's query, validations and records into its file.
    void executa(const WriterSpec &escrita);

private:
    // The run's steps, in order; a step that stops the run returns false or throws.
    void gera();
    bool argumentos();
    void criaPasta();
    void limpaLogEmDisco();
    void preparaJaneiro();
    void preparaExecucao();
    void guardaPastaEUnidade();
    void nomeiaArquivos();
    void chamaEscritores();
    void contaResultado();
    // The one place a failure of the run is told to the user.
    void contaFalha(const std::exception_ptr &falha);
    void contaErroDoBanco(const db::Error &e);
    void escritor(const Escritor &e);
    void fimDaExecucao();
    void campoExcedido(const FieldOverflow &e, const ErroDeCampo &erro, const Linha &linha);
    void parte(int pos, int max, bool forca);
    bool semCodigoTce(const db::Sql &fichas, const QString &relacionamento, const QString &TIPO,
                      const QString &SOLUCAO);

    Ambiente m_ambiente;
    ExportUi &m_ui;
    ExportOptions m_opcoes;
    Verificacoes m_verificacoes;
    Observador m_observador;
    std::unique_ptr<db::Connection> m_conexao;
    // The month's posting numbers, held from the numbering until file 30 has read them: files 29 and 30 are
    // read in it, from the numbers this run gave, and another run's numbering waits meanwhile.
    std::unique_ptr<db::Transaction> m_lancamentos;
    std::mutex m_conexaoLock;          // m_conexao is made and dropped by the run, cancelled from the form
    bool m_esperaCancelavel = false;   // under m_conexaoLock
    std::atomic<bool> m_abandonar{false};
    ListaStatus m_status;
    LogErros m_log;
    Formato m_formato;
    QString m_pasta;   // the output folder, without its final separator
    const Escritor *m_atual = nullptr;
    Arquivo *m_arquivo = nullptr;   // the file of the writer being run
    int m_ilst = -1;
    Estado m_statusAtual = Estado::Sucesso;
    int m_linhasArquivo = 0;
    qint64 m_bytesArquivo = 0;
    int m_todos = 0;
    qint64 m_ultimaParte = 0;
    // Files 14 and 22: the sub-element table of the current run (read flag reset by file 14).
    std::unique_ptr<tce::TabelaTce> m_subelementos;
    bool m_subelementosLidos = false;
};

}
