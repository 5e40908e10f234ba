#include "sagres_export/FolderLock.h"

#include "sagres_export/SagresArquivo.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <QThread>
#include <cerrno>
#include <csignal>
#include <optional>
#include <unistd.h>

namespace sagres {

namespace {

// No month's export runs this long: a lock of another computer older than this was left behind.
constexpr qint64 kRunLimitSecs = 12 * 3600;
// A lock is written whole as it is created: one still empty or garbled after this was not being written.
constexpr qint64 kWritingSecs = 60;
// The clocks compared (boot time in whole seconds, process start in ticks) are this coarse.
constexpr qint64 kToleranceMs = 2000;
// Two starters that both found a dead lock take turns removing it, briefly.
constexpr int kRemovalTries = 80;
constexpr int kRemovalWaitMs = 25;

QString thisHost()
{
    return QSysInfo::machineHostName();
}

QString shown(const QDateTime &utc)
{
    return utc.toLocalTime().toString(QStringLiteral("dd/MM/yyyy hh:mm"));
}

std::optional<QDateTime> bootTime()
{
    QFile f(QStringLiteral("/proc/stat"));
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith("btime "))
            return QDateTime::fromSecsSinceEpoch(line.mid(6).trimmed().toLongLong(), Qt::UTC);
    return std::nullopt;
}

std::optional<QDateTime> processStart(qint64 pid)
{
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    const auto boot = bootTime();
    if (!boot || !f.open(QIODevice::ReadOnly))
        return std::nullopt;
    // The command name may hold blanks and parentheses: the fields that matter follow its last ')'.
    const QByteArray stat = f.readAll();
    const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
    constexpr int kStartTime = 19;   // field 22 of the line, counted from field 3 (the state)
    if (fields.size() <= kStartTime)
        return std::nullopt;
    const qint64 ticks = fields.at(kStartTime).toLongLong();
    return boot->addMSecs(ticks * 1000 / sysconf(_SC_CLK_TCK));
}

// What the lock and the removal marker say of the starter that writes them.
QByteArray holderContent()
{
    return QStringLiteral("processo=%1\r\ncomputador=%2\r\ninicio=%3\r\n")
        .arg(QCoreApplication::applicationPid())
        .arg(thisHost(), QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs))
        .toUtf8();
}

bool processRuns(qint64 pid)
{
    return pid > 0 && (::kill(pid_t(pid), 0) == 0 || errno == EPERM);
}

// "processo=", "computador=" and "inicio=" lines, as this program writes them; or the lines of the lock
// its earlier versions left (process id, program name, computer), which carry no start: the file's time
// stands for it.
std::optional<FolderLock::Holder> parse(const QByteArray &data, const QDateTime &modified)
{
    FolderLock::Holder h;
    const QList<QByteArray> lines = data.split('\n');
    for (QByteArray line : lines) {
        line = line.trimmed();
        if (line.startsWith("processo="))
            h.pid = line.mid(9).toLongLong();
        else if (line.startsWith("computador="))
            h.host = QString::fromUtf8(line.mid(11));
        else if (line.startsWith("inicio="))
            h.start = QDateTime::fromString(QString::fromLatin1(line.mid(7)), Qt::ISODateWithMs);
    }
    if (h.pid > 0 && !h.host.isEmpty() && h.start.isValid())
        return h;
    bool numero = false;
    const qint64 pid = lines.value(0).trimmed().toLongLong(&numero);
    if (numero && pid > 0 && lines.size() >= 3 && !lines.at(2).trimmed().isEmpty())
        return FolderLock::Holder{pid, QString::fromUtf8(lines.at(2).trimmed()), modified};
    return std::nullopt;
}

// What another starter finds in the folder.
struct Found {
    bool exists = false;
    QByteArray data;
    std::optional<FolderLock::Holder> holder;
    FolderLock::State state = FolderLock::State::Unknown;
};

Found look(const QString &file)
{
    Found f;
    const QFileInfo info(file);
    f.exists = info.exists();
    if (!f.exists)
        return f;
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return f;   // unreadable: nothing can be told
    f.data = in.readAll();
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const QDateTime modified = info.lastModified().toUTC();
    f.holder = parse(f.data, modified);
    if (f.holder)
        f.state = FolderLock::judge(*f.holder, now);
    else if (modified.secsTo(now) > kWritingSecs)
        f.state = FolderLock::State::Dead;
    return f;
}

// The removal marker: taken by creating it, it names its holder as the lock does, and is held only for the
// moment of a removal. One left behind by a starter that died holding it is taken over as a lock left behind
// is, and so is one older than a lock takes to be written: no holder keeps it that long.
Found lookMarker(const QString &file)
{
    Found f = look(file);
    if (f.exists && f.state != FolderLock::State::Dead
        && QFileInfo(file).lastModified().toUTC().secsTo(QDateTime::currentDateTimeUtc()) > kWritingSecs)
        f.state = FolderLock::State::Dead;
    return f;
}

