#include "base/FolderLock.h"

#include <QDir>
#include <QLockFile>
#include <limits>
#include <map>
#include <memory>

namespace base {

namespace {

// The locks this process holds, by path, with the number of holders.
struct Held {
    std::unique_ptr<QLockFile> file;
    int holders = 0;
};

std::map<QString, Held>& held() {
    static std::map<QString, Held> locks;
    return locks;
}

int& defaultWait() {
    static int ms = FolderLock::kDefaultWaitMs;
    return ms;
}

QString describe(QLockFile::LockError error) {
    switch (error) {
        case QLockFile::NoError:
            return {};
        case QLockFile::LockFailedError:
            return QStringLiteral("another program is writing in this folder");
        case QLockFile::PermissionError:
            return QStringLiteral("cannot make the lock file (no permission, or the disk is full)");
        case QLockFile::UnknownError:
            break;
    }
    return QStringLiteral("cannot make the lock file");
}

}  // namespace

FolderLock::FolderLock(const QString& folder)
    : path_(QDir(folder).filePath(QStringLiteral(".lanetally.lock"))) {}

FolderLock::~FolderLock() {
    unlock();
}

void FolderLock::setDefaultWait(int ms) {
    defaultWait() = ms;
}

bool FolderLock::lock(int waitMs) {
    if (locked_) return true;
    if (waitMs < 0) waitMs = defaultWait();
    Held& h = held()[path_];
    if (h.holders == 0) {
        h.file = std::make_unique<QLockFile>(path_);
        // A holder that is gone is seen at once by its process id; a live
        // one may hold the lock while its user answers a question, however
        // long that takes.
        h.file->setStaleLockTime(std::numeric_limits<int>::max());
        if (!h.file->tryLock(waitMs)) {
            error_ = describe(h.file->error());
            busy_ = h.file->error() == QLockFile::LockFailedError;
            held().erase(path_);
            return false;
        }
    }
    ++h.holders;
    locked_ = true;
    busy_ = false;
    error_.clear();
    return true;
}

void FolderLock::unlock() {
    if (!locked_) return;
    locked_ = false;
    auto it = held().find(path_);
    if (it == held().end()) return;
    if (--it->second.holders == 0) {
        it->second.file->unlock();
        held().erase(it);
    }
}

}  // namespace base
