/*
 * Checks the fixed-width field formatting of the SAGRES export and the helpers around it, with one
 * Qt test slot per concern. The data-driven slots pair a field built by a factory such as numerico
 * or valor with a database value and the exact text expected. The test slot formats that value and
 * checks both the text and that it fills the field's width. Further slots cover numbers that do
 * not fit, the record layout's numbering check and the commitment-number formatting. The rest
 * check the output file's encoding and counters, the error log's deduplication and cuts, and the
 * size text in Kb.
 */
#include "sagres_export/ListaStatus.h"
#include "sagres_export/LogErros.h"
#include "sagres_export/SagresArquivo.h"
#include "sagres_export/SagresCampos.h"

#include <QTemporaryDir>
#include <QtTest>
#include <stdexcept>

using namespace sagres;

// Registering both types lets them serve as test-data columns through QTest::addColumn and QFETCH.
Q_DECLARE_METATYPE(sagres::Campo)
Q_DECLARE_METATYPE(sagres::Registro)

class TstSagresCampos : public QObject {
    Q_OBJECT

private slots:
    void campos_data();
    void campos();
    void numeroQueNaoCabe_data();
    void numeroQueNaoCabe();
    void numeracao_data();
    void numeracao();
    void formataEmpenho_data();
    void formataEmpenho();
    void arquivo();
    void arquivoNaoCriado();
    void logUmaVezPorTipoChaveEErro();
    void tamanho_data();
    void tamanho();
};

