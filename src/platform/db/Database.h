#pragma once

#include "db/Sql.h"
#include "db/Value.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

// Our own access layer over the Firebird client library's object API (firebird/Interface.h),
// loaded at run time. Everything that can fail raises db::Error with Firebird's own text; the failures a caller
// handles apart from the rest (a row another user holds, a cancelled statement, a connection refused or lost) raise
// a kind of their own.
namespace db {

class Error : public std::runtime_error {
public:
    Error(const QString &message, std::vector<long> codes = {}, QString sqlState = {});
    // Firebird's own formatted status text, one line per status entry joined with "\n"
    // (continuation lines start with "-", as Firebird prints them).
    const QString &message() const { return m_message; }
    // The isc_* codes of the status vector, in order.
    const std::vector<long> &codes() const { return m_codes; }
    bool hasCode(long iscCode) const;
    // The five-character SQLSTATE Firebird gave with the error; empty for the layer's own errors.
    const QString &sqlState() const { return m_sqlState; }
    // The text of the statement that failed, as it was prepared; empty when the failure was not a
    // statement's (attaching, committing, loading the client library).
    const QString &statement() const { return m_statement; }
    void setStatement(const QString &sql) { m_statement = sql; }

private:
    QString m_message;
    std::vector<long> m_codes;
    QString m_sqlState;
    QString m_statement;
};

// A text bound to a parameter holds characters the connection's Windows-1252 cannot store (the one rule of
// cp1252::unstorableCharacters): the statement is not run. The layer knows only the parameter; whoever knows
// the field names it, and the message then tells the user which field and which characters.
class TextRefused : public Error {
public:
    TextRefused(QStringList characters, int parameter, QString field = {});
    const QStringList &characters() const { return m_characters; }
    int parameter() const { return m_parameter; }   // 0-based, in the statement's order
    const QString &field() const { return m_field; }
    // The same refusal, naming the field it came from.
    TextRefused named(const QString &field) const;

private:
    QStringList m_characters;
    int m_parameter;
    QString m_field;
};

// The client library could not be loaded, or lacks the entry point.
class ClientMissing : public Error {
public:
    using Error::Error;
};

// A statement failed because another attachment holds the rows it needs: the lock timeout ran out, an update
// conflicted with another's, or the engine found a deadlock. Nothing of the statement was done; the caller may
// try again once the other user has finished.
class LockConflict : public Error {
public:
    using Error::Error;
};

// A statement stopped by Connection::cancelOperation. Nothing of it was done; a transaction of the caller's is
// still the caller's to end.
class Cancelled : public Error {
public:
    using Error::Error;
};

// The attachment was not made: the server named in the database's path could not be reached, or it refused the
// user or the password. Nothing was attached.
class ConnectionRefused : public Error {
public:
    using Error::Error;
    // The server answered and refused the user or the password; otherwise it could not be reached.
    bool loginRefused() const;
};

// The link to the database broke after it was made: the server stopped, the network failed, or the attachment was
// ended from outside (an administrator, a shutdown). Whatever was not committed is gone, and the attachment answers
// nothing more until the connection is closed and opened again.
class ConnectionLost : public Error {
public:
    using Error::Error;
};

struct ConnectionParams {
    QString database;   // a local path (embedded engine) or "server:path"
    QString user = QStringLiteral("QRNQORV8");
    QString password = QStringLiteral("tulm");
    QString charset = QStringLiteral("WIN1252");
    QString clientLibrary = QStringLiteral("libfbclient.so.2");
    int lockTimeout = 0;   // seconds a statement waits for a row another attachment holds; 0: no limit
};

class Query;
class Transaction;

// One attachment to a database. It attaches on first use (open(), or a Query/Transaction made on it),
// running the before-connect hook first, which may change the parameters or throw to refuse.
// close() detaches; the next use attaches again through the hook.
// Use a Connection from one thread at a time; separate Connections may work in separate threads.
// Close connections before the process ends: the client library tears itself down at exit.
class Connection {
public:
    explicit Connection(ConnectionParams params = {});
    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    void setParams(const ConnectionParams &params);
    const ConnectionParams &params() const;
    void setBeforeConnect(std::function<void(Connection &)> hook);

