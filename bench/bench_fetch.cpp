// The benchmark's lowest floor: the statements a run executed (as bench_export --replay wrote them), bound
// with the same values and run through the database layer as the run ran them (a statement the run made on
// its connection on the connection, in its own transaction, so that its rows are read ahead as the run's
// were; one the run made in its own transaction in such a transaction, committed where the run committed),
// every row fetched and thrown away, no value converted and no text formatted: what the database and its
// client cost alone.
//
//   bench_fetch --db FILE --replay FILE
#include "Replay.h"

#include "db/Database.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <sys/resource.h>

#include <cstdio>
#include <memory>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    auto argument = [&a](const char *name) {
        const int i = a.indexOf(QLatin1String(name));
        return i >= 0 && i + 1 < a.size() ? a.at(i + 1) : QString();
    };
    QFile file(argument("--replay"));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(file.fileName()));
        return 2;
    }
    QDataStream in(&file);

    db::ConnectionParams p;
    p.database = argument("--db");
    db::Connection connection(p);
    connection.open();

    QElapsedTimer clock;
    clock.start();
    const double cpuStart = bench::cpuSeconds();
    std::unique_ptr<db::Transaction> transaction;   // the run's own, from its first statement to its end
    long statements = 0, inTransaction = 0, rows = 0;
    bench::FileTimes times;
    while (!in.atEnd()) {
        quint8 step = 0;
        in >> step;
        if (step == quint8(bench::Step::Label)) {
            QString key;
            in >> key;
            times.mark(key, clock.nsecsElapsed() / 1e9);
        } else if (step == quint8(bench::Step::Execute) || step == quint8(bench::Step::ExecuteOwn)) {
            QString sql;
            quint32 count = 0;
            in >> sql >> count;
            std::vector<db::Value> params;
            params.reserve(count);
            for (quint32 i = 0; i < count; ++i)
                params.push_back(bench::readValue(in));
            db::Sql statement(std::move(sql), std::move(params));
            std::unique_ptr<db::Query> made;
            if (step == quint8(bench::Step::ExecuteOwn)) {
                made = std::make_unique<db::Query>(connection, statement);
            } else {
                if (!transaction)
                    transaction = std::make_unique<db::Transaction>(connection);
                made = std::make_unique<db::Query>(*transaction, statement);
                ++inTransaction;
            }
            db::Query &q = *made;
            q.execute();
            if (!q.columns().empty())
                while (q.next())
                    ++rows;
            q.close();
            ++statements;
        } else if (transaction) {
            if (step == quint8(bench::Step::Commit))
                transaction->commit();
            else
                transaction->rollback();
            transaction.reset();
        }
    }
    if (transaction)
        transaction->commit();
    const double seconds = clock.nsecsElapsed() / 1e9;
    const double cpu = bench::cpuSeconds() - cpuStart;
    times.close(seconds);
    connection.close();
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    std::printf(
        "fetch: %.3f s, cpu %.3f s, %ld statements (%ld in the run's own transactions), %ld rows, peak %ld MB\n",
        seconds, cpu, statements, inTransaction, rows, u.ru_maxrss / 1024);
    std::printf("per file (s): %s\n", qPrintable(times.line()));
    std::printf("cpu per file (s): %s\n", qPrintable(times.cpuLine()));
    return 0;
}
