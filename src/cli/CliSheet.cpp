#include "cli/CliSheet.h"

#include "app/AppSettings.h"
#include "app/SettingsStore.h"
#include "sheet/OldMarks.h"
#include "sheet/SheetFile.h"
#include "sheet/SheetModel.h"

bool loadSheetForCli(const QString& path, SheetModel& sheet, QTextStream& err) {
    const SettingsStore store;
    const MarkCodes codes = markCodesOf(readStartupSettings(store).settings);
    const SheetFileError error = LoadSheetFile(path, codes, sheet);
    if (!error.ok()) {
        err << "lanetally-cli: " << error.describe(path) << '\n';
        return false;
    }
    return true;
}
