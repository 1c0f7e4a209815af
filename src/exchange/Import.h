#pragma once

#include <QList>
#include <QString>

#include "exchange/ImportInput.h"
#include "results/ResultsError.h"
#include "results/ResultsFile.h"
#include "results/ResultsStore.h"
#include "results/StoredDate.h"
#include "sheet/OldMarks.h"

namespace exchange {

// Bringing past results into the results file: any file an exchange format
// reads (Formats.h): saved score sheets, results files, the results CSV and
// CSV files of lines "DATE,SCORE[,SCORE...]". Each input entry is added in
// date order, skipped when the file holds it already, or refused with its
// reason.
namespace importing {

// The most entries a results file can hold when the settings name no
// capacity.
inline constexpr int kLargestCapacity = 32767;

// Where an entry goes: after the last entry whose date (year, then the day of
// the year) is not later, at 0 when there is none.
int placementIndex(const results::ResultsStore& store, const results::ResultRecord& entry);

enum class Action { Added, Skipped, Refused };
struct Outcome {
    Action action = Action::Refused;
    QString where;
    results::StoredDate date;
    int games = 0;
    Refusal refusal;  // Refused: why

    // "added FILE[:LINE] DATE N games", "skipped FILE[:LINE] DATE already
    // registered" or "refused FILE[:LINE] REASON".
    QString text() const;
};

// Puts the inputs into the store one after the other, each placed by date;
// an entry beyond `capacity` entries is refused. The store must have room for
// `capacity` entries.
QList<Outcome> apply(results::ResultsStore& store, const QList<Input>& inputs, int capacity);
bool anyRefused(const QList<Outcome>& outcomes);
// How many of the outcomes are of each action.
struct Tally {
    int added = 0;
    int skipped = 0;
    int refused = 0;
};
Tally tally(const QList<Outcome>& outcomes);

// Every input entry of one file given to an import, read by the format that
// recognises its content (Formats.h): the rows of a CSV file, the entries of a
// results file, the one entry of a score-sheet file, or the whole file
// refused when it cannot be read or is too large for what it holds.
QList<Input> fileInputs(const QString& file, const sheet::MarkCodes& codes);

// Why an import stops before the results file is written.
enum class Stop {
    None,          // nothing stops it
    Busy,          // another process holds the data folder's lock
    LostFile,      // the results file is missing while its backup is there
    OverCapacity,  // the file holds more entries than the capacity
    Unreadable,    // the file cannot be read whole (see `problem`)
    Refused,       // an input was refused: nothing is written
    Changed,       // the file changed since it was read: nothing is written
    WriteFailed,   // the save failed (see `saved`)
};

// An import into one results file: the file as read with the inputs placed
// into it, what became of each input, and how the read and the write went.
struct Plan {
    QString path;
    int capacity = 0;
    Stop stop = Stop::None;
    bool exists = false;          // the results file was there when it was read
    results::ResultsStore store;  // the file's entries with the inputs added
    QList<Outcome> outcomes;
    results::ResultsProblem problem;  // Unreadable: what the reader said
    QString lockFile;                 // Busy: the lock file and why it was not taken
    QString lockError;
    results::ResultsSave saved;  // the write, once it was tried
    bool written = false;

    bool anyAdded() const;
    // Whether a write would change anything: an entry was added, or the file
    // is to be made.
    bool hasWork() const { return !exists || anyAdded(); }
};

// Reads the results file at `path` under the data folder's lock and places
// the inputs into its entries, at most `capacity` of them. Nothing is
// written. A missing file counts as an empty one, unless its backup is there.
// Where no lock file can be made (a missing or read-only folder) the read
// goes on and meets the real error.
Plan planImport(const QString& path, const QList<Input>& inputs, int capacity);

// Writes a plan that stopped at nothing, once, under the data folder's lock,
// through the same safe save (and backup) as registering a sheet: not when an
// input was refused, not when nothing would change, and never over a file
// that changed since the plan read it. After the save the plan's store is
// stamped with the file as written. True when the file now holds the plan's
// entries (a warning may still stand in `saved`).
bool commitImport(Plan& plan);

}  // namespace importing

}  // namespace exchange

// Moved as their bytes when a list of them grows.
Q_DECLARE_TYPEINFO(exchange::importing::Outcome, Q_RELOCATABLE_TYPE);
