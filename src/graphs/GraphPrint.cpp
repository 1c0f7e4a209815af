#include "graphs/GraphPrint.h"

#include <QPagedPaintDevice>
#include <QPainter>

namespace graphs {

PrintOutcome PrintGraph(QPagedPaintDevice& device, const GraphDrawing& drawing,
                        const CancelPoll& cancelled) {
    QPainter painter;
    if (!painter.begin(&device)) return PrintOutcome::Failed;
    const bool whole =
        drawGraph(painter, drawing, paperProfile(device.width(), device.logicalDpiX()), cancelled);
    if (!painter.end()) return PrintOutcome::Failed;
    return whole ? PrintOutcome::Printed : PrintOutcome::Cancelled;
}

}  // namespace graphs
