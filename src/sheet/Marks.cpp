/*
 * Builds and reads the one-character mark glyphs; each decoder turns a glyph into the pins it
 * stands for and refuses glyphs that cannot stand for that ball.
 */
#include "sheet/Marks.h"

namespace sheet {

QString glyph::split(int pinsDown) {
    // No range check: pinsDown 4 gives "d" and 8 gives "h", so callers keep to 4..8.
    return QString(QChar(u'd' + (pinsDown - 4)));
}
QString glyph::count(int pins) {
    return QString(QChar(u'0' + pins));
}

namespace {
bool isCount(const QString& m) {
    return m.size() == 1 && m[0] >= u'1' && m[0] <= u'9';
}
}  // namespace

bool isSplitGlyph(const QString& mark) {
    return mark.size() == 1 && mark[0] >= u'd' && mark[0] <= u'h';
}

MarkDecoding DecodeFirstBall(const QString& mark) {
    if (mark == glyph::kStrike) return {true, 10};
    // The inverse of glyph::split; for example "f" gives 6.
    if (isSplitGlyph(mark)) return {true, mark[0].unicode() - u'd' + 4};
    if (isCount(mark)) return {true, mark[0].unicode() - u'0'};
    if (mark == glyph::kGutter || mark == glyph::kFoul) return {true, 0};
    return {false, 0};
}

MarkDecoding DecodeSecondBall(const QString& mark) {
    // Spare and miss are accepted only here, and strike and gutter only as a first ball.
    if (mark == glyph::kSpare) return {true, kSparePending};
    if (isCount(mark)) return {true, mark[0].unicode() - u'0'};
    if (mark == glyph::kMiss || mark == glyph::kFoul) return {true, 0};
    return {false, 0};
}

bool isHitPositionGlyph(const QString& mark) {
    return mark == glyph::kPocket || mark == glyph::kBrooklyn || mark == glyph::kCenter ||
           mark == glyph::kMissLeft || mark == glyph::kMissRight;
}

}  // namespace sheet
