#pragma once

#include <QImage>
#include <functional>

#include "graphs/GraphDrawing.h"
#include "graphs/GraphProfile.h"

class QPainter;

namespace graphs {

// Asked at each stopping point of a printed page; true stops the drawing
// there (what was drawn so far stays on the page).
using CancelPoll = std::function<bool()>;

// Draws a graph with the painter's device in pixels: the window's picture
// with the screen profile, a page with the paper profile. False when `cancelled`
// stopped it.
bool drawGraph(QPainter& painter, const GraphDrawing& drawing, const GraphProfile& profile,
               const CancelPoll& cancelled = {});

// The window's picture `GraphSheet` (9555 x 6315 twips at `dpi`, back colour
// RGB(255,252,248)) with the graph drawn on it; `scale` times as large (the
// whole drawing, its fonts too) for a window larger than designed.
QImage renderGraphSheet(const GraphDrawing& drawing, double dpi = 96, double scale = 1);

// The captions of the three graph windows.
QString graphCaption(GraphKind kind);

}  // namespace graphs
