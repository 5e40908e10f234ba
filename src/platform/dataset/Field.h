#pragma once

#include "db/Value.h"

#include <QString>
#include <functional>
#include <stdexcept>

namespace dataset {

// Raised by the data-packet files and the client datasets; the text is what the user may be shown.
class Error : public std::runtime_error {
public:
    explicit Error(const QString &message) : std::runtime_error(message.toStdString()), m_message(message) { }
    const QString &message() const { return m_message; }

private:
    QString m_message;
};

enum class FieldType {
    String,        // text of up to size characters
    FixedString,   // text of size characters (kept as typed; the court's tables declare their codes so)
    Integer,
    Decimal,   // exact, with scale decimals
    Double,
    Date,
    Time,
    DateTime,
    Boolean,
    Memo,     // long text
    Blob,     // bytes
    Variant   // any value, kept as given (rows built by code for reports)
};

class RowRef;

struct Field {
    QString name;
    FieldType type = FieldType::String;
    int size = 0;            // characters of a text field; 0: unlimited
    int scale = 0;           // decimals of a Decimal field
    bool required = false;   // post refuses a record without a value here
    bool readOnly = false;   // never written back to the database (joined or computed columns)
    bool key = false;        // identifies the row when changes are applied
    QString label;           // how the user knows the field in messages (a grid's title); empty: its name
    // A calculated field: never stored, worked out from the other fields whenever it is read.
    std::function<db::Value(const RowRef &)> calculate;

    bool isCalculated() const { return bool(calculate); }
    QString displayName() const { return label.isEmpty() ? name : label; }
    bool isText() const
    {
        return type == FieldType::String || type == FieldType::FixedString || type == FieldType::Memo;
    }
};

// Shorthand for the usual field shapes.
inline Field stringField(const QString &name, int size, bool required = false)
{
    Field f;
    f.name = name;
    f.size = size;
    f.required = required;
    return f;
}

inline Field fixedField(const QString &name, int size)
{
    Field f = stringField(name, size);
    f.type = FieldType::FixedString;
    return f;
}

inline Field variantField(const QString &name)
{
    Field f;
    f.name = name;
    f.type = FieldType::Variant;
    return f;
}

inline Field typedField(const QString &name, FieldType type)
{
    Field f;
    f.name = name;
    f.type = type;
    return f;
}

}
