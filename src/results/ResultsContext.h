#pragma once

#include "base/AppSettings.h"
#include "base/PendingChanges.h"
#include "results/ResultsStore.h"
#include "sheet/SheetModel.h"

namespace results {

// What the results file operations and registration work on: the sheet whose
// games are registered, the results store, the settings (the path of the
// results file in use) and the unsaved-work state. The application state
// hands these out; the context only refers to them.
struct ResultsContext {
    sheet::SheetModel& sheet;
    ResultsStore& results;
    const base::AppSettings& settings;
    base::PendingChanges& PendingChanges;
};

}  // namespace results
