#pragma once

#include "dataset/ClientDataSet.h"
#include "db/Database.h"
#include "db/Sql.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace dataset {

// How an update or deletion finds its row: by the key alone, or by the key plus the values the
// changed columns had when the rows were read (so a row someone else changed meanwhile is refused and
// nobody's saved value is overwritten unseen; changes to other columns of the row still go through).
enum class UpdateMode { KeyOnly, KeyAndChanged };

struct RefusedRow {
    // Why: the database refused it (a constraint, a trigger), the row was not found as it was read, another
    // attachment holds it (the lock wait ran out), or a text of the row cannot be stored (nothing was sent).
    enum class Cause { Database, NotFound, Locked, Text };

    quint64 changeId;   // ClientDataSet::Change::id
    RowStatus status;   // what was being applied
    std::vector<db::Value> values;
    QString reason;   // Firebird's text, the not-found text, or the text's refusal naming its field
    Cause cause = Cause::Database;
};

struct ApplyResult {
    int applied = 0;
    // The key values the database gave each inserted row (its generated numbers), by change id.
    std::vector<std::pair<quint64, std::vector<db::Value>>> insertedKeys;
    std::vector<RefusedRow> refused;
    bool ok() const { return refused.empty(); }
};

// The text of a refused row whose statement changed nothing: another user changed or deleted it.
QString recordChangedText();

// Fills client datasets from a SELECT and writes their change logs back to one table.
// Every value travels as a bound parameter; the SQL holds only quoted, checked column names.
//
//   dataset::ClientDataSet rows;
//   dataset::Provider provider(connection, "SELECT * FROM ROZOV_GESTOR WHERE CODIGO = ?");
//   provider.setUpdateTable("ROZOV_GESTOR");
//   provider.setKeyFields({"CODIGO"});
//   provider.open(rows, {code});
//   rows.edit(); rows.setValue("DTFIM", date); rows.post();
//   if (!dataset::saveChanges(rows, provider, connection).ok()) ...   // nothing written, changes pending
class Provider {
public:
    explicit Provider(db::Connection &connection, db::Sql statement = {});

    void setSql(const db::Sql &statement) { m_statement = statement; }

    // Runs the select with its values and loads the rows (the dataset is reopened, no pending changes).
    // A dataset with fields keeps them and takes the columns by name; one without gets a field per column.
    void open(ClientDataSet &dataset);
    void open(ClientDataSet &dataset, db::Transaction &transaction);
    // The same select with other values for its '?' parameters.
    void open(ClientDataSet &dataset, const std::vector<db::Value> &params);
    void open(ClientDataSet &dataset, db::Transaction &transaction, const std::vector<db::Value> &params);

    // Where changes go. Key and read-only fields are those named here plus those the dataset's
    // fields mark; calculated fields are never written.
    void setUpdateTable(const QString &table) { m_table = table; }
    void setKeyFields(const QStringList &fields) { m_keys = fields; }
    void setReadOnlyFields(const QStringList &fields) { m_readOnly = fields; }
    void setUpdateMode(UpdateMode mode) { m_mode = mode; }

    // Applies every pending change inside the caller's transaction, going on after a refused row.
    // An insertion reads back its key fields as the database stored them (a generated number).
    // The dataset is not touched: merge its log after the commit, keep it after a rollback.
    ApplyResult applyUpdates(const ClientDataSet &dataset, db::Transaction &transaction) const;
    // The dataset's fields that identify a row (marked key, or named by setKeyFields).
    std::vector<int> keyFieldNumbers(const ClientDataSet &dataset) const;

private:
    db::Connection &m_connection;
    db::Sql m_statement;
    QString m_table;
    QStringList m_keys;
    QStringList m_readOnly;
    UpdateMode m_mode = UpdateMode::KeyAndChanged;
};

// Every remaining row of an executed select, with one field per column as the statement names and
// types them (a report's rows, a list read once).
ClientDataSet rowsOf(db::Query &query);

// The usual save: apply in a transaction of its own; when every row went, commit and merge the change
// log; when any row was refused, roll back so nothing is written and every change stays pending.
// Errors other than refused rows (no key, the connection gone) are raised after the rollback.
ApplyResult saveChanges(ClientDataSet &dataset, const Provider &provider, db::Connection &connection);

}
