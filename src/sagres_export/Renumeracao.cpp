#include "sagres_export/Renumeracao.h"

#include "db/Sql.h"

#include "db/Database.h"

namespace sagres {

namespace {

const QString kTipo = QStringLiteral(
    "CASE WHEN (A.IE < 4) THEN '1' WHEN ((A.IE >=4) AND (A.IE < 32)) THEN '2' WHEN (A.IE >= 32) THEN '3' ELSE '0' END");

// The whole numbering in the engine, one statement: no round trip per line or per posting.
//
// A posting is a run of lines with the same type, date, event and key in that order (NULL matching NULL),
// so its number is the dense rank of the line in that order, added to the block drawn from the generator
// for the month's postings in one read: numbers ascend with the order, as drawing one per posting would
// give them. The database compares texts ignoring trailing blanks, so "E1" and "E1 " would rank as one
// posting; their lengths rank them apart, as the exact comparison of the keys does.
//
// The lines are then written in the order they lie in the table (by record key: its record number comes
// first once the bytes are reversed), each once, reached by that key: written in the posting order
// instead, every line would fetch and write a page of its own, three times the cost of the whole pass.
db::Sql sqlNumera(const QDate &inicio, const QDate &fim, std::optional<int> empresa)
{
    const bool porEmpresa = empresa.has_value();
    // The block's inputs: the period's bounds, then the entity.
    std::vector<db::Value> valores{db::Value(inicio), db::Value(db::periodEnd(fim))};
    if (porEmpresa)
        valores.push_back(db::Value(*empresa));
    return db::Sql(
        QStringLiteral(
            "EXECUTE BLOCK (INI TIMESTAMP = ?, FIM TIMESTAMP = ?%1) RETURNS (LINHAS INTEGER, GRUPOS INTEGER) AS "
            "DECLARE K CHAR(8) CHARACTER SET OCTETS; DECLARE R BIGINT; DECLARE BASE BIGINT; "
            "BEGIN "
            "LINHAS = 0; GRUPOS = 0; "
            "FOR SELECT K, R, MAX(R) OVER () FROM ("
            "SELECT A.RDB$DB_KEY AS K, DENSE_RANK() OVER (ORDER BY %2, A.DATAE, A.EVENTO, A.CHAVE, "
            "CHAR_LENGTH(A.EVENTO), CHAR_LENGTH(A.CHAVE)) AS R "
            "FROM CONDIA_TCE A WHERE (A.DATAE >= :INI AND A.DATAE < :FIM) AND (NOT A.BALCO IS NULL) %3"
            ") ORDER BY REVERSE(K) INTO K, R, GRUPOS DO BEGIN "
            "IF (LINHAS = 0) THEN BASE = GEN_ID(GEN_CONPLA_SAGRES_ID, GRUPOS) - GRUPOS; "
            "UPDATE CONDIA_TCE SET SEQ_SAGRES = :BASE + :R WHERE RDB$DB_KEY = :K; "
            "LINHAS = LINHAS + 1; "
            "END "
            "SUSPEND; "
            "END")
            .arg(porEmpresa ? QStringLiteral(", EMP INTEGER = ?") : QString(), kTipo,
                 porEmpresa ? QStringLiteral("AND (A.UG = :EMP)") : QString()),
        std::move(valores));
}

}

Numeracao numeraLancamentos(db::Transaction &t, const QDate &inicio, const QDate &fim, std::optional<int> empresa)
{
    // The month's former numbers go, of every entity: they are only valid for the run that gave them. The
    // lines about to be numbered are left to the numbering itself, so each line is written once.
    db::Sql limpa = QStringLiteral("update CONDIA_TCE set SEQ_SAGRES = Null WHERE (")
                    + db::period(QStringLiteral("DATAE"), inicio, fim)
                    + QStringLiteral(") AND (SEQ_SAGRES IS NOT NULL) AND (BALCO IS NULL");
    if (empresa)
        limpa += db::Sql(QStringLiteral(" OR UG IS DISTINCT FROM ?"), {db::Value(*empresa)});
    limpa += QStringLiteral(")");
    t.execute(limpa);

    // The block suspends once, after its last line: one row of counts.
    const auto [linhas, lancamentos] = db::one<qint64, qint64>(t, sqlNumera(inicio, fim, empresa));
    Numeracao r;
    r.linhas = int(linhas);
    r.lancamentos = int(lancamentos);
    return r;
}

Numeracao numeraLancamentos(db::Connection &conexao, const QDate &inicio, const QDate &fim, std::optional<int> empresa)
{
    db::Transaction t(conexao);
    const Numeracao r = numeraLancamentos(t, inicio, fim, empresa);
    t.commit();
    return r;
}

}
