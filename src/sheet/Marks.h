#pragma once

#include <QString>

// The single-letter glyphs of the symbol font "Lanetly".
namespace glyph {
inline const QString Strike = QStringLiteral("l");
inline const QString Spare = QStringLiteral("k");
inline const QString Miss = QStringLiteral("-");
inline const QString Gutter = QStringLiteral("G");
inline const QString Foul = QStringLiteral("F");
inline const QString Pocket = QStringLiteral("P");
inline const QString Brooklyn = QStringLiteral("B");
inline const QString Center = QStringLiteral("C");
inline const QString MissLeft = QStringLiteral("[");
inline const QString MissRight = QStringLiteral("]");
inline const QString PinNotMarked = QStringLiteral("`");
inline const QString PinFirst = QStringLiteral("_");
inline const QString PinSecond = QStringLiteral("^");
inline const QString Blank = QStringLiteral(" ");
inline const QString IdeographicBlank = QStringLiteral("\u3000");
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
