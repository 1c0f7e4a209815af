#include "graphs/GraphRenderer.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

#include "base/Twips.h"
#include "graphs/TimeAxis.h"
#include "ui/Fonts.h"
#include "ui/PagePainter.h"

namespace graphs {

namespace {

using Font = ui::fonts::Role;

// Drawing in graph units on a device in pixels, with the current font and
// fore colour of a picture box, the colours of the medium and pens as wide
// as the drawing; the stopping points of a printed page.
class Canvas {
  public:
    Canvas(QPainter& painter, const GraphProfile& profile, const CancelPoll& cancelled)
        : kit_(painter, profile.unit), prof_(profile), cancelled_(cancelled) {
        painter.setRenderHint(QPainter::Antialiasing, profile.antialiased);
        painter.setRenderHint(QPainter::TextAntialiasing, true);
        setFont(Font::Serif, 11);
    }

    QColor colour(GraphRole role) const { return prof_.colour(role); }
    const GraphProfile& profile() const { return prof_; }

    // True when a printed page is to end here.
    bool stopped() const { return prof_.pollsCancel && cancelled_ && cancelled_(); }

    // A font of the designed size `points`, as large as the drawing.
    void setFont(Font font, double points) {
        font_ = font;
        kit_.setFont(ui::fonts::font(font, points * prof_.scale));
    }
    void setSize(double points) { setFont(font_, points); }
    void setColour(GraphRole role) { kit_.setTextColour(colour(role)); }

    void line(double x1, double y1, double x2, double y2, GraphRole role, double width,
              Qt::PenStyle style = Qt::SolidLine) {
        kit_.setPen(ui::pagePen(colour(role), pen(width), Qt::FlatCap, style));
        kit_.line(x1, y1, x2, y2);
    }
    void box(const QRectF& units, GraphRole role) {
        kit_.fill(units.x(), units.y(), units.width(), units.height(), colour(role));
    }
    // A circle of `r` units in the colour of `role`, filled with that of `fill`.
    void circle(double x, double y, double r, GraphRole role, GraphRole fill) {
        kit_.setPen(ui::pagePen(colour(role), pen(1), Qt::SquareCap));
        kit_.circle(x, y, r, colour(fill));
    }
    void point(double x, double y, GraphRole role) {
        kit_.setPen(ui::pagePen(colour(role), pen(2), Qt::SquareCap));
        kit_.point(x, y);
    }
    // Text with its top left at (x, y) units.
    void text(double x, double y, const QString& s) { kit_.text(x, y, s); }
    void text(const GraphPlace& at, const QString& s) { kit_.text(at.x, at.y, s); }
    // A number right-aligned in a field of three characters from x.
    void number3(double x, double y, int n) {
        kit_.textInField(x, y, QString::number(n), QStringLiteral("000"));
    }

  private:
    // A pen of the designed width `px`, as wide as the drawing; whole pixels
    // where the lines are not smoothed, so that equal lines stay equal.
    double pen(double px) const {
        const double width = px * prof_.scale * prof_.dotScale;
        return prof_.antialiased ? width : std::max(1.0, std::round(width));
    }

