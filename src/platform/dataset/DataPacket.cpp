/*
 * Reads and writes XML data packets: a DATAPACKET root whose METADATA/FIELDS describe typed
 * columns and whose ROW elements hold one record each, with field values as attributes. Reading
 * first turns the bytes into text (byte order mark, then declared encoding, else UTF-8 when valid
 * and Windows-1252 otherwise). It then collects fields and raw attribute texts, folds any change
 * log into the rows the file showed, and only then converts each text to a typed value. Writing
 * builds the whole document as text, deriving string widths and integer sizes from the rows, and
 * saves it through QSaveFile. Failures are raised as Error, and the path-level functions add the
 * file name.
 */
#include "dataset/DataPacket.h"

#include "text/Cp1252.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>
#include <QStringDecoder>
#include <QXmlStreamReader>
#include <algorithm>
#include <array>
#include <limits>
#include <optional>

namespace dataset {

namespace {

// ---- reading -------------------------------------------------------------------------------

bool validUtf8(const QByteArray &bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder.decode(bytes);   // the decoding is lazy: it runs here
    Q_UNUSED(text);
    // Empty input has no error, so it counts as UTF-8.
    return !decoder.hasError();
}

// The court's files come from several tools: honour the declaration, else guess UTF-8 before Windows-1252.
QString decodeDocument(QByteArray bytes)
{
    // A UTF-8 byte order mark decides the encoding before any declaration is looked at, and the
    // mark itself is dropped.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.mid(3));
    // A UTF-16 byte order mark picks the byte order, and its two bytes are skipped.
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        QStringDecoder decoder(bytes.startsWith("\xFF\xFE") ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE);
        return decoder.decode(bytes.mid(2));
    }
    static const QRegularExpression declared(QStringLiteral(R"(^\s*<\?xml[^>]*encoding\s*=\s*["']([^"']+)["'])"),
                                             QRegularExpression::CaseInsensitiveOption);
    // Latin-1 maps each byte to one character, so the ASCII declaration matches whatever the
    // document's real encoding is; only the first 200 bytes are searched, and only a declaration
    // at the start counts.
    const auto match = declared.match(QString::fromLatin1(bytes.left(200)));
    if (match.hasMatch()) {
        const QString name = match.captured(1).toLower();
        // A file declared UTF-8 whose bytes are not valid UTF-8 is still read, as Windows-1252,
        // instead of failing.
        if (name == u"utf-8" || name == u"utf8")
            return validUtf8(bytes) ? QString::fromUtf8(bytes) : cp1252::decode(bytes);
        // Names are compared lower-cased, and every one in this set is read through the
        // Windows-1252 table, including the ISO-8859-1 and ASCII names.
        static const QSet<QString> singleByte = {QStringLiteral("windows-1252"), QStringLiteral("cp1252"),
                                                 QStringLiteral("iso-8859-1"),   QStringLiteral("latin1"),
                                                 QStringLiteral("iso8859-1"),    QStringLiteral("us-ascii"),
                                                 QStringLiteral("ascii")};
        if (singleByte.contains(name))
            return cp1252::decode(bytes);
        // Any other declared name is handed to Qt's decoder as given; a name it does not know is
        // an Error rather than a guess.
        QStringDecoder decoder(match.captured(1).toLatin1().constData());
        if (!decoder.isValid())
            throw Error(QStringLiteral("codificação \"%1\" não suportada").arg(match.captured(1)));
        return decoder.decode(bytes);
    }
    // With neither mark nor declaration, one byte sequence that is not valid UTF-8 anywhere in the
    // file makes the whole document Windows-1252.
    return validUtf8(bytes) ? QString::fromUtf8(bytes) : cp1252::decode(bytes);
}

// The text is already decoded: the declaration would make the parser check an encoding again.
QString withoutDeclaration(QString text)
{
    static const QRegularExpression declaration(QStringLiteral(R"(^\s*<\?xml[^>]*\?>)"));
    // Only a declaration at the very start is removed, from the copy taken by value.
    return text.remove(declaration);
}

