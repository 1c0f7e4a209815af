#pragma once

#include <QString>

namespace base {

// A lock held through the operating system on an open lock file (flock(2)):
// the kernel releases it when its holder ends, however it ends, so a lock
// file that a killed or crashed process left behind, empty or not, never
// keeps anyone out. What the file holds (the holder's process id, program
// and host) serves only to name the holder in a message.
//
// The lock file is removed on release, while the lock is still held; a
// waiter that then gets the lock of the removed file sees that the name no
// longer leads to it and opens the name again. A lock is one per process and
// file: a second LockFile of the same file in the same process waits for the
// first like any other process (base::FolderLock shares one within a
// process).
class LockFile {
  public:
    enum class Outcome {
        Locked,  // held now
        Busy,    // another holder kept it for the whole wait
        Failed,  // the lock file cannot be made or opened (see error())
    };

    explicit LockFile(const QString& path);
    ~LockFile();
    LockFile(const LockFile&) = delete;
    LockFile& operator=(const LockFile&) = delete;

    // Takes the lock, waiting up to `waitMs` for another holder to let it go.
    Outcome lock(int waitMs);
    // Releases the lock and removes the lock file.
    void unlock();
    bool isLocked() const { return fd_ >= 0; }
    // Why the lock was not taken, in plain words; for Busy, who holds it
    // where the lock file says so.
    QString error() const { return error_; }
    QString path() const { return path_; }

  private:
    QString path_;
    int fd_ = -1;
    QString error_;
};

// The holder that the lock file at `path` names: "PROGRAM, process PID on
// HOST"; empty when the file names none (being written, or left empty).
QString lockHolder(const QString& path);

}  // namespace base
