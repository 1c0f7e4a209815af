#include "base/SafeFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "base/LargePages.h"

namespace base {

namespace safefile {

namespace {

QByteArray native(const QString& path) {
    return QFile::encodeName(path);
}

QString systemMessage(int err) {
    return QString::fromLocal8Bit(std::strerror(err));
}

// Closes a descriptor on every way out.
class Descriptor {
  public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    int get() const { return fd_; }
    // Closes now; false (errno set) when the close reported an error, which
    // for a written file means its data may not have reached the disk.
    bool close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

  private:
    int fd_;
};

bool writeAll(int fd, const char* data, qint64 size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, static_cast<size_t>(std::min<qint64>(size, 1 << 30)));
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) {
            errno = EIO;
            return false;
        }
        data += n;
        size -= n;
    }
    return true;
}

// Temporary names: ".~", the file's name (cut to keep within the name
// limit), the process id, six random letters or digits, ".lanetally-tmp".
// The process id tells a leftover of a finished process from a file that a
// running one is still writing.
const QString kTemporarySuffix = QStringLiteral(".lanetally-tmp");

const QRegularExpression& temporaryPattern() {
    static const QRegularExpression pattern(
        QStringLiteral("^\\.~.*\\.([0-9]{1,10})\\.[A-Za-z0-9]{6}\\.lanetally-tmp$"),
        QRegularExpression::DotMatchesEverythingOption);
    return pattern;
}

QString temporaryPath(const QString& folder, const QString& fileName) {
    static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString random;
    for (int i = 0; i < 6; ++i)
        random += QLatin1Char(kLetters[QRandomGenerator::global()->bounded(62)]);
    return folder + QStringLiteral("/.~") + fileName.left(100) + u'.' +
           QString::number(::getpid()) + u'.' + random + kTemporarySuffix;
}

// Creates a new temporary file beside the file; the descriptor, or -1 with
// errno set.
int createTemporary(const QString& folder, const QString& fileName, mode_t mode, QString* path) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        *path = temporaryPath(folder, fileName);
        const int fd = ::open(native(*path).constData(),
                              O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

void removeQuietly(const QString& path) {
    if (!path.isEmpty()) ::unlink(native(path).constData());
}

// Copies the file at `from` to a new temporary file and syncs it; its name,
// or empty (errno set).
QString copyToTemporary(const QString& from, const QString& folder, const QString& fileName) {
    Descriptor in(::open(native(from).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (in.get() < 0) return {};
    struct stat st {};
    if (::fstat(in.get(), &st) != 0) return {};
    if (!S_ISREG(st.st_mode)) {
        errno = EINVAL;
        return {};
    }
    QString path;
    Descriptor out(createTemporary(folder, fileName, st.st_mode & 0777, &path));
    if (out.get() < 0) return {};
    QByteArray buffer(1 << 16, Qt::Uninitialized);
    bool ok = true;
    for (;;) {
        const ssize_t n = ::read(in.get(), buffer.data(), static_cast<size_t>(buffer.size()));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ok = n == 0;
            break;
        }
        if (!writeAll(out.get(), buffer.constData(), n)) {
            ok = false;
            break;
        }
    }
    ok = ok && ::fsync(out.get()) == 0;
    ok = out.close() && ok;
    if (!ok) {
        const int err = errno;
        removeQuietly(path);
        errno = err;
        return {};
    }
    return path;
}

// A file system that cannot make a hard link says so with one of these.
bool linksUnsupported(int err) {
    return err == EPERM || err == EOPNOTSUPP || err == ENOTSUP || err == EMLINK || err == ENOSYS ||
           err == EXDEV;
}

// A second name for the file at `from`, beside it: a hard link, or a synced
// copy where links are not supported. Its name, or empty (errno set).
QString keepUnderTemporaryName(const QString& from, const QString& folder,
                               const QString& fileName) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString path = temporaryPath(folder, fileName);
        if (::linkat(AT_FDCWD, native(from).constData(), AT_FDCWD, native(path).constData(),
                     AT_SYMLINK_FOLLOW) == 0)
            return path;
        if (errno == EEXIST) continue;
        if (!linksUnsupported(errno)) return {};
        return copyToTemporary(from, folder, fileName);
    }
    errno = EEXIST;
    return {};
}

