/*
 * Computes the running frame scores and the series total of one game from its 21 pin counts, and
 * formats scores right-aligned for the sheet. Frames 1 to 8 look ahead by cell index. Frame 9 adds
 * the tenth frame's cells as its bonus, and frame 10 sums its own balls.
 */
#include "sheet/Scoring.h"

#include "sheet/SheetModel.h"

namespace sheet {

void ScoreGame(SheetModel& sheet, int g) {
    SheetGame& game = sheet.game(g);
    const auto p = [&game](int i) {
        return static_cast<int>(game.pinCount[static_cast<size_t>(i)]);
    };
    int r = 0;
    for (int k = 0; k < 8; ++k) {
        int worth;
        // A strike followed by another strike skips that frame's unused second cell, so strike,
        // strike, 7 scores 27.
        if (p(2 * k) + p(2 * k + 1) == 10 && p(2 * k) == 10) {
            worth = p(2 * k + 2) == 10 ? 20 + p(2 * k + 4) : 10 + p(2 * k + 2) + p(2 * k + 3);
        } else if (p(2 * k) + p(2 * k + 1) == 10) {
            worth = 10 + p(2 * k + 2);
        } else {
            worth = p(2 * k) + p(2 * k + 1);
        }
        r += worth;
        game.frameScore[static_cast<size_t>(k)] = static_cast<int16_t>(r);
    }
    if (p(16) + p(17) != 10) {
        r += p(16) + p(17);
    } else if (p(16) == 10) {
        r += 10 + p(18) + p(19);
    } else {
        r += 10 + p(18);
    }
    game.frameScore[8] = static_cast<int16_t>(r);
    if (p(18) == 10) {
        r += 10 + p(19) + p(20);
    } else if (p(18) + p(19) == 10) {
        r += 10 + p(20);
    } else {
        r += p(18) + p(19);
    }
    game.frameScore[9] = static_cast<int16_t>(r);
    // Game 1 starts the series at 0; any later game needs game g - 1 scored first.
    const int before = g > 0 ? sheet.game(g - 1).seriesTotal : 0;
    game.seriesTotal = static_cast<int16_t>(r + before);
}

namespace {
QString rightAligned(int n, int width) {
    // The number with a blank for its sign, after two blanks, cut to the width;
    // digits are never cut away.
    const QString s =
        QStringLiteral("  ") + (n < 0 ? QString::number(n) : u' ' + QString::number(n));
    // For -5 at width 3, s is "  -5" and 3 are kept, giving " -5". For 12345 at width 4, all 5
    // digits are kept.
    const qsizetype keep = std::max<qsizetype>(width, QString::number(n).size());
    return s.right(keep);
}
}  // namespace

QString formatFrameScore(int score) {
    return rightAligned(score, 3);
}
QString formatSeriesTotal(int total) {
    return rightAligned(total, 4);
}

}  // namespace sheet
