/*
 * Finds and lists where a sheet's entry may go in a store kept in date order: findInsertRange
 * finds the sheet's month, and the row functions map dialog rows, counted from InsertPosition, to
 * store indexes and give each row's cell texts.
 */
#include "results/InsertChoice.h"

#include <algorithm>

#include "results/Average.h"

namespace results {

InsertRange findInsertRange(const ResultsStore& store, int year, int month) {
    const int count = store.RecordCount;
    int pos = 0;
    while (pos < count && store.at(pos).year < year) ++pos;
    InsertRange range;
    if (pos < count && store.at(pos).year == year) {
        while (pos < count && store.at(pos).year == year && store.at(pos).month < month) ++pos;
        int end = pos;
        while (end < count && store.at(end).year == year && store.at(end).month == month) ++end;
        range.InsertPosition = pos;
        range.SameMonthEnd = end;
    } else {
        // When the year has no entries, both ends are the first later entry, or count when none is
        // later.
        range.InsertPosition = pos;
        range.SameMonthEnd = pos;
    }
    return range;
}

int insertDataRowCount(const InsertRange& range) {
    // With the example above, 4 - 2 + 1 = 3 rows, which is raised to kInsertMinimumRows.
    return std::max(kInsertMinimumRows, range.SameMonthEnd - range.InsertPosition + 1);
}

bool isInsertRowSelectable(const ResultsStore& store, const InsertRange& range, int row) {
    if (row < 0 || row >= insertDataRowCount(range)) return false;
    // An index equal to RecordCount is allowed: it is the slot just past the last entry.
    return insertIndexForRow(range, row) <= store.RecordCount;
}

QStringList insertRowTexts(const ResultsStore& store, const InsertRange& range, int row) {
    QStringList texts;
    const int index = insertIndexForRow(range, row);
    // Rows past the last entry get kInsertColumns empty cells, so every row has the same width.
    if (row < 0 || index < 0 || index >= store.RecordCount) {
        for (int c = 0; c < kInsertColumns; ++c) texts << QString();
        return texts;
    }
    const ResultRecord& r = store.at(index);
    const QString blank = QStringLiteral(" ");
    texts << QString::number(index);
    texts << QString::number(r.year) + blank << QString::number(r.month) + blank
          << QString::number(r.day) + blank << QString::number(r.gameCount) + blank;
    const QString average = formatCutAverage(r);
    texts << (average.isEmpty() ? QString() : average + blank);
    // Only the first three games are shown, and a cell is blank beyond the entry's gameCount.
    for (int g = 0; g < 3; ++g)
        texts << (g < r.gameCount ? QString::number(r.scores[static_cast<size_t>(g)]) : QString());
    return texts;
}

}  // namespace results
