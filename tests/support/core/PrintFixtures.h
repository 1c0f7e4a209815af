#pragma once

#include <QColor>
#include <QImage>
#include <QString>
#include <QStringList>

#include "sheet/SheetModel.h"

// A scored sheet of `games` games dated 14 March 2003 at "ABC": every game is
// the same mixed game (strikes, spares, a split, an open frame, a gutter and a
// foul, pins left standing in boxes 1 to 4), 162 points.
sheet::SheetModel mixedSheet(int games);
// The total of the mixed game.
inline constexpr int kMixedGameTotal = 162;

// The text of a PDF file by page (pdftotext -layout); empty when it cannot be
// read.
QStringList pdfPages(const QString& path);
// The page count of a PDF file (pdfinfo); -1 when it cannot be read.
int pdfPageCount(const QString& path);

// Page `page` of a PDF file rendered at `dpi` without smoothing (pdftoppm), so
// that drawn colours stay exact; null when it cannot be rendered.
QImage pdfPageImage(const QString& path, int page, int dpi = 50);
// The number of pixels of exactly `colour`.
int pixelsOf(const QImage& image, const QColor& colour);

// The width in pixels of the grid's left border (a thick line) on a page
// rendered by pdfPageImage: the first run of the grid's green in a row just
// below the grid header's top line; -1 when there is no grid.
int gridBorderWidth(const QImage& page);

// The x of the right end of the grid header's top line on a screen page (the
// total column's right border); -1 when there is no grid or it runs to the
// page's right edge.
int gridRightEdge(const QImage& page);

// Prints the sheet with the command line (lanetally-cli print SHEETFILE
// OUT.pdf), the sheet file written beside `pdf`; false when it did not print.
bool printWithCli(const sheet::SheetModel& sheet, const QString& pdf);
