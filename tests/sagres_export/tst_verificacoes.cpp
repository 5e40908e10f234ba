/*
 * Data-driven Qt Test cases that run the export with the month's checks installed against seeded
 * tables and a recording UI, then compare the messages shown, the listings opened, the count of
 * files written and a snapshot of the rows a run may change. insereLinhas hands the fixture the
 * base rows in kCadastrado; each test adds its own SQL, queues the answers its dialogs will
 * consume, and clicks generate once or several times. A run that goes through is recognised by a
 * message whose caption starts with "Resultado" and by 43 files. A run that stops is recognised by
 * zero files and an estadoDoBanco string equal to the one taken before it. The last tests call
 * BitVerificacaoClick directly, outside any run, to check the budget-unit report alone.
 */
#include "ExportFixture.h"
#include "sagres_export/Listagens.h"
#include "sagres_export/UnitCheck.h"
#include "sagres_export/Verificacoes.h"

#include <QtTest>

using namespace sagres;

// Registers QList<int> as a metatype so dados_data can declare a column of that type; the queued
// answers travel through it as ints and are turned back into ui::Answer in dados.
Q_DECLARE_METATYPE(QList<int>)

namespace {

// Everything the checks ask for is there: agents, an authoriser, managers, unit codes, the statistics of
// January and March, categories with their court code, balanced postings.
const char *const kCadastrado[] = {
    "INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP) VALUES (1, 'PREFEITURA MUNICIPAL', 201)",
    "INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP) VALUES (2, 'CÂMARA MUNICIPAL', 101)",
    "INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME, CODAUDESP, DT_INSERIR) "
    "VALUES ('02', '001', '01', '0200101', 'SECRETARIA DE EDUCAÇÃO', 20011, '05.03.2013')",
    "INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME, CODAUDESP, DT_INSERIR) "
    "VALUES ('01', '001', '01', '0100101', 'CÂMARA MUNICIPAL', 10011, '20.03.2013')",
    "INSERT INTO ROZOV_AGENTEPOLITICO (CODIGO, CPF, NOME, TIPO, DATA) "
    "VALUES (1, '529.982.247-25', 'JOSÉ DA SILVA', '1', '01.01.2013')",
    "INSERT INTO ROZOV_AGENTEPOLITICO (CODIGO, CPF, NOME, TIPO, DATA) "
    "VALUES (2, '111.444.777-35', 'MARIA DE SOUSA', '2', '01.01.2013')",
    "INSERT INTO ROZOV_GESTOR (CODIGO, CODIGO_AG, UNIDADE, DTINI) VALUES (1, 1, '20011', '01.01.2013')",
    "INSERT INTO ROZOV_GESTOR (CODIGO, CODIGO_AG, UNIDADE, DTINI) VALUES (2, 2, '10011', '01.01.2013')",
    "INSERT INTO ROZOV_ORDENADOR (CODIGO, CODIGO_AG, UNIDADE, DTINI) VALUES (1, 1, '20011', '01.01.2013')",
    "INSERT INTO ROZOV_ESTATISTICA (REFERENCIA, CAMPO_01) VALUES ('01/2013', 5210)",
    "INSERT INTO ROZOV_ESTATISTICA (REFERENCIA, CAMPO_01) VALUES ('03/2013', 5210)",
    "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, DT_INSERIR) VALUES (1, 1, '0200101', 'N', '05.03.2013')",
    "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, DT_INSERIR) VALUES (2, 2, '0100101', 'N', '20.03.2013')",
    "INSERT INTO DESFOR (CODIF, NOME) VALUES (1, 'PAPELARIA CENTRAL LTDA')",
    "INSERT INTO TABCATEC (CATEC, ELEMENTO, DESDOBRO, NOME, COD_TCE) "
    "VALUES ('3.3.90.30.01', '30', '01', 'MATERIAL DE CONSUMO', '3.3.90.30.001')",
    "INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, VINCODIGO_TCE) VALUES ('001', '001', 'PROPRIOS', "
    "'0100')",
    "INSERT INTO BANCOS (BANCO, NOME) VALUES ('001', 'BANCO DO BRASIL')",
    "INSERT INTO DESCON (CONTA, BANCO, AGENCIA, RECUR, BALCO, BALCO_TCE, CLASSPI, EMPRESA, DT_INSERIR) "
    "VALUES ('12345', '001', '1234', 'FPM MOVIMENTO', '311201', '111110602', '1', 1, '05.03.2013')",
    "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, CATEC, VINGRUPO, VINCODIGO) "
    "VALUES (1, 101, 1, 1, '05.03.2013', 100, '3.3.90.30.01', '001', '001')",
    "INSERT INTO CONDIA_TCE (SEQUENCIA, IE, DATAE, EVENTO, CHAVE, BALCO, CREDI, DEBIT, DISCRI, UG, SEQ_SAGRES) "
    "VALUES (1, 1, '10.03.2013', 'EV1', 'K1', '111110602', 0, 100, 'PAGAMENTO', 1, 7)",
    "INSERT INTO CONDIA_TCE (SEQUENCIA, IE, DATAE, EVENTO, CHAVE, BALCO, CREDI, DEBIT, DISCRI, UG, SEQ_SAGRES) "
    "VALUES (2, 1, '10.03.2013', 'EV1', 'K1', '622130400', 100, 0, 'PAGAMENTO', 1, 7)",
};

// Caption of the warning box that stops a run in cadastro; the test checks it on the first and
// only message shown.
const QString kInterrompido = QStringLiteral("Lançamento interrompido!!!");
// Yes/No question of the categories check: Yes stops the run before any file is written, No lets
// it go on.
const QString kCategorias = QStringLiteral(
    "Para essa versão do Sagres é extramente recomendável \rque seja feito o ralacionamento das categorias "
    "econômicas,\rpara isso acesse nesse módulo o menu \"Relacionamento das Tabelas\" \rsub item \"Relacionamento "
    "das Categorias Econômicas\"\r\rDeseja interromper a Geração dos Arquivos?");
// Apportionment dialog text. Yes stops the run; No shows a second message naming the order's
// ORDPGSEQ and entity and then stops; Cancel, which is closing the dialog, lets the run go on.
const QString kOrdens = QStringLiteral(
    "Foram encontrados alguns pagamentos sem especificação do empenho!\rEntre no módulo contas, no menu \"Conta "
    "Corrente\" - \"6-Ordem de pagamento\" - \"6-Efetuar Rateio dos cheques p/ empenhos\"!");
// Shown when an apportionment total differs from what was paid. No is followed by a message naming
// the commitment's NEMPG and the run stops; in the ordering test, Cancel lets it go on.
const QString kRateio = QStringLiteral(
    "Foram encontrados alguns Empenhos com problemas no rateio de pagamento!\rEntre no módulo contas, no menu "
    "\"Conta Corrente\" - \"6-Ordem de pagamento\" - \"6-Efetuar Rateio dos cheques p/ empenhos\"!");
// Notice about orders paid with several cheques or accounts, answered Ok. It is followed by
// kChequesPergunta and by the cheques listing.
const QString kCheques = QStringLiteral(
    "Reveja os pagamentos efetuado com vários cheque ou várias \rcontas numa mesma ordem de pagamento. Faça uma "
    "parcela para \rcada cheque e/ou conta individualmente.\r\rA seguir será demostrado um relatório com as Ordens de "
    "pagamentos que \restão nessa situação");
// Yes/No question after the cheques notice: Yes stops the run, No goes on.
const QString kChequesPergunta = QStringLiteral("Deseja interromper a exportação dos Arquivos ?");
// Notice for remainders-to-pay whose commitment date falls in the current year, answered Ok before
// kRestosPergunta.
const QString kRestos = QStringLiteral(
    "Existem Restos à Pagar com Data do Empenho Dentro do Exercício Atual!\rSerá Necessário Corrigir Essas "
    "Informações Antes de Continuar\r\rSerá Exibido a Seguir uma Lista com Todos Esses Empenhos Relacionados\rNão é "
    "Recomendado Continuar Sem Corrigir Esse Problema!");
// Yes stops the run after the remainders listing, No goes on.
const QString kRestosPergunta =
    QStringLiteral("Foi Encontrado Problemas nos Restos à Pagar!, Deseja Interromper a Exportação?");
// Notice for unbalanced postings, answered Ok before kLancamentosPergunta.
const QString kLancamentos = QStringLiteral(
    "Existem Inconsistências nos Lançamentos Contábeis!\r\rSerá Exibido a Seguir uma Lista com Todos Lançamentos "
    "Relacionados\rNão é Recomendado Continuar Sem Corrigir Esse Problema!");
// Yes stops the run after the postings listing, No goes on.
const QString kLancamentosPergunta =
    QStringLiteral("Foi Encontrado Problemas nos Lançamentos Contábeis!, Deseja Interromper a Exportação?");
// January notice about a budget unit held by more than one entity or with more than one manager;
// it is answered Ok before kDuplicadasPergunta.
const QString kDuplicadas = QStringLiteral(
    "Existem Unidade Orçamentárias Duplicadas,\rVerifique os Restos à Pagar que possam estar Em Entidade Diferentes "
    "com a Mesma Undiade Orçamentária,\rVerifique Também se não Existema Mais de Um Agente Político Cadastra para a "
    "Mesma Unidade Orçamentária,\rVerifique se a mesma unidade orçamentária não consta em mais de uma entidade!");
// Yes stops the January run with nothing written, No lets it generate all 43 files.
const QString kDuplicadasPergunta =
    QStringLiteral("Foi Encontrado Problemas com as Unidades Orçamentárias!, Deseja Interromper a Exportação?");
// Closing text of BitVerificacaoClick when no duplicate unit is found. It still appears when the
// separate error listing of missing units is opened.
const QString kNenhuma = QStringLiteral("Nenhuma Inconsistência Referente as Unidades Orçamentárias Encontrada!");

// A payment order of March with two cheques for one parcel of commitment 101 (110.00 against 100.00 paid).
const QStringList kDoisCheques = {
    "INSERT INTO ORDPAG (ORDPG, ORDPGSEQ, EMPRESA, COMP, DTPAG) VALUES (11, 8, 1, 'S', '12.03.2013')",
    "INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, ITEM, PKEMP, NEMPG, NUMSUB, DTLAN, CONTA, CHEQN, VALOR, EMPRESA) "
    "VALUES (1, 11, '1', 1, 101, 1, '12.03.2013', '12345', '000123', 60, 1)",
    "INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, ITEM, PKEMP, NEMPG, NUMSUB, DTLAN, CONTA, CHEQN, VALOR, EMPRESA) "
    "VALUES (2, 11, '2', 1, 101, 1, '12.03.2013', '12345', '000124', 50, 1)",
    "INSERT INTO DESSUB (PKEMP, NUMSUB, DTPAG, VAPAG) VALUES (1, 1, '12.03.2013', 100)",
};

// Turns an answer into the int stored in the QList<int> column; dados turns each int back with
// ui::Answer(a).
int r(ui::Answer a)
{
    return int(a);
}

}