// Element and attribute names are matched without regard to case throughout, so "Field" and
// "FIELD" are the same.
bool is(QStringView name, const char *expected)
{
    return name.compare(QLatin1String(expected), Qt::CaseInsensitive) == 0;
}

std::optional<QString> attribute(const QXmlStreamAttributes &attributes, const char *name)
{
    // The first attribute of that name wins; nullopt tells an absent attribute from an empty one.
    for (const auto &a : attributes)
        if (is(a.name(), name))
            return a.value().toString();
    return std::nullopt;
}

Field fieldFrom(const QXmlStreamAttributes &attributes)
{
    Field f;
    // A missing attrname and an empty one both end here as an empty name.
    f.name = attribute(attributes, "attrname").value_or(QString());
    if (f.name.isEmpty())
        throw Error(QStringLiteral("campo sem nome (FIELD sem attrname)"));
    // A FIELD without fieldtype is read as a string.
    const QString type = attribute(attributes, "fieldtype").value_or(QStringLiteral("string")).toLower();
    const QString subtype = attribute(attributes, "subtype").value_or(QString()).toLower();
    // A missing or non-numeric width gives 0, which valueFrom takes as no width limit.
    const int width = attribute(attributes, "width").value_or(QString()).toInt();
    // Only the text "true", in any case, sets these flags; anything else leaves them off.
    f.required = attribute(attributes, "required").value_or(QString()).toLower() == u"true";
    f.readOnly = attribute(attributes, "readonly").value_or(QString()).toLower() == u"true";

    static const QSet<QString> integers = {QStringLiteral("i1"),  QStringLiteral("i2"),  QStringLiteral("i4"),
                                           QStringLiteral("i8"),  QStringLiteral("ui1"), QStringLiteral("ui2"),
                                           QStringLiteral("ui4"), QStringLiteral("ui8")};
    if (type == u"string" || type == u"string.uni" || type == u"fixedchar" || type == u"fixedstring") {
        // Fixed strings come from a type name starting with "fixed" (fixedchar, fixedstring) or
        // from SUBTYPE FixedChar; the bare type "fixed" never reaches here and is read as Decimal
        // below.
        f.type = (type.startsWith(u"fixed") || subtype == u"fixedchar") ? FieldType::FixedString : FieldType::String;
        // A string.uni width is halved: WIDTH="20" gives size 10, and an odd width rounds down.
        f.size = type == u"string.uni" ? width / 2 : width;
    } else if (integers.contains(type)) {
        f.type = FieldType::Integer;
    } else if (type == u"r4" || type == u"r8") {
        f.type = FieldType::Double;
    } else if (type == u"fixed" || type == u"fixedfmt" || type == u"bcd") {
        f.type = FieldType::Decimal;
        // DECIMALS is clamped to 0..18; a missing value gives scale 0.
        f.scale = qBound(0, attribute(attributes, "decimals").value_or(QString()).toInt(), 18);
    } else if (type == u"date") {
        f.type = FieldType::Date;
    } else if (type == u"time") {
        f.type = FieldType::Time;
    } else if (type == u"datetime" || type == u"sqldatetime") {
        f.type = FieldType::DateTime;
    } else if (type == u"boolean") {
        f.type = FieldType::Boolean;
    } else if (type == u"bin.hex") {
        // bin.hex with a subtype containing "text" is a memo; any other subtype is a blob.
        f.type = subtype.contains(u"text") ? FieldType::Memo : FieldType::Blob;
    } else {
        // A table that says what it is not must not be read as if it were: the court's codes depend on it.
        throw Error(QStringLiteral("tipo \"%1\" desconhecido no campo %2").arg(type, f.name));
    }
    return f;
}

