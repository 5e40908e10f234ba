#include "sagres_export/FolderLock.h"
#include "sagres_export/SagresArquivo.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSemaphore>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QtTest>
#include <atomic>
#include <memory>
#include <thread>
#include <vector>

using namespace sagres;

namespace {

QByteArray lockOf(qint64 pid, const QString &host, const QDateTime &start)
{
    return QStringLiteral("processo=%1\r\ncomputador=%2\r\ninicio=%3\r\n")
        .arg(pid)
        .arg(host, start.toString(Qt::ISODateWithMs))
        .toUtf8();
}

// The id of a process that has ended.
qint64 endedPid()
{
    QProcess p;
    p.start(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("exit 0")});
    p.waitForStarted();
    const qint64 pid = p.processId();
    p.waitForFinished();
    return pid;
}

QDateTime bootTime()
{
    QFile f(QStringLiteral("/proc/stat"));
    f.open(QIODevice::ReadOnly);
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith("btime "))
            return QDateTime::fromSecsSinceEpoch(line.mid(6).trimmed().toLongLong(), Qt::UTC);
    return {};
}

}

// "SAGRES.lock": a live run keeps the folder, a lock left behind is taken over, and where it cannot be told
// the user is told which file to delete.
class TstFolderLock : public QObject {
    Q_OBJECT

private slots:
    void foundInTheFolder_data();
    void foundInTheFolder();
    void removalMarkerLeftBehind_data();
    void removalMarkerLeftBehind();
    void twoStartersOnADeadLock_data();
    void twoStartersOnADeadLock();
};

void TstFolderLock::foundInTheFolder_data()
{
    const QString host = QSysInfo::machineHostName();
    const qint64 self = QCoreApplication::applicationPid();
    const QDateTime now = QDateTime::currentDateTimeUtc();
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("ageSecs");       // of the file
    QTest::addColumn<QString>("refusal");   // the start of the message; empty: taken over

    QTest::newRow("none") << QByteArray() << -1 << QString();
    QTest::newRow("this computer, running") << lockOf(self, host, now) << 0 << "Outra exportação está gravando";
    QTest::newRow("this computer, process ended") << lockOf(endedPid(), host, now) << 0 << QString();
    QTest::newRow("this computer, taken before it restarted")
        << lockOf(self, host, bootTime().addSecs(-60)) << 0 << QString();
    // The id now belongs to a process (this test) that started after the lock was taken.
    QTest::newRow("this computer, id reused") << lockOf(self, host, bootTime().addSecs(10)) << 0 << QString();
    QTest::newRow("another computer, recent") << lockOf(4242, "CONTABIL-02", now.addSecs(-3600)) << 0 << "A pasta \"";
    QTest::newRow("another computer, older than any run")
        << lockOf(4242, "CONTABIL-02", now.addSecs(-13 * 3600)) << 0 << QString();
    QTest::newRow("empty, just created") << QByteArray("") << 0 << "Não é possível saber";
    QTest::newRow("empty, left behind") << QByteArray("") << 600 << QString();
    QTest::newRow("garbled, left behind") << QByteArray("\x01\x02lixo") << 600 << QString();
    QTest::newRow("earlier version's lock, process ended")
        << QStringLiteral("%1\nrozov\n%2\n").arg(endedPid()).arg(host).toUtf8() << 0 << QString();
    QTest::newRow("earlier version's lock, running")
        << QStringLiteral("%1\nrozov\n%2\n").arg(self).arg(host).toUtf8() << 0 << "Outra exportação está gravando";
}

void TstFolderLock::foundInTheFolder()
{
    QFETCH(QByteArray, content);
    QFETCH(int, ageSecs);
    QFETCH(QString, refusal);

    QTemporaryDir dir;
    const QString file = FolderLock::fileName(dir.path());
    if (ageSecs >= 0) {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
        f.flush();   // before the time is set, or the write would stamp it anew
        f.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-ageSecs), QFileDevice::FileModificationTime);
        f.close();
    }

    if (!refusal.isEmpty()) {
        QString message;
        try {
            FolderLock lock(dir.path());
        } catch (const ErroArquivo &e) {
            message = e.mensagem();
        }
        QVERIFY2(message.startsWith(refusal), qPrintable(message));
        QVERIFY2(message.contains(QDir::toNativeSeparators(dir.path())), qPrintable(message));
        // Where it cannot be told, the user learns which file to delete.
        if (!message.startsWith(QStringLiteral("Outra exportação")))
            QVERIFY2(message.contains(QStringLiteral("apague o arquivo \"%1\"").arg(QDir::toNativeSeparators(file))),
                     qPrintable(message));
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), content);   // left as it was
        return;
    }

    {
        FolderLock lock(dir.path());
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray mine = f.readAll();
        QVERIFY2(mine.startsWith(QStringLiteral("processo=%1\r\ncomputador=%2\r\ninicio=")
                                     .arg(QCoreApplication::applicationPid())
                                     .arg(QSysInfo::machineHostName())
                                     .toUtf8()),
                 mine.constData());
        // While it is held, a second run in the folder is refused.
        QVERIFY_THROWS_EXCEPTION(ErroArquivo, FolderLock{dir.path()});
    }
    QVERIFY(!QFile::exists(file));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