// Test class over the ExportTest base, whose m_f fixture gives the connection, options,
// environment and the count of generated files.
class TstVerificacoes : public ExportTest {
    Q_OBJECT

    void insereLinhas(ExportFixture &f) override;

private slots:
    // QtTest calls each *_data slot first; every newRow becomes one run of the slot of the same
    // name, and QFETCH reads that row's values.
    void cadastro_data();
    void cadastro();
    void semUnidadeEmUsoPassa();
    void dados_data();
    void dados();
    void ordemDasVerificacoesDeDados();
    void lancamentosComoANumeracao_data();
    void lancamentosComoANumeracao();
    void chequesPelaEntidadeDaExecucao();
    void unidadesDuplicadasEmJaneiro_data();
    void unidadesDuplicadasEmJaneiro();
    void janeiroSemDuplicadas();
    void verificarUnidades_data();
    void verificarUnidades();

private:
    // The run with the month's checks; its UI keeps what was shown.
    void roda(UiComListagens &ui, const ExportOptions &o, const Ambiente &a);
    // A single string, so a test can check that a stopped run touched none of these rows with one
    // QCOMPARE.
    QString estadoDoBanco();
};

// Base rows the fixture inserts, against which every data row's SQL is applied.
void TstVerificacoes::insereLinhas(ExportFixture &f)
{
    f.insere(kCadastrado);
}

void TstVerificacoes::roda(UiComListagens &ui, const ExportOptions &o, const Ambiente &a)
{
    // Builds a new export object on each call, so nothing from an earlier click carries over. The
    // tests that need carry-over build one object and click it several times.
    SagresExport run(a, ui);
    // The checks are installed before the click so this run executes them; the click takes the
    // options, and its month decides which checks apply.
    run.setVerificacoes(verificacoesDoMes());
    run.btnGeraArqClick(o);
}

// What a run may change: the insertion months of January, the postings' numbers.
QString TstVerificacoes::estadoDoBanco()
{
    // Collects "key=value" pairs: ficha or account against its insertion date, posting sequence
    // against its SEQ_SAGRES number.
    QStringList partes;
    // Each query orders by its first column, so the same rows give the same string whatever order
    // the database returns them in.
    for (const char *sql :
         {"SELECT FICHA, DT_INSERIR FROM DESDIS ORDER BY 1", "SELECT CONTA, DT_INSERIR FROM DESCON ORDER BY 1",
          "SELECT SEQUENCIA, SEQ_SAGRES FROM CONDIA_TCE ORDER BY 1"}) {
        db::Query q(m_f->conexao(), QString::fromLatin1(sql));
        q.execute();
        // q.text renders each value as text, which keeps the comparison independent of column
        // types; a NULL SEQ_SAGRES and a numbered one give different strings.
        while (q.next())
            partes << q.text(0) + u'=' + q.text(1);
    }
    // The three tables' pairs end up in one ';'-joined line, e.g. "1=…;2=…;12345=…;1=7;2=7" for
    // the base data, with dates left as the driver renders them.
    return partes.join(u';');
}

