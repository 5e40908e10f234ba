#pragma once

#include "ExportFixture.h"

#include <QByteArray>
#include <initializer_list>

// The registers that commitments, payments and revenue entries hang on: entity 1 with a unit coded 201
// and a unit without court code, entity 2 with unit 101; a creditor with a CNPJ and one without document;
// a source with court code "01" and one without; a bank account, a cash account (court account
// 111110100...) and entity 2's bank account; budget appropriations 4 and 5 (entity 1), 1 (entity 2),
// restos a pagar 501 (account 3211...) and the extra-budget 601.
inline const char *const kCadastrosDespesa[] = {
    "INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (1, 'PREFEITURA')",
    "INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (2, 'CAMARA')",
    "INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME, CODAUDESP) VALUES ('02', '002', '01', '0200201', "
    "'ADMINISTRACAO', 201)",
    "INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME, CODAUDESP) VALUES ('02', '009', '01', '0200901', 'SEM "
    "CODIGO', NULL)",
    "INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME, CODAUDESP) VALUES ('01', '001', '01', '0100101', "
    "'CAMARA', 101)",
    "INSERT INTO DESFOR (CODIF, NOME, INSMF, CEPCI, UF) VALUES (1, 'AUTO POSTO', '07.123.456/0001-98', 'BOM JESUS', "
    "'PI')",
    "INSERT INTO DESFOR (CODIF, NOME, INSMF, CEPCI, UF) VALUES (2, 'SEM DOCUMENTO', NULL, 'TERESINA', 'PI')",
    "INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, VINCODIGO_TCE) VALUES ('001', '001', 'PROPRIOS', '01')",
    "INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, VINCODIGO_TCE) VALUES ('001', '002', 'SEM CODIGO', "
    "NULL)",
    "INSERT INTO BANCOS (BANCO, NOME) VALUES ('000', 'TESOURARIA')",
    "INSERT INTO BANCOS (BANCO, NOME) VALUES ('001', 'BANCO DO BRASIL')",
    "INSERT INTO DESCON (CONTA, BANCO, BALCO, BALCO_TCE, CLASSPI, EMPRESA) VALUES ('102345', '001', '311201', "
    "'111110602', '2', 1)",
    "INSERT INTO DESCON (CONTA, BANCO, BALCO, BALCO_TCE, CLASSPI, EMPRESA) VALUES ('0001', '000', '311101', "
    "'111110100', '1', 1)",
    "INSERT INTO DESCON (CONTA, BANCO, BALCO, BALCO_TCE, CLASSPI, EMPRESA) VALUES ('401122', '001', '311201', "
    "'111110602', '3', 2)",
    "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, BALCO) VALUES (4, 1, '0200201', 'N', '4319011')",
    "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, BALCO) VALUES (5, 1, '0200901', 'N', NULL)",
    "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, BALCO) VALUES (1, 2, '0100101', 'N', '4319011')",
    "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, BALCO) VALUES (501, 1, '0200201', 'S', '32110101')",
    "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, BALCO) VALUES (601, 1, '0200201', 'S', '32370101')",
};

// A commitment: key, number, appropriation, creditor, date, value, parcels (0: liquidated whole at dtliq),
// source (VINCODIGO of group 001).
inline QString empenhoSql(int pkemp, int nempg, int ficha, int codif, const char *datae, const char *vadem, int subem,
                          const char *dtliq, const char *vincodigo = "001")
{
    return QStringLiteral("INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, SUBEM, DTLIQ, VINGRUPO, "
                          "VINCODIGO) VALUES (%1, %2, %3, %4, '%5', %6, %7, %8, '001', '%9')")
        .arg(pkemp)
        .arg(nempg)
        .arg(ficha)
        .arg(codif)
        .arg(QLatin1String(datae), QLatin1String(vadem))
        .arg(subem)
        .arg(dtliq ? QStringLiteral("'%1'").arg(QLatin1String(dtliq)) : QStringLiteral("NULL"),
             QLatin1String(vincodigo));
}

// Fields written one after the other, with the record frame around them and CR LF.
inline QByteArray registroSagres(std::initializer_list<QByteArray> campos)
{
    QByteArray r("000000");
    for (const QByteArray &c : campos)
        r += c;
    return r + "000000\r\n";
}
