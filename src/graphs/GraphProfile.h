#pragma once

#include <QColor>

namespace graphs {

// Where a graph is drawn: the window's picture or a printed page.
enum class Media { Screen, Paper };

// What differs between the screen drawing and the printed page. Positions are
// in graph units (the drawing's width / 200) unless named otherwise.
struct GraphProfile {
    Media media = Media::Screen;
    double unit = 1;  // device pixels per graph unit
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
    QColor tickColour{180, 180, 180};

    // Device pixels as graph units.
    double pixels(double px) const { return px / unit; }
};

// The window's picture `GraphSheet`, `widthPx` device pixels wide at `dpi`.
GraphProfile ScreenProfile(double widthPx, double dpi);
// A printed page whose printable width is `widthPx` device pixels.
GraphProfile PaperProfile(double widthPx);

// The picture's size: 9555 x 6315 twips.
inline constexpr int kGraphSheetWidthTwips = 9555;
inline constexpr int kGraphSheetHeightTwips = 6315;

}  // namespace graphs