QTime parseTime(QStringView text)
{
    // "hh:mm:ss", optionally followed by milliseconds ("000" or ".000").
    QTime t = QTime::fromString(text.left(8).toString(), QStringLiteral("hh:mm:ss"));
    // An invalid "hh:mm:ss" head returns the invalid time so the caller rejects the value.
    if (!t.isValid())
        return t;
    // "10:20:30.500" and "10:20:30500" both add 500 ms; only three digits are read, and a tail
    // that is not a number is ignored.
    QStringView rest = text.mid(8);
    if (rest.startsWith(u'.'))
        rest = rest.mid(1);
    if (!rest.isEmpty()) {
        bool ok = false;
        const int ms = rest.left(3).toInt(&ok);
        if (ok)
            t = t.addMSecs(ms);
    }
    return t;
}

QDate parseDate(QStringView text)
{
    // The compact form is tried first, then the form with dashes.
    QDate d = QDate::fromString(text.toString(), QStringLiteral("yyyyMMdd"));
    if (!d.isValid())
        d = QDate::fromString(text.toString(), QStringLiteral("yyyy-MM-dd"));
    return d;
}

// Turns one attribute text into the field's value, raising Error when the text does not parse.
// Non-text types are trimmed before parsing, blobs excepted.
db::Value valueFrom(const Field &field, const QString &text)
{
    if (field.isText()) {
        // A value wider than its field is no value of that field (a cut code would be another code).
        if ((field.type == FieldType::String || field.type == FieldType::FixedString) && field.size > 0
            && text.size() > field.size)
            throw Error(QStringLiteral("valor \"%1\" maior que a largura %2 do campo %3")
                            .arg(text)
                            .arg(field.size)
                            .arg(field.name));
        // Text fields keep the text exactly, spaces included.
        return text;
    }
    // An empty attribute on a non-text field reads as null, not as zero.
    if (text.isEmpty())
        return {};
    bool ok = true;
    db::Value v;
    switch (field.type) {
    case FieldType::Integer: v = text.trimmed().toLongLong(&ok); break;
    case FieldType::Double: v = text.trimmed().toDouble(&ok); break;
    case FieldType::Decimal: {
        const auto d = db::Decimal::parse(text.trimmed());
        ok = d.has_value();
        if (ok)
            v = d->rescaled(field.scale);
        break;
    }
    case FieldType::Date: {
        const QDate d = parseDate(text.trimmed());
        ok = d.isValid();
        v = d;
        break;
    }
    case FieldType::Time: {
        const QTime t = parseTime(text.trimmed());
        ok = t.isValid();
        // A time is stored as a date-time on a fixed date.
        v = QDateTime(QDate(1899, 12, 30), t);
        break;
    }
    case FieldType::DateTime: {
        const QString s = text.trimmed();
        // "yyyyMMddThh:mm:ss..." splits at the T into date and time; without a T the time is
        // midnight.
        const qsizetype sep = s.indexOf(u'T');
        const QDate d = parseDate(sep < 0 ? QStringView(s) : QStringView(s).left(sep));
        const QTime t = sep < 0 ? QTime(0, 0) : parseTime(QStringView(s).mid(sep + 1));
        ok = d.isValid() && t.isValid();
        v = QDateTime(d, t);
        break;
    }
    case FieldType::Boolean: {
        const QString s = text.trimmed().toLower();
        // Only "true" or "false", in any case, is accepted; the value is stored as the integer 1
        // or 0.
        ok = s == u"true" || s == u"false";
        v = qint64(s == u"true" ? 1 : 0);
        break;
    }
    // QByteArray::fromHex skips characters that are not hex, so a blob never fails here.
    case FieldType::Blob: v = QByteArray::fromHex(text.toLatin1()); break;
    default: v = text; break;
    }
    if (!ok)
        throw Error(QStringLiteral("valor \"%1\" inválido para o campo %2").arg(text, field.name));
    return v;
}

// One ROW as read: the attribute text of each field (absent: no value) and its RowState.
struct RawRow {
    // One slot per field in field order; nullopt for an attribute the ROW lacked, which later
    // becomes a null value.
    std::vector<std::optional<QString>> texts;
    int rowState = 0;
};