void TstSagresCampos::campos_data()
{
    QTest::addColumn<Campo>("campo");
    QTest::addColumn<db::Value>("valor");
    QTest::addColumn<QString>("idioma");   // of the machine: the fields do not depend on it
    QTest::addColumn<QString>("esperado");
    const QString v = QStringLiteral("pt_BR");

    QTest::newRow("moldura") << moldura() << db::Value() << v << "000000";
    QTest::newRow("ano") << ano() << db::Value() << v << "2013";
    // The dot of "1.234" is dropped, and the four digits 1234 are padded on the left with one zero
    // to fill the width of 5.
    QTest::newRow("numerico") << numerico(5, "X") << db::Value("1.234") << v << "01234";
    // Eleven characters go into a width of nine: dropping the two leading zeros leaves 123456789,
    // which fits, so the value is not refused.
    QTest::newRow("numerico zeros a esquerda cedem")
        << numerico(9, "X") << db::Value("00123456789") << v << "123456789";
    // A numerico field keeps no sign: -12 is written as 12, padded to 00012.
    QTest::newRow("numerico hifen some") << numerico(5, "X") << db::Value("-12") << v << "00012";
    QTest::newRow("numerico inteiro") << numerico(6, "X") << db::Value(201) << v << "000201";
    QTest::newRow("numerico inteiro negativo") << numerico(4, "X") << db::Value(-7) << v << "0007";
    // A sinal field writes the minus first and pads with zeros after it: -42 in six places is "-"
    // plus 00042.
    QTest::newRow("sinal inteiro negativo") << sinal(6, "X") << db::Value(-42) << v << "-00042";
    // A bruto field writes the integer as text, left-aligned and padded with blanks, and keeps its
    // sign.
    QTest::newRow("bruto inteiro") << bruto(4, "X") << db::Value(-5) << v << "-5  ";
    QTest::newRow("numerico nulo") << numerico(3, "X") << db::Value() << v << "000";
    QTest::newRow("sinal") << sinal(6, "X") << db::Value("-12,5") << v << "-012,5";
    QTest::newRow("sinal zeros a esquerda cedem") << sinal(6, "X") << db::Value("-0000012") << v << "-00012";
    QTest::newRow("sinal cabe exato") << sinal(6, "X") << db::Value("-12345") << v << "-12345";
    QTest::newRow("numerico cabe exato") << numerico(9, "X") << db::Value("555555555") << v << "555555555";
    // Decimal(123450, 2) is 1234.50; written with two decimals and a comma, it needs exactly the
    // seven places.
    QTest::newRow("valor cabe exato") << valor(7, "X") << db::Value(db::Decimal(123450, 2)) << v << "1234,50";
    QTest::newRow("zeros a direita cabe exato") << zerosDireita(9, "X") << db::Value("111110602") << v << "111110602";
    // The blanks a VARCHAR keeps around a code are no part of it.
    QTest::newRow("zeros a direita, brancos em volta")
        << zerosDireita(14, "X") << db::Value(" 111120100      ") << v << "11112010000000";
    // A code is trimmed first, then left-aligned and padded with blanks to nine places.
    QTest::newRow("codigo, brancos em volta") << codigo(9, "X") << db::Value("  12345  ") << v << "12345    ";
    QTest::newRow("codigo nulo") << codigo(2, "X") << db::Value() << v << "  ";
    // An amount is always written with two decimals after a comma and padded with zeros on the
    // left to the full width: 1234,50 takes 7 of the 16 places.
    QTest::newRow("valor virgula") << valor(16, "X") << db::Value(db::Decimal(123450, 2)) << v << "0000000001234,50";
    // The comma stays a comma under an English or C default locale, so the written amount does not
    // follow the machine's language.
    QTest::newRow("valor, maquina em ingles") << valor(16, "X") << db::Value(db::Decimal(123450, 2)) << "en_US"
                                              << "0000000001234,50";
    QTest::newRow("valor real, maquina sem idioma") << valor(16, "X") << db::Value(1234.5) << "C"
                                                    << "0000000001234,50";
    // Decimal(-5, 2) is -0.05; the valor field drops the sign and writes 0,05.
    QTest::newRow("valor negativo sem sinal")
        << valor(16, "X") << db::Value(db::Decimal(-5, 2)) << v << "0000000000000,05";
    // Decimal(2345, 3) is 2.345, which is rounded to two decimals as 2,35.
    QTest::newRow("valor arredonda") << valor(16, "X") << db::Value(db::Decimal(2345, 3)) << v << "0000000000002,35";
    QTest::newRow("valor real") << valor(16, "X") << db::Value(1234.5) << v << "0000000001234,50";
    QTest::newRow("valor nulo") << valor(16, "X") << db::Value() << v << "0000000000000,00";
    QTest::newRow("data") << data("X") << db::Value(QDate(2013, 3, 5)) << v << "05032013";
    // A null date does not give blanks: it is written as the fixed text 30121899.
    QTest::newRow("data nula") << data("X") << db::Value() << v << "30121899";
    // Text is upper-cased and stripped of its accents, then padded with blanks: "São João" becomes
    // SAO JOAO plus two blanks to fill ten places.
    QTest::newRow("texto") << texto(10, "X") << db::Value(QString::fromUtf8("São João")) << v << "SAO JOAO  ";
    QTest::newRow("texto corta") << texto(3, "X") << db::Value("abcdef") << v << "ABC";
    // Each control character becomes a blank, so a line break or a tab cannot split the record.
    QTest::newRow("texto com quebra") << texto(8, "X") << db::Value("a\nb\tc") << v << "A B C   ";
    // A textoCortado field keeps one place fewer than its width: seven letters become ABCD plus a
    // final blank in five places.
    QTest::newRow("texto cortado") << textoCortado(5, "X") << db::Value("abcdefg") << v << "ABCD ";
    // Here the line break is removed rather than turned into a blank, so ab and cd join as ABCD.
    QTest::newRow("texto cortado sem quebra") << textoCortado(6, "X") << db::Value("ab\ncd") << v << "ABCD  ";
    QTest::newRow("bruto") << bruto(4, "X") << db::Value("a-b") << v << "a-b ";
    // A bruto field keeps case and punctuation, but each of the two control characters becomes a
    // blank.
    QTest::newRow("bruto controle") << bruto(4, "X") << db::Value("a\r\nb") << v << "a  b";
    // Zeros are added on the right: nine digits become fourteen.
    QTest::newRow("zeros a direita") << zerosDireita(14, "X") << db::Value("111110100") << v << "11111010000000";
    QTest::newRow("zeros") << zeros(38) << db::Value() << v << QString(38, u'0');
    // A fixo field writes its given text whatever the value, left-aligned in blanks; a branco
    // field ignores its value and writes only blanks.
    QTest::newRow("fixo") << fixo(3, "4") << db::Value() << v << "4  ";
    QTest::newRow("branco") << branco(5) << db::Value("x") << v << "     ";
}

