#pragma once

#include <QWidget>
#include <memory>

#include "sheet/Entry.h"
#include "sheet/SheetDisplay.h"
#include "ui/Dialogs.h"

struct AppState;
class MarkButton;
class PinBoxes;
class SheetControls;

// The score sheet "Lanetally" (caption "スコアシート作成"): the content of the
// sheet's MDI child window. It shows the sheet model held in AppState, which
// outlives it; creating the window brings back the games already entered.
class SheetWindow : public QWidget {
    Q_OBJECT
  public:
    SheetWindow(AppState& state, ui::Dialogs& dialogs, QWidget* parent = nullptr);
    ~SheetWindow() override;

    // Commands the main window dispatches to the sheet.
    void ShowNextGame();
    void ShowPreviousGame();
    // Empties games 1 to the current one, the remarks and the memo, and shows
    // game 1.
    void Sheet_Clear();
    // The file command: saves the sheet, shows a saved sheet again or
    // registers the sheet's games, as the user chooses in the "File" dialog.
    void File_Access();

    // Rebuilds the display of games 1 to the sheet's `currentGame` from the
    // model, e.g. after a sheet file was read into it.
    void RedisplaySheet();
    // Brings game g into the entry row, the entry row moving up.
    void ShowSheetGame(int g);

    // The glyph of the mark button last pressed.
    const QString& draggedMark() const { return draggedMark_; }
    PinBoxes* pinBoxes() const { return pinBoxes_; }

  signals:
    // The memo button was clicked.
    void memoRequested();

  protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void connectControls();
    void markPressed(MarkButton* button);
    void markDoubleClicked(MarkButton* button);
    void markDropped(EntryCell cell, const QString& mark);
    void applyEffect(PinBoxEffect effect);
    void replay(const PinBoxEvents& events);
    void refresh();
    void place();
    void showLoadedSheet();
    bool isActiveScreen() const;

    AppState& state_;
    ui::Dialogs& dialogs_;
    SheetDisplay display_;
    std::unique_ptr<SheetControls> controls_;
    PinBoxes* pinBoxes_ = nullptr;
    QString draggedMark_;
    bool placed_ = false;
};