// Each row supplies the SQL that breaks one registry, a flag for hiding the parameters folder, and
// the only message expected. An empty message means the run must go through.
void TstVerificacoes::cadastro_data()
{
    QTest::addColumn<QStringList>("sql");
    QTest::addColumn<bool>("semTabela");
    QTest::addColumn<QString>("texto");

    // All three agent tables are emptied, yet only the agents message is expected. So the agents
    // check comes before the ordenadores and gestores checks and stops the run on its own.
    QTest::newRow("agentes")
        << QStringList{"DELETE FROM ROZOV_GESTOR", "DELETE FROM ROZOV_ORDENADOR", "DELETE FROM ROZOV_AGENTEPOLITICO"}
        << false
        << "Não foi Encontrado Nenhum Agente Político Cadastro, Cadastre-os antes de Continuar!\rAcesse o Menu "
           "\"Cadastros Auxiliares\" > \"Cadastro de Agentes Políticos\"";
    // Agents and managers stay in place; only the expense authorisers are missing.
    QTest::newRow("ordenadores") << QStringList{"DELETE FROM ROZOV_ORDENADOR"} << false
                                 << "Não foi Encontrado Nenhum Ordenador de Despesa Cadastro, Cadastre-os antes de "
                                    "Continuar!\rAcesse o Menu \"Cadastros Auxiliares\" > \"Cadastro de Ordenadores "
                                    "de Despesas\"";
    // Agents and authorisers stay in place; only the managers are missing.
    QTest::newRow("gestores") << QStringList{"DELETE FROM ROZOV_GESTOR"} << false
                              << "Não foi Encontrado Nenhum Gestor Cadastro, Cadastre-os antes de Continuar!\rAcesse o "
                                 "Menu \"Cadastros Auxiliares\" > \"Cadastro de Gestores\"";
    // Shared by the next three rows, which each leave a unit in use without its court code in a
    // different way.
    const QString unidades = "O Relacionamento de Undiades Orçamentárias Não Está Completo!\rAcesse o Menu "
                             "\"Relacionamento das Tabelas\" > \"Relacionamento das Unidades Orçamentárias (QORV - "
                             "SAGRES)\"";
    // Unit reached through a ficha of the Câmara entity, whose own CODAUDESP is cleared.
    QTest::newRow("unidade de dotacao sem codigo")
        << QStringList{"UPDATE TABUNIDADE SET CODAUDESP = NULL WHERE CODLO = '0100101'"} << false << unidades;
    // Unit that no ficha uses, reached only through a commitment's former unit CODLO_ANT.
    QTest::newRow("unidade antiga de empenho sem codigo")
        << QStringList{"INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME) "
                       "VALUES ('04', '001', '01', '0400101', 'EXTINTA')",
                       "UPDATE DESPES SET CODLO_ANT = '0400101' WHERE PKEMP = 1"}
        << false << unidades;
    // FICHA 2 gets the same BALCO the remainders rows in dados use, and a 2012 commitment points
    // its CODLO_ANT at a unit without a code. This is the remainders path into the check.
    QTest::newRow("unidade de restos sem codigo")
        << QStringList{"INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME) "
                       "VALUES ('04', '001', '01', '0400101', 'EXTINTA')",
                       "UPDATE DESDIS SET BALCO = '32110101' WHERE FICHA = 2",
                       "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, CATEC, CODLO_ANT) "
                       "VALUES (5, 55, 2, 1, '10.11.2012', 80, '3.3.90.30.01', '0400101')"}
        << false << unidades;
    // Shared by the two statistics rows; both touch only the January reference, matching the
    // opcoes(1) run.
    const QString estatisticas = "Algumas informações devem ser preenchidas no Cadastro de Estatísticas, Corrija antes "
                                 "de Continuar!\rAcesse o Menu \"Cadastros Auxiliares\" > \"Cadastro de Estatísticas "
                                 "do Município por Referência (MES/ANO)\"";
    // No statistics row at all for the month being run.
    QTest::newRow("estatisticas do mes ausentes")
        << QStringList{"DELETE FROM ROZOV_ESTATISTICA WHERE REFERENCIA = '01/2013'"} << false << estatisticas;
    // The row exists, but its field is NULL.
    QTest::newRow("estatisticas do mes vazias")
        << QStringList{"UPDATE ROZOV_ESTATISTICA SET CAMPO_01 = NULL WHERE REFERENCIA = '01/2013'"} << false
        << estatisticas;
    // With no rows changed, only semTabela is set, so the run looks for its parameters file in an
    // empty folder.
    QTest::newRow("tabela de subelementos")
        << QStringList{} << true
        << "Para essa versão do Sagres é necessário um arquivo de parâmetros que não foi encontrado!\rAtualize o "
           "sistema baixando o módulo: \"QORV - Auxiliares (Keldan)\"";
    // Passing row. The CODLO written '0300''01' is stored with one apostrophe, and a ficha uses
    // it, so the check has to quote that value. The uncoded '0500101' has no ficha or commitment,
    // so it is not in use and raises nothing.
    QTest::newRow("tudo cadastrado, unidade com apostrofo e unidade sem codigo fora de uso")
        << QStringList{"INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME, CODAUDESP) "
                       "VALUES ('03', '001', '01', '0300''01', 'OBRAS', 30011)",
                       "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA) VALUES (3, 1, '0300''01', 'N')",
                       "INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME) "
                       "VALUES ('05', '001', '01', '0500101', 'SEM USO')"}
        << false << QString();
}

// Registries and set-up (a January run, whose preparation would change the database): each stops the run
// with its warning, before any file and any change.
void TstVerificacoes::cadastro()
{
    QFETCH(QStringList, sql);
    QFETCH(bool, semTabela);
    QFETCH(QString, texto);
    // The row's SQL goes in before the snapshot, so the snapshot holds the broken state the run
    // must leave unchanged.
    m_f->executa(sql);
    const QString antes = estadoDoBanco();
    // Kept alive until the run ends and removed after the test; it is only used when semTabela
    // redirects the auxiliary folder to it.
    QTemporaryDir vazia;
    Ambiente a = m_f->ambiente();
    if (semTabela)
        a.pastaAuxiliar = vazia.path();

    UiComListagens ui;
    roda(ui, m_f->opcoes(1), a);

    // An empty expected text marks the passing row: the first message must be the result and all
    // files must be written.
    if (texto.isEmpty()) {
        QVERIFY2(!ui.mensagens.isEmpty() && ui.mensagens.first().caption.startsWith("Resultado"),
                 qPrintable(ui.textos().join('|')));
        QCOMPARE(m_f->arquivosGerados(), 43);
        return;
    }
    // Exactly one message, so the run stops at the first failing registry check without asking
    // anything.
    QCOMPARE(ui.textos(), QStringList{texto});
    QCOMPARE(ui.mensagens.first().caption, kInterrompido);
    QCOMPARE(ui.mensagens.first().icon, ui::Icon::Warning);
    QCOMPARE(m_f->arquivosGerados(), 0);
    // The January run would otherwise rewrite insertion dates and posting numbers; equal snapshots
    // show it stopped before that preparation.
    QCOMPARE(estadoDoBanco(), antes);
    // The UI's aguardes counter stays at zero, so the stop comes before whatever raises it.
    QCOMPARE(ui.aguardes, 0);
}

