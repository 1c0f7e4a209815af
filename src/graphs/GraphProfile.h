#pragma once

#include <QColor>
#include <QRectF>
#include <QString>
#include <array>
#include <vector>

#include "ui/Fonts.h"
#include "ui/PagePalette.h"
#include "ui/PrintResolution.h"

namespace graphs {

// What a colour of a graph is for.
enum class GraphRole {
    Title,        // the graph's title
    Header,       // the line beside the title (period, averages) and its note
    Note,         // the hit graph's note "(ヒット位置)"
    TitleBand,    // the band behind the title
    LegendBand,   // the band behind the moving-average legend
    Text,         // captions, numbers, legends
    Tick,         // the month ticks
    Grid,         // the grid lines
    Frame,        // the plot's frame
    Average,      // the day's average dot
    Range,        // the day's score range
    RangeEnd,     // the range's end circles
    Games,        // the games bars
    AverageLine,  // the moving-average line
    Strikes,
    Spares,
    OpenFrames,
    Pocket,
    Brooklyn,
    Centre,
    NoHead,
    GutterFoul,
    Split,
};
inline constexpr int kGraphRoleCount = static_cast<int>(GraphRole::Split) + 1;

// The colour of a role on a medium: the window's picture or a printed page.
QColor graphColour(GraphRole role, ui::Medium medium);

// A text's top left, in graph units.
struct GraphPlace {
    double x = 0;
    double y = 0;
};

// A graph's title row: the band behind it (none when `bandWidth` is 0), the
// title and the header line beside or below it.
struct TitleLayout {
    double bandWidth = 0;  // from x 8, 5 units tall
    double titlePoints = 11;
    GraphPlace title;
    GraphPlace header;
    GraphPlace note;  // the hit graph's note
};

// The moving-average graph's legend: the average dot and the score range.
struct AverageLegendLayout {
    QRectF band;  // empty: no band
    double points = 11;
    GraphPlace dot;
    GraphPlace averageText;
    double rangeX = 0;
    double rangeTop = 0;
    double rangeBottom = 0;
    GraphPlace rangeText;
};

// The axis captions and numbers of the moving-average graph.
struct AverageScaleLayout {
    GraphPlace scoreCaption;
    GraphPlace gamesCaption;
    double scoreNumberX = 0;  // a three-character field
    double gamesNumberX = 0;
    double numberRaise = 0;  // the numbers' top above their grid line
};

// The axis captions and numbers of the analysis graphs.
struct AnalysisScaleLayout {
    double captionX = 0;
    double percentTop = 0;
    double gamesTop = 0;  // "ゲ", "｜", "ム", "数" 5 units apart
    double numberX = 0;
};

// One row of an analysis graph's legend: a text and its mark, a bar going up
// from (markX, markY) or a dot there.
struct LegendRow {
    QString text;
    ui::fonts::Role font = ui::fonts::Role::Serif;
    double points = 11;
    GraphPlace textAt;
    double markX = 0;
    double markY = 0;
    double markLength = 0;
    double markWidth = 1;
    GraphRole colour = GraphRole::Text;
    bool dot = false;
};

// The parts of the moving-average graph, in the order a medium draws them.
enum class AverageLayer { Title, TimeAxis, Legend, Grid, Scale, Records, Frame, Line, HighLow };

// What differs between the screen drawing and the printed page. Positions are
// in graph units (the drawing's width / 200) unless named otherwise.
struct GraphProfile {
    ui::Medium medium = ui::Medium::Screen;
    double unit = 1;   // device pixels per graph unit
    double scale = 1;  // fonts and pen widths against their designed sizes
    // Device pixels per designed pixel of the pens and the offsets given in
    // pixels: 1 on the screen; on paper the device's dots per 600 dpi dot, so
    // that widths are physical (ui::designDots).
    double dotScale = 1;
    bool antialiased = false;
    bool pollsCancel = false;  // asks the cancel poll at each stopping point
    double plotLeft = 20;
    double plotBaseline = 115;
    double upperBaseline = 50;
    double axisLength = 166;         // the time axis and the grid lines
    double dayDivisor = 2.3;         // latest 380 days: units = days / divisor
    double averageYearWidth = 166;   // one year: the moving-average graph's year
    double analysisYearWidth = 166;  // one year: the analysis graphs' year
    double averageOverhang = 0;      // grid and frame left of the origin
    double analysisOverhang = 0;
    double monthNumberTop = 116;  // the month numbers' row
    double yearLabelTop = 121;    // the year labels' row and "月"
    double monthMarkX = 78;       // one year: "月" right of the origin

    // The moving-average graph.
    std::vector<AverageLayer> averageLayers;
    TitleLayout averageTitle;
    AverageLegendLayout averageLegend;
    AverageScaleLayout averageScale;
    double averageGridRight = 186;  // where the grid lines and the frame end
    double averageFrameWidth = 2;
    double averageLineWidth = 1;
    double rangeEndRadius = 0.3;
    bool rangeEndsOverBars = true;  // the end circles drawn after the dot and bar

    // The analysis graphs.
    TitleLayout analysisTitle;
    AnalysisScaleLayout analysisScale;
    bool splitAsCircle = false;  // the split share as a circle, else a point
    std::vector<LegendRow> frameLegend;
    std::vector<LegendRow> hitLegend;

    // Device pixels as graph units.
    double pixels(double px) const { return px / unit; }
    // Designed pixels (see dotScale) as graph units.
    double dots(double px) const { return pixels(px * dotScale); }
    QColor colour(GraphRole role) const { return graphColour(role, medium); }
};

// The window's picture `GraphSheet`, `widthPx` device pixels wide at `dpi`;
// `scale` is the picture's size against its designed size (9555 twips wide):
// its fonts and lines grow with it.
GraphProfile screenProfile(double widthPx, double dpi, double scale = 1);
// A printed page whose printable width is `widthPx` device pixels at
// `dotsPerInch`; widths and offsets given in printer pixels are dots of a
// 600 dpi page, drawn as wide on every printer.
GraphProfile paperProfile(double widthPx, double dotsPerInch = ui::kDesignDotsPerInch);

// The picture's size: 9555 x 6315 twips.
inline constexpr int kGraphSheetWidthTwips = 9555;
inline constexpr int kGraphSheetHeightTwips = 6315;
// The graph window's inner size as designed: 9540 x 6300 twips.
inline constexpr int kGraphWindowWidthTwips = 9540;
inline constexpr int kGraphWindowHeightTwips = 6300;

// The picture's scale for a graph window of `width` x `height` pixels at
// `dpi`: the larger the window, the larger the picture, in the designed
// proportions; never below 1 (the designed size).
double graphSheetScale(int width, int height, double dpi);

}  // namespace graphs
