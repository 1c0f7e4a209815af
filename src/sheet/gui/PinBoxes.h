#pragma once

#include <QObject>
#include <array>

class QWidget;

namespace sheet {

struct SheetGame;
struct SheetModel;
struct PinBoxPlan;
class PinBoxWidget;
class PinStateDialog;

// The eleven remaining-pin boxes "Pins_0".."Pins_10" of the sheet's entry row
// and the remaining-pins dialog they open. The sheet window places the boxes
// and calls the drawing occasions below.
class PinBoxes : public QObject {
    Q_OBJECT
  public:
    // Creates the boxes as children of `sheet`.
    PinBoxes(SheetModel& sheet, QWidget* sheetWindow);
    ~PinBoxes() override;

    PinBoxWidget* box(int b) const { return boxes_.at(static_cast<size_t>(b)); }
    // The remaining-pins dialog "PinStt"; hidden while no box is open.
    PinStateDialog* dialog() const { return dialog_; }

    // Draws box b of game g from the game's pin states.
    void DrawPinBox(int g, int b);
    // Hides what box 10 shows.
    void BlankPinBox();

    // A click on box b: opens the dialog for it, or closes it when it is
    // already open for b.
    void clickBox(int b);

    // Drawing occasions. Each closes an open remaining-pins dialog first, so
    // that no pin click lands in another box or game, and ends with no box
    // selected.
    void sheetOpened();           // boxes 0..9 of the entry row's game
    void gameShown(int g);        // a game brought into the entry row
    void gameRedisplayed(int g);  // each game of a redisplay
    void tenthSecondBallEntered(int g);
    void tenthMarkEntered();   // any other tenth-frame entry
    void tenthSpareRemoved();  // a correction took the tenth frame's spare
    void closeDialog();
    // Game g was put back as it was (undo, redo): its boxes are drawn again,
    // and an open dialog for it shows the pins as they now are.
    void gameRestored(int g);

  protected:
    // While the dialog is open, a click anywhere else on the sheet and Esc
    // close it, as a click on its box does.
    bool eventFilter(QObject* watched, QEvent* event) override;

  signals:
    // A pin click in the dialog changed the pin states of game g.
    void pinStateChanged(int g, const SheetGame& before);

  private:
    void closeSelection(bool redrawOpenBox);
    void apply(int g, const PinBoxPlan& plan);
    void dialogDismissed();

    SheetModel& sheetModel_;
    QWidget* sheet_;
    std::array<PinBoxWidget*, 11> boxes_{};
    PinStateDialog* dialog_ = nullptr;
};

}  // namespace sheet
