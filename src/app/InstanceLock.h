#pragma once

#include <QString>
#include <memory>

namespace base {
class LockFile;
}  // namespace base

namespace app {

// One running copy of the application per settings file: a lock file in the
// user's runtime folder, named after the settings file, held for the whole
// run through the kernel's lock on it (see base::LockFile). A copy started
// with other settings (a test's own temporary settings, say) runs beside it.
// A copy that ended, however it ended, holds nothing: the lock file it left
// behind, empty or not, keeps no later start out.
class InstanceLock {
  public:
    explicit InstanceLock(const QString& settingsPath);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // False when another running copy holds the lock.
    bool acquire();
    QString path() const { return path_; }

  private:
    QString path_;
    std::unique_ptr<base::LockFile> file_;
};

namespace instancetext {
inline const QString kAlreadyRunning = QStringLiteral(
    "Lanetally　Managerは既に起動しています。\n同じ環境設定で二つ同時に起動することはできません。");
}  // namespace instancetext

}  // namespace app
