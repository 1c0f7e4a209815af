#include "cli/CliSheet.h"

#include "app/AppSettings.h"
#include "app/SettingsStore.h"
#include "sheet/OldMarks.h"
#include "sheet/SheetFile.h"
#include "sheet/SheetModel.h"

namespace cli {

bool loadSheetForCli(const QString& path, sheet::SheetModel& sheet, QTextStream& err) {
    const app::SettingsStore store;
    const sheet::MarkCodes codes = sheet::markCodesOf(readStartupSettings(store).settings);
    const sheet::SheetFileError error = LoadSheetFile(path, codes, sheet);
    if (!error.ok()) {
        err << "lanetally-cli: " << error.describe(path) << '\n';
        return false;
    }
    return true;
}

}  // namespace cli
