#include "results/ResultsFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cerrno>
#include <cstring>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

bool allowed(const SaveStepCheck& check, SaveStep step) {
    return !check || check(step);
}

// A name beside `path` that no file has yet.
QString freeNameBeside(const QString& path, const QString& tag) {
    for (int i = 0;; ++i) {
        const QString name = path + tag + QString::number(i);
        if (!QFileInfo::exists(name)) return name;
    }
}

// Writes `bytes` to a new temporary file in `folder`, flushed to disk; the
// file's name, or empty when that failed.
QString writeTemporary(const QString& folder, const QString& baseName, const QByteArray& bytes,
                       const SaveStepCheck& check) {
    if (!allowed(check, SaveStep::WriteTemporary)) return {};
    QTemporaryFile file(folder + QDir::separator() + baseName + QStringLiteral(".XXXXXX.tmp"));
    file.setAutoRemove(false);
    if (!file.open()) return {};
    const QString name = file.fileName();
    // A temporary file is private to its owner; the results file is not.
    const QFileInfo target(folder + QDir::separator() + baseName);
    file.setPermissions(target.exists() ? target.permissions()
                                        : QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                              QFileDevice::ReadGroup | QFileDevice::ReadOther);
    bool ok = file.write(bytes) == bytes.size() && file.flush();
#ifdef Q_OS_UNIX
    ok = ok && ::fsync(file.handle()) == 0;
#endif
    file.close();
    ok = ok && file.error() == QFileDevice::NoError;
    if (!ok) {
        QFile::remove(name);
        return {};
    }
    return name;
}

// Moves a file to a name that does not exist yet.
bool moveFile(const QString& from, const QString& to) {
    return QFile::rename(from, to);
}

// The results file turned into the backup, the previous backup kept aside
// until commit() so that rollback() can put both back.
class BackupRotation {
  public:
    BackupRotation(const QString& path, const SaveStepCheck& check)
        : path_(path), backup_(BackupPath(path)), check_(check) {}

    bool take() {
        if (QFileInfo::exists(backup_)) {
            const QString aside = freeNameBeside(backup_, QStringLiteral(".prev"));
            if (!allowed(check_, SaveStep::SetBackupAside) || !moveFile(backup_, aside))
                return false;
            aside_ = aside;
        }
        if (QFileInfo::exists(path_)) {
            if (!allowed(check_, SaveStep::MoveToBackup) || !moveFile(path_, backup_)) {
                rollback();
                return false;
            }
            moved_ = true;
        }
        return true;
    }

    void rollback() {
        if (moved_) moveFile(backup_, path_);
        if (!aside_.isEmpty()) moveFile(aside_, backup_);
        moved_ = false;
        aside_.clear();
    }

    void commit() {
        if (!aside_.isEmpty()) QFile::remove(aside_);
        aside_.clear();
        moved_ = false;
    }

  private:
    QString path_;
    QString backup_;
    SaveStepCheck check_;
    QString aside_;
    bool moved_ = false;
};

}  // namespace

QString BackupPath(const QString& dataFilePath) {
    return dataFilePath.left(std::max<qsizetype>(0, dataFilePath.size() - 4)) +
           QStringLiteral(".BAK");
}

ResultsError ClassifyOpenError(int err, bool folderExists) {
    switch (err) {
        case ENOENT:
            return folderExists ? ResultsError::NotFound : ResultsError::PathOrAccess;
        case ENOTDIR:
        case EACCES:
        case EPERM:
        case EISDIR:
        case ELOOP:
            return ResultsError::PathOrAccess;
        case ENAMETOOLONG:
        case EINVAL:
        case EILSEQ:
            return ResultsError::InvalidName;
        case ENXIO:
        case ENODEV:
            return ResultsError::DeviceNotAvailable;
#ifdef ENOMEDIUM
        case ENOMEDIUM:
#endif
        case EIO:
        case EAGAIN:
            return ResultsError::DriveNotReady;
        default:
            return ResultsError::Unreadable;
    }
}

ResultsProblem ReadResultsBytes(const QString& path, QByteArray* data) {
    const QFileInfo info(path);
    if (path.isEmpty() || path.contains(QChar(0)) || info.fileName().isEmpty())
        return {ResultsError::InvalidName, 0, QStringLiteral("not a valid file name")};
    QFile file;
#ifdef Q_OS_UNIX
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        const int err = errno;
        return {ClassifyOpenError(err, QFileInfo(info.absolutePath()).isDir()), 0,
                QString::fromLocal8Bit(std::strerror(err))};
    }
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd);
        return {ResultsError::PathOrAccess, 0, QStringLiteral("is a folder")};
    }
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return {ResultsError::Unreadable, 0, file.errorString()};
    }
#else
    file.setFileName(path);
    if (!file.open(QIODevice::ReadOnly)) {
        const ResultsError kind =
            !info.exists() ? ClassifyOpenError(ENOENT, QFileInfo(info.absolutePath()).isDir())
                           : ResultsError::PathOrAccess;
        return {kind, 0, file.errorString()};
    }
