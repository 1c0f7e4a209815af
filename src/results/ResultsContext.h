#pragma once

#include "base/AppSettings.h"
#include "base/PendingChanges.h"
#include "results/ResultsStore.h"
#include "sheet/SheetModel.h"

// What the results file operations and registration work on: the sheet whose
// games are registered, the results store, the settings (the path of the
// results file in use) and the unsaved-work state. The application state
// hands these out; the context only refers to them.
struct ResultsContext {
    SheetModel& sheet;
    ResultsStore& results;
    const AppSettings& settings;
    ::PendingChanges& PendingChanges;
};
