#pragma once

#include "db/Database.h"

#include <firebird/Interface.h>

// Internal: the Firebird client library loaded at run time, and the one path from its status to db::Error.
namespace db::fb {

struct Client {
    QString library;
    Firebird::IMaster *master = nullptr;
    Firebird::IUtil *util = nullptr;
};

// The client library of that name, loaded on first request and kept for the life of the process
// (the embedded engine cannot be unloaded safely). Throws ClientMissing.
const Client &client(const QString &library);

// Firebird's own formatted text and the isc codes of a failed status.
Error errorFrom(const Client &client, Firebird::IStatus *status);

// Runs calls made through a ThrowStatusWrapper, turning Firebird's exception into db::Error.
template <typename F>
decltype(auto) call(const Client &client, F &&f)
{
    try {
        return f();
    } catch (const Firebird::FbException &e) {
        throw errorFrom(client, e.getStatus());
    }
}

// Cleanup whose failure has nowhere to go (destructors, unwinding after another error).
template <typename F>
void quietly(F &&f) noexcept
{
    try {
        f();
    } catch (...) {
    }
}

// Texts cross the wire in the connection character set.
enum class Codec { Cp1252, Utf8 };
Codec codecFor(const QString &charset);
unsigned charsetId(const QString &charset);   // Firebird's id; throws Error for names it does not know here
QByteArray encode(Codec codec, QStringView text);
QString decode(unsigned charsetId, QByteArrayView bytes);

}
