/*
 * Seeds the registers that the commitment export tests read, and builds the rows and files those
 * tests compare against. kCadastros holds INSERT statements for entities, units, sources,
 * creditors, categories, appropriations and authorisers. insere turns a Despesa into one DESPES
 * insert, using literal for its quoted text fields and splitting its category into five columns.
 * escreveSubelementos writes a court sub-element table as a data packet. registros, pad and
 * errosDo read back what an export produced: its records, its blank-padded fields and the error
 * rows logged for one file.
 */
#pragma once

#include "ExportFixture.h"
#include "dataset/DataPacket.h"

#include <QtTest>

// The registers that the commitment files read: two entities, units with and without authoriser, budget,
// extra-budget and payables appropriations, creditors with CNPJ, CPF and none, and the categories.
namespace empenhos {

// Later rows refer to codes inserted above them: DESDIS uses TABEMPRESA's EMPRESA and TABUNIDADE's
// CODLO, and ROZOV_ORDENADOR uses the agents' CODIGO and the units' CODAUDESP as UNIDADE.
// Creditors 7 and 9 both lack a document, one as NULL and one as an empty string, so both forms
// are present. Category 3.3.90.39.77 has no court code, and 4.4.90.52.50 has a court code shorter
// than the others.
inline const char *const kCadastros[] = {
    "INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (1, 'PREFEITURA')",
    "INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (2, 'CÂMARA')",
    "INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME, CODAUDESP) VALUES ('02', '002', '01', '0200201', "
    "'ADMINISTRAÇÃO', 20020)",
    "INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME, CODAUDESP) VALUES ('02', '003', '01', '0200301', "
    "'EDUCAÇÃO', 20030)",
    "INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME, CODAUDESP) VALUES ('02', '004', '01', '0200401', "
    "'SAÚDE', 20040)",
    "INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME, CODAUDESP) VALUES ('01', '001', '01', '0100101', "
    "'CÂMARA', 10010)",
    "INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, VINCODIGO_TCE) VALUES ('001', '001', 'ORDINÁRIOS', "
    "'00')",
    "INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, VINCODIGO_TCE) VALUES ('002', '001', 'FUNDEB', '04')",
    "INSERT INTO DESFOR (CODIF, NOME, INSMF) VALUES (5, 'AUTO POSTO LTDA', '07.123.456/0001-98')",
    "INSERT INTO DESFOR (CODIF, NOME, INSMF) VALUES (7, 'SEM DOCUMENTO', NULL)",
    "INSERT INTO DESFOR (CODIF, NOME, INSMF) VALUES (8, 'JOÃO BATISTA', '891.234.567-28')",
    "INSERT INTO DESFOR (CODIF, NOME, INSMF) VALUES (9, 'OUTRO SEM DOCUMENTO', '')",
    "INSERT INTO TABCATEC (CATEC, ELEMENTO, DESDOBRO, NOME, COD_TCE) VALUES ('3.3.90.30.16', '30', '16', 'EXPEDIENTE', "
    "'3.3.90.30.016')",
    "INSERT INTO TABCATEC (CATEC, ELEMENTO, DESDOBRO, NOME, COD_TCE) VALUES ('3.1.90.11.01', '11', '01', "
    "'VENCIMENTOS', '3.1.90.11.001')",
    "INSERT INTO TABCATEC (CATEC, ELEMENTO, DESDOBRO, NOME, COD_TCE) VALUES ('3.3.90.39.77', '39', '77', 'OUTROS "
    "SERVIÇOS', NULL)",
    "INSERT INTO TABCATEC (CATEC, ELEMENTO, DESDOBRO, NOME, COD_TCE) VALUES ('4.4.90.52.50', '52', '50', "
    "'EQUIPAMENTOS', '4.4.90.52')",
    // Appropriations: 1-5 budget, 9 extra-budget, 501-502 payables of previous years.
    "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEGORIA, GRUPO, MODALIDADE, "
    "ELEMENTO, EXTRA, BALCO, VINGRUPO, VINCODIGO) VALUES (1, 1, '0200201', '04', '122', '0002', '2003', '3', '3', "
    "'90', '30', 'N', '4339030', '001', '001')",
    "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEGORIA, GRUPO, MODALIDADE, "
    "ELEMENTO, EXTRA, BALCO, VINGRUPO, VINCODIGO) VALUES (2, 1, '0200301', '12', '361', '0003', '2004', '3', '1', "
    "'90', '11', 'N', '4319011', '002', '001')",
    "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEGORIA, GRUPO, MODALIDADE, "
    "ELEMENTO, EXTRA, BALCO, VINGRUPO, VINCODIGO) VALUES (3, 1, '0200201', '04', '122', '0002', '2003', '3', '3', "
    "'90', '39', 'N', '4339039', '001', '001')",
    "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEGORIA, GRUPO, MODALIDADE, "
    "ELEMENTO, EXTRA, BALCO, VINGRUPO, VINCODIGO) VALUES (4, 1, '0200201', '04', '122', '0002', '2003', '4', '4', "
    "'90', '52', 'N', '4449052', '001', '001')",
    "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEGORIA, GRUPO, MODALIDADE, "
    "ELEMENTO, EXTRA, BALCO, VINGRUPO, VINCODIGO) VALUES (5, 2, '0100101', '01', '031', '0001', '2001', '3', '3', "
    "'90', '30', 'N', '4339030', '001', '001')",
    "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, BALCO, VINGRUPO, VINCODIGO) VALUES (9, 1, '0200201', 'S', "
    "'21881010', '001', '001')",
    "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, BALCO, VINGRUPO, VINCODIGO) VALUES (501, 1, '0200201', 'S', "
    "'32110101', '001', '001')",
    "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, BALCO, VINGRUPO, VINCODIGO) VALUES (502, 2, '0100101', 'S', "
    "'32110201', '002', '001')",
    // Authorisers: 20020 has two (the first registered counts), 20030 one without CPF, 20040 none.
    "INSERT INTO ROZOV_AGENTEPOLITICO (CODIGO, CPF, NOME) VALUES (1, '123.456.780-62', 'ANTÔNIO')",
    "INSERT INTO ROZOV_AGENTEPOLITICO (CODIGO, CPF, NOME) VALUES (2, NULL, 'SEM CPF')",
    "INSERT INTO ROZOV_AGENTEPOLITICO (CODIGO, CPF, NOME) VALUES (3, '789.123.456-64', 'JOSÉ')",
    "INSERT INTO ROZOV_ORDENADOR (CODIGO, CODIGO_AG, UNIDADE, DTINI) VALUES (1, 1, '20020', '01.01.2013')",
    "INSERT INTO ROZOV_ORDENADOR (CODIGO, CODIGO_AG, UNIDADE, DTINI) VALUES (2, 3, '10010', '01.01.2013')",
    "INSERT INTO ROZOV_ORDENADOR (CODIGO, CODIGO_AG, UNIDADE, DTINI) VALUES (3, 2, '20030', '01.01.2013')",
    "INSERT INTO ROZOV_ORDENADOR (CODIGO, CODIGO_AG, UNIDADE, DTINI) VALUES (4, 3, '20020', '01.01.2013')",
};

// A commitment row; CATEGORIA to DESDOBRO come from the category "C.G.MM.EE.DD".
struct Despesa {
    // The defaults describe an ordinary commitment of 100.00 on appropriation 1, to creditor 5
    // (the one with a CNPJ), dated 10.03.2013, with category 3.3.90.30.16. A test changes only the
    // fields its case needs.
    int pkemp = 0;
    int nempg = 0;
    int ficha = 1;
    int codif = 5;
    const char *datae = "10.03.2013";
    const char *vadem = "100.00";
    const char *tpem = "OR";
    const char *licit = "PREGÃO PRESENCIAL";
    // A null pointer is written as SQL NULL by literal, so by default the commitment has no
    // procurement process number.
    const char *proclic = nullptr;
    const char *produ = "AQUISIÇÃO DE MATERIAL DE EXPEDIENTE PARA A SECRETARIA DE ADMINISTRAÇÃO";
    const char *catec = "3.3.90.30.16";
    // Zero is written as NULL in PKEMPA, so by default the row points to no other commitment.
    int pkempa = 0;
    // A non-null value marks a payable of a previous year. insere then moves the category from
    // CATEC to CATEC_ANT.
    const char *codloAnt = nullptr;
    const char *cfproAnt = nullptr;
    // Left null, DTLIQ is written as NULL, so the commitment has no liquidation date.
    const char *dtliq = nullptr;
};

// Returns the text as an SQL string literal, doubling each single quote, or an unquoted NULL for a
// null pointer. For example, D'ÁVILA becomes 'D''ÁVILA'.
inline QString literal(const char *s)
{
    if (!s)
        return QStringLiteral("NULL");
    return u'\'' + QString::fromUtf8(s).replace(u'\'', QStringLiteral("''")) + u'\'';
}

// Builds one DESPES insert. SUBEM is always 0, and VINGRUPO and VINCODIGO are always '001'. Each
// multi-argument arg call fills the lowest remaining placeholders in order, so the calls together
// fill %1 to %21.
inline QString insere(const Despesa &d)
{
    // The parts are read at fixed positions, so the category must have the form C.G.MM.EE.DD. For
    // example, "3.3.90.30.16" gives CATEGORIA 3, GRUPO 3, MODALIDADE 90, ELEMENTO 30 and DESDOBRO
    // 16.
    const QString catec = QString::fromUtf8(d.catec);
    const bool anterior = d.codloAnt != nullptr;   // a payable keeps its category in CATEC_ANT
    return QStringLiteral(
               "INSERT INTO DESPES (PKEMP, PKEMPA, NEMPG, FICHA, CODIF, DATAE, VADEM, SUBEM, DTLIQ, TPEM, LICIT, "
               "PROCLIC, PRODU, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, CATEC, CATEC_ANT, CODLO_ANT, "
               "CFPRO_ANT, VINGRUPO, VINCODIGO) VALUES (%1, %2, %3, %4, %5, '%6', %7, 0, %8, %9, %10, %11, %12, "
               "'%13', '%14', '%15', '%16', '%17', %18, %19, %20, %21, '001', '001')")
        .arg(d.pkemp)
        .arg(d.pkempa ? QString::number(d.pkempa) : QStringLiteral("NULL"))
        .arg(d.nempg)
        .arg(d.ficha)
        .arg(d.codif)
        .arg(QString::fromUtf8(d.datae), QString::fromUtf8(d.vadem), literal(d.dtliq), literal(d.tpem),
             literal(d.licit), literal(d.proclic), literal(d.produ))
        .arg(catec.mid(0, 1), catec.mid(2, 1), catec.mid(4, 2), catec.mid(7, 2), catec.mid(10, 2))
        .arg(anterior ? QStringLiteral("NULL") : literal(d.catec), anterior ? literal(d.catec) : QStringLiteral("NULL"),
             literal(d.codloAnt), literal(d.cfproAnt));
}

// A court sub-element table of the given (element, sub-element) pairs, in a folder of its own.
inline void escreveSubelementos(const QString &pasta, const QList<QPair<QString, QString>> &linhas)
{
    // The column widths are 2 for the element, 3 for the sub-element and 60 for the description.
    dataset::DataPacket p;
    dataset::Field elemento, sub, descricao;
    elemento.name = QStringLiteral("ELEMENTO");
    elemento.size = 2;
    sub.name = QStringLiteral("SUB");
    sub.size = 3;
    descricao.name = QStringLiteral("DESCRICAO");
    descricao.size = 60;
    p.fields = {elemento, sub, descricao};
    // Every row gets the same description, so only the element and sub-element pair tells the rows
    // apart.
    for (const auto &[e, s] : linhas)
        p.rows.push_back({db::Value(e), db::Value(s), db::Value(QStringLiteral("DESCRIÇÃO"))});
    dataset::writeDataPacket(pasta + QStringLiteral("/ROZOV_SUBELEMDESP_2013.XML"), p);
}

// The records of a file, each without its CR LF (the file must end with one).
inline QList<QByteArray> registros(const QByteArray &arquivo)
{
    // Splitting on LF leaves an empty last piece after the final CR LF. That piece is dropped, and
    // each record's trailing CR is chopped. For example, "A\r\nB\r\n" gives A and B.
    QList<QByteArray> r = arquivo.split('\n');
    if (!r.isEmpty() && r.last().isEmpty())
        r.removeLast();
    for (QByteArray &l : r)
        if (l.endsWith('\r'))
            l.chop(1);
    return r;
}

// A text blank-padded to its width, as the court's text and raw fields carry it.
inline QByteArray pad(const QByteArray &s, int w)
{
    // For example, pad("AB", 5) gives "AB" followed by three blanks.
    return s + QByteArray(w - s.size(), ' ');
}

// The error rows a run logged for one file.
inline QStringList errosDo(const ScriptedUi &ui, int seq)
{
    // Rows of other files (another SEQ) are skipped, and the rest keep the order in which they
    // were logged. Each row is joined as TIPO|ID|ERRO|SOLUCAO, so a test can compare whole rows as
    // plain strings.
    QStringList out;
    for (const sagres::LinhaErro &e : ui.erros)
        if (e.SEQ == seq)
            out << e.TIPO + u'|' + e.ID + u'|' + e.ERRO + u'|' + e.SOLUCAO;
    return out;
}

}
