/*
 * Converts between Firebird's raw message buffers and the program's Value and Column types.
 * describe reads a statement's output metadata into OutField offsets and Column descriptions.
 * decodeRow and decodedField then turn a fetched buffer into Values, reading blobs at once and
 * other fields only when asked. build goes the other way for parameters: it derives a new input
 * metadata from each value's own type, writes blob parameters first, and fills a buffer laid out
 * by that metadata. The Firebird calls run inside conn.call, so their failures surface as
 * db::Error.
 */
#include "db/DbPrivate.h"

#include "text/Cp1252.h"
#include "text/StorableText.h"

#include <cstring>

namespace db::message {

using namespace Firebird;

namespace {

// Reads a T from a buffer position that may not be aligned for T; memcpy avoids the misaligned
// access that a pointer cast would make.
template <typename T>
T load(const unsigned char *p)
{
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// Writes v at a possibly unaligned buffer position, the counterpart of load.
template <typename T>
void store(unsigned char *p, T v)
{
    std::memcpy(p, &v, sizeof v);
}

// Maps a character set id to the bytes each character takes in a column length: 4 for id 4, 3 for
// id 3 and 1 otherwise. A column of id 4 with length 40 is therefore reported by describe with
// size 10.
unsigned bytesPerChar(unsigned charset)
{
    return charset == 4 ? 4 : charset == 3 ? 3 : 1;
}

// Exact numerics with a nonzero scale become Decimal. A blob of sub-type 1 counts as Text and any
// other blob as Blob. SQL_NULL is reported as Text. An unknown type throws before the column list
// is complete.
ColumnType columnType(const OutField &f)
{
    switch (f.type) {
    case SQL_TEXT:
    case SQL_VARYING: return ColumnType::Text;
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64: return f.scale == 0 ? ColumnType::Integer : ColumnType::Decimal;
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_D_FLOAT: return ColumnType::Double;
    case SQL_TYPE_DATE: return ColumnType::Date;
    case SQL_TYPE_TIME: return ColumnType::Time;
    case SQL_TIMESTAMP: return ColumnType::Timestamp;
    case SQL_BOOLEAN: return ColumnType::Boolean;
    case SQL_BLOB: return f.subType == 1 ? ColumnType::Text : ColumnType::Blob;
    case SQL_NULL: return ColumnType::Text;
    default: throw Error(QStringLiteral("Tipo de dado do Firebird não suportado (%1).").arg(f.type));
    }
}

// Metadata names arrive as C strings in the connection character set, so they are decoded with the
// same codec that encodes statement text.
QString metadataName(Connection::Impl &conn, const char *name)
{
    return conn.codec == fb::Codec::Utf8 ? QString::fromUtf8(name) : cp1252::decode(name);
}

QByteArray readBlob(Connection::Impl &conn, ITransaction *tra, ISC_QUAD id)
{
    QByteArray bytes;
    conn.call([&] {
        // If getSegment throws part way through, Owned releases the blob, so a failed read leaves
        // no open handle.
        fb::Owned<IBlob> blob(conn.attachment->openBlob(conn.st(), tra, &id, 0, nullptr));
        char chunk[32768];
        for (;;) {
            unsigned got = 0;
            // A segment longer than the chunk comes back in pieces, with got set each time. Every
            // piece is appended, and only RESULT_NO_DATA ends the loop, so an empty blob yields an
            // empty array.
            const int r = blob->getSegment(conn.st(), sizeof chunk, chunk, &got);
            if (r == IStatus::RESULT_NO_DATA)
                break;
            bytes.append(chunk, qsizetype(got));
        }
        blob->close(conn.st());
        blob.disown();   // close released it
    });
    return bytes;
}

ISC_QUAD writeBlob(Connection::Impl &conn, ITransaction *tra, const QByteArray &bytes)
{
    // createBlob fills id with the new blob's identifier, which build later stores in the
    // parameter buffer.
    ISC_QUAD id{};
    conn.call([&] {
        fb::Owned<IBlob> blob(conn.attachment->createBlob(conn.st(), tra, &id, 0, nullptr));
        const qsizetype segment = 32768;
        // Written in 32768-byte segments, so 70000 bytes go as 32768, 32768 and 2464. An empty
        // array writes no segment, but the blob is still created and closed.
        for (qsizetype at = 0; at < bytes.size(); at += segment) {
            const qsizetype n = qMin(segment, bytes.size() - at);
            blob->putSegment(conn.st(), unsigned(n), bytes.constData() + at);
        }
        blob->close(conn.st());
        blob.disown();   // close released it
    });
    return id;
}

// Scale is the power of ten applied to the stored integer. Units 1234 with scale -2 become
// Decimal(1234, 2), that is 12.34. Units 12 with scale 2 become the integer 1200.
Value integerOrDecimal(qint64 units, int scale)
{
    if (scale == 0)
        return Value(units);
    if (scale > 0) {   // negative scale digits never come from NUMERIC, but keep the value right
        for (int i = 0; i < scale; ++i)
            units *= 10;
        return Value(units);
    }
    return Value(Decimal(units, -scale));
}

QDate decodeDate(const fb::Client &c, ISC_DATE date)
{
    unsigned y = 0, m = 0, d = 0;
    c.util->decodeDate(date, &y, &m, &d);
    return QDate(int(y), int(m), int(d));
}

// Firebird counts fractions in ten-thousandths of a second, and dividing by 10 gives milliseconds:
// 12345 fractions become 1234 ms, and the last digit is dropped.
QTime decodeTime(const fb::Client &c, ISC_TIME time)
{
    unsigned h = 0, mi = 0, s = 0, fractions = 0;
    c.util->decodeTime(time, &h, &mi, &s, &fractions);
    return QTime(int(h), int(mi), int(s), int(fractions / 10));
}

Value decodeField(Connection::Impl &conn, ITransaction *tra, const OutField &f, const unsigned char *buffer)
{
    // The null indicator is checked first, so a NULL of any type returns an empty Value without
    // its data bytes being read.
    if (load<short>(buffer + f.nullOffset))
        return Value();
    const unsigned char *p = buffer + f.offset;
    switch (f.type) {
    case SQL_TEXT: {
        QByteArrayView bytes(p, f.length);
        // Columns in character set 1 keep their raw bytes, the same set build uses to send binary
        // values.
        if (f.charset == 1)
            return Value(bytes.toByteArray());
        QString text = fb::decode(f.charset, bytes);
        // CHAR values are padded with spaces to their declared length, so trailing spaces are
        // stripped: "AB" in a CHAR(5) comes back as "AB". Leading and inner spaces stay.
        qsizetype end = text.size();
        while (end > 0 && text.at(end - 1) == u' ')
            --end;
        text.truncate(end);
        return Value(text);
    }
    case SQL_VARYING: {
        // VARYING data starts with a 2-byte length, and only that many bytes are taken, not the
        // declared maximum.
        QByteArrayView bytes(p + sizeof(ISC_USHORT), load<ISC_USHORT>(p));
        if (f.charset == 1)
            return Value(bytes.toByteArray());
        return Value(fb::decode(f.charset, bytes));
    }
    case SQL_SHORT: return integerOrDecimal(load<ISC_SHORT>(p), f.scale);
    case SQL_LONG: return integerOrDecimal(load<ISC_LONG>(p), f.scale);
    case SQL_INT64: return integerOrDecimal(load<ISC_INT64>(p), f.scale);
    case SQL_FLOAT: return Value(double(load<float>(p)));
    case SQL_DOUBLE:
    case SQL_D_FLOAT: return Value(load<double>(p));
    case SQL_TYPE_DATE: return Value(decodeDate(*conn.client, load<ISC_DATE>(p)));
    // Times are returned as "HH:mm:ss" text, so their milliseconds do not reach the Value.
    case SQL_TYPE_TIME: return Value(decodeTime(*conn.client, load<ISC_TIME>(p)).toString(QStringLiteral("HH:mm:ss")));
    case SQL_TIMESTAMP: {
        const auto ts = load<ISC_TIMESTAMP>(p);
        // A cache on the connection spares converting repeated timestamps. Its slot index is date
        // XOR time modulo the slot count, so date 5 and time 3 land in slot 6 when there are at
        // least 7 slots. A slot is reused only when both halves match exactly; otherwise it is
        // overwritten.
        auto &known = conn.timestamps[(ts.timestamp_date ^ ts.timestamp_time) % conn.timestamps.size()];
        if (!known || known->first.timestamp_date != ts.timestamp_date
            || known->first.timestamp_time != ts.timestamp_time)
            known.emplace(ts, QDateTime(decodeDate(*conn.client, ts.timestamp_date),
                                        decodeTime(*conn.client, ts.timestamp_time)));
        return Value(known->second);
    }
    // Booleans become the integer 0 or 1.
    case SQL_BOOLEAN: return Value(qint64(load<FB_BOOLEAN>(p) ? 1 : 0));
    case SQL_BLOB: {
        // Opening the blob needs a live transaction, and decodeRow is the path that passes one.
        const QByteArray bytes = readBlob(conn, tra, load<ISC_QUAD>(p));
        if (f.subType == 1)
            return Value(fb::decode(f.charset, bytes));
        return Value(bytes);
    }
    case SQL_NULL: return Value();
    default: throw Error(QStringLiteral("Tipo de dado do Firebird não suportado (%1).").arg(f.type));
    }
}

}

// Fills columns index for index with the returned fields. columns is cleared first, so a new
// prepare does not append to the old descriptions.
std::vector<OutField> describe(Connection::Impl &conn, IMessageMetadata *meta, std::vector<Column> &columns)
{
    std::vector<OutField> fields;
    columns.clear();
    conn.call([&] {
        auto *st = conn.st();
        const unsigned n = meta->getCount(st);
        for (unsigned i = 0; i < n; ++i) {
            OutField f;
            // The lowest bit of a Firebird type marks the column as nullable. It is masked off so
            // that comparisons match the plain SQL_ constants.
            f.type = meta->getType(st, i) & ~1u;
            f.subType = meta->getSubType(st, i);
            f.length = meta->getLength(st, i);
            f.scale = meta->getScale(st, i);
            f.charset = meta->getCharSet(st, i);
            f.offset = meta->getOffset(st, i);
            f.nullOffset = meta->getNullOffset(st, i);
            Column c;
            // The alias is preferred; when it is empty, the field name is used instead.
            c.name = metadataName(conn, meta->getAlias(st, i));
            if (c.name.isEmpty())
                c.name = metadataName(conn, meta->getField(st, i));
            c.type = columnType(f);
            // Size is counted in characters for text columns and is 0 for every other type. Scale
            // becomes the count of decimal digits, so a scale of -2 gives 2.
            c.size = (f.type == SQL_TEXT || f.type == SQL_VARYING) ? int(f.length / bytesPerChar(f.charset)) : 0;
            c.scale = f.scale < 0 ? -f.scale : 0;
            c.nullable = meta->isNullable(st, i);
            fields.push_back(f);
            columns.push_back(c);
        }
    });
    return fields;
}

void decodeRow(std::vector<Value> &row, std::vector<bool> &decoded, Connection::Impl &conn, ITransaction *tra,
               const std::vector<OutField> &fields, const unsigned char *buffer)
{
    // Blobs are read now, while their transaction is sure to be alive; the other fields wait in the buffer
    // until asked for, so a column nobody reads costs nothing. The vectors keep their storage row to row.
    row.resize(fields.size());
    // assign resets every flag to false, so no Value left from the previous row is taken for the
    // current one.
    decoded.assign(fields.size(), false);
    for (size_t i = 0; i < fields.size(); ++i)
        if (fields[i].type == SQL_BLOB) {
            // Blob ids are read with their transaction, so blobs are decoded now rather than on
            // demand.
            row[i] = decodeField(conn, tra, fields[i], buffer);
            decoded[i] = true;
        }
}

const Value &decodedField(std::vector<Value> &row, std::vector<bool> &decoded, size_t i, Connection::Impl &conn,
                          const std::vector<OutField> &fields, const unsigned char *buffer)
{
    // Decodes from the row buffer on first access; later calls return the stored Value. The null
    // transaction is enough because decodeRow has already decoded every blob field. The buffer
    // must still hold the same row.
    if (!decoded[i]) {
        row[i] = decodeField(conn, nullptr, fields[i], buffer);
        decoded[i] = true;
    }
    return row[i];
}

void build(Input &in, Connection::Impl &conn, ITransaction *tra, IMessageMetadata *statementMeta,
           const std::vector<Value> &values)
{
    conn.call([&] {
        auto *st = conn.st();
        // A statement without input metadata counts as having zero parameters.
        const unsigned n = statementMeta ? statementMeta->getCount(st) : 0;
        if (n != values.size())
            throw Error(QStringLiteral("A instrução espera %1 parâmetro(s); recebeu %2.").arg(n).arg(values.size()));
        // With no parameters, in.meta and in.buffer are left empty.
        if (n == 0)
            return;
        // Refused before anything is sent: Windows-1252 would store "?" for what it cannot hold.
        if (conn.codec == fb::Codec::Cp1252)
            for (unsigned i = 0; i < n; ++i)
                if (const QString *text = std::get_if<QString>(&values[i].storage()))
                    if (QStringList refused = cp1252::unstorableCharacters(*text); !refused.isEmpty())
                        throw TextRefused(std::move(refused), int(i));

        // Each value travels in its own type; Firebird converts to the parameter's type as it would a literal.
        // NULLs keep the statement's own description with the null flag set.
        std::vector<QByteArray> bytes(n);
        // One slot per parameter, used only where the built type ends up as SQL_BLOB.
        std::vector<ISC_QUAD> blobs(n);
        // The builder starts from the statement's own input description, so the parameters skipped
        // below (the NULLs) keep their original type.
        const fb::Owned<IMetadataBuilder> b(statementMeta->getBuilder(st));
        for (unsigned i = 0; i < n; ++i) {
            const Value::Storage &v = values[i].storage();
            if (values[i].isNull())
                continue;
            const unsigned ownType = statementMeta->getType(st, i) & ~1u;
            unsigned type = 0, length = 0, charset = 0;
            int scale = 0, subType = 0;
            const QString *text = std::get_if<QString>(&v);
            const QByteArray *binary = std::get_if<QByteArray>(&v);
            if (text || binary) {
                bytes[i] = text ? fb::encode(conn.codec, *text) : *binary;
                // Text or binary bound to a blob parameter is written as a blob first. For any
                // other parameter it is sent as VARYING and left for the server to convert.
                if (ownType == SQL_BLOB) {
                    blobs[i] = writeBlob(conn, tra, bytes[i]);
                    type = SQL_BLOB;
                    length = sizeof(ISC_QUAD);
                    subType = statementMeta->getSubType(st, i);
                    charset = statementMeta->getCharSet(st, i);
                } else {
                    type = SQL_VARYING;
                    // An empty string declares length 1, while its 2-byte prefix written below
                    // says 0.
                    length = unsigned(qMax<qsizetype>(1, bytes[i].size()));
                    charset = text ? conn.charsetId : 1;   // binary goes as OCTETS
                }
            } else if (std::holds_alternative<qint64>(v)) {
                type = SQL_INT64;
                length = sizeof(ISC_INT64);
            } else if (const Decimal *dec = std::get_if<Decimal>(&v)) {
                type = SQL_INT64;
                length = sizeof(ISC_INT64);
                // A Decimal goes as an INT64 of its units with a negative scale: 12.34 with 2
                // digits is sent as 1234 with scale -2.
                scale = -dec->scale();
            } else if (std::holds_alternative<QDate>(v)) {
                type = SQL_TYPE_DATE;
                length = sizeof(ISC_DATE);
            } else if (std::holds_alternative<QDateTime>(v)) {
                type = SQL_TIMESTAMP;
                length = sizeof(ISC_TIMESTAMP);
            } else if (std::holds_alternative<double>(v)) {
                type = SQL_DOUBLE;
                length = sizeof(double);
            }
            // Setting the low bit allows NULL in each field built here, whatever the statement
            // declared.
            b->setType(st, i, type | 1u);
            b->setSubType(st, i, subType);
            b->setLength(st, i, length);
            b->setScale(st, i, scale);
            b->setCharSet(st, i, charset);
        }
        // Offsets and the message length must come from this new metadata, not from the
        // statement's, because the types and lengths changed.
        in.meta.reset(b->getMetadata(st));

        in.buffer.assign(in.meta->getMessageLength(st), 0);
        unsigned char *buffer = in.buffer.data();
        for (unsigned i = 0; i < n; ++i) {
            const Value::Storage &v = values[i].storage();
            unsigned char *p = buffer + in.meta->getOffset(st, i);
            // -1 marks NULL and 0 marks a value; the flag is written for every parameter, NULLs
            // included.
            store<short>(buffer + in.meta->getNullOffset(st, i), values[i].isNull() ? -1 : 0);
            if (values[i].isNull())
                continue;
            // Branches on the built type for blobs and VARYING, and on the Value's own alternative
            // for the rest, matching the choices made in the first pass.
            const unsigned type = in.meta->getType(st, i) & ~1u;
            if (type == SQL_BLOB) {
                store(p, blobs[i]);
            } else if (type == SQL_VARYING) {
                store<ISC_USHORT>(p, ISC_USHORT(bytes[i].size()));
                std::memcpy(p + sizeof(ISC_USHORT), bytes[i].constData(), size_t(bytes[i].size()));
            } else if (const qint64 *x = std::get_if<qint64>(&v)) {
                store<ISC_INT64>(p, *x);
            } else if (const Decimal *dec = std::get_if<Decimal>(&v)) {
                store<ISC_INT64>(p, dec->units());
            } else if (const QDate *date = std::get_if<QDate>(&v)) {
                store<ISC_DATE>(p, conn.client->util->encodeDate(unsigned(date->year()), unsigned(date->month()),
                                                                 unsigned(date->day())));
            } else if (const QDateTime *dt = std::get_if<QDateTime>(&v)) {
                const QDate d = dt->date();
                const QTime t = dt->time();
                ISC_TIMESTAMP ts;
                ts.timestamp_date =
                    conn.client->util->encodeDate(unsigned(d.year()), unsigned(d.month()), unsigned(d.day()));
                ts.timestamp_time = conn.client->util->encodeTime(unsigned(t.hour()), unsigned(t.minute()),
                                                                  unsigned(t.second()), unsigned(t.msec()) * 10);
                store(p, ts);
            } else if (const double *number = std::get_if<double>(&v)) {
                store(p, *number);
            }
        }
    });
}

}
