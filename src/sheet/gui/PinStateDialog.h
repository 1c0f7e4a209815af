#pragma once

#include <QWidget>
#include <array>

class QLabel;

namespace sheet {

struct SheetGame;
struct SheetModel;

// The remaining-pins dialog "PinStt" (caption "残りピン"): the ten pins of one
// box as a triangle of labels "Pin_0".."Pin_9" in the symbol font. A click on
// a pin steps it through not marked, left after the first ball and left after
// the second ball, and stores the new state at once. Not modal.
class PinStateDialog : public QWidget {
    Q_OBJECT
  public:
    PinStateDialog(SheetModel& sheet, QWidget* parent = nullptr);

    // Shows the pin states of box b of game g; pin clicks go to that box.
    void load(int g, int b);
    int game() const { return game_; }
    int box() const { return box_; }

    QLabel* pinLabel(int p) const { return pins_.at(size_t(p)); }

    // Places the dialog over the main window (its left + 3000 and top + 2200
    // twips).
    void placeOver(const QWidget* mainWindow);

    // Moves the dialog off `area` (global coordinates, the box it was opened
    // for): below it, or above it when there is no room below on the screen.
    void keepClearOf(const QRect& area);

    // Closes the dialog on behalf of the pin boxes (no dismissed signal).
    void closeForBoxes();

  signals:
    // The dialog was closed by the window system rather than by the boxes.
    void dismissed();
    // A pin click changed the pin states of game g; `before` is the game as
    // it was before the click.
    void pinStateChanged(int g, const SheetGame& before);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void clickPin(int p);

    SheetModel& sheet_;
    std::array<QLabel*, 10> pins_{};
    int game_ = 0;
    int box_ = 0;
    bool closingForBoxes_ = false;
};

}  // namespace sheet