// The bits combine in one RowState: 9 is an original row that is also modified.
enum RowStateBits { Original = 1, Deleted = 2, Inserted = 4, Modified = 8 };

// A file saved with pending changes: keep what the dataset showed. Modified rows replace their
// originals (taking the unchanged fields from them), deleted rows go.
std::vector<RawRow> applyChangeLog(std::vector<RawRow> rows, const QString &changeLog)
{
    const int n = int(rows.size());
    // replacedBy links a row to its newer version; isNewVersion marks rows that appear only
    // through their originals.
    std::vector<int> replacedBy(n, -1);
    std::vector<bool> dropped(n, false), isNewVersion(n, false);

    // CHANGE_LOG is read as triples of 1-based numbers: row, its original row (0 for none) and
    // state bits; "3 1 8" says row 3 modifies row 1.
    const QStringList numbers = changeLog.split(u' ', Qt::SkipEmptyParts);
    // One bad number, an out-of-range row or a count not divisible by three discards the whole log
    // for the RowState fallback.
    bool logUsable = !numbers.isEmpty() && numbers.size() % 3 == 0;
    std::vector<std::array<int, 3>> triples;
    for (qsizetype i = 0; logUsable && i + 2 < numbers.size(); i += 3) {
        bool a = false, b = false, c = false;
        const int row = numbers[i].toInt(&a), original = numbers[i + 1].toInt(&b), state = numbers[i + 2].toInt(&c);
        logUsable = a && b && c && row >= 1 && row <= n && original >= 0 && original <= n && original != row;
        triples.push_back({row - 1, original - 1, state});
    }
    if (logUsable) {
        for (const auto &[row, original, state] : triples) {
            // A deleted entry drops both the row and the original it names.
            if (state & Deleted) {
                dropped[row] = true;
                if (original >= 0)
                    dropped[original] = true;
            } else if (original >= 0) {
                // Chains form when a new version is itself named as an original: row 1 -> row 2 ->
                // row 3.
                replacedBy[original] = row;
                isNewVersion[row] = true;
            }
        }
    } else {
        // No usable log: an original row is followed by its modified version.
        for (int i = 0; i < n; ++i) {
            // In the fallback, states 1 then 8 on neighbouring rows pair up; a following row with
            // state 9 does not count as the new version.
            if (rows[i].rowState & Deleted)
                dropped[i] = true;
            else if ((rows[i].rowState & Original) && i + 1 < n && (rows[i + 1].rowState & Modified)
                     && !(rows[i + 1].rowState & Original)) {
                replacedBy[i] = i + 1;
                isNewVersion[i + 1] = true;
            }
        }
    }
    // A row whose own RowState says deleted goes whatever the log said.
    for (int i = 0; i < n; ++i)
        if (rows[i].rowState & Deleted)
            dropped[i] = true;

    std::vector<RawRow> out;
    for (int i = 0; i < n; ++i) {
        // New versions are written out through their originals, at the original's position.
        if (dropped[i] || isNewVersion[i])
            continue;
        RawRow current = rows[i];
        QSet<int> seen{i};
        // seen stops a chain that loops back on itself, so a malformed log cannot loop forever.
        for (int next = replacedBy[i]; next >= 0 && !seen.contains(next); next = replacedBy[next]) {
            seen.insert(next);
            // A deleted version anywhere down the chain removes the whole row.
            if (dropped[next]) {
                current.rowState = Deleted;
                break;
            }
            // Only attributes present in the newer version overwrite, so a modified row that lists
            // just the changed fields is completed from its original.
            for (size_t f = 0; f < current.texts.size(); ++f)
                if (rows[next].texts[f])
                    current.texts[f] = rows[next].texts[f];
        }
        if (!(current.rowState & Deleted))
            out.push_back(std::move(current));
    }
    return out;
}

