#pragma once

#include <QStringList>

#include "sheet/SheetModel.h"

// A game from its mark cells, hit cells ("" empty, " " blank) and pin boxes,
// each written "box:pins:state" ("3:7-10:2" leaves pins 7 and 10 of box 3 in
// state 2).
SheetGame sheetGame(const QStringList& marks, const QStringList& hits = {},
                    const QStringList& boxes = {});
