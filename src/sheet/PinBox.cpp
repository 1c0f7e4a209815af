/*
 * Draws the remaining-pin boxes and decides which boxes each occasion draws, blanks or selects.
 * Dots sit on a grid of fifths of the box side and are coloured by the pin's state. PinBoxPlan
 * values are built from a game's tenth-frame mark cells and pin counts. clickPinBox updates the
 * sheet's selectedPinBox and pinBoxOpen and returns the boxes the caller must redraw. Dialog
 * captions cycle through three glyphs that map one to one onto the three pin states.
 */
#include "sheet/PinBox.h"

#include <QPainter>
#include <cmath>

#include "sheet/Marks.h"

namespace sheet {

// Positions use u = s / 5; with s = 21 the head pin is at (10.5, 16.8) and pin 9 at (16.8, 4.2).
// The three-dot row uses tenths of s (6.3, 10.5, 14.7) so that it falls between the other rows'
// columns. Any p outside 0..9 gives the origin.
QPointF PinDotPosition(int p, double s) {
    const double u = s / 5;
    switch (p) {
        case 0:
            return {s / 2, 4 * u};
        case 1:
            return {2 * u, 3 * u};
        case 2:
            return {3 * u, 3 * u};
        case 3:
            return {3 * s / 10, 2 * u};
        case 4:
            return {s / 2, 2 * u};
        case 5:
            return {7 * s / 10, 2 * u};
        case 6:
            return {u, u};
        case 7:
            return {2 * u, u};
        case 8:
            return {3 * u, u};
        case 9:
            return {4 * u, u};
        default:
            return {};
    }
}

// Any other state gives no colour, so drawPins leaves that dot unpainted.
std::optional<QColor> pinStateColour(int state) {
    switch (state) {
        case PinNotMarked:
            return QColor(100, 255, 100);
        case PinLeftAfterFirst:
            return QColor(250, 200, 0);
        case PinLeftAfterSecond:
            return QColor(150, 0, 0);
        default:
            return std::nullopt;
    }
}

namespace {
void drawDot(QPainter& painter, const QPointF& centre, const QColor& colour, double radius) {
    // A pen of width 0 is a cosmetic one-pixel outline in the fill colour.
    painter.setPen(QPen(colour, 0));
    painter.setBrush(colour);
    painter.drawEllipse(centre, radius, radius);
}
}  // namespace

void drawPins(QPainter& painter, const PinStates& states, double s, double radius) {
    for (int p = 0; p < kPins; ++p) {
        const auto colour = pinStateColour(states[size_t(p)]);
        if (colour) drawDot(painter, PinDotPosition(p, s), *colour, radius);
    }
}

void DrawPinBox(QPainter& painter, const SheetGame& game, int b, double s, double radius) {
    // An index outside 0..kPinBoxes - 1 draws nothing.
    if (b < 0 || b >= kPinBoxes) return;
    PinStates states{};
    // pinState is indexed pin first and box second, so one box's ten states are gathered here into
    // a single row.
    for (int p = 0; p < kPins; ++p) states[size_t(p)] = game.pinState[size_t(p)][size_t(b)];
    drawPins(painter, states, s, radius);
}

void DrawPinBox(QImage& image, const SheetGame& game, int b) {
    QPainter painter(&image);
    // The side is the image width in device-independent pixels, so a bitmap from newPinBoxImage is
    // drawn at kPinBoxPixels whatever its ratio.
    DrawPinBox(painter, game, b, image.deviceIndependentSize().width());
}

void BlankPinBox(QPainter& painter, double s, double radius) {
    for (int p = 0; p < kPins; ++p) drawDot(painter, PinDotPosition(p, s), Qt::white, radius);
}

void BlankPinBox(QImage& image) {
    QPainter painter(&image);
    BlankPinBox(painter, image.deviceIndependentSize().width());
}

QImage newPinBoxImage(double devicePixelRatio) {
    // Drawn at the screen's own pixels: the box is kPinBoxPixels square in
    // the widgets' units at every zoom.
    const int side = static_cast<int>(std::lround(kPinBoxPixels * devicePixelRatio));
    // At a ratio of 1.5 the side is lround(31.5) = 32 pixels.
    QImage image(side, side, QImage::Format_RGB32);
    image.setDevicePixelRatio(devicePixelRatio);
    image.fill(Qt::white);
    return image;
}

QString pinStateCaption(int state, const QString& current) {
    switch (state) {
        case PinNotMarked:
            return glyph::kPinNotMarked;
        case PinLeftAfterFirst:
            return glyph::kPinFirst;
        case PinLeftAfterSecond:
            return glyph::kPinSecond;
        default:
            return current;
    }
}

// An unknown caption does not cycle, and pinStateOfCaption gives none for it.
QString nextPinCaption(const QString& caption) {
    if (caption == glyph::kPinNotMarked) return glyph::kPinFirst;
    if (caption == glyph::kPinFirst) return glyph::kPinSecond;
    if (caption == glyph::kPinSecond) return glyph::kPinNotMarked;
    return caption;
}

std::optional<int16_t> pinStateOfCaption(const QString& caption) {
    if (caption == glyph::kPinNotMarked) return PinNotMarked;
    if (caption == glyph::kPinFirst) return PinLeftAfterFirst;
    if (caption == glyph::kPinSecond) return PinLeftAfterSecond;
    return std::nullopt;
}

bool tenthFrameSpare(const SheetGame& game) {
    // Cell 18 is the tenth frame's first ball and cell 19 its second.
    return game.MarkCell[18] != glyph::kStrike && game.MarkCell[19] == glyph::kSpare;
}

PinBoxPlan sheetOpenedPlan() {
    PinBoxPlan plan;
    // Box 10 is left undrawn here.
    for (int b = 0; b <= 9; ++b) plan.draw[size_t(b)] = true;
    return plan;
}

PinBoxPlan gameShownPlan(const SheetGame& game) {
    PinBoxPlan plan = sheetOpenedPlan();
    plan.blankBox10 = true;
    plan.draw[10] = tenthFrameSpare(game);
    return plan;
}

PinBoxPlan gameRedisplayedPlan(const SheetGame& game) {
    PinBoxPlan plan;
    for (int b = 0; b <= 8; ++b) plan.draw[size_t(b)] = true;
    // Box 9 is skipped only when all three tenth-frame cells are strikes.
    const bool threeStrikes = game.MarkCell[18] == glyph::kStrike &&
                              game.MarkCell[19] == glyph::kStrike &&
                              game.MarkCell[20] == glyph::kStrike;
    plan.draw[9] = !threeStrikes;
    plan.draw[10] = tenthFrameSpare(game);
    return plan;
}

PinBoxPlan tenthSecondBallPlan(const SheetGame& game) {
    PinBoxPlan plan;
    if (game.MarkCell[18] == glyph::kStrike) {
        // A fresh rack: any ball written there leaves no third-ball rack.
        plan.blankBox10 = DecodeFirstBall(game.MarkCell[19]).markValid;
    } else if (game.MarkCell[19] == glyph::kSpare) {
        // With a first-ball count of 10, box 10 is not drawn even though cell 19 holds a spare.
        plan.draw[10] = game.pinCount[18] != 10;
    } else {
        const MarkDecoding second = DecodeSecondBall(game.MarkCell[19]);
        // An open frame blanks box 10: a 6 then a 3 make 9 and blank it. An invalid second mark
        // leaves the plan empty.
        plan.blankBox10 = second.markValid && game.pinCount[18] + second.markPins < 10;
    }
    return plan;
}

PinBoxClick clickPinBox(SheetModel& sheet, int b) {
    PinBoxClick click;
    if (b < 0 || b >= kPinBoxes) return click;
    auto& open = sheet.pinBoxOpen;
    if (open[size_t(b)]) {
        // The dialog is open for this box: the click closes it.
        click.deselect = b;
        open[size_t(b)] = false;
        return click;
    }
    const int selected = sheet.selectedPinBox;
    // The old box is closed only when it is a different, valid index; a selection of -1 closes
    // nothing.
    if (selected != b && selected >= 0 && selected < kPinBoxes) {
        click.deselect = selected;
        open[size_t(selected)] = false;
    }
    // If b was already selected but closed, it reopens here with deselect left at -1.
    sheet.selectedPinBox = static_cast<int16_t>(b);
    open[size_t(b)] = true;
    click.select = b;
    return click;
}

}  // namespace sheet
