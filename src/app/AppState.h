#pragma once

#include <QDate>
#include <functional>

#include "app/AppSettings.h"
#include "graphs/GraphValues.h"
#include "results/ResultsStore.h"
#include "sheet/SheetModel.h"

class SettingsStore;

// Unsaved-work state.
enum PendingKind : int {
    NothingPending = 0,
    SheetNotRegistered = 1,
    GridEditsNotWritten = 2,
};

// The state shared by the windows: it outlives every window that shows it.
struct AppState {
    explicit AppState(SettingsStore& store) : settingsStore(store) {}

    SettingsStore& settingsStore;
    AppSettings settings;
    SheetModel sheet;
    ResultsStore results;
    GraphValues graph;
    int PendingChanges = NothingPending;
    int ProceedFlag = 1;
    // Today's date; tests set a fixed day.
    std::function<QDate()> today = [] { return QDate::currentDate(); };
};