// Walks start elements only: the first must be DATAPACKET, and FIELD and ROW elements count
// wherever they appear after it. Texts become typed values only after the change log is applied,
// so dropped rows are never converted.
DataPacket parse(const QString &document)
{
    QXmlStreamReader xml(withoutDeclaration(document));
    DataPacket packet;
    std::vector<RawRow> raw;
    QString changeLog;
    bool sawRoot = false, sawMetadata = false;
    // Upper-case keys let ROW attributes match fields whatever their case, and they catch fields
    // repeated under another case.
    QHash<QString, int> fieldIndex;   // upper-case name -> index

    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QStringView name = xml.name();
        if (!sawRoot) {
            if (!is(name, "DATAPACKET"))
                throw Error(QStringLiteral("o elemento principal é <%1>, não <DATAPACKET>").arg(name.toString()));
            sawRoot = true;
        } else if (is(name, "METADATA")) {
            sawMetadata = true;
        } else if (is(name, "FIELD")) {
            Field f = fieldFrom(xml.attributes());
            const QString key = f.name.toUpper();
            if (fieldIndex.contains(key))
                throw Error(QStringLiteral("campo %1 repetido").arg(f.name));
            fieldIndex.insert(key, int(packet.fields.size()));
            packet.fields.push_back(std::move(f));
        } else if (is(name, "PARAMS")) {
            // Only the last PARAMS element's CHANGE_LOG is kept.
            changeLog = attribute(xml.attributes(), "CHANGE_LOG").value_or(QString());
        } else if (is(name, "ROW")) {
            RawRow row;
            row.texts.resize(packet.fields.size());
            int known = 0, unknown = 0;
            for (const auto &a : xml.attributes()) {
                if (is(a.name(), "RowState")) {
                    // RowState is the row's state, not a field; a value that is not a number gives
                    // 0.
                    row.rowState = a.value().toInt();
                    continue;
                }
                const auto it = fieldIndex.constFind(a.name().toString().toUpper());
                if (it != fieldIndex.constEnd()) {
                    row.texts[*it] = a.value().toString();
                    ++known;
                } else {
                    // Attributes matching no field are ignored unless the row has no known field
                    // at all.
                    ++unknown;
                }
            }
            // A row of fields the packet does not define belongs to another table.
            if (known == 0 && unknown > 0)
                throw Error(QStringLiteral("o registro %1 não tem nenhum campo do pacote (%2)")
                                .arg(raw.size() + 1)
                                .arg(xml.attributes().first().name().toString()));
            raw.push_back(std::move(row));
        }
    }
    // Malformed XML is reported with the reader's line and column.
    if (xml.hasError())
        throw Error(QStringLiteral("%1 (linha %2, coluna %3)")
                        .arg(xml.errorString())
                        .arg(xml.lineNumber())
                        .arg(xml.columnNumber()));
    if (!sawRoot)
        throw Error(QStringLiteral("o arquivo não contém um pacote de dados <DATAPACKET>"));
    // A packet without fields is rejected even when METADATA is present.
    if (!sawMetadata || packet.fields.empty())
        throw Error(QStringLiteral("o pacote de dados não define campos (METADATA/FIELDS)"));

    // The log is applied when CHANGE_LOG has text or any row carries a non-zero RowState;
    // otherwise rows stay as written.
    const bool hasChangeLog = !changeLog.trimmed().isEmpty()
                              || std::any_of(raw.begin(), raw.end(), [](const RawRow &r) { return r.rowState != 0; });
    if (hasChangeLog)
        raw = applyChangeLog(std::move(raw), changeLog);

    packet.rows.reserve(raw.size());
    for (size_t r = 0; r < raw.size(); ++r) {
        std::vector<db::Value> values(packet.fields.size());
        for (size_t f = 0; f < packet.fields.size(); ++f) {
            // An absent attribute leaves the value null.
            if (!raw[r].texts[f])
                continue;
            try {
                values[f] = valueFrom(packet.fields[f], *raw[r].texts[f]);
            } catch (const Error &e) {
                // The record number counts the rows kept after the change log, from 1, not
                // positions in the file.
                throw Error(QStringLiteral("%1 (registro %2)").arg(e.message()).arg(r + 1));
            }
        }
        packet.rows.push_back(std::move(values));
    }
    return packet;
}

