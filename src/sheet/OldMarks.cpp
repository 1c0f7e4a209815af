/*
 * Turns cells written in an older sheet layout into the current glyphs. Hit cells map a fixed set
 * of full-width characters, and mark cells map fixed characters plus the characters named by the
 * strike, spare and split codes. markCodeCharacter looks each code up in code page 932, and
 * oldMarkCharacters does those lookups once so that a whole file converts without repeating them.
 */
#include "sheet/OldMarks.h"

#include <cmath>

#include "base/TextCodes.h"
#include "sheet/Marks.h"

namespace sheet {

MarkCodes markCodesOf(const base::AppSettings& settings) {
    return {settings.strikeMarkCode, settings.spareMarkCode, settings.splitMarkCode};
}

QString markCodeCharacter(double code) {
    if (!std::isfinite(code)) return {};
    // Rounds to the nearest whole code. A value in -32768..-1 is the signed 16-bit form of a
    // double-byte code, so -32000 becomes 33536.
    long c = std::lround(code);
    if (c < -32768 || c > 65535) return {};
    if (c < 0) c += 65536;
    bool decoded = false;
    const QString s = base::codePage932Character(static_cast<int>(c), &decoded);
    // A code the lookup does not map yields the empty text.
    return decoded ? s : QString();
}

QString convertOldHitCell(const QString& cell) {
    if (cell == u"Ｂ") return glyph::kBrooklyn;
    if (cell == u"Ｃ") return glyph::kCenter;
    if (cell == u"Ｐ") return glyph::kPocket;
    if (cell == u"←") return glyph::kMissLeft;
    if (cell == u"→") return glyph::kMissRight;
    if (cell == glyph::kIdeographicBlank) return glyph::kBlank;
    return cell;
}

OldMarkCharacters oldMarkCharacters(const MarkCodes& codes) {
    OldMarkCharacters c;
    c.strike = markCodeCharacter(codes.strike);
    c.spare = markCodeCharacter(codes.spare);
    // Five consecutive codes from the split code, so split + 2 gives the character for 6 pins
    // down.
    for (int i = 0; i <= 4; ++i)
        c.split[static_cast<size_t>(i)] = markCodeCharacter(codes.split + i);
    return c;
}

QString convertOldMarkCell(const QString& cell, const MarkCodes& codes) {
    return convertOldMarkCell(cell, oldMarkCharacters(codes));
}

QString convertOldMarkCell(const QString& cell, const OldMarkCharacters& characters) {
    if (cell == u"Ｇ") return glyph::kGutter;
    if (cell == u"Ｆ") return glyph::kFoul;
    // A single full-width digit gives its own count: '３' minus '０' is 3.
    if (cell.size() == 1 && cell[0] >= u'１' && cell[0] <= u'９')
        return glyph::count(cell[0].unicode() - u'０');
    if (cell == u"－") return glyph::kMiss;
    if (cell.isEmpty()) return cell;
    // A character no code names is empty and matches no cell.
    if (cell == characters.spare) return glyph::kSpare;
    if (cell == characters.strike) return glyph::kStrike;
    // Index i maps to split(4 + i), so i = 0 is 4 pins down and i = 4 is 8.
    for (int i = 0; i <= 4; ++i) {
        if (cell == characters.split[static_cast<size_t>(i)]) return glyph::split(4 + i);
    }
    return cell;
}

}  // namespace sheet
