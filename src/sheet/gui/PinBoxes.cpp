#include "sheet/gui/PinBoxes.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include "sheet/PinBox.h"
#include "sheet/gui/PinBoxWidget.h"
#include "sheet/gui/PinStateDialog.h"

namespace sheet {

PinBoxes::PinBoxes(SheetModel& sheetModel, QWidget* sheet)
    : QObject(sheet), sheetModel_(sheetModel), sheet_(sheet) {
    for (int b = 0; b < kPinBoxes; ++b) {
        auto* box = new PinBoxWidget(sheet);
        box->setObjectName(QStringLiteral("Pins_%1").arg(b));
        connect(box, &PinBoxWidget::clicked, this, [this, b] { clickBox(b); });
        boxes_[size_t(b)] = box;
    }
    // A window of its own, owned by the sheet so that it goes with it.
    dialog_ = new PinStateDialog(sheetModel_, sheet);
    dialog_->hide();
    connect(dialog_, &PinStateDialog::dismissed, this, &PinBoxes::dialogDismissed);
    connect(dialog_, &PinStateDialog::pinStateChanged, this, &PinBoxes::pinStateChanged);
    qApp->installEventFilter(this);
}

bool PinBoxes::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if ((type != QEvent::MouseButtonPress && type != QEvent::KeyPress) || !dialog_->isVisible())
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget) return false;
    const auto within = [widget](const QWidget* w) {
        return w == widget || w->isAncestorOf(widget);
    };
    if (type == QEvent::KeyPress) {
        // Esc on the sheet; the dialog takes its own Esc.
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Escape || key->modifiers() != Qt::NoModifier || !within(sheet_))
            return false;
        closeDialog();
        return true;
    }
    if (!within(sheet_)) return false;
    // A click on a box opens or closes the dialog itself.
    for (const PinBoxWidget* b : boxes_) {
        if (within(b)) return false;
    }
    closeDialog();
    return false;  // the click goes on to what was clicked
}

PinBoxes::~PinBoxes() {
    // The sheet model outlives the window: leave no box marked open in it.
    sheetModel_.pinBoxOpen.fill(false);
    sheetModel_.selectedPinBox = 0;
}

void PinBoxes::DrawPinBox(int g, int b) {
    if (b < 0 || b >= kPinBoxes || g < 0 || g > kMaxSheetGames) return;
    box(b)->drawPins(sheetModel_.game(g), b);
}

void PinBoxes::BlankPinBox() {
    box(10)->blank();
}

void PinBoxes::clickBox(int b) {
    SheetModel& sheet = sheetModel_;
    const PinBoxClick click = clickPinBox(sheet, b);
    if (click.deselect >= 0) {
        box(click.deselect)->setBordered(false);
        DrawPinBox(sheet.currentGame, click.deselect);
        dialog_->closeForBoxes();
    }
    if (click.select >= 0) {
        box(click.select)->setBordered(true);
        DrawPinBox(sheet.currentGame, click.select);
        dialog_->load(sheet.currentGame, click.select);
        // Where the main window puts it, but never over the box it is for.
        PinBoxWidget* opened = box(click.select);
        const QRect boxArea(opened->mapToGlobal(QPoint(0, 0)), opened->size());
        dialog_->placeOver(sheet_->window());
        dialog_->keepClearOf(boxArea);
        dialog_->show();
        // Shown, the dialog has its window frame.
        dialog_->keepClearOf(boxArea);
        dialog_->raise();
    }
}

void PinBoxes::closeSelection(bool redrawOpenBox) {
    SheetModel& sheet = sheetModel_;
    if (dialog_->isVisible()) {
        dialog_->closeForBoxes();
        // Pins clicked in the dialog show once the box is drawn again.
        if (redrawOpenBox && dialog_->game() == sheet.currentGame) {
            DrawPinBox(dialog_->game(), dialog_->box());
        }
    }
    for (PinBoxWidget* b : boxes_) b->setBordered(false);
    sheet.pinBoxOpen.fill(false);
    sheet.selectedPinBox = 0;
}

void PinBoxes::apply(int g, const PinBoxPlan& plan) {
    if (plan.blankBox10) BlankPinBox();
    for (int b = 0; b < kPinBoxes; ++b) {
        if (plan.draw[size_t(b)]) DrawPinBox(g, b);
    }
}

void PinBoxes::sheetOpened() {
    closeSelection(false);
    apply(sheetModel_.currentGame, sheetOpenedPlan());
}

void PinBoxes::gameShown(int g) {
    closeSelection(false);
    apply(g, gameShownPlan(sheetModel_.game(g)));
}

void PinBoxes::gameRedisplayed(int g) {
    closeSelection(false);
    apply(g, gameRedisplayedPlan(sheetModel_.game(g)));
}

void PinBoxes::tenthSecondBallEntered(int g) {
    closeSelection(true);
    apply(g, tenthSecondBallPlan(sheetModel_.game(g)));
}

void PinBoxes::tenthMarkEntered() {
    closeSelection(true);
}

void PinBoxes::tenthSpareRemoved() {
    closeSelection(true);
    BlankPinBox();
}

void PinBoxes::closeDialog() {
    closeSelection(true);
}

void PinBoxes::gameRestored(int g) {
    if (dialog_->isVisible() && dialog_->game() == g) dialog_->load(g, dialog_->box());
    apply(g, gameShownPlan(sheetModel_.game(g)));
}

void PinBoxes::dialogDismissed() {
    // Closed by the window system: as if its box had been clicked again.
    const int b = dialog_->box();
    SheetModel& sheet = sheetModel_;
    box(b)->setBordered(false);
    sheet.pinBoxOpen[size_t(b)] = false;
    DrawPinBox(dialog_->game(), b);
}

}  // namespace sheet