// ---- writing -------------------------------------------------------------------------------

void appendEscaped(QString &out, QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        char32_t code = c.unicode();
        // A surrogate pair is copied whole; only unpaired surrogates reach the '?' below.
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            out += c;
            out += text[++i];
            continue;
        }
        switch (code) {
        case U'&': out += u"&amp;"; break;
        case U'<': out += u"&lt;"; break;
        case U'>': out += u"&gt;"; break;
        case U'"': out += u"&quot;"; break;
        // Attribute values lose raw line breaks and tabs when read back; references keep them.
        case U'\r': out += u"&#13;"; break;
        case U'\n': out += u"&#10;"; break;
        case U'\t': out += u"&#9;"; break;
        default:
            // Saving changes such characters: they read back as '?'.
            if (code < 0x20 || c.isSurrogate())
                out += u'?';   // XML 1.0 cannot carry these at all
            else
                out += c;
        }
    }
}

// Writes a FIELD's type attributes in the forms fieldFrom reads back.
QString typeAttributes(const Field &f, const std::vector<std::vector<db::Value>> &rows, size_t column)
{
    // The declared size, or else the longest text in the column, and never less than 1: an untyped
    // field holding "AB" and "ABCD" gets WIDTH="4".
    auto width = [&] {
        int w = f.size;
        if (w <= 0)
            for (const auto &row : rows)
                w = std::max<int>(w, int(row[column].toString().size()));
        return QString::number(std::max(w, 1));
    };
    switch (f.type) {
    case FieldType::String:
    case FieldType::Variant:   // written as the text it shows
        return QStringLiteral("fieldtype=\"string\" WIDTH=\"%1\"").arg(width());
    case FieldType::FixedString:
        return QStringLiteral("fieldtype=\"string\" SUBTYPE=\"FixedChar\" WIDTH=\"%1\"").arg(width());
    case FieldType::Integer: {
        // i8 only when some value falls outside the 32-bit range; both read back as Integer.
        const bool wide = std::any_of(rows.begin(), rows.end(), [&](const auto &row) {
            const qint64 v = row[column].toInteger();
            return v > std::numeric_limits<qint32>::max() || v < std::numeric_limits<qint32>::min();
        });
        return wide ? QStringLiteral("fieldtype=\"i8\"") : QStringLiteral("fieldtype=\"i4\"");
    }
    // Decimals always declare WIDTH 18 with the field's own scale.
    case FieldType::Decimal: return QStringLiteral("fieldtype=\"fixed\" DECIMALS=\"%1\" WIDTH=\"18\"").arg(f.scale);
    case FieldType::Double: return QStringLiteral("fieldtype=\"r8\"");
    case FieldType::Date: return QStringLiteral("fieldtype=\"date\"");
    case FieldType::Time: return QStringLiteral("fieldtype=\"time\"");
    case FieldType::DateTime: return QStringLiteral("fieldtype=\"dateTime\"");
    case FieldType::Boolean: return QStringLiteral("fieldtype=\"boolean\"");
    case FieldType::Memo: return QStringLiteral("fieldtype=\"bin.hex\" SUBTYPE=\"Text\"");
    case FieldType::Blob: return QStringLiteral("fieldtype=\"bin.hex\" SUBTYPE=\"Binary\"");
    }
    return {};
}