void TstSagresCampos::campos()
{
    QFETCH(Campo, campo);
    QFETCH(db::Value, valor);
    QFETCH(QString, idioma);
    QFETCH(QString, esperado);
    const QLocale antes;
    // The default locale is switched to the row's language only around the call and is restored
    // before the comparisons, so a failing QCOMPARE cannot leave that default in place for later
    // rows.
    QLocale::setDefault(QLocale(idioma));
    Formato f;
    // The ano field takes the financial year from the Formato, which is why the ano row expects
    // 2013.
    f.anoExercicio = QStringLiteral("2013");
    const QString texto = formataCampo(campo, valor, f);
    QLocale::setDefault(antes);
    QCOMPARE(texto, esperado);
    // Besides matching the expected text, every row must fill exactly the field's width, so no
    // formatting may return a shorter or a longer string.
    QCOMPARE(texto.size(), campo.largura);
}

void TstSagresCampos::numeroQueNaoCabe_data()
{
    QTest::addColumn<Campo>("campo");
    QTest::addColumn<db::Value>("valor");
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("texto");
    // This source yields a null value and serves only to make the field a calculated one; the
    // value under test comes from the row.
    const Fonte nada = [](const Linha &) { return db::Value(); };
    QTest::newRow("numerico") << numerico(4, "X") << db::Value("123456") << "X"
                              << "123456";
    // Only the zeros on the left give way: eleven digits of a registration number do not become nine.
    QTest::newRow("numerico, zeros nao bastam") << numerico(9, "RENAVAM") << db::Value("055555555555") << "RENAVAM"
                                                << "55555555555";
    // Six characters go into five places, because the minus takes a place of its own.
    QTest::newRow("sinal") << sinal(5, "X") << db::Value("-12345") << "X"
                           << "-12345";
    // The two leading zeros go, but -12345 still needs six places, so the text reported is the
    // stripped one.
    QTest::newRow("sinal, zeros nao bastam") << sinal(5, "X") << db::Value("-0012345") << "X"
                                             << "-12345";
    // 1999999999999998 with two decimals is written as 19999999999999,98, which is seventeen
    // characters for sixteen places.
    QTest::newRow("valor") << valor(16, "X") << db::Value(db::Decimal(1999999999999998, 2)) << "X"
                           << "19999999999999,98";
    QTest::newRow("zeros a direita") << zerosDireita(4, "X") << db::Value("11111") << "X"
                                     << "11111";
    // Leading zeros belong to a code padded on the right, so 00111 counts as five characters and
    // is reported exactly as given.
    QTest::newRow("zeros a direita, zeros contam") << zerosDireita(4, "X") << db::Value("00111") << "X"
                                                   << "00111";
    // A number or code in a raw field is not cut either.
    QTest::newRow("codigo") << codigo(2, "VINCODIGO_TCE") << db::Value("1234") << "VINCODIGO_TCE"
                            << "1234";
    // Even after trimming, the fifteen digits exceed fourteen places, and the text reported is the
    // trimmed one.
    QTest::newRow("codigo, brancos nao bastam") << codigo(14, "X") << db::Value(" 123456780001950 ") << "X"
                                                << "123456780001950";
    // The integer -98765 loses its sign in a numerico field, and its five digits do not fit in
    // three places.
    QTest::newRow("inteiro") << numerico(3, "X") << db::Value(-98765) << "X"
                             << "98765";
    // A value worked out from the row carries the name its writer gave it.
    QTest::newRow("calculado") << numerico(12, "CONTA", nada) << db::Value("1234567890123") << "CONTA"
                               << "1234567890123";
    // A calculated sign field reports its full signed text, with the comma, under the name it was
    // given.
    QTest::newRow("calculado com sinal") << sinal(16, "VALOR PAGO", nada) << db::Value("-12345678901234,56")
                                         << "VALOR PAGO"
                                         << "-12345678901234,56";
}

// Cut, a number is another number: the field refuses it, and says which field it is.
void TstSagresCampos::numeroQueNaoCabe()
{
    QFETCH(Campo, campo);
    QFETCH(db::Value, valor);
    QFETCH(QString, nome);
    QFETCH(QString, texto);
    try {
        formataCampo(campo, valor, Formato{});
        // Reaching this line means formataCampo returned a text instead of throwing, so the value
        // was written cut.
        QFAIL("the value was cut");
    } catch (const FieldOverflow &e) {
        // The exception carries the text that did not fit, the field's width and the field's name,
        // and each of the three is checked.
        QCOMPARE(e.text, texto);
        QCOMPARE(e.width, campo.largura);
        QCOMPARE(e.nome, nome);
    }
}

