/*
 * Keeps a table in memory, made of three parts. A store holds the rows, each with an id, a change
 * status, its current values and, once changed, its prior values. A view lists the store positions
 * of the rows the filter lets through, in the active index's order, and a cursor points into that
 * view. Edits go through a buffer in Edit or Insert state and reach the store only on post, which
 * records them for the change log; calculated fields store nothing and are worked out on each read
 * through RowRef. Rows must be loaded or created before navigating or editing, and each cursor
 * move posts a pending edit first.
 */
#include "dataset/ClientDataSet.h"

#include "dataset/DataPacket.h"

#include <algorithm>
#include <utility>

namespace dataset {

// ---- RowRef ------------------------------------------------------------------------------------

db::Value RowRef::value(const QString &field) const
{
    // An unknown name throws through fieldNo instead of reading as null.
    return value(m_dataset.fieldNo(field));
}

db::Value RowRef::value(int field) const
{
    const Field &f = m_dataset.fields().at(field);
    // A calculated field ignores its stored slot and is computed from this row on every read; an
    // index past the row's stored values reads as null.
    if (f.isCalculated())
        return f.calculate(*this);
    return size_t(field) < m_values.size() ? m_values[field] : db::Value();
}

// ---- comparison --------------------------------------------------------------------------------

namespace {

// Integers, decimals and doubles all count as numbers, so they compare with each other by value.
bool isNumber(const db::Value &v)
{
    return v.is<qint64>() || v.is<db::Decimal>() || v.is<double>();
}

// Used for required fields: a null or an empty string is missing, while a string of spaces is not.
bool isEmptyValue(const db::Value &v)
{
    return v.isNull() || (v.is<QString>() && std::get<QString>(v.storage()).isEmpty());
}

}

// Returns -1, 0 or 1. A number against a string falls through to text, so 10 against "9" gives -1
// because '1' sorts before '9'.
int compareValues(const db::Value &a, const db::Value &b, bool caseInsensitive)
{
    // Nulls sort first and equal each other: null against 5 gives 0 - 1 = -1.
    if (a.isNull() || b.isNull())
        return int(!a.isNull()) - int(!b.isNull());
    if (isNumber(a) && isNumber(b)) {
        // One double makes both sides doubles; otherwise integers and decimals compare exactly as
        // decimals.
        if (a.is<double>() || b.is<double>()) {
            const double x = a.toDouble(), y = b.toDouble();
            return (x > y) - (x < y);
        }
        const auto order = a.toDecimal() <=> b.toDecimal();
        return order < 0 ? -1 : order > 0 ? 1 : 0;
    }
    if ((a.is<QDate>() || a.is<QDateTime>()) && (b.is<QDate>() || b.is<QDateTime>())) {
        const QDateTime x = a.toDateTime(), y = b.toDateTime();
        return (x > y) - (x < y);
    }
    const int c = a.toString().compare(b.toString(), caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive);
    return (c > 0) - (c < 0);
}

// ---- structure ---------------------------------------------------------------------------------

ClientDataSet::ClientDataSet(QObject *parent) : QObject(parent) { }

// Every name becomes a variant field and the dataset opens empty; an empty name list throws,
// because opening needs at least one field.
ClientDataSet::ClientDataSet(const QStringList &fieldNames)
{
    for (const QString &name : fieldNames)
        m_fields.push_back(variantField(name));
    reindexFields();
    createDataSet();
}

// Only the content is copied; the copy is a new QObject with no parent and no signal connections.
ClientDataSet::ClientDataSet(const ClientDataSet &other) : QObject(), detail::DataSetContent(other) { }

// The moved-from dataset is left closed and empty, as a new one.
ClientDataSet::ClientDataSet(ClientDataSet &&other) noexcept
    : QObject()
    , detail::DataSetContent(std::exchange(static_cast<detail::DataSetContent &>(other), {}))
{ }

// Connections stay with this object, and both signals fire so its views reload the new rows.
ClientDataSet &ClientDataSet::operator=(const ClientDataSet &other)
{
    if (this != &other) {
        detail::DataSetContent::operator=(other);
        emit rowsChanged();
        emit currentChanged();
    }
    return *this;
}

ClientDataSet &ClientDataSet::operator=(ClientDataSet &&other) noexcept
{
    if (this != &other) {
        detail::DataSetContent::operator=(std::exchange(static_cast<detail::DataSetContent &>(other), {}));
        emit rowsChanged();
        emit currentChanged();
    }
    return *this;
}

void ClientDataSet::reindexFields()
{
    // Lookups search this map first, so it must be rebuilt after every change to the field list.
    m_fieldIndex.clear();
    // Backwards, so a repeated name keeps its first field, as a query's repeated aliases do.
    for (int i = int(m_fields.size()) - 1; i >= 0; --i) {
        m_fieldIndex.insert(m_fields[i].name, i);
        // The upper-cased key lets "nome" find a field named "Nome" through the map.
        m_fieldIndex.insert(m_fields[i].name.toUpper(), i);
    }
}

QStringList ClientDataSet::fieldNames() const
{
    QStringList names;
    for (const Field &f : m_fields)
        names << f.name;
    return names;
}

void ClientDataSet::setFields(std::vector<Field> fields)
{
    // Open rows hold one value per field, so the list may only be replaced while closed.
    if (isActive())
        throw Error(QStringLiteral("Cannot perform this operation on an open dataset"));
    m_fields = std::move(fields);
    reindexFields();
}

void ClientDataSet::addField(Field field)
{
    // The edit buffer would be one value short, so adding waits until the edit ends; open rows
    // instead get a null slot for the new field.
    if (isEditing())
        throw Error(QStringLiteral("Cannot perform this operation on a dataset being edited"));
    m_fields.push_back(std::move(field));
    reindexFields();
    if (!isActive())
        return;
    for (StoredRow &r : m_records) {
        r.values.resize(m_fields.size());
        if (!r.original.empty())
            r.original.resize(m_fields.size());
    }
    emit rowsChanged();
}

int ClientDataSet::fieldIndex(const QString &name) const
{
    // Tries the exact name, then its upper case, then a case-insensitive scan; -1 when nothing
    // matches.
    auto it = m_fieldIndex.constFind(name);
    if (it == m_fieldIndex.constEnd())
        it = m_fieldIndex.constFind(name.toUpper());
    if (it != m_fieldIndex.constEnd())
        return it.value();
    // Names that differ beyond what upper-casing settles (a lower-case field asked in another case).
    for (size_t i = 0; i < m_fields.size(); ++i)
        if (m_fields[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

int ClientDataSet::fieldNo(const QString &name) const
{
    const int i = fieldIndex(name);
    if (i < 0)
        throw Error(QStringLiteral("Field '%1' not found").arg(name));
    return i;
}

// Splits on semicolons, drops empty pieces and trims each name: "Nome; Cidade;;" gives two numbers
// and an empty string none. An unknown name throws, which callers use to check a field list before
// changing anything.
QList<int> ClientDataSet::fieldNumbers(const QString &fields) const
{
    QList<int> out;
    for (const QString &name : fields.split(u';', Qt::SkipEmptyParts))
        out << fieldNo(name.trimmed());
    return out;
}

// ---- opening -----------------------------------------------------------------------------------

void ClientDataSet::createDataSet()
{
    setRows({});
}

void ClientDataSet::setRows(const std::vector<std::vector<db::Value>> &rows)
{
    if (m_fields.empty())
        throw Error(QStringLiteral("Missing data provider or data packet"));
    m_records.clear();
    m_records.reserve(rows.size());
    // Each row is fitted to the field list: extra values are dropped, missing ones stay null,
    // calculated slots stay null and the rest are converted to the field's type, which throws on
    // text that does not fit.
    for (const auto &row : rows) {
        std::vector<db::Value> values(m_fields.size());
        for (size_t i = 0; i < values.size() && i < row.size(); ++i)
            if (!m_fields[i].isCalculated())
                values[i] = converted(m_fields[i], row[i]);
        // Loaded rows count as unchanged, so they stay out of the change log; m_nextId is not
        // reset here, so ids are not reused after a reload.
        m_records.push_back({m_nextId++, RowStatus::Unchanged, std::move(values), {}});
    }
    m_buffer.clear();
    m_state = State::Browse;
    rebuildView(0);
    first();
}

// The row is fitted and converted like a loaded one and stored as unchanged, not inserted, so it
// stays out of the change log; a closed dataset is opened first.
void ClientDataSet::appendRow(std::vector<db::Value> values)
{
    if (!isActive())
        createDataSet();
    values.resize(m_fields.size());
    for (size_t i = 0; i < values.size(); ++i)
        values[i] = m_fields[i].isCalculated() ? db::Value() : converted(m_fields[i], values[i]);
    m_records.push_back({m_nextId++, RowStatus::Unchanged, std::move(values), {}});
    // Rows are usually built in their final order with nothing hiding them: no need to rebuild the view.
    if (!m_filter && m_indexFieldNames.isEmpty() && !currentIndex()) {
        m_view.push_back(int(m_records.size()) - 1);
        if (m_current < 0)
            m_current = 0;
        emit rowsChanged();
        return;
    }
    // With a filter or an order the new row's place is unknown, so the whole view is rebuilt
    // around the current row.
    rebuildView(currentId());
}

// Names not yet present become variant fields first, which throws while a row is being edited;
// fields not named stay null, and for a repeated name the last pair wins.
void ClientDataSet::appendRow(std::initializer_list<std::pair<QString, db::Value>> values)
{
    for (const auto &[name, value] : values)
        if (fieldIndex(name) < 0)
            addField(variantField(name));
    std::vector<db::Value> row(m_fields.size());
    for (const auto &[name, value] : values)
        row[size_t(fieldIndex(name))] = value;
    appendRow(std::move(row));
}

// Fields, index definitions and the filter are kept, so the dataset can be reopened with the same
// structure.
void ClientDataSet::close()
{
    m_records.clear();
    m_view.clear();
    m_buffer.clear();
    m_current = -1;
    m_state = State::Inactive;
    emit rowsChanged();
    emit currentChanged();
}

void ClientDataSet::loadFromFile(const QString &path)
{
    // The packet is read before close, so if reading throws the open rows are still there.
    const DataPacket packet = readDataPacket(path);
    close();
    // A dataset without fields takes its structure from the packet.
    if (m_fields.empty()) {
        m_fields = packet.fields;
        reindexFields();
        setRows(packet.rows);
        return;
    }
    // Otherwise fields match by name ignoring case: a field absent from the packet loads as null,
    // a packet column with no field is dropped, and of two packet columns with the same name the
    // later one is used.
    std::vector<int> source(m_fields.size(), -1);
    for (size_t i = 0; i < m_fields.size(); ++i)
        for (size_t j = 0; j < packet.fields.size(); ++j)
            if (packet.fields[j].name.compare(m_fields[i].name, Qt::CaseInsensitive) == 0)
                source[i] = int(j);
    std::vector<std::vector<db::Value>> rows;
    rows.reserve(packet.rows.size());
    for (const auto &row : packet.rows) {
        std::vector<db::Value> values(m_fields.size());
        for (size_t i = 0; i < m_fields.size(); ++i)
            if (source[i] >= 0)
                values[i] = row[source[i]];
        rows.push_back(std::move(values));
    }
    setRows(rows);
}

// Writes the stored rows as plain rows: deleted rows are left out, statuses and prior values are
// not written, and a pending edit buffer is not included.
void ClientDataSet::saveToFile(const QString &path) const
{
    requireActive();
    DataPacket packet;
    std::vector<int> stored;
    // Calculated fields are not written, and the copied definition loses its calculate function.
    for (size_t i = 0; i < m_fields.size(); ++i)
        if (!m_fields[i].isCalculated()) {
            stored.push_back(int(i));
            Field f = m_fields[i];
            f.calculate = nullptr;
            packet.fields.push_back(f);
        }
    for (const StoredRow &r : m_records) {
        if (r.status == RowStatus::Deleted)
            continue;
        std::vector<db::Value> row;
        for (int i : stored)
            row.push_back(r.values[i]);
        packet.rows.push_back(std::move(row));
    }
    writeDataPacket(path, packet);
}

void ClientDataSet::requireActive() const
{
    if (!isActive())
        throw Error(QStringLiteral("Cannot perform this operation on a closed dataset"));
}

// ---- view and navigation -----------------------------------------------------------------------

quint64 ClientDataSet::currentId() const
{
    return m_current >= 0 ? m_records[m_view[m_current]].id : 0;
}

// Linear search by id; -1 when the row is gone, as after a reverted insert.
int ClientDataSet::recordIndex(quint64 id) const
{
    for (size_t i = 0; i < m_records.size(); ++i)
        if (m_records[i].id == id)
            return int(i);
    return -1;
}

void ClientDataSet::rebuildView(quint64 keepId)
{
    // The view lists the store positions of non-deleted rows that pass the filter, in store order;
    // the filter sees calculated fields through RowRef.
    m_view.clear();
    for (size_t i = 0; i < m_records.size(); ++i) {
        const StoredRow &r = m_records[i];
        if (r.status == RowStatus::Deleted)
            continue;
        if (m_filter && !m_filter(RowRef(*this, r.values)))
            continue;
        m_view.push_back(int(i));
    }

    // A named index supplies its keys and flags; otherwise the index field names sort ascending
    // and case-sensitively; with neither, store order stays.
    QList<int> keys;
    bool descending = false, caseInsensitive = false;
    if (const IndexDef *index = currentIndex()) {
        keys = fieldNumbers(index->fields);
        descending = index->descending;
        caseInsensitive = index->caseInsensitive;
    } else if (!m_indexFieldNames.isEmpty()) {
        keys = fieldNumbers(m_indexFieldNames);
    }
    if (!keys.isEmpty()) {
        // Stable, so rows with equal keys keep store order. The first differing key decides: keys
        // Cidade;Nome put (B,x), (A,y), (A,x) as (A,x), (A,y), (B,x).
        std::stable_sort(m_view.begin(), m_view.end(), [&](int a, int b) {
            for (int k : keys) {
                int c = compareValues(fieldValue(m_records[a].values, k), fieldValue(m_records[b].values, k),
                                      caseInsensitive);
                if (c != 0)
                    return descending ? c > 0 : c < 0;
            }
            return false;
        });
    }

    // The cursor returns to the kept row if it is still visible; a row now filtered out or
    // deleted, or keepId 0, gives the first row, and an empty view gives -1.
    int position = m_view.empty() ? -1 : 0;
    if (keepId)
        for (size_t i = 0; i < m_view.size(); ++i)
            if (m_records[m_view[i]].id == keepId)
                position = int(i);
    m_current = position;
    emit rowsChanged();
    emit currentChanged();
}

void ClientDataSet::setCurrent(int position)
{
    // Clamps into the view: with 3 rows, 7 gives 2 and -1 gives 0; an empty view gives -1.
    m_current = m_view.empty() ? -1 : std::clamp(position, 0, int(m_view.size()) - 1);
    emit currentChanged();
}

// A pending edit is posted before any move, so leaving a row saves it, and a failing post throws
// before the cursor moves.
void ClientDataSet::checkBrowseMode()
{
    requireActive();
    if (m_state == State::Edit || m_state == State::Insert)
        post();
}

void ClientDataSet::first()
{
    checkBrowseMode();
    setCurrent(0);
}

void ClientDataSet::last()
{
    checkBrowseMode();
    setCurrent(int(m_view.size()) - 1);
}

void ClientDataSet::next()
{
    checkBrowseMode();
    // At the last row the cursor stays put without signalling, as prior does at the first row.
    if (m_current + 1 < int(m_view.size()))
        setCurrent(m_current + 1);
}

void ClientDataSet::prior()
{
    checkBrowseMode();
    if (m_current > 0)
        setCurrent(m_current - 1);
}

void ClientDataSet::setRecNo(int recNo)
{
    checkBrowseMode();
    // Record numbers count from 1: 1 is view position 0, and numbers out of range are clamped.
    setCurrent(recNo - 1);
}

// ---- values ------------------------------------------------------------------------------------

db::Value ClientDataSet::fieldValue(const std::vector<db::Value> &values, int field) const
{
    // Going through RowRef makes calculated fields compute from the given values, whether stored
    // or buffered.
    return RowRef(*this, values).value(field);
}

db::Value ClientDataSet::value(const QString &field) const
{
    return value(fieldNo(field));
}

db::Value ClientDataSet::value(int field) const
{
    if (field < 0 || size_t(field) >= m_fields.size())
        throw Error(QStringLiteral("Field index out of range"));
    // While editing or inserting the buffer is read, so calculated fields see pending values; with
    // no current row the value is null.
    if (m_state == State::Edit || m_state == State::Insert)
        return fieldValue(m_buffer, field);
    if (m_current < 0)
        return {};
    return fieldValue(m_records[m_view[m_current]].values, field);
}

db::Value ClientDataSet::valueAt(int row, int field) const
{
    // Reads by view position: positions or fields out of range give null instead of throwing.
    if (row < 0 || row >= int(m_view.size()) || field < 0 || size_t(field) >= m_fields.size())
        return {};
    // The cursor's position shows the edit buffer while editing or inserting.
    if (row == m_current && (m_state == State::Edit || m_state == State::Insert))
        return fieldValue(m_buffer, field);
    return fieldValue(m_records[m_view[row]].values, field);
}

db::Value ClientDataSet::converted(const Field &field, const db::Value &value) const
{
    if (value.isNull())
        return {};
    switch (field.type) {
    case FieldType::String:
    case FieldType::FixedString:
    case FieldType::Memo: {
        QString s = value.toString();
        // Text is cut to the field size except for memos and size 0: size 3 turns "ABCDE" into
        // "ABC".
        if (field.size > 0 && field.type != FieldType::Memo && s.size() > field.size)
            s.truncate(field.size);
        return s;
    }
    case FieldType::Integer:
    case FieldType::Boolean:
        // Text is trimmed first: " 42 " gives 42, blank text gives null and anything not an
        // integer throws.
        if (value.is<QString>()) {
            const QString s = value.toString().trimmed();
            if (s.isEmpty())
                return {};
            bool ok = false;
            const qint64 n = s.toLongLong(&ok);
            if (!ok)
                throw Error(QStringLiteral("'%1' is not a valid integer value for field '%2'").arg(s, field.name));
            return n;
        }
        return value.toInteger();
    case FieldType::Decimal: {
        // Blank text is null and unparsable text throws; the number is then brought to the field's
        // scale.
        if (value.is<QString>() && value.toString().trimmed().isEmpty())
            return {};
        if (value.is<QString>() && !db::Decimal::parse(value.toString().trimmed()))
            throw Error(QStringLiteral("'%1' is not a valid number for field '%2'").arg(value.toString(), field.name));
        return value.toDecimal().rescaled(field.scale);
    }
    case FieldType::Double: return value.toDouble();
    case FieldType::Date: {
        // Text is read only as day/month/year with slashes; any other layout, or an impossible
        // day, gives null rather than throwing.
        const QDate d =
            value.is<QString>() ? QDate::fromString(value.toString(), QStringLiteral("dd/MM/yyyy")) : value.toDate();
        return d.isValid() ? db::Value(d) : db::Value();
    }
    case FieldType::Time:
    case FieldType::DateTime: return value.toDateTime();
    case FieldType::Blob:
    case FieldType::Variant: return value;
    }
    return value;
}

void ClientDataSet::setValue(const QString &field, const db::Value &value)
{
    setValue(fieldNo(field), value);
}

void ClientDataSet::setValue(int field, const db::Value &value)
{
    if (m_state != State::Edit && m_state != State::Insert)
        throw Error(QStringLiteral("Dataset not in edit or insert mode"));
    const Field &f = m_fields.at(field);
    if (f.isCalculated())
        throw Error(QStringLiteral("Field '%1' cannot be modified").arg(f.name));
    // Converting here makes a bad value throw at assignment rather than at post; rowsChanged lets
    // grids show the buffer through valueAt.
    m_buffer[field] = converted(f, value);
    emit rowsChanged();
}

// ---- editing -----------------------------------------------------------------------------------

void ClientDataSet::append()
{
    // The new row is only a buffer of nulls until post puts it in the store; the cursor is left
    // where it was.
    checkBrowseMode();
    m_buffer.assign(m_fields.size(), db::Value());
    m_state = State::Insert;
    emit currentChanged();
}

void ClientDataSet::edit()
{
    requireActive();
    if (m_state == State::Edit || m_state == State::Insert)
        return;
    if (m_current < 0)
        throw Error(QStringLiteral("Cannot perform this operation on an empty dataset"));
    m_buffer = m_records[m_view[m_current]].values;
    m_state = State::Edit;
    emit currentChanged();
}

void ClientDataSet::post()
{
    requireActive();
    if (m_state == State::Browse)
        return;
    // A required field that is null or an empty string throws here, leaving buffer and state as
    // they are so the value can be supplied and post retried.
    for (size_t i = 0; i < m_fields.size(); ++i)
        if (m_fields[i].required && !m_fields[i].isCalculated() && isEmptyValue(m_buffer[i]))
            throw Error(QStringLiteral("Field '%1' must have a value").arg(m_fields[i].name));

    quint64 id = 0;
    // A new row goes to the end of the store as inserted; rebuildView then moves the cursor to it
    // when the filter lets it show.
    if (m_state == State::Insert) {
        id = m_nextId++;
        m_records.push_back({id, RowStatus::Inserted, m_buffer, {}});
    } else {
        StoredRow &r = m_records[m_view[m_current]];
        id = r.id;
        // Only a real change is recorded. The first change of an unchanged row saves its prior
        // values and marks it modified; later changes keep that first original, and an inserted
        // row stays inserted.
        if (r.values != m_buffer) {
            if (r.status == RowStatus::Unchanged) {
                r.original = r.values;
                r.status = RowStatus::Modified;
            }
            r.values = m_buffer;
        }
    }
    m_buffer.clear();
    m_state = State::Browse;
    rebuildView(id);
}

void ClientDataSet::cancel()
{
    requireActive();
    if (m_state == State::Browse)
        return;
    m_buffer.clear();
    m_state = State::Browse;
    emit rowsChanged();
    emit currentChanged();
}

void ClientDataSet::remove()
{
    requireActive();
    // An unposted insert has no stored row, so removing it only cancels it.
    if (m_state == State::Insert) {
        cancel();
        return;
    }
    // A pending edit is discarded, not posted, before the row is removed.
    cancel();
    if (m_current < 0)
        throw Error(QStringLiteral("Cannot perform this operation on an empty dataset"));
    const int index = m_view[m_current];
    const int position = m_current;
    StoredRow &r = m_records[index];
    // A row inserted since the last merge is erased outright, so it never shows as a change; any
    // other row stays as deleted with its prior values, and a modified row keeps its first
    // original.
    if (r.status == RowStatus::Inserted) {
        m_records.erase(m_records.begin() + index);
    } else {
        if (r.status == RowStatus::Unchanged)
            r.original = r.values;
        r.status = RowStatus::Deleted;
    }
    rebuildView(0);
    // The cursor stays at the same position, clamped: removing the last of 3 rows lands on
    // position 1.
    setCurrent(position);
}

// ---- change log --------------------------------------------------------------------------------

int ClientDataSet::changeCount() const
{
    return int(std::count_if(m_records.begin(), m_records.end(),
                             [](const StoredRow &r) { return r.status != RowStatus::Unchanged; }));
}

std::vector<ClientDataSet::Change> ClientDataSet::changes() const
{
    std::vector<Change> out;
    for (const StoredRow &r : m_records)
        if (r.status != RowStatus::Unchanged)
            out.push_back({r.id, r.status, r.values, r.original});
    return out;
}

void ClientDataSet::setAppliedValue(quint64 changeId, int field, const db::Value &value)
{
    // Writes into the stored row without touching its status, prior values, view or signals, so
    // the value does not count as a new change; an unknown id or field is ignored.
    const int i = recordIndex(changeId);
    if (i < 0 || field < 0 || size_t(field) >= m_fields.size())
        return;
    m_records[i].values[field] = converted(m_fields[field], value);
}

void ClientDataSet::mergeChangeLog()
{
    const quint64 keep = currentId();
    // Accepts every change: deleted rows leave for good and the rest become unchanged with no
    // prior values, the cursor staying on its row.
    std::erase_if(m_records, [](const StoredRow &r) { return r.status == RowStatus::Deleted; });
    for (StoredRow &r : m_records) {
        r.status = RowStatus::Unchanged;
        r.original.clear();
    }
    if (isActive())
        rebuildView(keep);
}

void ClientDataSet::revertRecord(quint64 changeId)
{
    const int i = recordIndex(changeId);
    if (i < 0)
        return;
    StoredRow &r = m_records[i];
    // An inserted row is erased; a modified or deleted row gets its prior values back and becomes
    // unchanged, which also restores a deleted row. The view is not rebuilt here.
    if (r.status == RowStatus::Inserted) {
        m_records.erase(m_records.begin() + i);
    } else if (r.status != RowStatus::Unchanged) {
        r.values = r.original;
        r.original.clear();
        r.status = RowStatus::Unchanged;
    }
}

void ClientDataSet::cancelUpdates()
{
    if (m_state == State::Edit || m_state == State::Insert)
        cancel();
    const quint64 keep = currentId();
    // Iterates a copy from changes(), since reverting erases inserted rows from the store; each is
    // found again by id, so erasures do not shift the others.
    for (const Change &c : changes())
        revertRecord(c.id);
    // The cursor stays on its row, or goes to the first row if that row was a reverted insert.
    if (isActive())
        rebuildView(keep);
}

// ---- ordering, filtering, searching ------------------------------------------------------------

void ClientDataSet::setIndexFieldNames(const QString &fields)
{
    fieldNumbers(fields);   // refuses unknown fields before anything changes
    // Field names and a named index exclude each other, so the last one set decides the order; an
    // empty string leaves store order.
    m_indexFieldNames = fields;
    m_indexName.clear();
    if (isActive()) {
        checkBrowseMode();
        rebuildView(currentId());
    }
}

void ClientDataSet::addIndexDef(const IndexDef &index)
{
    fieldNumbers(index.fields);
    // Defining an index reorders nothing until setIndexName selects it; definitions with the same
    // name are all kept.
    m_indexDefs.push_back(index);
}

void ClientDataSet::clearIndexDefs()
{
    m_indexDefs.clear();
    if (!m_indexName.isEmpty()) {
        m_indexName.clear();
        if (isActive())
            rebuildView(currentId());
    }
}

const IndexDef *ClientDataSet::currentIndex() const
{
    if (m_indexName.isEmpty())
        return nullptr;
    // Names match ignoring case, and the first matching definition is used.
    for (const IndexDef &d : m_indexDefs)
        if (d.name.compare(m_indexName, Qt::CaseInsensitive) == 0)
            return &d;
    return nullptr;
}

void ClientDataSet::setIndexName(const QString &name)
{
    // An empty name clears both orders, leaving store order; any other name must match a
    // definition ignoring case, or it throws before anything changes.
    if (!name.isEmpty() && std::none_of(m_indexDefs.begin(), m_indexDefs.end(), [&](const IndexDef &d) {
            return d.name.compare(name, Qt::CaseInsensitive) == 0;
        }))
        throw Error(QStringLiteral("Index '%1' not found").arg(name));
    m_indexName = name;
    m_indexFieldNames.clear();
    if (isActive()) {
        checkBrowseMode();
        rebuildView(currentId());
    }
}

void ClientDataSet::setFilter(std::function<bool(const RowRef &)> filter)
{
    // An empty function means no filter. The filter runs on every view rebuild, so rows posted or
    // appended later are filtered too.
    m_filter = std::move(filter);
    if (isActive()) {
        checkBrowseMode();
        rebuildView(currentId());
    }
}

bool ClientDataSet::locate(const QString &fields, const std::vector<db::Value> &values, bool caseInsensitive,
                           bool partialKey)
{
    checkBrowseMode();
    const QList<int> keys = fieldNumbers(fields);
    if (size_t(keys.size()) != values.size())
        throw Error(QStringLiteral("Locate: %1 fields for %2 values").arg(keys.size()).arg(values.size()));
    // Searches the view from the top, so hidden rows never match and the first match in the
    // current order wins; with no match the cursor stays.
    for (size_t row = 0; row < m_view.size(); ++row) {
        bool match = true;
        for (qsizetype k = 0; k < keys.size() && match; ++k) {
            const db::Value have = fieldValue(m_records[m_view[row]].values, keys[k]);
            const db::Value &want = values[k];
            // Text fields with a non-null wanted value compare as strings; with partialKey the
            // wanted value is a prefix, so "ABC" finds "ABCD".
            if (m_fields[keys[k]].isText() && !want.isNull()) {
                const QString h = have.toString(), w = want.toString();
                const auto cs = caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
                match = partialKey ? h.startsWith(w, cs) : h.compare(w, cs) == 0;
            } else {
                // Otherwise two nulls match and one null does not, so a null searched in a text
                // field skips empty strings; other values must compare equal through
                // compareValues.
                match = have.isNull() == want.isNull() && compareValues(have, want) == 0;
            }
        }
        if (match) {
            setCurrent(int(row));
            return true;
        }
    }
    return false;
}

}
