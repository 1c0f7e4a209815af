/*
 * Reads another results data file and turns each of its entries into an Input. recognises accepts
 * a file whose first line, trimmed, is all digits. read first checks the declared entry count,
 * then parses the data into a ResultsStore sized by that count. A count that is too large, or any
 * parse problem, refuses the whole file as a single Input. Otherwise each record becomes one Input
 * with the line number the parser reports for it.
 */
#include "exchange/ResultsDataFormat.h"

#include <algorithm>
#include <vector>

#include "exchange/Import.h"
#include "results/ResultsFile.h"
#include "results/ResultsFormat.h"

namespace exchange {

QString ResultsDataFormat::filter() const {
    return QStringLiteral("成績データファイル (*.dat *.BAK *.bak *.erased-*)");
}

qint64 ResultsDataFormat::maxBytes() const {
    return results::kMaxResultsFileBytes;
}

bool ResultsDataFormat::recognises(const QByteArray& bytes) const {
    // For example, "12\r" trims to "12" and is accepted, while "2024 5 1" holds spaces and is not,
    // which keeps score sheets out.
    const qsizetype end = bytes.indexOf('\n');
    const QByteArray first = (end < 0 ? bytes : bytes.left(end)).trimmed();
    if (first.isEmpty()) return false;
    return std::all_of(first.begin(), first.end(), [](char c) { return c >= '0' && c <= '9'; });
}

QList<importing::Input> ResultsDataFormat::read(const QString& file, const QByteArray& bytes,
                                                const ReadContext& context) const {
    (void)context;
    using importing::RefusalKind;
    const qint64 declared = results::declaredEntryCount(bytes);
    // The count is checked before the store is sized, so a huge declared count is refused without
    // allocating for it.
    if (declared > importing::kLargestCapacity) {
        return {importing::refusedFile(
            file, {RefusalKind::NotResultsData, 1,
                   QStringLiteral("more than %1 entries").arg(importing::kLargestCapacity)})};
    }
    // A negative declared count gives a store of capacity 0.
    results::ResultsStore store(static_cast<int>(std::max<qint64>(declared, 0)));
    std::vector<int> lines;
    // lines gets one line number per record, in record order, so lines[i] belongs to store.at(i).
    const results::ParsedResults parsed = results::parseResultsData(bytes, store, &lines);
    if (!parsed.problem.ok()) {
        return {importing::refusedFile(
            file, {RefusalKind::NotResultsData, parsed.problem.line, parsed.problem.detail})};
    }
    QList<importing::Input> inputs;
    inputs.reserve(store.RecordCount);
    for (int i = 0; i < store.RecordCount; ++i) {
        importing::Input input;
        input.file = file;
        input.line = lines.at(static_cast<std::size_t>(i));
        input.entry = store.at(i);
        inputs.append(input);
    }
    return inputs;
}

}  // namespace exchange
