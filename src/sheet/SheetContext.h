#pragma once

#include <QDate>
#include <QUndoStack>
#include <functional>

#include "base/AppSettings.h"
#include "base/PendingChanges.h"
#include "sheet/SheetModel.h"

namespace sheet {

// What the score sheet works on: the sheet model, the settings (default
// centre, data directory, mark codes, the main window's start-up size), the
// unsaved-work state, today's date and the sheet's undo history (which lives
// as long as the sheet, so that it survives the window being opened again).
// The application state hands these out; the context only refers to them.
struct SheetContext {
    SheetModel& sheet;
    const base::AppSettings& settings;
    base::PendingChanges& PendingChanges;
    const std::function<QDate()>& today;
    QUndoStack& undoStack;
};

}  // namespace sheet
