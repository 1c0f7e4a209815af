#pragma once

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QPen>
#include <QPointF>
#include <QRectF>
#include <QString>

class QPainter;

namespace ui {

// The drawing kit of the pages: the score sheet's page, the graphs and the
// leave analysis draw through it, each with its own layout and profile.

// A pen `width` device pixels wide (of the painter's scale, or of the screen
// when cosmetic), flat-ended unless told otherwise.
QPen pagePen(const QColor& colour, double width, Qt::PenCapStyle cap = Qt::FlatCap,
             Qt::PenStyle style = Qt::SolidLine, bool cosmetic = false);

// Draws on a painter in page units, `unit` painter units to a page unit (1
// where the caller reckons in the painter's units already). Texts are placed
// by their top, in the painter's font and the kit's text colour; lines,
// points and circles take the painter's pen.
class PagePainter {
  public:
    explicit PagePainter(QPainter& painter, double unit = 1);

    QPainter& painter() const { return painter_; }
    double unit() const { return unit_; }
    // Page units in the painter's units.
    double px(double units) const { return units * unit_; }
    QPointF at(double x, double y) const { return {px(x), px(y)}; }
    QRectF rect(double x, double y, double width, double height) const {
        return {px(x), px(y), px(width), px(height)};
    }

    void setFont(const QFont& font);
    void setTextColour(const QColor& colour) { textColour_ = colour; }
    const QColor& textColour() const { return textColour_; }
    // The painter's font on its device; widths and heights in the painter's
    // units.
    QFontMetricsF metrics() const;
    double textWidth(const QString& s) const { return metrics().horizontalAdvance(s); }
    double lineHeight() const { return metrics().height(); }

    // `s` with its top at y: x is its left edge, or its right edge with
    // Qt::AlignRight, or its centre with Qt::AlignHCenter.
    void text(double x, double y, const QString& s, Qt::Alignment align = Qt::AlignLeft);
    // `s` right-aligned in a field as wide as `field` that starts at x: a
    // number in a column of figures.
    void textInField(double x, double y, const QString& s, const QString& field);

    void setPen(const QPen& pen);
    void line(double x1, double y1, double x2, double y2);
    void point(double x, double y);
    // A circle of radius r around (x, y) in the pen, filled with `fill`.
    void circle(double x, double y, double r, const QBrush& fill = Qt::NoBrush);
    // A rectangle's outline in the pen.
    void frame(double x, double y, double width, double height);
    void fill(double x, double y, double width, double height, const QColor& colour);

  private:
    // `s` with its left edge at `left` painter units and its top at y.
    void textFrom(double left, double y, const QString& s);

    QPainter& painter_;
    double unit_;
    QColor textColour_ = Qt::black;
};

}  // namespace ui
