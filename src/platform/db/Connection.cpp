#include "db/DbPrivate.h"

#include <QFile>
#include <QScopeGuard>
#include <vector>

namespace db {

using namespace Firebird;

namespace {

// Read committed, record version, wait on locks: what every transaction of the system uses. A lock timeout
// bounds the wait, so a row held by another user fails the statement instead of freezing it.
std::vector<unsigned char> transactionParameters(int lockTimeout)
{
    std::vector<unsigned char> tpb{isc_tpb_version3, isc_tpb_write, isc_tpb_read_committed, isc_tpb_rec_version,
                                   isc_tpb_wait};
    if (lockTimeout > 0) {
        const quint32 seconds = quint32(lockTimeout);
        tpb.insert(tpb.end(), {isc_tpb_lock_timeout, 4, (unsigned char)(seconds), (unsigned char)(seconds >> 8),
                               (unsigned char)(seconds >> 16), (unsigned char)(seconds >> 24)});
    }
    return tpb;
}

}

Connection::Impl::Impl(Connection &owner, ConnectionParams connectionParams)
    : self(owner)
    , params(std::move(connectionParams))
{ }

Connection::Impl::~Impl()
{
    fb::quietly([&] { close(); });
    // Whatever still refers to us must not reach a dead connection.
    for (Query::Impl *q : queries)
        q->conn = nullptr;
    for (Transaction::Impl *t : transactions)
        t->conn = nullptr;
}

void Connection::Impl::ensureOpen()
{
    if (attachment)
        return;
    if (beforeConnect && !inBeforeConnect) {
        // The hook may itself use the connection (reading settings from it); that use attaches without it.
        inBeforeConnect = true;
        const auto reset = qScopeGuard([&] { inBeforeConnect = false; });
        beforeConnect(self);   // may change params, or throw to refuse
        if (attachment)
            return;
    }

    const fb::Client &c = fb::client(params.clientLibrary);
    if (client != &c) {
        provider.reset();
        status.reset();
        rawStatus.reset(c.master->getStatus());
        status = std::make_unique<ThrowStatusWrapper>(rawStatus.get());
        client = &c;
    }
    charsetId = fb::charsetId(params.charset);
    codec = fb::codecFor(params.charset);

    // A link that fails while it is being made was never there: the server is out of reach, not lost.
    try {
        attach(c);
    } catch (const ConnectionLost &e) {
        throw ConnectionRefused(e.message(), e.codes(), e.sqlState());
    }
}

void Connection::Impl::attach(const fb::Client &c)
{
    call([&] {
        const fb::Disposed<IXpbBuilder> dpb(c.util->getXpbBuilder(st(), IXpbBuilder::DPB, nullptr, 0));
        dpb->insertString(st(), isc_dpb_user_name, params.user.toUtf8().constData());
        dpb->insertString(st(), isc_dpb_password, params.password.toUtf8().constData());
        const QString charset = params.charset.trimmed().isEmpty() ? QStringLiteral("NONE") : params.charset.trimmed();
        dpb->insertString(st(), isc_dpb_lc_ctype, charset.toUtf8().constData());
        dpb->insertInt(st(), isc_dpb_sql_dialect, SQL_DIALECT_V6);
        if (!provider)
            provider.reset(c.master->getDispatcher());
        const QByteArray path = QFile::encodeName(params.database);
        fb::Owned<IAttachment> attached(
            provider->attachDatabase(st(), path.constData(), dpb->getBufferLength(st()), dpb->getBuffer(st())));
        const std::lock_guard lock(attachmentLock);
        attachment = std::move(attached);
    });
}

void Connection::Impl::close()
{
    for (Query::Impl *q : queries)
        q->releaseStatement();
    for (Transaction::Impl *t : transactions)
        t->abandon();
    if (!attachment)
        return;
    // A dead link cannot be detached: the reference goes all the same, so the next use attaches anew.
    fb::Owned<IAttachment> detaching;
    {
        const std::lock_guard lock(attachmentLock);
        detaching = std::move(attachment);
    }
    call([&] { detaching->detach(st()); });
    detaching.disown();   // detach released it
}

void Connection::Impl::rollbackQuietly(fb::Owned<ITransaction> &transaction) noexcept
{
    fb::quietly([&] {
        const Timer timer;
        call([&] { transaction->rollback(st()); });
        transaction.disown();
        timer.report(TraceEvent::Kind::Rollback);
    });
}

ITransaction *Connection::Impl::startTransaction()
{
    ensureOpen();
    const std::vector<unsigned char> tpb = transactionParameters(params.lockTimeout);
    return call([&] { return attachment->startTransaction(st(), unsigned(tpb.size()), tpb.data()); });
}

Connection::Connection(ConnectionParams params) : d(std::make_unique<Impl>(*this, std::move(params))) { }

Connection::~Connection() = default;

void Connection::setParams(const ConnectionParams &params)
{
    d->params = params;
}

const ConnectionParams &Connection::params() const
{
    return d->params;
}

void Connection::setBeforeConnect(std::function<void(Connection &)> hook)
{
    d->beforeConnect = std::move(hook);
}

void Connection::open()
{
    d->ensureOpen();
}

void Connection::close()
{
    d->close();
}

bool Connection::isOpen() const
{
    return bool(d->attachment);
}

void Connection::cancelOperation()
{
    IAttachment *target = nullptr;
    {
        const std::lock_guard lock(d->attachmentLock);
        if (!d->attachment || !d->client)
            return;
        target = d->attachment.get();
        target->addRef();   // alive through the call, even if the owner detaches meanwhile
    }
    // A status of our own: the connection's is in use by the thread that runs the statement.
    IStatus *status = d->client->master->getStatus();
    CheckStatusWrapper checked(status);
    target->cancelOperation(&checked, fb_cancel_raise);   // "nothing to cancel" and the like are no concern here
    status->dispose();
    target->release();
}

int Connection::execute(const Sql &statement)
{
    Query q(*this, statement);
    q.execute();
    const int rows = q.rowsAffected();
    q.close();
    return rows;
}

Connection::Impl &Connection::impl()
{
    return *d;
}

}
