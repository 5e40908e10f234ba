#pragma once

#include "dataset/Field.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

namespace dataset {

class ClientDataSet;

// Read access to one row: for calculated fields, filters and orderings.
class RowRef {
public:
    RowRef(const ClientDataSet &dataset, const std::vector<db::Value> &values)
        : m_dataset(dataset)
        , m_values(values) { }
    db::Value value(const QString &field) const;   // calculated fields are worked out; unknown field: Error
    db::Value value(int field) const;
    QString text(const QString &field) const { return value(field).toString(); }
    bool isNull(const QString &field) const { return value(field).isNull(); }

private:
    const ClientDataSet &m_dataset;
    const std::vector<db::Value> &m_values;
};

enum class RowStatus { Unchanged, Modified, Inserted, Deleted };

// A named ordering: fields separated by ';'.
struct IndexDef {
    QString name;
    QString fields;
    bool descending = false;
    bool caseInsensitive = false;
};

namespace detail {

// Everything a client dataset holds apart from its listeners, so a copy takes the rows and not the
// grids that watch the original.
struct DataSetContent {
    struct StoredRow {
        quint64 id;
        RowStatus status;
        std::vector<db::Value> values;
        std::vector<db::Value> original;
    };
    enum class State { Inactive, Browse, Edit, Insert };

    std::vector<Field> m_fields;
    QHash<QString, int> m_fieldIndex;   // name as given and upper-cased -> first field of that name
    std::vector<StoredRow> m_records;   // loaded order, then appended; deleted ones kept until merged
    std::vector<int> m_view;            // visible records (indexes into m_records), in order
    int m_current = -1;
    State m_state = State::Inactive;
    std::vector<db::Value> m_buffer;
    quint64 m_nextId = 1;
    QString m_indexFieldNames;
    std::vector<IndexDef> m_indexDefs;
    QString m_indexName;
    std::function<bool(const RowRef &)> m_filter;
};

}

// The one holder of rows: typed fields, rows in memory, a current record with its edit buffer, and a
// change log (what was inserted, modified or deleted since the rows were loaded, with the original
// values), so the changes can be applied to the database later (see Provider) or simply dropped.
//
// Forms edit through it (append/edit, setValue, post or cancel, then saveChanges with a Provider);
// grids show it (ui::DataSetModel); reports read it (report::Report::data) through recordCount() and
// valueAt(), which see the visible rows: filtered and ordered as the dataset is.
//
//   dataset::ClientDataSet rows({"CODLO", "NOME", "VALOR"});      // open, empty, untyped fields
//   rows.appendRow({QStringLiteral("0200101"), QStringLiteral("EDUCAÇÃO"), db::Decimal(12345, 2)});
//   report.data = rows;
//
// It is a value: a copy holds the same rows, fields, order, filter and change log, and none of the
// original's listeners (its signals start unconnected). Assigning to a dataset keeps its listeners and
// tells them that everything changed.
class ClientDataSet : public QObject, private detail::DataSetContent {
    Q_OBJECT
public:
    using State = detail::DataSetContent::State;

    // One pending change, as the provider applies it.
    struct Change {
        quint64 id;
        RowStatus status;
        std::vector<db::Value> values;     // the row now (for a deletion: as it was)
        std::vector<db::Value> original;   // the row as loaded (empty for an insertion)
    };

    explicit ClientDataSet(QObject *parent = nullptr);
    // Open and empty, with one field of any type (FieldType::Variant) per name: rows built by code.
    explicit ClientDataSet(const QStringList &fieldNames);
    ClientDataSet(const ClientDataSet &other);
    ClientDataSet(ClientDataSet &&other) noexcept;
    ClientDataSet &operator=(const ClientDataSet &other);
    ClientDataSet &operator=(ClientDataSet &&other) noexcept;

    // ---- structure
    void setFields(std::vector<Field> fields);   // only while inactive
    // Adds a field; on an open dataset every row gets it empty (or worked out, when calculated).
    void addField(Field field);
    const std::vector<Field> &fields() const { return m_fields; }
    QStringList fieldNames() const;
    int fieldIndex(const QString &name) const;   // case-insensitive, the first of a repeated name; -1 when absent
    int fieldNo(const QString &name) const;      // raises Error when absent
    const Field &field(const QString &name) const { return m_fields[fieldNo(name)]; }

