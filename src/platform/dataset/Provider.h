#pragma once

#include "dataset/ClientDataSet.h"
#include "db/Database.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace dataset {

// How an update or deletion finds its row: by the key alone, or by the key plus the values the
// changed columns had when the rows were read (so a row someone else changed meanwhile is refused).
enum class UpdateMode { KeyOnly, KeyAndChanged };

struct RefusedRow {
    quint64 changeId;              // ClientDataSet::Change::id
    RowStatus status;              // what was being applied
    std::vector<db::Value> values;
    QString reason;                // Firebird's text, or the not-found text below
};

struct ApplyResult {
    int applied = 0;
    std::vector<RefusedRow> refused;
    bool ok() const { return refused.empty(); }
};

// The text of a refused row whose statement changed nothing.
QString recordChangedText();

// Fills client datasets from a SELECT and writes their change logs back to one table.
// Every value travels as a bound parameter; the SQL holds only quoted, checked column names.
class Provider {
public:
    explicit Provider(db::Connection &connection, QString sql = {});

    void setSql(const QString &sql) { m_sql = sql; }
    const QString &sql() const { return m_sql; }

    // Runs the select with its '?' values and loads the rows (the dataset is reopened, no pending changes).
    // A dataset with fields keeps them and takes the columns by name; one without gets a field per column.
    void open(ClientDataSet &dataset, const std::vector<db::Value> &params = {});
    void open(ClientDataSet &dataset, db::Transaction &transaction, const std::vector<db::Value> &params = {});

    // Where changes go. Key and read-only fields are those named here plus those the dataset's
    // fields mark; calculated fields are never written.
    void setUpdateTable(const QString &table) { m_table = table; }
    void setKeyFields(const QStringList &fields) { m_keys = fields; }
    void setReadOnlyFields(const QStringList &fields) { m_readOnly = fields; }
    void setUpdateMode(UpdateMode mode) { m_mode = mode; }

    // Applies every pending change inside the caller's transaction, going on after a refused row.
    // The dataset is not touched: merge its log after the commit, keep it after a rollback.
    ApplyResult applyUpdates(const ClientDataSet &dataset, db::Transaction &transaction) const;

private:
    void load(ClientDataSet &dataset, db::Query &query, const std::vector<db::Value> &params);

    db::Connection &m_connection;
    QString m_sql;
    QString m_table;
    QStringList m_keys;
    QStringList m_readOnly;
    UpdateMode m_mode = UpdateMode::KeyOnly;
};

// The usual save: apply in a transaction of its own; when every row went, commit and merge the change
// log; when any row was refused, roll back so nothing is written and every change stays pending.
// Errors other than refused rows (no key, the connection gone) are raised after the rollback.
ApplyResult saveChanges(ClientDataSet &dataset, const Provider &provider, db::Connection &connection);

}