// Writes a file of the folder, as old as given.
static void writeFile(const QString &file, const QByteArray &content, int ageSecs)
{
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(content);
    f.flush();
    f.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-ageSecs), QFileDevice::FileModificationTime);
}

// "SAGRES.lock.remocao" marks the removal of a dead lock for the instant it lasts. One left behind by a starter
// that died holding it is taken over as a lock left behind is.
void TstFolderLock::removalMarkerLeftBehind_data()
{
    const QString host = QSysInfo::machineHostName();
    const qint64 self = QCoreApplication::applicationPid();
    const QDateTime now = QDateTime::currentDateTimeUtc();
    QTest::addColumn<QByteArray>("marker");
    QTest::addColumn<int>("ageSecs");
    QTest::addColumn<bool>("taken");
    QTest::newRow("this computer, process ended") << lockOf(endedPid(), host, now) << 0 << true;
    QTest::newRow("empty, left behind") << QByteArray() << 600 << true;
    QTest::newRow("this computer, running, old") << lockOf(self, host, now.addSecs(-600)) << 600 << true;
    QTest::newRow("another computer, old") << lockOf(4242, "CONTABIL-02", now.addSecs(-600)) << 600 << true;
    QTest::newRow("this computer, running, just written") << lockOf(self, host, now) << 0 << false;
    QTest::newRow("another computer, just written") << lockOf(4242, "CONTABIL-02", now) << 0 << false;
}

void TstFolderLock::removalMarkerLeftBehind()
{
    QFETCH(QByteArray, marker);
    QFETCH(int, ageSecs);
    QFETCH(bool, taken);
    QTemporaryDir dir;
    const QString lock = FolderLock::fileName(dir.path());
    const QString markerFile = lock + QStringLiteral(".remocao");
    writeFile(lock, lockOf(endedPid(), QSysInfo::machineHostName(), QDateTime::currentDateTimeUtc()), 0);
    writeFile(markerFile, marker, ageSecs);

    if (!taken) {
        // Its holder may be removing the dead lock right now: the folder is refused, naming the marker.
        QString message;
        try {
            FolderLock held(dir.path());
        } catch (const ErroArquivo &e) {
            message = e.mensagem();
        }
        QVERIFY2(message.contains(QStringLiteral("apague o arquivo \"%1\"").arg(QDir::toNativeSeparators(markerFile))),
                 qPrintable(message));
        QVERIFY(QFile::exists(markerFile));
        return;
    }
    {
        FolderLock held(dir.path());
        QVERIFY(!QFile::exists(markerFile));
        QVERIFY_THROWS_EXCEPTION(ErroArquivo, FolderLock{dir.path()});
    }
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

void TstFolderLock::twoStartersOnADeadLock_data()
{
    QTest::addColumn<bool>("markerLeftBehind");
    QTest::newRow("dead lock") << false;
    QTest::newRow("dead lock and a removal marker left behind") << true;
}

void TstFolderLock::twoStartersOnADeadLock()
{
    // Starters that all find the same dead lock: exactly one of them gets the folder.
    QFETCH(bool, markerLeftBehind);
    QTemporaryDir dir;
    QFile f(FolderLock::fileName(dir.path()));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(lockOf(endedPid(), QSysInfo::machineHostName(), QDateTime::currentDateTimeUtc()));
    f.close();
    if (markerLeftBehind)
        writeFile(f.fileName() + QStringLiteral(".remocao"),
                  lockOf(endedPid(), QSysInfo::machineHostName(), QDateTime::currentDateTimeUtc()), 0);

    constexpr int kStarters = 8;
    std::atomic<int> ready{0};
    std::atomic<int> taken{0};
    std::atomic<int> refused{0};
    QSemaphore done;
    std::vector<std::thread> starters;
    for (int i = 0; i < kStarters; ++i)
        starters.emplace_back([&] {
            ++ready;
            while (ready < kStarters) { }
            std::unique_ptr<FolderLock> lock;
            try {
                lock = std::make_unique<FolderLock>(dir.path());
                ++taken;
            } catch (const ErroArquivo &) {
                ++refused;
            }
            done.release();
            done.acquire(kStarters);   // hold the folder until every starter has tried
            done.release(kStarters);
        });
    for (auto &t : starters)
        t.join();
    QCOMPARE(taken.load(), 1);
    QCOMPARE(refused.load(), kStarters - 1);
    QVERIFY(!QFile::exists(FolderLock::fileName(dir.path())));
}

QTEST_MAIN(TstFolderLock)
#include "tst_folder_lock.moc"
