#include "results/Leaves.h"

#include <QStringList>
#include <algorithm>

#include "results/Statistics.h"
#include "sheet/Marks.h"

namespace results {

namespace {

bool isSplitMark(const QString& cell) {
    return cell.size() == 1 && cell[0] >= u'd' && cell[0] <= u'h';
}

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

std::vector<FullRackBall> fullRackBalls(const sheet::SheetGame& game) {
    std::vector<FullRackBall> balls;
    const auto ball = [](int cell) { return FullRackBall{cell, hitCellOfBall(cell)}; };
    for (int k = 0; k < 9; ++k) balls.push_back(ball(2 * k));
    balls.push_back(ball(18));
    const bool tenthStrike = mark(game, 18) == sheet::glyph::kStrike;
    if (tenthStrike) balls.push_back(ball(19));
    if ((tenthStrike && mark(game, 19) == sheet::glyph::kStrike) ||
        (!tenthStrike && mark(game, 19) == sheet::glyph::kSpare))
        balls.push_back(ball(20));
    return balls;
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
    QStringList pins;
    for (int p = 0; p < sheet::kPins; ++p) {
        const int16_t state = game.pinState[static_cast<size_t>(p)][static_cast<size_t>(box)];
        if (state == sheet::PinLeftAfterFirst || state == sheet::PinLeftAfterSecond)
            pins << QString::number(p + 1);
    }
    return pins.join(u'-');
}

std::vector<Rack> racksWithLeave(const sheet::SheetGame& game) {
    std::vector<Rack> racks;
    auto take = [&](int box, int firstCell, int nextCell) {
        const QString leave = leaveText(game, box);
        if (leave.isEmpty()) return;
        racks.push_back({leave, mark(game, nextCell) == sheet::glyph::kSpare,
                         isSplitMark(mark(game, firstCell))});
    };
    for (int k = 0; k < 9; ++k) {
        if (mark(game, 2 * k) != sheet::glyph::kStrike) take(k, 2 * k, 2 * k + 1);
    }
    if (mark(game, 18) != sheet::glyph::kStrike) {
        take(9, 18, 19);
    } else if (mark(game, 19) != sheet::glyph::kStrike) {
        take(9, 19, 20);
    }
    return racks;
}

void LeaveAnalysis::addGame(const sheet::SheetGame& game) {
    for (const Rack& rack : racksWithLeave(game)) {
        LeaveCount& row = leaves_[rack.leave];
        row.leave = rack.leave;
        ++row.count;
        LeaveSummary& s = summary_;
        ++s.racksWithLeave;
        const bool single = !rack.leave.contains(u'-');
        ++(single ? s.singlePin : s.multiPin);
        if (rack.split) ++s.split;
        if (rack.converted) {
            ++row.converted;
            ++s.converted;
            ++(single ? s.singlePinConverted : s.multiPinConverted);
            if (rack.split) ++s.splitConverted;
        }
    }
    for (const FullRackBall& ball : fullRackBalls(game)) {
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
    rows.reserve(leaves_.size());
    for (const auto& [text, row] : leaves_) rows.push_back(row);
    std::stable_sort(rows.begin(), rows.end(),
                     [](const LeaveCount& a, const LeaveCount& b) { return a.count > b.count; });
    return rows;
}

}  // namespace results
