#include "sagres_export/Renumeracao.h"

#include "db/Database.h"

namespace sagres {

namespace {

// Lines updated per execution of the update statement: one prepared statement that sets the numbers of
// this many lines at once, so a line costs its index lookup and not a call of its own.
constexpr int kLinhasPorExecucao = 64;

QString sqlAtualiza()
{
    QString entradas, corpo;
    for (int i = 1; i <= kLinhasPorExecucao; ++i) {
        entradas += QStringLiteral("%1S%2 BIGINT = ?, N%2 INTEGER = ?").arg(i > 1 ? QStringLiteral(", ") : QString()).arg(i);
        corpo += QStringLiteral("IF (S%1 IS NOT NULL) THEN UPDATE CONDIA_TCE SET SEQ_SAGRES = :N%1 WHERE SEQUENCIA = :S%1; ")
                     .arg(i);
    }
    return QStringLiteral("EXECUTE BLOCK (") + entradas + QStringLiteral(") AS BEGIN ") + corpo + QStringLiteral("END");
}

// The lines of one block of posting groups, waiting for their numbers.
class Bloco {
public:
    Bloco(db::Transaction &t, const RegistroSql &registra)
        : m_gerador(t, kGerador), m_atualiza(t, sqlAtualiza()), m_registra(registra)
    {
        m_parametros.reserve(2 * kLinhasPorExecucao);
    }

    int grupos() const { return m_grupos; }
    void novoGrupo() { ++m_grupos; }
    void adiciona(qint64 sequencia) { m_linhas.push_back({sequencia, m_grupos - 1}); }

    // One generator read for the whole block, then the lines' updates through the one prepared statement.
    void numera()
    {
        if (m_grupos == 0)
            return;
        const std::vector<db::Value> n{db::Value(qint64(m_grupos))};
        if (m_registra)
            m_registra(kGerador, n);
        m_gerador.execute(n);
        m_gerador.next();
        const qint64 primeiro = m_gerador.integer(0) - m_grupos + 1;
        m_gerador.close();
        for (const auto &[sequencia, grupo] : m_linhas) {
            const db::Value numero(primeiro + grupo), linha(sequencia);
            // What the statement does, line by line, for whoever replays the run's SQL.
            if (m_registra)
                m_registra(kAtualizaLinha, {numero, linha});
            m_parametros.push_back(linha);
            m_parametros.push_back(numero);
            if (int(m_parametros.size()) == 2 * kLinhasPorExecucao)
                executa();
        }
        if (!m_parametros.empty()) {
            m_parametros.resize(2 * kLinhasPorExecucao);   // the rest NULL: nothing to update
            executa();
        }
        m_linhas.clear();
        m_grupos = 0;
    }

private:
    void executa()
    {
        m_atualiza.execute(m_parametros);
        m_parametros.clear();
    }

    static inline const QString kGerador =
        QStringLiteral("SELECT GEN_ID(GEN_CONPLA_SAGRES_ID, CAST(? AS BIGINT)) AS COD FROM RDB$DATABASE");
    static inline const QString kAtualizaLinha =
        QStringLiteral("UPDATE CONDIA_TCE SET SEQ_SAGRES = ? WHERE SEQUENCIA = ?");

    db::Query m_gerador;
    db::Query m_atualiza;
    const RegistroSql &m_registra;
    std::vector<std::pair<qint64, int>> m_linhas;
    std::vector<db::Value> m_parametros;
    int m_grupos = 0;
};

}

Numeracao numeraLancamentos(db::Connection &conexao, const QDate &inicio, const QDate &fim,
                            std::optional<int> empresa, const RegistroSql &registra, int bloco)
{
    Numeracao r;
    db::Transaction t(conexao);

    // The month's former numbers go, of every entity: they are only valid for the run that gave them. The
    // lines about to be numbered are left to the numbering itself, so each line is written once.
    const std::vector<db::Value> periodo{db::Value(inicio), db::Value(fim)};
    QString limpa = QStringLiteral("update CONDIA_TCE set SEQ_SAGRES = Null WHERE (DATAE >= ? AND DATAE <= ?) "
                                   "AND (SEQ_SAGRES IS NOT NULL) AND (BALCO IS NULL");
    std::vector<db::Value> paramsLimpa = periodo;
    if (empresa) {
        limpa += QStringLiteral(" OR UG IS DISTINCT FROM ?");
        paramsLimpa.push_back(db::Value(*empresa));
    }
    limpa += u')';
    if (registra)
        registra(limpa, paramsLimpa);
    t.execute(limpa, paramsLimpa);

    QString sql = QStringLiteral(
        "SELECT A.SEQUENCIA, CASE WHEN (A.IE < 4) THEN '1' WHEN ((A.IE >=4) AND (A.IE < 32)) THEN '2' "
        "WHEN (A.IE >= 32) THEN '3' ELSE '0' END AS \"TIPO\", A.DATAE, A.EVENTO, A.CHAVE FROM CONDIA_TCE A "
        "WHERE (A.DATAE >= ? AND A.DATAE <= ?) AND (NOT A.BALCO IS NULL) ");
    std::vector<db::Value> params = periodo;
    if (empresa) {
        sql += QStringLiteral(" AND (A.UG = ?) ");
        params.push_back(db::Value(*empresa));
    }
    sql += QStringLiteral("ORDER BY 2,3,4,5");
    if (registra)
        registra(sql, params);

    db::Query linhas(t, sql);
    linhas.execute(params);
    Bloco b(t, registra);
    // The group key of the previous line; NULLs compare equal to NULLs.
    db::Value tipo, data, evento, chave;
    bool primeira = true;
    while (linhas.next()) {
        db::Value t2 = linhas.value(1), d2 = linhas.value(2), e2 = linhas.value(3), c2 = linhas.value(4);
        if (primeira || !(t2 == tipo && d2 == data && e2 == evento && c2 == chave)) {
            if (b.grupos() == bloco)
                b.numera();
            b.novoGrupo();
            ++r.lancamentos;
            tipo = std::move(t2);
            data = std::move(d2);
            evento = std::move(e2);
            chave = std::move(c2);
            primeira = false;
        }
        b.adiciona(linhas.integer(0));
        ++r.linhas;
    }
    linhas.close();
    b.numera();
    t.commit();
    return r;
}

}
