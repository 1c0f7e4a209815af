// The results parser on any bytes; what it reads whole must come back the
// same from the writer's bytes. The import's reader of results files too.
#include <cstdint>
#include <cstdlib>

#include "SameFields.h"
#include "exchange/ResultsDataFormat.h"
#include "results/ResultsFormat.h"

namespace {

bool sameEntries(const results::ResultsStore& a, const results::ResultsStore& b) {
    if (a.RecordCount != b.RecordCount) return false;
    for (int i = 0; i < a.RecordCount; ++i)
        if (!sameFields(a.at(i), b.at(i))) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A small capacity, so that inputs reach the capacity cut too.
    static results::ResultsStore store(64);
    static results::ResultsStore again(64);
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    // The import's reader of results files: its entries in order of their lines.
    static const exchange::ResultsDataFormat format;
    int previousLine = 0;
    for (const exchange::importing::Input& input : format.read(QStringLiteral("f"), bytes, {})) {
        if (input.line < previousLine || (input.refused() && input.reason().isEmpty()))
            std::abort();
        previousLine = input.line;
    }
    const results::ParsedResults parsed = parseResultsData(bytes, store);
    if (!parsed.problem.ok() || store.partial) return 0;
    const results::ParsedResults back = parseResultsData(formatResultsData(store), again);
    if (!back.problem.ok() || again.partial || !sameEntries(store, again)) std::abort();
    return 0;
}
