#pragma once

#include <QDateTime>
#include <QString>

namespace sagres {

// One export at a time in an output folder: the file "SAGRES.lock" in it names the run that writes there
// (its process, computer and start). A lock left behind by a run that is gone (its process ended, the computer
// restarted, or it is older than any run lasts) is taken over; where it cannot be told whether the holder
// still runs, the folder is refused with a message that names the file the user may delete.
class FolderLock {
public:
    // Takes the folder or throws ErroArquivo with the message to show.
    explicit FolderLock(const QString &folder);
    // Removes the lock, when it is still this run's.
    ~FolderLock();
    FolderLock(const FolderLock &) = delete;
    FolderLock &operator=(const FolderLock &) = delete;

    static QString fileName(const QString &folder);

    // What a lock file says, as read by another starter.
    struct Holder {
        qint64 pid = 0;
        QString host;
        QDateTime start;   // UTC
    };
    enum class State { Live, Dead, Unknown };
    // How a lock's holder stands: this computer asks its process table, another computer is trusted until
    // the lock is older than any run lasts.
    static State judge(const Holder &holder, const QDateTime &now);

private:
    QString m_file;
    QByteArray m_content;   // what this run wrote: the lock is removed only while it still holds that
};

}
