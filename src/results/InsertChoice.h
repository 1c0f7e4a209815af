#pragma once

#include <QStringList>

#include "results/ResultsStore.h"

namespace results {

// Where a sheet's entry may go when its date is not later than the last
// entry's: the user picks the row in the "Insert" dialog, which lists the
// entries from InsertPosition on.
struct InsertRange {
    // The first listed entry: the first entry of the sheet's month, or the
    // first one after it when the month has none.
    int InsertPosition = 0;
    // Just past the entries of the sheet's year and month.
    int SameMonthEnd = 0;

    bool operator==(const InsertRange&) const = default;
};

// The range for a sheet of `year` and `month` among entries 0..RecordCount - 1
// (in date order).
InsertRange findInsertRange(const ResultsStore& store, int year, int month);

// The data rows of the dialog: the entries of the month and one more row, and
// never fewer than 10.
inline constexpr int kInsertMinimumRows = 10;
int insertDataRowCount(const InsertRange& range);

// Whether data row `row` (0 = the first data row) may be chosen: it shows an
// entry, or it is the row just below the last entry (the entry then goes
// after it). Rows further down would point past the end of the store.
bool isInsertRowSelectable(const ResultsStore& store, const InsertRange& range, int row);

// The store index a chosen data row puts the new entry at.
inline int insertIndexForRow(const InsertRange& range, int row) {
    return range.InsertPosition + row;
}

// The nine cell texts of data row `row`: the entry's index in the store;
// year, month, day and game count each followed by a blank; the cut average
// with two decimals and a blank (empty for an entry without games); the
// scores of games 1 to 3 as far as the entry has them. All empty for a row
// past the last entry.
inline constexpr int kInsertColumns = 9;
QStringList insertRowTexts(const ResultsStore& store, const InsertRange& range, int row);

}  // namespace results
