#include "ExportFixture.h"
#include "sagres_export/Renumeracao.h"

#include <QtTest>
#include <map>

using namespace sagres;

namespace {

// March 2013 journal lines with stale numbers (999), and one line of February numbered 55.
//   A: type 1, 05.03, E01/A1, entity 1: five lines (IE 1, 2, 3: one type band), two of them under the cash
//      account's prefix, and a line without account; its first two lines have no history, the others do;
//   B: type 1, 06.03, E02/B1, entity 1: every account nets to zero;
//   C: type 1, 08.03, E04/D1, entity 2: no history;
//   D: type 2, 05.03, E01/A1, entity 1: a history of more than 150 characters with a line break;
//   E: type 3, 07.03, E03/C1, entity 1: exported only in December.
const char *const kLancamentos[] = {
    "INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (1, 'PREFEITURA')",
    "INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (2, 'CÂMARA')",
    "INSERT INTO CONDIA_TCE (SEQUENCIA, IE, DATAE, EVENTO, CHAVE, BALCO, CREDI, DEBIT, DISCRI, UG, SEQ_SAGRES) "
    "VALUES (1, 1, '05.03.2013', 'E01', 'A1', '111110602', 0, 100, NULL, 1, 999)",
    "INSERT INTO CONDIA_TCE (SEQUENCIA, IE, DATAE, EVENTO, CHAVE, BALCO, CREDI, DEBIT, DISCRI, UG, SEQ_SAGRES) "
    "VALUES (2, 1, '05.03.2013', 'E01', 'A1', '622130400', 100, 0, '  ', 1, 999)",
    "INSERT INTO CONDIA_TCE (SEQUENCIA, IE, DATAE, EVENTO, CHAVE, BALCO, CREDI, DEBIT, DISCRI, UG, SEQ_SAGRES) "
    "VALUES (3, 2, '05.03.2013', 'E01', 'A1', '111110100', 0, 30, 'Pagamento de fornecedor', 1, 999)",
    "INSERT INTO CONDIA_TCE (SEQUENCIA, IE, DATAE, EVENTO, CHAVE, BALCO, CREDI, DEBIT, DISCRI, UG, SEQ_SAGRES) "
    "VALUES (4, 3, '05.03.2013', 'E01', 'A1', '11111010001', 0, 20, 'Pagamento de fornecedor', 1, 999)",
    "INSERT INTO CONDIA_TCE (SEQUENCIA, IE, DATAE, EVENTO, CHAVE, BALCO, CREDI, DEBIT, DISCRI, UG, SEQ_SAGRES) "
    "VALUES (5, 1, '05.03.2013', 'E01', 'A1', '218810101', 50, 0, 'Pagamento de fornecedor', 1, 999)",
    "INSERT INTO CONDIA_TCE (SEQUENCIA, IE, DATAE, EVENTO, CHAVE, BALCO, CREDI, DEBIT, DISCRI, UG, SEQ_SAGRES) "
    "VALUES (12, 1, '05.03.2013', 'E01', 'A1', NULL, 1, 0, 'SEM CONTA', 1, 999)",
    "INSERT INTO CONDIA_TCE (SEQUENCIA, IE, DATAE, EVENTO, CHAVE, BALCO, CREDI, DEBIT, DISCRI, UG, SEQ_SAGRES) "
    "VALUES (8, 1, '06.03.2013', 'E02', 'B1', '111110602', 5, 5, 'ESTORNO', 1, 999)",
    "INSERT INTO CONDIA_TCE (SEQUENCIA, IE, DATAE, EVENTO, CHAVE, BALCO, CREDI, DEBIT, DISCRI, UG, SEQ_SAGRES) "
    "VALUES (9, 1, '06.03.2013', 'E02', 'B1', '622130400', 0.001, 0, 'ESTORNO', 1, 999)",
    "INSERT INTO CONDIA_TCE (SEQUENCIA, IE, DATAE, EVENTO, CHAVE, BALCO, CREDI, DEBIT, DISCRI, UG, SEQ_SAGRES) "
    "VALUES (13, 1, '08.03.2013', 'E04', 'D1', '111110602', 0, 40, NULL, 2, 999)",
    "INSERT INTO CONDIA_TCE (SEQUENCIA, IE, DATAE, EVENTO, CHAVE, BALCO, CREDI, DEBIT, DISCRI, UG, SEQ_SAGRES) "
    "VALUES (14, 1, '08.03.2013', 'E04', 'D1', '622130400', 40, 0, '   ', 2, 999)",
    "INSERT INTO CONDIA_TCE (SEQUENCIA, IE, DATAE, EVENTO, CHAVE, BALCO, CREDI, DEBIT, DISCRI, UG, SEQ_SAGRES) "
    "VALUES (6, 5, '05.03.2013', 'E01', 'A1', '111110602', 0, 10, "
    "LPAD('', 145, 'a') || ASCII_CHAR(13) || ASCII_CHAR(10) || 'bbbbbbbbbb', 1, 999)",
    "INSERT INTO CONDIA_TCE (SEQUENCIA, IE, DATAE, EVENTO, CHAVE, BALCO, CREDI, DEBIT, DISCRI, UG, SEQ_SAGRES) "
    "VALUES (7, 5, '05.03.2013', 'E01', 'A1', '411210100', 10, 0, "
    "LPAD('', 145, 'a') || ASCII_CHAR(13) || ASCII_CHAR(10) || 'bbbbbbbbbb', 1, 999)",
    "INSERT INTO CONDIA_TCE (SEQUENCIA, IE, DATAE, EVENTO, CHAVE, BALCO, CREDI, DEBIT, DISCRI, UG, SEQ_SAGRES) "
    "VALUES (10, 40, '07.03.2013', 'E03', 'C1', '111110602', 0, 7, 'ENCERRAMENTO', 1, 999)",
    "INSERT INTO CONDIA_TCE (SEQUENCIA, IE, DATAE, EVENTO, CHAVE, BALCO, CREDI, DEBIT, DISCRI, UG, SEQ_SAGRES) "
    "VALUES (11, 40, '07.03.2013', 'E03', 'C1', '622130400', 7, 0, 'ENCERRAMENTO', 1, 999)",
    "INSERT INTO CONDIA_TCE (SEQUENCIA, IE, DATAE, EVENTO, CHAVE, BALCO, CREDI, DEBIT, DISCRI, UG, SEQ_SAGRES) "
    "VALUES (15, 1, '10.02.2013', 'E05', 'F1', '111110602', 0, 1, 'FEVEREIRO', 1, 55)",
    // December: a posting of type 3 and one without type.
    "INSERT INTO CONDIA_TCE (SEQUENCIA, IE, DATAE, EVENTO, CHAVE, BALCO, CREDI, DEBIT, DISCRI, UG) "
    "VALUES (20, 40, '10.12.2013', 'E09', 'Z1', '111110602', 0, 9, 'ENCERRAMENTO', 1)",
    "INSERT INTO CONDIA_TCE (SEQUENCIA, IE, DATAE, EVENTO, CHAVE, BALCO, CREDI, DEBIT, DISCRI, UG) "
    "VALUES (21, 40, '10.12.2013', 'E09', 'Z1', '622130400', 9, 0, 'ENCERRAMENTO', 1)",
    "INSERT INTO CONDIA_TCE (SEQUENCIA, IE, DATAE, EVENTO, CHAVE, BALCO, CREDI, DEBIT, DISCRI, UG) "
    "VALUES (22, NULL, '11.12.2013', 'E09', 'Z2', '111110602', 0, 3, 'SEM TIPO', 1)",
    "INSERT INTO CONDIA_TCE (SEQUENCIA, IE, DATAE, EVENTO, CHAVE, BALCO, CREDI, DEBIT, DISCRI, UG) "
    "VALUES (23, NULL, '11.12.2013', 'E09', 'Z2', '622130400', 3, 0, 'SEM TIPO', 1)",
    "ALTER SEQUENCE GEN_CONPLA_SAGRES_ID RESTART WITH 100",
};

QByteArray campo(const QByteArray &texto, int largura)
{
    return texto.left(largura) + QByteArray(largura - qMin(int(texto.size()), largura), ' ');
}

QByteArray cabecalho(const char *numero, const char *data, char tipo, const QByteArray &historico)
{
    return QByteArray("000000") + numero + data + "1" + tipo + campo(historico, 150) + "000000\r\n";
}

QByteArray item(const char *numero, const char *conta, char lado, const char *valor)
{
    return QByteArray("000000") + numero + conta + lado + valor + "000000\r\n";
}

const QByteArray kSemHistorico = QString("HISTÓRICO NÃO INFORMADO").toLatin1();
const QByteArray kLongo = QByteArray(145, 'A') + "BBB";   // cut at 150, then the line break goes

}

