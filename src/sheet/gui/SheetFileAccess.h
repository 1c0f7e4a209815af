#pragma once

#include <QString>
#include <functional>
#include <optional>

#include "sheet/SheetContext.h"
#include "sheet/gui/SheetFileDialog.h"

namespace ui {
class Dialogs;
}

namespace sheet {

// The sheet's file command: the "File" dialog, then saving the sheet,
// showing a saved sheet again, or registering the sheet's games. The windows
// it needs come in as callbacks, so the sequence can run without them.
struct SheetFileAccessHooks {
    // The "File" dialog; nullopt when it was cancelled or closed.
    std::function<std::optional<SheetFileDialog::Choice>()> chooseAction;
    // The data-file choice, shown when several data files are in use.
    std::function<void()> selectDataFile;
    // Registers games 1 to currentGame (RegisterSheetGames from the sheet);
    // false when the sheet was refused, which ends the command.
    std::function<bool()> registerSheetGames;
    // Whether the score sheet is still the active screen.
    std::function<bool()> sheetIsActive;
    // The text of the remarks box.
    std::function<QString()> remarksText;
    // Shows the sheet after a sheet file was read into it.
    std::function<void()> showLoadedSheet;
};

void runSheetFileAccess(SheetContext state, ui::Dialogs& dialogs,
                        const SheetFileAccessHooks& hooks);

}  // namespace sheet
