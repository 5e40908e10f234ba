/*
 * Turns location codes into folder or database paths by reading section QORV of Qorv.ini afresh at
 * every call, and tests a database with a trial connection. readLocations gathers the settings and
 * fills empty KELDAN ones from the year's. RetornaCaminho picks the local or server-side form by
 * whether Servidor is set, and TestaConexao builds its path through it.
 */
#include "shell/core/TrataErros.h"

#include "db/Database.h"
#include "ini/IniFile.h"
#include "shell/core/Installation.h"

#include <QProcess>

#include <algorithm>

namespace {

const QString QORV = QStringLiteral("QORV");

// The settings of section "QORV" that decide where the databases are.
struct Locations {
    QString ano;
    QString servidor;
    QString servidorKeldan;
    QString sep;           // separator of server-side paths
    QString caminhoBase;   // data root (server-side in server mode)
    QString diretorioServidor;
    QString caminhoKeldan;
    QString diretorioKeldan;

    bool serverMode() const { return !servidor.isEmpty(); }
};

// The text up to the first "QORV_8" (any case) followed by "QORV_8" itself: the product's own folder.
QString cutAtProductFolder(const QString &path)
{
    // With "C:/Dados/qorv_8/sub/" this gives "C:/Dados/QORV_8": the match ignores case but the
    // constant's spelling is written back; a path without it is returned unchanged.
    static const QString product = QStringLiteral("QORV_8");
    const qsizetype at = path.indexOf(product, 0, Qt::CaseInsensitive);
    if (at < 0)
        return path;
    return path.left(at) + product;
}

Locations readLocations()
{
    const IniFile ini(installation::qorvIni());
    auto read = [&](const char *key) { return ini.readString(QORV, QString::fromLatin1(key)); };
    Locations l;
    l.ano = read("Ano");
    l.servidor = read("Servidor");
    l.servidorKeldan = read("ServidorKELDAN");
    // Empty KELDAN settings fall back on the year's: server name, then data root cut at the
    // product folder, then server directory.
    if (l.servidorKeldan.isEmpty())
        l.servidorKeldan = l.servidor;
    QString so = read("SO_Servidor");
    // Any SO_Servidor other than LINUX, empty included, gives the backslash.
    l.sep = so.compare(QStringLiteral("LINUX"), Qt::CaseInsensitive) == 0 ? QStringLiteral("/") : QStringLiteral("\\");
    l.caminhoBase = read("Caminho_Base_Dados");
    l.diretorioServidor = read("Diretorio_Servidor");
    l.caminhoKeldan = read("Caminho_Base_Dados_KELDAN");
    if (l.caminhoKeldan.isEmpty())
        l.caminhoKeldan = cutAtProductFolder(l.caminhoBase);
    l.diretorioKeldan = read("Diretorio_Servidor_KELDAN").trimmed();
    if (l.diretorioKeldan.isEmpty())
        l.diretorioKeldan = l.diretorioServidor;
    // Cut whether the value came from its own key or from Diretorio_Servidor.
    l.diretorioKeldan = cutAtProductFolder(l.diretorioKeldan);
    return l;
}

QString withSeparator(const QString &folder, const QString &sep)
{
    return folder.endsWith(sep) ? folder : folder + sep;
}

}

QString RetornaCaminho(const QString &codigo)
{
    const Locations l = readLocations();
    const QString code = codigo.toUpper();
    const QString year = QStringLiteral("ARQ") + l.ano;
    const QString local = QStringLiteral("/");

    // Without a server name every code is local: D and B give the year's folder under the data
    // root, any other the KELDAN folder beside the product folder.
    if (!l.serverMode()) {
        if (code == u"D" || code == u"B")
            return l.caminhoBase + year + local;
        return withSeparator(cutAtProductFolder(l.caminhoBase), local) + QStringLiteral("KELDAN") + local;
    }
    if (code == u"D")
        return l.diretorioServidor + year + local;
    if (code == u"B")
        return l.servidor + u':' + l.caminhoBase + year + l.sep;
    if (code == u"TB")
        return l.servidorKeldan + u':' + withSeparator(l.caminhoKeldan, l.sep) + QStringLiteral("KELDAN") + l.sep;
    // "TD" and every code nobody in this system passes: the auxiliary-tables folder as this machine reaches it.
    return withSeparator(l.diretorioKeldan, local) + QStringLiteral("KELDAN") + local;
}

bool temAnoDoExercicio()
{
    const QString ano = IniFile(installation::qorvIni()).readString(QORV, QStringLiteral("Ano"));
    // Exactly four ASCII digits; an empty value gives false.
    return ano.size() == 4 && std::all_of(ano.begin(), ano.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

QString clientLibraryFromSettings()
{
    const QString dll = IniFile(installation::qorvIni()).readString(QORV, QStringLiteral("DLL"));
    // An empty DLL falls back on the library of a default-constructed ConnectionParams.
    return dll.isEmpty() ? db::ConnectionParams{}.clientLibrary : dll;
}

bool TestaConexao(const QString &arquivo, const QString &codigo, std::exception_ptr *falha)
{
    QString changed = codigo;
    // Only the first D becomes B: "D" turns into "B" and "TD" into "TB"; a code without D is used
    // as given.
    const qsizetype d = changed.indexOf(u'D', 0, Qt::CaseInsensitive);
    if (d >= 0)
        changed[d] = u'B';
    try {
        db::ConnectionParams params;
        params.database = RetornaCaminho(changed) + arquivo;
        params.clientLibrary = clientLibraryFromSettings();
        // Opened and closed at once; any std::exception thrown while building the path, the params
        // or the connection counts as failure.
        db::Connection trial(params);
        trial.open();
        trial.close();
        return true;
    } catch (const std::exception &) {
        if (falha)
            *falha = std::current_exception();
    }
    return false;
}

bool ExecutaPrograma(const QString &programa, const QStringList &argumentos)
{
    return QProcess::startDetached(programa, argumentos);
}
