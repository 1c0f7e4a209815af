#include "app/InstanceLock.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "base/LockFile.h"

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
    : path_(lockPath(settingsPath)), file_(std::make_unique<base::LockFile>(path_)) {}

InstanceLock::~InstanceLock() = default;

bool InstanceLock::acquire() {
    // A lock file that cannot be made (no runtime folder) must not keep the
    // application from running: only another running copy does.
    return file_->lock(0) != base::LockFile::Outcome::Busy;
}

}  // namespace app
