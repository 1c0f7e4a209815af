#pragma once

#include <QString>

namespace base {

// One writer at a time in a folder: a lock file (".lanetally.lock") held
// around every read-modify-write of a file there, by the application and by
// any command-line writer. The lock is the kernel's, on the open lock file
// (see base::LockFile): it ends with its holder however the holder ends, so
// a lock file that a killed process left behind keeps nobody out. Within one
// process the lock is shared: a caller that holds it may lock again (an
// operation that reads and then writes through helpers that lock for
// themselves).
class FolderLock {
  public:
    static constexpr int kDefaultWaitMs = 10000;

    explicit FolderLock(const QString& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // Waits up to `waitMs` (the default wait when negative) for the lock;
    // false when another process holds it that long, or the lock file cannot
    // be made (see error()).
    bool lock(int waitMs = -1);
    // How long lock() waits by default (tests shorten it).
    static void setDefaultWait(int ms);
    void unlock();
    // Whether the lock failed because another process holds it (and not
    // because the lock file could not be made: a folder that is missing or
    // read-only, where no other writer can be either).
    bool busy() const { return busy_; }
    // Why the lock was not taken, in plain words; when another process
    // holds it, who that is where the lock file says so.
    QString error() const { return error_; }
    QString path() const { return path_; }

  private:
    QString path_;
    bool locked_ = false;
    bool busy_ = false;
    QString error_;
};

}  // namespace base
