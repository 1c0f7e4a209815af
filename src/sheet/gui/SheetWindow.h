#pragma once

#include <QWidget>
#include <functional>
#include <memory>

#include "base/Placement.h"
#include "sheet/Entry.h"
#include "sheet/MarkKeys.h"
#include "sheet/SheetContext.h"
#include "sheet/SheetDisplay.h"
#include "ui/Dialogs.h"
#include "ui/gui/Screen.h"

namespace sheet {

class DropCell;
class MarkButton;
class PinBoxes;
class SheetControls;

// How a registration the sheet's file command asked for went.
enum class SheetRegistration {
    Written,     // the sheet's games are in the results file
    NotWritten,  // nothing was written (the user said no, or the write failed
                 // and the user was told); the command goes on
    Stopped,     // the sheet was refused, or no data directory is set (the user
                 // was told why); the command ends there
};

// What the sheet's commands reach beyond the sheet: the data-file choice,
// registration and the print job. The application wires them; an empty one
// does nothing.
struct SheetServices {
    // The data-file choice, shown when several data files are in use.
    std::function<void(QWidget* parent)> selectDataFile;
    // Registers the sheet's games in the results file.
    std::function<SheetRegistration(QWidget* parent)> registerSheetGames;
    // The print command on the sheet.
    std::function<void(QPrinter& printer)> printSheet;
};

// The score sheet "Lanetally" (caption "スコアシート作成"): the content of the
// sheet's MDI child window. It shows the sheet model of the application
// state, which outlives it; creating the window brings back the games already
// entered.
//
// Marks are entered by double-clicking their buttons, by dragging them onto a
// cell, or by typing their keys while no text box has the focus. The cells
// the next typed ball and the next hit position go to are outlined (typed
// balls fill the throws in order); a refused mark flashes the cell it was
// aimed at. Every change to a game's
// marks, hit positions or remaining pins is one step of the sheet's undo
// history (Ctrl+Z; Ctrl+Shift+Z or Ctrl+Y redo).
class SheetWindow : public QWidget, public ui::Screen {
    Q_OBJECT
  public:
    SheetWindow(SheetContext context, ui::Dialogs& dialogs, SheetServices services = {},
                QWidget* parent = nullptr);
    ~SheetWindow() override;

    // The screen's commands.
    base::ScreenKind screenKind() const override { return base::ScreenKind::Sheet; }
    ui::ScreenPlacement placement() const override {
        return {ui::ScreenPlacement::Rule::Centred, base::placement::kSheetWidthFactor};
    }
    void nextCommand() override { ShowNextGame(); }
    void previousCommand() override { ShowPreviousGame(); }
    void fileCommand() override { File_Access(); }
    void clearCommand() override { Sheet_Clear(); }
    void closeToolDialogs() override;
    bool canPrint() const override { return static_cast<bool>(services_.printSheet); }
    void print(QPrinter& printer) override;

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

    // Undoes (redoes) the last change to a game; that game is brought into
    // the entry row.
    void undo();
    void redo();
    // Whether a typed "S" waits for the count of its split.
    bool splitPending() const { return keys_.splitPending(); }

    // The glyph of the mark button last pressed.
    const QString& draggedMark() const { return draggedMark_; }
    PinBoxes* pinBoxes() const { return pinBoxes_; }

  signals:
    // The memo button was clicked.
    void memoRequested();

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    // The state of the entry row's game before a change.
    struct EditStart {
        int game;
        SheetGame before;
        base::PendingChanges pending;
    };

    void connectControls();
    void connectUndo();
    SheetEntry entry();
    EditStart editStart() const;
    // After a change: flashes the cell a refused mark was aimed at, records
    // the change as one undo step and shows the sheet.
    void finishEdit(const EditStart& start, std::optional<EntryCell> aimed, const QString& mark,
                    const QString& step);
    void record(const EditStart& start, const QString& step);
    // What a double-click on the mark's button does.
    void enterMark(const QString& mark);
    // A typed mark: the next ball bowled, or refused where it cannot stand.
    void typeMark(const QString& mark);
    void eraseLastThrow();
    void pinStateChanged(int g, const SheetGame& before);
    void showChangedGame(int g);
    bool textBoxHasFocus() const;
    DropCell* entryCellWidget(EntryCell cell) const;
    void showEntryTargets();
    void markPressed(MarkButton* button);
    void markDoubleClicked(MarkButton* button);
    void markDropped(EntryCell cell, const QString& mark);
    void applyEffect(PinBoxEffect effect);
    void replay(const PinBoxEvents& events);
    void refresh();
    void place();
    void showLoadedSheet();
    bool isActiveScreen() const;

    SheetContext state_;
    ui::Dialogs& dialogs_;
    SheetServices services_;
    SheetDisplay display_;
    std::unique_ptr<SheetControls> controls_;
    PinBoxes* pinBoxes_ = nullptr;
    QString draggedMark_;
    MarkKeyReader keys_;
    bool placed_ = false;
};

}  // namespace sheet