// Makes the renames in `folder` durable. A file system that cannot sync a
// folder says so with EINVAL; there is nothing more to do then.
bool syncFolder(const QString& folder) {
    Descriptor fd(::open(native(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() < 0) return false;
    if (::fsync(fd.get()) != 0 && errno != EINVAL && errno != EOPNOTSUPP && errno != ENOTSUP)
        return false;
    return fd.close() || errno == EINTR;
}

StepCheck& checkForAll() {
    static StepCheck check;
    return check;
}

bool allowed(const StepCheck& check, Step step) {
    if ((!check || check(step)) && (!checkForAll() || checkForAll()(step))) return true;
    errno = EIO;
    return false;
}

ReplaceResult failure(const QString& what, int err) {
    ReplaceResult r;
    r.error = what + QStringLiteral(": ") + systemMessage(err);
    r.err = err;
    return r;
}

// The folder part of a path, as written (no ".." taken away: the part before
// it may be a link).
QString folderOf(const QString& path) {
    const qsizetype slash = path.lastIndexOf(u'/');
    if (slash < 0) return QStringLiteral(".");
    return slash == 0 ? QStringLiteral("/") : path.left(slash);
}

// Where a name leads through symbolic links: the end of its chain of links.
struct LinkEnd {
    bool isLink = false;  // the name is a link
    bool exists = false;  // the end of the chain is there
    QString path;         // the end of the chain; the name itself when no link
};

// Follows the links of `path`; false (errno set) on a loop of links or a
// link that cannot be read.
bool followLinks(const QString& path, LinkEnd* end) {
    QString current = path;
    for (int hops = 0; hops <= 40; ++hops) {
        struct stat st {};
        const bool there = ::lstat(native(current).constData(), &st) == 0;
        const int err = errno;
        if (!there || !S_ISLNK(st.st_mode)) {
            end->isLink = hops > 0;
            end->exists = there;
            end->path = current;
            errno = err;
            return there || hops == 0 || err == ENOENT;
        }
        QByteArray text(4096, Qt::Uninitialized);
        const ssize_t n =
            ::readlink(native(current).constData(), text.data(), static_cast<size_t>(text.size()));
        if (n < 0) return false;
        if (n >= text.size()) {
            errno = ENAMETOOLONG;
            return false;
        }
        text.truncate(static_cast<qsizetype>(n));
        const QString to = QFile::decodeName(text);
        current = to.startsWith(u'/') ? to : folderOf(current) + u'/' + to;
    }
    errno = ELOOP;
    return false;
}

// The file a save of `path` writes: `path`, or where its links lead. For a
// link whose end is there, its canonical path. False, with *failed set, when
// the links cannot be followed, or lead nowhere and `mustExist`.
bool saveTarget(const QString& path, bool mustExist, QString* target, ReplaceResult* failed) {
    LinkEnd end;
    if (!followLinks(path, &end)) {
        *failed = failure(QStringLiteral("cannot follow the link"), errno);
        return false;
    }
    if (!end.isLink) {
        *target = path;
        return true;
    }
    if (!end.exists) {
        if (mustExist) {
            failed->error = QStringLiteral("a link to %1, which does not exist")
                                .arg(QDir::toNativeSeparators(end.path));
            failed->err = ENOENT;
            return false;
        }
        *target = end.path;
        return true;
    }
    char* real = ::realpath(native(path).constData(), nullptr);
    *target = real ? QFile::decodeName(real) : end.path;
    std::free(real);
    return true;
}

// Whether a process with this id is running (and may still be writing its
// temporary file). Our own process runs no save beside the one asking.
bool otherProcessRunning(qint64 pid) {
    if (pid <= 0 || pid > std::numeric_limits<pid_t>::max() || pid == ::getpid()) return false;
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

}  // namespace

void setStepCheckForAllReplacements(StepCheck check) {
    checkForAll() = std::move(check);
}

QString failureLine(const QString& path, const QString& reason) {
    return QDir::toNativeSeparators(path) + QStringLiteral(": ") + reason;
}

QString ReadResult::describe() const {
    switch (failure) {
        case ReadFailure::None:
            return {};
        case ReadFailure::Open:
        case ReadFailure::Read:
            return systemMessage(err);
        case ReadFailure::Folder:
            return QStringLiteral("is a folder");
        case ReadFailure::NotRegular:
            return QStringLiteral("not a regular file");
        case ReadFailure::TooLarge:
            return QStringLiteral("too large: %1 bytes, at most %2").arg(size).arg(limit);
    }
    return {};
}

namespace {

void resizeBuffer(QByteArray& data, qint64 size) {
    data.resize(static_cast<qsizetype>(size));
}

void resizeBuffer(LargeBlock& data, qint64 size) {
    data.resize(static_cast<std::size_t>(size));
}

// Sizes the buffer a read starts from. The memory of the caller's earlier
// read is used again when it is the caller's alone and large enough: a large
// block given back and taken anew is faulted in page by page on every read.
void startBuffer(QByteArray& data, qint64 size) {
    if (!data.isDetached() || data.capacity() < size) data = QByteArray();
    resizeBuffer(data, size);
}

void startBuffer(LargeBlock& data, qint64 size) {
    data = LargeBlock();
    resizeBuffer(data, size);
}

qint64 bufferSize(const QByteArray& data) {
    return data.size();
}

qint64 bufferSize(const LargeBlock& data) {
    return static_cast<qint64>(data.size());
}

template <typename Buffer>
ReadResult readWholeFileInto(const QString& path, qint64 maxBytes, Buffer* bytes) {
    Buffer data = std::move(*bytes);
    *bytes = Buffer();
    ReadResult r;
    // Without O_NONBLOCK, opening a named pipe waits for a writer.
    Descriptor fd(::open(native(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (fd.get() < 0) {
        r.failure = ReadFailure::Open;
        r.err = errno;
        return r;
    }
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) {
        r.failure = ReadFailure::Read;
        r.err = errno;
        return r;
    }
    if (S_ISDIR(st.st_mode)) {
        r.failure = ReadFailure::Folder;
        return r;
    }
    if (!S_ISREG(st.st_mode)) {
        r.failure = ReadFailure::NotRegular;
        return r;
    }
    r.limit = maxBytes;
    if (st.st_size > maxBytes) {
        r.failure = ReadFailure::TooLarge;
        r.size = st.st_size;
        return r;
    }
    // One byte more than the bound tells a file that grew past it.
    startBuffer(data, std::min<qint64>(st.st_size, maxBytes) + 1);
    qint64 done = 0;
    for (;;) {
        if (done == bufferSize(data)) {
            if (done > maxBytes) {
                r.failure = ReadFailure::TooLarge;
                r.size = done;
                return r;
            }
            resizeBuffer(data, std::min<qint64>(done * 2 + 4096, maxBytes + 1));
        }
        const ssize_t n =
            ::read(fd.get(), data.data() + done, static_cast<size_t>(bufferSize(data) - done));
        if (n < 0) {
            if (errno == EINTR) continue;
            r.failure = ReadFailure::Read;
            r.err = errno;
            return r;
        }
        if (n == 0) break;
        done += n;
    }
    resizeBuffer(data, done);
    *bytes = std::move(data);
    return r;
}

}  // namespace

ReadResult readWholeFile(const QString& path, qint64 maxBytes, QByteArray* bytes) {
    return readWholeFileInto(path, maxBytes, bytes);
}

ReadResult readWholeFile(const QString& path, qint64 maxBytes, LargeBlock* bytes) {
    return readWholeFileInto(path, maxBytes, bytes);
}

bool isTemporaryName(const QString& fileName) {
    return fileName.endsWith(kTemporarySuffix) && temporaryPattern().match(fileName).hasMatch();
}

void removeLeftoverTemporaries(const QString& folder) {
    DIR* dir = ::opendir(native(folder).constData());
    if (!dir) return;
    const int dirFd = ::dirfd(dir);
    while (const dirent* entry = ::readdir(dir)) {
        const QString name = QFile::decodeName(entry->d_name);
        if (!name.endsWith(kTemporarySuffix)) continue;
        const QRegularExpressionMatch match = temporaryPattern().match(name);
        if (!match.hasMatch() || otherProcessRunning(match.captured(1).toLongLong())) continue;
        struct stat st {};
        if (::fstatat(dirFd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode))
            continue;
        ::unlinkat(dirFd, entry->d_name, 0);
    }
    ::closedir(dir);
}

void removeLeftoverTemporariesOf(const QString& path) {
    if (path.isEmpty()) return;
    const QString folder = QFileInfo(path).absolutePath();
    removeLeftoverTemporaries(folder);
    LinkEnd end;
    if (followLinks(path, &end) && end.isLink) {
        const QString targetFolder = QFileInfo(end.path).absolutePath();
        if (targetFolder != folder) removeLeftoverTemporaries(targetFolder);
    }
}

ReplaceResult replaceFile(const QString& path, const QByteArray& bytes, const QString& backupPath,
                          const StepCheck& check) {
    if (path.isEmpty() || QFileInfo(path).fileName().isEmpty() || path.contains(QChar(0)))
        return failure(QStringLiteral("not a valid file name"), EINVAL);
    // A name that is a symbolic link stays one: the file it leads to is
    // replaced, in its own folder. A link that leads nowhere is not written
    // through (the file it named is missing, not new).
    QString target;
    ReplaceResult refused;
    if (!saveTarget(path, true, &target, &refused)) return refused;
    // The backup goes where it is asked for: beside the name the caller
    // gave, or, when that name is a link too, where the link leads.
    QString backupTarget;
    if (!backupPath.isEmpty() && !saveTarget(backupPath, false, &backupTarget, &refused)) {
        refused.error = QStringLiteral("cannot make the backup: ") + refused.error;
        return refused;
    }
    const QFileInfo info(target);
    const QString fileName = info.fileName();
    const QString folder = info.absolutePath();
    const QString backupFolder =
        backupTarget.isEmpty() ? QString() : QFileInfo(backupTarget).absolutePath();
    removeLeftoverTemporaries(folder);
    if (!backupFolder.isEmpty() && backupFolder != folder) removeLeftoverTemporaries(backupFolder);
    // Through a link, a failure names the file the link leads to as well.
    const QString through =
        target == path
            ? QString()
            : QStringLiteral("through the link to %1: ").arg(QDir::toNativeSeparators(target));
    const auto failed = [&through](const QString& what, int err) {
        return failure(through + what, err);
    };

    struct stat old {};
    const bool hasOld = ::stat(native(target).constData(), &old) == 0;
    if (!hasOld && errno != ENOENT) return failed(QStringLiteral("cannot look at the file"), errno);
    if (hasOld && !S_ISREG(old.st_mode))
        return failed(QStringLiteral("not a regular file"), EINVAL);

    // 1. The new content, synced, under a temporary name, with the old file's
    // permissions (a new file gets the usual ones).
    QString temporary;
    {
        if (!allowed(check, Step::WriteTemporary))
            return failed(QStringLiteral("cannot create a temporary file"), errno);
        Descriptor fd(createTemporary(folder, fileName, hasOld ? 0600 : 0666, &temporary));
        if (fd.get() < 0) return failed(QStringLiteral("cannot create a temporary file"), errno);
        QString step;
        if (hasOld && ::fchmod(fd.get(), old.st_mode & 07777) != 0)
            step = QStringLiteral("cannot give the new file the old one's permissions");
        else if (!writeAll(fd.get(), bytes.constData(), bytes.size()))
            step = QStringLiteral("cannot write the new file");
        else if (::fsync(fd.get()) != 0)
            step = QStringLiteral("cannot sync the new file");
        else if (!fd.close())
            step = QStringLiteral("cannot close the new file");
        if (!step.isEmpty()) {
            const int err = errno;
            removeQuietly(temporary);
            return failed(step, err);
        }
    }

    // 2. The old file under a second, temporary name in the backup's folder,
    // which becomes the backup only once the new file is in place: until
    // then the previous backup stays what it is.
    QString backupTemporary;
    struct stat backup {};
    const bool hasBackup =
        !backupTarget.isEmpty() && ::stat(native(backupTarget).constData(), &backup) == 0;
    // A backup that is the old file already (a link to it) needs nothing.
    const bool backupIsOld =
        hasBackup && backup.st_dev == old.st_dev && backup.st_ino == old.st_ino;
    if (!backupTarget.isEmpty() && hasOld && !backupIsOld) {
        if (!allowed(check, Step::SetBackupAside) || !allowed(check, Step::MakeBackup) ||
            (backupTemporary = keepUnderTemporaryName(target, backupFolder, fileName)).isEmpty()) {
            const int err = errno;
            removeQuietly(temporary);
            return failed(QStringLiteral("cannot make the backup"), err);
        }
    }

    // 3. One rename puts the new file in place.
    if (!allowed(check, Step::MoveIntoPlace) ||
        ::rename(native(temporary).constData(), native(target).constData()) != 0) {
        const int err = errno;
        removeQuietly(temporary);
        removeQuietly(backupTemporary);
        return failed(QStringLiteral("cannot put the new file in place"), err);
    }
    ReplaceResult result;
    result.replaced = true;

    // 4. The old file takes the backup's name. When it cannot, the previous
    // backup stays; the save itself is done.
    if (!backupTemporary.isEmpty() &&
        (!allowed(check, Step::BackupIntoPlace) ||
         ::rename(native(backupTemporary).constData(), native(backupTarget).constData()) != 0)) {
        const int err = errno;
        removeQuietly(backupTemporary);
        result.error = QStringLiteral("cannot make the backup: ") + systemMessage(err);
        result.err = err;
        return result;
    }

    // 5. The folders synced, so that the renames survive a power loss.
    QStringList folders{folder};
    if (!backupTemporary.isEmpty() && backupFolder != folder) folders << backupFolder;
    for (const QString& f : folders) {
        if (!allowed(check, Step::SyncFolder) || !syncFolder(f)) {
            result.err = errno;
            result.error = QStringLiteral("cannot sync the folder: ") + systemMessage(result.err);
            result.folder = f;
            return result;
        }
    }
    result.ok = true;
    return result;
}

QString keepCopy(const QString& from, const QString& to) {
    const QFileInfo target(to);
    const QString folder = target.absolutePath();
    const QString temporary = keepUnderTemporaryName(from, folder, target.fileName());
    if (temporary.isEmpty()) return QStringLiteral("cannot keep a copy: ") + systemMessage(errno);
    if (::rename(native(temporary).constData(), native(to).constData()) != 0) {
        const int err = errno;
        removeQuietly(temporary);
        return QStringLiteral("cannot name the copy: ") + systemMessage(err);
    }
    if (!syncFolder(folder))
        return QStringLiteral("cannot sync the folder: ") + systemMessage(errno);
    return {};
}

}  // namespace safefile

}  // namespace base
