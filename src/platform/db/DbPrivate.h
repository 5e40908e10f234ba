#pragma once

#include "db/Database.h"
#include "db/FbClient.h"

#include <QHash>
#include <memory>
#include <mutex>
#include <set>

// Internal: the state behind Connection, Transaction and Query. A connection keeps a registry of the
// live transactions and queries made on it, so that closing it can end them first.
namespace db {

struct Connection::Impl {
    explicit Impl(Connection &self, ConnectionParams params);
    ~Impl();

    void ensureOpen();
    void close();                              // throws only when the detach itself fails
    Firebird::ITransaction *startTransaction();

    template <typename F>
    decltype(auto) call(F &&f) { return fb::call(*client, std::forward<F>(f)); }
    Firebird::ThrowStatusWrapper *st() { return status.get(); }

    Connection &self;
    ConnectionParams params;
    std::function<void(Connection &)> beforeConnect;
    bool inBeforeConnect = false;

    const fb::Client *client = nullptr;
    Firebird::IStatus *rawStatus = nullptr;
    std::unique_ptr<Firebird::ThrowStatusWrapper> status;
    Firebird::IProvider *provider = nullptr;
    Firebird::IAttachment *attachment = nullptr;
    std::mutex attachmentLock;                 // guards `attachment` against cancelOperation from another thread
    fb::Codec codec = fb::Codec::Cp1252;
    unsigned charsetId = 0;

    std::set<Transaction::Impl *> transactions;
    std::set<Query::Impl *> queries;
};

struct Transaction::Impl {
    Connection *connection = nullptr;
    Connection::Impl *conn = nullptr;          // null once the connection is gone
    Firebird::ITransaction *tra = nullptr;     // null once committed or rolled back
    std::set<Query::Impl *> queries;

    void finish(bool commit);
    void abandon() noexcept;                   // rollback without raising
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
    void execute();
    bool next();
    void closeCursor();                        // commits an own transaction
    void releaseStatement() noexcept;          // the attachment is going away
    void dropCursor() noexcept;                // the transaction is going away
    void rollbackOwn() noexcept;
    Firebird::ITransaction *transactionForRun();
    const Value &cell(int i) const;

    Connection::Impl *conn = nullptr;
    Transaction::Impl *tr = nullptr;
    bool onTransaction = false;
    QString sql;

    Firebird::IStatement *statement = nullptr;
    Firebird::IMessageMetadata *inMeta = nullptr;
    Firebird::IMessageMetadata *outMeta = nullptr;
    unsigned statementType = 0;
    std::vector<Value> params;

    std::vector<Column> columns;
    QHash<QString, int> names;
    std::vector<OutField> outFields;
    std::vector<unsigned char> outBuffer;

    Firebird::ITransaction *own = nullptr;     // the query's own transaction when made on a connection
    Firebird::IResultSet *cursor = nullptr;
    std::vector<Value> row;
    bool onRow = false;
    bool singletonPending = false;             // EXECUTE PROCEDURE / RETURNING: one row already decoded
    int affected = 0;
};

namespace message {

// The input message for the bound values: their own types, so Firebird coerces to the columns.
struct Input {
    Firebird::IMessageMetadata *meta = nullptr;  // owned
    std::vector<unsigned char> buffer;
    ~Input();
};
void build(Input &in, Connection::Impl &conn, Firebird::ITransaction *tra,
           Firebird::IMessageMetadata *statementMeta, const std::vector<Value> &values);

std::vector<OutField> describe(Connection::Impl &conn, Firebird::IMessageMetadata *meta,
                               std::vector<Column> &columns);
std::vector<Value> decodeRow(Connection::Impl &conn, Firebird::ITransaction *tra,
                             const std::vector<OutField> &fields, const unsigned char *buffer);

}

}
