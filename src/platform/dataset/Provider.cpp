/*
 * Fills client datasets from a select and turns their change logs into INSERT, UPDATE and DELETE
 * statements against one table. The open overloads run the query and hand it to load, which
 * reopens the dataset and copies each row by column name. applyUpdates builds one statement per
 * change, with every value bound as a parameter and every name passed through quoted, and runs
 * them in the caller's transaction, collecting refused rows instead of stopping. saveChanges posts
 * any open edit, applies in a transaction of its own, commits only when nothing was refused, then
 * writes the returned keys into the dataset before merging its log.
 */
#include "dataset/Provider.h"

#include <QRegularExpression>

namespace dataset {

namespace {

// Column and table names come from the dataset's fields; only plain identifiers may reach the SQL.
QString quoted(const QString &name)
{
    // A letter or underscore first, then letters, digits, underscores or dollars: "ROZOV_GESTOR"
    // passes, while "A-B", "A B" or an empty name throws before any SQL is built.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_$]*$"));
    if (!plain.match(name).hasMatch())
        throw Error(QStringLiteral("Nome de coluna ou tabela inválido: %1").arg(name));
    // Upper-cased and double-quoted, so a field named dtfim reaches the SQL as "DTFIM", the
    // spelling Firebird gives unquoted identifiers.
    return u'"' + name.toUpper() + u'"';
}

// Case-insensitive, so setKeyFields({"codigo"}) still marks a field named CODIGO.
bool contains(const QStringList &names, const QString &name)
{
    return names.contains(name, Qt::CaseInsensitive);
}

// Text keeps its size and Decimal its scale; every other type leaves both at 0. Blob columns
// become Memo, which comparable then keeps out of the WHERE clause.
Field fieldFor(const db::Column &c)
{
    Field f;
    f.name = c.name;
    switch (c.type) {
    case db::ColumnType::Text:
        f.type = FieldType::String;
        f.size = c.size;
        break;
    case db::ColumnType::Integer: f.type = FieldType::Integer; break;
    case db::ColumnType::Decimal:
        f.type = FieldType::Decimal;
        f.scale = c.scale;
        break;
    case db::ColumnType::Double: f.type = FieldType::Double; break;
    case db::ColumnType::Date: f.type = FieldType::Date; break;
    case db::ColumnType::Time: f.type = FieldType::Time; break;
    case db::ColumnType::Timestamp: f.type = FieldType::DateTime; break;
    case db::ColumnType::Blob: f.type = FieldType::Memo; break;
    case db::ColumnType::Boolean: f.type = FieldType::Boolean; break;
    }
    return f;
}

// Memo and Blob values are never compared when a row is looked for by its former values.
bool comparable(const Field &f)
{
    return f.type != FieldType::Memo && f.type != FieldType::Blob;
}

// A statement's values, each with the field it came from, so a refused text can be named by its field.
struct Params {
    std::vector<db::Value> values;
    // Pointers into the dataset's field vector; they stay valid only while applyUpdates runs.
    std::vector<const Field *> fields;
    void add(const Field &f, const db::Value &v)
    {
        values.push_back(v);
        fields.push_back(&f);
    }
};

// "col = ?" or "col IS NULL", with the value appended to the parameters when one is bound.
QString condition(const Field &f, const db::Value &v, Params &params)
{
    // A null never matches "= ?", so it is tested with IS NULL and nothing is bound, which keeps
    // the parameter numbers aligned.
    if (v.isNull())
        return quoted(f.name) + QStringLiteral(" IS NULL");
    params.add(f, v);
    return quoted(f.name) + QStringLiteral(" = ?");
}

// The same for a value as it was read, to find a row nobody changed since. Timestamps come back to the
// millisecond while Firebird keeps tenths of one: the stored value lies within that millisecond.
QString formerCondition(const Field &f, const db::Value &v, Params &params)
{
    if (!v.is<QDateTime>())
        return condition(f, v, params);
    // The same value is bound twice, once as the lower bound and once for the upper one. Example:
    // a value read as 10:00:00.123 matches a stored 10:00:00.1234, since that is >= .123 and <
    // .124.
    params.add(f, v);
    params.add(f, v);
    return QStringLiteral("(%1 >= ? AND %1 < DATEADD(1 MILLISECOND TO CAST(? AS TIMESTAMP)))").arg(quoted(f.name));
}

}

QString recordChangedText()
{
    return QStringLiteral("Outro usuário alterou ou excluiu este registro depois que ele foi lido: "
                          "feche a tela e abra-a novamente para vê-lo como está agora.");
}

// Only a reference to the connection is kept, so the connection has to outlive the provider.
Provider::Provider(db::Connection &connection, db::Sql statement)
    : m_connection(connection)
    , m_statement(std::move(statement))
{ }

namespace {

// Loads the remaining rows of an executed select into the dataset (reopened, no pending changes): a
// dataset with fields keeps them and takes the columns by name; one without gets a field per column.
void load(ClientDataSet &dataset, db::Query &query)
{
    const auto &columns = query.columns();
    dataset.close();
    // Fields are built from the columns only when the dataset has none, so fields set beforehand,
    // with their labels and calculations, survive every reopen.
    if (dataset.fields().empty()) {
        std::vector<Field> fields;
        for (const auto &c : columns)
            fields.push_back(fieldFor(c));
        dataset.setFields(std::move(fields));
    }
    // source[i] is the column feeding field i, or negative for a calculated field or a name the
    // select lacks; such a field stays a default-constructed value in every row.
    std::vector<int> source(dataset.fields().size(), -1);
    for (size_t i = 0; i < source.size(); ++i)
        source[i] = dataset.fields()[i].isCalculated() ? -1 : query.indexOf(dataset.fields()[i].name);

    std::vector<std::vector<db::Value>> rows;
    while (query.next()) {
        std::vector<db::Value> row(source.size());
        for (size_t i = 0; i < source.size(); ++i)
            if (source[i] >= 0)
                row[i] = query.value(source[i]);
        rows.push_back(std::move(row));
    }
    // The query is closed before the rows are handed over.
    query.close();
    dataset.setRows(rows);
}

}

void Provider::open(ClientDataSet &dataset)
{
    // These first two overloads run the statement with the values it already holds.
    db::Query query(m_connection, m_statement);
    query.execute();
    load(dataset, query);
}

void Provider::open(ClientDataSet &dataset, db::Transaction &transaction)
{
    db::Query query(transaction, m_statement);
    query.execute();
    load(dataset, query);
}

void Provider::open(ClientDataSet &dataset, const std::vector<db::Value> &params)
{
    // Only the SQL text is prepared; the caller's values replace any the statement held.
    db::Query query = db::Query::prepared(m_connection, m_statement.sql);
    query.execute(params);
    load(dataset, query);
}

void Provider::open(ClientDataSet &dataset, db::Transaction &transaction, const std::vector<db::Value> &params)
{
    db::Query query = db::Query::prepared(transaction, m_statement.sql);
    query.execute(params);
    load(dataset, query);
}

ClientDataSet rowsOf(db::Query &query)
{
    // A fresh dataset has no fields, so load gives it one per column.
    ClientDataSet rows;
    load(rows, query);
    return rows;
}

std::vector<int> Provider::keyFieldNumbers(const ClientDataSet &dataset) const
{
    // The order follows the dataset's fields, not the list given to setKeyFields; RETURNING and
    // saveChanges both depend on this order.
    std::vector<int> keys;
    for (size_t i = 0; i < dataset.fields().size(); ++i)
        if (dataset.fields()[i].key || contains(m_keys, dataset.fields()[i].name))
            keys.push_back(int(i));
    return keys;
}

ApplyResult Provider::applyUpdates(const ClientDataSet &dataset, db::Transaction &transaction) const
{
    const auto &fields = dataset.fields();
    const std::vector<int> keys = keyFieldNumbers(dataset);
    std::vector<int> writable;
    // Key fields may be writable too; only calculated fields and those marked or named read-only
    // are left out.
    for (size_t i = 0; i < fields.size(); ++i) {
        const Field &f = fields[i];
        if (!f.isCalculated() && !f.readOnly && !contains(m_readOnly, f.name))
            writable.push_back(int(i));
    }
    const auto changes = dataset.changes();
    // Nothing pending returns before the table and key checks, so a dataset without changes never
    // raises them.
    if (changes.empty())
        return {};
    if (m_table.isEmpty())
        throw Error(QStringLiteral("Tabela de atualização não definida"));
    if (keys.empty())
        throw Error(QStringLiteral("Unable to find record. No key specified"));
    const QString table = quoted(m_table);

    ApplyResult result;
    for (const auto &change : changes) {
        QString sql;
        Params params;
        QStringList where;
        // Keys are matched by their original values. In KeyAndChanged mode the former value of
        // each checked, comparable non-key field is matched as well. Example: DTFIM changed from
        // null gives WHERE "CODIGO" = ? AND "DTFIM" IS NULL.
        auto whereKeyAnd = [&](const std::vector<int> &checked) {
            for (int k : keys)
                where << condition(fields[k], change.original[k], params);
            if (m_mode == UpdateMode::KeyAndChanged)
                for (int i : checked)
                    if (comparable(fields[i]) && std::find(keys.begin(), keys.end(), i) == keys.end())
                        where << formerCondition(fields[i], change.original[i], params);
        };

        switch (change.status) {
        case RowStatus::Inserted: {
            QStringList columns, marks;
            // Null values are left out so the table's defaults or triggers can fill them; when
            // every value is null the insert uses DEFAULT VALUES.
            for (int i : writable)
                if (!change.values[i].isNull()) {
                    columns << quoted(fields[i].name);
                    marks << QStringLiteral("?");
                    params.add(fields[i], change.values[i]);
                }
            sql = columns.isEmpty()
                      ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table)
                      : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                            .arg(table, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
            QStringList returned;
            for (int k : keys)
                returned << quoted(fields[k].name);
            // The key columns come back in keyFieldNumbers order and are read by position below.
            sql += QStringLiteral(" RETURNING ") + returned.join(QStringLiteral(", "));
            break;
        }
        case RowStatus::Modified: {
            QStringList sets;
            std::vector<int> changed;
            // Only fields whose value differs from the one read are set; a modified row with no
            // such field is skipped and is not counted.
            for (int i : writable)
                if (!(change.values[i] == change.original[i])) {
                    sets << quoted(fields[i].name) + QStringLiteral(" = ?");
                    params.add(fields[i], change.values[i]);
                    changed.push_back(i);
                }
            if (sets.isEmpty())
                continue;
            whereKeyAnd(changed);
            sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                      .arg(table, sets.join(QStringLiteral(", ")), where.join(QStringLiteral(" AND ")));
            break;
        }
        case RowStatus::Deleted:
            // A deletion checks every writable field, not only the changed ones, so a row altered
            // by anyone since it was read is refused.
            whereKeyAnd(writable);
            sql = QStringLiteral("DELETE FROM %1 WHERE %2").arg(table, where.join(QStringLiteral(" AND ")));
            break;
        case RowStatus::Unchanged: continue;
        }

        try {
            // An insertion is run as a query so its RETURNING row can be read. When no row comes
            // back, keyValues stays empty and saveChanges sets nothing, yet the row still counts
            // as applied.
            if (change.status == RowStatus::Inserted) {
                db::Query insert(transaction, {sql, params.values});
                insert.execute();
                std::vector<db::Value> keyValues;
                if (insert.next())
                    for (int k = 0; k < int(keys.size()); ++k)
                        keyValues.push_back(insert.value(k));
                insert.close();
                result.insertedKeys.emplace_back(change.id, std::move(keyValues));
                ++result.applied;
                continue;
            }
            const int rows = transaction.execute({sql, params.values});
            // No row touched means the key or a former value no longer matches: the row is
            // reported as NotFound.
            if (rows == 0)
                result.refused.push_back(
                    {change.id, change.status, change.values, recordChangedText(), RefusedRow::Cause::NotFound});
            else
                ++result.applied;
        } catch (const db::TextRefused &e) {
            const int p = e.parameter();
            // A parameter number outside the list leaves the field name empty.
            const QString field =
                p >= 0 && p < int(params.fields.size()) ? params.fields[size_t(p)]->displayName() : QString();
            result.refused.push_back(
                {change.id, change.status, change.values, e.named(field).message(), RefusedRow::Cause::Text});
        } catch (const db::LockConflict &e) {
            result.refused.push_back({change.id, change.status, change.values, e.message(), RefusedRow::Cause::Locked});
        } catch (const db::Error &e) {
            result.refused.push_back(
                {change.id, change.status, change.values, e.message(), RefusedRow::Cause::Database});
        }
    }
    return result;
}

ApplyResult saveChanges(ClientDataSet &dataset, const Provider &provider, db::Connection &connection)
{
    // An open edit or insertion is posted first so it enters the change log.
    if (dataset.state() == ClientDataSet::State::Edit || dataset.state() == ClientDataSet::State::Insert)
        dataset.post();
    // With nothing pending, no transaction is started.
    if (!dataset.hasChanges())
        return {};
    db::Transaction transaction(connection);
    const ApplyResult result = provider.applyUpdates(dataset, transaction);
    if (!result.ok()) {
        // After the rollback the dataset is untouched, so every change stays pending and can be
        // retried.
        transaction.rollback();
        return result;
    }
    transaction.commit();
    // The k-th returned value belongs to the k-th key field, matching the RETURNING order.
    for (const auto &[changeId, keyValues] : result.insertedKeys)
        for (size_t k = 0; k < keyValues.size(); ++k)
            dataset.setAppliedValue(changeId, provider.keyFieldNumbers(dataset)[k], keyValues[k]);
    dataset.mergeChangeLog();
    return result;
}

}
