#pragma once

#include <QDate>
#include <QUndoStack>
#include <functional>

#include "app/AppSettings.h"
#include "base/PendingChanges.h"
#include "graphs/GraphValues.h"
#include "results/ResultsContext.h"
#include "results/ResultsStore.h"
#include "sheet/SheetContext.h"
#include "sheet/SheetModel.h"

namespace app {

class SettingsStore;

// The state shared by the windows: it outlives every window that shows it.
// The subsystems see only the part they work on, through their contexts.
struct AppState {
    explicit AppState(SettingsStore& store) : settingsStore(store) {}

    SettingsStore& settingsStore;
    base::AppSettings settings;
    sheet::SheetModel sheet;
    // The undo history of the sheet's games; emptied when the sheet is
    // cleared, loaded from a file or registered.
    QUndoStack sheetUndo;
    results::ResultsStore results;
    graphs::GraphValues graph;
    base::PendingChanges PendingChanges = base::PendingChanges::Nothing;
    // Today's date; tests set a fixed day.
    std::function<QDate()> today = [] { return QDate::currentDate(); };

    sheet::SheetContext sheetContext() {
        return {sheet, settings, PendingChanges, today, sheetUndo};
    }
    results::ResultsContext resultsContext() { return {sheet, results, settings, PendingChanges}; }
};

}  // namespace app
