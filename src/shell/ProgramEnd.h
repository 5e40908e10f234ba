#pragma once

#include <exception>

// The program ends after a message that says so (a missing database, a refused launch, a deadlock).
// Raised where the decision is taken; start-up returns its exit code, and during the run the
// application's event dispatch quits the event loop with it.
class ProgramEnd : public std::exception {
public:
    explicit ProgramEnd(int exitCode = 1) : m_exitCode(exitCode) { }
    int exitCode() const { return m_exitCode; }
    const char *what() const noexcept override { return "program end"; }

private:
    int m_exitCode;
};