class TstRenumeracao : public ExportTest {
    Q_OBJECT

    void insereLinhas(ExportFixture &f) override;

private slots:
    void numeracao_data();
    void numeracao();
    void umaLeituraDoGerador();
    void brancosNoFimSaoOutraChave();
    void arquivos_data();
    void arquivos();
    void mesSemLancamentos();
    void lancamentosQueSeAnulam();
    void valorQueNaoCabeParaOArquivo();
    void falhaNoMeioDaNumeracaoNaoMudaNada();

private:
    std::map<qint64, QVariant> numeros();
    void roda(UiComListagens &ui, const ExportOptions &o);
};

void TstRenumeracao::insereLinhas(ExportFixture &f)
{
    f.insere(kLancamentos);
}

// SEQUENCIA -> SEQ_SAGRES (invalid for NULL).
std::map<qint64, QVariant> TstRenumeracao::numeros()
{
    std::map<qint64, QVariant> n;
    db::Query q(m_f->conexao(), QStringLiteral("SELECT SEQUENCIA, SEQ_SAGRES FROM CONDIA_TCE ORDER BY 1"));
    q.execute();
    while (q.next())
        n[q.integer(0)] = q.isNull(1) ? QVariant() : QVariant(q.integer(1));
    return n;
}

void TstRenumeracao::roda(UiComListagens &ui, const ExportOptions &o)
{
    SagresExport run(m_f->ambiente(), ui);
    run.btnGeraArqClick(o);
}

