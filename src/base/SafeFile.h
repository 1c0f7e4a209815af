#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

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
// pipe; *bytes is left empty on failure. A program that reads one large file
// once may ask for its memory in large pages (see preferLargePages).
enum class ReadMemory { Usual, LargePages };
ReadResult ReadWholeFile(const QString& path, qint64 maxBytes, QByteArray* bytes,
                         ReadMemory memory = ReadMemory::Usual);

// The steps of a replacement; a check called before each may make it fail
// (a seam for tests of the rollback).
enum class Step {
    WriteTemporary,  // the new content into a synced temporary file beside the file
    SetBackupAside,  // the previous backup kept under a temporary name until the end
    MakeBackup,      // the old file (linked or copied) becomes the backup
    MoveIntoPlace,   // the temporary file takes the file's name
};
using StepCheck = std::function<bool(Step)>;

struct ReplaceResult {
    bool ok = false;
    // The new content stands under the file's name. Only a failure to sync
    // the folder afterwards reports a failure with this set.
    bool replaced = false;
    QString error;  // what failed, in plain words, when not ok
};

// Replaces the file at `path` with `bytes`. At every moment the name holds a
// complete file, the old or the new one: the new content goes to a temporary
// file in the same folder, gets the old file's permissions and is synced;
// with a `backupPath`, the old file is hard-linked (or, where links are not
// supported, copied and synced) to a temporary name that then replaces the
// backup; one rename puts the new file in place, and the folder is synced.
// A rename that fails is an error, never turned into a copy. On any failure
// before the new file is in place the file and the backup are left as they
// were. When there is no old file the backup is left alone. Temporary files
// that earlier saves in the folder left behind are removed first.
ReplaceResult ReplaceFile(const QString& path, const QByteArray& bytes,
                          const QString& backupPath = {}, const StepCheck& check = {});

// Whether a file name is one of the temporary names ReplaceFile uses.
bool IsTemporaryName(const QString& fileName);

// Removes the temporary files that saves in `folder` left behind when they
// were killed or could not clean up: only names of ReplaceFile's own pattern,
// only regular files, and none that a running process may still be writing.
void RemoveLeftoverTemporaries(const QString& folder);

}  // namespace safefile
