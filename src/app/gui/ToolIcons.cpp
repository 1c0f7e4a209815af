/*
 * Supplies toolbar icons drawn as vector shapes at the size Qt asks for, not from bitmaps. icon()
 * wraps a VectorIconEngine that holds only the Picture. Qt calls its paint or pixmap, and both end
 * in draw(). draw() maps a 100 by 100 design square onto the target rectangle and paints the
 * picture there. In disabled mode, fills made through the fill helper turn light grey and the
 * coloured accent pens fall back to the grey ink, so one drawing serves both states.
 */
#include "app/gui/ToolIcons.h"

#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace app {

namespace toolicons {

namespace {

// Draws a picture into the unit square (0,0)-(100,100), scaled to the rect.
void draw(Picture picture, QPainter& p, const QRectF& rect, bool enabled) {
    // Saving and restoring keeps the transform, pen and brush changes from leaking into the
    // caller's painter.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(rect.topLeft());
    // Pen widths scale with the drawing: in a 24 by 24 rectangle the factor is 0.24, so a 5-unit
    // pen is 1.2 pixels wide.
    p.scale(rect.width() / 100.0, rect.height() / 100.0);
    const QColor ink = enabled ? QColor(40, 40, 40) : QColor(150, 150, 150);
    QPen pen(ink, 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    // A brush affects only shapes drawn after it; lines ignore it, so each fill call comes just
    // before the shape it colours.
    auto fill = [&](const QColor& c) { p.setBrush(enabled ? c : QColor(210, 210, 210)); };

    switch (picture) {
        case Picture::Sheet:
            fill(Qt::white);
            p.drawRect(QRectF(14, 10, 72, 80));
            // This draws horizontal rules at 28, 44, 60 and 76, and the next loop draws columns at
            // 38 and 62.
            for (int y = 28; y <= 76; y += 16) p.drawLine(QPointF(14, y), QPointF(86, y));
            for (int x = 38; x <= 62; x += 24) p.drawLine(QPointF(x, 10), QPointF(x, 90));
            // The pen stays red, or ink when disabled, for both strokes of the cross that follows.
            p.setPen(QPen(enabled ? QColor(200, 0, 0) : ink, 6));
            p.drawLine(QPointF(20, 14), QPointF(32, 25));
            p.drawLine(QPointF(32, 14), QPointF(20, 25));
            break;
        case Picture::Graph:
            p.drawLine(QPointF(12, 88), QPointF(90, 88));
            p.drawLine(QPointF(12, 88), QPointF(12, 10));
            fill(QColor(80, 140, 230));
            // The bars end at the axis: 55+33, 38+50 and 62+26 all reach 88.
            p.drawRect(QRectF(22, 55, 14, 33));
            p.drawRect(QRectF(44, 38, 14, 50));
            p.drawRect(QRectF(66, 62, 14, 26));
            p.setPen(QPen(enabled ? QColor(220, 30, 30) : ink, 6, Qt::SolidLine, Qt::RoundCap));
            p.drawPolyline(
                QPolygonF({QPointF(20, 40), QPointF(45, 22), QPointF(70, 36), QPointF(88, 14)}));
            break;
        case Picture::Records:
            fill(Qt::white);
            p.drawRect(QRectF(10, 14, 80, 72));
            fill(QColor(120, 190, 120));
            p.drawRect(QRectF(10, 14, 80, 16));
            // Rules are drawn at 48 and 66; the next step, 84, passes the bound of 68.
            for (int y = 48; y <= 68; y += 18) p.drawLine(QPointF(10, y), QPointF(90, y));
            p.drawLine(QPointF(36, 14), QPointF(36, 86));
            break;
        case Picture::Preview:
            fill(Qt::white);
            p.drawRect(QRectF(12, 8, 56, 74));
            fill(QColor(200, 230, 255));
            p.drawEllipse(QPointF(58, 56), 20, 20);
            p.setPen(QPen(ink, 10, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(72, 70), QPointF(90, 90));
            break;
        // The cut corner from (78,12) to (90,24) gives the body its shape.
        case Picture::File: {
            fill(QColor(70, 110, 200));
            QPainterPath body;
            body.moveTo(12, 12);
            body.lineTo(78, 12);
            body.lineTo(90, 24);
            body.lineTo(90, 88);
            body.lineTo(12, 88);
            body.closeSubpath();
            p.drawPath(body);
            fill(Qt::white);
            p.drawRect(QRectF(26, 12, 44, 26));
            fill(QColor(230, 230, 230));
            p.drawRect(QRectF(24, 54, 54, 34));
            break;
        }
        case Picture::Print:
            fill(Qt::white);
            p.drawRect(QRectF(28, 8, 44, 30));
            fill(QColor(170, 170, 180));
            p.drawRoundedRect(QRectF(8, 36, 84, 36), 6, 6);
            fill(Qt::white);
            p.drawRect(QRectF(26, 60, 48, 32));
            p.drawLine(QPointF(34, 72), QPointF(66, 72));
            p.drawLine(QPointF(34, 82), QPointF(60, 82));
            break;
        case Picture::Clipboard:
            fill(QColor(200, 150, 90));
            p.drawRoundedRect(QRectF(16, 14, 68, 80), 6, 6);
            fill(Qt::white);
            p.drawRect(QRectF(26, 26, 48, 58));
            fill(QColor(160, 160, 170));
            p.drawRoundedRect(QRectF(36, 6, 28, 16), 4, 4);
            // This draws three lines, at 40, 55 and 70.
            for (int y = 40; y <= 70; y += 15) p.drawLine(QPointF(34, y), QPointF(66, y));
            break;
        case Picture::Previous:
        // One left-pointing arrow, with its tip at x 10, serves both cases; for Next, each x
        // becomes 100 minus x, moving the tip to 90.
        case Picture::Next: {
            fill(QColor(60, 170, 60));
            QPolygonF arrow({QPointF(10, 50), QPointF(50, 12), QPointF(50, 32), QPointF(90, 32),
                             QPointF(90, 68), QPointF(50, 68), QPointF(50, 88)});
            if (picture == Picture::Next) {
                for (QPointF& pt : arrow) pt.setX(100 - pt.x());
            }
            p.drawPolygon(arrow);
            break;
        }
        case Picture::EndPreview: {
            fill(Qt::white);
            p.drawRect(QRectF(36, 10, 54, 80));
            p.setPen(QPen(ink, 9, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.drawLine(QPointF(70, 50), QPointF(14, 50));
            p.drawPolyline(QPolygonF({QPointF(30, 34), QPointF(14, 50), QPointF(30, 66)}));
            break;
        }
        case Picture::HighLow:
            fill(QColor(230, 60, 60));
            p.drawPolygon(QPolygonF({QPointF(30, 8), QPointF(52, 40), QPointF(8, 40)}));
            p.drawRect(QRectF(22, 40, 16, 30));
            fill(QColor(60, 90, 230));
            p.drawPolygon(QPolygonF({QPointF(70, 92), QPointF(92, 60), QPointF(48, 60)}));
            p.drawRect(QRectF(62, 30, 16, 30));
            break;
        case Picture::Clear:
            fill(Qt::white);
            p.drawRect(QRectF(10, 10, 62, 76));
            p.setPen(QPen(enabled ? QColor(210, 20, 20) : ink, 11, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(46, 46), QPointF(88, 88));
            p.drawLine(QPointF(88, 46), QPointF(46, 88));
            break;
        case Picture::Quit:
            fill(QColor(150, 100, 60));
            p.drawRect(QRectF(14, 8, 50, 84));
            // This brush is set directly rather than through fill, so the knob takes the ink
            // colour in either state.
            p.setBrush(ink);
            p.drawEllipse(QPointF(54, 52), 4, 4);
            p.setPen(QPen(enabled ? QColor(200, 30, 30) : ink, 9, Qt::SolidLine, Qt::RoundCap,
                          Qt::RoundJoin));
            p.drawLine(QPointF(60, 30), QPointF(92, 30));
            p.drawPolyline(QPolygonF({QPointF(80, 18), QPointF(92, 30), QPointF(80, 42)}));
            break;
    }
    p.restore();
}

class VectorIconEngine : public QIconEngine {
  public:
    explicit VectorIconEngine(Picture picture) : picture_(picture) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override {
        // Only the Disabled mode changes the drawing; the other modes and the state argument are
        // ignored.
        draw(picture_, *painter, rect, mode != QIcon::Disabled);
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        QPixmap pm(size);
        // A transparent start lets the toolbar show through wherever no shape is drawn.
        pm.fill(Qt::transparent);
        QPainter painter(&pm);
        paint(&painter, QRect(QPoint(0, 0), size), mode, state);
        return pm;
    }

    // The copy needs only the Picture, since the engine keeps no other state.
    QIconEngine* clone() const override { return new VectorIconEngine(picture_); }
    QString key() const override { return QStringLiteral("LanetallyVector"); }

  private:
    Picture picture_;
};

}  // namespace

QIcon icon(Picture picture) {
    // QIcon takes ownership of the engine it is given.
    return QIcon(new VectorIconEngine(picture));
}

}  // namespace toolicons

}  // namespace app