void TstSagresCampos::numeracao_data()
{
    QTest::addColumn<Registro>("registro");
    QTest::addColumn<QString>("esperado");   // empty: refused
    // Each moldura writes six zeros and zeros(3) writes three, so a correctly numbered table
    // produces fifteen zeros.
    QTest::newRow("em ordem") << Registro{{1, moldura()}, {2, zeros(3)}, {3, moldura()}} << "000000000000000";
    QTest::newRow("salta um") << Registro{{1, moldura()}, {3, zeros(3)}, {4, moldura()}} << "";
    QTest::newRow("repete um") << Registro{{1, moldura()}, {1, zeros(3)}, {2, moldura()}} << "";
    QTest::newRow("trocados") << Registro{{1, moldura()}, {3, zeros(3)}, {2, moldura()}} << "";
    // Fields given without a number count as badly numbered too.
    QTest::newRow("sem numero") << Registro{moldura(), zeros(3), moldura()} << "";
}

// A record table whose numbers do not run 1, 2, ... is refused before its first record.
void TstSagresCampos::numeracao()
{
    QFETCH(Registro, registro);
    QFETCH(QString, esperado);
    try {
        // The numbering is checked in the constructor: a badly numbered table throws
        // std::logic_error here, before monta writes anything.
        const Layout layout(registro, nullptr);
        QString out;
        // A null row is enough here because the moldura and zeros fields ignore their value.
        layout.monta(nullptr, Formato{}, out);
        QCOMPARE(out, esperado);
    } catch (const std::logic_error &) {
        QVERIFY(esperado.isEmpty());
    }
}

void TstSagresCampos::formataEmpenho_data()
{
    QTest::addColumn<QString>("numero");
    QTest::addColumn<QString>("formato");
    QTest::addColumn<QString>("esperado");
    // The expected values fit this reading: under D, a number of seven or eight digits is padded
    // on the left to eight and loses its fifth digit, so 1234567 becomes 01234567 and then
    // 0123567; shorter numbers pass unchanged.
    QTest::newRow("D sete") << "1234567"
                            << "D"
                            << "0123567";
    QTest::newRow("D oito") << "12345678"
                            << "D"
                            << "1234678";
    QTest::newRow("D curto") << "123"
                             << "D"
                             << "123";
    // Under M, a six-digit number is padded to seven places; a number of seven digits passes as it
    // is.
    QTest::newRow("M seis") << "123456"
                            << "M"
                            << "0123456";
    QTest::newRow("M sete") << "1234567"
                            << "M"
                            << "1234567";
    // Any other format leaves the number alone, and the format letter is matched with its case, so
    // a lowercase d changes nothing.
    QTest::newRow("P") << "12345678"
                       << "P"
                       << "12345678";
    QTest::newRow("minuscula") << "1234567"
                               << "d"
                               << "1234567";
}

void TstSagresCampos::formataEmpenho()
{
    QFETCH(QString, numero);
    QFETCH(QString, formato);
    QFETCH(QString, esperado);
    QCOMPARE(FORMATA_EMPENHO(numero, formato), esperado);
}

void TstSagresCampos::arquivo()
{
    QTemporaryDir dir;
    const QString caminho = dir.filePath("x.txt");
    {
        // A previous file with other content is written first, so the test proves that Arquivo
        // replaces the file instead of appending to it.
        QFile velho(caminho);
        QVERIFY(velho.open(QIODevice::WriteOnly));
        velho.write("conteudo antigo que nao pode ficar\r\n");
    }
    Arquivo a(caminho);
    // By default escreve ends the line with CR LF; passing false writes the text with no line end.
    a.escreve(QString::fromUtf8("ÇÃO€Ω"));
    a.escreve(QStringLiteral("fim"), false);
    a.fecha();
    // linhas counts every escreve call, including the last one, which has no line end.
    QCOMPARE(a.linhas(), 2);
    QFile f(caminho);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // Each character becomes one byte, and the last, which has no single-byte form, becomes a
    // question mark; with CR LF and fim that makes 5 + 2 + 3 = 10 bytes, the count bytes() must
    // report.
    QCOMPARE(f.readAll(), QByteArray("\xC7\xC3O\x80?\r\nfim"));
    QCOMPARE(a.bytes(), qint64(10));
}

