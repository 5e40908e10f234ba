#pragma once

#include "db/Value.h"

#include <QString>
#include <vector>

// One place every statement passes through: the database layer reports each statement it prepares and
// executes, with its values and time, and each commit and rollback, to the process's tracer.
namespace db {

struct TraceEvent {
    enum class Kind { Prepare, Execute, Commit, Rollback };
    Kind kind = Kind::Execute;
    const QString *sql = nullptr;                 // Prepare and Execute: the statement's text
    const std::vector<Value> *params = nullptr;   // Execute: the values bound to its '?'s
    qint64 nanoseconds = 0;                       // the call's own time (a select: opening its cursor)
    bool failed = false;                          // the call raised db::Error
    bool inCallersTransaction = false;            // Execute: run in a db::Transaction, not in its own
};

class Tracer {
public:
    virtual ~Tracer() = default;
    // Called on the thread that ran the statement, right after the call.
    virtual void traced(const TraceEvent &event) = 0;
};

// Installs the process's tracer (nullptr: none) and returns the one it replaces; the caller keeps it alive
// while it is installed. Apart from it, the environment variable ROZOV_SQL_LOG ("stderr" or a file path)
// writes every event as a line of text, from the start of the process.
Tracer *setTracer(Tracer *tracer);

// One line of the statement log: kind, time and text, with the values after it.
QString describe(const TraceEvent &event);

}
