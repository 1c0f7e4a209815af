#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include "base/SafeFile.h"
#include "results/StoredDate.h"

namespace results {

// Every earlier state of a results file: before each replace of the file
// (registration, the grid's write-back, a restore, an import, the copy of a
// change of folder) the file as it was is kept whole as a generation in a
// folder beside it, named like its backup with ".history" (Lanetall.history
// beside Lanetall.dat and Lanetall.BAK), one file a generation named by the
// time of the replace, "YYYYMMDD-HHMMSS-mmm.dat". The newest kKeptGenerations
// are kept; older ones are removed once the new file is in place.
namespace history {

inline constexpr int kKeptGenerations = 30;

// The folder of the generations of the results file at `dataFilePath`.
QString folderOf(const QString& dataFilePath);

// One generation: its file and the time of the replace that kept it.
struct Generation {
    QString path;
    QDateTime saved;
};
// The generations of the results file, newest first.
QList<Generation> generations(const QString& dataFilePath);

// What a generation holds, for a list to pick one from.
struct GenerationSummary {
    Generation generation;
    bool readable = false;
    QString problem;  // why it cannot be read, when it cannot
    int entries = 0;
    int games = 0;
    StoredDate lastDate;  // the date of its last entry; unset when it has none
};
GenerationSummary summarise(const Generation& generation);

// Replaces the results file as base::safefile::replaceFile does, keeping the
// file as it was as a generation first (nothing is replaced when it cannot
// be kept) and removing the generations past the newest kKeptGenerations
// once the new file is in place.
base::safefile::ReplaceResult replaceKeepingHistory(const QString& dataFilePath,
                                                    const QByteArray& bytes,
                                                    const QString& backupPath,
                                                    const base::safefile::StepCheck& check = {});

}  // namespace history

}  // namespace results
