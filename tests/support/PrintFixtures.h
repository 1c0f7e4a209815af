#pragma once

#include <QColor>
#include <QImage>
#include <QString>
#include <QStringList>

#include "sheet/SheetModel.h"

// A scored sheet of `games` games dated 14 March 2003 at "ABC": every game is
// the same mixed game (strikes, spares, a split, an open frame, a gutter and a
// foul, pins left standing in boxes 1 to 4), 162 points.
SheetModel mixedSheet(int games);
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
