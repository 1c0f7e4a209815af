#include "sheet/gui/SheetLabels.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>

void setColours(QWidget* widget, const QColor& text, const QColor& background) {
    QPalette p = widget->palette();
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Window, background);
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
    event->accept();
}

void MarkButton::mouseDoubleClickEvent(QMouseEvent*) {
    emit doubleClicked(this);
}

void DropCell::dragEnterEvent(QDragEnterEvent* event) {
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
