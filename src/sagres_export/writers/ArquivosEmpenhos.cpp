// Files 14 and 15: the month's budget commitments and their annulments.
#include "sagres_export/SagresExport.h"

#include "sagres_export/SqlFragments.h"
#include "sagres_export/writers/CamposEmpenho.h"

#include "shell/core/TabelaTce.h"
#include "shell/core/funcoes_tce.h"

#include <QFileInfo>

using namespace funcoes_tce;

namespace sagres {

namespace {

const QString kEmpenhos = QStringLiteral("EMPENHOS");

// Two values as DISTINCT tells them apart: texts without their trailing blanks.
bool mesmoValor(const db::Value &a, const db::Value &b)
{
    if (!a.is<QString>() || !b.is<QString>())
        return a == b;
    return SemBrancosFinais(std::get<QString>(a.storage())) == SemBrancosFinais(std::get<QString>(b.storage()));
}

// File 14's rows are made distinct by the engine over every column but the history, with the commitment's key
// in its place, and sorted so; the history comes after. Rows alike in every column, history included, stay one
// row, as DISTINCT over the history makes them: such rows are neighbours, so a row is compared only with those
// since the last row that differed in a column other than the history.
class LinhasDistintas {
public:
    bool nova(const Linha &l);

private:
    std::vector<int> m_colunas;   // the number first: it tells most neighbours apart
    int m_historico = -1;
    std::vector<db::Value> m_grupo;
    std::vector<db::Value> m_historicos;
};

bool LinhasDistintas::nova(const Linha &l)
{
    const db::Query &q = l.query();
    if (m_historico < 0) {
        m_historico = q.indexOf(QStringLiteral("PRODU"));
        const int chave = q.indexOf(QStringLiteral("PKEMP"));
        const int numero = q.indexOf(QStringLiteral("NEMPG"));
        m_colunas.push_back(numero);
        for (int i = 0; i < int(q.columns().size()); ++i)
            if (i != m_historico && i != chave && i != numero)
                m_colunas.push_back(i);
    }
    bool mesmoGrupo = !m_grupo.empty();
    for (size_t k = 0; mesmoGrupo && k < m_colunas.size(); ++k)
        mesmoGrupo = mesmoValor(q.value(m_colunas[k]), m_grupo[k]);
    if (!mesmoGrupo) {
        m_grupo.clear();
        for (const int i : m_colunas)
            m_grupo.push_back(q.value(i));
        m_historicos.clear();
    }
    const db::Value &historico = q.value(m_historico);
    for (const db::Value &visto : m_historicos)
        if (mesmoValor(historico, visto))
            return false;
    m_historicos.push_back(historico);
    return true;
}
}

const tce::TabelaTce *SagresExport::subelementos()
{
    if (m_subelementosLidos)
        return m_subelementos.get();
    m_subelementosLidos = true;
    const QString caminho = ambiente().pastaAuxiliar + u'/' + tce::arquivoSubElemento;
    if (QFileInfo::exists(caminho))
        m_subelementos = std::make_unique<tce::TabelaTce>(
            tce::TabelaTce::carrega(caminho, {QStringLiteral("ELEMENTO"), QStringLiteral("SUB")}));
    return m_subelementos.get();
}

regrasEmpenho::CpfOrdenadores SagresExport::cpfOrdenadores()
{
    // The first authoriser registered for a unit, whatever its period.
    regrasEmpenho::CpfOrdenadores cpfs;
    db::Query q(conexao(), QStringLiteral("SELECT Z.UNIDADE, X.CPF FROM ROZOV_ORDENADOR Z "
                                          "INNER JOIN ROZOV_AGENTEPOLITICO X ON X.CODIGO = Z.CODIGO_AG "
                                          "WHERE Z.UNIDADE IS NOT NULL ORDER BY Z.CODIGO"));
    q.execute();
    while (q.next()) {
        const QString unidade = regrasEmpenho::chaveUnidade(q.text(0));
        if (!cpfs.contains(unidade))
            cpfs.insert(unidade, q.text(1));
    }
    return cpfs;
}

void SagresExport::Empenhos()
{
    // A new run reads the court's table anew, once, when it first has a commitment to check.
    m_subelementos.reset();
    m_subelementosLidos = false;

    using regrasEmpenho::Arquivo;
    WriterSpec e;
    db::Sql &q = e.consulta;
    // The history (up to 2,000 characters) stays out of the sort: sorted with the rows for DISTINCT, it made the
    // sort outgrow the engine's memory and go through its files at 200,000 commitments a month. The rows are
    // made distinct and sorted with the commitment's key in its place, and each then reads its history by that
    // key; the outer select keeps the inner one's order. LinhasDistintas makes rows alike but for the key one.
    // The month's commitments lead, found by their date; "+ 0" and "|| ''" keep the engine from reaching
    // them through each appropriation's or category's key instead, which reads the month's dates once per
    // appropriation.
    q = QStringLiteral(
        "SELECT D.*, (SELECT P.PRODU FROM DESPES P WHERE P.PKEMP = D.PKEMP) AS PRODU FROM ("
        "SELECT DISTINCT T.CODAUDESP AS UNIDADE, B.FUNCAO, B.SUBFUNCAO, B.PROGRAMA, B.PROJATIV, A.CATEGORIA, "
        "A.GRUPO, A.MODALIDADE, A.ELEMENTO, A.DESDOBRO, Y.COD_TCE AS DESDOBRO_TCE, A.LICIT, A.PROCLIC AS NUMLIC, "
        "A.NEMPG, A.TPEM, A.DATAE, A.VADEM, C.INSMF, O.NUMERO, O.ANO, C.CODIF, V.VINCODIGO_TCE, A.PKEMP "
        "FROM DESPES A "
        "INNER JOIN DESDIS B ON B.FICHA = A.FICHA + 0 "
        "INNER JOIN DESFOR C ON C.CODIF = A.CODIF "
        "INNER JOIN VINCODIGO V ON V.VINGRUPO = A.VINGRUPO AND V.VINCODIGO = A.VINCODIGO "
        "INNER JOIN TABCATEC Y ON Y.CATEC = A.CATEC || '' "
        "LEFT JOIN CADOBRA O ON O.SEQUENCIAL = A.CODOBRA "
        "LEFT JOIN TABUNIDADE T ON T.CODLO = B.CODLO "
        "WHERE (A.VADEM > 0 OR A.VADEM IS NULL) AND B.EXTRA = 'N' ");
    q += filtroEmpresa(QStringLiteral(" AND B.EMPRESA = "), QStringLiteral(" "));
    q += QStringLiteral(" AND (") + inMonth(QStringLiteral("A.DATAE")) + QStringLiteral(") ");
    // The number first, then the rest of the row: the engine then sorts the rows once, for DISTINCT and the
    // order together, where ORDER BY the number alone sorts them twice. A number shared by rows (one per
    // entity) keeps them in the order of their columns.
    q += QStringLiteral(
        " ORDER BY A.NEMPG, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 15, 16, 17, 18, 19, 20, 21, 22, 23) D");
    auto distintas = std::make_shared<LinhasDistintas>();
    e.considera = [distintas](const Linha &l) { return distintas->nova(l); };

    // A commitment without number or value is bad data the court would reject or miss: it gets an error row
    // and stays out of the file, as a commitment written as "0000000" or without amount would mislead.
    const auto semNumero = [](const Linha &l) { return l.valor(QStringLiteral("NEMPG")).isNull(); };
    const auto semValor = [](const Linha &l) { return l.valor(QStringLiteral("VADEM")).isNull(); };
    // Without its number, the commitment is found by its date and creditor.
    const auto identificacao = [semNumero](const Linha &l) {
        if (!semNumero(l))
            return l.texto(QStringLiteral("NEMPG"));
        return QStringLiteral("DATA %1 CREDOR %2")
            .arg(l.valor(QStringLiteral("DATAE")).toDate().toString(QStringLiteral("dd/MM/yyyy")),
                 l.texto(QStringLiteral("CODIF")));
    };
    e.escreve = [semNumero, semValor](const Linha &l) { return !semNumero(l) && !semValor(l); };

    const auto cpfs = std::make_shared<regrasEmpenho::CpfOrdenadores>(cpfOrdenadores());
    // The authoriser, the sub-element, the bidding's kind and number and the history are asked for by more
    // than one check or field of the record: each is worked out once per commitment.
    auto cpf = umaVezPorLinha([cpfs](const Linha &l) {
        return cpfs->value(regrasEmpenho::chaveUnidade(l.texto(QStringLiteral("UNIDADE"))));
    });
    auto subelemento = umaVezPorLinha([this](const Linha &l) {
        return regrasEmpenho::subelemento(l.texto(QStringLiteral("DESDOBRO_TCE")), l.texto(QStringLiteral("DESDOBRO")),
                                          l.texto(QStringLiteral("ELEMENTO")), subelementos(), true);
    });
    auto modalidade = umaVezPorLinha([](const Linha &l) {
        return regrasEmpenho::modalidadeLicitacao(l.texto(QStringLiteral("LICIT")), Arquivo::Empenhos);
    });
    auto numeroLicitacao = umaVezPorLinha([modalidade](const Linha &l) {
        return db::Value(regrasEmpenho::numeroLicitacaoEscrito(l.texto(QStringLiteral("NUMLIC")), modalidade(l)));
    });
    auto historico = umaVezPorLinha(
        [](const Linha &l) { return regrasEmpenho::historicoEmpenho(l.texto(QStringLiteral("PRODU"))); });

    e.validacoes = {
        {.falha = semNumero,
         .TIPO = kEmpenhos,
         .ERRO = QStringLiteral("EMPENHO SEM NÚMERO"),
         .SOLUCAO = regrasEmpenho::solucaoEmpenho(),
         .ID = identificacao},
        {.falha = semValor,
         .TIPO = kEmpenhos,
         .ERRO = QStringLiteral("EMPENHO SEM VALOR"),
         .SOLUCAO = regrasEmpenho::solucaoEmpenho(),
         .ID = identificacao},
        {.falha =
             [](const Linha &l) {
                 return regrasEmpenho::credorSemDocumento(regrasEmpenho::codigoElemento(l),
                                                          l.texto(QStringLiteral("MODALIDADE")),
                                                          l.texto(QStringLiteral("INSMF")));
             },
         .TIPO = kEmpenhos,
         .ERRO = QStringLiteral("CPF/CNPJ DO CREDOR INVALIDO"),
         .SOLUCAO = QStringLiteral("INFORME NO MODULO CONTAS MENU CADASTROS AUXILIARES, 3-FORNECEDORES"),
         .ID = coluna(QStringLiteral("CODIF"))},
        {.falha = [cpf](const Linha &l) { return LimpaTexto(cpf(l)).trimmed().isEmpty(); },
         .TIPO = kEmpenhos,
         .ERRO = QStringLiteral("UNIDADE ORÇ. SEM ORDENADOR DE DESPESA"),
         .SOLUCAO = QStringLiteral("INFORME NESSE MÓDULO NO MENU \"CADASTROS AUXILIARES\"> "
                                   "\"CADASTRO DE ORDENADORES DE DESPESA\""),
         .ID = coluna(QStringLiteral("UNIDADE"))},
        {.falha = [historico](const Linha &l) { return historico(l).size() < 50; },
         .TIPO = kEmpenhos,
         .ERRO = QStringLiteral("HISTÓRIO MENOR QUE 50 CARACTERES"),
         .SOLUCAO = regrasEmpenho::solucaoEmpenho(),
         .ID = coluna(QStringLiteral("NEMPG"))},
        {.falha = [subelemento](const Linha &l) { return subelemento(l).invalido; },
         .TIPO = kEmpenhos,
         .SOLUCAO = regrasEmpenho::solucaoEmpenho(),
         .ID = coluna(QStringLiteral("NEMPG")),
         .erroDaLinha = [subelemento](const Linha &l) { return regrasEmpenho::erroSubelemento(l, subelemento(l)); }},
    };

    e.registro = cabecalhoEmpenho();
    e.registro.insert(
        e.registro.end(),
        {
            {13, numerico(3, QStringLiteral("SUBELEMENTO"),
                          [subelemento](const Linha &l) { return db::Value(subelemento(l).valor); })},
            {14, numerico(2, QStringLiteral("MODALIDADE DE LICITACAO"),
                          [modalidade](const Linha &l) { return db::Value(modalidade(l)); })},
            {15, numeroDaLicitacao(9, numeroLicitacao)},
            {16, empenho(TipoNEMPG)},
            {17, bruto(1, regrasEmpenho::campoTipoEmpenho(Arquivo::Empenhos))},
            {18, data(QStringLiteral("DATAE"))},
            {19, valor(16, QStringLiteral("VADEM"))},
            {20, bruto(510, [historico](const Linha &l) { return db::Value(historico(l)); })},
            {21, codigo(14, kCampoDocumentoCredor, regrasEmpenho::campoDocumentoCredor())},
            {22, bruto(1, regrasEmpenho::campoClasseObjeto())},
            {23, numeroDaLicitacao(9, numeroLicitacao)},
            {24, codigo(2, kCampoFonte)},
            {25, numerico(11, QStringLiteral("CPF DO ORDENADOR"), [cpf](const Linha &l) { return db::Value(cpf(l)); })},
            {26, moldura()},
        });
    e.excedido = excedidoEmpenho(kEmpenhos);
    e.excedido.porCampo.emplace_back(QStringLiteral("CPF DO ORDENADOR"), e.validacoes[3].SOLUCAO);
    executa(e);
}

void SagresExport::EmpenhoEstorno()
{
    WriterSpec e;
    db::Sql &q = e.consulta;
    // The month's annulments lead, found by their date ("+ 0": not through each appropriation's key).
    q = QStringLiteral(
        "SELECT DISTINCT T.CODAUDESP AS UNIDADE, E.NEMPG AS NUMEST, A.NEMPG, A.DATAE, A.VADEM, A.PRODU, A.DTLIQ "
        "FROM DESPES A "
        "INNER JOIN DESDIS B ON B.FICHA = A.FICHA + 0 "
        "INNER JOIN DESFOR C ON C.CODIF = A.CODIF "
        "LEFT JOIN DESPES E ON E.PKEMP = A.PKEMPA "
        "LEFT JOIN TABUNIDADE T ON T.CODLO = B.CODLO "
        "WHERE A.VADEM < 0 AND B.EXTRA = 'N' ");
    q += filtroEmpresa(QStringLiteral(" AND B.EMPRESA = "), QStringLiteral(" "));
    q += QStringLiteral(" AND (") + inMonth(QStringLiteral("A.DATAE")) + QStringLiteral(") ");
    // "Exportar Apenas Registros Válidos": annulments of creditors without CPF/CNPJ stay out.
    if (opcoes().validar)
        q += sql::credorComDocumento(QStringLiteral("C"));

    e.registro = {
        {1, moldura()},
        {2, ano()},
        {3, numerico(5, QStringLiteral("UNIDADE"))},
        {4, numerico(7, QStringLiteral("NUMEST"))},
        {5, empenho(TipoNEMPG)},
        {6, data(QStringLiteral("DATAE"))},
        {7, valor(16, QStringLiteral("VADEM"))},
        {8, texto(150, regrasEmpenho::campoHistoricoJunto())},
        {9, moldura()},
    };
    e.excedido = excedidoEmpenho(QStringLiteral("EMPENHO ESTORNO"));
    executa(e);
}

}