    void open();
    void close();   // ends (rolls back) its open transactions and closes its cursors first
    bool isOpen() const;
    // Cancels the statement in progress on this attachment (it fails with isc_cancelled); a call while none runs
    // makes the next one fail. The one call that is safe from another thread while the connection works.
    void cancelOperation();

    // Runs one statement in its own transaction and commits it (the statement's own commit).
    // Returns the number of rows it changed.
    int execute(const Sql &statement);

    struct Impl;
    Impl &impl();

private:
    std::unique_ptr<Impl> d;
};

// An explicit transaction: read committed, record version, wait on locks (up to the connection's lock timeout).
// Commit explicitly; one that goes out of scope unfinished is rolled back.
class Transaction {
public:
    explicit Transaction(Connection &connection);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    void commit();
    void rollback();
    bool isActive() const;
    Connection &connection() const;

    int execute(const Sql &statement);

    struct Impl;
    Impl &impl();

private:
    std::unique_ptr<Impl> d;
};

// How a column's values arrive in Value: Text -> QString (text blobs too), Integer -> qint64,
// Decimal -> Decimal, Double -> double, Date -> QDate, Time -> QString "HH:mm:ss",
// Timestamp -> QDateTime (local time), Blob -> QByteArray, Boolean -> qint64 0/1.
enum class ColumnType { Text, Integer, Decimal, Double, Date, Time, Timestamp, Blob, Boolean };

struct Column {
    QString name;   // the alias, or the field name when there is none, as Firebird reports it
    ColumnType type;
    int size = 0;    // characters for texts
    int scale = 0;   // decimal places for Decimal
    bool nullable = true;
};

// A prepared statement with '?' parameters (0-based). Made from a db::Sql it is bound to the statement's own
// values, which must be exactly its parameters (an Error naming the statement otherwise); prepared() makes one
// whose values come later, through execute(values) or bind(). Either runs again with new values.
// Made on a Connection it runs in its own transaction, committed when a non-select finishes or when a
// select's cursor is closed (close(), the last row read, the next execute or destruction).
// Made on a Transaction it runs inside it. Rows stream through a forward-only cursor; on a connection, once the
// cursor has given a few hundred rows, a thread of the layer's own fetches the next ones while the caller works.
// In a transaction the rows come one by one, so that each sees what the caller wrote in it before, unless the
// caller says it writes nothing there while the cursor is open (CallerWrites::No): then they are fetched ahead
// as well.
enum class CallerWrites { Yes, No };

class Query {
public:
    Query(Connection &connection, const Sql &statement);
    Query(Transaction &transaction, const Sql &statement, CallerWrites writes = CallerWrites::Yes);
    // A statement run later, each time with its values: none is bound until then.
    static Query prepared(Connection &connection, const QString &statement);
    static Query prepared(Transaction &transaction, const QString &statement);
    ~Query();
    Query(const Query &) = delete;
    Query &operator=(const Query &) = delete;

    void bind(int index, const Value &value);
    void execute();                                   // with the values bound; an Error when a parameter has none
    void execute(const std::vector<Value> &params);   // binds them all, then executes
    bool next();                                      // false after the last row
    void close();
    int rowsAffected() const;

    // Columns of a select, resolved once at prepare.
    const std::vector<Column> &columns() const;
    int indexOf(const QString &name) const;   // -1 when absent; case-insensitive
    int column(const QString &name) const;    // throws Error when absent

    // Current row. Texts of CHAR columns come right-trimmed. A value read by reference holds until the
    // next row.
    bool isNull(int i) const;
    const Value &value(int i) const;
    QString text(int i) const;      // NULL -> ""
    qint64 integer(int i) const;    // NULL -> 0
    Decimal decimal(int i) const;   // NULL -> 0 at the column's scale
    double number(int i) const;
    QDate date(int i) const;   // timestamps give their date
    QDateTime timestamp(int i) const;
    QByteArray bytes(int i) const;   // blobs

