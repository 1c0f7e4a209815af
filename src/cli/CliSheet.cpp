/*
 * Wraps the sheet-file reader for the command line. settingsMarkCodes builds a settings store and
 * reads the startup settings on each call. loadSheetForCli turns a reader error into one
 * "lanetally-cli:" line on err.
 */
#include "cli/CliSheet.h"

#include "app/AppSettings.h"
#include "app/SettingsStore.h"
#include "sheet/SheetFile.h"
#include "sheet/SheetModel.h"

namespace cli {

sheet::MarkCodes settingsMarkCodes() {
    const app::SettingsStore store;
    return sheet::markCodesOf(readStartupSettings(store).settings);
}

bool loadSheetForCli(const QString& path, const sheet::MarkCodes& codes, sheet::SheetModel& sheet,
                     QTextStream& err) {
    const sheet::SheetFileError error = LoadSheetFile(path, codes, sheet);
    if (!error.ok()) {
        err << "lanetally-cli: " << error.describe(path) << '\n';
        return false;
    }
    return true;
}

bool loadSheetForCli(const QString& path, sheet::SheetModel& sheet, QTextStream& err) {
    return loadSheetForCli(path, settingsMarkCodes(), sheet, err);
}

}  // namespace cli
