#include "sagres_export/Verificacoes.h"

#include "sagres_export/CheckSupport.h"
#include "sagres_export/Listagens.h"
#include "sagres_export/SagresExport.h"
#include "sagres_export/SqlFragments.h"
#include "sagres_export/UnitCheck.h"

#include <QDir>
#include <QFileInfo>
#include <optional>

namespace sagres {

using namespace checks;

namespace {

const QString kInterrompido = QStringLiteral("Lançamento interrompido!!!");

// The units in use (cdsLista), as a subquery. Parameter: the date of the restos a pagar.
const QString kUnidadesEmUso =
    QStringLiteral(
        "SELECT DISTINCT T.CODLO AS \"CODLO\" FROM TABUNIDADE T INNER JOIN DESDIS D ON D.CODLO = T.CODLO "
        "INNER JOIN TABEMPRESA E ON E.EMPRESA = D.EMPRESA WHERE (D.EXTRA = 'N') AND ((NOT T.CODLO IS NULL) AND "
        "(T.CODLO <> '')) UNION SELECT DISTINCT P.CODLO_ANT AS \"CODLO\" FROM DESPES P INNER JOIN TABUNIDADE T ON "
        "T.CODLO = P.CODLO_ANT LEFT JOIN DESDIS D ON D.FICHA = P.FICHA LEFT JOIN TABEMPRESA E ON E.EMPRESA = "
        "D.EMPRESA WHERE (NOT E.EMPRESA IS NULL) AND ((NOT P.CODLO_ANT IS NULL) AND (P.CODLO_ANT <> '')) UNION "
        "SELECT DISTINCT P.CODLO_ANT AS \"CODLO\" FROM CALCULA_APAGAR(CAST(? AS DATE)) C INNER JOIN DESDIS D ON "
        "D.FICHA = C.FICHA INNER JOIN DESPES P ON P.PKEMP = C.PKEMP")
    + sql::unidade(QStringLiteral("P.CODLO_ANT"))
    + QStringLiteral("LEFT JOIN TABEMPRESA E ON E.EMPRESA = D.EMPRESA WHERE") + sql::restosAPagar(QStringLiteral("D"))
    + QStringLiteral("AND (C.VADEM > 0) AND ((NOT P.CODLO_ANT IS NULL) AND (P.CODLO_ANT <> ''))");

// The checks of one run, with the listings' header read once.
class Verificador {
public:
    explicit Verificador(SagresExport &run) : m_run(run), m_conexao(run.conexao()), m_ui(run.ui()) { }

    bool executa(bool janeiro)
    {
        if (janeiro && !unidadesDuplicadas())
            return false;
        return cadastro() && dados();
    }

private:
    const CabecalhoListagem &cabecalho()
    {
        if (!m_cabecalho)
            m_cabecalho = cabecalhoListagem(m_conexao, m_run.ambiente().anoExercicio);
        return *m_cabecalho;
    }
    QDate primeiroDeJaneiro() const { return QDate(m_run.dtFim.year(), 1, 1); }

    bool para(const QString &texto)
    {
        aviso(m_ui, texto, kInterrompido);
        return false;
    }

    bool unidadesDuplicadas()
    {
        Aguarde aguarde(m_ui);
        return !(UNIDADE_ORCAMENTARIA_DUPLICADA(m_conexao, m_ui, cabecalho(), primeiroDeJaneiro())
                 && pergunta(m_ui, QStringLiteral("Foi Encontrado Problemas com as Unidades Orçamentárias!, Deseja "
                                                  "Interromper a Exportação?"))
                        == ui::Answer::Yes);
    }