// With no budget unit in use the units check has nothing to ask and passes.
void TstVerificacoes::semUnidadeEmUsoPassa()
{
    // Without commitments and fichas no unit is in use, so the unit-code check has nothing to look
    // up.
    m_f->executa({"DELETE FROM DESPES", "DELETE FROM DESDIS"});
    UiComListagens ui;
    // Default options, the month the data checks use; the result caption must come first, since no
    // check had anything to report.
    roda(ui, m_f->opcoes(), m_f->ambiente());
    QVERIFY2(ui.mensagens.first().caption.startsWith("Resultado"), qPrintable(ui.textos().join('|')));
    QCOMPARE(m_f->arquivosGerados(), 43);
}

void TstVerificacoes::dados_data()
{
    // The SQL applied before the run, the answers queued for the dialogs in the order they are
    // asked, and the messages expected as a prefix of those shown.
    QTest::addColumn<QStringList>("sql");
    QTest::addColumn<QList<int>>("respostas");
    QTest::addColumn<QStringList>("textos");   // the checks' messages, in order
    // Whether the run stops: if so, nothing beyond textos may be shown and no file written; if
    // not, a result message follows and 43 files appear.
    QTest::addColumn<bool>("para");
    // Title of the single listing expected (empty for none), one of its columns, and that column's
    // values.
    QTest::addColumn<QString>("listagem");
    QTest::addColumn<QString>("coluna");
    QTest::addColumn<QStringList>("valores");

    using A = ui::Answer;
    // Clears the court code of every category, including the one commitment 101 uses.
    const QStringList semCodigo{"UPDATE TABCATEC SET COD_TCE = NULL"};
    QTest::newRow("categoria sem codigo, interrompe") << semCodigo << QList<int>{r(A::Yes)} << QStringList{kCategorias}
                                                      << true << QString() << QString() << QStringList();
    QTest::newRow("categoria sem codigo, continua") << semCodigo << QList<int>{r(A::No)} << QStringList{kCategorias}
                                                    << false << QString() << QString() << QStringList();
    // The new category has no COD_TCE and is reached only through the commitment's CATEC_ANT, so
    // former categories are checked too.
    QTest::newRow("categoria anterior sem codigo")
        << QStringList{"INSERT INTO TABCATEC (CATEC, NOME) VALUES ('3.3.90.39.01', 'SERVICOS')",
                       "UPDATE DESPES SET CATEC_ANT = '3.3.90.39.01'"}
        << QList<int>{r(A::Yes)} << QStringList{kCategorias} << true << QString() << QString() << QStringList();

    // A March order of entity 2 with no RATEIO_PAGAMENTO rows at all.
    const QStringList semRateio{
        "INSERT INTO ORDPAG (ORDPG, ORDPGSEQ, EMPRESA, COMP, DTPAG) VALUES (10, 7, 2, 'S', '15.03.2013')"};
    QTest::newRow("ordem sem rateio, vou efetuar") << semRateio << QList<int>{r(A::Yes)} << QStringList{kOrdens} << true
                                                   << QString() << QString() << QStringList();
    // "Already done" does not go on: a second message names ORDPGSEQ 7 and entity 2, and the run
    // still stops.
    QTest::newRow("ordem sem rateio, ja efetuei")
        << semRateio << QList<int>{r(A::No)}
        << QStringList{kOrdens, "Se o Rateio já foi efetuado. Então verifique um possível problema com a ORDEM DE "
                                "PAGAMENTO N.7 ENTIDADE:2!"}
        << true << QString() << QString() << QStringList();
    // Closing the dialog is the one answer that lets the run continue past an order without
    // apportionment.
    QTest::newRow("ordem sem rateio, fechado") << semRateio << QList<int>{r(A::Cancel)} << QStringList{kOrdens} << false
                                               << QString() << QString() << QStringList();
    // Beside an order of the month with two apportionment rows, only the order without any is named.
    QTest::newRow("ordem sem rateio entre ordens rateadas")
        << (kDoisCheques + semRateio) << QList<int>{r(A::No)}
        << QStringList{kOrdens, "Se o Rateio já foi efetuado. Então verifique um possível problema com a ORDEM DE "
                                "PAGAMENTO N.7 ENTIDADE:2!"}
        << true << QString() << QString() << QStringList();
    // The same kind of order dated April is outside the month, so no question is asked and no
    // answer is queued.
    QTest::newRow("ordem de outro mes") << QStringList{"INSERT INTO ORDPAG (ORDPG, ORDPGSEQ, EMPRESA, COMP, DTPAG) "
                                                       "VALUES (10, 7, 1, 'S', '15.04.2013')"}
                                        << QList<int>{} << QStringList{} << false << QString() << QString()
                                        << QStringList();

    // 100.00 apportioned to parcel 1 of commitment 101 while the parcel records 90.00 paid in
    // March.
    const QStringList rateioDiferente{
        "INSERT INTO ORDPAG (ORDPG, ORDPGSEQ, EMPRESA, COMP, DTPAG) VALUES (11, 8, 1, 'S', '12.03.2013')",
        "INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, ITEM, PKEMP, NEMPG, NUMSUB, DTLAN, CONTA, CHEQN, VALOR, EMPRESA) "
        "VALUES (1, 11, '1', 1, 101, 1, '12.03.2013', '12345', '000123', 100, 1)",
        "INSERT INTO DESSUB (PKEMP, NUMSUB, DTPAG, VAPAG) VALUES (1, 1, '12.03.2013', 90)"};
    // After "already done" the follow-up names NEMPG 101 and the run stops.
    QTest::newRow("rateio diferente do pago, ja efetuei")
        << rateioDiferente << QList<int>{r(A::No)}
        << QStringList{kRateio,
                       "Se o Rateio já foi efetuado. Então verifique um possível problema com o empenho N.101!"}
        << true << QString() << QString() << QStringList();
    // The row of 100.00 is moved to ITEM '99999', and a 90.00 row is added. If the 99999 row is
    // left out of the sum, 90.00 apportioned matches 90.00 paid and nothing is reported.
    QStringList item99999 = rateioDiferente;
    item99999[1].replace("'1', 1, 101", "'99999', 1, 101");
    item99999 << "INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, ITEM, PKEMP, NEMPG, NUMSUB, DTLAN, CONTA, CHEQN, VALOR, "
                 "EMPRESA) VALUES (3, 11, '1', 1, 101, 1, '12.03.2013', '12345', 'DESCONTO', 90, 1)";
    QTest::newRow("rateio do item 99999 nao conta")
        << item99999 << QList<int>{} << QStringList{} << false << QString() << QString() << QStringList();

    // From kDoisCheques, the 50.00 share drops to 40.00, making 60 + 40 = 100 equal to the 100.00
    // paid. This leaves the two cheques as the only finding.
    QStringList cheques = kDoisCheques;
    cheques[2].replace(", 50, 1)", ", 40, 1)");   // the apportionment agrees with the payment
    // Ok closes the notice and Yes answers the question; the cheques listing shows order 11.
    QTest::newRow("varios cheques, interrompe")
        << cheques << QList<int>{r(A::Ok), r(A::Yes)} << QStringList{kCheques, kChequesPergunta} << true
        << kTituloCheques << "ORDPG" << QStringList{"11"};
    // The COUNT column holds 2, the number of apportionment rows of that order.
    QTest::newRow("varios cheques, continua")
        << cheques << QList<int>{r(A::Ok), r(A::No)} << QStringList{kCheques, kChequesPergunta} << false
        << kTituloCheques << "COUNT" << QStringList{"2"};
    // A part paid without a cheque number is a payment part as file 17 takes it, not a withholding.
    QStringList semNumero = cheques;
    // With the second cheque number NULL the order still counts 2 parts.
    semNumero[2].replace("'000124'", "NULL");
    QTest::newRow("varios cheques, um sem numero")
        << semNumero << QList<int>{r(A::Ok), r(A::No)} << QStringList{kCheques, kChequesPergunta} << false
        << kTituloCheques << "COUNT" << QStringList{"2"};

    // Puts ficha 1 under the remainders BALCO. Its commitment 101 is dated March 2013, inside the
    // current year.
    const QStringList restos{"UPDATE DESDIS SET BALCO = '32110101' WHERE FICHA = 1"};
    QTest::newRow("restos do exercicio, interrompe")
        << restos << QList<int>{r(A::Ok), r(A::Yes)} << QStringList{kRestos, kRestosPergunta} << true
        << kTituloRelRestos << "NEMPG" << QStringList{"101"};
    // VADEM is listed with two decimals, 100 as "100.00".
    QTest::newRow("restos do exercicio, continua")
        << restos << QList<int>{r(A::Ok), r(A::No)} << QStringList{kRestos, kRestosPergunta} << false
        << kTituloRelRestos << "VADEM" << QStringList{"100.00"};
    // Same BALCO, but the commitment is dated 2012, so it is a real remainder and no finding.
    QTest::newRow("restos de outro exercicio")
        << QStringList{"UPDATE DESDIS SET BALCO = '32110101' WHERE FICHA = 1",
                       "UPDATE DESPES SET DATAE = '05.03.2012' WHERE PKEMP = 1"}
        << QList<int>{} << QStringList{} << false << QString() << QString() << QStringList();

    // Sequence 1 debits 100 and sequence 2 now credits 90 under the same EVENTO and CHAVE. Credits
    // minus debits gives 90 − 100 = −10.00, listed with SEQ_SAGRES 7.
    const QStringList desequilibrado{"UPDATE CONDIA_TCE SET CREDI = 90 WHERE SEQUENCIA = 2"};
    QTest::newRow("lancamento desequilibrado, interrompe")
        << desequilibrado << QList<int>{r(A::Ok), r(A::Yes)} << QStringList{kLancamentos, kLancamentosPergunta} << true
        << kTituloINCLanc << "SEQ_SAGRES" << QStringList{"7"};
    QTest::newRow("lancamento desequilibrado, continua")
        << desequilibrado << QList<int>{r(A::Ok), r(A::No)} << QStringList{kLancamentos, kLancamentosPergunta} << false
        << kTituloINCLanc << "VALOR" << QStringList{"-10.00"};
    // The posting check reads the postings as the numbering makes them and a missing side as zero.
    const QList<int> continua{r(A::Ok), r(A::No)};
    const QStringList lancamentos{kLancamentos, kLancamentosPergunta};
    // With EVENTO NULL on both lines they are still grouped together: credit 60 minus debit 70
    // gives −10.00.
    QTest::newRow("lancamento sem evento")
        << QStringList{"UPDATE CONDIA_TCE SET EVENTO = NULL, DEBIT = 70 WHERE SEQUENCIA = 1",
                       "UPDATE CONDIA_TCE SET EVENTO = NULL, CREDI = 60 WHERE SEQUENCIA = 2"}
        << continua << lancamentos << false << kTituloINCLanc << "VALOR" << QStringList{"-10.00"};
    // With CHAVE NULL on both they are still grouped: 60 − 80 gives −20.00.
    QTest::newRow("lancamento sem chave")
        << QStringList{"UPDATE CONDIA_TCE SET CHAVE = NULL, DEBIT = 80 WHERE SEQUENCIA = 1",
                       "UPDATE CONDIA_TCE SET CHAVE = NULL, CREDI = 60 WHERE SEQUENCIA = 2"}
        << continua << lancamentos << false << kTituloINCLanc << "VALOR" << QStringList{"-20.00"};
    // Sequence 2 keeps credit 100 with DEBIT NULL. Read as zero, this balances sequence 1's debit
    // of 100, so nothing is shown.
    QTest::newRow("lado ausente equilibrado")
        << QStringList{"UPDATE CONDIA_TCE SET DEBIT = NULL WHERE SEQUENCIA = 2"} << QList<int>{} << QStringList{}
        << false << QString() << QString() << QStringList();
    // Sequence 1 has debit 100 and no credit; sequence 2 has credit 50 and no debit. Reading each
    // NULL as zero gives 50 − 100 = −50.00.
    QTest::newRow("lado ausente desequilibrado")
        << QStringList{"UPDATE CONDIA_TCE SET CREDI = NULL WHERE SEQUENCIA = 1",
                       "UPDATE CONDIA_TCE SET CREDI = 50, DEBIT = NULL WHERE SEQUENCIA = 2"}
        << continua << lancamentos << false << kTituloINCLanc << "VALOR" << QStringList{"-50.00"};

    // Nothing paid in the month (the payment is of April) against 250.00 apportioned in March.
    QTest::newRow("rateio sem pagamento no mes")
        << QStringList{"INSERT INTO ORDPAG (ORDPG, ORDPGSEQ, EMPRESA, COMP, DTPAG) VALUES (11, 8, 1, 'S', "
                       "'12.03.2013')",
                       "INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, ITEM, PKEMP, NEMPG, NUMSUB, DTLAN, CONTA, CHEQN, "
                       "VALOR, EMPRESA) VALUES (1, 11, '1', 1, 101, 1, '12.03.2013', '12345', '000123', 250, 1)",
                       "INSERT INTO DESSUB (PKEMP, NUMSUB, DTPAG, VAPAG) VALUES (1, 1, '02.04.2013', 250)"}
        << QList<int>{r(A::No)}
        << QStringList{kRateio,
                       "Se o Rateio já foi efetuado. Então verifique um possível problema com o empenho N.101!"}
        << true << QString() << QString() << QStringList();
    // A commitment without parcels is paid on itself: its apportionment matches that payment.
    QTest::newRow("empenho sem parcelas pago no mes")
        << QStringList{"UPDATE DESPES SET SUBEM = 0, VAPAG = 250, DTPAG = '12.03.2013' WHERE PKEMP = 1",
                       "INSERT INTO ORDPAG (ORDPG, ORDPGSEQ, EMPRESA, COMP, DTPAG) VALUES (11, 8, 1, 'S', "
                       "'12.03.2013')",
                       "INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, ITEM, PKEMP, NEMPG, NUMSUB, DTLAN, CONTA, CHEQN, "
                       "VALOR, EMPRESA) VALUES (1, 11, '1', 1, 101, 0, '12.03.2013', '12345', '000123', 250, 1)"}
        << QList<int>{} << QStringList{} << false << QString() << QString() << QStringList();
    // The reversal of February's payment, with nothing paid in March: no payment row to match it.
    QTest::newRow("estorno de pagamento de outro mes")
        << QStringList{"INSERT INTO ORDPAG (ORDPG, ORDPGSEQ, EMPRESA, COMP, DTPAG) VALUES (11, 8, 1, 'S', "
                       "'12.03.2013')",
                       "INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, ITEM, PKEMP, NEMPG, NUMSUB, ANULA, DTLAN, CONTA, "
                       "CHEQN, VALOR, EMPRESA) VALUES (1, 11, '1', 1, 101, 1, 'S', '12.03.2013', '12345', '000123', "
                       "-200, 1)",
                       "INSERT INTO DESSUB (PKEMP, NUMSUB, DTPAG, VAPAG) VALUES (1, 1, '12.02.2013', 200)"}
        << QList<int>{} << QStringList{} << false << QString() << QString() << QStringList();
}

