#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

namespace base {

class LargeBlock;

// Reading a file whole within a bound, and replacing a file so that its name
// always holds a complete file.
namespace safefile {

// Why a file could not be read whole.
enum class ReadFailure {
    None,
    Open,        // open(2) failed; `err` holds errno
    Folder,      // the name is a folder
    NotRegular,  // a pipe, a device, a socket: nothing that holds a file's bytes
    TooLarge,    // larger than the reader's bound
    Read,        // read(2) failed; `err` holds errno
};

struct ReadResult {
    ReadFailure failure = ReadFailure::None;
    int err = 0;       // errno for Open and Read
    qint64 size = 0;   // the file's size, for TooLarge
    qint64 limit = 0;  // the bound it went past, for TooLarge

    bool ok() const { return failure == ReadFailure::None; }
    // The failure in plain words ("not a regular file", "too large: ...",
    // the system's message for Open and Read).
    QString describe() const;
};

// Reads the regular file at `path` whole into *bytes, refusing anything that
// is not a regular file and anything larger than `maxBytes` before reading it
// (and a file that grows past the bound while it is read). Never blocks on a
// pipe; *bytes is left empty on failure.
ReadResult readWholeFile(const QString& path, qint64 maxBytes, QByteArray* bytes);
// The same into a block of large pages, for a file of megabytes read once
// (see LargeBlock).
ReadResult readWholeFile(const QString& path, qint64 maxBytes, LargeBlock* bytes);

// The steps of a replacement; a check called before each may make it fail
// (a seam for tests of the rollback).
enum class Step {
    WriteTemporary,   // the new content into a synced temporary file beside the file
    SetBackupAside,   // the previous backup is left alone until the new file is in place
    MakeBackup,       // the old file gets a second, temporary name (link or synced copy)
    MoveIntoPlace,    // the temporary file takes the file's name
    BackupIntoPlace,  // the old file's second name becomes the backup's
    SyncFolder,       // the renames made durable
};
using StepCheck = std::function<bool(Step)>;

// A check consulted by every replacement in the process besides its own (a
// seam for tests that drive a whole window); empty to remove it.
void setStepCheckForAllReplacements(StepCheck check);

struct ReplaceResult {
    bool ok = false;
    // The new content stands under the file's name. Set with ok false only
    // when a step after the replace failed: the backup could not take its
    // name, or the folder could not be synced. The save itself happened.
    bool replaced = false;
    QString error;   // what failed, in plain words, when not ok
    QString folder;  // the folder that could not be synced, when that failed
    int err = 0;     // the system's error number of what failed (ENOSPC: the disk is full)
};

// "PATH: REASON", the line a message adds after its own text.
QString failureLine(const QString& path, const QString& reason);

// Replaces the file at `path` with `bytes`. At every moment the name holds a
// complete file, the old or the new one: the new content goes to a temporary
// file in the same folder, gets the old file's permissions and is synced;
// with a `backupPath`, the old file is hard-linked (or, where links are not
// supported, copied and synced) to a temporary name; one rename puts the new
// file in place, a second one puts the old file in place of the backup (so
// the previous backup stays until the new file is in place), and the folder
// is synced. A rename that fails is an error, never turned into a copy. On
// any failure before the new file is in place the file and the backup are
// left as they were. When there is no old file the backup is left alone. Temporary files
// that earlier saves in the folder left behind are removed first.
//
// A `path` that is a symbolic link stays a link: the file it leads to is
// replaced, all of the above done in that file's folder; a link that leads
// nowhere is an error that names both. The backup is made where
// `backupPath` says, beside the link's name (where the application looks
// for it, and away from the file should the link's folder lose it); a
// `backupPath` that is a link itself is written through too.
ReplaceResult replaceFile(const QString& path, const QByteArray& bytes,
                          const QString& backupPath = {}, const StepCheck& check = {});

// Whether a file name is one of the temporary names replaceFile uses.
bool isTemporaryName(const QString& fileName);

// Removes the temporary files that saves in `folder` left behind when they
// were killed or could not clean up: only names of replaceFile's own pattern,
// only regular files, and none that a running process may still be writing.
void removeLeftoverTemporaries(const QString& folder);
// The same for the saves of the file at `path`: in its folder, and, when it
// is a symbolic link, in the folder of the file it leads to.
void removeLeftoverTemporariesOf(const QString& path);

// Gives the file at `from` a second, lasting name `to` (in another folder of
// the same file system, say): a hard link, or a synced copy where links are
// not supported, made under a temporary name and renamed to `to`, the folder
// synced. `to` never names a part of a file: it holds the whole file or does
// not exist. An existing `to` is replaced. Empty when done, else what failed.
QString keepCopy(const QString& from, const QString& to);

}  // namespace safefile

}  // namespace base