    // Registries and set-up: each missing piece stops the run with its warning.
    bool cadastro()
    {
        auto vazio = [this](const char *tabela) {
            return db::one<qint64>(m_conexao, QStringLiteral("SELECT COUNT(*) TOT FROM %1").arg(QLatin1String(tabela)))
                   == 0;
        };
        if (vazio("ROZOV_AGENTEPOLITICO"))
            return para(QStringLiteral("Não foi Encontrado Nenhum Agente Político Cadastro, Cadastre-os antes de "
                                       "Continuar!\rAcesse o Menu \"Cadastros Auxiliares\" > \"Cadastro de Agentes "
                                       "Políticos\""));
        if (vazio("ROZOV_ORDENADOR"))
            return para(QStringLiteral("Não foi Encontrado Nenhum Ordenador de Despesa Cadastro, Cadastre-os antes de "
                                       "Continuar!\rAcesse o Menu \"Cadastros Auxiliares\" > \"Cadastro de Ordenadores "
                                       "de Despesas\""));
        if (vazio("ROZOV_GESTOR"))
            return para(QStringLiteral("Não foi Encontrado Nenhum Gestor Cadastro, Cadastre-os antes de Continuar!\r"
                                       "Acesse o Menu \"Cadastros Auxiliares\" > \"Cadastro de Gestores\""));

        // The units in use go in as a subquery: no unit in use passes, and no code enters the SQL text.
        const qint64 semCodigo = db::one<qint64>(
            m_conexao, db::Sql(QStringLiteral("SELECT COUNT(*) TOT FROM TABUNIDADE WHERE TABUNIDADE.CODAUDESP IS NULL "
                                              "AND TABUNIDADE.CODLO IN (")
                                   + kUnidadesEmUso + u')',
                               {primeiroDeJaneiro()}));
        if (semCodigo > 0)
            return para(QStringLiteral("O Relacionamento de Undiades Orçamentárias Não Está Completo!\rAcesse o Menu "
                                       "\"Relacionamento das Tabelas\" > \"Relacionamento das Unidades Orçamentárias "
                                       "(QORV - SAGRES)\""));

        const QString referencia =
            QStringLiteral("%1/%2").arg(m_run.dtIni.month(), 2, 10, QChar(u'0')).arg(m_run.dtIni.year());
        // The month's row (its reference is the key), when there is one; no row and an empty CAMPO_01 both stop.
        const std::optional<db::Value> campo01 = db::zeroOrOne<db::Value>(
            m_conexao,
            db::Sql(QStringLiteral("SELECT CAMPO_01 FROM ROZOV_ESTATISTICA WHERE REFERENCIA = ?"), {referencia}));
        if (!campo01 || campo01->isNull())
            return para(QStringLiteral("Algumas informações devem ser preenchidas no Cadastro de Estatísticas, "
                                       "Corrija antes de Continuar!\rAcesse o Menu \"Cadastros Auxiliares\" > "
                                       "\"Cadastro de Estatísticas do Município por Referência (MES/ANO)\""));

        const QString pasta = m_run.ambiente().pastaAuxiliar;
        if (pasta.isEmpty() || !QFileInfo::exists(QDir(pasta).filePath(QStringLiteral("ROZOV_SUBELEMDESP_2013.XML"))))
            return para(QStringLiteral("Para essa versão do Sagres é necessário um arquivo de parâmetros que não foi "
                                       "encontrado!\rAtualize o sistema baixando o módulo: \"QORV - Auxiliares "
                                       "(Keldan)\""));
        return true;
    }

    // The month's data: each finding is shown and the user decides.
    bool dados()
    {
        return categorias() && ordensSemRateio() && rateioDiferente() && cheques() && restos() && lancamentos();
    }

    bool categorias()
    {
        db::Query q(
            m_conexao,
            QStringLiteral(
                "SELECT DISTINCT TABCATEC.CATEC, TABCATEC.ELEMENTO, TABCATEC.DESDOBRO, TABCATEC.NOME, TABCATEC.COD_TCE "
                "FROM TABCATEC INNER JOIN DESPES ON DESPES.CATEC = TABCATEC.CATEC "
                "WHERE ((TABCATEC.COD_TCE IS NULL) OR (TABCATEC.COD_TCE = '')) UNION "
                "SELECT DISTINCT TABCATEC.CATEC, TABCATEC.ELEMENTO, TABCATEC.DESDOBRO, TABCATEC.NOME, TABCATEC.COD_TCE "
                "FROM TABCATEC INNER JOIN DESPES ON DESPES.CATEC_ANT= TABCATEC.CATEC "
                "WHERE ((TABCATEC.COD_TCE IS NULL) OR (TABCATEC.COD_TCE = '')) ORDER BY 1,2"));
        q.execute();
        const bool achou = q.next();
        q.close();
        return !achou
               || pergunta(m_ui,
                           QStringLiteral("Para essa versão do Sagres é extramente recomendável \rque seja feito o "
                                          "ralacionamento das categorias econômicas,\rpara isso acesse nesse "
                                          "módulo o menu \"Relacionamento das Tabelas\" \rsub item "
                                          "\"Relacionamento das Categorias Econômicas\"\r\rDeseja interromper a "
                                          "Geração dos Arquivos?"))
                      != ui::Answer::Yes;
    }

