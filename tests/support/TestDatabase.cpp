/*
 * Gives each test its own copy of the built template databases in a QTemporaryDir, which is
 * removed together with the object. Both constructors have m_dir create the folder and then call
 * copyTemplates; the server variant first hands the folder to the parent's group. connection()
 * opens a single attachment on first use from params(). installProduct moves the copies into a
 * product layout and updates the stored paths and that attachment, so the paths and the connection
 * keep naming the same files.
 */
#include "TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace {

void copyOrThrow(const QString &from, const QString &to)
{
    // QFile::copy refuses to overwrite, so any earlier target is removed first.
    QFile::remove(to);
    if (!QFile::copy(from, to))
        throw std::runtime_error(QStringLiteral("TestDatabase: cannot copy %1 to %2 (was rozov_databases built?)")
                                     .arg(from, to)
                                     .toStdString());
    // The copy keeps the template's read-only bits when it has any; the engine needs to write.
    QFile::setPermissions(to, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup);
}

void moveOrThrow(const QString &from, const QString &to)
{
    // QFile::rename does not replace an existing target, so a leftover file there makes this
    // throw.
    if (!QFile::rename(from, to))
        throw std::runtime_error(QStringLiteral("TestDatabase: cannot move %1 to %2").arg(from, to).toStdString());
}

void makePath(const QString &path)
{
    if (!QDir().mkpath(path))
        throw std::runtime_error(QStringLiteral("TestDatabase: cannot create %1").arg(path).toStdString());
}

}   // namespace

QString TestDatabase::templateFolder()
{
    // A non-empty environment variable takes precedence over the build folder compiled in as
    // ROZOV_DB_BUILD_DIR.
    const QByteArray fromEnvironment = qgetenv("ROZOV_TEST_DB_DIR");
    if (!fromEnvironment.isEmpty())
        return QString::fromLocal8Bit(fromEnvironment);
    return QStringLiteral(ROZOV_DB_BUILD_DIR);
}

TestDatabase::TestDatabase(Content content)
{
    copyTemplates(content);
}

// QTemporaryDir replaces the XXXXXX with random characters, so each copy gets its own folder under
// parent.
TestDatabase::TestDatabase(Content content, const QString &parent) : m_dir(parent + QStringLiteral("/rozov-XXXXXX"))
{
    // The server runs as a user of its own: the parent's group (with the set-group-ID bit, so that whatever is
    // made below keeps that group) may enter the folder, and the copies are already open to the group.
    struct stat info { };
    const QByteArray path = QFile::encodeName(m_dir.path());
    // chown with uid -1 keeps the owner and only sets the group to the parent's; 02770 gives owner
    // and group full access, sets the set-group-ID bit and gives others nothing.
    if (!m_dir.isValid() || ::stat(QFile::encodeName(parent).constData(), &info) != 0
        || ::chown(path.constData(), uid_t(-1), info.st_gid) != 0 || ::chmod(path.constData(), 02770) != 0)
        throw std::runtime_error(
            QStringLiteral("TestDatabase: cannot make a folder for the server in %1").arg(parent).toStdString());
    copyTemplates(content);
}

void TestDatabase::copyTemplates(Content content)
{
    // Checking here also covers the one-argument constructor, which does no other check on the
    // temporary folder.
    if (!m_dir.isValid())
        throw std::runtime_error("TestDatabase: cannot create a temporary folder");
    const QString templates = templateFolder();
    // Demo picks the demo template and anything else the schema one; the parameters database has a
    // single template for both.
    const QString accounting =
        templates
        + (content == Content::Demo ? QStringLiteral("/demo/QORV2013.FDB") : QStringLiteral("/schema/QORV2013.FDB"));
    m_accountingPath = m_dir.filePath(QStringLiteral("QORV2013.FDB"));
    m_parametersPath = m_dir.filePath(QStringLiteral("TCE_PCASP.FDB"));
    copyOrThrow(accounting, m_accountingPath);
    copyOrThrow(templates + QStringLiteral("/TCE_PCASP.FDB"), m_parametersPath);
}

QString TestDatabase::folder() const
{
    return m_dir.path();
}

QString TestDatabase::accountingPath() const
{
    return m_accountingPath;
}

QString TestDatabase::parametersPath() const
{
    return m_parametersPath;
}

db::ConnectionParams TestDatabase::params() const
{
    db::ConnectionParams params;
    params.database = m_accountingPath;
    return params;
}

db::Connection &TestDatabase::connection()
{
    // The connection is created on first use and kept, so the returned reference stays valid until
    // the TestDatabase is destroyed.
    if (!m_connection)
        m_connection = std::make_unique<db::Connection>(params());
    return *m_connection;
}

QString TestDatabase::installProduct()
{
    const QString product = m_dir.filePath(QStringLiteral("QORV_8"));
    const QString data = product + QStringLiteral("/DADOS/");
    const QString year = data + QStringLiteral("ARQ2013");
    const QString keldan = product + QStringLiteral("/KELDAN");
    makePath(year);
    makePath(keldan);

    // The attachment is closed before its file is moved.
    if (m_connection)
        m_connection->close();
    const QString accounting = year + QStringLiteral("/QORV2013.FDB");
    const QString parameters = keldan + QStringLiteral("/TCE_PCASP.FDB");
    // On a second call the paths already match, so the move is skipped, while the folders, the XML
    // tables and Qorv.ini are written again.
    if (m_accountingPath != accounting) {
        moveOrThrow(m_accountingPath, accounting);
        moveOrThrow(m_parametersPath, parameters);
        m_accountingPath = accounting;
        m_parametersPath = parameters;
        // The kept connection is pointed at the moved file, so connection() keeps naming the same
        // database.
        if (m_connection)
            m_connection->setParams(params());
    }

    const QDir tables(templateFolder() + QStringLiteral("/keldan"));
    // Copies every *.XML file from the templates' keldan folder into the product's KELDAN folder,
    // replacing any earlier copy.
    for (const QString &name : tables.entryList({QStringLiteral("*.XML")}, QDir::Files))
        copyOrThrow(tables.filePath(name), keldan + u'/' + name);

    // Local mode: no "Servidor"; the data folder is Caminho_Base_Dados + "ARQ2013/".
    QFile ini(product + QStringLiteral("/Qorv.ini"));
    if (!ini.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error("TestDatabase: cannot write Qorv.ini");
    // data ends with a slash, so the base path reads e.g. ".../QORV_8/DADOS/" and ARQ2013 can be
    // appended to it directly.
    ini.write("[QORV]\r\nAno=2013\r\nDLL=libfbclient.so.2\r\nCaminho_Base_Dados=" + data.toLocal8Bit() + "\r\n");
    return product;
}

void TestDatabase::endOtherAttachments()
{
    // A new connection is used so that it is the one kept by CURRENT_CONNECTION; only attachments
    // with system flag 0 are deleted, and m_connection, if open, is among them.
    db::Connection administrator(params());
    administrator.execute(QStringLiteral(
        "DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID <> CURRENT_CONNECTION AND MON$SYSTEM_FLAG = 0"));
    administrator.close();
}
