#include "graphs/GraphRenderer.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

#include "base/Twips.h"
#include "graphs/TimeAxis.h"
#include "ui/Fonts.h"

namespace graphs {

namespace {

const QString kMincho = QStringLiteral("ＭＳ 明朝");
const QString kGothic = QStringLiteral("ＭＳ ゴシック");
const QString kPMincho = QStringLiteral("ＭＳ Ｐ明朝");
const QColor kTitleBlue(0, 0, 200);
const QColor kDarkGreen(0, 80, 0);
const QColor kGrey(180, 180, 180);
const QColor kGamesBlue(0, 200, 255);
const QColor kBandGreen(200, 210, 150);

// Drawing in graph units on a device in pixels, with the current font and
// fore colour of a picture box.
class Canvas {
  public:
    Canvas(QPainter& painter, const GraphProfile& profile) : p_(painter), prof_(profile) {
        p_.setRenderHint(QPainter::Antialiasing, profile.media == Media::Paper);
        p_.setRenderHint(QPainter::TextAntialiasing, true);
        setFont(kMincho, 11);
    }

    double u(double units) const { return units * prof_.unit; }
    QPointF pt(double x, double y) const { return {u(x), u(y)}; }

    void setFont(const QString& family, double points) {
        family_ = family;
        font_ = family == fonts::SymbolFamily ? fonts::symbolFont(points)
                                              : fonts::systemFont(family, points);
    }
    void setSize(double points) { setFont(family_, points); }
    void setColour(const QColor& c) { fore_ = c; }

    void line(double x1, double y1, double x2, double y2, const QColor& c, double width,
              Qt::PenStyle style = Qt::SolidLine) {
        QPen pen(c, width, style, Qt::FlatCap);
        p_.setPen(pen);
        p_.drawLine(pt(x1, y1), pt(x2, y2));
    }
    void box(double x, double y, double w, double h, const QColor& c) {
        p_.fillRect(QRectF(pt(x, y), QSizeF(u(w), u(h))), c);
    }
    // A circle of `r` units in colour `c`, filled with `fill`.
    void circle(double x, double y, double r, const QColor& c, const QColor& fill) {
        p_.setPen(QPen(c, 1));
        p_.setBrush(fill);
        p_.drawEllipse(pt(x, y), u(r), u(r));
        p_.setBrush(Qt::NoBrush);
    }
    void point(double x, double y, const QColor& c) {
        p_.setPen(QPen(c, 2, Qt::SolidLine, Qt::SquareCap));
        p_.drawPoint(pt(x, y));
    }
    // Text with its top left at (x, y) units.
    void text(double x, double y, const QString& s) {
        p_.setFont(font_);
        p_.setPen(fore_);
        const QFontMetricsF fm(font_, p_.device());
        p_.drawText(QPointF(u(x), u(y) + fm.ascent()), s);
    }
    // A number right-aligned in a field of three characters from x.
    void number3(double x, double y, int n) {
        p_.setFont(font_);
        const QFontMetricsF fm(font_, p_.device());
        const QString s = QString::number(n);
        const double field = fm.horizontalAdvance(QStringLiteral("000"));
        p_.setPen(fore_);
        p_.drawText(QPointF(u(x) + field - fm.horizontalAdvance(s), u(y) + fm.ascent()), s);
    }

    const GraphProfile& profile() const { return prof_; }