void TstRenumeracao::numeracao_data()
{
    QTest::addColumn<bool>("consolidado");
    QTest::addColumn<QList<qint64>>("esperado");   // SEQ_SAGRES of lines 1 to 15, 0 for NULL
    // Sorted by type, date, event, key: A 101, B 102, C 103 (entity 2), D 104, E 105.
    QTest::newRow("consolidado") << true << QList<qint64>{101, 101, 101, 101, 101, 104, 104, 102,
                                                          102, 105, 105, 0,   103, 103, 55};
    // An entity run clears the month of every entity and numbers its own lines only.
    QTest::newRow("entidade") << false
                              << QList<qint64>{101, 101, 101, 101, 101, 103, 103, 102, 102, 104, 104, 0, 0, 0, 55};
}

void TstRenumeracao::numeracao()
{
    QFETCH(bool, consolidado);
    QFETCH(QList<qint64>, esperado);
    UiComListagens ui;
    roda(ui, m_f->opcoes(3, consolidado));

    const auto n = numeros();
    for (qint64 s = 1; s <= 15; ++s)
        QCOMPARE(n.at(s).isValid() ? n.at(s).toLongLong() : 0, esperado.at(int(s - 1)));
    QVERIFY(!n.at(20).isValid());   // other months untouched
    QVERIFY(ui.rotulos.contains("29. [NUMERANDO LANÇAMENTOS] LANCAMENTO CONTABIL"));
    QVERIFY(ui.rotulos.contains("29. LANCAMENTO CONTABIL"));

    // A second run draws fresh, higher numbers.
    UiComListagens outra;
    roda(outra, m_f->opcoes(3, consolidado));
    QCOMPARE(numeros().at(1).toLongLong(), consolidado ? 106 : 105);
}

// The month's numbers drawn at once are those that one draw per posting group gives (the numbers of the
// "numeracao" rows), and the generator ends where those draws would leave it.
void TstRenumeracao::umaLeituraDoGerador()
{
    const Numeracao n = numeraLancamentos(m_f->conexao(), QDate(2013, 3, 1), QDate(2013, 3, 31), std::nullopt);
    QCOMPARE(n.lancamentos, 5);
    QCOMPARE(n.linhas, 13);
    const auto s = numeros();
    QCOMPARE(s.at(1).toLongLong(), 101);
    QCOMPARE(s.at(10).toLongLong(), 105);
    QCOMPARE(db::one<qint64>(m_f->conexao(), "SELECT GEN_ID(GEN_CONPLA_SAGRES_ID, 0) FROM RDB$DATABASE"), 105);
}

