#include "sheet/gui/PinBoxes.h"

#include <QWidget>

#include "app/AppState.h"

// Placeholder until the pin boxes are drawn; keeps the sheet window's calls in place.
class PinBoxWidget : public QWidget {
public:
    using QWidget::QWidget;
};

PinBoxes::PinBoxes(AppState& state, QWidget* sheet) : QObject(sheet), state_(state) {
    for (int b = 0; b < 11; ++b) {
        boxes_[static_cast<size_t>(b)] = new PinBoxWidget(sheet);
        boxes_[static_cast<size_t>(b)]->setObjectName(QStringLiteral("Pins_%1").arg(b));
    }
}
PinBoxes::~PinBoxes() = default;
void PinBoxes::DrawPinBox(int, int) {}
void PinBoxes::BlankPinBox() {}
void PinBoxes::sheetOpened() {}
void PinBoxes::gameShown(int) {}
void PinBoxes::gameRedisplayed(int) {}
void PinBoxes::tenthSecondBallEntered(int) {}
void PinBoxes::tenthMarkEntered() {}
void PinBoxes::closeDialog() {}