// The month's data checks: a finding shows its listing and stops or goes on by the answer.
void TstVerificacoes::dados()
{
    // Reads the row's columns; dados then applies its SQL, snapshots, runs and compares against
    // them.
    QFETCH(QStringList, sql);
    QFETCH(QList<int>, respostas);
    QFETCH(QStringList, textos);
    QFETCH(bool, para);
    QFETCH(QString, listagem);
    QFETCH(QString, coluna);
    QFETCH(QStringList, valores);
    m_f->executa(sql);
    const QString antes = estadoDoBanco();

    UiComListagens ui;
    // Answers are dequeued one per dialog, in the order the checks ask.
    for (int a : respostas)
        ui.respostas.enqueue(ui::Answer(a));
    roda(ui, m_f->opcoes(), m_f->ambiente());

    const QStringList vistos = ui.textos();
    // Only the leading messages are compared; a run that goes on adds its result message after
    // them.
    QCOMPARE(vistos.mid(0, textos.size()), textos);
    if (para) {
        // A stopped run shows nothing after the checks' messages, writes no file and leaves the
        // snapshot as it was.
        QCOMPARE(vistos.size(), textos.size());
        QCOMPARE(m_f->arquivosGerados(), 0);
        QCOMPARE(estadoDoBanco(), antes);
    } else {
        // The message right after the checks' messages must be the result, which shows no further
        // check interrupted the run.
        QVERIFY2(ui.mensagens.at(textos.size()).caption.startsWith("Resultado"), qPrintable(vistos.join('|')));
        QCOMPARE(m_f->arquivosGerados(), 43);
    }
    // Rows without a listing also prove that no listing window was opened at all.
    if (listagem.isEmpty()) {
        QCOMPARE(ui.titulos(), QStringList());
        return;
    }
    QCOMPARE(ui.titulos(), QStringList{listagem});
    // coluna gives the listing's values as the rows carry them, e.g. "-10.00" for VALOR.
    QCOMPARE(UiComListagens::coluna(ui.listagens.first(), coluna), valores);
}

