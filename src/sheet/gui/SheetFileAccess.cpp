/*
 * Runs the sheet's file command: asks chooseAction for a choice, then saves, reloads or registers
 * the sheet. An empty hook is skipped, except that a missing chooseAction ends the command as a
 * cancel would.
 */
#include "sheet/gui/SheetFileAccess.h"

#include "sheet/SheetContext.h"
#include "sheet/SheetTotals.h"
#include "sheet/gui/SheetFileCommands.h"
#include "ui/Dialogs.h"

namespace sheet {

namespace {

QString remarksOf(const SheetContext& state, const SheetFileAccessHooks& hooks) {
    // The live remarks box wins over the remarks stored in the model.
    return hooks.remarksText ? hooks.remarksText() : state.sheet.sheetRemarks;
}

void registerSheet(SheetContext state, ui::Dialogs& dialogs, const SheetFileAccessHooks& hooks) {
    SheetModel& sheet = state.sheet;
    // Games after the one shown would not be registered: Enter goes back to
    // the sheet rather than registering fewer games.
    if (sheet.highestGame > sheet.currentGame &&
        dialogs.message(registrationLastGameQuestion(sheet.currentGame), ui::applicationTitle(),
                        ui::Buttons::OkCancel, ui::Icon::None,
                        ui::Answer::Cancel) != ui::Answer::Ok)
        return;
    // Totals are filled before the data-file choice and registration run.
    fillSheetGameTotals(sheet);
    if (state.settings.multipleDataFiles && hooks.selectDataFile) hooks.selectDataFile();
    // A refused registration, or a sheet no longer active, ends the command before the save
    // question, which defaults to Yes.
    if (hooks.registerSheetGames && !hooks.registerSheetGames()) return;
    if (hooks.sheetIsActive && !hooks.sheetIsActive()) return;
    if (dialogs.message(registrationmsg::kAskSaveSheet, ui::applicationTitle(), ui::Buttons::YesNo,
                        ui::Icon::Warning, ui::Answer::Yes) == ui::Answer::Yes)
        sheetfilecommands::saveSheetWithDialog(state, dialogs, remarksOf(state, hooks));
}

}  // namespace

void runSheetFileAccess(SheetContext state, ui::Dialogs& dialogs,
                        const SheetFileAccessHooks& hooks) {
    const std::optional<SheetFileDialog::Choice> choice =
        hooks.chooseAction ? hooks.chooseAction() : std::nullopt;
    // No choice, or no chooser, means nothing happens.
    if (!choice) return;
    switch (*choice) {
        case SheetFileDialog::Save:
            sheetfilecommands::saveSheetWithDialog(state, dialogs, remarksOf(state, hooks));
            break;
        case SheetFileDialog::Redisplay:
            // showLoadedSheet runs only on Done; NotDone and Failed leave the shown sheet
            // untouched.
            if (sheetfilecommands::loadSheetWithDialog(state, dialogs) ==
                    sheetfilecommands::Outcome::Done &&
                hooks.showLoadedSheet)
                hooks.showLoadedSheet();
            break;
        case SheetFileDialog::Register:
            registerSheet(state, dialogs, hooks);
            break;
    }
}

}  // namespace sheet
