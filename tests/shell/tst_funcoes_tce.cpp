/*
 * Data-driven tests for the funcoes_tce helpers. They cover padding and cutting text to a width,
 * digit-only numbers with and without a sign, DDMMYYYY dates, decimal formatting and rounding of
 * doubles and db::Decimal, trimming and emptiness, text cleaning, accent removal, and date checks.
 * Each *_data slot fills a table. Its partner slot fetches one row at a time and compares a single
 * call against the expected column. QTEST_APPLESS_MAIN runs everything without creating an
 * application object.
 */
#include "shell/core/funcoes_tce.h"

#include <QtTest>

using namespace funcoes_tce;

// QtTest pairs each slot with the slot of the same name plus _data, which must declare every
// column that QFETCH reads.
class TstFuncoesTce : public QObject {
    Q_OBJECT

private slots:
    void completa_data();
    void completa();
    void formataNumero_data();
    void formataNumero();
    void formataNumeroSinal_data();
    void formataNumeroSinal();
    void formataData_data();
    void formataData();
    void formataValor_data();
    void formataValor();
    void formataValorDecimal_data();
    void formataValorDecimal();
    void arredonda_data();
    void arredonda();
    void limpaTexto_data();
    void limpaTexto();
    void tiraAcentos();
    void aparaEVazio_data();
    void aparaEVazio();
    void tiraQuebraLinhaESoNumeros();
    void semBrancosFinais();
    void ultimoDiaMes_data();
    void ultimoDiaMes();
    void dataValida();
};

// kind: "espacos" CompletaEspacos, "zeros" CompletaZeros, "esquerda" ZerosEsquerda
void TstFuncoesTce::completa_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    // CompletaEspacos pads with blanks on the right and cuts anything longer than the width. A
    // width of zero or less gives an empty string.
    QTest::newRow("espacos vazio") << "espacos" << 5 << ""
                                   << "     ";
    QTest::newRow("espacos corta") << "espacos" << 3 << "ABCDE"
                                   << "ABC";
    QTest::newRow("espacos zero") << "espacos" << 0 << "ABC"
                                  << "";
    QTest::newRow("espacos negativo") << "espacos" << -2 << "ABC"
                                      << "";
    // The text is padded as given, with no trimming or cleaning: " a-b" has 4 characters and gains
    // 2 blanks to reach 6.
    QTest::newRow("espacos nao limpa") << "espacos" << 6 << " a-b"
                                       << " a-b  ";
    // CompletaZeros pads with '0' on the right, so 12 at width 4 is 1200, and it cuts longer text
    // just as CompletaEspacos does.
    QTest::newRow("zeros direita") << "zeros" << 4 << "12"
                                   << "1200";
    QTest::newRow("zeros corta") << "zeros" << 2 << "12345"
                                 << "12";
    // ZerosEsquerda pads with '0' on the left and never cuts.
    QTest::newRow("esquerda nunca corta") << "esquerda" << 3 << "12345"
                                          << "12345";
    QTest::newRow("esquerda vazio") << "esquerda" << 3 << ""
                                    << "000";
    QTest::newRow("esquerda curto") << "esquerda" << 5 << "7"
                                    << "00007";
}

void TstFuncoesTce::completa()
{
    QFETCH(QString, kind);
    QFETCH(int, width);
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QString got;
    // The two Completa routines take the width first, while ZerosEsquerda takes the text first.
    if (kind == "espacos")
        got = CompletaEspacos(width, text);
    else if (kind == "zeros")
        got = CompletaZeros(width, text);
    else
        got = ZerosEsquerda(text, width);
    QCOMPARE(got, expected);
}

void TstFuncoesTce::formataNumero_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("expected");
    // FormataNumero drops dots, blanks, hyphens and slashes, trims the ends, keeps commas and
    // upper-cases letters. It then zero-pads on the left without cutting. The CPF row leaves
    // exactly 11 digits for width 11.
    QTest::newRow("pontos") << "1.234" << 6 << "001234";
    QTest::newRow("branco interno") << "12 34" << 5 << "01234";
    QTest::newRow("virgula fica") << "12,5" << 5 << "012,5";
    QTest::newRow("vazio") << "" << 4 << "0000";
    QTest::newRow("nao corta") << "123456" << 4 << "123456";
    QTest::newRow("hifen some") << "12-3" << 5 << "00123";
    QTest::newRow("cpf pontuado") << "529.982.247-25" << 11 << "52998224725";
    QTest::newRow("barra vira branco e some") << "12/34" << 4 << "1234";
    QTest::newRow("pontas aparadas") << "\t 42 \r\n" << 4 << "0042";
    QTest::newRow("letras maiusculas") << "ab" << 3 << "0AB";
}