void TstVerificacoes::lancamentosComoANumeracao_data()
{
    // The SQL applied, whether the run is consolidated or per entity, and each listed posting as
    // "EVENTO CHAVE VALOR".
    QTest::addColumn<QStringList>("sql");
    QTest::addColumn<bool>("consolidado");
    QTest::addColumn<QStringList>("listados");   // EVENTO CHAVE VALOR of each posting listed

    // No line has a number yet, and the credit is 95 against the debit of 100. The check still
    // groups them as the numbering will, giving −5.00.
    QTest::newRow("ainda sem numero") << QStringList{"UPDATE CONDIA_TCE SET SEQ_SAGRES = NULL",
                                                     "UPDATE CONDIA_TCE SET CREDI = 95 WHERE SEQUENCIA = 2"}
                                      << true << QStringList{"EV1 K1 -5.00"};
    // The line without BALCO is left out, so sequence 1's debit stands alone at −100.00.
    QTest::newRow("linha sem conta fica de fora")
        << QStringList{"UPDATE CONDIA_TCE SET BALCO = NULL WHERE SEQUENCIA = 2"} << true
        << QStringList{"EV1 K1 -100.00"};
    // A trailing blank on the second key keeps the lines in separate groups, −100.00 and 100.00;
    // the listed key is trimmed, so both read K1.
    QTest::newRow("chave com branco final") << QStringList{"UPDATE CONDIA_TCE SET CHAVE = 'K1 ' WHERE SEQUENCIA = 2"}
                                            << true << QStringList{"EV1 K1 -100.00", "EV1 K1 100.00"};
    // Moves the credit line to entity 2, so the pair is split across entities.
    const QStringList duasEntidades{"UPDATE CONDIA_TCE SET UG = 2 WHERE SEQUENCIA = 2"};
    // Per-entity execution checks each entity apart, so each half is unbalanced and listed.
    QTest::newRow("duas entidades, execucao por entidade")
        << duasEntidades << false << QStringList{"EV1 K1 -100.00", "EV1 K1 100.00"};
    // Consolidated, the two halves meet again and balance, so nothing is listed.
    QTest::newRow("duas entidades, consolidado") << duasEntidades << true << QStringList{};
}

// The postings are checked as this run's numbering will make them, before it numbers them; the export that
// follows checks the same ones.
void TstVerificacoes::lancamentosComoANumeracao()
{
    QFETCH(QStringList, sql);
    QFETCH(bool, consolidado);
    QFETCH(QStringList, listados);
    m_f->executa(sql);
    UiComListagens ui;
    // Queues Ok and No twice, one pair for each run's notice and question, so both runs go on.
    for (int i = 0; i < 2; ++i)
        ui.respostas << ui::Answer::Ok << ui::Answer::No;
    // One export object clicked twice, so the second run sees the numbering the first one wrote.
    SagresExport run(m_f->ambiente(), ui);
    run.setVerificacoes(verificacoesDoMes());
    // Month 3 of the base postings; consolidado decides whether entities are checked together.
    for (int i = 0; i < 2; ++i)
        run.btnGeraArqClick(m_f->opcoes(3, consolidado));

    // Both runs went on, and the files of the export are present.
    QCOMPARE(m_f->arquivosGerados(), 43);
    if (listados.isEmpty()) {
        QCOMPARE(ui.titulos(), QStringList());
        return;
    }
    // Both runs list the same finding, so the second run checks the same postings as the first.
    QCOMPARE(ui.titulos(), (QStringList{kTituloINCLanc, kTituloINCLanc}));
    // Each listing is flattened to one "EVENTO CHAVE VALOR" line per row, so it can be compared
    // with listados.
    for (const auto &listagem : ui.listagens) {
        QStringList linhas;
        for (int i = 0; i < listagem.linhas.recordCount(); ++i)
            linhas << QStringList{listagem.linhas.valueAt(i, "EVENTO").toString().trimmed(),
                                  listagem.linhas.valueAt(i, "CHAVE").toString().trimmed(),
                                  UiComListagens::coluna(listagem, "VALOR").at(i)}
                          .join(u' ');
        QCOMPARE(linhas, listados);
    }
    // The consolidated export numbered every line: the second listing shows their numbers.
    if (consolidado)
        QVERIFY(!UiComListagens::coluna(ui.listagens.last(), "SEQ_SAGRES").contains(QString()));
}

