#pragma once

#include <QColor>
#include <QImage>
#include <QRectF>
#include <QString>
#include <functional>
#include <vector>

#include "results/Leaves.h"

class QPagedPaintDevice;
class QPainter;

// The page of the leave analysis "ピン残り分析": the leaves as a table with
// a rack diagram per leave, the summary with its rates and a bar chart of the
// strike rate by hit position. The window shows it, the print command prints
// it on one page and the clipboard takes the window's picture of it; all of
// them draw it with DrawLeavesPage.

// One row of the leaves table, as it is shown.
struct LeavesPageRow {
    QString leave;  // "7-10"
    QString count;
    QString converted;
    QString rate;  // "50.0%"
};

// One line of the summary: its caption, the value ("40.0%", "8.47") and
// what the value is made of ("2 / 5").
struct LeavesSummaryLine {
    QString label;
    QString value;
    QString detail;
};

// One bar of the chart: a hit position and its strike rate.
struct LeavesChartBar {
    QString glyph;  // the hit position's mark in the symbol font
    QString label;
    double percent = 0;  // 0 to 100
    bool hasBalls = false;
    QString value;  // "87.5%", "-" without balls
};

struct LeavesPage {
    QString source;  // what was analysed
    std::vector<LeavesPageRow> rows;
    std::vector<LeavesSummaryLine> summary;
    std::vector<LeavesChartBar> bars;
};

// "part / whole" as a percentage with one decimal, rounded ("66.7%"); "-"
// when whole is 0.
QString leaveRateText(int part, int whole);
// The pins a first ball knocked down on average, cut (not rounded) to two
// decimals and shown with two ("8.47"); "-" without balls.
QString firstBallAverageText(int pins, int balls);

// The page of an analysis; `source` names what was analysed.
LeavesPage makeLeavesPage(const LeaveAnalysis& analysis, const QString& source);

// The page's title.
QString leavesPageTitle();

// What differs between the window's picture and the printed page. Positions
// are in page units: the drawing's width / 200.
struct LeavesProfile {
    double unit = 1;  // device pixels per page unit
    bool antialiased = true;
    // The rows of the table that fit; the rest are counted in one line.
    // Negative: every row (the window's picture grows to hold them).
    int maxRows = -1;
    QColor background = Qt::white;
    QColor grid = QColor(180, 180, 180);
    QColor bar = QColor(255, 100, 100);
    QColor headerBand = QColor(200, 210, 150);
};

// The window's picture, `widthPx` device pixels wide.
LeavesProfile LeavesScreenProfile(double widthPx);
// A printed page of `widthPx` x `heightPx` device pixels.
LeavesProfile LeavesPaperProfile(double widthPx, double heightPx);

// The height in device pixels that the page takes with the profile.
double leavesPageHeight(const LeavesPage& page, const LeavesProfile& profile);

// Where the rack diagram of row `row` of the table stands, in device pixels.
QRectF leaveDiagramRect(size_t row, const LeavesProfile& profile);

// Draws the page from the painter's origin, with the painter's device in
// pixels.
void DrawLeavesPage(QPainter& painter, const LeavesPage& page, const LeavesProfile& profile);

// The window's picture: `widthPx` pixels wide (at `devicePixelRatio` device
// pixels each), as high as the page needs.
QImage RenderLeavesPicture(const LeavesPage& page, int widthPx, double devicePixelRatio = 1);

enum class LeavesPrintOutcome { Printed, Failed };

// Prints the page on one page of `device` (a printer or a PDF writer), scaled
// to its printable width. Failed when the device could not be painted on.
LeavesPrintOutcome PrintLeavesPage(QPagedPaintDevice& device, const LeavesPage& page);