// Texts in the forms valueFrom parses: compact dates, times with three millisecond digits and no
// dot, date and time joined by T, and TRUE/FALSE, which read back in any case.
QString textOf(const Field &f, const db::Value &v)
{
    switch (f.type) {
    case FieldType::Integer: return QString::number(v.toInteger());
    case FieldType::Decimal: return v.toDecimal().rescaled(f.scale).toString();
    // The shortest text that reads back to the same double.
    case FieldType::Double: return QString::number(v.toDouble(), 'g', QLocale::FloatingPointShortest);
    case FieldType::Date: return v.toDate().toString(QStringLiteral("yyyyMMdd"));
    case FieldType::Time: return v.toDateTime().time().toString(QStringLiteral("hh:mm:sszzz"));
    case FieldType::DateTime: return v.toDateTime().toString(QStringLiteral("yyyyMMddThh:mm:sszzz"));
    case FieldType::Boolean: return v.toInteger() ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    case FieldType::Blob:
        // Bytes become upper-case hex; a value not held as bytes is hexed from its UTF-8 text.
        return QString::fromLatin1(
            (v.is<QByteArray>() ? std::get<QByteArray>(v.storage()) : v.toString().toUtf8()).toHex().toUpper());
    default: return v.toString();
    }
}

}

DataPacket parseDataPacket(const QByteArray &bytes)
{
    // Errors from here do not name a file; readDataPacket adds the path.
    return parse(decodeDocument(bytes));
}

DataPacket readDataPacket(const QString &path)
{
    QFile file(path);
    // A missing file and one that cannot be opened get separate messages, each with the path in
    // native separators.
    if (!file.exists())
        throw Error(QStringLiteral("Arquivo não encontrado: %1").arg(QDir::toNativeSeparators(path)));
    if (!file.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("Não foi possível abrir o arquivo %1: %2")
                        .arg(QDir::toNativeSeparators(path), file.errorString()));
    try {
        return parseDataPacket(file.readAll());
    } catch (const Error &e) {
        // Any parse error is wrapped with the path, keeping its own message.
        throw Error(QStringLiteral("O arquivo %1 não é um pacote de dados XML válido: %2")
                        .arg(QDir::toNativeSeparators(path), e.message()));
    }
}

// PARAMS is written empty, so the rows are saved as given, with no change log. Null values are
// left out as attributes, and an absent attribute reads back as null.
QByteArray formatDataPacket(const DataPacket &packet)
{
    QString xml;
    xml += u"<DATAPACKET Version=\"2.0\"><METADATA><FIELDS>";
    for (size_t i = 0; i < packet.fields.size(); ++i) {
        const Field &f = packet.fields[i];
        xml += u"<FIELD attrname=\"";
        appendEscaped(xml, f.name);
        xml += QStringLiteral("\" ") + typeAttributes(f, packet.rows, i);
        if (f.required)
            xml += u" required=\"true\"";
        if (f.readOnly)
            xml += u" readonly=\"true\"";
        xml += u"/>";
    }
    xml += u"</FIELDS><PARAMS/></METADATA><ROWDATA>";
    for (const auto &row : packet.rows) {
        xml += u"<ROW";
        // A row longer than the field list loses the extra values; a shorter one simply writes
        // fewer attributes.
        for (size_t i = 0; i < packet.fields.size() && i < row.size(); ++i) {
            if (row[i].isNull())
                continue;
            xml += u' ';
            xml += packet.fields[i].name;
            xml += u"=\"";
            appendEscaped(xml, textOf(packet.fields[i], row[i]));
            xml += u'"';
        }
        xml += u"/>";
    }
    // The declaration is prepended as bytes after the body is encoded, so the document matches its
    // declared UTF-8.
    xml += u"</ROWDATA></DATAPACKET>\r\n";
    // UTF-8, which every XML reader must know; the court's tables may come in other encodings, which
    // the reader still accepts.
    return QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n") + xml.toUtf8();
}

void writeDataPacket(const QString &path, const DataPacket &packet)
{
    const QByteArray bytes = formatDataPacket(packet);
    // QSaveFile writes elsewhere and replaces the target only on commit, so a failed save leaves
    // any existing file as it was.
    QSaveFile file(path);
    // A failed open, a short write or a failed commit each raise Error with the file's error text.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw Error(QStringLiteral("Não foi possível gravar o arquivo %1: %2")
                        .arg(QDir::toNativeSeparators(path), file.errorString()));
}

}
