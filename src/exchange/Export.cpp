#include "exchange/Export.h"

#include <algorithm>

#include "base/SafeFile.h"
#include "exchange/Formats.h"
#include "exchange/Import.h"
#include "results/ResultsFile.h"
#include "results/ResultsFormat.h"

namespace exchange {

ExportOutcome exportResults(const QString& resultsPath, const QString& outPath) {
    ExportOutcome outcome;
    outcome.format = formatForWriting(outPath);
    if (!outcome.format) {
        outcome.failure = ExportOutcome::Failure::NoFormat;
        return outcome;
    }
    QByteArray data;
    outcome.problem = results::readResultsBytes(resultsPath, &data);
    results::ResultsStore store;
    if (outcome.problem.ok()) {
        // Room for every entry the file declares, up to the most a results
        // file can hold; a file that declares more is not exported cut.
        const qint64 declared = results::declaredEntryCount(data);
        store.resize(
            static_cast<int>(std::clamp<qint64>(declared, 0, importing::kLargestCapacity)));
        const results::ParsedResults parsed = results::parseResultsData(data, store);
        outcome.problem = parsed.problem;
        if (outcome.problem.ok() && parsed.cutAtCapacity) {
            outcome.problem.error = results::ResultsError::Unreadable;
            outcome.problem.detail =
                QStringLiteral("more than %1 entries").arg(importing::kLargestCapacity);
        }
    }
    if (!outcome.problem.ok()) {
        outcome.failure = ExportOutcome::Failure::Unreadable;
        return outcome;
    }
    const WriteResult written = outcome.format->write(store);
    if (!written.ok()) {
        outcome.failure = ExportOutcome::Failure::WriteFailed;
        outcome.reason = written.error;
        return outcome;
    }
    const base::safefile::ReplaceResult saved = base::safefile::replaceFile(outPath, written.bytes);
    if (!saved.replaced) {
        outcome.failure = ExportOutcome::Failure::WriteFailed;
        outcome.reason = saved.error;
        return outcome;
    }
    // Saved: a step after the replace (the folder's sync) may still have failed.
    if (!saved.ok) outcome.reason = saved.error;
    outcome.entries = store.RecordCount;
    return outcome;
}

}  // namespace exchange
