/*
 * Draws in page units by scaling every coordinate with px(), at unit painter units to one page
 * unit. Each text is placed by its top: textFrom adds the font's ascent to reach the baseline that
 * QPainter draws on. text() and textInField() only work out the left edge in painter units before
 * handing over to textFrom.
 */
#include "ui/PagePainter.h"

#include <QPainter>

namespace ui {

QPen pagePen(const QColor& colour, double width, Qt::PenCapStyle cap, Qt::PenStyle style,
             bool cosmetic) {
    QPen pen(colour);
    pen.setCosmetic(cosmetic);
    pen.setWidthF(width);
    pen.setStyle(style);
    pen.setCapStyle(cap);
    return pen;
}

PagePainter::PagePainter(QPainter& painter, double unit) : painter_(painter), unit_(unit) {}

void PagePainter::setFont(const QFont& font) {
    painter_.setFont(font);
}

QFontMetricsF PagePainter::metrics() const {
    return QFontMetricsF(painter_.font(), painter_.device());
}

void PagePainter::textFrom(double left, double y, const QString& s) {
    if (s.isEmpty()) return;
    // Setting the text colour replaces the painter's pen, so a line drawn after a text needs
    // setPen again.
    painter_.setPen(textColour_);
    painter_.drawText(QPointF(left, px(y) + metrics().ascent()), s);
}

void PagePainter::text(double x, double y, const QString& s, Qt::Alignment align) {
    double left = px(x);
    // Example: x 100 at unit 2 and a text 40 wide give a left edge of 200 - 40 = 160 with
    // AlignRight, or 180 with AlignHCenter.
    if (align & Qt::AlignRight) left -= textWidth(s);
    if (align & Qt::AlignHCenter) left -= textWidth(s) / 2;
    textFrom(left, y, s);
}

void PagePainter::textInField(double x, double y, const QString& s, const QString& field) {
    // Example: with px(x) at 300, a field "0000" 40 wide and a text "12" 20 wide start the text at
    // 320, so its right edge lines up with the field's.
    textFrom(px(x) + textWidth(field) - textWidth(s), y, s);
}

void PagePainter::setPen(const QPen& pen) {
    painter_.setPen(pen);
}

void PagePainter::line(double x1, double y1, double x2, double y2) {
    painter_.drawLine(at(x1, y1), at(x2, y2));
}

void PagePainter::point(double x, double y) {
    painter_.drawPoint(at(x, y));
}

void PagePainter::circle(double x, double y, double r, const QBrush& fill) {
    painter_.setBrush(fill);
    painter_.drawEllipse(at(x, y), px(r), px(r));
    // The brush is cleared so that later frames and circles are not filled.
    painter_.setBrush(Qt::NoBrush);
}

void PagePainter::frame(double x, double y, double width, double height) {
    painter_.drawRect(rect(x, y, width, height));
}

void PagePainter::fill(double x, double y, double width, double height, const QColor& colour) {
    painter_.fillRect(rect(x, y, width, height), colour);
}

}  // namespace ui
