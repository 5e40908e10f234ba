#pragma once

#include "db/Database.h"

#include <firebird/Interface.h>
#include <memory>
#include <utility>

// Internal: the Firebird client library loaded at run time, and the one path from its status to db::Error.
namespace db::fb {

struct Client {
    QString library;
    Firebird::IMaster *master = nullptr;
    Firebird::IUtil *util = nullptr;
    void (*sqlState)(char *, const intptr_t *) = nullptr;   // fb_sqlstate: the SQLSTATE of a status vector
};

// The client library of that name, loaded on first request and kept for the life of the process
// (the embedded engine cannot be unloaded safely). Throws ClientMissing.
const Client &client(const QString &library);

// Throws the db::Error of a failed status, with Firebird's own formatted text and its isc codes: a LockConflict,
// a Cancelled, a ConnectionRefused (the login) or a ConnectionLost when the codes say so.
[[noreturn]] void throwError(const Client &client, Firebird::IStatus *status);

// Runs calls made through a ThrowStatusWrapper, turning Firebird's exception into db::Error.
template <typename F>
decltype(auto) call(const Client &client, F &&f)
{
    try {
        return f();
    } catch (const Firebird::FbException &e) {
        throwError(client, e.getStatus());
    }
}

// Owns one reference to a Firebird interface and releases it on every path. Calls that end an interface
// themselves when they succeed (close, commit, rollback, detach, free) are followed by disown().
template <typename T>
class Owned {
public:
    Owned() = default;
    explicit Owned(T *p) : m_p(p) { }
    ~Owned() { reset(); }
    Owned(Owned &&other) noexcept : m_p(std::exchange(other.m_p, nullptr)) { }
    Owned &operator=(Owned &&other) noexcept
    {
        if (this != &other) {
            reset();
            m_p = std::exchange(other.m_p, nullptr);
        }
        return *this;
    }
    Owned(const Owned &) = delete;
    Owned &operator=(const Owned &) = delete;

    T *get() const { return m_p; }
    T *operator->() const { return m_p; }
    explicit operator bool() const { return m_p != nullptr; }
    void reset(T *p = nullptr)
    {
        if (m_p)
            m_p->release();
        m_p = p;
    }
    // The interface ended itself: forget it without releasing.
    void disown() { m_p = nullptr; }

private:
    T *m_p = nullptr;
};

// Status vectors and parameter-block builders are disposed of, not released.
struct Dispose {
    template <typename T>
    void operator()(T *p) const
    {
        p->dispose();
    }
};
template <typename T>
using Disposed = std::unique_ptr<T, Dispose>;

// Cleanup whose failure has nowhere to go (destructors, unwinding after another error).
template <typename F>
void quietly(F &&f) noexcept
{
    try {
        f();
    } catch (...) { }
}

// Texts cross the wire in the connection character set.
enum class Codec { Cp1252, Utf8 };
Codec codecFor(const QString &charset);
unsigned charsetId(const QString &charset);   // Firebird's id; throws Error for names it does not know here
QByteArray encode(Codec codec, QStringView text);
QString decode(unsigned charsetId, QByteArrayView bytes);

}