// Keys that differ only by trailing blanks are different postings, each with one number however the
// database interleaves them (it sorts them as equal).
void TstRenumeracao::brancosNoFimSaoOutraChave()
{
    m_f->executa({"DELETE FROM CONDIA_TCE"});
    const char *const chaves[] = {"'K1'", "'K1 '", "'K1'", "'K1 '", "'K1  '", "'K1'"};
    const char *const eventos[] = {"'E'", "'E'", "'E '", "'E'", "'E'", "'E '"};
    for (int i = 0; i < 6; ++i)
        m_f->conexao().execute(QStringLiteral("INSERT INTO CONDIA_TCE (SEQUENCIA, IE, DATAE, EVENTO, CHAVE, BALCO, "
                                              "CREDI, DEBIT, UG) VALUES (%1, 1, '05.03.2013', %2, %3, '111110602', "
                                              "1, 0, 1)")
                                   .arg(i + 1)
                                   .arg(eventos[i], chaves[i]));
    const Numeracao n = numeraLancamentos(m_f->conexao(), QDate(2013, 3, 1), QDate(2013, 3, 31), std::nullopt);
    // Postings: (E, K1) line 1; (E, K1 ) lines 2 and 4; (E , K1) lines 3 and 6; (E, K1  ) line 5.
    QCOMPARE(n.lancamentos, 4);
    const auto s = numeros();
    QCOMPARE(s.at(2), s.at(4));
    QCOMPARE(s.at(3), s.at(6));
    const QSet<qint64> distintos{s.at(1).toLongLong(), s.at(2).toLongLong(), s.at(3).toLongLong(),
                                 s.at(5).toLongLong()};
    QCOMPARE(distintos, (QSet<qint64>{101, 102, 103, 104}));
}

void TstRenumeracao::arquivos_data()
{
    QTest::addColumn<int>("mes");
    QTest::addColumn<bool>("consolidado");
    QTest::addColumn<QString>("prefixo");
    QTest::addColumn<QByteArray>("lancamentos");
    QTest::addColumn<QByteArray>("itens");

    // B nets to zero on every account: no header and no items. E is of type 3: not in March.
    const QByteArray a = cabecalho("00000101", "05032013", '1', "PAGAMENTO DE FORNECEDOR");
    const QByteArray aItens = item("00000101", "11111060200000", '1', "0000000000100,00")
                              + item("00000101", "11111990000000", '1', "0000000000050,00")
                              + item("00000101", "21881010100000", '2', "0000000000050,00")
                              + item("00000101", "62213040000000", '2', "0000000000100,00");
    QTest::newRow("marco consolidado") << 3 << true << "20011032013"
                                       << a + cabecalho("00000103", "08032013", '1', kSemHistorico)
                                              + cabecalho("00000104", "05032013", '2', kLongo)
                                       << aItens + item("00000103", "11111060200000", '1', "0000000000040,00")
                                              + item("00000103", "62213040000000", '2', "0000000000040,00")
                                              + item("00000104", "11111060200000", '1', "0000000000010,00")
                                              + item("00000104", "41121010000000", '2', "0000000000010,00");
    QTest::newRow("marco entidade") << 3 << false << "20011032013" << a + cabecalho("00000103", "05032013", '2', kLongo)
                                    << aItens + item("00000103", "11111060200000", '1', "0000000000010,00")
                                           + item("00000103", "41121010000000", '2', "0000000000010,00");
    QTest::newRow("dezembro: tipos 3 e 0")
        << 12 << true << "20011122013"
        << cabecalho("00000101", "11122013", '0', "SEM TIPO") + cabecalho("00000102", "10122013", '3', "ENCERRAMENTO")
        << item("00000101", "11111060200000", '1', "0000000000003,00")
               + item("00000101", "62213040000000", '2', "0000000000003,00")
               + item("00000102", "11111060200000", '1', "0000000000009,00")
               + item("00000102", "62213040000000", '2', "0000000000009,00");
}