// Every data check trips; answered "go on", each shows itself in the driver's order.
void TstVerificacoes::ordemDasVerificacoesDeDados()
{
    // Breaks one thing for each data check: empty category codes, an order without apportionment,
    // a remainder dated in the year, an unbalanced posting. kDoisCheques adds 110.00 apportioned
    // against 100.00 paid and two cheques on one order.
    m_f->executa(QStringList{"UPDATE TABCATEC SET COD_TCE = ''",
                             "INSERT INTO ORDPAG (ORDPG, ORDPGSEQ, EMPRESA, COMP, DTPAG) "
                             "VALUES (10, 7, 1, 'S', '15.03.2013')",
                             "UPDATE DESDIS SET BALCO = '32110101' WHERE FICHA = 1",
                             "UPDATE CONDIA_TCE SET CREDI = 90 WHERE SEQUENCIA = 2"}
                 + kDoisCheques);
    UiComListagens ui;
    using A = ui::Answer;
    // Nine answers for nine dialogs: No to categories, Cancel to the order and to the
    // apportionment, then Ok/No for cheques, remainders and postings. Each answer lets the run
    // continue.
    for (A a : {A::No, A::Cancel, A::Cancel, A::Ok, A::No, A::Ok, A::No, A::Ok, A::No})
        ui.respostas.enqueue(a);
    roda(ui, m_f->opcoes(), m_f->ambiente());

    // The nine messages in exactly this order fix the sequence in which the driver runs the
    // checks.
    QCOMPARE(ui.textos().mid(0, 9), (QStringList{kCategorias, kOrdens, kRateio, kCheques, kChequesPergunta, kRestos,
                                                 kRestosPergunta, kLancamentos, kLancamentosPergunta}));
    // One listing for each check that has one, in the same order as its messages.
    QCOMPARE(ui.titulos(), (QStringList{kTituloCheques, kTituloRelRestos, kTituloINCLanc}));
    // The apportionment dialog: its own caption, buttons and a way out without either.
    const ui::Message &dialogo = ui.mensagens.at(1);
    // The apportionment dialog, the second message, has its own caption, an Information icon,
    // custom Yes/No labels and a close button. Closing is what the Cancel answer stands for.
    QCOMPARE(dialogo.caption, QString("DIARIO TCE"));
    QCOMPARE(dialogo.icon, ui::Icon::Information);
    QCOMPARE(dialogo.buttons, ui::Buttons::YesNo);
    QCOMPARE(dialogo.yesText, QString("&Vou efetuar!"));
    QCOMPARE(dialogo.noText, QString("&Já efetuei!"));
    QVERIFY(dialogo.closable);
    // The categories question offers plain Yes/No.
    QCOMPARE(ui.mensagens.at(0).buttons, ui::Buttons::YesNo);
    // The fifth message, the cheques question, uses the Information icon.
    QCOMPARE(ui.mensagens.at(4).icon, ui::Icon::Information);
    QCOMPARE(m_f->arquivosGerados(), 43);

    // Listings carry the client header; the postings listing shades every other row, in two columns.
    const auto *inc = ui.listagem(kTituloINCLanc);
    // The first printed page of the postings listing carries the client header and the exercise
    // year. It shows the amount with a decimal comma, −10,00, while the column value reads −10.00.
    const report::Page &pagina = inc->documento.pages.at(0);
    QVERIFY(pagina.contains("Exercício: 2013"));
    QVERIFY(pagina.contains("PREFEITURA MUNICIPAL DE SANTA RITA DO GURGUÉIA"));
    QVERIFY(pagina.contains("06.553.754/0001-55"));
    QVERIFY(pagina.contains("-10,00"));
    // The cheques listing carries its own title but no exercise line.
    QVERIFY(ui.listagem(kTituloCheques)
                ->documento.pages.at(0)
                .contains("Inconsistencias para Exportação de Arquivos para o SAGRES"));
    QVERIFY(!ui.listagem(kTituloCheques)->documento.pages.at(0).contains("Exercício: 2013"));
}

// The cheques check takes the entity of each run; nothing is left over from an earlier run.
void TstVerificacoes::chequesPelaEntidadeDaExecucao()
{
    // Paid 110.00 matches the 60 + 50 apportioned, so the cheques check is the only one that can
    // report.
    m_f->executa(kDoisCheques);
    m_f->executa({"UPDATE DESSUB SET VAPAG = 110"});
    UiComListagens ui;
    // One export object for four runs, to show a listing does not come back from an earlier run.
    SagresExport run(m_f->ambiente(), ui);
    run.setVerificacoes(verificacoesDoMes());

    ExportOptions o = m_f->opcoes(3, false);
    // The order belongs to entity 1, so a run for entity 2 finds nothing.
    o.empresa = 2;
    run.btnGeraArqClick(o);
    QCOMPARE(ui.titulos(), QStringList());

    // With no entity set the run covers all entities and lists the order.
    o.empresa.reset();
    run.btnGeraArqClick(o);
    QCOMPARE(ui.titulos(), QStringList{kTituloCheques});

    // Entity 2 again lists nothing new, so the earlier finding is not reused.
    o.empresa = 2;
    run.btnGeraArqClick(o);
    QCOMPARE(ui.titulos(), QStringList{kTituloCheques});

    // Entity 1 lists the order again, and its EMPRESA column holds only 1.
    o.empresa = 1;
    run.btnGeraArqClick(o);
    QCOMPARE(ui.titulos(), (QStringList{kTituloCheques, kTituloCheques}));
    QCOMPARE(UiComListagens::coluna(ui.listagens.last(), "EMPRESA"), QStringList{"1"});
}

void TstVerificacoes::unidadesDuplicadasEmJaneiro_data()
{
    // The answer to the duplicates question and whether that answer stops the January run.
    QTest::addColumn<int>("resposta");
    QTest::addColumn<bool>("para");
    QTest::newRow("interrompe") << int(ui::Answer::Yes) << true;
    QTest::newRow("continua") << int(ui::Answer::No) << false;
}

