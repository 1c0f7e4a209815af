/*
 * Builds the remaining-pins dialog and ties it to one box of one game. The constructor draws a
 * pale yellow square holding ten pin labels in rack order, plus an instruction and a two-entry
 * legend, all sized in twips converted with the dialog's logical DPI. load picks the game and box;
 * the event filter installed on each pin label routes left clicks to clickPin, which steps the
 * caption and writes the matching state into the sheet model. closeForBoxes raises a flag around
 * close, so that closeEvent emits dismissed only for closes that start elsewhere, such as Esc or
 * the window system.
 */
#include "sheet/gui/PinStateDialog.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>

#include "base/Twips.h"
#include "sheet/Marks.h"
#include "sheet/PinBox.h"
#include "sheet/SheetModel.h"
#include "ui/Fonts.h"

namespace sheet {

namespace {
// The symbol-font size is shared by the pin labels and the legend marks; kTextPoints sizes the
// instruction and the legend wording.
constexpr double kPinPoints = 11.25;
constexpr double kTextPoints = 9;
const QColor kPaleYellow(255, 255, 192);

// Pin labels laid out as the bowler sees the rack: head pin at the bottom
// centre, the back row (pins 7 to 10) on top. Column in half label widths and
// row from the top, per pin.
struct PinPlace {
    int halfColumn;
    int row;
};
// Worked example: pin 5 has halfColumn 3 and row 1, so its label sits at 60+20+3*240/2 = 440 twips
// left and 100+20+1*240 = 360 twips down. That is straight above the head pin, which also has
// halfColumn 3. The widest entry (6) ends at 800+240 = 1040 twips and the deepest (row 3) at 1080
// twips, both inside the square's 1060 and 1100 edges.
constexpr std::array<PinPlace, 10> kPinPlaces{{
    {3, 3},  // 1
    {2, 2},  // 2
    {4, 2},  // 3
    {1, 1},  // 4
    {3, 1},  // 5
    {5, 1},  // 6
    {0, 0},  // 7
    {2, 0},  // 8
    {4, 0},  // 9
    {6, 0},  // 10
}};
// Twips from the dialog's corner.
constexpr double kSquareLeft = 60;
constexpr double kSquareTop = 100;
constexpr double kSquareSide = 1000;
constexpr double kPinWidth = 240;
constexpr double kPinHeight = 240;
constexpr double kPinMargin = 20;
// The text column starts 40 twips right of the square, whose right edge is at 60+1000 = 1060.
constexpr double kTextLeft = 1100;
constexpr double kLegendTop = 720;
}  // namespace

PinStateDialog::PinStateDialog(SheetModel& sheet, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      sheet_(sheet) {
    setObjectName(QStringLiteral("PinStt"));
    setWindowTitle(QStringLiteral("残りピン"));
    // Only the X DPI is read, so both axes are scaled by it here. A twip is 1/1440 inch, so at 96
    // dpi the 4200-twip width is about 280 pixels.
    const double dpi = logicalDpiX();
    const auto px = [dpi](double twips) { return base::twipsToPixels(twips, dpi); };
    const auto place = [&px](QWidget* w, double x, double y, double width, double height) {
        w->setGeometry(px(x), px(y), px(width), px(height));
    };
    setFixedSize(px(4200), px(1200));

    auto* square = new QLabel(this);
    square->setObjectName(QStringLiteral("Rack"));
    // Without auto-fill a QLabel paints no background, and the yellow Window colour set below
    // would not show.
    square->setAutoFillBackground(true);
    QPalette yellow = square->palette();
    yellow.setColor(QPalette::Window, kPaleYellow);
    square->setPalette(yellow);
    place(square, kSquareLeft, kSquareTop, kSquareSide, kSquareSide);

    for (int p = 0; p < 10; ++p) {
        // Every pin starts with the not-marked caption; load replaces it with the stored state.
        auto* pin = new QLabel(glyph::kPinNotMarked, this);
        pin->setObjectName(QStringLiteral("Pin_%1").arg(p));
        pin->setFont(ui::fonts::symbolFont(kPinPoints));
        pin->setAlignment(Qt::AlignCenter);
        // QLabel has no click signal, so the dialog filters each pin's mouse presses itself.
        pin->installEventFilter(this);
        const PinPlace at = kPinPlaces[size_t(p)];
        place(pin, kSquareLeft + kPinMargin + at.halfColumn * kPinWidth / 2,
              kSquareTop + kPinMargin + at.row * kPinHeight, kPinWidth, kPinHeight);
        pins_[size_t(p)] = pin;
    }

    const QFont text = ui::fonts::font(ui::fonts::Role::Sans, kTextPoints);
    auto* instruction = new QLabel(QStringLiteral("残りピン位置をクリックしてください"), this);
    instruction->setObjectName(QStringLiteral("Instruction"));
    instruction->setFont(text);
    instruction->setWordWrap(true);
    // The instruction fills the rest of the width, 4200-1100 = 3100 twips, and wraps within 450
    // twips.
    place(instruction, kTextLeft, 180, 4200 - kTextLeft, 450);

    // The first legend mark spans 1100 to 1340 and its wording 1380 to 2480. The second mark
    // starts at 2760 and its wording ends at 4140, inside the 4200-twip dialog.
    const struct {
        const QString& mark;
        const char16_t* meaning;
        double left;
    } legend[] = {{glyph::kPinFirst, u"1投目残り", kTextLeft},
                  {glyph::kPinSecond, u"2投目残り", 2760}};
    for (const auto& entry : legend) {
        auto* mark = new QLabel(entry.mark, this);
        mark->setFont(ui::fonts::symbolFont(kPinPoints));
        mark->setAlignment(Qt::AlignCenter);
        place(mark, entry.left, kLegendTop, kPinWidth, kPinHeight);
        auto* meaning = new QLabel(QString::fromUtf16(entry.meaning), this);
        meaning->setFont(text);
        place(meaning, entry.left + kPinWidth + 40, kLegendTop, 1100, kPinHeight);
    }
}

void PinStateDialog::load(int g, int b) {
    // Game and box are stored before the pins are read, so the next clickPin writes into the same
    // cell that is shown; pinState is indexed by pin, then box.
    game_ = g;
    box_ = b;
    const SheetGame& game = sheet_.game(g);
    for (int p = 0; p < 10; ++p) {
        // A value that is no state shows the pin's design caption.
        pins_[size_t(p)]->setText(
            pinStateCaption(game.pinState[size_t(p)][size_t(b)], glyph::kPinNotMarked));
    }
}

void PinStateDialog::placeOver(const QWidget* mainWindow) {
    // With no main window the dialog keeps its current position.
    if (!mainWindow) return;
    const double dpi = logicalDpiX();
    const QPoint corner = mainWindow->frameGeometry().topLeft();
    move(corner + QPoint(base::twipsToPixels(3000, dpi), base::twipsToPixels(2200, dpi)));
}

// Worked example at 96 dpi (gap 4 px): the frame spans 300..379 and the area 350..371. Below, the
// frame is shifted by 371+1+4-300 = 76, so its top is 376. If that does not fit the screen, it is
// shifted by 350-4-1-379 = -34, so its bottom is 345. Either way four free rows are left. With no
// screen known, the frame always goes below, and the placement above is never checked against the
// screen.
void PinStateDialog::keepClearOf(const QRect& area) {
    const QRect frame = frameGeometry();
    if (!frame.intersects(area)) return;
    const int gap = base::twipsToPixels(60, logicalDpiY());
    const QRect below = frame.translated(0, area.bottom() + 1 + gap - frame.top());
    const QScreen* s = screen();
    if (!s || s->availableGeometry().contains(below)) {
        move(below.topLeft());
        return;
    }
    move(frame.translated(0, area.top() - gap - 1 - frame.bottom()).topLeft());
}

void PinStateDialog::closeForBoxes() {
    // The flag is read synchronously by closeEvent inside close(), so it only needs to be set for
    // that call.
    closingForBoxes_ = true;
    close();
    closingForBoxes_ = false;
}

void PinStateDialog::clickPin(int p) {
    // Slot 0 is the empty game before game 1 and is never written.
    if (game_ < 1 || game_ > kMaxSheetGames || box_ < 0 || box_ >= kPinBoxes) return;
    // The caption steps even when it maps to no state; the model is written only when
    // pinStateOfCaption yields one.
    QLabel* pin = pins_[size_t(p)];
    const QString caption = nextPinCaption(pin->text());
    pin->setText(caption);
    if (const auto state = pinStateOfCaption(caption)) {
        SheetGame& game = sheet_.game(game_);
        // The copy is taken before the write, so receivers get the game exactly as it was before
        // this click.
        const SheetGame before = game;
        game.pinState[size_t(p)][size_t(box_)] = *state;
        emit pinStateChanged(game_, before);
    }
}

bool PinStateDialog::eventFilter(QObject* watched, QEvent* event) {
    const auto type = event->type();
    // A fast second click arrives as MouseButtonDblClick instead of a press, so it is counted too;
    // a double click steps the pin twice.
    if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton) {
            for (int p = 0; p < 10; ++p) {
                if (watched == pins_[size_t(p)]) {
                    clickPin(p);
                    // Returning true consumes the click so the label does nothing further with it;
                    // other buttons and events fall through.
                    return true;
                }
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void PinStateDialog::keyPressEvent(QKeyEvent* event) {
    // Esc closes the dialog as a click on its box does.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void PinStateDialog::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    // The base handler runs first; dismissed is suppressed only for closes made through
    // closeForBoxes.
    if (!closingForBoxes_) emit dismissed();
}

}  // namespace sheet
