// The sheet reader on any bytes, with the old-format conversion (under the
// default mark codes and under codes taken from the input) and the rebuild
// of pin counts and scores; a sheet it reads must be written in a form it
// reads again.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "sheet/SheetFile.h"
#include "sheet/SheetModel.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    sheet::MarkCodes codes;
    if (size >= 6 && data[0] == 0xFF) {
        // Codes of the user-defined area, as the settings dialog allows them.
        const auto code = [&](size_t i) { return -4032 + ((data[i] << 8 | data[i + 1]) % 2493); };
        codes.strike = code(0);
        codes.spare = code(2);
        codes.split = code(4);
    }
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    sheet::SheetModel sheet;
    if (!readSheetFile(bytes, codes, sheet).ok()) return 0;
    sheet::SheetModel again;
    if (!readSheetFile(sheetFileBytes(sheet), codes, again).ok()) std::abort();
    if (again.currentGame != sheet.currentGame) std::abort();
    return 0;
}
