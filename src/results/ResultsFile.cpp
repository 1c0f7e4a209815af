/*
 * Reads, checks, saves, backs up, restores and copies the results file. Every read goes through a
 * size-limited whole-file read, and each open failure is mapped to a ResultsError. readResultsData
 * parses the bytes into the store and records a stamp of the file, which sourceUnchanged later
 * compares before a write. Each save first validates the store, then replaces the file through
 * history::replaceKeepingHistory, with the backup path derived by backupPath.
 */
#include "results/ResultsFile.h"

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>

#include "results/ResultsHistory.h"

namespace results {

// The last four characters are dropped and ".BAK" is appended, so "scores.dat" becomes
// "scores.BAK". std::max stops the count from going negative for a very short path.
QString backupPath(const QString& dataFilePath) {
    return dataFilePath.left(std::max<qsizetype>(0, dataFilePath.size() - 4)) +
           QStringLiteral(".BAK");
}

// ENOENT is ambiguous. When the folder exists, the file alone is missing (NotFound, which the
// reader turns into a question); otherwise the path is at fault. ENOMEDIUM is mapped only where
// the platform defines it. Any errno not listed becomes Unreadable.
ResultsError classifyOpenError(int err, bool folderExists) {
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

namespace {

// The name is checked before any open. An empty path, an embedded NUL, or a path with no file name
// part (for example one ending in a separator) is refused as InvalidName.
template <typename Buffer>
ResultsProblem readResultsBytesInto(const QString& path, Buffer* data) {
    const QFileInfo info(path);
    if (path.isEmpty() || path.contains(QChar(0)) || info.fileName().isEmpty())
        return {ResultsError::InvalidName, 0, QStringLiteral("not a valid file name")};
    const base::safefile::ReadResult read =
        base::safefile::readWholeFile(path, kMaxResultsFileBytes, data);
    switch (read.failure) {
        case base::safefile::ReadFailure::None:
            return {};
        case base::safefile::ReadFailure::Open:
            // Whether the folder exists is checked on the file's absolute folder path, which
            // splits ENOENT as described in classifyOpenError.
            return {classifyOpenError(read.err, QFileInfo(info.absolutePath()).isDir()), 0,
                    read.describe()};
        case base::safefile::ReadFailure::Folder:
        case base::safefile::ReadFailure::NotRegular:
            return {ResultsError::PathOrAccess, 0, read.describe()};
        // A file over kMaxResultsFileBytes and a failed read both fall through to Unreadable.
        case base::safefile::ReadFailure::TooLarge:
        case base::safefile::ReadFailure::Read:
            break;
    }
    return {ResultsError::Unreadable, 0, read.describe()};
}

}  // namespace

ResultsProblem readResultsBytes(const QString& path, QByteArray* data) {
    return readResultsBytesInto(path, data);
}

ResultsProblem readResultsBytes(const QString& path, base::LargeBlock* data) {
    return readResultsBytesInto(path, data);
}

ParsedResults readResultsData(const QString& path, ResultsStore& store) {
    // Heap memory, not a block of large pages: the application reads the file
    // again and again. The bytes of the store's earlier read, once the store
    // lets them go (they no longer match what it will hold), take the new
    // read when nobody else holds them: their pages are in memory already.
    QByteArray data = store.asRead().bytes;
    store.keepAsRead({});
    ParsedResults result;
    result.problem = readResultsBytes(path, &data);
    if (!result.problem.ok()) {
        // After a failed read, the store is empty and partial, with cutAtCapacity false.
        // saveResultsFile then refuses with NoAccess, so that empty store is never written over
        // the file.
        store.RecordCount = 0;
        store.partial = true;
        store.cutAtCapacity = false;
        return result;
    }
    // store.source records the file as it was found, whatever the parse reports.
    const ResultsFileStamp stamp = stampResultsFile(path);
    ParsedResults parsed = parseResultsData(data, store);
    store.source = stamp;
    // The bytes are kept only for a clean, whole read whose entries are in written form.
    // entriesBegin and RecordCount tell which part of the bytes the entries occupy.
    if (parsed.problem.ok() && parsed.entriesAsWritten && !store.partial)
        store.keepAsRead({std::move(data), parsed.entriesBegin, store.RecordCount});
    return parsed;
}

// A stat failure leaves exists false. On Unix, the stamp holds the nanosecond time plus device and
// inode, so a file replaced by rename reads as changed even at the same size and time. Elsewhere,
// milliseconds are scaled to nanoseconds (1500 ms becomes 1500000000), and device and inode keep
// their defaults.
ResultsFileStamp stampResultsFile(const QString& path) {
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

// A store never read from a file, or read from another path, has nothing to compare and counts as
// unchanged. Otherwise, every field of the stamp must match.
bool sourceUnchanged(const QString& path, const ResultsStore& store) {
    if (!store.source || store.source->path != path.toStdString()) return true;
    return stampResultsFile(path) == *store.source;
}

namespace {

// How a replace of the results file went, as its callers tell it.
ResultsSave savedAs(const base::safefile::ReplaceResult& saved) {
    // Any failed replace becomes NoAccess. replaced and folder are passed on, so a caller can tell
    // when the new file is in place even though a later step failed.
    ResultsSave r;
    r.error = saved.ok ? ResultsError::None : ResultsError::NoAccess;
    r.replaced = saved.replaced;
    r.reason = saved.error;
    r.folder = saved.folder;
    return r;
}

}  // namespace

ResultsSave saveResultsFile(const QString& path, const ResultsStore& store,
                            const SaveStepCheck& check) {
    const auto refused = [](ResultsError error, const QString& reason) {
        ResultsSave r;
        r.error = error;
        r.reason = reason;
        return r;
    };
    // A store cut at MaxData is refused as StoreFull. A store that failed to read in some other
    // way is refused as NoAccess.
    if (store.partial)
        return store.cutAtCapacity
                   ? refused(ResultsError::StoreFull, QStringLiteral("more entries than MaxData"))
                   : refused(ResultsError::NoAccess,
                             QStringLiteral("the entries were not read whole"));
    if (store.RecordCount > store.MaxData())
        return refused(ResultsError::StoreFull, QStringLiteral("more entries than MaxData"));
    // An entry the reader would refuse is never written.
    if (store.RecordCount < 0)
        return refused(ResultsError::NoAccess, QStringLiteral("a negative entry count"));
    // Each entry's game count must lie between 0 and kMaxEntryGames. The reason names the entry
    // counting from 1, so index 0 is reported as "entry 1".
    for (int i = 0; i < store.RecordCount; ++i) {
        const int games = store.at(i).gameCount;
        if (games < 0 || games > kMaxEntryGames)
            return refused(ResultsError::NoAccess,
                           QStringLiteral("entry %1 holds %2 games").arg(i + 1).arg(games));
    }
    const QFileInfo info(path);
    if (path.isEmpty() || info.fileName().isEmpty())
        return refused(ResultsError::NoAccess, QStringLiteral("not a valid file name"));
    // The bytes in large pages, lent to the save for as long as it runs.
    const base::LargeBlock bytes = formatResultsBlock(store);
    // fromRawData does not copy, so the formatted block must stay alive for the whole replace. It
    // does, as a local that lasts until the return.
    return savedAs(history::replaceKeepingHistory(
        path, QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size())),
        backupPath(path), check));
}

ResultsError WriteResultsFile(const QString& path, const ResultsStore& store,
                              const SaveStepCheck& check) {
    return saveResultsFile(path, store, check).error;
}

// A data file that does not exist yet needs no backup, so that case counts as success. Any other
// read failure, or a failed write of the backup, gives false.
bool BackupResultsFile(const QString& dataFilePath) {
    QByteArray bytes;
    const base::safefile::ReadResult read =
        base::safefile::readWholeFile(dataFilePath, kMaxResultsFileBytes, &bytes);
    if (read.failure == base::safefile::ReadFailure::Open && read.err == ENOENT) return true;
    return read.ok() && base::safefile::replaceFile(backupPath(dataFilePath), bytes).ok;
}

// The exact backup name is tried first. After that, the folder's files, hidden ones included, are
// compared without case, so "scores.bak" is found for "scores.BAK". An empty string means no
// backup.
QString findBackup(const QString& dataFilePath) {
    const QString exact = backupPath(dataFilePath);
    const QFileInfo info(exact);
    if (info.isFile()) return exact;
    const QDir folder = info.absoluteDir();
    const QStringList names = folder.entryList(QDir::Files | QDir::Hidden);
    for (const QString& name : names) {
        if (name.compare(info.fileName(), Qt::CaseInsensitive) == 0) return folder.filePath(name);
    }
    return {};
}

ResultsSave restoreResultsBackupSaving(const QString& dataFilePath, const SaveStepCheck& check) {
    ResultsSave r;
    const QString backup = findBackup(dataFilePath);
    // A missing backup is reported as NotFound with no reason.
    if (backup.isEmpty()) {
        r.error = ResultsError::NotFound;
        return r;
    }
    QByteArray bytes;
    const base::safefile::ReadResult read =
        base::safefile::readWholeFile(backup, kMaxResultsFileBytes, &bytes);
    if (!read.ok()) {
        r.error = ResultsError::NoAccess;
        r.reason = QStringLiteral("cannot read the backup %1: %2")
                       .arg(QDir::toNativeSeparators(backup), read.describe());
        return r;
    }
    // One rename replaces the file in use: it is never missing. The file as
    // it was is kept as a generation, so that the restore can be undone.
    return savedAs(history::replaceKeepingHistory(dataFilePath, bytes, {}, check));
}

// The generation's bytes replace the data file, and the backup path is passed on. No step check is
// given.
ResultsSave restoreGenerationSaving(const QString& dataFilePath, const QString& generationPath) {
    ResultsSave r;
    QByteArray bytes;
    const base::safefile::ReadResult read =
        base::safefile::readWholeFile(generationPath, kMaxResultsFileBytes, &bytes);
    if (!read.ok()) {
        r.error = ResultsError::NoAccess;
        r.reason = QStringLiteral("cannot read %1: %2")
                       .arg(QDir::toNativeSeparators(generationPath), read.describe());
        return r;
    }
    return savedAs(history::replaceKeepingHistory(dataFilePath, bytes, backupPath(dataFilePath)));
}

ResultsSave copyResultsFile(const QString& from, const QString& to) {
    ResultsSave r;
    QByteArray bytes;
    base::safefile::ReadResult read =
        base::safefile::readWholeFile(from, kMaxResultsFileBytes, &bytes);
    if (!read.ok()) {
        r.error = ResultsError::NoAccess;
        r.reason = base::safefile::failureLine(from, read.describe());
        return r;
    }
    // The data file is copied first. If it was not replaced, the backup is not attempted.
    r = savedAs(history::replaceKeepingHistory(to, bytes, backupPath(to)));
    if (!r.replaced) return r;
    const QString backup = findBackup(from);
    if (backup.isEmpty()) return r;
    read = base::safefile::readWholeFile(backup, kMaxResultsFileBytes, &bytes);
    QString failed = read.describe();
    if (read.ok()) {
        const base::safefile::ReplaceResult backedUp =
            base::safefile::replaceFile(backupPath(to), bytes);
        if (backedUp.replaced) return r;
        failed = backedUp.error;
    }
    // The main file is already copied at this point, so replaced stays true while the error
    // reports the backup that failed.
    r.error = ResultsError::NoAccess;
    r.reason = QStringLiteral("cannot copy the backup %1: %2")
                   .arg(QDir::toNativeSeparators(backup), failed);
    return r;
}

ResultsError restoreResultsBackup(const QString& dataFilePath, const SaveStepCheck& check) {
    return restoreResultsBackupSaving(dataFilePath, check).error;
}

}  // namespace results
