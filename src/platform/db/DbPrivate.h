#pragma once

#include "db/Database.h"
#include "db/FbClient.h"
#include "db/ReadAhead.h"
#include "db/Trace.h"

#include <QHash>
#include <array>
#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <utility>

// Internal: the state behind Connection, Transaction and Query. A connection keeps a registry of the
// live transactions and queries made on it, so that closing it can end them first.
namespace db {

namespace trace {

extern std::atomic<Tracer *> installed;
extern Tracer *const statementLog;   // ROZOV_SQL_LOG's, made once when the process starts

// Whether anyone listens: all the tracing costs when nobody does.
inline bool on()
{
    return statementLog || installed.load(std::memory_order_relaxed);
}
qint64 clock();
void send(const TraceEvent &event);

}

// Times one call for the tracer, from its construction to report().
class Timer {
public:
    Timer() : m_on(trace::on()), m_start(m_on ? trace::clock() : 0) { }
    void report(TraceEvent::Kind kind, const QString *sql = nullptr, const std::vector<Value> *params = nullptr,
                bool failed = false, bool inCallersTransaction = false) const;

private:
    bool m_on;
    qint64 m_start;
};

struct Connection::Impl {
    Impl(Connection &owner, ConnectionParams connectionParams);
    ~Impl();

    void ensureOpen();
    void attach(const fb::Client &c);
    void close();                                 // throws only when the detach itself fails
    Firebird::ITransaction *startTransaction();   // the caller owns it
    // Rolls back a transaction that is being abandoned, traced, without raising.
    void rollbackQuietly(fb::Owned<Firebird::ITransaction> &transaction) noexcept;

    template <typename F>
    decltype(auto) call(F &&f)
    {
        return fb::call(*client, std::forward<F>(f));
    }
    Firebird::ThrowStatusWrapper *st() { return status.get(); }

    Connection &self;
    ConnectionParams params;
    std::function<void(Connection &)> beforeConnect;
    bool inBeforeConnect = false;

    const fb::Client *client = nullptr;
    fb::Disposed<Firebird::IStatus> rawStatus;
    std::unique_ptr<Firebird::ThrowStatusWrapper> status;
    fb::Owned<Firebird::IProvider> provider;
    fb::Owned<Firebird::IAttachment> attachment;
    std::mutex attachmentLock;   // guards `attachment` against cancelOperation from another thread
    fb::Codec codec = fb::Codec::Cp1252;
    unsigned charsetId = 0;

    std::set<Transaction::Impl *> transactions;
    std::set<Query::Impl *> queries;

    // Timestamps decoded before, by a few bits of their value: a month's rows repeat a few dozen of them, and
    // each local time costs a time-zone look-up.
    std::array<std::optional<std::pair<ISC_TIMESTAMP, QDateTime>>, 64> timestamps;
};

struct Transaction::Impl {
    Connection *connection = nullptr;
    Connection::Impl *conn = nullptr;        // null once the connection is gone
    fb::Owned<Firebird::ITransaction> tra;   // empty once committed or rolled back
    std::set<Query::Impl *> queries;

    void finish(bool commit);
    void abandon() noexcept;   // rollback without raising
};

// One field of the output message, as its metadata describes it.
struct OutField {
    unsigned type = 0;
    int subType = 0;
    unsigned length = 0;
    int scale = 0;
    unsigned charset = 0;
    unsigned offset = 0;
    unsigned nullOffset = 0;
};

struct Query::Impl {
    Impl(Connection::Impl *conn, Transaction::Impl *tr, const QString &sql);
    ~Impl();

    void prepare();
    void bindAll(const std::vector<Value> &values);
    void execute();
    bool next();
    const unsigned char *fetch();       // the next row's message, nullptr after the last
    void closeCursor();                 // commits an own transaction
    void releaseStatement() noexcept;   // the attachment is going away
    void dropCursor() noexcept;         // the transaction is going away
    void commitOwn();
    void rollbackOwn() noexcept;
    Firebird::ITransaction *transactionForRun();
    const Value &cell(int i) const;

    Connection::Impl *conn = nullptr;
    Transaction::Impl *tr = nullptr;
    bool onTransaction = false;
    bool readsAhead = true;   // false for a query in a caller's transaction that the caller may write in meanwhile
    QString sql;

    fb::Owned<Firebird::IStatement> statement;
    fb::Owned<Firebird::IMessageMetadata> inMeta;
    fb::Owned<Firebird::IMessageMetadata> outMeta;
    unsigned statementType = 0;
    std::vector<Value> params;
    std::vector<bool> given;   // which parameters have a value: none runs as an unnoticed NULL

    std::vector<Column> columns;
    QHash<QString, int> names;
    std::vector<OutField> outFields;
    std::vector<unsigned char> outBuffer;

    fb::Owned<Firebird::ITransaction> own;   // the query's own transaction when made on a connection
    fb::Owned<Firebird::IResultSet> cursor;
    std::unique_ptr<ReadAhead> ahead;          // the cursor's rows once it has given many; ends before the cursor
    size_t fetched = 0;                        // rows the cursor has given in this run
    const unsigned char *rowBytes = nullptr;   // the current row's message
    mutable std::vector<Value> row;            // the current row's fields, decoded as they are asked for
    mutable std::vector<bool> decoded;
    bool onRow = false;
    bool singletonPending = false;   // EXECUTE PROCEDURE / RETURNING: one row already decoded
    int affected = 0;
};

namespace message {

// The input message for the bound values: their own types, so Firebird coerces to the columns.
struct Input {
    fb::Owned<Firebird::IMessageMetadata> meta;
    std::vector<unsigned char> buffer;
};
void build(Input &in, Connection::Impl &conn, Firebird::ITransaction *tra, Firebird::IMessageMetadata *statementMeta,
           const std::vector<Value> &values);

std::vector<OutField> describe(Connection::Impl &conn, Firebird::IMessageMetadata *meta, std::vector<Column> &columns);
// A fetched row: blobs decoded at once, every other field on its first use (decodedField).
void decodeRow(std::vector<Value> &row, std::vector<bool> &decoded, Connection::Impl &conn, Firebird::ITransaction *tra,
               const std::vector<OutField> &fields, const unsigned char *buffer);
const Value &decodedField(std::vector<Value> &row, std::vector<bool> &decoded, size_t i, Connection::Impl &conn,
                          const std::vector<OutField> &fields, const unsigned char *buffer);
}

}
