#pragma once

#include <QStringList>

#include "sheet/SheetModel.h"

// A game from its mark cells, hit cells ("" empty, " " blank) and pin boxes,
// each written "box:pins:state" ("3:7-10:2" leaves pins 7 and 10 of box 3 in
// state 2).
sheet::SheetGame sheetGame(const QStringList& marks, const QStringList& hits = {},
                           const QStringList& boxes = {});

// The mark cells of frames 1 to 9 each marked `frame` (its two cells), then
// the tenth frame's cells.
QStringList nineFramesThen(const QStringList& frame, const QStringList& tenth);
