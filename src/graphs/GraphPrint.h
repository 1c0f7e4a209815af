#pragma once

#include "graphs/GraphDrawing.h"
#include "graphs/GraphRenderer.h"
#include "ui/PrintOutcome.h"

class QPagedPaintDevice;

namespace graphs {

// Prints a graph on one page of `device` (a printer or a PDF writer): the
// drawing of the last graph command in the paper layout, scaled to the
// printable width. `cancelled` is asked at each stopping point; when it says
// true the page ends there with what was drawn so far (Cancelled).
// CannotStart when the device could not be painted on, CannotFinish when the
// page could not be ended.
ui::PrintOutcome PrintGraph(QPagedPaintDevice& device, const GraphDrawing& drawing,
                            const CancelPoll& cancelled = {});

}  // namespace graphs
