/*
 * Edits the statistics row of one reference month through a RegistryTable keyed on REFERENCIA, a
 * key that is typed rather than assigned by the database. chooseMonth records the month and loads
 * its row straight into edit mode, and alter starts a new row for a chosen month that has none.
 * save checks the counts against the INTEGER range before the table saves. duplicate builds the
 * copy in RegistryTables of its own and touches the shown record and month only after the copy is
 * committed.
 */
#include "registries/records/StatisticsRegistry.h"

#include "registries/ExerciseYear.h"
#include "shell/TrataErro.h"
#include "ui/MessageBox.h"

namespace registries {

namespace {

// Indexed by field number minus one, so fieldLabel(1) is the first text and CAMPO_01 is its field.
const char *const fieldLabels[StatisticsRegistry::fieldCount] = {
    "Número de alunos no ensino fundamental da Zona Rural:",
    "Número de alunos no ensino fundamental da Zona Urbana:",
    "Número de alunos no ensino infantil da Zona Rural:",
    "Número de alunos no ensino infantil da Zona Urbana:",
    "Número de alunos de outros níveis da Zona Rural:",
    "Número de alunos de outros níveis da Zona Urbana:",
    "O número de equipes de PSF:",
    "Número de hospitais:",
    "Número de motores estacionários:",
    "Número de profissionais da educação efetivos:",
    "Número de professores efetivos:",
    "Número de profissionais da educação não efetivos:",
    "Número de professores não efetivos:",
    "Número de Postos de Saúde da Zona Rural:",
    "Número de Postos de Saúde da Zona Urbana:",
    "Número de profissionais de saúde efetivos:",
    "Número de profissionais de saúde não efetivos:",
    "Número de Unidades Escolares da Zona Rural:",
    "Número de Unidades Escolares da Zona Urbana:",
    "Número de veículos locados:",
    "Número de veículos próprios:",
};

// The counts are INTEGER columns.
constexpr qint64 kMaiorContagem = 2147483647;
// Written as a subtraction so that each operand fits in int; together the two constants bound the
// signed 32-bit range.
constexpr qint64 kMenorContagem = -2147483647 - 1;

}

StatisticsRegistry::StatisticsRegistry(db::Connection &connection) : m_table(connection, tableDef()) { }

QString StatisticsRegistry::fieldName(int n)
{
    // Two digits, zero-padded: n = 3 gives "CAMPO_03", and n = 21 gives "CAMPO_21".
    return QStringLiteral("CAMPO_%1").arg(n, 2, 10, QLatin1Char('0'));
}

QString StatisticsRegistry::fieldLabel(int n)
{
    // Any number outside 1..fieldCount gives an empty label instead of reading past the table.
    return n >= 1 && n <= fieldCount ? QString::fromUtf8(fieldLabels[n - 1]) : QString();
}

TableDef StatisticsRegistry::tableDef()
{
    TableDef t;
    t.table = QStringLiteral("ROZOV_ESTATISTICA");
    t.key = QStringLiteral("REFERENCIA");
    t.keyFromDatabase = false;
    t.selectByKey = QStringLiteral("SELECT * FROM ROZOV_ESTATISTICA WHERE REFERENCIA = ?");
    t.fields.push_back(recordField(QStringLiteral("REFERENCIA"), dataset::FieldType::String));
    for (int n = 1; n <= fieldCount; ++n)
        t.fields.push_back(recordField(fieldName(n), dataset::FieldType::Integer));
    return t;
}

QStringList StatisticsRegistry::months()
{
    // A db::Error from exerciseYear is not caught here and reaches the caller.
    const QString year = exerciseYear(m_table.connection());
    QStringList out;
    for (int m = 1; m <= 12; ++m)
        out << QStringLiteral("%1/%2").arg(m, 2, 10, QLatin1Char('0')).arg(year);
    return out;
}

bool StatisticsRegistry::chooseMonth(const QString &month)
{
    // The month is kept even when it has no row, so a later alter can start one for it.
    m_month = month;
    if (month.isEmpty()) {
        m_table.clear();
        return false;
    }
    if (!m_table.load(month))
        return false;
    // edit also returns true when the record is already being edited.
    return m_table.edit();
}

bool StatisticsRegistry::alter()
{
    // edit fails only when nothing is loaded, which after chooseMonth means the month has no row.
    if (m_table.edit())
        return true;
    if (m_month.isEmpty())
        return false;
    // A month without a row: its first counts are typed here (the export needs the month's row).
    m_table.append();
    record().setValue(QStringLiteral("REFERENCIA"), m_month);
    return true;
}

bool StatisticsRegistry::save()
{
    // Checked here, so the user reads which count is wrong instead of the database's own refusal.
    for (int n = 1; n <= fieldCount; ++n) {
        const db::Value v = record().value(fieldName(n));
        // A null or non-integer value is skipped and left for the database to judge.
        if (!v.is<qint64>())
            continue;
        const qint64 count = v.toInteger();
        if (count > kMaiorContagem || count < kMenorContagem) {
            // The label loses its trailing colon, so "Número de hospitais:" becomes "Número de
            // hospitais".
            ui::error(QStringLiteral(
                          "O valor %1 informado em \"%2\" é maior que o aceito (%3).\r\rCorrija-o e salve novamente.")
                          .arg(count)
                          .arg(fieldLabel(n).chopped(fieldLabel(n).endsWith(u':') ? 1 : 0))
                          .arg(kMaiorContagem));
            // Nothing is saved, and the edit stays as typed for the user to correct.
            return false;
        }
    }
    // The table's refusal propagates from here with the edit kept, so true means the save went
    // through.
    m_table.save();
    return true;
}

bool StatisticsRegistry::duplicate(const QString &base, const QString &target)
{
    // Checked first, so two empty references get this message rather than the one asking for a
    // base.
    if (base == target) {
        ui::showMessage(QStringLiteral("A Referência Base deve ser diferente da Nova Referência..."));
        return false;
    }
    if (base.isEmpty()) {
        ui::showMessage(QStringLiteral("Selecione uma Referência Base Antes de Duplicar os Registros..."));
        return false;
    }
    if (target.isEmpty()) {
        ui::showMessage(QStringLiteral("Selecione uma Nova Referência Antes de Duplicar os Registros..."));
        return false;
    }
    // The copy is made apart from the record shown, which changes only once the copy is committed.
    RegistryTable copy(m_table.connection(), tableDef());
    {
        // Scoped so that the source table is gone before the copy is saved.
        RegistryTable source(m_table.connection(), tableDef());
        if (!source.load(base))
            return false;   // a base month without counts: nothing to copy
        if (copy.load(target)) {
            ui::Message ask;
            ask.text = QStringLiteral("A Referência %1 já possui Estatísticas Cadastradas.\r"
                                      "Deseja Substituí-las pelas da Referência %2?")
                           .arg(target, base);
            ask.caption = QStringLiteral("ROZ-OV");
            ask.icon = ui::Icon::Question;
            ask.buttons = ui::Buttons::YesNo;
            ask.defaultAnswer = ui::Answer::No;
            if (ui::show(ask) != ui::Answer::Yes)
                return false;
            // The target row was just loaded, so edit succeeds; only the counts are overwritten
            // below, and REFERENCIA stays as read.
            copy.edit();
        } else {
            copy.append();
            copy.record().setValue(QStringLiteral("REFERENCIA"), target);
        }
        for (int n = 1; n <= fieldCount; ++n)
            copy.record().setValue(fieldName(n), source.record().value(fieldName(n)));
    }
    // A refusal is thrown from here, before m_table or m_month change, so the shown month stays as
    // it was.
    copy.save();
    // Drops any pending edit of the shown record before the target's row replaces it.
    m_table.cancel();
    m_month = target;
    // The copy is already committed, so a failure to read it back is only reported and duplicate
    // still returns true.
    try {
        m_table.load(target);
    } catch (const db::Error &e) {
        TrataErro(e);
    }
    return true;
}

}
