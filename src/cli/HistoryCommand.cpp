#include "cli/Commands.h"
#include "exchange/Csv.h"
#include "results/ResultsHistory.h"

namespace cli {

// `history RESULTSFILE`: the earlier states of a results file kept beside it
// (its ".history" folder), newest first, as CSV: the time of the replace that
// kept each, its entries, the date of its last entry, its games and its file.
// A state that cannot be read has its counts empty. Nothing is written.

namespace {

int usage(QTextStream& err) {
    err << "usage: lanetally-cli history RESULTSFILE\n";
    return 2;
}

}  // namespace

int runHistoryCommand(const QStringList& args, QTextStream& out, QTextStream& err) {
    if (args.size() != 1 || args[0].isEmpty() || args[0].startsWith(u'-')) return usage(err);
    out << "saved,entries,last_date,games,file\n";
    for (const results::history::Generation& g : results::history::generations(args[0])) {
        const results::history::GenerationSummary s = results::history::summarise(g);
        const QString saved = g.saved.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
        if (!s.readable) {
            out << exchange::csv::record({saved, QString(), QString(), QString(), g.path}) << '\n';
            continue;
        }
        out << exchange::csv::record({saved, QString::number(s.entries),
                                      results::isoDateText(s.lastDate), QString::number(s.games),
                                      g.path})
            << '\n';
    }
    return 0;
}

}  // namespace cli
