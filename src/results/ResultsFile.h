#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

#include "base/SafeFile.h"
#include "results/ResultsError.h"
#include "results/ResultsFormat.h"
#include "results/ResultsStore.h"

namespace results {

// The steps of replacing the results file (or restoring it from its backup),
// and the check called before each, which may make it fail (a seam for tests
// of the rollback).
using SaveStep = base::safefile::Step;
using SaveStepCheck = base::safefile::StepCheck;

// The largest results file read: a full store (32,768 entries of 30 games)
// with every number at its widest takes about 22 MB.
inline constexpr qint64 kMaxResultsFileBytes = 32 * 1024 * 1024;

// The backup's path: the results file's path without its last four
// characters (".dat"), then ".BAK".
QString backupPath(const QString& dataFilePath);

// The failure kind for an errno value from opening a file for reading;
// `folderExists` tells a missing file from a missing folder.
ResultsError classifyOpenError(int err, bool folderExists);

// The file's bytes; the problem says why it could not be read. Only a regular
// file of at most kMaxResultsFileBytes is read: anything else is refused
// before reading (a folder or a pipe as PathOrAccess, a larger file as
// Unreadable), and nothing blocks.
ResultsProblem readResultsBytes(const QString& path, QByteArray* data);
// The same into a block of large pages, for a file of megabytes read once.
ResultsProblem readResultsBytes(const QString& path, base::LargeBlock* data);

// Reads the file at `path` into `store` (see parseResultsData) and stamps
// the store with the file as it was read. When the file cannot be read the
// store is left empty and partial. A file whose entries stand just as the
// writer writes them is kept with the store (ResultsStore::asRead), so that
// writing the store after adding entries at its end copies their lines.
ParsedResults readResultsData(const QString& path, ResultsStore& store);

// The file at `path` as it is now (size, modification time, identity).
ResultsFileStamp stampResultsFile(const QString& path);
// Whether the store may be written over `path`: it was not read from that
// file, or the file is still as it was read.
bool sourceUnchanged(const QString& path, const ResultsStore& store);

// Writes the whole store to `path` so that the name always holds a whole
// file, the old or the new one (see safefile::replaceFile): the new content
// is synced under a temporary name, the old file is linked (or copied) to the
// ".BAK" backup, replacing the previous backup, and one rename puts the new
// file in place. Without an old file the backup is left as it is. On any
// failure the results file and its backup are as they were (when only the
// folder could not be synced afterwards, the new file is in place and NoAccess
// is still returned). Refuses a partial store (NoAccess, or
// StoreFull when it was cut at capacity) and a store of more than MaxData
// entries (StoreFull), and one holding an entry of more than 30 games
// (NoAccess).
ResultsError WriteResultsFile(const QString& path, const ResultsStore& store,
                              const SaveStepCheck& check = {});

// How a write or a restore went, in full: the failure kind, whether the new
// content stands under the file's name all the same (only a step after the
// replace failed: the backup's rename or the folder sync), and the reason in
// plain words ("cannot write the new file: No space left on device").
struct ResultsSave {
    ResultsError error = ResultsError::None;
    bool replaced = false;
    QString reason;
    QString folder;  // the folder that could not be synced, when that failed

    bool ok() const { return error == ResultsError::None; }
};
// WriteResultsFile with the whole story.
ResultsSave saveResultsFile(const QString& path, const ResultsStore& store,
                            const SaveStepCheck& check = {});

// Makes the backup a synced copy of the results file, replacing the previous
// backup; the results file stays where it is. True also when there is no
// results file to back up.
bool BackupResultsFile(const QString& dataFilePath);

// The backup of the results file at `dataFilePath`: the ".BAK" name the
// backup step writes, or else a file of that name in another letter case.
// Empty when there is none.
QString findBackup(const QString& dataFilePath);

// Puts the backup back in place of the results file, all or nothing, by one
// rename of a synced copy; the backup stays. NotFound when there is no backup (nothing changed),
// NoAccess when a step failed (nothing changed).
ResultsError restoreResultsBackup(const QString& dataFilePath, const SaveStepCheck& check = {});
// Puts an earlier state of the results file (a generation, see
// ResultsHistory.h) back in its place by one rename of a synced copy, keeping
// the file as it was as a generation first, so that the restore can itself be
// undone; the generation stays. NoAccess when it cannot be read or a step
// failed (nothing changed).
ResultsSave restoreGenerationSaving(const QString& dataFilePath, const QString& generationPath);
// Copies the results file `from` to `to`, a name where no results file is,
// through the safe save, and its backup to the backup of `to` (the copy of the
// file stands even when its backup could not be copied: a warning then). The
// new file holds the same bytes as the old one.
ResultsSave copyResultsFile(const QString& from, const QString& to);
// restoreResultsBackup with the whole story.
ResultsSave restoreResultsBackupSaving(const QString& dataFilePath,
                                       const SaveStepCheck& check = {});

}  // namespace results
