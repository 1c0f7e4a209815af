#include "base/FolderLock.h"

#include <QDir>
#include <QFileInfo>
#include <map>
#include <memory>

#include "base/LockFile.h"

namespace base {

namespace {

// The locks this process holds, by path, with the number of holders: the
// kernel's lock belongs to one open lock file, which every holder in the
// process shares.
struct Held {
    std::unique_ptr<LockFile> file;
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

}  // namespace

namespace {
// One name for one folder, however it is reached (through a link, say): the
// holders in this process share the lock by it.
QString lockPathIn(const QString& folder) {
    const QString real = QFileInfo(folder).canonicalFilePath();
    return QDir(real.isEmpty() ? folder : real).filePath(QStringLiteral(".lanetally.lock"));
}
}  // namespace

FolderLock::FolderLock(const QString& folder) : path_(lockPathIn(folder)) {}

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
        h.file = std::make_unique<LockFile>(path_);
        // A holder that ended, however it ended, holds nothing: the kernel
        // let its lock go. A live one may hold the lock while its user
        // answers a question, however long that takes.
        const LockFile::Outcome outcome = h.file->lock(waitMs);
        if (outcome != LockFile::Outcome::Locked) {
            error_ = h.file->error();
            busy_ = outcome == LockFile::Outcome::Busy;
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
