#include <QFileInfo>
#include <algorithm>

#include "cli/Commands.h"
#include "cli/Csv.h"
#include "records/RecordsRules.h"
#include "results/Average.h"
#include "results/ResultsFile.h"

// `results FILE [--view scores|content]`: the entries of a results file as
// CSV, one row an entry, as the results grid shows them: the scores view
// (the default) with the games, the scores, the counters and the average; the
// content view with the grid's nine counters, the games and the average. The
// file is only read.

namespace {

QString header() {
    QStringList cols{QStringLiteral("no"), QStringLiteral("year"), QStringLiteral("month"),
                     QStringLiteral("day"), QStringLiteral("games")};
    for (int g = 1; g <= kMaxEntryGames; ++g) cols << QStringLiteral("s%1").arg(g);
    cols << QStringLiteral("strike") << QStringLiteral("spare") << QStringLiteral("open")
         << QStringLiteral("split") << QStringLiteral("pocket") << QStringLiteral("brooklyn")
         << QStringLiteral("center") << QStringLiteral("nohead") << QStringLiteral("gutterfoul")
         << QStringLiteral("average");
    return cols.join(QLatin1Char(','));
}

QString row(int number, const ResultRecord& r) {
    QStringList cols{QString::number(number), QString::number(r.year), QString::number(r.month),
                     QString::number(r.day), QString::number(r.gameCount)};
    for (int g = 0; g < kMaxEntryGames; ++g)
        cols << (g < r.gameCount ? QString::number(r.scores[static_cast<size_t>(g)]) : QString());
    for (int n : {r.strikeCount, r.spareCount, r.openFrameCount, static_cast<int>(r.splitCount),
                  r.pocketCount, r.brooklynCount, r.centerCount, static_cast<int>(r.noHeadCount),
                  r.gutterFoulCount})
        cols << QString::number(n);
    cols << FormatCutAverage(r);
    for (QString& c : cols) c = csvField(c);
    return cols.join(QLatin1Char(','));
}

QString contentHeader() {
    return QStringLiteral(
        "no,year,month,day,strike,spare,open,split,pocket,brooklyn,center,nohead,gutterfoul,"
        "games,average");
}

// The counters in the grid's column order, then the side grid's two cells.
QString contentRow(int number, const ResultRecord& r) {
    QStringList cols{QString::number(number), QString::number(r.year), QString::number(r.month),
                     QString::number(r.day)};
    for (int c = records::kFirstValueColumn; c < records::kContentColumnCount; ++c)
        cols << QString::number(records::counterValue(r, c));
    cols << QString::number(r.gameCount) << FormatCutAverage(r);
    for (QString& c : cols) c = csvField(c);
    return cols.join(QLatin1Char(','));
}

int usage(QTextStream& err) {
    err << "usage: lanetally-cli results FILE [--view scores|content]\n";
    return 2;
}

QString openFailure(ResultsError error) {
    switch (error) {
        case ResultsError::NotFound:
            return QStringLiteral("no such file");
        case ResultsError::PathOrAccess:
            return QStringLiteral("cannot open");
        case ResultsError::InvalidName:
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
    QByteArray data;
    const ResultsProblem opened = ReadResultsBytes(path, &data);
    if (!opened.ok()) {
        err << "lanetally-cli: " << path << ": " << openFailure(opened.error);
        if (!opened.detail.isEmpty()) err << " (" << opened.detail << ")";
        err << "\n";
        return 1;
    }
    // Room for every entry the file can hold (an entry takes five values at
    // least, each ended by a line end or a comma), so that nothing is cut at a
    // capacity short of kMaxListed, the most the application can ever keep.
    constexpr qsizetype kMaxListed = 32767;
    const qsizetype values = data.count('\n') + data.count(',') + 1;
    const qsizetype room = std::min<qsizetype>(values / 5 + 1, kMaxListed);
    ResultsStore store(static_cast<int>(room));
    const ParsedResults parsed = ParseResultsData(data, store);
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
    out << (content ? contentHeader() : header()) << "\n";
    for (int i = 0; i < store.RecordCount; ++i)
        out << (content ? contentRow(i + 1, store.at(i)) : row(i + 1, store.at(i))) << "\n";
    return 0;
}
