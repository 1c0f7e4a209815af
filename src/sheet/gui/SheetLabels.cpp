/*
 * Provides the label-based widgets the sheet enters marks with. MarkButton selects, enters or
 * drags a glyph. DropCell takes a dragged glyph, and ClickLabel reports header clicks. A drag
 * carries the glyph as UTF-8 under kMarkMimeType from a button to a cell, which turns it back into
 * a string in its dropped signal. The widgets only emit signals, and the sheet window decides what
 * each press, double-click, drop or click does.
 */
#include "sheet/gui/SheetLabels.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

namespace sheet {

void setColours(QWidget* widget, const QColor& text, const QColor& background) {
    QPalette p = widget->palette();
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Window, background);
    // Without auto-fill a label paints no background, so the Window colour would not show.
    widget->setAutoFillBackground(true);
    widget->setPalette(p);
}

MarkButton::MarkButton(const QString& glyph, const QColor& background, QWidget* parent)
    : QLabel(parent), glyph_(glyph), background_(background) {
    setAlignment(Qt::AlignCenter);
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setPressedLook(false);
}

void MarkButton::setPressedLook(bool pressed) {
    if (pressed) {
        setColours(this, Qt::white, Qt::blue);
    } else {
        setColours(this, Qt::black, background_);
    }
}

void MarkButton::mousePressEvent(QMouseEvent* event) {
    pressPos_ = event->position().toPoint();
    emit pressed(this);
}

void MarkButton::mouseMoveEvent(QMouseEvent* event) {
    if (!(event->buttons() & Qt::LeftButton)) return;
    // A move shorter than the platform's drag distance, measured as Manhattan length from the
    // press, counts as jitter of the press, not as a drag.
    if ((event->position().toPoint() - pressPos_).manhattanLength() <
        QApplication::startDragDistance()) {
        return;
    }
    auto* mime = new QMimeData;
    mime->setData(kMarkMimeType, glyph_.toUtf8());
    auto* drag = new QDrag(this);
    drag->setMimeData(mime);
    drag->setPixmap(grab());
    drag->exec(Qt::CopyAction);
}

void MarkButton::mouseReleaseEvent(QMouseEvent* event) {
    // Accepting the release stops it reaching the parent sheet, whose release handler would reset
    // the pressed look.
    event->accept();
}

void MarkButton::mouseDoubleClickEvent(QMouseEvent*) {
    emit doubleClicked(this);
}

const QColor DropCell::kOutlineColour(0, 0, 255);
const QColor DropCell::kFlashColour(255, 128, 128);

DropCell::DropCell(QWidget* parent) : QLabel(parent), flashTimer_(new QTimer(this)) {
    flashTimer_->setSingleShot(true);
    flashTimer_->setInterval(kFlashMilliseconds);
    // When the single-shot timer runs out, the repaint draws the cell without the flash colour.
    connect(flashTimer_, &QTimer::timeout, this, qOverload<>(&QWidget::update));
}

void DropCell::setEntryTarget(bool target) {
    if (entryTarget_ == target) return;
    entryTarget_ = target;
    update();
}

void DropCell::flash() {
    // start restarts a running timer, so a second refusal within 300 ms lengthens the flash.
    flashTimer_->start();
    update();
}

bool DropCell::isFlashing() const {
    return flashTimer_->isActive();
}

void DropCell::paintEvent(QPaintEvent* event) {
    if (isFlashing()) {
        QPainter painter(this);
        // The flash is filled before the label paints, so the text stays on top of it.
        painter.fillRect(contentsRect(), kFlashColour);
    }
    QLabel::paintEvent(event);
    if (entryTarget_) {
        QPainter painter(this);
        painter.setPen(QPen(kOutlineColour, 1));
        painter.drawRect(contentsRect().adjusted(1, 1, -2, -2));
    }
}

void DropCell::dragEnterEvent(QDragEnterEvent* event) {
    // A drag that is not accepted here delivers no drop to this cell.
    if (event->mimeData()->hasFormat(kMarkMimeType)) event->acceptProposedAction();
}

void DropCell::dropEvent(QDropEvent* event) {
    if (!event->mimeData()->hasFormat(kMarkMimeType)) return;
    event->acceptProposedAction();
    emit dropped(QString::fromUtf8(event->mimeData()->data(kMarkMimeType)));
}

void ClickLabel::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        emit clicked();
    }
}

}  // namespace sheet
