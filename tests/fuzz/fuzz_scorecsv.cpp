// The reader of CSV lines "DATE,SCORE[,SCORE...]" on any bytes: what it takes
// is a calendar date with 1 to 30 scores of 0 to 300; what it refuses says why.
#include <cstdint>
#include <cstdlib>

#include "exchange/FieldRules.h"
#include "exchange/ScoreCsvFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const exchange::ScoreCsvFormat format;
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    (void)format.recognises(bytes);
    for (const exchange::importing::Input& input : format.read(QStringLiteral("f"), bytes, {})) {
        if (input.refused()) {
            if (input.reason().isEmpty()) std::abort();
            continue;
        }
        const results::ResultRecord& r = input.entry;
        if (!exchange::fieldrules::isCalendarDate(r.year, r.month, r.day) || r.gameCount < 1 ||
            r.gameCount > results::kMaxEntryGames)
            std::abort();
        for (int g = 0; g < r.gameCount; ++g)
            if (r.scores[static_cast<size_t>(g)] < 0 || r.scores[static_cast<size_t>(g)] > 300)
                std::abort();
    }
    return 0;
}