void TstSagresCampos::arquivoNaoCriado()
{
    QTemporaryDir dir;
    // A folder with the file's name makes the file impossible to create, and the constructor
    // throws an ErroArquivo whose message names the path.
    QVERIFY(QDir().mkpath(dir.filePath("pasta.txt")));
    try {
        Arquivo a(dir.filePath("pasta.txt"));
        QFAIL("a folder cannot be recreated as a file");
    } catch (const ErroArquivo &e) {
        QVERIFY(e.mensagem().contains(dir.filePath("pasta.txt")));
    }
}

void TstSagresCampos::logUmaVezPorTipoChaveEErro()
{
    LogErros log;
    // ESCREVE_ERRO returns true only when it adds a row. A row counts as a duplicate when its
    // type, error and key match a stored row, with type and error compared regardless of case; the
    // solution plays no part.
    QVERIFY(log.ESCREVE_ERRO(2, "UNIDADE ORCAMENTARIA", "S1", "E1", "0200101"));
    QVERIFY(!log.ESCREVE_ERRO(2, "unidade orcamentaria", "S2", "e1", "0200101"));
    // Another error of the same subject and key is a row of its own: it must not hide behind the first.
    QVERIFY(log.ESCREVE_ERRO(2, "UNIDADE ORCAMENTARIA", "S2", "E2", "0200101"));
    QVERIFY(log.ESCREVE_ERRO(2, "UNIDADE ORCAMENTARIA", "S3", "E1", "0200201"));
    // An empty key is matched like any other key, so the second PPA/LDO E4 row is dropped.
    QVERIFY(log.ESCREVE_ERRO(1, "PPA/LDO", "S4", "E4", ""));
    QVERIFY(!log.ESCREVE_ERRO(1, "PPA/LDO", "S5", "E4", ""));
    // Type, error and key are cut to 60, 256 and 60 characters before they are stored.
    QVERIFY(log.ESCREVE_ERRO(3, QString(70, u'T'), "S6", QString(300, u'E'), QString(61, u'I')));
    // Cut to the field sizes, and the key is the stored key.
    QVERIFY(!log.ESCREVE_ERRO(3, QString(60, u'T'), "S7", QString(256, u'E'), QString(60, u'I')));
    // Five calls added a row: the ones that returned true.
    QCOMPARE(int(log.linhas().size()), 5);
    QCOMPARE(log.linhas().at(1).ERRO, QString("E2"));
    QCOMPARE(log.linhas().at(2).ID, QString("0200201"));
    QCOMPARE(log.linhas().back().TIPO.size(), 60);
    QCOMPARE(log.linhas().back().ERRO.size(), 256);
    LinhaErro l;
    l.SOLUCAO = QString(300, u'x');
    // CORRIGIR gives the solution cut to 250 characters.
    QCOMPARE(l.CORRIGIR().size(), 250);
}

void TstSagresCampos::tamanho_data()
{
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<QString>("esperado");
    // Sizes are divided by 1024 and written with at most two decimals after a comma: 1536 gives
    // 1,5, and 2048 gives 2 with no decimals.
    QTest::newRow("2048") << qint64(2048) << "2 Kb";
    QTest::newRow("1536") << qint64(1536) << "1,5 Kb";
    // 158 / 1024 is about 0.154, written as 0,15.
    QTest::newRow("158") << qint64(158) << "0,15 Kb";
    // 5 MiB plus 10 bytes is 5120 Kb plus 10/1024, about 0.0098, which rounds up to 5120,01.
    QTest::newRow("grande") << qint64(5 * 1024 * 1024 + 10) << "5120,01 Kb";
}

void TstSagresCampos::tamanho()
{
    QFETCH(qint64, bytes);
    QFETCH(QString, esperado);
    const QLocale antes;
    // An English default locale shows that the comma does not come from the machine's language;
    // the previous default is restored before the comparison.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const QString tamanho = tamanhoKb(bytes);
    QLocale::setDefault(antes);
    QCOMPARE(tamanho, esperado);
}

// QTEST_APPLESS_MAIN runs the slots without creating any application object.
QTEST_APPLESS_MAIN(TstSagresCampos)
#include "tst_sagres_campos.moc"