void TstFuncoesTce::formataNumero()
{
    QFETCH(QString, text);
    QFETCH(int, width);
    QFETCH(QString, expected);
    QCOMPARE(FormataNumero(text, width), expected);
}

void TstFuncoesTce::formataNumeroSinal_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("expected");
    // A hyphen before or after the digits marks the number negative. The minus goes first and
    // counts toward the width: -12 at width 5 is '-' followed by 0012.
    QTest::newRow("negativo") << "-12" << 5 << "-0012";
    QTest::newRow("sinal atras") << "12-" << 5 << "-0012";
    // Minus zero keeps its sign. A lone hyphen gives the sign and two zeros at width 3.
    QTest::newRow("menos zero") << "-0" << 4 << "-000";
    QTest::newRow("hifen so") << "-" << 3 << "-00";
    QTest::newRow("positivo") << "12" << 5 << "00012";
    // The dots go and the comma stays, leaving 1234,50. Those 7 characters are padded to 9 behind
    // the sign, making 10 in all.
    QTest::newRow("negativo com pontos") << "-1.234,50" << 10 << "-001234,50";
}

void TstFuncoesTce::formataNumeroSinal()
{
    QFETCH(QString, text);
    QFETCH(int, width);
    QFETCH(QString, expected);
    QCOMPARE(FormataNumeroSinal(text, width), expected);
}

void TstFuncoesTce::formataData_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("expected");
    // Dates become DDMMYYYY with a four-digit year, so year 998 is written 0998. A null QDate
    // gives 30121899, the same date that DataValida rejects.
    QTest::newRow("5 de marco") << QDate(2013, 3, 5) << "05032013";
    QTest::newRow("data vazia") << QDate() << "30121899";
    QTest::newRow("31 de dezembro") << QDate(2013, 12, 31) << "31122013";
    QTest::newRow("ano de tres algarismos") << QDate(998, 7, 1) << "01070998";
}

void TstFuncoesTce::formataData()
{
    QFETCH(QDate, date);
    QFETCH(QString, expected);
    QCOMPARE(FormataData(date), expected);
}

// Converts the row's decimal text with strtod to the double nearest it. Values are carried as text
// so each row names its exact double.
static double real(const QString &text)
{
    return std::strtod(text.toLatin1().constData(), nullptr);
}

void TstFuncoesTce::formataValor_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("expected");
    // The separator argument is written where the decimal point goes, followed by exactly the
    // requested number of decimals.
    QTest::newRow("virgula") << "1234.5" << 2 << ","
                             << "1234,50";
    QTest::newRow("ponto") << "1234.5" << 2 << "."
                           << "1234.50";
    QTest::newRow("zero") << "0.0" << 2 << ","
                          << "0,00";
    // Rounded to 17 significant digits, the double nearest 2.345 reads 2.3450000000000000 and the
    // one nearest 1.0005 reads 1.0004999999999999. The expected results, 2,35 and 1.000, match
    // that reading.
    QTest::newRow("metade no 18o digito") << "2.345" << 2 << ","
                                          << "2,35";
    QTest::newRow("abaixo da metade") << "2.3449999999999997" << 2 << ","
                                      << "2,34";
    QTest::newRow("acima da metade") << "2.3451" << 2 << ","
                                     << "2,35";
    // Exact halves round away from zero on both signs: 0.125 becomes 0,13 and -0.125 becomes
    // -0,13.
    QTest::newRow("metade exata") << "0.125" << 2 << ","
                                  << "0,13";
    QTest::newRow("negativo metade") << "-0.125" << 2 << ","
                                     << "-0,13";
    QTest::newRow("negativo") << "-1234.5" << 2 << ","
                              << "-1234,50";
    // With zero decimals no separator is written, and 2.5 rounds to 3.
    QTest::newRow("sem decimais") << "2.5" << 0 << ","
                                  << "3";
    QTest::newRow("menor que um") << "0.07" << 2 << ","
                                  << "0,07";
    QTest::newRow("milhoes") << "98765432.1" << 2 << ","
                             << "98765432,10";
    // A tiny value prints as zeros in fixed form, never with an exponent.
    QTest::newRow("muito pequeno") << "1e-25" << 2 << ","
                                   << "0,00";
    QTest::newRow("tres decimais abaixo da metade") << "1.0005" << 3 << "."
                                                    << "1.000";   // 1.00049999999999994
    // The 19th digit lies beyond a double's precision, so this text parses to the same double as
    // 0.125 and rounds as a half.
    QTest::newRow("19o digito nao decide") << "0.1249999999999999999" << 2 << ","
                                           << "0,13";
}

