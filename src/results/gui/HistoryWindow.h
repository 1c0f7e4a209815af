#pragma once

#include <QDialog>
#include <QList>

#include "results/ResultsContext.h"
#include "results/ResultsHistory.h"

class QTableWidget;

namespace ui {
class Dialogs;
}

namespace results {

// The list "HistoryList" of the window "RestoreHistory" (caption
// "以前の状態に戻す"): the earlier states of the results file, newest first,
// with the time each was kept, its entries, the date of its last entry and its
// games; "OKButton" (enabled once a readable state is picked) and
// "CancelButton".
class HistoryWindow : public QDialog {
    Q_OBJECT
  public:
    explicit HistoryWindow(const QList<history::GenerationSummary>& states,
                           QWidget* parent = nullptr);
    // The state picked; -1 when none is.
    int picked() const;

  private:
    QTableWidget* list_ = nullptr;
};

// The command "以前の状態に戻す…": the list of the earlier states of the
// results file in use; OK puts the picked one back (the file as it was is
// kept as the newest state, so that this too can be undone) and a notice says
// so. Nothing is asked when there is no earlier state (a notice says so).
// The caller settles unwritten grid edits first. True when the file was
// restored: the store then holds it.
bool runRestoreHistoryCommand(ResultsContext state, ui::Dialogs& dialogs, QWidget* parent);

}  // namespace results
