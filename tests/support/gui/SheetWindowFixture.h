#pragma once

#include <QTemporaryDir>
#include <memory>

#include "ScriptedDialogs.h"
#include "app/AppState.h"
#include "app/SettingsStore.h"
#include "sheet/gui/SheetWindow.h"

// A sheet window over its own application state, for a test to derive from:
// the settings in a temporary folder, "today" 7 May 2024, "中央ボウル" the
// default centre, every question scripted.
class SheetWindowFixture {
  protected:
    // A fresh state and the window open over it (from the test's init()).
    void setUpSheet();
    // Closes the window; no question may be left unanswered (from the
    // test's cleanup()).
    void tearDownSheet();
    // Opens the window over the state, as the application does, and shows it.
    void open();

    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<app::SettingsStore> store_;
    std::unique_ptr<app::AppState> state_;
    ScriptedDialogs dialogs_;
    std::unique_ptr<sheet::SheetWindow> window_;
};
