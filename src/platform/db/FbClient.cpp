/*
 * Loads the Firebird client library at run time and turns its status vectors into the layer's
 * exceptions. client() keeps one loaded Client per library name for the whole process, so
 * connections share its master and util interfaces. throwError formats the status text, gathers
 * its codes and SQLSTATE, then picks the exception kind from the codes. The charset helpers map a
 * connection's character set name to a Firebird id and to the codec for bound and fetched texts.
 */
#include "db/FbClient.h"

#include "text/Cp1252.h"

#include <QFile>
#include <QStringDecoder>
#include <algorithm>
#include <dlfcn.h>
#include <map>
#include <memory>
#include <mutex>

namespace db::fb {

namespace {

using MasterEntry = Firebird::IMaster *(*)();

// Only fb_get_master_interface is required; fb_sqlstate stays null when absent. Either failure
// throws ClientMissing, and a library lacking the entry point is closed again first.
std::unique_ptr<Client> load(const QString &library)
{
    const QByteArray name = QFile::encodeName(library);
    // RTLD_GLOBAL: the engine's plugins resolve symbols of the client library.
    void *handle = dlopen(name.constData(), RTLD_NOW | RTLD_GLOBAL);
    if (!handle) {
        throw ClientMissing(QStringLiteral("Não foi possível carregar a biblioteca cliente do Firebird \"%1\": %2")
                                .arg(library, QString::fromLocal8Bit(dlerror())));
    }
    auto entry = reinterpret_cast<MasterEntry>(dlsym(handle, "fb_get_master_interface"));
    Firebird::IMaster *master = entry ? entry() : nullptr;
    if (!master) {
        dlclose(handle);
        throw ClientMissing(QStringLiteral("A biblioteca \"%1\" não é uma biblioteca cliente do Firebird 3 "
                                           "(falta fb_get_master_interface).")
                                .arg(library));
    }
    auto c = std::make_unique<Client>();
    c->library = library;
    c->master = master;
    c->util = master->getUtilInterface();
    c->sqlState = reinterpret_cast<void (*)(char *, const intptr_t *)>(dlsym(handle, "fb_sqlstate"));
    return c;
}

// Status texts are UTF-8 from the engine, but names quoted in them may come in the connection's bytes.
QString statusText(const QByteArray &bytes)
{
    // Decodes as UTF-8 first; if any byte sequence is invalid, the whole text is decoded as
    // Windows-1252 instead, rather than showing replacement characters.
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8(bytes);
    if (utf8.hasError())
        text = cp1252::decode(bytes);
    return text;
}

struct StatusEntries {
    std::vector<long> codes;
    QString sqlState;
};

// Walks the vector as kind/argument entries until isc_arg_end. gds entries give the codes in order
// and the SQLSTATE entry gives its text. A counted cstring takes two slots, so each kind's width
// must match or the walk loses step.
StatusEntries entriesOf(const intptr_t *v)
{
    StatusEntries e;
    while (v && *v != isc_arg_end) {
        const intptr_t kind = *v++;
        switch (kind) {
        case isc_arg_gds: e.codes.push_back(long(*v++)); break;
        case isc_arg_sql_state: e.sqlState = QString::fromLatin1(reinterpret_cast<const char *>(*v++)); break;
        case isc_arg_cstring:
            v += 2;   // length, pointer
            break;
        default:
            ++v;   // one argument: string, number, interpreted, warning...
            break;
        }
    }
    return e;
}

bool hasCode(const std::vector<long> &codes, long code)
{
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

// Another attachment holds the rows: the wait ran out, or there was nothing to wait for.
bool meansLockConflict(const std::vector<long> &codes)
{
    return hasCode(codes, isc_lock_timeout) || hasCode(codes, isc_update_conflict) || hasCode(codes, isc_deadlock)
           || hasCode(codes, isc_lock_conflict);
}

// The server refused the user or the password.
bool meansLoginRefused(const std::vector<long> &codes)
{
    return hasCode(codes, isc_login) || hasCode(codes, isc_login_error);
}

// The link to the server failed, or the engine ended the attachment: nothing more goes through it.
bool meansConnectionLost(const std::vector<long> &codes)
{
    static const long lost[] = {
        isc_network_error,       isc_net_read_err, isc_net_write_err,      isc_net_connect_err, isc_net_lookup_err,
        isc_net_server_shutdown, isc_conn_lost,    isc_lost_db_connection, isc_att_shutdown,    isc_shutdown};
    return std::any_of(std::begin(lost), std::end(lost), [&](long code) { return hasCode(codes, code); });
}

}

// Loading happens under the lock, so concurrent requests for one library load it once. A failed
// load throws before emplace, leaving nothing cached, so the next call tries again.
const Client &client(const QString &library)
{
    static std::mutex mutex;
    static std::map<QString, std::unique_ptr<Client>> loaded;
    std::lock_guard lock(mutex);
    auto it = loaded.find(library);
    if (it == loaded.end())
        it = loaded.emplace(library, load(library)).first;
    return *it->second;
}

void throwError(const Client &client, Firebird::IStatus *status)
{
    char buffer[4096] = {};
    const unsigned length = client.util->formatStatus(buffer, sizeof buffer - 1, status);
    // formatStatus gets one byte less than the buffer, and its returned length is capped, so the
    // text stays inside the buffer.
    QString text = statusText(QByteArray(buffer, int(qMin<unsigned>(length, sizeof buffer - 1)))).trimmed();
    StatusEntries e = entriesOf(status->getErrors());
    if (e.sqlState.isEmpty() && client.sqlState) {
        // Most errors carry no SQLSTATE entry; the client library derives it from their codes.
        char state[6] = {};
        client.sqlState(state, status->getErrors());
        e.sqlState = QString::fromLatin1(state);
    }
    // An empty text still yields a message, carrying the first code, or 0.
    if (text.isEmpty())
        text = QStringLiteral("Erro do Firebird sem texto (código %1).").arg(e.codes.empty() ? 0 : e.codes.front());
    // The order of these tests decides the kind when codes overlap: a lock conflict wins over a
    // cancel, and a login refusal over a lost link. Plain Error takes the rest.
    if (meansLockConflict(e.codes))
        throw LockConflict(text, std::move(e.codes), std::move(e.sqlState));
    if (hasCode(e.codes, isc_cancelled))
        throw Cancelled(text, std::move(e.codes), std::move(e.sqlState));
    if (meansLoginRefused(e.codes))
        throw ConnectionRefused(text, std::move(e.codes), std::move(e.sqlState));
    if (meansConnectionLost(e.codes))
        throw ConnectionLost(text, std::move(e.codes), std::move(e.sqlState));
    throw Error(text, std::move(e.codes), std::move(e.sqlState));
}

// Only UTF8 and UNICODE_FSS, after trimming and upper-casing, select UTF-8. Every other name, NONE
// and ISO8859_1 included, uses Windows-1252.
Codec codecFor(const QString &charset)
{
    const QString name = charset.trimmed().toUpper();
    return name == u"UTF8" || name == u"UNICODE_FSS" ? Codec::Utf8 : Codec::Cp1252;
}

unsigned charsetId(const QString &charset)
{
    static const std::map<QString, unsigned> ids = {
        {QStringLiteral("NONE"), 0},        {QStringLiteral("OCTETS"), 1}, {QStringLiteral("ASCII"), 2},
        {QStringLiteral("UNICODE_FSS"), 3}, {QStringLiteral("UTF8"), 4},   {QStringLiteral("ISO8859_1"), 21},
        {QStringLiteral("WIN1252"), 53},
    };
    // A blank name means NONE. Names outside the table throw an Error naming the charset as given.
    const QString name = charset.trimmed().isEmpty() ? QStringLiteral("NONE") : charset.trimmed().toUpper();
    const auto it = ids.find(name);
    if (it == ids.end())
        throw Error(QStringLiteral("Conjunto de caracteres de conexão não suportado: %1").arg(charset));
    return it->second;
}

QByteArray encode(Codec codec, QStringView text)
{
    return codec == Codec::Utf8 ? text.toUtf8() : cp1252::encode(text);
}

QString decode(unsigned charsetId, QByteArrayView bytes)
{
    // Ids 3 and 4 are UNICODE_FSS and UTF8 in charsetId's table. Any other id, OCTETS included, is
    // read as Windows-1252.
    if (charsetId == 3 || charsetId == 4)
        return QString::fromUtf8(bytes);
    return cp1252::decode(bytes);
}

}
