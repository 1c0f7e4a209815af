#include <QFileInfo>
#include <QIODevice>
#include <algorithm>
#include <cstdint>
#include <string>

#include "cli/Commands.h"
#include "exchange/Csv.h"
#include "exchange/ResultsCsvFormat.h"
#include "records/RecordsRules.h"
#include "results/Average.h"
#include "results/ResultsFile.h"
#include "results/ResultsFormat.h"

namespace cli {

// `results FILE [--view scores|content]`: the entries of a results file as
// CSV, one row an entry, as the results grid shows them: the scores view (the
// default) is the results CSV of the exchange formats, which `import` reads
// back and `export` writes to a file; the content view has the grid's nine
// counters, the games and the average. The file is only read.

namespace {

// The average as the grid shows it, straight into the output buffer.
void appendAverage(std::string& out, const results::ResultRecord& r) {
    char text[results::kCutAverageChars];
    out.append(text, static_cast<std::size_t>(writeCutAverage(r, text) - text));
}

QString contentHeader() {
    return QStringLiteral(
        "no,year,month,day,strike,spare,open,split,pocket,brooklyn,center,nohead,gutterfoul,"
        "games,average");
}

// The counters in the grid's column order, then the side grid's two cells.
void appendContentRow(std::string& out, int number, const results::ResultRecord& r) {
    for (int n : {number, r.year, r.month, r.day}) {
        exchange::csv::appendNumber(out, n);
        out += ',';
    }
    for (int c = records::kFirstValueColumn; c < records::kContentColumnCount; ++c) {
        exchange::csv::appendNumber(out, records::counterValue(r, c));
        out += ',';
    }
    exchange::csv::appendNumber(out, r.gameCount);
    out += ',';
    appendAverage(out, r);
    out += '\n';
}

// Hands the buffer to the output: straight to its device when it has one.
void flushRows(QTextStream& out, std::string& buffer) {
    if (QIODevice* device = out.device()) {
        out.flush();
        device->write(buffer.data(), static_cast<qint64>(buffer.size()));
    } else {
        out << QLatin1String(buffer.data(), static_cast<qsizetype>(buffer.size()));
    }
    buffer.clear();
}

int usage(QTextStream& err) {
    err << "usage: lanetally-cli results FILE [--view scores|content]\n";
    return 2;
}

QString openFailure(results::ResultsError error) {
    switch (error) {
        case results::ResultsError::NotFound:
            return QStringLiteral("no such file");
        case results::ResultsError::PathOrAccess:
            return QStringLiteral("cannot open");
        case results::ResultsError::InvalidName:
            return QStringLiteral("not a valid file name");
        default:
            return QStringLiteral("cannot read");
    }
}

}  // namespace

int runResultsCommand(const QStringList& args, QTextStream& out, QTextStream& err) {
    QStringList files;
    bool content = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (args.at(i) != QStringLiteral("--view")) {
            files << args.at(i);
            continue;
        }
        if (++i >= args.size()) return usage(err);
        if (args.at(i) == QStringLiteral("content")) {
            content = true;
        } else if (args.at(i) == QStringLiteral("scores")) {
            content = false;
        } else {
            return usage(err);
        }
    }
    if (files.size() != 1 || files.first().isEmpty()) return usage(err);
    const QString path = files.first();
    // One read of a file that may be megabytes, in a process of its own: large
    // pages spare most of the first-touch faults.
    base::LargeBlock data;
    const results::ResultsProblem opened = results::readResultsBytes(path, &data);
    if (!opened.ok()) {
        err << "lanetally-cli: " << path << ": " << openFailure(opened.error);
        if (!opened.detail.isEmpty()) err << " (" << opened.detail << ")";
        err << "\n";
        return 1;
    }
    // Room for the entries the file declares, up to kMaxListed, the most the
    // application can ever keep; a file that declares more is cut there and
    // refused below.
    constexpr qint64 kMaxListed = 32767;
    const qint64 declared = results::declaredEntryCount(data.view());
    results::ResultsStore store(static_cast<int>(std::clamp<qint64>(declared, 0, kMaxListed)));
    const results::ParsedResults parsed = parseResultsData(data.view(), store);
    if (!parsed.problem.ok()) {
        err << "lanetally-cli: " << path << ": line " << parsed.problem.line << ": "
            << parsed.problem.detail << "\n";
        return 1;
    }
    if (parsed.cutAtCapacity) {
        err << "lanetally-cli: " << path << ": more than " << kMaxListed
            << " entries; only that many can be listed\n";
        return 1;
    }
    // Written a slice at a time, so that the output never needs the memory of
    // the whole listing: a slice the size of a pipe's buffer, in memory that
    // is touched once and used again.
    constexpr std::size_t kSlice = 64 * 1024;
    std::string buffer;
    buffer.reserve(kSlice + 512);
    if (content)
        buffer += contentHeader().toStdString() + '\n';
    else
        exchange::resultscsv::appendHeading(buffer);
    for (int i = 0; i < store.RecordCount; ++i) {
        if (content)
            appendContentRow(buffer, i + 1, store.at(i));
        else
            exchange::resultscsv::appendRow(buffer, i + 1, store.at(i));
        if (buffer.size() >= kSlice) flushRows(out, buffer);
    }
    flushRows(out, buffer);
    return 0;
}

}  // namespace cli