#endif
    *data = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return {ResultsError::Unreadable, 0, file.errorString()};
    return {};
}

ParsedResults ReadResultsData(const QString& path, ResultsStore& store) {
    QByteArray data;
    ParsedResults result;
    result.problem = ReadResultsBytes(path, &data);
    if (!result.problem.ok()) {
        store.RecordCount = 0;
        store.partial = true;
        store.cutAtCapacity = false;
        return result;
    }
    const ResultsFileStamp stamp = StampResultsFile(path);
    ParsedResults parsed = ParseResultsData(data, store);
    store.source = stamp;
    return parsed;
}

ResultsFileStamp StampResultsFile(const QString& path) {
    ResultsFileStamp stamp;
    stamp.path = path.toStdString();
#ifdef Q_OS_UNIX
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) return stamp;
    stamp.exists = true;
    stamp.size = static_cast<int64_t>(st.st_size);
    stamp.modifiedNs = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    stamp.device = static_cast<uint64_t>(st.st_dev);
    stamp.inode = static_cast<uint64_t>(st.st_ino);
#else
    const QFileInfo info(path);
    if (!info.exists()) return stamp;
    stamp.exists = true;
    stamp.size = info.size();
    stamp.modifiedNs = info.lastModified().toMSecsSinceEpoch() * 1000000;
#endif
    return stamp;
}

bool SourceUnchanged(const QString& path, const ResultsStore& store) {
    if (!store.source || store.source->path != path.toStdString()) return true;
    return StampResultsFile(path) == *store.source;
}

ResultsError WriteResultsFile(const QString& path, const ResultsStore& store,
                              const SaveStepCheck& check) {
    if (store.partial)
        return store.cutAtCapacity ? ResultsError::StoreFull : ResultsError::NoAccess;
    if (store.RecordCount > store.MaxData()) return ResultsError::StoreFull;
    // An entry the reader would refuse is never written.
    if (store.RecordCount < 0) return ResultsError::NoAccess;
    for (int i = 0; i < store.RecordCount; ++i) {
        const int games = store.at(i).gameCount;
        if (games < 0 || games > kMaxEntryGames) return ResultsError::NoAccess;
    }
    const QFileInfo info(path);
    if (path.isEmpty() || info.fileName().isEmpty()) return ResultsError::NoAccess;

    const QString temporary =
        writeTemporary(info.absolutePath(), info.fileName(), FormatResultsData(store), check);
    if (temporary.isEmpty()) return ResultsError::NoAccess;
    BackupRotation backup(path, check);
    if (!backup.take()) {
        QFile::remove(temporary);
        return ResultsError::NoAccess;
    }
    if (!allowed(check, SaveStep::MoveIntoPlace) || !moveFile(temporary, path)) {
        backup.rollback();
        QFile::remove(temporary);
        return ResultsError::NoAccess;
    }
    backup.commit();
    return ResultsError::None;
}

bool BackupResultsFile(const QString& dataFilePath) {
    BackupRotation backup(dataFilePath, {});
    if (!backup.take()) return false;
    backup.commit();
    return true;
}

QString FindBackup(const QString& dataFilePath) {
    const QString exact = BackupPath(dataFilePath);
    const QFileInfo info(exact);
    if (info.isFile()) return exact;
    const QDir folder = info.absoluteDir();
    const QStringList names = folder.entryList(QDir::Files | QDir::Hidden);
    for (const QString& name : names) {
        if (name.compare(info.fileName(), Qt::CaseInsensitive) == 0) return folder.filePath(name);
    }
    return {};
}

ResultsError RestoreResultsBackup(const QString& dataFilePath, const SaveStepCheck& check) {
    const QString backup = FindBackup(dataFilePath);
    if (backup.isEmpty()) return ResultsError::NotFound;
    QFile source(backup);
    if (!source.open(QIODevice::ReadOnly)) return ResultsError::NoAccess;
    const QByteArray bytes = source.readAll();
    if (source.error() != QFileDevice::NoError) return ResultsError::NoAccess;
    source.close();

    const QFileInfo info(dataFilePath);
    const QString temporary = writeTemporary(info.absolutePath(), info.fileName(), bytes, check);
    if (temporary.isEmpty()) return ResultsError::NoAccess;
    // The file in use moves aside until the restored copy stands in its place.
    QString aside;
    if (QFileInfo::exists(dataFilePath)) {
        aside = freeNameBeside(dataFilePath, QStringLiteral(".prev"));
        if (!allowed(check, SaveStep::MoveToBackup) || !moveFile(dataFilePath, aside)) {
            QFile::remove(temporary);
            return ResultsError::NoAccess;
        }
    }
    if (!allowed(check, SaveStep::MoveIntoPlace) || !moveFile(temporary, dataFilePath)) {
        if (!aside.isEmpty()) moveFile(aside, dataFilePath);
        QFile::remove(temporary);
        return ResultsError::NoAccess;
    }
    if (!aside.isEmpty()) QFile::remove(aside);
    return ResultsError::None;
}