// Removes a file judged left behind, only while it still holds what was judged.
void removeIfStill(const QString &file, const QByteArray &judged)
{
    QFile in(file);
    if (in.open(QIODevice::ReadOnly) && in.readAll() == judged) {
        in.close();
        QFile::remove(file);
    }
}

bool takeMarker(const QString &file, const QByteArray &content)
{
    for (int i = 0; i < kRemovalTries; ++i) {
        QFile out(file);
        if (out.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            out.write(content);
            out.close();
            return true;
        }
        if (const Found found = lookMarker(file); found.exists && found.state == FolderLock::State::Dead)
            removeIfStill(file, found.data);
        else
            QThread::msleep(kRemovalWaitMs);
    }
    return false;
}

QString liveMessage(const QString &folder, const FolderLock::Holder &h)
{
    return QStringLiteral("Outra exportação está gravando os arquivos do SAGRES na pasta \"%1\" desde %2, neste "
                          "computador.\rAguarde o fim dela ou escolha outra pasta.")
        .arg(QDir::toNativeSeparators(folder), shown(h.start));
}

QString unknownMessage(const QString &folder, const QString &file, const std::optional<FolderLock::Holder> &h)
{
    const QString apague =
        QStringLiteral("apague o arquivo \"%1\" e gere os arquivos novamente.").arg(QDir::toNativeSeparators(file));
    if (h)
        return QStringLiteral("A pasta \"%1\" está reservada para uma exportação iniciada em %2 no computador \"%3\", "
                              "e daqui não é possível saber se ela ainda está em andamento.\rAguarde o fim dela ou "
                              "escolha outra pasta. Se nenhuma exportação estiver sendo feita naquele computador, ")
                   .arg(QDir::toNativeSeparators(folder), shown(h->start), h->host)
               + apague;
    return QStringLiteral("Não é possível saber se outra exportação está gravando os arquivos do SAGRES na pasta "
                          "\"%1\": o arquivo de controle está vazio, danificado ou não pode ser lido.\rSe nenhuma "
                          "exportação estiver em andamento, ")
               .arg(QDir::toNativeSeparators(folder))
           + apague;
}

}

QString FolderLock::fileName(const QString &folder)
{
    return folder + QStringLiteral("/SAGRES.lock");
}

FolderLock::State FolderLock::judge(const Holder &holder, const QDateTime &now)
{
    if (holder.host.compare(thisHost(), Qt::CaseInsensitive) != 0)
        return holder.start.secsTo(now) > kRunLimitSecs ? State::Dead : State::Unknown;
    // This computer restarted since the lock was taken: its holder is gone, whatever runs under its id now.
    if (const auto boot = bootTime(); boot && holder.start.msecsTo(*boot) > kToleranceMs)
        return State::Dead;
    if (!processRuns(holder.pid))
        return State::Dead;
    // A process that started after the lock was taken only reuses the holder's id.
    if (const auto started = processStart(holder.pid); started && holder.start.msecsTo(*started) > kToleranceMs)
        return State::Dead;
    return State::Live;
}

FolderLock::FolderLock(const QString &folder) : m_file(fileName(folder))
{
    m_content = holderContent();
    const QString mutexFile = m_file + QStringLiteral(".remocao");
    const ErroArquivo cannotWrite(
        QStringLiteral("Não foi possível gravar o arquivo \"%1\".").arg(QDir::toNativeSeparators(m_file)));
    for (int attempt = 0; attempt < 5; ++attempt) {
        // Created only when absent, so of two starters exactly one gets it.
        QFile out(m_file);
        if (out.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            const bool written = out.write(m_content) == m_content.size() && out.flush();
            out.close();
            if (written)
                return;
            QFile::remove(m_file);
            throw cannotWrite;
        }
        const Found found = look(m_file);
        if (!found.exists) {
            if (!QFileInfo(folder).isWritable())
                throw cannotWrite;
            continue;   // removed meanwhile
        }
        if (found.state == State::Live)
            throw ErroArquivo(liveMessage(folder, *found.holder));
        if (found.state == State::Unknown)
            throw ErroArquivo(unknownMessage(folder, m_file, found.holder));

        // Dead: removed by one starter at a time, and only while it is still the lock judged dead.
        const QByteArray marker = holderContent();
        if (!takeMarker(mutexFile, marker))
            throw ErroArquivo(unknownMessage(folder, mutexFile, std::nullopt));
        const Found again = look(m_file);
        if (again.exists && again.state == State::Dead && again.data == found.data)
            QFile::remove(m_file);
        removeIfStill(mutexFile, marker);
    }
    throw ErroArquivo(unknownMessage(folder, m_file, std::nullopt));
}

FolderLock::~FolderLock()
{
    QFile in(m_file);
    if (in.open(QIODevice::ReadOnly) && in.readAll() == m_content) {
        in.close();
        QFile::remove(m_file);
    }
}

}
