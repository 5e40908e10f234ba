/*
 * Holds a mapping form's rows in a client dataset that a provider fills from the `MappingDef`
 * statement. It also keeps an optional court code table that flags missing codes and supplies
 * their descriptions. Each change goes through `setValue`, which checks a column's digit width and
 * posts the change at once, so it stays pending in the dataset. `save` either applies the pending
 * changes through the provider or, when the form has `writeRows`, writes every row in one
 * transaction and then reads the table and the rows again. `discard` drops what is pending.
 */
#include "registries/mappings/MappingCore.h"

#include "registries/SaveErrors.h"
#include "shell/core/funcoes_tce.h"
#include "ui/MessageBox.h"

#include <QFileInfo>

namespace registries {

dataset::Field readOnlyField(dataset::Field field, bool key)
{
    // Both flags are set on the copy, overriding whatever the field had.
    field.readOnly = true;
    field.key = key;
    return field;
}

MappingCore::MappingCore(db::Connection &connection, MappingDef def)
    : m_connection(connection)
    , m_def(std::move(def))
    , m_provider(connection)
{
    // The fields are copied so labels can be filled without touching `m_def`; a label already set
    // is kept.
    std::vector<dataset::Field> fields = m_def.fields;
    // A refusal names a field as its grid column's title says it.
    for (dataset::Field &f : fields)
        if (const MappingColumn *c = column(f.name); c && f.label.isEmpty())
            f.label = c->title.trimmed();
    if (!m_def.descriptionField.isEmpty()) {
        dataset::Field description = dataset::stringField(m_def.descriptionField, 256);
        // The description is computed for each row by `courtDescription`, so it follows whatever
        // code table is loaded at the time. The lambda holds `this`, so the core must stay at its
        // address while the rows live.
        description.calculate = [this](const dataset::RowRef &row) { return db::Value(courtDescription(row)); };
        fields.push_back(description);
    }
    m_rows.setFields(fields);
    // The update table and mode tell the provider where and how the changed rows are written.
    m_provider.setUpdateTable(m_def.table);
    m_provider.setUpdateMode(m_def.updateMode);
}

void MappingCore::open(int entity)
{
    m_entity = entity;
    try {
        // On any failure the dataset is closed and created again with no rows, so no earlier rows
        // stay listed, and the error goes on to the caller.
        m_provider.setSql(m_def.statement(m_connection, entity));
        m_provider.open(m_rows);
    } catch (...) {
        m_rows.close();
        m_rows.createDataSet();
        throw;
    }
    // The order is set after opening and the first row made current, so the strip and names start
    // from the top row.
    if (!m_def.order.isEmpty())
        m_rows.setIndexFieldNames(m_def.order);
    m_rows.first();
    if (m_rows.isEmpty() && !m_def.emptyMessage.isEmpty())
        ui::showMessage(m_def.emptyMessage);
}

void MappingCore::loadCodeTable(const QString &path, const QStringList &keyFields)
{
    // Any earlier table is dropped first. The path and key are kept even when the file is absent,
    // so `writeAllRows` can load the table again after a save.
    m_codeTable.reset();
    m_codeTablePath = path;
    m_codeTableKey = keyFields;
    if (!QFileInfo::exists(path))
        return;
    try {
        m_codeTable = tce::TabelaTce::carrega(path, keyFields);
    } catch (const dataset::Error &e) {
        ui::error(e.message());
    }
}

bool MappingCore::isMissingCode(const QString &code) const
{
    // A blank code is missing even without a table. Any other code is missing only when a table is
    // loaded and lacks `SoNumeros` of it.
    if (code.trimmed().isEmpty())
        return true;
    return m_codeTable && !m_codeTable->contem(funcoes_tce::SoNumeros(code));
}

QString MappingCore::keyOf(const dataset::RowRef &row) const
{
    // The form's own `codeKey` takes precedence; otherwise a blank code gives "", meaning no code.
    if (m_def.codeKey)
        return m_def.codeKey(row);
    const QString code = row.text(m_def.codeField);
    return code.trimmed().isEmpty() ? QString() : funcoes_tce::SoNumeros(code);
}

bool MappingCore::isMissingAt(int row) const
{
    // Rows out of range, and forms without a code column, are never flagged as missing.
    if (m_def.codeField.isEmpty() || row < 0 || row >= m_rows.recordCount())
        return false;
    if (!m_def.codeKey)
        return isMissingCode(m_rows.valueAt(row, m_def.codeField).toString());
    // `codeKey` takes a `RowRef`, so one is built from the requested row's stored values.
    // Calculated fields are left null there, so the description is not available to a `codeKey`.
    std::vector<db::Value> values;
    for (int i = 0; i < int(m_rows.fields().size()); ++i)
        values.push_back(m_rows.fields()[size_t(i)].isCalculated() ? db::Value() : m_rows.valueAt(row, i));
    const QString key = keyOf(dataset::RowRef(m_rows, values));
    return key.isEmpty() || (m_codeTable && !m_codeTable->contem(key));
}

QString MappingCore::courtDescription(const dataset::RowRef &row) const
{
    // "" unless a non-empty table is loaded and the form has a code column; otherwise the table's
    // `descricao` of the row's key.
    if (!m_codeTable || m_codeTable->vazia() || m_def.codeField.isEmpty())
        return {};
    const QString key = keyOf(row);
    return key.isEmpty() ? QString() : m_codeTable->descricao(key);
}

std::optional<QString> MappingCore::descriptionStrip() const
{
    if (!m_codeTable || m_def.codeField.isEmpty())
        return std::nullopt;
    // Without a current row (recNo 0) the code is "". The code is put before the description only
    // with `stripWithCode` and when the table contains it.
    const QString code = m_rows.recNo() > 0 ? funcoes_tce::SoNumeros(m_rows.text(m_def.codeField)) : QString();
    if (m_def.stripWithCode && m_codeTable->contem(code))
        return QString(17, u' ') + code + QStringLiteral("  ") + m_codeTable->descricao(code);
    return QString(17, u' ') + m_codeTable->descricao(code);
}

const MappingColumn *MappingCore::column(const QString &field) const
{
    // Field names match case-insensitively, and the first matching column is used.
    for (const MappingColumn &c : m_def.columns)
        if (c.field.compare(field, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

bool MappingCore::setValue(const QString &field, const db::Value &value)
{
    // There is no current row to change.
    if (m_rows.recNo() == 0)
        return false;
    // The court's records give these codes a fixed width: a wider number would shift every field after it.
    const MappingColumn *c = column(field);
    // With `maxDigits` 3 the limit is 1000: "999" passes, while "1000", "-1" and "12a" are
    // refused. A value whose text is blank passes unchecked.
    if (c && c->maxDigits > 0 && !value.isNull()) {
        const QString digits = value.toString().trimmed();
        bool number = false;
        const qint64 n = digits.toLongLong(&number);
        qint64 limit = 1;
        for (int i = 0; i < c->maxDigits; ++i)
            limit *= 10;
        if (!digits.isEmpty() && (!number || n < 0 || n >= limit)) {
            ui::inform(QStringLiteral("O \"%1\" aceita até %2 dígitos!").arg(c->title.trimmed()).arg(c->maxDigits));
            return false;
        }
    }
    try {
        // Edit is started only from Browse, so a row already in Edit or Insert keeps its state.
        // The post leaves the change pending in the dataset until a save or discard.
        if (m_rows.state() == dataset::ClientDataSet::State::Browse)
            m_rows.edit();
        m_rows.setValue(field, value);
        m_rows.post();
    } catch (const dataset::Error &e) {
        // A value the dataset refuses cancels the edit, so the row keeps its previous values and
        // `afterChange` is not told.
        m_rows.cancel();
        ui::error(e.message());
        return false;
    }
    // `afterChange` runs only after a successful post, so it sees the new value.
    if (m_def.afterChange)
        m_def.afterChange(*this, field);
    return true;
}

QString MappingCore::nameOf(const std::vector<db::Value> &values) const
{
    return m_def.recordName ? m_def.recordName(dataset::RowRef(m_rows, values)) : QString();
}

QString MappingCore::currentName() const
{
    if (m_rows.recNo() == 0 || !m_def.recordName)
        return {};
    std::vector<db::Value> values;
    // Collects the current row's values in field order, calculated ones included, for
    // `recordName`.
    for (int i = 0; i < int(m_rows.fields().size()); ++i)
        values.push_back(m_rows.value(i));
    return nameOf(values);
}

bool MappingCore::hasPendingChanges() const
{
    const auto state = m_rows.state();
    // Pending means logged changes, or a row still in Edit or Insert.
    return m_rows.hasChanges() || state == dataset::ClientDataSet::State::Edit
           || state == dataset::ClientDataSet::State::Insert;
}

void MappingCore::writeAllRows()
{
    // A pending edit is posted first, so it is among the rows written.
    if (m_rows.isEditing())
        m_rows.post();
    // With the rows closed or empty there is no warning, no transaction and no success message.
    if (!m_rows.isActive() || m_rows.isEmpty())
        return;   // nothing listed, nothing to say
    if (m_def.saveWarning)
        if (const QString warning = m_def.saveWarning(m_rows); !warning.isEmpty())
            ui::show({warning, QStringLiteral("Atenção"), ui::Icon::Warning});
    {
        // A throw rolls the transaction back: nothing is written and the user's edits stay to be saved again.
        db::Transaction transaction(m_connection);
        // `writeRows` is handed the whole listing, not only the changed rows, and the commit is
        // reached only if it returns.
        m_def.writeRows(transaction, m_rows);
        transaction.commit();
    }
    // After the commit the first row is made current before the success message.
    m_rows.first();
    if (m_def.successInBox)
        ui::inform(m_def.successMessage);
    else
        ui::showMessage(m_def.successMessage);
    // The list shows what the database now holds (one code may have gone to rows not listed). The rows are
    // saved whatever happens here, so a list that cannot be read is told as such, not as a failed save.
    if (!m_codeTablePath.isEmpty())
        loadCodeTable(m_codeTablePath, m_codeTableKey);
    try {
        open(m_entity);
    } catch (...) {
        tellReadFailure(std::current_exception());
    }
}

void MappingCore::save()
{
    // Forms with `writeRows` write every listed row themselves; the others apply only the logged
    // changes.
    if (m_def.writeRows) {
        writeAllRows();
        return;
    }
    // `saveChanges` reports refusals in its result. Only the first refused row is thrown, named by
    // `recordName` from its values, and the success message is then skipped.
    const dataset::ApplyResult result = dataset::saveChanges(m_rows, m_provider, m_connection);
    if (!result.ok()) {
        const dataset::RefusedRow &refused = result.refused.front();
        throw RowRefused(refused, nameOf(refused.values));
    }
    if (m_def.successInBox)
        ui::inform(m_def.successMessage);
    else
        ui::showMessage(m_def.successMessage);
}

void MappingCore::discard()
{
    // A closed dataset has nothing to drop.
    if (!m_rows.isActive())
        return;
    // An unposted edit is cancelled first, then the logged changes are undone.
    if (m_rows.state() != dataset::ClientDataSet::State::Browse)
        m_rows.cancel();
    m_rows.cancelUpdates();
}

}
