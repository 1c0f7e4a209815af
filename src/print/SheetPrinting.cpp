/*
 * Turns the page layout into output: screen pages as white QImage surfaces at a given dpi, printer
 * pages on any paged device, and a PDF file built in memory. Both the screen and printer paths
 * first pick their PageProfile, then paginate against the device they will draw on, then draw
 * pages 1 to totalPages in order. The printer path asks a cancel callback between steps and
 * reports how far it got in a ui::PrintOutcome. The PDF path writes the file only when printing
 * did not fail.
 */
#include "print/SheetPrinting.h"

#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <cmath>

#include "base/SafeFile.h"
#include "base/Twips.h"
#include "ui/PrintPage.h"

namespace print {

// The logical size is the surface's twips at `dpi`, and `pixels` multiplies that by the ratio and
// rounds it, so a 100-pixel edge at a ratio of 1.5 becomes 150 pixels, while setDevicePixelRatio
// keeps painting in logical units.
QImage newSheetSurface(double dpi, double devicePixelRatio) {
    const auto pixels = [devicePixelRatio](int size) {
        return static_cast<int>(std::lround(size * devicePixelRatio));
    };
    QImage surface(pixels(base::twipsToPixels(kSurfaceWidthTwips, dpi)),
                   pixels(base::twipsToPixels(kSurfaceHeightTwips, dpi)), QImage::Format_RGB32);
    surface.setDevicePixelRatio(devicePixelRatio);
    // QImage takes its resolution in dots per meter; at 96 dpi this is about 3780.
    const int dotsPerMeter = static_cast<int>(std::lround(dpi / 0.0254));
    surface.setDotsPerMeterX(dotsPerMeter);
    surface.setDotsPerMeterY(dotsPerMeter);
    surface.fill(Qt::white);
    return surface;
}

void drawScreenPage(QImage& surface, const PageProfile& profile, const PageContent& content,
                    const Pagination& pages, int page) {
    // A surface that is drawn on again still holds the previous page.
    surface.fill(Qt::white);
    QPainter painter(&surface);
    drawSheetPage(painter, profile, content, pages, page);
}

QList<QImage> renderScreenPages(const PageContent& content, int clientWidthTwips, double dpi) {
    const PageProfile profile = screenProfile(clientWidthTwips);
    QList<QImage> images;
    // With no games there are no pages, and nothing is paginated.
    if (content.games <= 0) return images;
    // Measuring on a surface of the same dpi makes the memo's line counts match what
    // drawScreenPage later draws.
    const Pagination pages = paginate(content, profile, newSheetSurface(dpi));
    for (int page = 1; page <= pages.totalPages(); ++page) {
        QImage surface = newSheetSurface(dpi);
        drawScreenPage(surface, profile, content, pages, page);
        images.append(surface);
    }
    return images;
}

ui::PrintOutcome printSheetPages(QPagedPaintDevice& device, const PageContent& content,
                                 const std::function<bool()>& goOn) {
    using Kind = ui::PrintOutcome::Kind;
    ui::PrintOutcome outcome;
    // An empty goOn never cancels.
    const auto carryOn = [&goOn] { return !goOn || goOn(); };
    const PageProfile profile =
        printerProfile(device.width(), device.height(), device.logicalDpiX());
    const Pagination pages = paginate(content, profile, device);

    // A cancel before the job starts returns before the painter is begun, so nothing is sent to
    // the device.
    if (!carryOn()) {
        outcome.kind = Kind::Cancelled;
        return outcome;
    }
    QPainter painter;
    if (!painter.begin(&device)) {
        outcome.kind = Kind::CannotStart;
        return outcome;
    }
    for (int page = 1; page <= pages.totalPages(); ++page) {
        // The first page is opened by begin, so newPage is called only from the second page on.
        if (page > 1) {
            // A job cancelled between two pages ends without an empty page.
            if (!carryOn()) {
                outcome.kind = Kind::Cancelled;
                break;
            }
            if (!device.newPage()) {
                outcome.kind = Kind::CannotNewPage;
                break;
            }
        }
        // This counts a page as started even when it is cancelled after its header.
        outcome.pagesStarted = page;
        SheetPageRenderer renderer(painter, profile, content, pages, page);
        renderer.drawHeader();
        if (!carryOn()) {
            outcome.kind = Kind::Cancelled;
            break;
        }
        renderer.drawGridHeader();
        if (!carryOn()) {
            outcome.kind = Kind::Cancelled;
            break;
        }
        renderer.drawBody();
        if (!carryOn()) {
            outcome.kind = Kind::Cancelled;
            break;
        }
    }
    // end is called on every path that began the painter, including each break; its failure is
    // reported only while the kind is still Done, so an earlier Cancelled or CannotNewPage is
    // kept.
    if (!painter.end() && outcome.kind == Kind::Done) outcome.kind = Kind::CannotFinish;
    return outcome;
}

ui::PrintOutcome printSheetToPdf(const QString& path, const PageContent& content,
                                 const QPageSize& pageSize) {
    ui::PrintOutcome outcome;
    // What cannot take a file at all is refused before anything is drawn.
    const QString refusal = ui::documentFileRefusal(path);
    if (!refusal.isEmpty()) {
        outcome.kind = ui::PrintOutcome::Kind::CannotStart;
        outcome.detail = refusal;
        return outcome;
    }
    ui::PdfDocument document(ui::jobPageLayout(pageSize));
    // The PDF job has no goOn, so it cannot be cancelled.
    outcome = printSheetPages(document.writer(), content);
    const QByteArray bytes = document.take();
    // On failure the bytes are dropped and nothing is written, so the file at `path` stays as it
    // was.
    if (outcome.failed()) return outcome;
    const base::safefile::ReplaceResult saved = base::safefile::replaceFile(path, bytes);
    if (!saved.replaced) {
        outcome.kind = ui::PrintOutcome::Kind::CannotFinish;
        outcome.detail = saved.error;
    }
    return outcome;
}

}  // namespace print
