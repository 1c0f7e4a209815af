#pragma once

#include <QString>
#include <array>

#include "base/AppSettings.h"

namespace sheet {

// The codes of the characters an older version wrote for strike, spare and
// the split with 4 pins down: code page 932 codes held as signed 16-bit
// values (a double-byte code c from 0x8000 up as c - 65536).
struct MarkCodes {
    double strike = base::kDefaultStrikeMarkCode;
    double spare = base::kDefaultSpareMarkCode;
    int split = base::kDefaultSplitMarkCode;
};

// The codes from the settings in memory.
MarkCodes markCodesOf(const base::AppSettings& settings);

// The character whose code page 932 code is code (a negative code stands for
// code + 65536); the empty text when the code names no character.
QString markCodeCharacter(double code);

// The characters of the three mark codes (the split code and the four after
// it), worked out once for a whole file.
struct OldMarkCharacters {
    QString strike;
    QString spare;
    std::array<QString, 5> split;  // 4 to 8 pins down
};
OldMarkCharacters oldMarkCharacters(const MarkCodes& codes);

// A hit cell as read from a file, with the full-width characters of the older
// layout ("Ｂ", "Ｃ", "Ｐ", "←", "→", "　") turned into glyphs; any other
// content unchanged.
QString convertOldHitCell(const QString& cell);
// A mark cell as read from a file, with "Ｇ", "Ｆ", "１".."９", "－" and the
// characters of the three mark codes (the split code and the four after it for
// 4 to 8 pins down) turned into glyphs; any other content unchanged.
QString convertOldMarkCell(const QString& cell, const MarkCodes& codes);
QString convertOldMarkCell(const QString& cell, const OldMarkCharacters& characters);

}  // namespace sheet
