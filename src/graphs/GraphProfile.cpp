/*
 * Holds the graphs' colours and their screen and paper layouts. kPalette gives each GraphRole a
 * screen colour and a paper colour, and is checked at compile time. screenProfile and paperProfile
 * fill a GraphProfile for their medium: the layer order, titles, scales and legends. Positions are
 * in units of one two-hundredth of the width, so x runs from 0 to 200 across it. graphSheetScale
 * gives the zoom factor of the graph window from its size against the design size.
 */
#include "graphs/GraphProfile.h"

#include <algorithm>

#include "base/Twips.h"
#include "ui/Fonts.h"

namespace graphs {

namespace {

// The palette: each role's colour on the screen and on paper.
constexpr QRgb kBlack = ui::inks::kBlack;
constexpr QRgb kGrey = qRgb(180, 180, 180);

// The static_assert checks that the entries follow GraphRole's order, with one entry per role. A
// new role needs its entry at the same place, or compilation fails.
constexpr ui::Palette<GraphRole, kGraphRoleCount> kPalette{{{
    {GraphRole::Title, ui::inks::kTitle},
    {GraphRole::Header, ui::inks::kSubtitle},
    {GraphRole::Note, {qRgb(0, 80, 0), kBlack}},
    {GraphRole::TitleBand, ui::inks::kTitleBand},
    {GraphRole::LegendBand, {qRgb(210, 210, 210), qRgb(210, 210, 210)}},
    {GraphRole::Text, ui::inks::kText},
    {GraphRole::Tick, {kGrey, kBlack}},
    {GraphRole::Grid, {kGrey, kBlack}},
    {GraphRole::Frame, {kGrey, kBlack}},
    {GraphRole::Average, {qRgb(255, 0, 0), qRgb(255, 0, 0)}},
    {GraphRole::Range, {qRgb(255, 230, 0), qRgb(255, 150, 0)}},
    {GraphRole::RangeEnd, {qRgb(255, 240, 0), qRgb(255, 150, 0)}},
    {GraphRole::Games, {qRgb(0, 200, 255), qRgb(0, 200, 255)}},
    {GraphRole::AverageLine, {qRgb(0, 80, 0), qRgb(0, 80, 0)}},
    {GraphRole::Strikes, {qRgb(255, 100, 100), qRgb(255, 0, 0)}},
    {GraphRole::Spares, {qRgb(255, 230, 0), qRgb(255, 150, 0)}},
    {GraphRole::OpenFrames, {qRgb(200, 200, 100), qRgb(50, 100, 50)}},
    {GraphRole::Pocket, {qRgb(255, 100, 100), qRgb(255, 0, 0)}},
    {GraphRole::Brooklyn, {qRgb(255, 230, 0), qRgb(255, 150, 0)}},
    {GraphRole::Centre, {qRgb(200, 200, 100), qRgb(100, 100, 50)}},
    {GraphRole::NoHead, {qRgb(200, 255, 100), qRgb(0, 255, 0)}},
    {GraphRole::GutterFoul, {qRgb(40, 40, 40), qRgb(20, 20, 20)}},
    {GraphRole::Split, {qRgb(0, 0, 255), qRgb(0, 0, 255)}},
}}};
static_assert(kPalette.inRoleOrder(), "the palette lists every role once, in the roles' order");

using Font = ui::fonts::Role;

// The analysis graphs' legends on the screen: texts right of the plot, bars
// beside them.
std::vector<LegendRow> screenFrameLegend() {
    // Every screen frame row shares size 11 and the values 195, 1 and false. Each row gives only
    // its text, font, position, bar start and bar length.
    const auto row = [](const QString& text, Font font, double x, double y, double barFrom,
                        double barLength, GraphRole colour) {
        return LegendRow{text, font, 11, {x, y}, 195, barFrom, barLength, 1, colour, false};
    };
    return {row(QStringLiteral("l"), Font::Symbol, 188, 105, 115, 15, GraphRole::Strikes),
            row(QStringLiteral("k"), Font::Symbol, 188, 85, 95, 15, GraphRole::Spares),
            row(QStringLiteral("OPN"), Font::Sans, 187, 65, 75, 15, GraphRole::OpenFrames),
            row(QStringLiteral("SPL"), Font::Sans, 187, 50, 52, 1, GraphRole::Split)};
}

std::vector<LegendRow> screenHitLegend() {
    const auto row = [](const QString& text, double y, double barFrom, double barLength,
                        GraphRole colour) {
        return LegendRow{text,    Font::Serif, 11, {187, y}, 195,
                         barFrom, barLength,   1,  colour,   false};
    };
    return {row(QStringLiteral("PKT"), 110, 115, 10, GraphRole::Pocket),
            row(QStringLiteral("BRK"), 98, 103, 10, GraphRole::Brooklyn),
            row(QStringLiteral("CNT"), 86, 91, 10, GraphRole::Centre),
            row(QStringLiteral("NHD"), 74, 79, 10, GraphRole::NoHead),
            row(QStringLiteral("G/F"), 62, 67, 10, GraphRole::GutterFoul),
            row(QStringLiteral("SPL"), 50, 52, 1, GraphRole::Split)};
}

// On paper: texts at x 172 in rows above the baseline, bars (or the split
// dot) at x 170; `textUp` and `markUp` count up from the baseline.
LegendRow paperRow(double base, const QString& text, Font font, double textUp, double markUp,
                   double barLength, GraphRole colour) {
    const bool symbol = font == Font::Symbol;
    // A symbol-font row takes size 11 and any other font size 9. A zero bar length, as in the
    // split rows, sets the final flag.
    return LegendRow{text,   font,          symbol ? 11.0 : 9.0, {172, base - textUp},
                     170,    base - markUp, barLength,           3,
                     colour, barLength == 0};
}

std::vector<LegendRow> paperFrameLegend(double base) {
    // With base 150, the strike text sits at y 142 and its bar at 150; the split text sits at 95
    // and its mark at 97.
    return {paperRow(base, QStringLiteral("l"), Font::Symbol, 8, 0, 12, GraphRole::Strikes),
            paperRow(base, QStringLiteral("k"), Font::Symbol, 25, 17, 12, GraphRole::Spares),
            paperRow(base, QStringLiteral("Open Frame"), Font::ProportionalSerif, 42, 34, 12,
                     GraphRole::OpenFrames),
            paperRow(base, QStringLiteral("Split"), Font::ProportionalSerif, 55, 53, 0,
                     GraphRole::Split)};
}

std::vector<LegendRow> paperHitLegend(double base) {
    const auto row = [base](const QString& text, double textUp, double markUp, double length,
                            GraphRole colour) {
        return paperRow(base, text, Font::ProportionalSerif, textUp, markUp, length, colour);
    };
    return {row(QStringLiteral("Pocket"), 5, 0, 10, GraphRole::Pocket),
            row(QStringLiteral("Brooklyn"), 17, 12, 10, GraphRole::Brooklyn),
            row(QStringLiteral("Center"), 29, 24, 10, GraphRole::Centre),
            row(QStringLiteral("No Head"), 41, 36, 10, GraphRole::NoHead),
            row(QStringLiteral("Gutter & Faul"), 53, 48, 10, GraphRole::GutterFoul),
            row(QStringLiteral("Split"), 65, 63, 0, GraphRole::Split)};
}

}  // namespace

QColor graphColour(GraphRole role, ui::Medium medium) {
    return kPalette.colour(role, medium);
}

GraphProfile screenProfile(double widthPx, double dpi, double scale) {
    GraphProfile p;
    p.medium = ui::Medium::Screen;
    p.unit = widthPx / 200.0;
    p.scale = scale;
    // Both overhangs are 40 twips at the current zoom. At 96 dpi and zoom 1, that is 40 × 96 /
    // 1440 ≈ 2.67 before p.pixels converts it.
    const double overhang = p.pixels(scale * 40.0 * dpi / base::kTwipsPerInch);
    p.averageOverhang = overhang;
    p.analysisOverhang = overhang;

    // The grid and the frame's right side end with the axis.
    p.averageLayers = {AverageLayer::Title,   AverageLayer::TimeAxis, AverageLayer::Legend,
                       AverageLayer::Records, AverageLayer::Frame,    AverageLayer::Grid,
                       AverageLayer::Scale,   AverageLayer::Line};
    p.averageTitle = {125, 10, {10, 0}, {35, 7}, {}};
    p.averageLegend = {QRectF(140, 0, 60, 5), 10, {142, 2.5}, {145, 0}, 172, 0.5, 4.5, {175, 0}};
    p.averageScale = {{5, 7}, {175, 7}, 10, 186, 2.6};
    // On the screen the grid ends where the axis ends, at plotLeft plus axisLength.
    p.averageGridRight = p.plotLeft + p.axisLength;

    p.analysisTitle = {80, 11, {10, 0}, {100, 0}, {30, 5}};
    p.analysisScale = {5, 52, 10, 10};
    p.frameLegend = screenFrameLegend();
    p.hitLegend = screenHitLegend();
    return p;
}

GraphProfile paperProfile(double widthPx, double dotsPerInch) {
    GraphProfile p;
    p.medium = ui::Medium::Paper;
    p.unit = widthPx / 200.0;
    // Only the paper profile turns on antialiasing and cancel polling, and scales dots to the
    // device's DPI.
    p.dotScale = ui::designDots(1, dotsPerInch);
    p.antialiased = true;
    p.pollsCancel = true;
    p.plotLeft = 40;
    p.plotBaseline = 150;
    p.upperBaseline = 85;
    p.axisLength = 127.7;
    p.dayDivisor = 3;
    p.averageYearWidth = 126.7;
    p.analysisYearWidth = 127.7;
    p.averageOverhang = 1;
    // Analysis bars overhang by 40 dots, while the average graph overhangs by one unit.
    p.analysisOverhang = p.dots(40);
    // Month numbers sit 10 dots below the baseline, and year labels 60 dots below it.
    p.monthNumberTop = p.plotBaseline + p.dots(10);
    p.yearLabelTop = p.plotBaseline + p.dots(60);
    p.monthMarkX = 68;

    const double left = p.plotLeft;
    const double base = p.plotBaseline;
    // The grid and the frame are as long as the axis, from their start left
    // of the origin; the high and low games close the page.
    p.averageLayers = {AverageLayer::Title, AverageLayer::Grid,     AverageLayer::Legend,
                       AverageLayer::Scale, AverageLayer::TimeAxis, AverageLayer::Records,
                       AverageLayer::Line,  AverageLayer::Frame,    AverageLayer::HighLow};
    p.averageTitle = {0, 11, {50, 10}, {50, 20}, {}};
    p.averageLegend = {QRectF(), 11, {60, 35}, {62, 33.5}, 100, 30, 40, {102, 33.5}};
    // With left 40 and base 150, the scale ends are at (25, 40) and (168, 40).
    p.averageScale = {
        {left - 15, base - 110}, {left + 128, base - 110}, left - 8, left + 126.5, 2.2};
    // The grid starts at the overhang left of the origin, so it ends at 40 - 1 + 127.7 = 166.7.
    p.averageGridRight = left - p.averageOverhang + p.axisLength;
    p.averageFrameWidth = 3;
    p.averageLineWidth = 2;
    p.rangeEndRadius = 0.2;
    p.rangeEndsOverBars = false;

    p.analysisTitle = {0, 11, {50, 10}, {100, 16}, {60, 16}};
    // With left 40 and base 150, these values are 25, 87, 45 and 30.
    p.analysisScale = {left - 15, base - 63, base - 105, left - 10};
    p.splitAsCircle = true;
    p.frameLegend = paperFrameLegend(base);
    p.hitLegend = paperHitLegend(base);
    return p;
}

double graphSheetScale(int width, int height, double dpi) {
    const double designWidth = base::twipsToPixels(kGraphWindowWidthTwips, dpi);
    const double designHeight = base::twipsToPixels(kGraphWindowHeightTwips, dpi);
    // The zoom is the smaller of the width and height ratios, never below 1. A window 1.5 times as
    // wide and 1.2 times as tall as the design gives 1.2. Any window smaller than the design gives
    // 1.
    return std::max(1.0, std::min(width / designWidth, height / designHeight));
}

}  // namespace graphs
