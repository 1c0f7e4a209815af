#pragma once

#include <QDate>
#include <functional>

#include "base/AppSettings.h"
#include "base/PendingChanges.h"
#include "sheet/SheetModel.h"

// What the score sheet works on: the sheet model, the settings (default
// centre, data directory, mark codes, the main window's start-up size), the
// unsaved-work state and today's date. The application state hands these out;
// the context only refers to them.
struct SheetContext {
    SheetModel& sheet;
    const AppSettings& settings;
    ::PendingChanges& PendingChanges;
    const std::function<QDate()>& today;
};
