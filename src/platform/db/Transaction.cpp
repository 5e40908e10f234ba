/*
 * Transaction keeps its started transaction handle in Impl and is registered with its connection's
 * Impl for as long as it lives. Commit and rollback both go through finish, which closes the
 * cursors of the transaction's queries before ending it. The destructor quietly rolls back
 * whatever is still active, clears each remaining query's pointer back to the transaction, and
 * unregisters the transaction.
 */
#include "db/DbPrivate.h"

namespace db {

namespace {

Error finished()
{
    return Error(QStringLiteral("A transação já foi encerrada."));
}

}

void Transaction::Impl::finish(bool commit)
{
    // A second commit or rollback, or one made after the connection is gone, throws instead of
    // reaching the handle.
    if (!tra || !conn)
        throw finished();
    // Cursors die with the transaction; close ours first.
    for (Query::Impl *q : queries)
        q->dropCursor();
    const Timer timer;
    conn->call([&] {
        if (commit)
            tra->commit(conn->st());
        else
            tra->rollback(conn->st());
    });
    tra.disown();   // commit and rollback release it; a failed one leaves it active for the caller
    timer.report(commit ? TraceEvent::Kind::Commit : TraceEvent::Kind::Rollback);
}

void Transaction::Impl::abandon() noexcept
{
    if (!tra)
        return;
    for (Query::Impl *q : queries)
        q->dropCursor();
    // Moving the handle out first leaves tra empty whatever rollbackQuietly does, so abandon never
    // rolls the same handle back twice.
    fb::Owned<Firebird::ITransaction> t = std::move(tra);
    if (conn)
        conn->rollbackQuietly(t);
}

Transaction::Transaction(Connection &connection) : d(std::make_unique<Impl>())
{
    d->connection = &connection;
    d->conn = &connection.impl();
    d->tra.reset(d->conn->startTransaction());
    d->conn->transactions.insert(d.get());
}

Transaction::~Transaction()
{
    d->abandon();
    // Queries that outlive the transaction lose their pointer to it, so they never reach a freed
    // Impl.
    for (Query::Impl *q : d->queries)
        q->tr = nullptr;
    if (d->conn)
        d->conn->transactions.erase(d.get());
}

void Transaction::commit()
{
    d->finish(true);
}

void Transaction::rollback()
{
    d->finish(false);
}

bool Transaction::isActive() const
{
    // The transaction counts as active only while it still has both its handle and its connection.
    return d->tra && d->conn != nullptr;
}

Connection &Transaction::connection() const
{
    return *d->connection;
}

int Transaction::execute(const Sql &statement)
{
    Query q(*this, statement);
    q.execute();
    return q.rowsAffected();
}

Transaction::Impl &Transaction::impl()
{
    return *d;
}

}