void TstFuncoesTce::formataValor()
{
    QFETCH(QString, value);
    QFETCH(int, decimals);
    QFETCH(QString, separator);
    QFETCH(QString, expected);
    QCOMPARE(FormataValor(real(value), decimals, separator.at(0)), expected);
}

void TstFuncoesTce::formataValorDecimal_data()
{
    QTest::addColumn<qlonglong>("units");
    QTest::addColumn<int>("scale");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("expected");
    // Units over ten to the scale is the value: 123450 at scale 2 is 1234.50. A scale below the
    // requested decimals is padded, so 12 at scale 0 becomes 12,00.
    QTest::newRow("escala igual") << 123450LL << 2 << 2 << "1234,50";
    QTest::newRow("escala menor") << 12LL << 0 << 2 << "12,00";
    QTest::newRow("metade exata") << 2345LL << 3 << 2 << "2,35";   // exact decimals: 2.345 is a half
    QTest::newRow("negativo") << -5LL << 2 << 2 << "-0,05";
    QTest::newRow("zero escala quatro") << 0LL << 4 << 2 << "0,00";
}

void TstFuncoesTce::formataValorDecimal()
{
    QFETCH(qlonglong, units);
    QFETCH(int, scale);
    QFETCH(int, decimals);
    QFETCH(QString, expected);
    QCOMPARE(FormataValor(db::Decimal(units, scale), decimals, u','), expected);
}

void TstFuncoesTce::arredonda_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("expected");
    // The result is compared with ==, so Arredonda must return the very double nearest the
    // expected text. The rounding matches FormataValor's: 2.345 goes up and 2.3449999999999997
    // goes down.
    QTest::newRow("2.345") << "2.345" << 2 << "2.35";
    QTest::newRow("abaixo da metade") << "2.3449999999999997" << 2 << "2.34";
    QTest::newRow("2.3451") << "2.3451" << 2 << "2.35";
    QTest::newRow("0.125") << "0.125" << 2 << "0.13";
    QTest::newRow("-0.125") << "-0.125" << 2 << "-0.13";
    // A value with no fraction comes back unchanged.
    QTest::newRow("inteiro") << "7.0" << 2 << "7.0";
}

void TstFuncoesTce::arredonda()
{
    QFETCH(QString, value);
    QFETCH(int, decimals);
    QFETCH(QString, expected);
    QVERIFY(Arredonda(real(value), decimals) == real(expected));
}

// One rule for an empty text: nothing but characters of code 32 or less.
void TstFuncoesTce::aparaEVazio_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("trimmed");
    QTest::newRow("vazio") << ""
                           << "";
    QTest::newRow("brancos") << "   "
                             << "";
    QTest::newRow("quebras e tabulacao") << " \r\n\t "
                                         << "";
    QTest::newRow("controle") << QString(QChar(1)) + "  "
                              << "";
    QTest::newRow("texto com brancos") << "\t ab c \n"
                                       << "ab c";
    // U+00A0 is above code 32, so it is neither trimmed nor counted as empty.
    QTest::newRow("espaco nao separavel fica") << QString(QChar(0xA0)) << QString(QChar(0xA0));
}

void TstFuncoesTce::aparaEVazio()
{
    QFETCH(QString, text);
    QFETCH(QString, trimmed);
    QCOMPARE(Apara(text), trimmed);
    // Vazio must agree with Apara: it is true exactly when trimming leaves nothing.
    QCOMPARE(Vazio(text), trimmed.isEmpty());
}