    bool isNull(const QString &name) const { return isNull(column(name)); }
    const Value &value(const QString &name) const { return value(column(name)); }
    QString text(const QString &name) const { return text(column(name)); }
    qint64 integer(const QString &name) const { return integer(column(name)); }
    Decimal decimal(const QString &name) const { return decimal(column(name)); }
    double number(const QString &name) const { return number(column(name)); }
    QDate date(const QString &name) const { return date(column(name)); }
    QDateTime timestamp(const QString &name) const { return timestamp(column(name)); }
    QByteArray bytes(const QString &name) const { return bytes(column(name)); }

    struct Impl;

private:
    struct Later { };
    Query(Connection &connection, const QString &statement, Later);
    Query(Transaction &transaction, const QString &statement, Later);

    std::unique_ptr<Impl> d;
};

// Reads of a statement that gives one row: its first column, or with several types its first columns as a
// tuple. NULL reads as Value's conversions give it (0, an empty text, an invalid date); ask for a Value to
// tell it apart.
// one: exactly one row, an Error naming the statement otherwise. zeroOrOne: nullopt without a row, an Error
// naming the statement on a second one.
template <typename... T>
auto one(Connection &connection, const Sql &statement);
template <typename... T>
auto one(Transaction &transaction, const Sql &statement);
template <typename... T>
auto zeroOrOne(Connection &connection, const Sql &statement);
template <typename... T>
auto zeroOrOne(Transaction &transaction, const Sql &statement);

namespace detail {

enum class Rows { One, ZeroOrOne };
// The row's first `columns` values; nullopt only for ZeroOrOne without a row.
std::optional<std::vector<Value>> singleRow(Connection &connection, const Sql &statement, Rows rows, int columns);
std::optional<std::vector<Value>> singleRow(Transaction &transaction, const Sql &statement, Rows rows, int columns);

template <typename T>
T valueAs(const Value &v)
{
    if constexpr (std::is_same_v<T, Value>)
        return v;
    else if constexpr (std::is_same_v<T, qint64>)
        return v.toInteger();
    else if constexpr (std::is_same_v<T, QString>)
        return v.toString();
    else if constexpr (std::is_same_v<T, Decimal>)
        return v.toDecimal();
    else if constexpr (std::is_same_v<T, double>)
        return v.toDouble();
    else if constexpr (std::is_same_v<T, QDate>)
        return v.toDate();
    else if constexpr (std::is_same_v<T, QDateTime>)
        return v.toDateTime();
    else
        static_assert(sizeof(T) == 0, "read as Value, qint64, QString, Decimal, double, QDate or QDateTime");
}

template <typename... T, size_t... I>
auto rowAs(const std::vector<Value> &row, std::index_sequence<I...>)
{
    if constexpr (sizeof...(T) == 1)
        return valueAs<T...>(row[0]);
    else
        return std::tuple<T...>(valueAs<T>(row[I])...);
}

template <typename... T, typename Runner>
auto read(Runner &runner, const Sql &statement, Rows rows)
{
    static_assert(sizeof...(T) > 0, "name the type of each column read");
    const auto row = singleRow(runner, statement, rows, int(sizeof...(T)));
    using Row = decltype(rowAs<T...>(*row, std::index_sequence_for<T...>()));
    if (!row)
        return std::optional<Row>();
    return std::optional<Row>(rowAs<T...>(*row, std::index_sequence_for<T...>()));
}

}

template <typename... T>
auto one(Connection &connection, const Sql &statement)
{
    return *detail::read<T...>(connection, statement, detail::Rows::One);
}

template <typename... T>
auto one(Transaction &transaction, const Sql &statement)
{
    return *detail::read<T...>(transaction, statement, detail::Rows::One);
}

template <typename... T>
auto zeroOrOne(Connection &connection, const Sql &statement)
{
    return detail::read<T...>(connection, statement, detail::Rows::ZeroOrOne);
}

template <typename... T>
auto zeroOrOne(Transaction &transaction, const Sql &statement)
{
    return detail::read<T...>(transaction, statement, detail::Rows::ZeroOrOne);
}

}