  private:
    QPainter& p_;
    const GraphProfile& prof_;
    QString family_;
    QFont font_;
    QColor fore_ = Qt::black;
};

bool stop(const CancelPoll& cancelled) {
    return cancelled && cancelled();
}

QString lastDateText(const DataWindow& w) {
    return QStringLiteral("%1年%2月 %3日").arg(w.lastYear).arg(w.lastMonth).arg(w.lastDay);
}

// The ticks on the baseline (and on the upper baseline of the analysis
// graphs), the month numbers and the year labels.
void drawTimeAxis(Canvas& c, const DataWindow& window, bool analysis) {
    const GraphProfile& p = c.profile();
    const TimeAxisLayout axis = LayoutTimeAxis(window, p);
    for (double x : axis.ticks) {
        c.line(x, p.plotBaseline, x, p.plotBaseline + 2, p.tickColour, 1);
        if (analysis) c.line(x, p.upperBaseline, x, p.upperBaseline + 2, p.tickColour, 1);
    }
    c.setColour(Qt::black);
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
            .arg(FormatHundredths(g.YearAverageHundredths))
            .arg(g.YearGames);
    return lastDateText(g.window) + QStringLiteral("       移動平均アベレージ ") +
           FormatHundredths(g.headerHundredths);
}

QString dateText(const StoredDate& date) {
    return japaneseDateText(date);
}

bool drawAverageGraph(Canvas& c, const GraphDrawing& d, const CancelPoll& cancelled) {
    const AverageGraph& g = d.average;
    const GraphProfile& p = c.profile();
    const bool paper = p.media == Media::Paper;
    const double base = p.plotBaseline;
    const double left = p.plotLeft;
    const auto y = [&](double score) { return base - 0.4 * (score - 50); };
    const auto x = [&](double position) { return AxisX(g.window, p, position, false); };
    const QColor red(255, 0, 0);
    const QColor rangeColour = paper ? QColor(255, 150, 0) : QColor(255, 230, 0);
    const QColor endColour = paper ? QColor(255, 150, 0) : QColor(255, 240, 0);
    const double endRadius = paper ? 0.2 : 0.3;

    // Title and header.
    if (!paper) c.box(8, 0, 125, 5, kBandGreen);
    c.setFont(kMincho, paper ? 11 : 10);
    c.setColour(kTitleBlue);
    c.text(paper ? 50 : 10, paper ? 10 : 0, averageTitle(g.basis));
    c.setSize(11);
    c.setColour(kDarkGreen);
    c.text(paper ? 50 : 35, paper ? 20 : 7, averageHeader(d));
    c.setColour(Qt::black);

    // The screen's grid lines reach the end of the axis; the page's are as
    // long as the axis, from their start left of the origin.
    const double overhang = p.averageOverhang;
    const double gridEnd = paper ? left - overhang + p.axisLength : left + p.axisLength;
    const auto grid = [&](const QColor& colour) {
        for (int k = 1; k <= 5; ++k) {
            c.line(left - overhang, base - 20 * k, gridEnd, base - 20 * k, colour, 1);
            if (paper && stop(cancelled)) return false;
        }
        for (int k = 1; k <= 25; ++k) {
            if (k % 5 == 0) continue;
            c.line(left - overhang, base - 4 * k, gridEnd, base - 4 * k, colour, 1, Qt::DotLine);
            if (paper && stop(cancelled)) return false;
        }
        return true;
    };

    if (paper) {
        if (!grid(Qt::black)) return false;
        c.circle(60, 35, 0.2, red, red);
        c.text(62, 33.5, QStringLiteral("アベレージ"));
        c.line(100, 30, 100, 40, QColor(255, 150, 0), 1);
        c.circle(100, 30, 0.2, QColor(255, 150, 0), red);
        c.circle(100, 40, 0.2, QColor(255, 150, 0), red);
        c.text(102, 33.5, QStringLiteral("スコア分布"));
        c.text(left - 15, base - 110, QStringLiteral("スコア"));
        c.text(left + 128, base - 110, QStringLiteral("ゲーム数"));
        for (int k = 0; k <= 5; ++k) {
            c.number3(left - 8, base - 20 * k - 2.2, 50 + 50 * k);
            c.text(left + 126.5, base - 20 * k - 2.2, QString::number(10 * k));
            if (stop(cancelled)) return false;
        }
        drawTimeAxis(c, g.window, false);
    } else {
        drawTimeAxis(c, g.window, false);
        c.setSize(10);
        c.box(140, 0, 60, 5, QColor(210, 210, 210));
        c.circle(142, 2.5, 0.2, red, red);
        c.text(145, 0, QStringLiteral("アベレージ"));
        c.line(172, 0.5, 172, 4.5, QColor(255, 230, 0), 1);
        c.circle(172, 0.5, 0.2, QColor(255, 240, 0), red);
        c.circle(172, 4.5, 0.2, QColor(255, 240, 0), red);
        c.text(175, 0, QStringLiteral("スコア分布"));
        c.setSize(11);
    }

    // The records: score range, average, games bar.
    for (const AverageRecord& r : g.records) {
        const double rx = x(r.position);
        const double low = std::max(r.low, 50);
        c.line(rx, y(low), rx, y(r.high), rangeColour, 1);
        if (paper) {
            c.circle(rx, y(low), endRadius, endColour, red);
            c.circle(rx, y(r.high), endRadius, endColour, red);
        }
        c.circle(rx, y(r.dayAverage), 0.2, red, red);
        c.line(rx, base, rx, base - 2.0 * r.stackedGames, kGamesBlue, 1);
        if (!paper) {
            c.circle(rx, y(low), endRadius, endColour, red);
            c.circle(rx, y(r.high), endRadius, endColour, red);
        }
        if (paper && stop(cancelled)) return false;
    }

    if (!paper) {
        // Frame, grid, axis titles and numbers.
        c.line(left - overhang, base, left + p.axisLength, base, kGrey, 2);
        c.line(left + p.axisLength, base, left + p.axisLength, base - 100, kGrey, 2);
        c.line(left - overhang, base, left - overhang, base - 100, kGrey, 2);
        grid(kGrey);
        c.setColour(Qt::black);
        c.text(5, 7, QStringLiteral("スコア"));
        c.text(175, 7, QStringLiteral("ゲーム数"));
        for (int k = 0; k <= 5; ++k) {
            c.number3(10, base - 20 * k - 2.6, 50 + 50 * k);
            c.text(186, base - 20 * k - 2.6, QString::number(10 * k));
        }
    }

    // The moving-average line.
    const double lineWidth = paper ? 2 : 1;
    bool started = false;
    QPointF from;
    if (g.window.period == Period::OneYear && g.lineFromPrevious) {
        from = QPointF(left, y(g.previousAvg));
        started = true;
    }
    for (const AverageRecord& r : g.records) {
        const QPointF to(x(r.position), y(r.movingAvg));
        if (started) c.line(from.x(), from.y(), to.x(), to.y(), kDarkGreen, lineWidth);
        from = to;
        started = true;
        if (paper && stop(cancelled)) return false;
    }

    if (paper) {
        c.line(left - overhang, base, gridEnd, base, Qt::black, 3);
        c.line(gridEnd, base, gridEnd, base - 100, Qt::black, 3);
        c.line(left - overhang, base, left - overhang, base - 100, Qt::black, 3);
        c.setFont(kMincho, 11);
        c.setColour(Qt::black);
        c.text(35, 175, QStringLiteral("High Game  : ") + QString::number(g.HighGame));
        c.text(75, 175, dateText(g.HighGameDate));
        c.text(35, 180, QStringLiteral("Low Game   : ") + QString::number(g.LowGame));
        c.text(75, 180, dateText(g.LowGameDate));
    }
    return true;
}

// --- The analysis graphs ---------------------------------------------------

struct Part {
    int count;
    QColor colour;
};

bool drawAnalysisGraph(Canvas& c, const GraphDrawing& d, const CancelPoll& cancelled) {
    const bool hits = d.choice.kind == GraphKind::HitPositions;
    const GraphProfile& p = c.profile();
    const bool paper = p.media == Media::Paper;
    const DataWindow& w = d.window;
    const double base = p.plotBaseline;
    const double upper = p.upperBaseline;
    const double left = p.plotLeft;
    const auto y = [&](double share) { return base - 60 * share; };

    // Title, period line, time axis.
    if (!paper) c.box(8, 0, 80, 5, kBandGreen);
    c.setFont(kMincho, 11);
    c.setColour(kTitleBlue);
    c.text(paper ? 50 : 10, paper ? 10 : 0,
           hits ? QStringLiteral("＊＊＊ 分析グラフ（２） ＊＊＊")
                : QStringLiteral("＊＊＊ 分析グラフ（１） ＊＊＊"));
    c.setColour(kDarkGreen);
    c.text(100, paper ? 16 : 0,
           w.period == Period::OneYear ? QString::number(d.choice.year) + QStringLiteral("年")
                                       : lastDateText(w) + QStringLiteral(" まで"));
    if (hits) {
        c.setSize(9);
        if (paper) c.setColour(Qt::black);
        c.text(paper ? 60 : 30, paper ? 16 : 5, QStringLiteral("(ヒット位置)"));
        c.setSize(11);
    }
    c.setColour(Qt::black);
    drawTimeAxis(c, w, true);

    // The date groups.
    const QColor split(0, 0, 255);
    for (const DateGroup& g : d.groups) {
        const double x = AxisX(w, p, g.position, true);
        std::vector<Part> parts;
        int divisor;
        if (hits) {
            divisor = g.hitDivisor();
            parts = {{g.pocket, paper ? QColor(255, 0, 0) : QColor(255, 100, 100)},
                     {g.brooklyn, paper ? QColor(255, 150, 0) : QColor(255, 230, 0)},
                     {g.center, paper ? QColor(100, 100, 50) : QColor(200, 200, 100)},
                     {g.noHead, paper ? QColor(0, 255, 0) : QColor(200, 255, 100)},
                     {g.gutterFoul, paper ? QColor(20, 20, 20) : QColor(40, 40, 40)}};
        } else {
            divisor = g.frames();
            parts = {{g.strikes, paper ? QColor(255, 0, 0) : QColor(255, 100, 100)},
                     {g.spares, paper ? QColor(255, 150, 0) : QColor(255, 230, 0)}};
        }
        if (divisor > 0) {
            double share = 0;
            for (const Part& part : parts) {
                const double next = share + static_cast<double>(part.count) / divisor;
                c.line(x, y(share), x, y(next), part.colour, 2);
                share = next;
            }
            if (!hits)
                c.line(x, y(share), x, y(1), paper ? QColor(50, 100, 50) : QColor(200, 200, 100),
                       2);
            const double splitShare = static_cast<double>(g.splits) / divisor;
            if (paper)
                c.circle(x, y(splitShare), 0.2, split, split);
            else
                c.point(x, y(splitShare), split);
        }
        c.line(x, upper, x, upper - g.games, kGamesBlue, 2);
    }
    if (paper && stop(cancelled)) return false;

    // Frame and grid.
    const QColor frame = paper ? QColor(Qt::black) : kGrey;
    const double o = p.analysisOverhang;
    const double right = left + p.axisLength;
    for (double b : {base, base - 60, upper}) c.line(left - o, b, right, b, frame, 2);
    c.line(right, base, right, base - 60, frame, 2);
    c.line(right, upper, right, upper - 40, frame, 2);
    c.line(left - o, base, left - o, base - 60, frame, 2);
    c.line(left - o, upper, left - o, upper - 40, frame, 2);
    c.line(left - o, base - 30, right, base - 30, frame, 1);
    for (int k = 1; k <= 10; ++k)
        if (k != 5) c.line(left - o, base - 6 * k, right, base - 6 * k, frame, 1, Qt::DotLine);
    for (int k = 1; k <= 4; ++k)
        c.line(left - o, upper - 10 * k, right, upper - 10 * k, frame, 1, Qt::DotLine);

    // Axis texts and numbers.
    c.setFont(kMincho, 11);
    c.setColour(Qt::black);
    const double textX = paper ? left - 15 : 5;
    c.text(textX, paper ? base - 63 : 52, QStringLiteral("％"));
    const QStringList games{QStringLiteral("ゲ"), QStringLiteral("｜"), QStringLiteral("ム"),
                            QStringLiteral("数")};
    for (int i = 0; i < 4; ++i) c.text(textX, paper ? base - 105 + 5 * i : 10 + 5 * i, games[i]);
    const double numberX = paper ? left - 10 : 10;
    for (int k = 0; k <= 10; ++k) c.number3(numberX, base - 6 * k - 2.2, 10 * k);
    for (int k = 0; k <= 4; ++k) c.number3(numberX, upper - 10 * k - 2.2, 10 * k);

    // Legend.
    struct Legend {
        QString text;
        QString family;
        double textY;  // below the baseline's row on paper: baseline minus this
        double barY;
        double barLength;
        QColor colour;
        bool dot;
    };
    std::vector<Legend> legend;
    if (paper) {
        if (hits) {
            legend = {
                {QStringLiteral("Pocket"), kPMincho, 5, 0, 10, QColor(255, 0, 0), false},
                {QStringLiteral("Brooklyn"), kPMincho, 17, 12, 10, QColor(255, 150, 0), false},
                {QStringLiteral("Center"), kPMincho, 29, 24, 10, QColor(100, 100, 50), false},
                {QStringLiteral("No Head"), kPMincho, 41, 36, 10, QColor(0, 255, 0), false},
                {QStringLiteral("Gutter & Faul"), kPMincho, 53, 48, 10, QColor(20, 20, 20), false},
                {QStringLiteral("Split"), kPMincho, 65, 63, 0, split, true}};
        } else {
            legend = {
                {QStringLiteral("l"), fonts::SymbolFamily, 8, 0, 12, QColor(255, 0, 0), false},
                {QStringLiteral("k"), fonts::SymbolFamily, 25, 17, 12, QColor(255, 150, 0), false},
                {QStringLiteral("Open Frame"), kPMincho, 42, 34, 12, QColor(50, 100, 50), false},
                {QStringLiteral("Split"), kPMincho, 55, 53, 0, split, true}};
        }
        for (const Legend& l : legend) {
            c.setFont(l.family, l.family == fonts::SymbolFamily ? 11 : 9);
            c.setColour(Qt::black);
            c.text(172, base - l.textY, l.text);
            if (l.dot)
                c.circle(170, base - l.barY, 0.2, l.colour, l.colour);
            else
                c.line(170, base - l.barY, 170, base - l.barY - l.barLength, l.colour, 3);
        }
        return true;
    }
    struct ScreenLegend {
        QString text;
        QString family;
        double textX, textY, barFrom, barLength;
        QColor colour;
    };
    std::vector<ScreenLegend> marks;
    if (hits) {
        marks = {{QStringLiteral("PKT"), kMincho, 187, 110, 115, 10, QColor(255, 100, 100)},
                 {QStringLiteral("BRK"), kMincho, 187, 98, 103, 10, QColor(255, 230, 0)},
                 {QStringLiteral("CNT"), kMincho, 187, 86, 91, 10, QColor(200, 200, 100)},
                 {QStringLiteral("NHD"), kMincho, 187, 74, 79, 10, QColor(200, 255, 100)},
                 {QStringLiteral("G/F"), kMincho, 187, 62, 67, 10, QColor(40, 40, 40)},
                 {QStringLiteral("SPL"), kMincho, 187, 50, 52, 1, split}};
    } else {
        marks = {
            {QStringLiteral("l"), fonts::SymbolFamily, 188, 105, 115, 15, QColor(255, 100, 100)},
            {QStringLiteral("k"), fonts::SymbolFamily, 188, 85, 95, 15, QColor(255, 230, 0)},
            {QStringLiteral("OPN"), kGothic, 187, 65, 75, 15, QColor(200, 200, 100)},
            {QStringLiteral("SPL"), kGothic, 187, 50, 52, 1, split}};
    }
    for (const ScreenLegend& m : marks) {
        c.setFont(m.family, 11);
        c.setColour(Qt::black);
        c.text(m.textX, m.textY, m.text);
        c.line(195, m.barFrom, 195, m.barFrom - m.barLength, m.colour, 1);
    }
    return true;
}

}  // namespace

bool DrawGraph(QPainter& painter, const GraphDrawing& drawing, const GraphProfile& profile,
               const CancelPoll& cancelled) {
    Canvas canvas(painter, profile);
    if (drawing.choice.kind == GraphKind::MovingAverage)
        return drawAverageGraph(canvas, drawing, cancelled);
    return drawAnalysisGraph(canvas, drawing, cancelled);
}

QImage RenderGraphSheet(const GraphDrawing& drawing, double dpi) {
    const int w = twipsToPixels(kGraphSheetWidthTwips, dpi);
    const int h = twipsToPixels(kGraphSheetHeightTwips, dpi);
    QImage image(w, h, QImage::Format_RGB32);
    const int dotsPerMeter = static_cast<int>(std::lround(dpi / 0.0254));
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(QColor(255, 252, 248));
    QPainter painter(&image);
    DrawGraph(painter, drawing, ScreenProfile(w, dpi));
    return image;
}

QString GraphCaption(GraphKind kind) {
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
