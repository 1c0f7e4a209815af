#pragma once

#include <QString>

namespace sheet {

// The single-letter glyphs of the symbol font "Lanetly".
namespace glyph {
inline const QString kStrike = QStringLiteral("l");
inline const QString kSpare = QStringLiteral("k");
inline const QString kMiss = QStringLiteral("-");
inline const QString kGutter = QStringLiteral("G");
inline const QString kFoul = QStringLiteral("F");
inline const QString kPocket = QStringLiteral("P");
inline const QString kBrooklyn = QStringLiteral("B");
inline const QString kCenter = QStringLiteral("C");
inline const QString kMissLeft = QStringLiteral("[");
inline const QString kMissRight = QStringLiteral("]");
inline const QString kPinNotMarked = QStringLiteral("`");
inline const QString kPinFirst = QStringLiteral("_");
inline const QString kPinSecond = QStringLiteral("^");
inline const QString kBlank = QStringLiteral(" ");
inline const QString kIdeographicBlank = QStringLiteral("\u3000");
// Split with n pins down (4..8): "d".."h".
QString split(int pinsDown);
// Count of n pins (1..9): "1".."9".
QString count(int pins);
}  // namespace glyph

// Pins of a spare before the first ball of its frame is known.
inline constexpr int kSparePending = 99;

struct MarkDecoding {
    bool markValid = false;
    int markPins = 0;
};

// The mark read as a ball thrown at a full rack.
MarkDecoding DecodeFirstBall(const QString& mark);
// The mark read as a ball thrown at the rack the ball before left.
MarkDecoding DecodeSecondBall(const QString& mark);

// True for the hit-position glyphs "P", "B", "C", "[", "]".
bool isHitPositionGlyph(const QString& mark);

// True for the split glyphs "d".."h" (glyph::split): a first ball that left
// a split.
bool isSplitGlyph(const QString& mark);

}  // namespace sheet