// Files 29 and 30 agree with the numbers given: one header per number, its items under the same number.
void TstRenumeracao::arquivos()
{
    QFETCH(int, mes);
    QFETCH(bool, consolidado);
    QFETCH(QString, prefixo);
    QFETCH(QByteArray, lancamentos);
    QFETCH(QByteArray, itens);
    UiComListagens ui;
    roda(ui, m_f->opcoes(mes, consolidado));

    QCOMPARE(m_f->arquivo("LancamentoContabil.txt", prefixo), lancamentos);
    QCOMPARE(m_f->arquivo("LancamentoContabilItem.txt", prefixo), itens);
    QCOMPARE(ui.linha("LancamentoContabil.txt")->estado, Estado::Sucesso);
    QCOMPARE(ui.textos().value(0), QString("Arquivos Gerados Com Sucesso!"));
}

void TstRenumeracao::mesSemLancamentos()
{
    UiComListagens ui;
    roda(ui, m_f->opcoes(5));
    QCOMPARE(m_f->arquivo("LancamentoContabil.txt", "20011052013"), QByteArray());
    QCOMPARE(m_f->arquivo("LancamentoContabilItem.txt", "20011052013"), QByteArray());
    QCOMPARE(ui.linha("LancamentoContabil.txt")->estado, Estado::NadaEncontrado);
    QCOMPARE(ui.linha("LancamentoContabilItem.txt")->estado, Estado::NadaEncontrado);
    QCOMPARE(numeros().at(1).toLongLong(), 999);
}

// Postings that all net to zero: no header and no item; the month had postings to export all the same.
void TstRenumeracao::lancamentosQueSeAnulam()
{
    const char *const linhas[] = {
        "DELETE FROM CONDIA_TCE",
        "INSERT INTO CONDIA_TCE (SEQUENCIA, IE, DATAE, EVENTO, CHAVE, BALCO, CREDI, DEBIT, DISCRI, UG) "
        "VALUES (41, 1, '05.03.2013', 'E01', 'A1', '622130400', 0, 10, 'ANULADO', 1)",
        "INSERT INTO CONDIA_TCE (SEQUENCIA, IE, DATAE, EVENTO, CHAVE, BALCO, CREDI, DEBIT, DISCRI, UG) "
        "VALUES (42, 1, '05.03.2013', 'E01', 'A1', '622130400', 10, 0, 'ANULADO', 1)",
    };
    for (const char *sql : linhas)
        m_f->conexao().execute(QString::fromUtf8(sql));
    UiComListagens ui;
    roda(ui, m_f->opcoes(3, true));

    QCOMPARE(m_f->arquivo("LancamentoContabil.txt"), QByteArray());
    QCOMPARE(m_f->arquivo("LancamentoContabilItem.txt"), QByteArray());
    QCOMPARE(ui.linha("LancamentoContabil.txt")->estado, Estado::NadaEncontrado);
    QCOMPARE(ui.linha("LancamentoContabilItem.txt")->estado, Estado::NadaEncontrado);
    QCOMPARE(ui.textos().value(0), QString("Arquivos Gerados Com Sucesso!"));
}

