#include "results/Leaves.h"

#include <algorithm>
#include <array>

#include "results/Statistics.h"
#include "sheet/Marks.h"

namespace results {

namespace {

const QString& mark(const sheet::SheetGame& game, int cell) {
    return game.MarkCell[static_cast<size_t>(cell)];
}

// The hit position a hit cell records; -1 when none.
int hitPositionOf(const QString& hit) {
    if (hit == sheet::glyph::kPocket) return static_cast<int>(HitPosition::Pocket);
    if (hit == sheet::glyph::kBrooklyn) return static_cast<int>(HitPosition::Brooklyn);
    if (hit == sheet::glyph::kCenter) return static_cast<int>(HitPosition::Center);
    if (hit == sheet::glyph::kMissLeft) return static_cast<int>(HitPosition::Left);
    if (hit == sheet::glyph::kMissRight) return static_cast<int>(HitPosition::Right);
    return -1;
}

// The balls of a game thrown at a full rack, as mark cell and the hit cell
// that belongs to it: the first balls of frames 1 to 9, cell 18, cell 19 after
// a strike in 18, and cell 20 after a strike in 19 (that followed a strike in
// 18) or a spare in 19.
struct FullRackBall {
    int cell;
    int hitCell;
};

struct FullRackBalls {
    std::array<FullRackBall, 12> balls;
    int count = 0;
};

FullRackBalls fullRackBalls(const sheet::SheetGame& game) {
    FullRackBalls out;
    const auto ball = [&out](int cell) {
        out.balls[static_cast<size_t>(out.count++)] = {cell, hitCellOfBall(cell)};
    };
    for (int k = 0; k < 9; ++k) ball(2 * k);
    ball(18);
    const bool tenthStrike = mark(game, 18) == sheet::glyph::kStrike;
    if (tenthStrike) ball(19);
    if ((tenthStrike && mark(game, 19) == sheet::glyph::kStrike) ||
        (!tenthStrike && mark(game, 19) == sheet::glyph::kSpare))
        ball(20);
    return out;
}

// The pins pin box `box` records as left (state 1 or 2), one bit a pin, the
// 1 pin the lowest; 0 when none.
int leavePins(const sheet::SheetGame& game, int box) {
    int pins = 0;
    for (int p = 0; p < sheet::kPins; ++p) {
        const int16_t state = game.pinState[static_cast<size_t>(p)][static_cast<size_t>(box)];
        if (state == sheet::PinLeftAfterFirst || state == sheet::PinLeftAfterSecond) pins |= 1 << p;
    }
    return pins;
}

// "7-10": the pin numbers of the bits, ascending, joined with "-".
QString pinsText(int pins) {
    QString text;
    for (int p = 0; p < sheet::kPins; ++p) {
        if (!(pins & (1 << p))) continue;
        if (!text.isEmpty()) text += u'-';
        text += QString::number(p + 1);
    }
    return text;
}

// Calls take(pins, converted, split) for every rack of the game with a leave
// (see racksWithLeave).
template <typename Take>
void forEachRackWithLeave(const sheet::SheetGame& game, const Take& take) {
    const auto rack = [&](int box, int firstCell, int nextCell) {
        const int pins = leavePins(game, box);
        if (pins == 0) return;
        take(pins, mark(game, nextCell) == sheet::glyph::kSpare,
             sheet::isSplitGlyph(mark(game, firstCell)));
    };
    for (int k = 0; k < 9; ++k) {
        if (mark(game, 2 * k) != sheet::glyph::kStrike) rack(k, 2 * k, 2 * k + 1);
    }
    if (mark(game, 18) != sheet::glyph::kStrike) {
        rack(9, 18, 19);
    } else if (mark(game, 19) != sheet::glyph::kStrike) {
        rack(9, 19, 20);
    }
}

}  // namespace

QString hitPositionName(HitPosition position) {
    switch (position) {
        case HitPosition::Pocket:
            return QStringLiteral("pocket");
        case HitPosition::Brooklyn:
            return QStringLiteral("brooklyn");
        case HitPosition::Center:
            return QStringLiteral("center");
        case HitPosition::Left:
            return QStringLiteral("left");
        case HitPosition::Right:
            return QStringLiteral("right");
    }
    return {};
}

QString leaveText(const sheet::SheetGame& game, int box) {
    if (box < 0 || box >= sheet::kPinBoxes) return {};
    return pinsText(leavePins(game, box));
}

std::vector<Rack> racksWithLeave(const sheet::SheetGame& game) {
    std::vector<Rack> racks;
    forEachRackWithLeave(game, [&](int pins, bool converted, bool split) {
        racks.push_back({pinsText(pins), converted, split});
    });
    return racks;
}

void LeaveAnalysis::addGame(const sheet::SheetGame& game) {
    forEachRackWithLeave(game, [&](int pins, bool converted, bool split) {
        PinsCount& row = byPins_[static_cast<size_t>(pins)];
        ++row.count;
        LeaveSummary& s = summary_;
        ++s.racksWithLeave;
        // One pin: no "-" in the leave.
        const bool single = (pins & (pins - 1)) == 0;
        ++(single ? s.singlePin : s.multiPin);
        if (split) ++s.split;
        if (converted) {
            ++row.converted;
            ++s.converted;
            ++(single ? s.singlePinConverted : s.multiPinConverted);
            if (split) ++s.splitConverted;
        }
    });
    const FullRackBalls balls = fullRackBalls(game);
    for (int b = 0; b < balls.count; ++b) {
        const FullRackBall& ball = balls.balls[static_cast<size_t>(b)];
        const QString& m = mark(game, ball.cell);
        const sheet::MarkDecoding decoded = sheet::DecodeFirstBall(m);
        if (!decoded.markValid) continue;
        ++summary_.firstBalls;
        summary_.firstBallPins += decoded.markPins;
        const int position = hitPositionOf(game.HitCell[static_cast<size_t>(ball.hitCell)]);
        if (position < 0) continue;
        ++summary_.hitBalls[static_cast<size_t>(position)];
        if (m == sheet::glyph::kStrike) ++summary_.hitStrikes[static_cast<size_t>(position)];
    }
}

void LeaveAnalysis::addSheet(const sheet::SheetModel& sheet) {
    const int last = std::min(sheet.currentGame, sheet::kMaxSheetGames);
    for (int g = 1; g <= last; ++g) addGame(sheet.game(g));
}

std::vector<LeaveCount> LeaveAnalysis::leaves() const {
    std::vector<LeaveCount> rows;
    for (std::size_t pins = 1; pins < byPins_.size(); ++pins) {
        const PinsCount& row = byPins_[pins];
        if (row.count > 0)
            rows.push_back({pinsText(static_cast<int>(pins)), row.count, row.converted});
    }
    // By the leave text, then by count descending.
    std::sort(rows.begin(), rows.end(),
              [](const LeaveCount& a, const LeaveCount& b) { return a.leave < b.leave; });
    std::stable_sort(rows.begin(), rows.end(),
                     [](const LeaveCount& a, const LeaveCount& b) { return a.count > b.count; });
    return rows;
}

}  // namespace results