void TstFuncoesTce::limpaTexto_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    // The apostrophe and slash become blanks, accents go, letters are upper-cased and the ends are
    // trimmed. Blanks inside are not collapsed, so two remain between AVILA and SE.
    QTest::newRow("d'Avila") << QString::fromUtf8("  d'Ávila - Sé/PI ") << "D AVILA  SE PI";
    // The ordinal marks º and ª and the comma pass through unchanged.
    QTest::newRow("ordinais ficam") << QString::fromUtf8("1º andar, 2ª vara") << QString::fromUtf8("1º ANDAR, 2ª VARA");
    // An internal line feed is kept, while a carriage return, a double quote and a backslash each
    // become a blank.
    QTest::newRow("line feed interno fica") << "linha\num"
                                            << "LINHA\nUM";
    QTest::newRow("carriage return vira branco") << "a\rb"
                                                 << "A B";
    QTest::newRow("aspas e barra invertida") << "a\"b\\c"
                                             << "A B C";
    // Grave and acute accent characters standing alone are dropped, not turned into blanks.
    QTest::newRow("crase e agudo somem") << QString::fromUtf8("a`b´c") << "ABC";
    // Control characters and blanks are trimmed from both ends.
    QTest::newRow("controles das pontas") << "\t\x01 x \x1f"
                                          << "X";
    QTest::newRow("so brancos") << "   "
                                << "";
    QTest::newRow("cedilha e til") << QString::fromUtf8("ação çÃO") << "ACAO CAO";
    // Letters outside the accent table pass through untouched, not even upper-cased.
    QTest::newRow("letra fora da tabela") << QString::fromUtf8("æøß") << QString::fromUtf8("æøß");
    // Apostrophes at the ends disappear with the trimming.
    QTest::newRow("apostrofo na ponta aparado") << "'abc'"
                                                << "ABC";
}

void TstFuncoesTce::limpaTexto()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(LimpaTexto(text), expected);
}

void TstFuncoesTce::tiraAcentos()
{
    // Each accented vowel, ç, ñ, ý and ÿ is mapped to its plain letter, keeping its case.
    QCOMPARE(TiraAcentos(QString::fromUtf8("áâãàäåÁÂÃÀÄÅéêèëÉÊÈËíîìïÍÎÌÏóôõòöÓÔÕÒÖúûùüÚÛÙÜçÇñÑýÿÝ")),
             QString("aaaaaaAAAAAAeeeeEEEEiiiiIIIIoooooOOOOOuuuuUUUUcCnNyyY"));
    // Characters outside the table, including Æ, ø, ß and º, stay as they are.
    QCOMPARE(TiraAcentos(QString::fromUtf8("Æ ø ß º x")), QString::fromUtf8("Æ ø ß º x"));
}

void TstFuncoesTce::semBrancosFinais()
{
    // Only trailing spaces go; the leading blank stays.
    QCOMPARE(SemBrancosFinais(u" a b  "), u" a b");
    QCOMPARE(SemBrancosFinais(u"a\t"), u"a\t");   // only spaces
    QCOMPARE(SemBrancosFinais(u"   "), u"");
}

void TstFuncoesTce::tiraQuebraLinhaESoNumeros()
{
    // Each CR and LF is removed, not replaced, whether it stands alone or in a CRLF pair.
    QCOMPARE(TiraQuebraLinha(u"a\r\nb\nc\rd"), QString("abcd"));
    // SoNumeros keeps only the digits and gives an empty string when there are none.
    QCOMPARE(SoNumeros(u"529.982.247-25 x"), QString("52998224725"));
    QCOMPARE(SoNumeros(u"abc"), QString());
}

void TstFuncoesTce::ultimoDiaMes_data()
{
    QTest::addColumn<int>("mes");
    QTest::addColumn<int>("ano");
    QTest::addColumn<int>("dia");
    // Month comes before year. February has 29 days in 2012 and 28 in 2013.
    QTest::newRow("fev bissexto") << 2 << 2012 << 29;
    QTest::newRow("fev 2013") << 2 << 2013 << 28;
    QTest::newRow("dez") << 12 << 2013 << 31;
    QTest::newRow("abr") << 4 << 2013 << 30;
}

void TstFuncoesTce::ultimoDiaMes()
{
    QFETCH(int, mes);
    QFETCH(int, ano);
    QFETCH(int, dia);
    QCOMPARE(int(UltimoDiaMes(quint16(mes), quint16(ano))), dia);
}

void TstFuncoesTce::dataValida()
{
    // The null date and 30/12/1899, the text FormataData writes for a null date, are invalid. Year
    // 1 is valid.
    QVERIFY(!DataValida(QDate()));
    QVERIFY(!DataValida(QDate(1899, 12, 30)));
    QVERIFY(DataValida(QDate(2013, 2, 28)));
    QVERIFY(DataValida(QDate(1, 1, 1)));
}

QTEST_APPLESS_MAIN(TstFuncoesTce)
#include "tst_funcoes_tce.moc"