// A month's sum of 19.999.999.999.999,98 on one account does not fit its 16 characters: file 30 leaves that
// item out, with an error row naming it, never writing it cut, and goes on with the next items. A posting
// stamped in the evening of the month's last day is the month's.
void TstRenumeracao::valorQueNaoCabeParaOArquivo()
{
    const char *const linhas[] = {
        "DELETE FROM CONDIA_TCE",
        "INSERT INTO CONDIA_TCE (SEQUENCIA, IE, DATAE, EVENTO, CHAVE, BALCO, CREDI, DEBIT, DISCRI, UG) "
        "VALUES (31, 1, '05.03.2013', 'E01', 'A1', '111110602', 0, 10, 'GRANDE', 1)",
        "INSERT INTO CONDIA_TCE (SEQUENCIA, IE, DATAE, EVENTO, CHAVE, BALCO, CREDI, DEBIT, DISCRI, UG) "
        "VALUES (32, 1, '05.03.2013', 'E01', 'A1', '218810101', 9999999999999.99, 0, 'GRANDE', 1)",
        "INSERT INTO CONDIA_TCE (SEQUENCIA, IE, DATAE, EVENTO, CHAVE, BALCO, CREDI, DEBIT, DISCRI, UG) "
        "VALUES (33, 1, '05.03.2013', 'E01', 'A1', '218810101', 9999999999999.99, 0, 'GRANDE', 1)",
        "INSERT INTO CONDIA_TCE (SEQUENCIA, IE, DATAE, EVENTO, CHAVE, BALCO, CREDI, DEBIT, DISCRI, UG) "
        "VALUES (34, 1, '05.03.2013', 'E01', 'A1', '622130400', 5, 0, 'GRANDE', 1)",
        "INSERT INTO CONDIA_TCE (SEQUENCIA, IE, DATAE, EVENTO, CHAVE, BALCO, CREDI, DEBIT, DISCRI, UG) "
        "VALUES (35, 1, '31.03.2013 23:30:00', 'E02', 'B1', '111110602', 0, 7, 'ULTIMO DIA', 1)",
        "INSERT INTO CONDIA_TCE (SEQUENCIA, IE, DATAE, EVENTO, CHAVE, BALCO, CREDI, DEBIT, DISCRI, UG) "
        "VALUES (36, 1, '31.03.2013 23:30:00', 'E02', 'B1', '622130400', 7, 0, 'ULTIMO DIA', 1)",
    };
    for (const char *sql : linhas)
        m_f->conexao().execute(QString::fromUtf8(sql));
    UiComListagens ui;
    roda(ui, m_f->opcoes(3, true));

    QCOMPARE(m_f->arquivo("LancamentoContabil.txt"),
             cabecalho("00000101", "05032013", '1', "GRANDE") + cabecalho("00000102", "31032013", '1', "ULTIMO DIA"));
    QCOMPARE(m_f->arquivo("LancamentoContabilItem.txt"),
             item("00000101", "11111060200000", '1', "0000000000010,00")
                 + item("00000101", "62213040000000", '2', "0000000000005,00")
                 + item("00000102", "11111060200000", '1', "0000000000007,00")
                 + item("00000102", "62213040000000", '2', "0000000000007,00"));
    QCOMPARE(ui.linha("LancamentoContabilItem.txt")->estado, Estado::ComErro);
    std::vector<LinhaErro> erros;
    std::copy_if(ui.erros.begin(), ui.erros.end(), std::back_inserter(erros),
                 [](const LinhaErro &l) { return l.SEQ == 30; });
    QCOMPARE(erros.size(), size_t(1));
    const LinhaErro &e = erros.front();
    QCOMPARE(e.TIPO, QStringLiteral("LANCAMENTO CONTABIL ITEM"));
    QCOMPARE(e.ID, QStringLiteral("(101) (218810101)"));
    QCOMPARE(e.ERRO, QStringLiteral("VALOR 19999999999999,98 NÃO CABE NAS 16 POSIÇÕES"));
    QCOMPARE(e.SOLUCAO, QStringLiteral("CONFIRA OS LANÇAMENTOS DO MÊS NO MODULO DIARIO/RAZAO"));
}

// A line that refuses its number half-way: the month keeps its former numbers and the run ends with the
// database's message, leaving no file 29.
void TstRenumeracao::falhaNoMeioDaNumeracaoNaoMudaNada()
{
    m_f->executa({"CREATE EXCEPTION E_NUMERO_RECUSADO 'numero recusado pela linha 6'",
                  "CREATE TRIGGER TRG_TESTE_RECUSA FOR CONDIA_TCE ACTIVE BEFORE UPDATE POSITION 0 AS BEGIN "
                  "IF (NEW.SEQUENCIA = 6 AND NEW.SEQ_SAGRES IS NOT NULL) THEN EXCEPTION E_NUMERO_RECUSADO; END"});
    const auto antes = numeros();
    UiComListagens ui = exporta(m_f->opcoes());

    QCOMPARE(numeros(), antes);
    QCOMPARE(ui.textos().size(), 1);
    QVERIFY2(ui.textos().first().contains("numero recusado pela linha 6"), qPrintable(ui.textos().first()));
    QVERIFY(ui.textos().first().startsWith("Erro ao gerar o arquivo 29. LANCAMENTO CONTABIL"));
    QCOMPARE(ui.mensagens.first().icon, ui::Icon::Error);
    // The failed file is not put in place: no file 29 that looks finished.
    QCOMPARE(m_f->arquivo("LancamentoContabil.txt"), QByteArray("<ausente>"));
    QCOMPARE(m_f->arquivo("LancamentoContabilItem.txt"), QByteArray("<ausente>"));
}

QTEST_MAIN(TstRenumeracao)
#include "tst_renumeracao.moc"
