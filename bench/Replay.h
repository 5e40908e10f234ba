#pragma once
// The statements a run executed, with their bound values, commits and rollbacks, as a binary file: the
// benchmark's second floor binds and runs them again as the run did.
#include "db/Value.h"

#include <sys/resource.h>

#include <QDataStream>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <utility>
#include <vector>

namespace bench {

// Execute: a statement in the transaction the run made (db::Transaction), which Commit and Rollback end;
// ExecuteOwn: a statement made on the connection, in a transaction of its own that it ends itself (the
// layer reads such a cursor ahead). Label: the run's status label changed (a new file began); its key
// follows (see fileKey).
enum class Step : quint8 { Execute = 1, Commit = 2, Rollback = 3, Label = 4, ExecuteOwn = 5 };

// The process's CPU time so far, user and system, every thread (the embedded engine's included).
inline double cpuSeconds()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// The key a status label times under: the file's number ("14"), "29n" for the posting numbering that
// precedes file 29 proper, "checks" for the month's checks before the first file, "end" after the last.
inline QString fileKey(const QString &label, bool first)
{
    if (label.isEmpty())
        return first ? QStringLiteral("checks") : QStringLiteral("end");
    const QString number = label.section(u'.', 0, 0).trimmed();
    return label.contains(QStringLiteral("[NUMERANDO")) ? number + u'n' : number;
}

// Time per key, wall and CPU, in the order the keys came; a key that comes again adds to its time.
class FileTimes {
public:
    void mark(const QString &key, double now)
    {
        close(now);
        m_current = key;
        m_since = now;
        m_cpuSince = cpuSeconds();
    }
    void close(double now)
    {
        if (m_current.isEmpty())
            return;
        const double cpu = cpuSeconds() - m_cpuSince;
        auto it = std::find_if(m_times.begin(), m_times.end(), [&](const Time &t) { return t.key == m_current; });
        if (it == m_times.end()) {
            m_times.push_back({m_current, now - m_since, cpu});
        } else {
            it->seconds += now - m_since;
            it->cpu += cpu;
        }
        m_current.clear();
    }
    // "key seconds, key seconds, ..." (the run's end itself is left out), wall or CPU time.
    QString line() const { return join(&Time::seconds); }
    QString cpuLine() const { return join(&Time::cpu); }

private:
    struct Time {
        QString key;
        double seconds = 0;
        double cpu = 0;
    };
    QString join(double Time::*field) const
    {
        QStringList parts;
        for (const Time &t : m_times)
            if (t.key != QStringLiteral("end"))
                parts << t.key + u' ' + QString::number(t.*field, 'f', 3);
        return parts.join(QStringLiteral(", "));
    }

    std::vector<Time> m_times;
    QString m_current;
    double m_since = 0;
    double m_cpuSince = 0;
};

inline void writeValue(QDataStream &out, const db::Value &v)
{
    if (v.isNull())
        out << quint8(0);
    else if (v.is<QString>())
        out << quint8(1) << v.toString();
    else if (v.is<qint64>())
        out << quint8(2) << v.toInteger();
    else if (v.is<db::Decimal>())
        out << quint8(3) << v.toDecimal().units() << qint32(v.toDecimal().scale());
    else if (v.is<QDate>())
        out << quint8(4) << v.toDate();
    else if (v.is<QDateTime>())
        out << quint8(5) << v.toDateTime();
    else if (v.is<double>())
        out << quint8(6) << v.toDouble();
    else
        out << quint8(7) << std::get<QByteArray>(v.storage());
}

inline db::Value readValue(QDataStream &in)
{
    quint8 tag = 0;
    in >> tag;
    switch (tag) {
    case 1: {
        QString s;
        in >> s;
        return db::Value(s);
    }
    case 2: {
        qint64 i = 0;
        in >> i;
        return db::Value(i);
    }
    case 3: {
        qint64 u = 0;
        qint32 s = 0;
        in >> u >> s;
        return db::Value(db::Decimal(u, s));
    }
    case 4: {
        QDate d;
        in >> d;
        return db::Value(d);
    }
    case 5: {
        QDateTime t;
        in >> t;
        return db::Value(t);
    }
    case 6: {
        double d = 0;
        in >> d;
        return db::Value(d);
    }
    case 7: {
        QByteArray b;
        in >> b;
        return db::Value(b);
    }
    default: return db::Value();
    }
}

inline void writeStatement(QDataStream &out, bool own, const QString &sql, const std::vector<db::Value> &params)
{
    out << quint8(own ? Step::ExecuteOwn : Step::Execute) << sql << quint32(params.size());
    for (const db::Value &v : params)
        writeValue(out, v);
}

}
