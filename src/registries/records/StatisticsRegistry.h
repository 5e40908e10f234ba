#pragma once

#include "registries/records/RegistryTable.h"

#include <QStringList>

namespace registries {

// The municipality's statistics of one reference month (ROZOV_ESTATISTICA, "MM/YYYY"): choosing a
// month, changing its 21 counts, and copying one month's counts onto another ("Duplicar").
class StatisticsRegistry {
public:
    static constexpr int fieldCount = 21;

    explicit StatisticsRegistry(db::Connection &connection);

    static TableDef tableDef();
    static QString fieldName(int n);    // 1..21: CAMPO_01..CAMPO_21
    static QString fieldLabel(int n);   // what the form shows beside the field

    dataset::ClientDataSet &record() { return m_table.record(); }
    const dataset::ClientDataSet &record() const { return m_table.record(); }

    // The twelve months of the exercise read from the client record, "01/yyyy" to "12/yyyy".
    QStringList months();
    QString month() const { return m_month; }

    // Loads a month; true when it has a row, which is then put in edit mode.
    bool chooseMonth(const QString &month);
    // Alterar: the loaded month in edit mode; a chosen month without a row starts from empty counts.
    bool alter();
    // Refuses a count the column cannot hold with a message that names it (false); then saves, throwing
    // the database's refusal with the edit kept.
    bool save();
    void cancel() { m_table.cancel(); }
    // Closing the form: the record is dropped.
    void clear() { m_table.clear(); }

    // Copies the base month's counts onto the new month after the checks (and, when the new month has
    // a row, after asking). True when the copy was committed; the new month is then loaded. Otherwise
    // the month and the record shown stay as they were (a failure of the database is thrown).
    bool duplicate(const QString &base, const QString &target);

private:
    RegistryTable m_table;
    QString m_month;
};

}
