#pragma once

#include <QColor>
#include <QImage>
#include <QRectF>

#include "results/LeavesPage.h"
#include "ui/PagePalette.h"
#include "ui/PrintOutcome.h"

class QPagedPaintDevice;
class QPainter;

namespace results {

// The one drawing of the leave analysis page (LeavesPage): the window's
// picture, the printed page and so the clipboard's and the bitmap file's
// picture are all drawn by drawLeavesPage; only the profile differs.

// What a colour of the page is for.
enum class LeavesInk {
    Background,
    Text,
    Title,
    Subtitle,  // what was analysed, what a figure is made of
    Band,      // behind the headers of the table, the summary and the chart
    Grid,      // the table's rules, the diagrams' frames, the chart's scale
    Bar,       // the chart's bars
};

// The colour of a role on a medium: the window's picture or a printed page.
QColor leavesColour(LeavesInk ink, ui::Medium medium);

// What differs between the window's picture and the printed page. Positions
// are in page units: the drawing's width / 200.
struct LeavesProfile {
    ui::Medium medium = ui::Medium::Screen;
    double unit = 1;  // device pixels per page unit
    bool antialiased = true;
    // The rows of the table that fit; the rest are counted in one line.
    // Negative: every row (the window's picture grows to hold them).
    int maxRows = -1;

    QColor colour(LeavesInk ink) const { return leavesColour(ink, medium); }
};

// The window's picture, `widthPx` device pixels wide.
LeavesProfile leavesScreenProfile(double widthPx);
// A printed page of `widthPx` x `heightPx` device pixels.
LeavesProfile leavesPaperProfile(double widthPx, double heightPx);

// The height in device pixels that the page takes with the profile.
double leavesPageHeight(const LeavesPage& page, const LeavesProfile& profile);

// Where the rack diagram of row `row` of the table stands, in device pixels.
QRectF leaveDiagramRect(size_t row, const LeavesProfile& profile);

// Draws the page from the painter's origin, with the painter's device in
// pixels.
void drawLeavesPage(QPainter& painter, const LeavesPage& page, const LeavesProfile& profile);

// The window's picture: `widthPx` pixels wide (at `devicePixelRatio` device
// pixels each), as high as the page needs.
QImage renderLeavesPicture(const LeavesPage& page, int widthPx, double devicePixelRatio = 1);

// Prints the page on one page of `device` (a printer or a PDF writer), scaled
// to its printable width. CannotStart when the device could not be painted
// on, CannotFinish when the page could not be ended.
ui::PrintOutcome printLeavesPage(QPagedPaintDevice& device, const LeavesPage& page);

}  // namespace results
