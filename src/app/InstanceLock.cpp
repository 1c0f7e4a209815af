#include "app/InstanceLock.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>
#include <limits>

namespace app {

namespace {
QString lockPath(const QString& settingsPath) {
    // The user's runtime folder where the session has one, else the
    // temporary folder.
    QString folder;
    if (qEnvironmentVariableIsSet("XDG_RUNTIME_DIR"))
        folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty()) folder = QDir::tempPath();
    const QByteArray key =
        QCryptographicHash::hash(QFileInfo(settingsPath).absoluteFilePath().toUtf8(),
                                 QCryptographicHash::Sha1)
            .toHex()
            .left(16);
    return QDir(folder).filePath(QStringLiteral("lanetally-%1.lock").arg(QLatin1String(key)));
}
}  // namespace

InstanceLock::InstanceLock(const QString& settingsPath)
    : path_(lockPath(settingsPath)), file_(std::make_unique<QLockFile>(path_)) {
    // Held for the whole run: only a holder that is gone (seen by its
    // process id) makes it stale, never its age.
    file_->setStaleLockTime(std::numeric_limits<int>::max());
}

InstanceLock::~InstanceLock() = default;

bool InstanceLock::acquire() {
    if (file_->isLocked()) return true;
    if (file_->tryLock(0)) return true;
    // A lock file that cannot be made (no runtime folder) must not keep the
    // application from running: only another running copy does.
    return file_->error() != QLockFile::LockFailedError;
}

}  // namespace app