    // The apportionment dialog: "Vou efetuar!" stops; "Já efetuei!" points at the first case and stops;
    // closing it without a button goes on.
    bool rateio(const QString &texto, const QString &casoJaEfetuado)
    {
        ui::Message m;
        m.text = texto;
        m.caption = QStringLiteral("DIARIO TCE");
        m.icon = ui::Icon::Information;
        m.buttons = ui::Buttons::YesNo;
        m.yesText = QStringLiteral("&Vou efetuar!");
        m.noText = QStringLiteral("&Já efetuei!");
        m.closable = true;
        // Both buttons stop the run; Esc is one of them, only closing the box goes on.
        m.escapeAnswer = ui::Answer::Yes;
        const ui::Answer a = m_ui.mensagem(m);
        if (a == ui::Answer::Yes)
            return false;
        if (a == ui::Answer::No) {
            aviso(m_ui, casoJaEfetuado);
            return false;
        }
        return true;
    }

    bool ordensSemRateio()
    {
        // The month's orders against those of them with an apportionment row. A LEFT JOIN would read the
        // whole apportionment table once per order where no index covers its order column; this inner join
        // is hashed there, and follows that index where there is one ("+ 0" keeps the engine off the orders'
        // key, which would drive it from the whole table). Two counts tell whether every order has a row;
        // only when one has none are the orders grouped to find it.
        const db::Sql mes = m_run.inMonth(QStringLiteral("O.DTPAG"));
        const db::Sql ordens = QStringLiteral(" FROM ORDPAG O WHERE O.COMP = 'S' AND ") + mes;
        const db::Sql rateadas = QStringLiteral(" FROM ORDPAG O INNER JOIN RATEIO_PAGAMENTO RP ON RP.ORDPG = "
                                                "O.ORDPG + 0 WHERE O.COMP = 'S' AND ")
                                 + mes;
        if (db::one<qint64>(m_conexao, QStringLiteral("SELECT COUNT(*)") + ordens)
            == db::one<qint64>(m_conexao, QStringLiteral("SELECT COUNT(DISTINCT O.ORDPG)") + rateadas))
            return true;
        db::Query q(m_conexao, QStringLiteral("SELECT X.ORDPG, X.ORDPGSEQ, X.EMPRESA FROM (SELECT O.ORDPG, "
                                              "O.ORDPGSEQ, O.EMPRESA, 0 AS RATEADO")
                                   + ordens + QStringLiteral(" UNION ALL SELECT O.ORDPG, O.ORDPGSEQ, O.EMPRESA, 1")
                                   + rateadas + QStringLiteral(") X GROUP BY 1, 2, 3 HAVING MAX(X.RATEADO) = 0"));
        q.execute();
        if (!q.next())
            return true;
        const QString caso = QStringLiteral("Se o Rateio já foi efetuado. Então verifique um possível problema com a "
                                            "ORDEM DE PAGAMENTO N.")
                             + q.text(QStringLiteral("ORDPGSEQ")) + QStringLiteral(" ENTIDADE:")
                             + q.text(QStringLiteral("EMPRESA")) + u'!';
        q.close();
        return rateio(QStringLiteral("Foram encontrados alguns pagamentos sem especificação do empenho!\rEntre no "
                                     "módulo contas, no menu \"Conta Corrente\" - \"6-Ordem de pagamento\" - "
                                     "\"6-Efetuar Rateio dos cheques p/ empenhos\"!"),
                      caso);
    }

