/*
 * Checks documentos::cpfValido and cnpjValido on punctuated, bare and malformed numbers. Each row
 * gives a number and whether it must be accepted.
 */
#include "shell/core/Documentos.h"

#include <QtTest>

class TstDocumentos : public QObject {
    Q_OBJECT

private slots:
    void cpf_data();
    void cpf();
    void cnpj_data();
    void cnpj();
};

void TstDocumentos::cpf_data()
{
    QTest::addColumn<QString>("numero");
    QTest::addColumn<bool>("valido");
    QTest::newRow("pontuado valido") << "529.982.247-25" << true;
    QTest::newRow("digitos valido") << "52998224725" << true;
    // Blanks at the ends are allowed, but a letter anywhere makes the number invalid, even when
    // the digits alone would pass.
    QTest::newRow("com brancos") << " 529.982.247-25 " << true;
    QTest::newRow("segundo digito errado") << "529.982.247-24" << false;
    QTest::newRow("primeiro digito errado") << "529.982.247-15" << false;
    QTest::newRow("resto menor que dois") << "111.444.777-35" << true;
    // For these rows of one repeated digit the check digits work out, yet both are refused.
    QTest::newRow("repetido") << "000.000.000-00" << false;
    QTest::newRow("repetido onze") << "11111111111" << false;
    // The count must be exactly 11 digits: one short or one over fails.
    QTest::newRow("curto") << "5299822472" << false;
    QTest::newRow("longo") << "529982247250" << false;
    QTest::newRow("letra entre digitos validos") << "529.982.24A7-25" << false;
    QTest::newRow("letra no fim") << "529.982.247-25X" << false;
    QTest::newRow("vazio") << "" << false;
}

void TstDocumentos::cpf()
{
    QFETCH(QString, numero);
    QFETCH(bool, valido);
    QCOMPARE(documentos::cpfValido(numero), valido);
}

void TstDocumentos::cnpj_data()
{
    QTest::addColumn<QString>("numero");
    QTest::addColumn<bool>("valido");
    QTest::newRow("pontuado valido") << "11.222.333/0001-81" << true;
    QTest::newRow("digitos valido") << "11222333000181" << true;
    QTest::newRow("outro valido") << "45.997.418/0001-53" << true;
    QTest::newRow("digito errado") << "11.222.333/0001-82" << false;
    QTest::newRow("repetido") << "00.000.000/0000-00" << false;
    // A valid CPF has only 11 digits, so it is not accepted as a CNPJ.
    QTest::newRow("cpf nao e cnpj") << "529.982.247-25" << false;
    QTest::newRow("letra entre digitos validos") << "11.222.333/0001-8A1" << false;
    QTest::newRow("vazio") << "" << false;
}

void TstDocumentos::cnpj()
{
    QFETCH(QString, numero);
    QFETCH(bool, valido);
    QCOMPARE(documentos::cnpjValido(numero), valido);
}

QTEST_APPLESS_MAIN(TstDocumentos)
#include "tst_funcoes_tce_documentos.moc"
