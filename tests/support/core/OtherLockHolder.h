#pragma once

#include <QProcess>
#include <QString>

// Another process holding the kernel's lock on a lock file, as a running
// copy of the program would: util-linux's flock, which takes the lock and
// then keeps it while its command runs. The command is started with the
// lock's descriptor closed, so that once flock itself is killed nothing
// holds the lock any more.
class OtherLockHolder {
  public:
    OtherLockHolder() = default;
    ~OtherLockHolder();
    OtherLockHolder(const OtherLockHolder&) = delete;
    OtherLockHolder& operator=(const OtherLockHolder&) = delete;

    // True once the lock is held: flock has taken it and its command runs
    // without the descriptor.
    bool hold(const QString& lockPath);
    // The process that holds the lock.
    qint64 processId() const { return flock_.processId(); }
    // Kills the holder and waits for its end; the lock is free on return.
    void kill();

  private:
    QProcess flock_;
    qint64 command_ = 0;
};
