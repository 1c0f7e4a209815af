#pragma once

#include <QImage>
#include <QList>
#include <QPageSize>
#include <QString>
#include <functional>

#include "print/SheetPage.h"
#include "ui/PrintOutcome.h"
#include "ui/PrintResolution.h"

class QPagedPaintDevice;

namespace print {

// The client width the command line lays the screen page out for (the
// application takes the main window's width at start-up).
inline constexpr int kDefaultClientWidthTwips = 9420;

// A white surface for a screen of `dpi` dots per inch, in pixels of the
// screen's device pixel ratio (the zoom) so that it is drawn crisp.
QImage newSheetSurface(double dpi, double devicePixelRatio = 1.0);
// Clears the surface to white and draws page `page` on it.
void drawScreenPage(QImage& surface, const PageProfile& profile, const PageContent& content,
                    const Pagination& pages, int page);
// Every screen page of the content.
QList<QImage> renderScreenPages(const PageContent& content, int clientWidthTwips, double dpi);

// Prints the sheet's pages on `device` with the printer's layout: for each
// page the header, the grid header row and the body, asking `goOn` before
// each step (a false answer stops the job, and what was drawn is printed).
// The printable width is the device's width.
ui::PrintOutcome printSheetPages(QPagedPaintDevice& device, const PageContent& content,
                                 const std::function<bool()>& goOn = {});

// The printer's pages as a PDF file on the page every print job uses
// (ui::jobPageLayout: A4 unless another size is given, 10 mm margins) at 600
// dots per inch. A name that cannot take a file (no folder, a device) is
// CannotStart, before anything is drawn. The document is made in memory and
// saved through the safe replace: a file that cannot be written (a full disk)
// is CannotFinish with the reason in `detail`; the name keeps the old file
// whole, or none, and no partial file is left.
ui::PrintOutcome printSheetToPdf(const QString& path, const PageContent& content,
                                 const QPageSize& pageSize = QPageSize(QPageSize::A4));

}  // namespace print
