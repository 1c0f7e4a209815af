#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringView>

#include "results/ResultsError.h"
#include "results/ResultsFile.h"
#include "results/ResultsStore.h"
#include "results/StoredDate.h"
#include "sheet/OldMarks.h"

namespace results {

// Bringing past results into the results file: saved score-sheet files and
// CSV files of lines "DATE,SCORE[,SCORE...]". Each input entry is added in
// date order, skipped when the file holds it already, or refused with its
// reason.
namespace importing {

// The most entries a results file can hold when the settings name no
// capacity.
inline constexpr int kLargestCapacity = 32767;
// The largest CSV file read.
inline constexpr qint64 kMaxCsvFileBytes = 16 * 1024 * 1024;

enum class FileKind { Sheet, Csv };

// What a file holds, from its content: a CSV file has a comma on its first
// line that is not blank, or that line starts with "date"; anything else is
// read as a score-sheet file (of either layout).
FileKind recogniseFile(const QByteArray& bytes);

// Why an input cannot come in, with the values its reason names. The
// command line prints text(); a window words it from the kind and values.
enum class RefusalKind {
    None,
    Unreadable,     // text: why the file cannot be read
    NotASheet,      // number: the sheet file's line, 0 for the whole file; text: why
    TooLarge,       // number: the largest sheet file, in bytes
    NoGames,        // a sheet without games
    TooManyGames,   // number: the sheet's games
    NotADate,       // text: the field as written
    NoScores,       // a CSV line without scores
    TooManyScores,  // number: the line's scores
    BadScore,       // number: the score's place (1-based); text: the field
    StoreFull,      // number: the capacity
};
struct Refusal {
    RefusalKind kind = RefusalKind::None;
    int number = 0;
    QString text;

    // The reason as the command line prints it ("no scores", "not a date
    // (YYYY-MM-DD or YYYY/MM/DD): "2003-13-01"", ...); empty for None.
    QString reason() const;
};

// One entry to bring in, or the reason it cannot come in.
struct Input {
    QString file;
    int line = 0;     // the CSV line (1-based); 0 for a sheet file or the whole file
    Refusal refusal;  // why it is refused; kind None when it is not
    ResultRecord entry{};

    bool refused() const { return refusal.kind != RefusalKind::None; }
    QString reason() const { return refusal.reason(); }
    // "FILE" or "FILE:LINE".
    QString where() const;
};

// The entry a score-sheet file gives, exactly as registering the sheet
// makes it (its date, its games' totals, the counters from its marks); refused
// when the file cannot be read, holds no games, or more than an entry holds.
Input sheetInput(const QString& file, const QByteArray& bytes, const sheet::MarkCodes& codes);

// The outcome of one CSV line: an entry, a line to pass over (blank, or the
// heading on line 1), or a refusal.
enum class CsvLineKind { Entry, Blank, Refused };
struct CsvLine {
    CsvLineKind kind = CsvLineKind::Blank;
    ResultRecord entry{};
    Refusal refusal;

    QString reason() const { return refusal.reason(); }
};
// DATE as YYYY-MM-DD or YYYY/MM/DD (a date a calendar has, 29 February of any
// year included), then 1 to 30 scores of 0 to 300; blanks around a field and
// empty fields at the end of the line are passed over.
CsvLine parseCsvLine(QStringView text, int lineNumber);
// Every entry of a CSV file, line by line.
QList<Input> csvInputs(const QString& file, const QByteArray& bytes);

// Where an entry goes: after the last entry whose date (year, then the day of
// the year) is not later, at 0 when there is none.
int placementIndex(const ResultsStore& store, const ResultRecord& entry);

enum class Action { Added, Skipped, Refused };
struct Outcome {
    Action action = Action::Refused;
    QString where;
    StoredDate date;
    int games = 0;
    Refusal refusal;  // Refused: why

    // "added FILE[:LINE] DATE N games", "skipped FILE[:LINE] DATE already
    // registered" or "refused FILE[:LINE] REASON".
    QString text() const;
};

// Puts the inputs into the store one after the other, each placed by date;
// an entry beyond `capacity` entries is refused. The store must have room for
// `capacity` entries.
QList<Outcome> apply(ResultsStore& store, const QList<Input>& inputs, int capacity);
bool anyRefused(const QList<Outcome>& outcomes);
// How many of the outcomes are of each action.
struct Tally {
    int added = 0;
    int skipped = 0;
    int refused = 0;
};
Tally tally(const QList<Outcome>& outcomes);

// Every input entry of one file given to an import: the lines of a CSV file,
// the one entry of a score-sheet file, or the whole file refused when it
// cannot be read or is too large for what it holds.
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
    bool exists = false;  // the results file was there when it was read
    ResultsStore store;   // the file's entries with the inputs added
    QList<Outcome> outcomes;
    ResultsProblem problem;  // Unreadable: what the reader said
    QString lockFile;        // Busy: the lock file and why it was not taken
    QString lockError;
    ResultsSave saved;  // the write, once it was tried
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

}  // namespace results