// A unit used by two entities (with a commitment of the other entity), and a unit with two managers.
void TstVerificacoes::unidadesDuplicadasEmJaneiro()
{
    QFETCH(int, resposta);
    QFETCH(bool, para);
    // Ficha 3 puts entity 2 on unit 0200101, which entity 1 uses. Commitment 202, of ficha 2
    // (entity 2), names 0200101 as its former unit. A third manager gives unit 10011 a second
    // manager.
    m_f->executa({"INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA) VALUES (3, 2, '0200101', 'N')",
                  "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, CATEC, CODLO_ANT) "
                  "VALUES (2, 202, 2, 1, '05.01.2013', 50, '3.3.90.30.01', '0200101')",
                  "INSERT INTO ROZOV_GESTOR (CODIGO, CODIGO_AG, UNIDADE, DTINI) VALUES (3, 1, '10011', '01.01.2013')"});
    const QString antes = estadoDoBanco();
    UiComListagens ui;
    // Ok closes the duplicates notice, and the row's answer goes to the question.
    ui.respostas << ui::Answer::Ok << ui::Answer(resposta);
    // Month 1: only the January run looks for duplicate units.
    roda(ui, m_f->opcoes(1), m_f->ambiente());

    QCOMPARE(ui.textos().mid(0, 2), (QStringList{kDuplicadas, kDuplicadasPergunta}));
    QCOMPARE(ui.titulos(), (QStringList{kTituloRelUNIDADE, kTituloRelFICHA}));
    QCOMPARE(ui.aguardes, 0);

    const auto *unidades = ui.listagem(kTituloRelUNIDADE);
    QStringList linhas;
    // Each row becomes "CODLO EMPENHO ENTIDADE ACAO CPF". The list is sorted so the comparison
    // does not depend on the listing's order.
    for (int i = 0; i < unidades->linhas.recordCount(); ++i) {
        QStringList campos;
        for (const char *c : {"CODLO", "EMPENHO", "ENTIDADE", "ACAO", "CPF"})
            campos << unidades->linhas.valueAt(i, QString::fromLatin1(c)).toString();
        linhas << campos.join(u' ');
    }
    linhas.sort();
    // Commitment 202 is the only row marked CORRIJIR; rows with EMPENHO 0 stand for the units'
    // fichas and managers.
    QCOMPARE(linhas, (QStringList{"0100101 0 2 OK 111.444.777-35", "0100101 0 2 OK 529.982.247-25",
                                  "0200101 0 1 OK 529.982.247-25", "0200101 0 2 OK 529.982.247-25",
                                  "0200101 202 2 CORRIJIR 529.982.247-25"}));
    // Every other row shaded: five rows, two shades.
    const auto &itens = unidades->documento.pages.at(0).items;
    // Counting the box items on the page shows the alternate shading: five rows give boxes behind
    // the second and fourth.
    QCOMPARE(std::count_if(itens.begin(), itens.end(),
                           [](const report::Item &i) { return std::holds_alternative<report::BoxItem>(i); }),
             2);
    QVERIFY(unidades->documento.pages.at(0).contains("CORRIJIR"));

    const auto *fichas = ui.listagem(kTituloRelFICHA);
    // The fichas listing is ordered by unit: ficha 2 under 0100101, then fichas 1 and 3 under
    // 0200101.
    QCOMPARE(UiComListagens::coluna(*fichas, "CODLO"), (QStringList{"0100101", "0200101", "0200101"}));
    QCOMPARE(UiComListagens::coluna(*fichas, "FICHA"), (QStringList{"2", "1", "3"}));
    QVERIFY(fichas->documento.pages.at(0).contains("LISTA DE FICHAS PARA UNIDADE:"));

    // Stopping writes nothing and leaves January's preparation undone; going on writes all 43
    // files.
    if (para) {
        QCOMPARE(m_f->arquivosGerados(), 0);
        QCOMPARE(estadoDoBanco(), antes);
    } else {
        QCOMPARE(m_f->arquivosGerados(), 43);
    }
}

void TstVerificacoes::janeiroSemDuplicadas()
{
    // The base data in January has one unit per entity and one manager per unit, so no listing
    // opens and the result comes first.
    UiComListagens ui;
    roda(ui, m_f->opcoes(1), m_f->ambiente());
    QCOMPARE(ui.titulos(), QStringList());
    QVERIFY2(ui.mensagens.first().caption.startsWith("Resultado"), qPrintable(ui.textos().join('|')));
    QCOMPARE(ui.aguardes, 0);
}

void TstVerificacoes::verificarUnidades_data()
{
    // The SQL applied, the listings expected to open, and the messages expected, all compared in
    // full.
    QTest::addColumn<QStringList>("sql");
    QTest::addColumn<QStringList>("titulos");
    QTest::addColumn<QStringList>("textos");

    // Nothing to report: only the closing message.
    QTest::newRow("nada a corrigir") << QStringList{} << QStringList{} << QStringList{kNenhuma};
    // A commitment of 2012 still to pay on 1 January 2013, whose unit is gone.
    QTest::newRow("restos de unidade inexistente")
        << QStringList{"INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, CATEC, CODLO_ANT) "
                       "VALUES (3, 303, 1, 1, '15.06.2012', 70, '3.3.90.30.01', '0900101')"}
        << QStringList{kTituloRelErro} << QStringList{kNenhuma};
    // Ficha 3 gives unit 0200101 to entity 2 as well, which opens both duplicate listings and the
    // duplicates message.
    QTest::newRow("unidade em duas entidades")
        << QStringList{"INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA) VALUES (3, 2, '0200101', 'N')"}
        << QStringList{kTituloRelUNIDADE, kTituloRelFICHA} << QStringList{kDuplicadas};
}

// "Verificar Unid. Orçamentária", outside a run.
void TstVerificacoes::verificarUnidades()
{
    QFETCH(QStringList, sql);
    QFETCH(QStringList, titulos);
    QFETCH(QStringList, textos);
    m_f->executa(sql);
    UiComListagens ui;
    // Called directly with the environment and UI, without an export object or options.
    BitVerificacaoClick(m_f->ambiente(), ui);

    QCOMPARE(ui.textos(), textos);
    QCOMPARE(ui.titulos(), titulos);
    QCOMPARE(ui.aguardes, 0);
    // Checked only when the error listing was opened: CHAVE holds commitment 303, VALOR the unit
    // it names, and ERRO the reason.
    if (const auto *erros = ui.listagem(kTituloRelErro)) {
        QCOMPARE(UiComListagens::coluna(*erros, "CHAVE"), QStringList{"303"});
        QCOMPARE(UiComListagens::coluna(*erros, "VALOR"), QStringList{"0900101"});
        QCOMPARE(UiComListagens::coluna(*erros, "ERRO"),
                 QStringList{"CÓDIGO DA UNIDADE ORÇAMENTÁRIA INEXISTENTE NO EXERCÍCIO ATUAL"});
        QVERIFY(erros->documento.pages.at(0).contains("ALTERE O EMPENHO DE RESTOS A PAGAR INFORMANDO UMA UNIDADE "
                                                      "EXISTENTE"));
    }
}

// Creates the application object and runs every private slot of the class. The moc include follows
// because the Q_OBJECT class is declared in this source.
QTEST_MAIN(TstVerificacoes)
#include "tst_verificacoes.moc"
