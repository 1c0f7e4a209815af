/*
 * Paints one graph page on a paged device, using the paper profile sized from the device's width
 * and DPI, and reports whether the page started, finished or was cancelled.
 */
#include "graphs/GraphPrint.h"

#include <QPagedPaintDevice>
#include <QPainter>

namespace graphs {

ui::PrintOutcome PrintGraph(QPagedPaintDevice& device, const GraphDrawing& drawing,
                            const CancelPoll& cancelled) {
    using Kind = ui::PrintOutcome::Kind;
    ui::PrintOutcome outcome;
    QPainter painter;
    if (!painter.begin(&device)) {
        outcome.kind = Kind::CannotStart;
        return outcome;
    }
    // One page counts as started as soon as painting begins, even if the drawing is cancelled
    // later.
    outcome.pagesStarted = 1;
    const bool whole =
        drawGraph(painter, drawing, paperProfile(device.width(), device.logicalDpiX()), cancelled);
    // A page that cannot be ended reports CannotFinish, even if it was cancelled.
    if (!painter.end())
        outcome.kind = Kind::CannotFinish;
    else if (!whole)
        outcome.kind = Kind::Cancelled;
    return outcome;
}

}  // namespace graphs
