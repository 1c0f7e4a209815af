#pragma once

#include <QString>
#include <optional>

#include "sheet/SheetDisplay.h"
#include "ui/Dialogs.h"

namespace sheet {

// The sheet header's fields, changed by clicking them: each asks with an
// input box and takes the number at the start of the answer.
namespace header {

// The value an answer gives, or nullopt when the box must ask again.
std::optional<int> acceptYear(const QString& answer);
std::optional<int> acceptMonth(const QString& answer);
std::optional<int> acceptDay(const QString& answer);

// Ask until an accepted answer is given; the sheet's date part and its
// caption (signed form) take it.
void askYear(SheetModel& sheet, SheetDisplay& display, ui::Dialogs& dialogs);
void askMonth(SheetModel& sheet, SheetDisplay& display, ui::Dialogs& dialogs);
void askDay(SheetModel& sheet, SheetDisplay& display, ui::Dialogs& dialogs);
// Any answer is taken as the centre, the empty text of a cancel included.
void askCenter(SheetModel& sheet, SheetDisplay& display, ui::Dialogs& dialogs,
               const QString& defaultCenter);

}  // namespace header

}  // namespace sheet
