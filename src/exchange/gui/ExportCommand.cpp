/*
 * Runs the export command from start to end. It checks that a data folder is set and that the
 * results file exists, then asks for a target name in a save dialog. Both paths go to
 * exportResults, and its outcome becomes exactly one notice. Every notice goes through tell, so
 * all share the export caption and a single OK button.
 */
#include "exchange/gui/ExportCommand.h"

#include <QFileInfo>

#include "exchange/Export.h"
#include "exchange/ExportText.h"
#include "exchange/Formats.h"
#include "results/ResultsFileOps.h"
#include "ui/Dialogs.h"

namespace exchange {

namespace {

void tell(ui::Dialogs& dialogs, const QString& text, ui::Icon icon) {
    dialogs.message(text, exporttext::kCaption, ui::Buttons::Ok, icon, ui::Answer::Ok);
}

}  // namespace

bool runExportCommand(results::ResultsContext state, ui::Dialogs& dialogs) {
    if (!results::hasDataDirectory(state)) {
        tell(dialogs, results::resultsmsg::kNoDataDirectory, ui::Icon::Warning);
        return false;
    }
    const QString resultsPath = state.settings.dataFilePath;
    if (!QFileInfo::exists(resultsPath)) {
        tell(dialogs, exporttext::kNoResultsFile + QStringLiteral("\r\n") + resultsPath,
             ui::Icon::Information);
        return false;
    }
    ui::FileRequest request;
    request.title = exporttext::kPickTitle;
    request.directory = state.settings.dataDirectory;
    // The proposed name keeps the results file's base name and puts ".csv" after it, so
    // "scores.dat" is offered as "scores.csv".
    request.fileName = QFileInfo(resultsPath).completeBaseName() + QStringLiteral(".csv");
    request.filter = exportFilter();
    const std::optional<QString> chosen = dialogs.saveFile(request);
    // A cancelled dialog or an empty name ends the command quietly, with no notice.
    if (!chosen || chosen->isEmpty()) return false;
    const ExportOutcome done = exportResults(resultsPath, *chosen);
    switch (done.failure) {
        case ExportOutcome::Failure::None:
            // A write that succeeded but still carries a reason is shown as a warning, not as
            // information.
            tell(dialogs, exporttext::done(done.entries, *chosen, done.reason),
                 done.reason.isEmpty() ? ui::Icon::Information : ui::Icon::Warning);
            return true;
        case ExportOutcome::Failure::NoFormat:
            tell(dialogs, exporttext::noFormat(*chosen), ui::Icon::Warning);
            return false;
        case ExportOutcome::Failure::Unreadable:
            tell(dialogs, results::resultsReadFailureText(done.problem, resultsPath),
                 ui::Icon::Critical);
            return false;
        case ExportOutcome::Failure::WriteFailed:
            tell(dialogs, exporttext::failed(*chosen, done.reason), ui::Icon::Critical);
            return false;
    }
    // Reached only when the failure holds a value outside the four cases above.
    return false;
}

}  // namespace exchange