    bool rateioDiferente()
    {
        // What the month paid of the commitment: its parcels paid in the month, or the whole commitment when it
        // has no parcels (it is paid on the commitment itself, and its apportionment matches that payment).
        // Nothing paid is zero paid, so a month's apportionment without any payment is the largest difference;
        // only the reversal of an earlier month's payment (a negative apportionment) with nothing paid stays
        // unflagged, as the payment tables keep no reversal to match it.
        const QString pagoSemZero = QStringLiteral("(SELECT SUM(A.VAPAG) FROM VIEWVAPAG A WHERE A.PKEMP=B.PKEMP AND ");
        const db::Sql pagoNoMes = pagoSemZero + m_run.inMonth(QStringLiteral("A.DTPAG")) + QStringLiteral(")");
        const db::Sql pago = QStringLiteral("COALESCE(") + pagoNoMes + QStringLiteral(", 0)");
        const QString rateado = QStringLiteral("COALESCE(SUM(B.VALOR), 0)");
        db::Query q(m_conexao, QStringLiteral("SELECT B.PKEMP,b.nempg,") + rateado + QStringLiteral(" RATEIO,") + pago
                                   + QStringLiteral(" DESSUB,") + rateado + QStringLiteral(" -") + pago
                                   + QStringLiteral(" DIF FROM RATEIO_PAGAMENTO B WHERE ")
                                   + m_run.inMonth(QStringLiteral("B.DTLAN"))
                                   + QStringLiteral(" AND ITEM <> '99999' GROUP BY 1,2 HAVING CAST(") + rateado
                                   + QStringLiteral(" AS NUMERIC(14,2)) <>CAST(") + pago
                                   + QStringLiteral(" AS NUMERIC(14,2)) AND (") + rateado + QStringLiteral(" > 0 OR ")
                                   + pagoNoMes + QStringLiteral(" IS NOT NULL)"));
        q.execute();
        if (!q.next())
            return true;
        const QString caso = QStringLiteral("Se o Rateio já foi efetuado. Então verifique um possível problema com o "
                                            "empenho N.")
                             + q.text(QStringLiteral("NEMPG")) + u'!';
        q.close();
        return rateio(QStringLiteral("Foram encontrados alguns Empenhos com problemas no rateio de pagamento!\rEntre "
                                     "no módulo contas, no menu \"Conta Corrente\" - \"6-Ordem de pagamento\" - "
                                     "\"6-Efetuar Rateio dos cheques p/ empenhos\"!"),
                      caso);
    }

    bool cheques()
    {
        // The entity condition comes from this run's options, never from an earlier writer or run.
        const db::Sql empresa = m_run.filtroEmpresa(QStringLiteral(" AND (A.EMPRESA = "), QStringLiteral(") "));
        dataset::ClientDataSet d =
            linhas(m_conexao,
                   QStringLiteral("SELECT C.CODLO, A.ORDPG, A.EMPRESA, A.NEMPG, A.NUMSUB, EXTRACT(YEAR FROM A.DTLAN), "
                                  "COUNT(*)")
                       + sql::kPagamentos + QStringLiteral("WHERE (") + m_run.inMonth(QStringLiteral("A.DTLAN"))
                       + QStringLiteral(") AND (B.VADEM > 0) AND (A.CHEQN IS DISTINCT FROM 'DESCONTO') ") + empresa
                       + QStringLiteral(" GROUP BY 1, 2, 3, 4, 5, 6 HAVING COUNT(*) > 1"));
        if (d.isEmpty())
            return true;
        aviso(m_ui,
              QStringLiteral("Reveja os pagamentos efetuado com vários cheque ou várias \rcontas numa mesma ordem de "
                             "pagamento. Faça uma parcela para \rcada cheque e/ou conta individualmente.\r\rA seguir "
                             "será demostrado um relatório com as Ordens de pagamentos que \restão nessa situação"),
              kAtencao, ui::Icon::Information);
        m_ui.listagem(ppReport(std::move(d)));
        return pergunta(m_ui, QStringLiteral("Deseja interromper a exportação dos Arquivos ?"), kAtencao,
                        ui::Icon::Information)
               != ui::Answer::Yes;
    }

