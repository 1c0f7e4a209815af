#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

#include "results/ResultsError.h"
#include "results/ResultsFormat.h"
#include "results/ResultsStore.h"

// The steps of replacing the results file (or restoring it from its backup).
enum class SaveStep {
    WriteTemporary,  // the new content into a temporary file in the same folder
    SetBackupAside,  // the previous backup moved aside until the new file is in place
    MoveToBackup,    // the results file becomes the backup
    MoveIntoPlace,   // the new file takes the results file's name
};
// Called before each step; returning false makes the step fail (a seam for
// tests that check the rollback).
using SaveStepCheck = std::function<bool(SaveStep)>;

// The backup's path: the results file's path without its last four
// characters (".dat"), then ".BAK".
QString BackupPath(const QString& dataFilePath);

// The failure kind for an errno value from opening a file for reading;
// `folderExists` tells a missing file from a missing folder.
ResultsError ClassifyOpenError(int err, bool folderExists);

// The file's bytes; the problem says why it could not be read.
ResultsProblem ReadResultsBytes(const QString& path, QByteArray* data);

// Reads the file at `path` into `store` (see ParseResultsData) and stamps
// the store with the file as it was read. When the file cannot be read the
// store is left empty and partial.
ParsedResults ReadResultsData(const QString& path, ResultsStore& store);

// The file at `path` as it is now (size, modification time, identity).
ResultsFileStamp StampResultsFile(const QString& path);
// Whether the store may be written over `path`: it was not read from that
// file, or the file is still as it was read.
bool SourceUnchanged(const QString& path, const ResultsStore& store);

// Writes the whole store to `path` without ever leaving a half-written file:
// the new content goes to a temporary file in the same folder and is flushed;
// only then does the old file become the ".BAK" backup (replacing the
// previous backup) and the new file take its name. On any failure the results
// file and its backup are as they were. Refuses a partial store (NoAccess, or
// StoreFull when it was cut at capacity) and a store of more than MaxData
// entries (StoreFull), and one holding an entry of more than 30 games
// (NoAccess).
ResultsError WriteResultsFile(const QString& path, const ResultsStore& store,
                              const SaveStepCheck& check = {});

// Turns the results file into its backup, replacing the previous backup; true
// also when there is no results file to back up.
bool BackupResultsFile(const QString& dataFilePath);

// The backup of the results file at `dataFilePath`: the ".BAK" name the
// backup step writes, or else a file of that name in another letter case.
// Empty when there is none.
QString FindBackup(const QString& dataFilePath);

// Puts the backup back in place of the results file, all or nothing; the
// backup stays. NotFound when there is no backup (nothing changed), NoAccess
// when a step failed (nothing changed).
ResultsError RestoreResultsBackup(const QString& dataFilePath, const SaveStepCheck& check = {});
