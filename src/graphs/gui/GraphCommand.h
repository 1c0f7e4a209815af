#pragma once

#include <QPointer>
#include <functional>

#include "base/ScreenKind.h"
#include "graphs/GraphDrawing.h"
#include "graphs/gui/GraphTypeDialog.h"
#include "graphs/gui/GraphWindow.h"
#include "results/ResultsFileOps.h"
#include "ui/Dialogs.h"

class QWidget;

namespace results {
class ResultsStore;
}

namespace graphs {

struct GraphValues;

// The graph command (`Command2`, "成績/分析グラフ(&G)"): reads the results
// file, lets the user choose the graph, and opens its window. It lives for
// the run, so that its dialog keeps the choices last confirmed.
class GraphCommand {
  public:
    struct Collaborators {
        // Closes the preview (with the menus of leaving it) when it is the
        // active screen.
        std::function<void()> closePreview;
        // The data-file choice, when several data files are in use; false
        // ends the command.
        std::function<bool()> chooseDataFile;
        // Reads the results file into the store; Stopped (no file) ends the
        // command silently.
        std::function<results::LoadOutcome()> loadResults;
        // Puts a graph window in place of the window of its kind.
        std::function<void(base::ScreenKind, QWidget*)> openScreen;
        // What each new graph window gets.
        GraphWindowContext window;
    };

    GraphCommand(GraphValues& values, results::ResultsStore& store, ui::Dialogs& dialogs,
                 Collaborators collaborators);
    ~GraphCommand();

    void run();

    // Shows the dialog; modal exec by default. Tests drive the real dialog
    // in its place.
    std::function<void(GraphTypeDialog&)> showTypeDialog;

  private:
    void runSteps();
    GraphChoice chooseGraph();

    GraphValues& values_;
    results::ResultsStore& store_;
    ui::Dialogs& dialogs_;
    Collaborators with_;
    QPointer<GraphTypeDialog> dialog_;
};

namespace graphtext {
inline const QString kNoRecords = QStringLiteral("表示するスコア記録がありません。");
inline const QString kUnexpectedError = QStringLiteral("予期しないエラーです Err =");
}  // namespace graphtext

}  // namespace graphs