    ui::PagePainter kit_;
    const GraphProfile& prof_;
    const CancelPoll& cancelled_;
    Font font_ = Font::Serif;
};

QString lastDateText(const DataWindow& w) {
    return QStringLiteral("%1年%2月 %3日").arg(w.lastYear).arg(w.lastMonth).arg(w.lastDay);
}

// The title (on its band, where the medium has one) and the header line.
void drawTitle(Canvas& c, const TitleLayout& layout, const QString& title, const QString& header) {
    if (layout.bandWidth > 0) c.box(QRectF(8, 0, layout.bandWidth, 5), GraphRole::TitleBand);
    c.setFont(Font::Serif, layout.titlePoints);
    c.setColour(GraphRole::Title);
    c.text(layout.title, title);
    c.setSize(11);
    c.setColour(GraphRole::Header);
    c.text(layout.header, header);
}

// The ticks on the baseline (and on the upper baseline of the analysis
// graphs), the month numbers and the year labels.
void drawTimeAxis(Canvas& c, const DataWindow& window, bool analysis) {
    const GraphProfile& p = c.profile();
    const TimeAxisLayout axis = layoutTimeAxis(window, p);
    for (double x : axis.ticks) {
        c.line(x, p.plotBaseline, x, p.plotBaseline + 2, GraphRole::Tick, 1);
        if (analysis) c.line(x, p.upperBaseline, x, p.upperBaseline + 2, GraphRole::Tick, 1);
    }
    c.setFont(Font::Serif, 11);
    c.setColour(GraphRole::Text);
    for (const AxisText& t : axis.texts) c.text(t.x, t.y, t.text);
}

// --- The moving-average graph ---------------------------------------------

QString averageTitle(int basis) {
    return QStringLiteral("＊＊＊ ボウリングスコア移動平均 ＊＊＊  （") + QString::number(basis) +
           QStringLiteral("ゲーム）");
}

QString averageHeader(const GraphDrawing& d) {
    const AverageGraph& g = d.average;
    if (g.window.period == Period::OneYear)
        return QStringLiteral("%1年   通算アベレージ：%2/%3ゲーム")
            .arg(g.GraphYear)
            .arg(formatHundredths(g.yearAverageHundredths))
            .arg(g.YearGames);
    return lastDateText(g.window) + QStringLiteral("       移動平均アベレージ ") +
           formatHundredths(g.headerHundredths);
}

// A score as y in graph units: 50 on the baseline, 2.5 points a unit.
double scoreY(const GraphProfile& p, double score) {
    return p.plotBaseline - 0.4 * (score - 50);
}

void drawAverageTitle(Canvas& c, const GraphDrawing& d) {
    drawTitle(c, c.profile().averageTitle, averageTitle(d.average.basis), averageHeader(d));
    c.setColour(GraphRole::Text);
}

// The average dot and the score range with their texts.
void drawAverageLegend(Canvas& c) {
    const AverageLegendLayout& l = c.profile().averageLegend;
    c.setFont(Font::Serif, l.points);
    c.setColour(GraphRole::Text);
    if (!l.band.isEmpty()) c.box(l.band, GraphRole::LegendBand);
    c.circle(l.dot.x, l.dot.y, 0.2, GraphRole::Average, GraphRole::Average);
    c.text(l.averageText, QStringLiteral("アベレージ"));
    c.line(l.rangeX, l.rangeTop, l.rangeX, l.rangeBottom, GraphRole::Range, 1);
    c.circle(l.rangeX, l.rangeTop, 0.2, GraphRole::RangeEnd, GraphRole::Average);
    c.circle(l.rangeX, l.rangeBottom, 0.2, GraphRole::RangeEnd, GraphRole::Average);
    c.text(l.rangeText, QStringLiteral("スコア分布"));
    c.setFont(Font::Serif, 11);
}

// Solid lines every 50 points, dotted every 10, from left of the origin.
bool drawAverageGrid(Canvas& c) {
    const GraphProfile& p = c.profile();
    const double from = p.plotLeft - p.averageOverhang;
    const double base = p.plotBaseline;
    for (int k = 1; k <= 5; ++k) {
        c.line(from, base - 20 * k, p.averageGridRight, base - 20 * k, GraphRole::Grid, 1);
        if (c.stopped()) return false;
    }
    for (int k = 1; k <= 25; ++k) {
        if (k % 5 == 0) continue;
        c.line(from, base - 4 * k, p.averageGridRight, base - 4 * k, GraphRole::Grid, 1,
               Qt::DotLine);
        if (c.stopped()) return false;
    }
    return true;
}

void drawAverageFrame(Canvas& c) {
    const GraphProfile& p = c.profile();
    const double left = p.plotLeft - p.averageOverhang;
    const double right = p.averageGridRight;
    const double base = p.plotBaseline;
    const double width = p.averageFrameWidth;
    c.line(left, base, right, base, GraphRole::Frame, width);
    c.line(right, base, right, base - 100, GraphRole::Frame, width);
    c.line(left, base, left, base - 100, GraphRole::Frame, width);
}

// The axis captions, the scores left and the games right of the grid.
bool drawAverageScale(Canvas& c) {
    const GraphProfile& p = c.profile();
    const AverageScaleLayout& s = p.averageScale;
    c.setFont(Font::Serif, 11);
    c.setColour(GraphRole::Text);
    c.text(s.scoreCaption, QStringLiteral("スコア"));
    c.text(s.gamesCaption, QStringLiteral("ゲーム数"));
    for (int k = 0; k <= 5; ++k) {
        const double top = p.plotBaseline - 20 * k - s.numberRaise;
        c.number3(s.scoreNumberX, top, 50 + 50 * k);
        c.text(s.gamesNumberX, top, QString::number(10 * k));
        if (c.stopped()) return false;
    }
    return true;
}

void drawRangeEnds(Canvas& c, double x, double low, double high) {
    const double r = c.profile().rangeEndRadius;
    c.circle(x, scoreY(c.profile(), low), r, GraphRole::RangeEnd, GraphRole::Average);
    c.circle(x, scoreY(c.profile(), high), r, GraphRole::RangeEnd, GraphRole::Average);
}

// Each record: its score range (from the 50 line), its average and its games.
bool drawAverageRecords(Canvas& c, const AverageGraph& g) {
    const GraphProfile& p = c.profile();
    for (const AverageRecord& r : g.records) {
        const double x = axisX(g.window, p, r.position, false);
        const double low = std::max(r.low, 50);
        c.line(x, scoreY(p, low), x, scoreY(p, r.high), GraphRole::Range, 1);
        if (!p.rangeEndsOverBars) drawRangeEnds(c, x, low, r.high);
        const double average = scoreY(p, r.dayAverage);
        c.circle(x, average, 0.2, GraphRole::Average, GraphRole::Average);
        c.line(x, p.plotBaseline, x, p.plotBaseline - 2.0 * r.stackedGames, GraphRole::Games, 1);
        if (p.rangeEndsOverBars) drawRangeEnds(c, x, low, r.high);
        if (c.stopped()) return false;
    }
    return true;
}

// The moving-average line; one year may start from the year before.
bool drawAverageLine(Canvas& c, const AverageGraph& g) {
    const GraphProfile& p = c.profile();
    bool started = false;
    QPointF from;
    if (g.window.period == Period::OneYear && g.lineFromPrevious) {
        from = QPointF(p.plotLeft, scoreY(p, g.previousAvg));
        started = true;
    }
    for (const AverageRecord& r : g.records) {
        const QPointF to(axisX(g.window, p, r.position, false), scoreY(p, r.movingAvg));
        if (started)
            c.line(from.x(), from.y(), to.x(), to.y(), GraphRole::AverageLine, p.averageLineWidth);
        from = to;
        started = true;
        if (c.stopped()) return false;
    }
    return true;
}

void drawHighLow(Canvas& c, const AverageGraph& g) {
    c.setFont(Font::Serif, 11);
    c.setColour(GraphRole::Text);
    c.text(35, 175, QStringLiteral("High Game  : ") + QString::number(g.HighGame));
    c.text(75, 175, japaneseDateText(g.HighGameDate));
    c.text(35, 180, QStringLiteral("Low Game   : ") + QString::number(g.LowGame));
    c.text(75, 180, japaneseDateText(g.LowGameDate));
}

// One part of the moving-average graph; false when the page stopped there.
bool drawAverageLayer(Canvas& c, const GraphDrawing& d, AverageLayer layer) {
    switch (layer) {
        case AverageLayer::Title:
            drawAverageTitle(c, d);
            return true;
        case AverageLayer::TimeAxis:
            drawTimeAxis(c, d.average.window, false);
            return true;
        case AverageLayer::Legend:
            drawAverageLegend(c);
            return true;
        case AverageLayer::Grid:
            return drawAverageGrid(c);
        case AverageLayer::Scale:
            return drawAverageScale(c);
        case AverageLayer::Records:
            return drawAverageRecords(c, d.average);
        case AverageLayer::Frame:
            drawAverageFrame(c);
            return true;
        case AverageLayer::Line:
            return drawAverageLine(c, d.average);
        case AverageLayer::HighLow:
            drawHighLow(c, d.average);
            return true;
    }
    return true;
}

bool drawAverageGraph(Canvas& c, const GraphDrawing& d) {
    for (AverageLayer layer : c.profile().averageLayers)
        if (!drawAverageLayer(c, d, layer)) return false;
    return true;
}

// --- The analysis graphs ---------------------------------------------------

bool isHitGraph(const GraphDrawing& d) {
    return d.choice.kind == GraphKind::HitPositions;
}

void drawAnalysisTitle(Canvas& c, const GraphDrawing& d) {
    const TitleLayout& t = c.profile().analysisTitle;
    const DataWindow& w = d.window;
    drawTitle(c, t,
              isHitGraph(d) ? QStringLiteral("＊＊＊ 分析グラフ（２） ＊＊＊")
                            : QStringLiteral("＊＊＊ 分析グラフ（１） ＊＊＊"),
              w.period == Period::OneYear ? QString::number(d.choice.year) + QStringLiteral("年")
                                          : lastDateText(w) + QStringLiteral(" まで"));
    if (isHitGraph(d)) {
        c.setSize(9);
        c.setColour(GraphRole::Note);
        c.text(t.note, QStringLiteral("(ヒット位置)"));
        c.setSize(11);
    }
    c.setColour(GraphRole::Text);
}

// A part of a date group's bar: a count and its colour.
struct BarPart {
    int count;
    GraphRole colour;
};

// The bar's parts from the bottom, and what their shares are of.
std::vector<BarPart> barParts(const DateGroup& g, bool hits, int& divisor) {
    if (hits) {
        divisor = g.hitDivisor();
        return {{g.pocket, GraphRole::Pocket},
                {g.brooklyn, GraphRole::Brooklyn},
                {g.center, GraphRole::Centre},
                {g.noHead, GraphRole::NoHead},
                {g.gutterFoul, GraphRole::GutterFoul}};
    }
    divisor = g.frames();
    return {{g.strikes, GraphRole::Strikes}, {g.spares, GraphRole::Spares}};
}

// A date group's shares as a bar in the lower plot, its split share as a
// mark, its games as a bar in the upper plot.
void drawDateGroup(Canvas& c, const DateGroup& g, double x, bool hits) {
    const GraphProfile& p = c.profile();
    const auto y = [&](double share) { return p.plotBaseline - 60 * share; };
    int divisor = 0;
    const std::vector<BarPart> parts = barParts(g, hits, divisor);
    if (divisor > 0) {
        double share = 0;
        for (const BarPart& part : parts) {
            const double next = share + static_cast<double>(part.count) / divisor;
            c.line(x, y(share), x, y(next), part.colour, 2);
            share = next;
        }
        if (!hits) c.line(x, y(share), x, y(1), GraphRole::OpenFrames, 2);
        const double splitY = y(static_cast<double>(g.splits) / divisor);
        if (p.splitAsCircle)
            c.circle(x, splitY, 0.2, GraphRole::Split, GraphRole::Split);
        else
            c.point(x, splitY, GraphRole::Split);
    }
    c.line(x, p.upperBaseline, x, p.upperBaseline - g.games, GraphRole::Games, 2);
}

bool drawDateGroups(Canvas& c, const GraphDrawing& d) {
    for (const DateGroup& g : d.groups)
        drawDateGroup(c, g, axisX(d.window, c.profile(), g.position, true), isHitGraph(d));
    return !c.stopped();
}

// The frames of both plots, their middle line and dotted grid lines.
void drawAnalysisFrame(Canvas& c) {
    const GraphProfile& p = c.profile();
    const double base = p.plotBaseline;
    const double upper = p.upperBaseline;
    const double left = p.plotLeft - p.analysisOverhang;
    const double right = p.plotLeft + p.axisLength;
    for (double b : {base, base - 60, upper}) c.line(left, b, right, b, GraphRole::Frame, 2);
    c.line(right, base, right, base - 60, GraphRole::Frame, 2);
    c.line(right, upper, right, upper - 40, GraphRole::Frame, 2);
    c.line(left, base, left, base - 60, GraphRole::Frame, 2);
    c.line(left, upper, left, upper - 40, GraphRole::Frame, 2);
    c.line(left, base - 30, right, base - 30, GraphRole::Grid, 1);
    for (int k = 1; k <= 10; ++k)
        if (k != 5)
            c.line(left, base - 6 * k, right, base - 6 * k, GraphRole::Grid, 1, Qt::DotLine);
    for (int k = 1; k <= 4; ++k)
        c.line(left, upper - 10 * k, right, upper - 10 * k, GraphRole::Grid, 1, Qt::DotLine);
}

// "％" and the shares beside the lower plot, "ゲーム数" upright and the games
// beside the upper one.
void drawAnalysisScale(Canvas& c) {
    const GraphProfile& p = c.profile();
    const AnalysisScaleLayout& s = p.analysisScale;
    c.setFont(Font::Serif, 11);
    c.setColour(GraphRole::Text);
    c.text(s.captionX, s.percentTop, QStringLiteral("％"));
    const QStringList games{QStringLiteral("ゲ"), QStringLiteral("｜"), QStringLiteral("ム"),
                            QStringLiteral("数")};
    for (int i = 0; i < 4; ++i) c.text(s.captionX, s.gamesTop + 5 * i, games[i]);
    for (int k = 0; k <= 10; ++k) c.number3(s.numberX, p.plotBaseline - 6 * k - 2.2, 10 * k);
    for (int k = 0; k <= 4; ++k) c.number3(s.numberX, p.upperBaseline - 10 * k - 2.2, 10 * k);
}

void drawLegend(Canvas& c, const std::vector<LegendRow>& rows) {
    for (const LegendRow& row : rows) {
        c.setFont(row.font, row.points);
        c.setColour(GraphRole::Text);
        c.text(row.textAt, row.text);
        if (row.dot)
            c.circle(row.markX, row.markY, 0.2, row.colour, row.colour);
        else
            c.line(row.markX, row.markY, row.markX, row.markY - row.markLength, row.colour,
                   row.markWidth);
    }
}

bool drawAnalysisGraph(Canvas& c, const GraphDrawing& d) {
    drawAnalysisTitle(c, d);
    drawTimeAxis(c, d.window, true);
    if (!drawDateGroups(c, d)) return false;
    drawAnalysisFrame(c);
    drawAnalysisScale(c);
    drawLegend(c, isHitGraph(d) ? c.profile().hitLegend : c.profile().frameLegend);
    return true;
}

}  // namespace

bool drawGraph(QPainter& painter, const GraphDrawing& drawing, const GraphProfile& profile,
               const CancelPoll& cancelled) {
    Canvas canvas(painter, profile, cancelled);
    if (drawing.choice.kind == GraphKind::MovingAverage) return drawAverageGraph(canvas, drawing);
    return drawAnalysisGraph(canvas, drawing);
}

QImage renderGraphSheet(const GraphDrawing& drawing, double dpi, double scale) {
    const int w = base::twipsToPixels(kGraphSheetWidthTwips * scale, dpi);
    const int h = base::twipsToPixels(kGraphSheetHeightTwips * scale, dpi);
    QImage image(w, h, QImage::Format_RGB32);
    const int dotsPerMeter = static_cast<int>(std::lround(dpi / 0.0254));
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(QColor(255, 252, 248));
    QPainter painter(&image);
    drawGraph(painter, drawing, screenProfile(w, dpi, scale));
    return image;
}

QString graphCaption(GraphKind kind) {
    switch (kind) {
        case GraphKind::FrameContents:
            return QStringLiteral("分析グラフ（１）");
        case GraphKind::HitPositions:
            return QStringLiteral("分析グラフ（２）");
        default:
            return QStringLiteral("移動平均グラフ");
    }
}

}  // namespace graphs
