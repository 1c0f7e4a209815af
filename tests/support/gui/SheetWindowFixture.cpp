/*
 * Gives each test a fresh application state with its settings in a temporary folder, opens the
 * sheet window over it, and on teardown closes the window before checking that every scripted
 * question was answered.
 */
#include "SheetWindowFixture.h"

#include <QtTest>

void SheetWindowFixture::setUpSheet() {
    dir_ = std::make_unique<QTemporaryDir>();
    store_ = std::make_unique<app::SettingsStore>(dir_->filePath("settings.ini"));
    state_ = std::make_unique<app::AppState>(*store_);
    state_->today = [] { return QDate(2024, 5, 7); };
    state_->settings.defaultCenter = QStringLiteral("中央ボウル");
    // Drops answers and questions left from an earlier test, since the same dialogs object serves
    // every test.
    dialogs_.clear();
    open();
}

void SheetWindowFixture::tearDownSheet() {
    // The window goes first, so any question it asks while closing is counted by the check below.
    window_.reset();
    QCOMPARE(dialogs_.unansweredCount(), 0);
}

void SheetWindowFixture::open() {
    window_ = std::make_unique<sheet::SheetWindow>(state_->sheetContext(), dialogs_);
    window_->show();
}