    // ---- opening and closing
    void createDataSet();                                            // open, empty
    void setRows(const std::vector<std::vector<db::Value>> &rows);   // open with these rows, no pending changes
    void close();                                                    // drops rows, edit and change log
    bool isActive() const { return m_state != State::Inactive; }
    State state() const { return m_state; }
    bool isEditing() const { return m_state == State::Edit || m_state == State::Insert; }

    // Rows built by code: a row as loaded (no pending change), added at the end of the loaded rows; the
    // current record stays. In field order (missing trailing values are empty), or by field name, where
    // a name not yet known becomes a new field of any type. A closed dataset is opened first.
    void appendRow(std::vector<db::Value> values);
    void appendRow(std::initializer_list<std::pair<QString, db::Value>> values);

    // A packet file; a dataset with fields keeps them and takes the file's columns by name,
    // one without fields takes the file's. Raises Error naming the file.
    void loadFromFile(const QString &path);
    void saveToFile(const QString &path) const;   // the rows as shown now, without change log

    // ---- navigation over the visible rows (filtered, ordered); moving posts a pending edit
    int recordCount() const { return int(m_view.size()); }
    bool isEmpty() const { return m_view.empty(); }
    int recNo() const { return m_current + 1; }   // 1-based; 0 when there is no current record
    void setRecNo(int recNo);
    void first();
    void last();
    void next();
    void prior();

    // ---- values of the current record (the edit buffer while editing)
    db::Value value(const QString &field) const;
    db::Value value(int field) const;
    QString text(const QString &field) const { return value(field).toString(); }
    bool isNull(const QString &field) const { return value(field).isNull(); }
    // Texts longer than the field are cut to its size; values are converted to the field's type.
    void setValue(const QString &field, const db::Value &value);
    void setValue(int field, const db::Value &value);
    // Any visible row (0-based), for grids and reports; NULL for a row or field that is not there.
    db::Value valueAt(int row, int field) const;
    db::Value valueAt(int row, const QString &field) const { return valueAt(row, fieldIndex(field)); }

    // ---- editing
    // A new record at the end.
    void append();
    void edit();
    void post();   // raises Error "Field 'X' must have a value" for an empty required field
    void cancel();
    void remove();   // deletes the current record (an unsaved insertion just goes)

    // ---- change log
    int changeCount() const;
    bool hasChanges() const { return changeCount() > 0; }
    std::vector<Change> changes() const;
    // A value the database gave a pending row while its change was applied (a generated key); the row
    // stays pending until the log is merged.
    void setAppliedValue(quint64 changeId, int field, const db::Value &value);
    void mergeChangeLog();                 // the pending changes become the loaded state
    void cancelUpdates();                  // every pending change is undone
    void revertRecord(quint64 changeId);   // one pending change is undone

    // ---- ordering
    void setIndexFieldNames(const QString &fields);   // ascending by these fields; "" keeps the loaded order
    QString indexFieldNames() const { return m_indexFieldNames; }
    const std::vector<IndexDef> &indexDefs() const { return m_indexDefs; }
    void addIndexDef(const IndexDef &index);
    void clearIndexDefs();
    void setIndexName(const QString &name);   // one of indexDefs(); "" for none
    const IndexDef *currentIndex() const;     // the selected index definition, if any

    // ---- filtering and searching
    void setFilter(std::function<bool(const RowRef &)> filter);   // empty: every row
    // Moves to the first visible row whose fields ("A;B") equal the values; texts compared as asked.
    bool locate(const QString &fields, const std::vector<db::Value> &values, bool caseInsensitive = true,
                bool partialKey = false);

signals:
    void rowsChanged();      // rows, their order or values changed
    void currentChanged();   // another current record, or its state

private:
    void requireActive() const;
    void checkBrowseMode();
    void rebuildView(quint64 keepId);
    void reindexFields();
    quint64 currentId() const;
    int recordIndex(quint64 id) const;
    db::Value fieldValue(const std::vector<db::Value> &values, int field) const;
    db::Value converted(const Field &field, const db::Value &value) const;
    void setCurrent(int position);
    QList<int> fieldNumbers(const QString &fields) const;
};

// Compares two values for ordering: null first, numbers by value, texts as asked.
int compareValues(const db::Value &a, const db::Value &b, bool caseInsensitive = false);

}
