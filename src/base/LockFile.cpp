#include "base/LockFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QList>
#include <QSysInfo>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include "base/Excerpt.h"
#include "base/SafeFile.h"

namespace base {

namespace {

QByteArray native(const QString& path) {
    return QFile::encodeName(path);
}

QString systemMessage(int err) {
    return QString::fromLocal8Bit(std::strerror(err));
}

// What the lock file says of its holder: the process id, the program and the
// host, one a line.
QByteArray holderLines() {
#ifdef __GLIBC__
    const QByteArray program(program_invocation_short_name);
#else
    const QByteArray program("?");
#endif
    return QByteArray::number(static_cast<qint64>(::getpid())) + '\n' + program + '\n' +
           QSysInfo::machineHostName().toUtf8() + '\n';
}

// Opens the lock file, making it when it is not there; one that cannot be
// written (another user's, in a shared folder) is locked through a
// descriptor for reading. -1 with errno set when it cannot be opened.
int openLockFile(const QByteArray& path, bool* writable) {
    constexpr int kFlags = O_CLOEXEC | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK;
    int fd;
    do {
        fd = ::open(path.constData(), O_RDWR | O_CREAT | kFlags, 0666);
    } while (fd < 0 && errno == EINTR);
    *writable = fd >= 0;
    if (fd < 0 && (errno == EACCES || errno == EROFS)) {
        const int err = errno;
        do {
            fd = ::open(path.constData(), O_RDONLY | kFlags);
        } while (fd < 0 && errno == EINTR);
        if (fd < 0) errno = err;
    }
    return fd;
}

bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

}  // namespace

LockFile::LockFile(const QString& path) : path_(path) {}

LockFile::~LockFile() {
    unlock();
}

LockFile::Outcome LockFile::lock(int waitMs) {
    if (fd_ >= 0) return Outcome::Locked;
    error_.clear();
    const QByteArray path = native(path_);
    QElapsedTimer waited;
    waited.start();
    std::chrono::milliseconds pause(2);
    // Each round opens the name afresh: a holder removes the file when it
    // lets the lock go, and the lock of a removed file keeps nobody out.
    for (int round = 0;; ++round) {
        bool writable = false;
        const int fd = openLockFile(path, &writable);
        if (fd < 0) {
            error_ = QStringLiteral("cannot make the lock file: ") + systemMessage(errno);
            return Outcome::Failed;
        }
        struct stat held {};
        const bool looked = ::fstat(fd, &held) == 0;
        if (!looked || !S_ISREG(held.st_mode)) {
            error_ = QStringLiteral("cannot use the lock file: ") +
                     (looked ? QStringLiteral("not a regular file") : systemMessage(errno));
            ::close(fd);
            return Outcome::Failed;
        }
        bool locked = false;
        for (;;) {
            if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
                locked = true;
                break;
            }
            if (errno == EINTR) continue;
            if (errno != EWOULDBLOCK) {
                const int err = errno;
                ::close(fd);
                error_ = QStringLiteral("cannot lock the lock file: ") + systemMessage(err);
                return Outcome::Failed;
            }
            const qint64 left = waitMs - waited.elapsed();
            if (left <= 0) break;
            std::this_thread::sleep_for(std::min(pause, std::chrono::milliseconds(left)));
            pause = std::min(pause * 2, std::chrono::milliseconds(50));
        }
        if (!locked) {
            ::close(fd);
            const QString holder = lockHolder(path_);
            error_ = QStringLiteral("another program is writing in this folder");
            if (!holder.isEmpty()) error_ += QStringLiteral(" (") + holder + u')';
            return Outcome::Busy;
        }
        // Locked; but is it still the file of that name?
        struct stat named {};
        if (::lstat(path.constData(), &named) == 0 && sameFile(named, held)) {
            fd_ = fd;
            if (writable) {
                const QByteArray lines = holderLines();
                // Only the message reads it: a write that fails costs nothing.
                if (::ftruncate(fd_, 0) == 0) {
                    [[maybe_unused]] const ssize_t n =
                        ::pwrite(fd_, lines.constData(), static_cast<size_t>(lines.size()), 0);
                }
            }
            return Outcome::Locked;
        }
        // Its holder removed it before we got the lock: the name is free
        // again, or someone else's by now.
        ::close(fd);
        if (round >= 1000) {
            error_ = QStringLiteral(
                "cannot lock the lock file: it is made and removed again "
                "and again");
            return Outcome::Failed;
        }
    }
}

void LockFile::unlock() {
    if (fd_ < 0) return;
    // Removed while still held, and only when the name leads to this file:
    // a waiter that locks the removed file sees that and opens the name
    // again.
    const QByteArray path = native(path_);
    struct stat held {};
    struct stat named {};
    if (::fstat(fd_, &held) == 0 && ::lstat(path.constData(), &named) == 0 && sameFile(held, named))
        ::unlink(path.constData());
    ::flock(fd_, LOCK_UN);
    ::close(fd_);
    fd_ = -1;
}

QString lockHolder(const QString& path) {
    QByteArray bytes;
    if (!safefile::readWholeFile(path, 4096, &bytes).ok()) return {};
    const QList<QByteArray> lines = bytes.split('\n');
    if (lines.size() < 3) return {};
    bool isNumber = false;
    const qint64 pid = lines[0].trimmed().toLongLong(&isNumber);
    if (!isNumber || pid <= 0) return {};
    // Anyone may have written the file: what it says is shown printable.
    const QString program = excerptOfText(QString::fromUtf8(lines[1].trimmed()));
    const QString host = excerptOfText(QString::fromUtf8(lines[2].trimmed()));
    QString holder = (program.isEmpty() ? QStringLiteral("a program") : program) +
                     QStringLiteral(", process ") + QString::number(pid);
    if (!host.isEmpty()) holder += QStringLiteral(" on ") + host;
    return holder;
}

}  // namespace base
