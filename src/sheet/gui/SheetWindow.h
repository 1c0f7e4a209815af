#pragma once

#include <QWidget>

#include "ui/Dialogs.h"

struct AppState;

// The score sheet "Lanetally" (caption "スコアシート作成"): the content of the
// sheet's MDI child window. It shows the sheet model held in AppState, which
// outlives it.
class SheetWindow : public QWidget {
    Q_OBJECT
public:
    SheetWindow(AppState& state, ui::Dialogs& dialogs, QWidget* parent = nullptr);

    // Commands the main window dispatches to the sheet.
    void ShowNextGame();
    void ShowPreviousGame();
    void Sheet_Clear();
    void File_Access();

private:
    AppState& state_;
    ui::Dialogs& dialogs_;
};
