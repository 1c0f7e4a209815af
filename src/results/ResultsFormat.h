#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <cstddef>
#include <vector>

#include "base/LargePages.h"
#include "results/ResultsError.h"
#include "results/ResultsStore.h"

class QIODevice;

namespace results {

// The results file: lines ending in CR LF, one value a line. Line 1 holds the
// entry count; each entry is year, month, day, the game count, one score a
// line, the statistics block (the line "\" and the nine counters, no-head
// first) and the end-of-entry line "&". A number stands with a blank (or its
// minus sign) before it and a blank after it. Older entries may lack the
// statistics block; a file whose first line is empty is a new, empty file.

// What a parse found besides the entries.
struct ParsedResults {
    ResultsProblem problem;      // error None when the data was read through
    bool newFile = false;        // the first line was empty
    bool cutAtCapacity = false;  // more entries than MaxData; the first MaxData were kept
    // Every entry read stands just as formatResultsData writes it, and
    // nothing follows the last one: the lines from `entriesBegin` to the end
    // are what the writer would write for them.
    bool entriesAsWritten = false;
    std::size_t entriesBegin = 0;
};

// Reads results data into `store`. Sets RecordCount to the entries read
// completely (MaxData when the data holds more; that cut marks the store
// partial), and marks the store partial on any problem. The entry that did
// not fit stays in the spare slot, uncounted. An empty first line gives an
// empty, writable store with `newFile` set. With `entryLines`, the line each
// entry read starts on is appended there.
ParsedResults parseResultsData(QByteArrayView data, ResultsStore& store,
                               std::vector<int>* entryLines = nullptr);

// The entry count the data's first line declares; -1 when that line is not a
// count (an empty, new file declares 0). A reader that sizes its store by it
// holds every entry the data can give.
qint64 declaredEntryCount(QByteArrayView data);

// The file's bytes for entries 0..RecordCount - 1 of `store`. The lines of
// the entries the store keeps as read (ResultsStore::asRead) are copied from
// the bytes they were read from, which hold just these lines: the same bytes,
// without the work of writing them (a sheet's games registered into a full
// store add one entry to tens of thousands).
QByteArray formatResultsData(const ResultsStore& store);
// The same bytes in a block of large pages, for a write of megabytes.
base::LargeBlock formatResultsBlock(const ResultsStore& store);

// Writes those bytes to `device`; false when the device takes less than all.
bool writeResultsData(QIODevice& device, const ResultsStore& store);

}  // namespace results
