#include "graphs/gui/GraphCommand.h"

#include <exception>

#include "graphs/GraphValues.h"
#include "graphs/YearPrompt.h"
#include "graphs/gui/GraphTypeDialog.h"
#include "results/ResultsStore.h"

namespace graphs {

GraphCommand::GraphCommand(GraphValues& values, results::ResultsStore& store, ui::Dialogs& dialogs,
                           Collaborators collaborators)
    : values_(values), store_(store), dialogs_(dialogs), with_(std::move(collaborators)) {}

GraphCommand::~GraphCommand() {
    delete dialog_.data();
}

// An error ends the command with its message; the application, the sheet and
// its unregistered games stay.
void GraphCommand::run() {
    try {
        runSteps();
    } catch (const std::exception& e) {
        dialogs_.message(
            graphtext::kUnexpectedError + QStringLiteral(" 1 ") + QString::fromLocal8Bit(e.what()),
            ui::applicationTitle(), ui::Buttons::Ok, ui::Icon::Critical, ui::Answer::Ok);
    }
}

void GraphCommand::runSteps() {
    if (with_.closePreview) with_.closePreview();
    if (with_.chooseDataFile && !with_.chooseDataFile()) return;
    // A new (empty) results file takes nothing in: the store is empty.
    if (with_.loadResults && with_.loadResults() == results::LoadOutcome::Stopped) return;
    if (store_.RecordCount == 0) {
        dialogs_.message(graphtext::kNoRecords, ui::applicationTitle(), ui::Buttons::Ok,
                         ui::Icon::Warning, ui::Answer::Ok);
        return;
    }
    GraphChoice choice = chooseGraph();
    values_.GraphPeriod = static_cast<int>(choice.period);
    if (choice.period == Period::OneYear) {
        const std::optional<int> year = askGraphYear(store_, dialogs_);
        if (!year) return;
        values_.GraphYear = *year;
        choice.year = *year;
    }
    values_.GraphKind = static_cast<int>(choice.kind);
    auto* window =
        new GraphWindow(computeShownGraph(store_, choice, values_), with_.window, store_, values_);
    if (with_.openScreen)
        with_.openScreen(window->screenKind(), window);
    else
        delete window;
}

GraphChoice GraphCommand::chooseGraph() {
    if (!dialog_)
        dialog_ = new GraphTypeDialog(values_.MovingAverageBasis, dialogs_.parentWidget());
    dialog_->setResult(QDialog::Rejected);
    if (showTypeDialog)
        showTypeDialog(*dialog_);
    else
        dialog_->exec();
    GraphChoice choice;
    if (dialog_ && dialog_->result() == QDialog::Accepted) {
        values_.MovingAverageBasis = dialog_->basis();
        choice.kind = dialog_->kind();
        choice.period = dialog_->period();
    } else {
        // The close box: the dialog goes, and with it the choices not
        // confirmed; a fresh one stands for the moving-average graph over
        // the latest 380 days.
        delete dialog_.data();
    }
    choice.basis = values_.MovingAverageBasis;
    return choice;
}

}  // namespace graphs
