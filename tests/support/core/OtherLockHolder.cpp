#include "OtherLockHolder.h"

#include <signal.h>

#include <QStringList>

OtherLockHolder::~OtherLockHolder() {
    kill();
}

bool OtherLockHolder::hold(const QString& lockPath) {
    // flock forks its command only once it holds the lock, and the command
    // (with -o) runs without the lock's descriptor: the line it prints says
    // both are so.
    flock_.start(QStringLiteral("flock"),
                 {QStringLiteral("-o"), lockPath, QStringLiteral("sh"), QStringLiteral("-c"),
                  QStringLiteral("echo $$; exec sleep 30")});
    if (!flock_.waitForStarted()) return false;
    while (!flock_.canReadLine()) {
        if (!flock_.waitForReadyRead(10000)) return false;
    }
    bool isNumber = false;
    command_ = flock_.readLine().trimmed().toLongLong(&isNumber);
    if (!isNumber) command_ = 0;
    return isNumber;
}

void OtherLockHolder::kill() {
    if (flock_.state() != QProcess::NotRunning) {
        flock_.kill();
        flock_.waitForFinished();
    }
    if (command_ > 0) ::kill(static_cast<pid_t>(command_), SIGKILL);
    command_ = 0;
}
