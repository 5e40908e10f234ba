/*
 * Keeps the monthly counts of ROZOV_ESTATISTICA, one row per reference text "MM/year" with
 * `fieldCount` integer fields, through one `RegistryRecord`. `chooseMonth` loads a month and opens
 * it for editing, and `alter` opens it or, when the month has no row, starts one. `save` writes
 * the record, and `duplicate` copies one month's counts into another through a second record,
 * asking before it replaces counts already saved. `m_month` holds the chosen reference for `alter`
 * to use.
 */
#include "registries/StatisticsRegistry.h"

#include "registries/ShellSeam.h"
#include "ui/MessageBox.h"

namespace registries {

StatisticsRegistry::StatisticsRegistry(db::Connection &connection)
    : m_record(connection, table())
{
}

QString StatisticsRegistry::fieldName(int n)
{
    // Field names are zero-padded to two digits: n = 7 gives "CAMPO_07" and n = 12 gives
    // "CAMPO_12".
    return QStringLiteral("CAMPO_%1").arg(n, 2, 10, QLatin1Char('0'));
}

TableDef StatisticsRegistry::table()
{
    TableDef t;
    t.table = QStringLiteral("ROZOV_ESTATISTICA");
    t.key = QStringLiteral("REFERENCIA");
    // REFERENCIA is set by this class when a row is appended.
    t.keyFromDatabase = false;
    t.selectByKey = QStringLiteral("SELECT * FROM ROZOV_ESTATISTICA WHERE REFERENCIA = ?");
    t.fields.push_back({QStringLiteral("REFERENCIA"), db::ColumnType::Text, 10});
    for (int n = 1; n <= fieldCount; ++n)
        t.fields.push_back({fieldName(n), db::ColumnType::Integer});
    return t;
}

QStringList StatisticsRegistry::months()
{
    // The twelve references of the exercise year: month 3 of year Y gives "03/Y".
    const QString year = exerciseYear(m_record.connection());
    QStringList out;
    for (int m = 1; m <= 12; ++m)
        out << QStringLiteral("%1/%2").arg(m, 2, 10, QLatin1Char('0')).arg(year);
    return out;
}

bool StatisticsRegistry::chooseMonth(const QString &month)
{
    m_month = month;
    // An empty month clears the record and leaves nothing to edit.
    if (month.isEmpty()) {
        m_record.clear();
        return false;
    }
    // A month without a row returns false here, and `alter()` appends that row later.
    if (!m_record.load(month))
        return false;
    return m_record.edit();
}

bool StatisticsRegistry::alter()
{
    // Already editing: nothing to do. Otherwise the loaded row is put into edit, and without a
    // chosen month nothing can be altered.
    if (m_record.isEditing())
        return true;
    if (m_record.edit())
        return true;
    if (m_month.isEmpty())
        return false;
    // A month without a row: its first counts are typed here (the export needs the month's row).
    m_record.append();
    m_record.setValue(QStringLiteral("REFERENCIA"), m_month);
    return true;
}

bool StatisticsRegistry::save()
{
    return m_record.save();
}

bool StatisticsRegistry::duplicate(const QString &base, const QString &target)
{
    // The order of the checks matters: two empty references are told they must differ, not that
    // one must be selected.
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
    try {
        // The base is read through a second record, so `m_record` stays free for the target.
        RegistryRecord source(m_record.connection(), table());
        if (!source.load(base))
            return false;   // a base month without counts: nothing to copy
        // Any pending edit is dropped before the target is loaded, and `m_month` follows the
        // target so `alter()` and `save()` act on it.
        m_record.cancel();
        m_month = target;
        if (m_record.load(target)) {
            ui::Message ask;
            ask.text = QStringLiteral("A Referência %1 já possui Estatísticas Cadastradas.\r"
                                      "Deseja Substituí-las pelas da Referência %2?")
                           .arg(target, base);
            ask.caption = QStringLiteral("ROZ-OV");
            ask.icon = ui::Icon::Question;
            ask.buttons = ui::Buttons::YesNo;
            ask.defaultAnswer = ui::Answer::No;
            // Answering No returns false with the target loaded and nothing copied.
            if (ui::show(ask) != ui::Answer::Yes)
                return false;
            m_record.edit();
        } else {
            m_record.append();
            m_record.setValue(QStringLiteral("REFERENCIA"), target);
        }
        // Each count is copied from the base as it was read, null included.
        for (int n = 1; n <= fieldCount; ++n)
            m_record.setValue(fieldName(n), source.value(fieldName(n)));
    } catch (const db::Error &e) {
        reportDatabaseError(e.message());
        return false;
    }
    if (m_record.save())
        return true;
    // A failed save cancels the copied values in the record.
    m_record.cancel();
    return false;
}

}
