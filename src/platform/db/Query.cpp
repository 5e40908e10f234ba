/*
 * Runs one SQL statement against Firebird through Query and its Impl. Impl prepares the statement
 * and keeps its metadata, parameters and current row, and it registers itself with its connection
 * and, if there is one, its transaction. A query made on a connection runs in a transaction of its
 * own: it is started on first need, committed after a statement without a cursor or when the
 * cursor closes, and rolled back on a failed run or fetch. A query made on a transaction uses that
 * transaction. Calls go prepare, bind, execute, then next and the cell accessors until next
 * returns false.
 */
#include "db/DbPrivate.h"

#include <QScopeGuard>

#include <algorithm>
#include <system_error>

namespace db {

using namespace Firebird;

namespace {

Error connectionGone()
{
    return Error(QStringLiteral("A conexão desta instrução não existe mais."));
}

Error transactionGone()
{
    return Error(QStringLiteral("A transação desta instrução já foi encerrada."));
}

// Both SELECT and SELECT ... FOR UPDATE open a cursor; every other statement type runs through
// execute.
bool isSelect(unsigned type)
{
    return type == isc_info_sql_stmt_select || type == isc_info_sql_stmt_select_for_upd;
}

// A cursor that has given this many rows is likely to give many more: from then on a thread of its own fetches
// them while the caller works on the ones before.
constexpr size_t kRowsBeforeReadAhead = 256;

// Blobs must be read with their row on the caller's side, so a result with any blob column never
// reads ahead.
bool hasBlob(const std::vector<OutField> &fields)
{
    for (const OutField &f : fields)
        if (f.type == SQL_BLOB)
            return true;
    return false;
}
}

// onTransaction records whether a transaction was given, so a later null tr is reported as a
// closed transaction instead of being taken for a connection query. Reading ahead starts enabled
// only for connection queries; the transaction constructor sets it from CallerWrites.
Query::Impl::Impl(Connection::Impl *connection, Transaction::Impl *transaction, const QString &text)
    : conn(connection)
    , tr(transaction)
    , onTransaction(transaction != nullptr)
    , readsAhead(transaction == nullptr)
    , sql(text)
{
    if (conn)
        conn->queries.insert(this);
    if (tr)
        tr->queries.insert(this);
}

Query::Impl::~Impl()
{
    // Closing may commit the own transaction and can fail. The failure is swallowed here because a
    // destructor has no way to report it.
    fb::quietly([&] { closeCursor(); });
    releaseStatement();
    // Removed from both sets, so the connection and the transaction no longer reach this Impl.
    if (conn)
        conn->queries.erase(this);
    if (tr)
        tr->queries.erase(this);
}

void Query::Impl::prepare()
{
    if (!conn)
        throw connectionGone();
    if (onTransaction && (!tr || !tr->tra))
        throw transactionGone();
    conn->ensureOpen();
    const QByteArray text = fb::encode(conn->codec, sql);
    // A query on a connection prepares inside the transaction it will run in.
    ITransaction *tra = transactionForRun();
    const Timer timer;
    try {
        conn->call([&] {
            auto *st = conn->st();
            statement.reset(conn->attachment->prepare(st, tra, unsigned(text.size()), text.constData(), SQL_DIALECT_V6,
                                                      IStatement::PREPARE_PREFETCH_METADATA));
            statementType = statement->getType(st);
            inMeta.reset(statement->getInputMetadata(st));
            outMeta.reset(statement->getOutputMetadata(st));
            outFields = message::describe(*conn, outMeta.get(), columns);
            outBuffer.assign(outMeta->getMessageLength(st), 0);
            // Parameters are reset only when their count changes, so values bound before a new
            // prepare with the same count stay in place.
            const unsigned count = inMeta->getCount(st);
            if (params.size() != count) {
                params.assign(count, Value());
                given.assign(count, false);
            }
        });
    } catch (Error &e) {
        e.setStatement(sql);
        // The failed prepare is still traced, with its error flag set, before the Error, now
        // carrying the SQL text, is rethrown.
        timer.report(TraceEvent::Kind::Prepare, &sql, nullptr, true);
        throw;
    }
    timer.report(TraceEvent::Kind::Prepare, &sql);
    names.clear();
    // Names are matched without regard to case. With duplicate names the first column wins, so in
    // "ID, id" the key ID maps to 0.
    for (int i = 0; i < int(columns.size()); ++i) {
        const QString key = columns[size_t(i)].name.toUpper();
        if (!names.contains(key))
            names.insert(key, i);
    }
}

ITransaction *Query::Impl::transactionForRun()
{
    if (onTransaction) {
        if (!tr || !tr->tra)
            throw transactionGone();
        return tr->tra.get();
    }
    // The own transaction is started lazily and reused while it lasts; commitOwn and rollbackOwn
    // leave it empty again.
    if (!own)
        own.reset(conn->startTransaction());
    return own.get();
}

void Query::Impl::execute()
{
    if (!conn)
        throw connectionGone();
    // The previous run's cursor ends with its own transaction; a transaction of the prepare alone serves this run.
    if (cursor)
        closeCursor();
    // Reset before anything can fail, so a failed run leaves no current row from the previous one.
    onRow = false;
    singletonPending = false;
    fetched = 0;
    if (!statement)
        prepare();   // first use after the connection was closed: attaches and prepares again
    ITransaction *tra = transactionForRun();
    // A failed execution leaves no cursor and no own transaction behind.
    auto cleanup = qScopeGuard([&] {
        dropCursor();
        rollbackOwn();
    });
    const Timer timer;
    try {
        message::Input in;
        // The input is built inside the run's transaction because blob parameters are written
        // there first.
        message::build(in, *conn, tra, inMeta.get(), params);
        conn->call([&] {
            auto *st = conn->st();
            if (isSelect(statementType)) {
                cursor.reset(statement->openCursor(st, tra, in.meta.get(), in.buffer.data(), outMeta.get(), 0));
                // A SELECT reports 0 affected rows; its rows come through next.
                affected = 0;
                return;
            }
            const bool returnsRow = !outFields.empty();   // EXECUTE PROCEDURE, ... RETURNING
            statement->execute(st, tra, in.meta.get(), in.buffer.data(), returnsRow ? outMeta.get() : nullptr,
                               returnsRow ? outBuffer.data() : nullptr);
            affected = int(statement->getAffectedRecords(st));
            if (returnsRow) {
                rowBytes = outBuffer.data();
                message::decodeRow(row, decoded, *conn, tra, outFields, rowBytes);
                // The single returned row is handed out by the first call to next, without a
                // cursor.
                singletonPending = true;
            }
        });
    } catch (Error &e) {
        e.setStatement(sql);
        timer.report(TraceEvent::Kind::Execute, &sql, &params, true, onTransaction);
        throw;
    }
    timer.report(TraceEvent::Kind::Execute, &sql, &params, false, onTransaction);
    // A non-SELECT on the connection commits now. A SELECT keeps its own transaction open until
    // closeCursor, because the cursor lives in it.
    if (own && !isSelect(statementType))
        commitOwn();
    // Reached only after success, so the guard's drop and rollback do not run.
    cleanup.dismiss();
}

bool Query::Impl::next()
{
    // A RETURNING or procedure row is returned once. The next call falls through to the cursor
    // check and returns false.
    if (singletonPending) {
        singletonPending = false;
        onRow = true;
        return true;
    }
    onRow = false;
    if (!cursor)
        return false;
    // Null when the caller's transaction is gone; decodeRow uses it only for blobs.
    ITransaction *tra = onTransaction ? (tr ? tr->tra.get() : nullptr) : own.get();
    auto cleanup = qScopeGuard([&] {
        dropCursor();
        rollbackOwn();
    });
    try {
        rowBytes = fetch();
        if (rowBytes) {
            message::decodeRow(row, decoded, *conn, tra, outFields, rowBytes);
            onRow = true;
            cleanup.dismiss();
            return true;
        }
    } catch (Error &e) {
        e.setStatement(sql);
        throw;
    }
    cleanup.dismiss();
    // At the end of the rows the cursor is closed and the own transaction committed; an error
    // there propagates out of next.
    closeCursor();
    return false;
}

const unsigned char *Query::Impl::fetch()
{
    // Once reading ahead, every later row comes from the thread's blocks and no longer from
    // outBuffer.
    if (ahead)
        return ahead->next();
    const int r = conn->call([&] { return cursor->fetchNext(conn->st(), outBuffer.data()); });
    if (r != IStatus::RESULT_OK)
        return nullptr;
    // A query in the caller's transaction reads ahead only when the caller said it will not write there while the
    // cursor is open: otherwise each row must see what the caller wrote before it. Blobs are read with their row,
    // on the caller's side.
    if (++fetched == kRowsBeforeReadAhead && readsAhead && !hasBlob(outFields)) {
        try {
            ahead = std::make_unique<ReadAhead>(*conn->client, cursor.get(), outBuffer.size());
        } catch (const std::system_error &) {
            // No thread to spare: the rows keep coming one by one.
        }
    }
    return outBuffer.data();
}

void Query::Impl::closeCursor()
{
    onRow = false;
    singletonPending = false;
    ahead.reset();
    if (!conn)
        return;
    if (cursor) {
        fb::Owned<IResultSet> c = std::move(cursor);   // gone from here whether closing works or not
        conn->call([&] { c->close(conn->st()); });
        c.disown();   // close released it
    }
    if (own) {
        // If the commit throws, the guard rolls back, so the own transaction is not left open.
        auto rollback = qScopeGuard([&] { rollbackOwn(); });
        commitOwn();
        rollback.dismiss();
    }
}

void Query::Impl::commitOwn()
{
    const Timer timer;
    // commit releases the interface only when it succeeds; on a throw, own still holds it for
    // rollbackOwn.
    conn->call([&] { own->commit(conn->st()); });
    own.disown();   // commit released it
    timer.report(TraceEvent::Kind::Commit);
}

// Used while unwinding after another failure, so any error from closing is ignored.
void Query::Impl::dropCursor() noexcept
{
    onRow = false;
    singletonPending = false;
    ahead.reset();
    if (!cursor)
        return;
    fb::Owned<IResultSet> c = std::move(cursor);
    if (conn)
        fb::quietly([&] {
            conn->call([&] { c->close(conn->st()); });
            c.disown();
        });
}

void Query::Impl::rollbackOwn() noexcept
{
    if (!own)
        return;
    // Moved out first, so own is empty even if the rollback fails.
    fb::Owned<ITransaction> t = std::move(own);
    if (conn)
        conn->rollbackQuietly(t);
}

void Query::Impl::releaseStatement() noexcept
{
    dropCursor();
    rollbackOwn();
    // Metadata goes before the statement. Once statement is empty, the next execute prepares
    // again.
    inMeta.reset();
    outMeta.reset();
    if (!statement)
        return;
    fb::Owned<IStatement> s = std::move(statement);
    if (conn)
        fb::quietly([&] {
            conn->call([&] { s->free(conn->st()); });
            s.disown();
        });
}

const Value &Query::Impl::cell(int i) const
{
    if (!onRow)
        throw Error(QStringLiteral("Não há registro corrente na consulta."));
    if (i < 0 || i >= int(row.size()))
        throw Error(QStringLiteral("Coluna %1 fora do resultado (%2 colunas).").arg(i).arg(row.size()));
    if (!conn)
        throw connectionGone();
    // The raw row buffer is passed along, so the value is decoded only now, on first request.
    return message::decodedField(row, decoded, size_t(i), *conn, outFields, rowBytes);
}

Query::Query(Connection &connection, const Sql &statement) : Query(connection, statement.sql, Later())
{
    d->bindAll(statement.params);
}

Query::Query(Transaction &transaction, const Sql &statement, CallerWrites writes)
    : Query(transaction, statement.sql, Later())
{
    d->readsAhead = writes == CallerWrites::No;
    d->bindAll(statement.params);
}

Query::Query(Connection &connection, const QString &statement, Later)
    : d(std::make_unique<Impl>(&connection.impl(), nullptr, statement))
{
    d->prepare();
}

Query::Query(Transaction &transaction, const QString &statement, Later)
    : d(std::make_unique<Impl>(transaction.impl().conn, &transaction.impl(), statement))
{
    if (!d->conn)
        throw connectionGone();
    d->prepare();
}

Query Query::prepared(Connection &connection, const QString &statement)
{
    return Query(connection, statement, Later());
}

Query Query::prepared(Transaction &transaction, const QString &statement)
{
    return Query(transaction, statement, Later());
}

Query::~Query() = default;

// given records explicit binds, so execute can tell an unbound parameter from one bound to NULL.
void Query::bind(int index, const Value &value)
{
    if (index < 0 || index >= int(d->params.size()))
        throw Error(QStringLiteral("Parâmetro %1 inexistente (a instrução tem %2).").arg(index).arg(d->params.size()));
    d->params[size_t(index)] = value;
    d->given[size_t(index)] = true;
}

void Query::execute()
{
    // A parameter left without a value would silently run as NULL.
    const auto missing = std::find(d->given.begin(), d->given.end(), false);
    if (missing != d->given.end()) {
        Error e(QStringLiteral("O parâmetro %1 da instrução não recebeu valor.").arg(missing - d->given.begin()));
        e.setStatement(d->sql);
        throw e;
    }
    d->execute();
}

void Query::execute(const std::vector<Value> &params)
{
    // bindAll replaces every parameter and marks all of them as given, so the unbound check in
    // execute is not needed here.
    d->bindAll(params);
    d->execute();
}

// The values must be exactly the statement's parameters.
void Query::Impl::bindAll(const std::vector<Value> &values)
{
    if (values.size() != params.size()) {
        Error e(
            QStringLiteral("A instrução espera %1 parâmetro(s); recebeu %2.").arg(params.size()).arg(values.size()));
        e.setStatement(sql);
        throw e;
    }
    params = values;
    given.assign(params.size(), true);
}

bool Query::next()
{
    return d->next();
}

void Query::close()
{
    d->closeCursor();
}

int Query::rowsAffected() const
{
    return d->affected;
}

const std::vector<Column> &Query::columns() const
{
    return d->columns;
}

int Query::indexOf(const QString &name) const
{
    // Trimmed and uppercased like the keys built in prepare, so " id " finds ID. Returns -1 when
    // the name is absent.
    return d->names.value(name.trimmed().toUpper(), -1);
}

int Query::column(const QString &name) const
{
    const int i = indexOf(name);
    if (i < 0)
        throw Error(QStringLiteral("Coluna \"%1\" não existe no resultado da consulta.").arg(name));
    return i;
}

bool Query::isNull(int i) const
{
    return d->cell(i).isNull();
}

const Value &Query::value(int i) const
{
    return d->cell(i);
}

QString Query::text(int i) const
{
    return d->cell(i).toString();
}

qint64 Query::integer(int i) const
{
    return d->cell(i).toInteger();
}

Decimal Query::decimal(int i) const
{
    const Value &v = d->cell(i);
    // A NULL decimal becomes zero at the column's scale, for example 0.00 for scale 2.
    if (v.isNull())
        return Decimal(0, d->columns[size_t(i)].scale);
    return v.toDecimal();
}

double Query::number(int i) const
{
    return d->cell(i).toDouble();
}

QDate Query::date(int i) const
{
    return d->cell(i).toDate();
}

QDateTime Query::timestamp(int i) const
{
    return d->cell(i).toDateTime();
}

QByteArray Query::bytes(int i) const
{
    const Value &v = d->cell(i);
    if (const QByteArray *b = std::get_if<QByteArray>(&v.storage()))
        return *b;
    // Text is encoded in the connection character set, or in Windows-1252 when the connection is
    // gone. Any other type is returned as its text form in UTF-8.
    if (const QString *s = std::get_if<QString>(&v.storage()))
        return fb::encode(d->conn ? d->conn->codec : fb::Codec::Cp1252, *s);
    return v.toString().toUtf8();
}

}
