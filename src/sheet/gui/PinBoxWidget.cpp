/*
 * A fixed square widget that shows a remaining-pin bitmap scaled without smoothing. drawPins and
 * blank paint into the image through the PinBox drawing functions and then schedule a repaint. A
 * left click is emitted as clicked().
 */
#include "sheet/gui/PinBoxWidget.h"

#include <QMouseEvent>
#include <QPainter>

#include "base/Twips.h"
#include "sheet/PinBox.h"

namespace sheet {

namespace {
constexpr double kBoxTwips = 330;
}

PinBoxWidget::PinBoxWidget(QWidget* parent)
    : QWidget(parent), image_(newPinBoxImage(devicePixelRatioF())) {
    setFixedSize(sizeHint());
}

QSize PinBoxWidget::sizeHint() const {
    // Twips are converted at the logical DPI. At 96 dpi, 330 twips is 330 / 1440 × 96 = 22 pixels.
    const int side = base::twipsToPixels(kBoxTwips, logicalDpiX());
    return {side, side};
}

void PinBoxWidget::drawPins(const SheetGame& game, int b) {
    DrawPinBox(image_, game, b);
    update();
}

void PinBoxWidget::blank() {
    BlankPinBox(image_);
    update();
}

void PinBoxWidget::setBordered(bool bordered) {
    // An unchanged state skips the repaint.
    if (bordered_ == bordered) return;
    bordered_ = bordered;
    update();
}

void PinBoxWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    QRect inside = rect();
    if (bordered_) {
        painter.setPen(QPen(Qt::black, 0));
        painter.setBrush(Qt::NoBrush);
        // The rect is shrunk by one because a cosmetic-pen rectangle covers one pixel more than
        // its size. The image is then inset so it does not cover the border.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
        inside.adjust(1, 1, -1, -1);
    }
    painter.drawImage(inside, image_);
}

void PinBoxWidget::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        // Taken here: the click is the box's, not the sheet's behind it.
        event->accept();
        emit clicked();
        return;
    }
    // Other buttons get the default handling.
    QWidget::mousePressEvent(event);
}

}  // namespace sheet