    bool restos()
    {
        dataset::ClientDataSet d =
            linhas(m_conexao, QStringLiteral("SELECT D.EMPRESA, A.NEMPG, A.DATAE, A.VADEM, A.ANO_RESTO FROM DESPES A "
                                             "INNER JOIN DESDIS D ON D.FICHA = "
                                             "A.FICHA WHERE")
                                  + sql::restosAPagar(QStringLiteral("D"))
                                  + QStringLiteral("AND EXTRACT(YEAR FROM A.DATAE) = (SELECT MEXER FROM CADCLI) AND "
                                                   "A.VADEM > 0 ORDER BY D.EMPRESA, A.NEMPG"));
        if (d.isEmpty())
            return true;
        aviso(m_ui, QStringLiteral("Existem Restos à Pagar com Data do Empenho Dentro do Exercício Atual!\rSerá "
                                   "Necessário Corrigir Essas Informações Antes de Continuar\r\rSerá Exibido a Seguir "
                                   "uma Lista com Todos Esses Empenhos Relacionados\rNão é Recomendado Continuar Sem "
                                   "Corrigir Esse Problema!"));
        m_ui.listagem(RelRestos(std::move(d), cabecalho()));
        return pergunta(m_ui, QStringLiteral("Foi Encontrado Problemas nos Restos à Pagar!, Deseja Interromper a "
                                             "Exportação?"))
               != ui::Answer::Yes;
    }

    bool lancamentos()
    {
        // The postings as this run's numbering will make them: the month's lines with an account, one posting
        // per type, date, event and key (a NULL event or key is a value of its own, and keys that differ only
        // by trailing blanks are different postings), per entity unless the run is consolidated. So the
        // month's first export checks its postings before they are numbered, and a re-export checks the same
        // ones. A line's missing side counts as zero, as the posting files read it.
        const QString valor = QStringLiteral("SUM(COALESCE(A.CREDI, 0) - COALESCE(A.DEBIT, 0))");
        const QString lancamento =
            (m_run.opcoes().empresa ? QStringLiteral("A.UG, ") : QString())
            + QStringLiteral("CASE WHEN (A.IE < 4) THEN '1' WHEN ((A.IE >=4) AND (A.IE < 32)) THEN '2' WHEN "
                             "(A.IE >= 32) THEN '3' ELSE '0' END, A.DATAE, A.EVENTO, A.CHAVE, CHAR_LENGTH(A.EVENTO), "
                             "CHAR_LENGTH(A.CHAVE)");
        dataset::ClientDataSet d = linhas(
            m_conexao,
            QStringLiteral("SELECT MAX(A.SEQ_SAGRES) AS SEQ_SAGRES, A.EVENTO, A.CHAVE, ") + valor
                + QStringLiteral(" AS VALOR FROM CONDIA_TCE A WHERE (") + m_run.inMonth(QStringLiteral("A.DATAE"))
                + QStringLiteral(") AND (NOT A.BALCO IS NULL) GROUP BY ") + lancamento + QStringLiteral(" HAVING CAST(")
                + valor + QStringLiteral(" AS NUMERIC(14,2)) <> 0 ORDER BY ") + lancamento);
        if (d.isEmpty())
            return true;
        aviso(m_ui, QStringLiteral("Existem Inconsistências nos Lançamentos Contábeis!\r\rSerá Exibido a Seguir uma "
                                   "Lista com Todos Lançamentos Relacionados\rNão é Recomendado Continuar Sem Corrigir "
                                   "Esse Problema!"));
        m_ui.listagem(RelatorioINCLanc(std::move(d), cabecalho()));
        return pergunta(m_ui, QStringLiteral("Foi Encontrado Problemas nos Lançamentos Contábeis!, Deseja Interromper "
                                             "a Exportação?"))
               != ui::Answer::Yes;
    }

    SagresExport &m_run;
    db::Connection &m_conexao;
    ExportUi &m_ui;
    std::optional<CabecalhoListagem> m_cabecalho;
};

}

bool verificaMes(SagresExport &run, bool janeiro)
{
    return Verificador(run).executa(janeiro);
}

std::function<bool(SagresExport &, bool janeiro)> verificacoesDoMes()
{
    return verificaMes;
}

}
