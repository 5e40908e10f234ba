/*
 * Hands each trace event to up to two receivers: a statement log opened once, during static
 * initialisation, from an environment variable, and a tracer installed at run time through an
 * atomic pointer. Timer::report builds the event with its elapsed time and passes it to send.
 * describe turns an event into the one line the log writes.
 */
#include "db/DbPrivate.h"

#include <QDateTime>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace db {

namespace {

// The statement log of ROZOV_SQL_LOG: a debugging aid, so a line per event, flushed at once.
class StatementLog : public Tracer {
public:
    explicit StatementLog(std::FILE *out) : m_out(out) { }
    void traced(const TraceEvent &event) override
    {
        // The text is built before the lock is taken, so threads wait on each other only for the
        // write and the flush.
        const QByteArray line =
            (QDateTime::currentDateTime().toString(QStringLiteral("HH:mm:ss.zzz ")) + describe(event)).toUtf8();
        const std::lock_guard lock(m_mutex);
        std::fprintf(m_out, "%s\n", line.constData());
        std::fflush(m_out);
    }

private:
    std::FILE *m_out;
    std::mutex m_mutex;
};

StatementLog *openLog()
{
    const char *target = std::getenv("ROZOV_SQL_LOG");
    if (!target || !*target)
        return nullptr;
    // The exact word "stderr" selects the standard error stream; any other value is a path opened
    // for appending, which keeps the lines of earlier runs.
    std::FILE *out = std::strcmp(target, "stderr") == 0 ? stderr : std::fopen(target, "a");
    if (!out) {
        std::fprintf(stderr, "ROZOV_SQL_LOG: cannot open %s\n", target);
        return nullptr;
    }
    return new StatementLog(out);   // lives as long as the process: statements may run until its very end
}

QString literal(const Value &v)
{
    if (v.isNull())
        return QStringLiteral("NULL");
    if (v.is<QString>())
        return u'\'' + v.toString().replace(u'\'', QStringLiteral("''")) + u'\'';
    if (v.is<QDate>())
        return u'\'' + v.toDate().toString(QStringLiteral("dd.MM.yyyy")) + u'\'';
    if (v.is<QDateTime>())
        return u'\'' + v.toDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss.zzz")) + u'\'';
    // Binary values show only their size, never their bytes.
    if (v.is<QByteArray>())
        return QStringLiteral("<%1 bytes>").arg(std::get<QByteArray>(v.storage()).size());
    return v.toString();
}

}

namespace trace {
std::atomic<Tracer *> installed{nullptr};
// Set once at start-up and null when the variable is unset or empty, or when the file cannot be
// opened. It is never replaced afterwards.
Tracer *const statementLog = openLog();
}

Tracer *setTracer(Tracer *tracer)
{
    // exchange swaps the pointer atomically, so a concurrent send reaches either the old tracer or
    // the new one.
    return trace::installed.exchange(tracer);
}

QString describe(const TraceEvent &event)
{
    // Indexed by the enum's value, so this order must follow TraceEvent::Kind.
    static const char *const kinds[] = {"prepare", "execute", "commit", "rollback"};
    // The kind is left-aligned in 8 characters and the milliseconds right-aligned in 9 with 3
    // decimals. For example, 1234567 ns shows as 1.235.
    QString line = QStringLiteral("%1 %2 ms")
                       .arg(QLatin1String(kinds[int(event.kind)]), -8)
                       .arg(double(event.nanoseconds) / 1e6, 9, 'f', 3);
    if (event.failed)
        line += QStringLiteral(" FAILED");
    if (event.sql)
        line += QStringLiteral(": ") + *event.sql;
    if (event.params && !event.params->empty()) {
        QStringList values;
        for (const Value &v : *event.params)
            values << literal(v);
        line += QStringLiteral(" -- [") + values.join(QStringLiteral(", ")) + u']';
    }
    return line;
}

namespace trace {

qint64 clock()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void send(const TraceEvent &event)
{
    if (statementLog)
        statementLog->traced(event);
    if (Tracer *t = installed.load(std::memory_order_acquire))
        t->traced(event);
}

}

void Timer::report(TraceEvent::Kind kind, const QString *sql, const std::vector<Value> *params, bool failed,
                   bool inCallersTransaction) const
{
    // A timer that is off reports nothing, and no event is built.
    if (!m_on)
        return;
    TraceEvent e;
    e.kind = kind;
    e.sql = sql;
    e.params = params;
    // The elapsed time is trace::clock() minus m_start, which is only meaningful when m_start also
    // came from that steady clock.
    e.nanoseconds = trace::clock() - m_start;
    e.failed = failed;
    e.inCallersTransaction = inCallersTransaction;
    trace::send(e);
}

}
