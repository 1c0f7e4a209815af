/*
 * Draws the icon centred, greyed when disabled, and moves it one pixel down and right while a left
 * press is held; clicked is emitted only when that press is released over the control, and entered
 * whenever the mouse comes over it.
 */
#include "app/gui/PictureButton.h"

#include <QMouseEvent>
#include <QPainter>

namespace app {

PictureButton::PictureButton(const QIcon& icon, QWidget* parent) : QWidget(parent), icon_(icon) {
    setCursor(Qt::PointingHandCursor);
}

void PictureButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const int inset = pressed_ ? 1 : 0;
    // Adding the same inset to all four edges moves the rectangle without changing its size.
    icon_.paint(&p, rect().adjusted(inset, inset, inset, inset), Qt::AlignCenter,
                isEnabled() ? QIcon::Normal : QIcon::Disabled);
}

void PictureButton::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        pressed_ = true;
        update();
    }
}

void PictureButton::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !pressed_) return;
    pressed_ = false;
    update();
    // A release outside the control ends the press without a click.
    if (rect().contains(event->position().toPoint())) emit clicked();
}

void PictureButton::enterEvent(QEnterEvent* event) {
    QWidget::enterEvent(event);
    emit entered();
}

}  // namespace app
