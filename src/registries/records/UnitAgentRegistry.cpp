/*
 * Implements the data side of the unit agent forms. It builds the table definition and list query
 * from a UnitAgentKind, checks typed agent and unit codes, validates before saving, deletes the
 * whole table, and inserts one row per budget unit in use. The agent's CPF and name come from a
 * join, and the unit name from a subquery; setAgent and setUnit also place them on the record for
 * display. The record query matches its unit against characters 2–6 of CODLO, while the list query
 * matches it against CODAUDESP. Prompts and messages are shown from here. Database errors
 * propagate to the form except after the register-all insert.
 */
#include "registries/records/UnitAgentRegistry.h"

#include "registries/ExerciseYear.h"
#include "registries/SaveErrors.h"
#include "registries/SearchText.h"
#include "registries/UnitsInUse.h"
#include "shell/core/FailureLeads.h"
#include "ui/MessageBox.h"

#include <QRegularExpression>
#include <QSet>

namespace registries {

using dataset::FieldType;

namespace {

// The name of the first unit (by CODLO) that meets the condition on TABUNIDADE T, as one value.
QString unitName(const QString &condition)
{
    // FIRST 1 with ORDER BY T.CODLO turns several matching units into one name; with no match the
    // value is null.
    return QStringLiteral("(SELECT FIRST 1 T.NOME FROM TABUNIDADE T WHERE %1 ORDER BY T.CODLO)").arg(condition);
}

// No is the default answer, so Enter alone never confirms a delete or a bulk insert.
bool askRozov(const QString &question)
{
    ui::Message m;
    m.text = question;
    m.caption = QStringLiteral("ROZ-OV");
    m.icon = ui::Icon::Question;
    m.buttons = ui::Buttons::YesNo;
    m.defaultAnswer = ui::Answer::No;
    return ui::show(m) == ui::Answer::Yes;
}

}

UnitAgentRegistry::UnitAgentRegistry(db::Connection &connection, const UnitAgentKind &kind)
    : RegistryCore(connection, tableDef(kind))
    , m_kind(kind)
{ }

TableDef UnitAgentRegistry::tableDef(const UnitAgentKind &kind)
{
    TableDef t;
    t.table = kind.table;
    t.key = QStringLiteral("CODIGO");
    // The record names its unit by characters 2 to 6 of CODLO, the lists by SAGRES code. Neither is
    // unique, so the name is read as one value (the first unit by CODLO) instead of joined: a join
    // would give the record once per unit that matches.
    t.selectByKey = QStringLiteral("SELECT %2.CODIGO, %2.CODIGO_AG, A.CPF, A.NOME, %2.UNIDADE, %3 AS NOME_UNIDADE, "
                                   "%2.DTINI, %2.DTFIM FROM %1 %2 "
                                   "INNER JOIN ROZOV_AGENTEPOLITICO A ON A.CODIGO = %2.CODIGO_AG "
                                   "WHERE %2.CODIGO = ?")
                        .arg(kind.table, kind.alias,
                             unitName(QStringLiteral("SUBSTRING(T.CODLO FROM 2 FOR 5) = %1.UNIDADE").arg(kind.alias)));
    // CPF, NOME and NOME_UNIDADE are the three values read from the join and the subquery; they
    // alone pass false.
    t.fields = {
        recordField(QStringLiteral("CODIGO"), FieldType::Integer),
        recordField(QStringLiteral("CODIGO_AG"), FieldType::Integer),
        recordField(QStringLiteral("CPF"), FieldType::String, false),
        recordField(QStringLiteral("NOME"), FieldType::String, false),
        recordField(QStringLiteral("UNIDADE"), FieldType::String),
        recordField(QStringLiteral("NOME_UNIDADE"), FieldType::String, false),
        recordField(QStringLiteral("DTINI"), FieldType::Date),
        recordField(QStringLiteral("DTFIM"), FieldType::Date),
    };
    return t;
}

QString UnitAgentRegistry::listSql() const
{
    // Same columns as the record query, but the unit name is found through CODAUDESP, and rows
    // come ordered by CODIGO.
    return QStringLiteral("SELECT %2.CODIGO, %2.CODIGO_AG, A.CPF, A.NOME, %2.UNIDADE, %3 AS NOME_UNIDADE, "
                          "%2.DTINI, %2.DTFIM FROM %1 %2 "
                          "INNER JOIN ROZOV_AGENTEPOLITICO A ON A.CODIGO = %2.CODIGO_AG "
                          "ORDER BY %2.CODIGO")
        .arg(m_kind.table, m_kind.alias, unitName(QStringLiteral("T.CODAUDESP = %1.UNIDADE").arg(m_kind.alias)));
}

bool UnitAgentRegistry::canSave()
{
    // The lists join on the agent: a row without one would never be shown again.
    if (record().value(QStringLiteral("CODIGO_AG")).isNull()) {
        ui::showMessage(QStringLiteral("Selecione um Agente Político Antes de Continuar!, Operação Cancelada."));
        return false;
    }
    const QString unit = record().value(QStringLiteral("UNIDADE")).toString().trimmed();
    // Only the managers demand a unit. An authoriser with a blank unit passes here, since the
    // digit check skips empty text.
    if (m_kind.unitRequired && unit.isEmpty()) {
        ui::showMessage(QStringLiteral("Selecione uma Unidade Orçamentária Antes de Continuar!, Operação Cancelada."));
        return false;
    }
    // The unit is a SAGRES code: the lists and the export compare it with an integer column.
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    // For example, "00123" passes, "12A" is refused, and a blank unit passes when it is not
    // required.
    if (!unit.isEmpty() && !digits.match(unit).hasMatch()) {
        ui::showMessage(QStringLiteral("Unidade Orçamentária não Encontrada!"));
        return false;
    }
    return true;
}

void UnitAgentRegistry::setAgent(const db::Value &code, const db::Value &cpf, const db::Value &name)
{
    record().setValue(QStringLiteral("CODIGO_AG"), code);
    record().setValue(QStringLiteral("CPF"), cpf);
    record().setValue(QStringLiteral("NOME"), name);
}

void UnitAgentRegistry::setUnit(const db::Value &code, const db::Value &name)
{
    // The unit is stored as text, whatever type the query returned for CODAUDESP, because UNIDADE
    // is a String field; a null stays null.
    record().setValue(QStringLiteral("UNIDADE"), code.isNull() ? db::Value() : db::Value(code.toString()));
    record().setValue(QStringLiteral("NOME_UNIDADE"), name);
}

UnitAgentRegistry::Check UnitAgentRegistry::checkAgent(const QString &typed)
{
    // Blank text leaves the record unchanged. Text that parseCode cannot read and a code missing
    // from the table both clear the agent and end as NotFound.
    if (typed.trimmed().isEmpty())
        return Check::Skipped;
    if (const auto code = parseCode(typed)) {
        const auto agent = db::zeroOrOne<db::Value, db::Value, db::Value>(
            connection(),
            {QStringLiteral("SELECT CODIGO, CPF, NOME FROM ROZOV_AGENTEPOLITICO WHERE CODIGO = ?"), {*code}});
        if (agent) {
            const auto &[codigo, cpf, nome] = *agent;
            setAgent(codigo, cpf, nome);
            return Check::Found;
        }
    }
    setAgent({}, {}, {});
    ui::showMessage(QStringLiteral("Código do Agente Político não Encontrada!"));
    return Check::NotFound;
}

UnitAgentRegistry::Check UnitAgentRegistry::checkUnit(const QString &typed)
{
    const QString text = typed.trimmed();
    if (text.isEmpty())
        return Check::Skipped;
    // The managers match the five CODLO characters from position 2, the authorisers CODAUDESP as
    // text. Both are prefix matches: typing "12" searches for likeLiteral("12") followed by %.
    const QString matched = m_kind.unitCheckByCodlo ? QStringLiteral("SUBSTRING(CODLO FROM 2 FOR 5)")
                                                    : QStringLiteral("CAST(TABUNIDADE.CODAUDESP AS VARCHAR(11))");
    const QString pattern = likeLiteral(text) + u'%';
    db::Query q(connection(),
                db::Sql(QStringLiteral("SELECT DISTINCT TABUNIDADE.CODAUDESP AS UNIDADE, NOME FROM TABUNIDADE "
                                       "WHERE (NOT TABUNIDADE.PODER LIKE '9%') AND ("))
                    + db::like(matched, pattern) + QStringLiteral(")"));
    // Units whose PODER starts with 9 are left out. Only the first returned row is used, and with
    // no ORDER BY the database decides which one that is when several match. The stored code is
    // always CODAUDESP, even when CODLO was matched.
    q.execute();
    if (q.next()) {
        setUnit(q.value(0), q.value(1));
        return Check::Found;
    }
    setUnit({}, {});
    ui::showMessage(QStringLiteral("Unidade Orçamentária não Encontrada!"));
    return Check::NotFound;
}

// Returns false only when the user declines. After the committed delete, the local table is
// cleared and the list refreshed. A database error propagates to the form.
bool UnitAgentRegistry::deleteAll()
{
    if (!askRozov(m_kind.deleteAllQuestion))
        return false;
    {
        db::Transaction tx(connection());
        tx.execute(QStringLiteral("DELETE FROM %1").arg(m_kind.table));
        tx.commit();
    }
    table().clear();
    refreshListAfterChange();
    ui::showMessage(QStringLiteral("Operação Realizada com Sucesso!"));
    return true;
}

// Needs the record in edit state, an agent and a start date; the end date may be null and is
// copied as it is. Returns false for each refusal and for an empty unit list.
bool UnitAgentRegistry::registerForAllUnits()
{
    dataset::ClientDataSet &rec = record();
    if (!rec.isEditing())
        return false;
    const db::Value agent = rec.value(QStringLiteral("CODIGO_AG"));
    const db::Value start = rec.value(QStringLiteral("DTINI"));
    const db::Value end = rec.value(QStringLiteral("DTFIM"));
    if (agent.isNull()) {
        ui::showMessage(QStringLiteral("Selecione um Agente Político Antes de Continuar!, Operação Cancelada."));
        return false;
    }
    if (start.isNull()) {
        ui::showMessage(QStringLiteral("Data Inicial não pode Ser Vázia!, Operação Cancelada."));
        return false;
    }
    if (!askRozov(m_kind.registerAllQuestion))
        return false;

    QStringList skipped;
    // Units in use may share a SAGRES code (the unit mapping allows it): one row per code.
    QSet<QString> registered;
    dataset::ClientDataSet rows = table().newRows();
    {
        // Units in use for the current exercise year; the kind's flag decides whether unpaid
        // commitments without a unit are included.
        const db::Sql unitsSql = unitsInUse(exerciseYear(connection()).toInt(), m_kind.leftJoinUnpaidUnits);
        dataset::ClientDataSet units;
        dataset::Provider(connection(), unitsSql).open(units);
        for (int i = 0; i < units.recordCount(); ++i) {
            const db::Value unit = units.valueAt(i, QStringLiteral("UNIDADE"));
            // A unit with no SAGRES code cannot be registered. Its name, or "(sem nome)" when
            // blank, is listed in the closing message instead.
            if (unit.isNull()) {
                const QString name = units.valueAt(i, QStringLiteral("NOME")).toString();
                skipped << (name.isEmpty() ? QStringLiteral("(sem nome)") : name);
                continue;
            }
            const QString code = unit.toString();
            // For example, two units in use with code 10 give a single row for 10.
            if (registered.contains(code))
                continue;
            registered.insert(code);
            rows.append();
            rows.setValue(QStringLiteral("CODIGO"), db::Value(0));
            rows.setValue(QStringLiteral("CODIGO_AG"), agent);
            rows.setValue(QStringLiteral("UNIDADE"), code);
            rows.setValue(QStringLiteral("DTINI"), start);
            rows.setValue(QStringLiteral("DTFIM"), end);
            rows.post();
        }
    }
    // Nothing has been written yet, so an empty result leaves the table and the record as they
    // were.
    if (rows.isEmpty()) {
        ui::showMessage(QStringLiteral("Nenhuma Unidade Orçamentária Encontrada, Operação Cancelada!"));
        return false;
    }
    // All units or none: one transaction, committed only after the last row.
    table().insertAll(rows);

    // The edited record is not written itself: every unit got a row of its own.
    table().cancel();
    // The last appended row is loaded into the record and highlighted in the reopened list. A
    // failure here is only reported: the insert is already committed, so the method still returns
    // true.
    rows.last();
    try {
        table().load(rows.value(QStringLiteral("CODIGO")));
        reopenList();
        highlight(key());
    } catch (const db::Error &e) {
        ui::error(withConnectionLead(e));
    }
    // The skipped names follow the success text, one per line, separated by carriage returns.
    QString done = m_kind.registerAllDone;
    if (!skipped.isEmpty())
        done +=
            QStringLiteral("\r\rUnidades Orçamentárias sem Código do SAGRES, não cadastradas:\r") + skipped.join(u'\r');
    ui::showMessage(done);
    return true;
}

}
