#pragma once

#include <QString>

#include "base/ScreenKind.h"
#include "results/ResultsContext.h"

namespace base {
class FolderLock;
}

namespace ui {
class Dialogs;
}

namespace results {

struct ResultsProblem;
struct ResultsSave;

// A file error's message: the text of its kind, then on a line of its own
// the file and the reason ("PATH: REASON").
QString resultsFileErrorText(const QString& text, const QString& path, const QString& reason);
// The message of a failed read of the results file at `path`: the kind's text
// (the access message when the kind has none), the file with the line, and
// the reader's reason.
QString resultsReadFailureText(const ResultsProblem& problem, const QString& path);
// The warning after a save that put the new file in place but left a step
// undone (the backup's rename, the folder's sync), naming it; empty when
// every step went through.
QString resultsSavedWarningText(const ResultsSave& saved, const QString& path);

// The folder of the results file, where its lock lives: for a file kept
// through a symbolic link, the folder of the file the link leads to, so that
// a writer that names the file by its link and one that names it by its own
// name take the same lock.
QString dataFolderOf(const QString& dataFilePath);
// Takes the data folder's lock for a read-modify-write of the results file;
// false, after telling the user that another program is writing there, when
// another process holds it. Where no lock file can be made (a missing or
// read-only folder) the operation goes on and meets the real error.
bool lockDataFolder(base::FolderLock& lock, const QString& dataFilePath, ui::Dialogs& dialogs);

// The result of a read of the results file. Stopped is a failure after which
// the command that asked for the read ends silently: there is no file to show
// (no data directory, or the file is missing) and the asking screen is not the
// score sheet.
enum class LoadOutcome { Loaded, Failed, Created, Stopped };

// Whether a data directory is set. Without one the results file has no folder
// the user chose: every function below then shows "データディレクトリが設定
// されていません。..." and reads, writes and restores nothing.
[[nodiscard]] bool hasDataDirectory(const ResultsContext& state);

// Reads the results file at settings.dataFilePath into the store and
// tells the user what went wrong:
// - Loaded: the file was read; a file of more entries than MaxData shows the
//   capacity warning and keeps the first MaxData (the store is then partial,
//   so it is never written back).
// - Created: the file's first line is empty, or the file is missing, the
//   score sheet is the active screen and the user answered OK to "新規に
//   作成しますか？". The store is empty and writable; the caller puts the
//   sheet's games in as the first entry.
// - When the file is missing but its backup is there (any screen), the user
//   is told so and asked "バックアップファイルから復元しますか？" (Yes/No): Yes
//   restores the backup and reads it (a failed restore shows the access
//   message: Failed); No gives Failed with the sheet active, Stopped
//   otherwise. No new file is offered then.
// - Failed: the file is missing (asked and cancelled), could not be opened,
//   or is malformed, cut off or otherwise unreadable (its message is shown).
//   The store is partial: what it holds is never written back. Nothing ends
//   the application.
// - Stopped: no data directory (its message is shown) or no file, with another
//   screen than the sheet active; nothing else is asked or said. The store is
//   partial as after Failed.
[[nodiscard]] LoadOutcome ReadResultsFile(ResultsContext state, ui::Dialogs& dialogs,
                                          base::ScreenKind activeScreen);

// Whether one more entry fits; shows the capacity message when it does not
// (or the access message when the store was not read whole).
[[nodiscard]] bool confirmRoomForEntry(const ResultsStore& store, ui::Dialogs& dialogs);

// The write sequence: backup, then write, all or nothing (see the path form
// in ResultsFile.h), under the data folder's lock. Once the new file is in
// place the work is saved: PendingChanges becomes 0 and the answer is true;
// a step that failed after that (the backup's rename, the folder sync) is
// then a warning naming the backup or the folder. Every failure message names
// the file and the reason on a line after its own text. A
// store that was not read whole, or holds more than MaxData entries, is not
// written: the capacity message or "データファイルにアクセスできません。"; a
// failure to write shows the latter and leaves the file and its backup as
// they were. A file changed or removed since the store was read from it is
// not written over either (a warning says so).
[[nodiscard]] bool WriteResultsFile(ResultsContext state, ui::Dialogs& dialogs);

// The restore command: after the user says Yes, puts the backup of the
// results file in use back in its place. Returns true when it did. No backup:
// nothing happens; a failure shows "データファイルにアクセスできません。" and
// changes nothing. The store is not reloaded.
bool RestoreBackup(ResultsContext state, ui::Dialogs& dialogs);

// Puts the generation at `generationPath` back in place of the results file
// in use, under the data folder's lock; the file as it was becomes the newest
// generation. Returns true when it did, with the store read from the file
// restored; a failure names the file and the reason and changes nothing.
bool restoreGeneration(ResultsContext state, ui::Dialogs& dialogs, const QString& generationPath);

}  // namespace results
