// The results CSV reader on any bytes: every row it takes as an entry must
// come back the same when written as the results CSV and read again.
#include <cstdint>
#include <cstdlib>

#include "SameFields.h"
#include "exchange/Formats.h"
#include "exchange/ResultsCsvFormat.h"

// The store is static, so the same 512-entry store serves every input; its capacity also limits
// how many rows are kept.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const exchange::ResultsCsvFormat format;
    static results::ResultsStore store(512);
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    (void)exchange::formatOfContent(bytes);
    const QList<exchange::importing::Input> inputs = format.read(QStringLiteral("f"), bytes, {});
    // Needed because the static store still holds the previous input's entries.
    store.clear();
    int previousLine = 0;
    for (const exchange::importing::Input& input : inputs) {
        // Line numbers must rise strictly, so no two inputs share a line.
        if (input.line <= previousLine) std::abort();
        previousLine = input.line;
        if (input.refused()) {
            if (input.reason().isEmpty()) std::abort();
            continue;
        }
        const results::ResultRecord& r = input.entry;
        if (r.gameCount < 0 || r.gameCount > results::kMaxEntryGames || r.month < 1 ||
            r.month > 12 || r.day < 1 || r.day > 31)
            std::abort();
        // Rows past the capacity are dropped, so the written file holds at most 512 entries.
        if (store.hasRoom()) store.appendRecord(r);
    }
    const exchange::WriteResult written = format.write(store);
    const QList<exchange::importing::Input> back =
        format.read(QStringLiteral("f"), written.bytes, {});
    // Each stored entry must come back as exactly one accepted input with equal fields, in the
    // same order.
    if (back.size() != store.RecordCount) std::abort();
    for (int i = 0; i < store.RecordCount; ++i)
        if (back[i].refused() || !sameFields(back[i].entry, store.at(i))) std::abort();
    return 0;
}
