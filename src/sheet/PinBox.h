#pragma once

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QString>
#include <array>
#include <optional>

#include "sheet/SheetModel.h"

class QPainter;

namespace sheet {

// The remaining-pin boxes of the sheet: ten dots in a small square, one per
// pin, coloured by the pin's state. Drawing works in box pixels of a box of
// size s; the screen boxes keep a bitmap of kPinBoxPixels square.
inline constexpr int kPinBoxPixels = 21;

// Centre of pin p's dot (0 the head pin at the bottom centre, 6..9 the back
// row at the top) in a box of size s.
QPointF PinDotPosition(int p, double s = kPinBoxPixels);

// Colour of a pin state: 0 green, 1 amber, 2 dark red; none for any other
// value (such a pin is not drawn).
std::optional<QColor> pinStateColour(int state);

// The states of the ten pins of one rack, the head pin first.
using PinStates = std::array<int16_t, kPins>;

// Draws the ten dots of a rack as circles of `radius` box pixels in the
// colours of their states, in a box of size s from the painter's origin. The
// box is not cleared first.
void drawPins(QPainter& painter, const PinStates& states, double s = kPinBoxPixels,
              double radius = 1.0);

// The same for box b of `game`.
void DrawPinBox(QPainter& painter, const SheetGame& game, int b, double s = kPinBoxPixels,
                double radius = 1.0);
void DrawPinBox(QImage& image, const SheetGame& game, int b);

// The same ten circles in white, which hides whatever the box showed.
void BlankPinBox(QPainter& painter, double s = kPinBoxPixels, double radius = 1.0);
void BlankPinBox(QImage& image);

// A fresh, white box bitmap.
QImage newPinBoxImage(double devicePixelRatio = 1.0);

// The glyph the remaining-pins dialog shows for a pin state; `current` for
// any other value.
QString pinStateCaption(int state, const QString& current);
// The caption after one click: "`" -> "_" -> "^" -> "`"; any other caption
// stays as it is.
QString nextPinCaption(const QString& caption);
// The state a caption stands for: 0, 1, 2, or none.
std::optional<int16_t> pinStateOfCaption(const QString& caption);

// True when the tenth frame holds a spare: cell 18 is not a strike and cell
// 19 is "k". Only then has the third ball a rack of its own (box 10).
bool tenthFrameSpare(const SheetGame& game);

// Which boxes one drawing occasion touches: box 10 blanked first (losing its
// border), then the boxes marked in `draw` drawn from the game's pin states.
struct PinBoxPlan {
    bool blankBox10 = false;
    std::array<bool, kPinBoxes> draw{};
};

// The sheet window opens: boxes 0..9.
PinBoxPlan sheetOpenedPlan();
// A game is brought into the entry row (next, previous, clear): box 10
// blanked, then boxes 0..9, and box 10 after a tenth-frame spare.
PinBoxPlan gameShownPlan(const SheetGame& game);
// One game of a redisplay: boxes 0..8; box 9 unless the tenth frame is three
// strikes; box 10 after a tenth-frame spare.
PinBoxPlan gameRedisplayedPlan(const SheetGame& game);
// The tenth frame's second ball was entered: a spare draws box 10; an open
// tenth frame, or any ball at the fresh rack after a first-ball strike, blanks
// it; a refused ball leaves it.
PinBoxPlan tenthSecondBallPlan(const SheetGame& game);

// What a click on a pin box asks for. The box in `deselect` loses its border
// and is redrawn, and the dialog closes; then the box in `select` gets a
// border, is redrawn and the dialog opens for it. -1 when not wanted.
struct PinBoxClick {
    int deselect = -1;
    int select = -1;
};

// Applies a click on box b to the selection of `sheet` (`selectedPinBox`,
// `pinBoxOpen`): a click on the open box closes it; a click on another box
// closes the selected one and opens b.
PinBoxClick clickPinBox(SheetModel& sheet, int b);

}  // namespace sheet
