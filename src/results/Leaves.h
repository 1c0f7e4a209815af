#pragma once

#include <QString>
#include <array>
#include <vector>

#include "sheet/SheetModel.h"

namespace results {

// The pins a bowler recorded as left standing, and what became of them: the
// leaves, their conversion, the first balls and the strikes by hit position.

// The five hit positions, in the order they are reported.
enum class HitPosition { Pocket, Brooklyn, Center, Left, Right };
inline constexpr int kHitPositions = 5;

// "pocket", "brooklyn", "center", "left", "right".
QString hitPositionName(HitPosition position);

// One distinct leave: the racks that left it and how many were converted.
struct LeaveCount {
    QString leave;
    int count = 0;
    int converted = 0;

    bool operator==(const LeaveCount&) const = default;
};

// The counts over all racks analysed. Every rack with a leave is single-pin
// or multi-pin; split racks (the rack's first ball a split mark) are counted
// besides that.
struct LeaveSummary {
    int racksWithLeave = 0;
    int converted = 0;
    int singlePin = 0;
    int singlePinConverted = 0;
    int multiPin = 0;
    int multiPinConverted = 0;
    int split = 0;
    int splitConverted = 0;
    int firstBalls = 0;     // balls thrown at a full rack
    int firstBallPins = 0;  // the pins they knocked down
    // Balls at a full rack with that hit position recorded, and the strikes
    // among them; indexed by HitPosition.
    std::array<int, kHitPositions> hitBalls{};
    std::array<int, kHitPositions> hitStrikes{};

    bool operator==(const LeaveSummary&) const = default;
};

// The leave recorded in pin box `box` of `game`: the pins in state 1 or 2 as
// pin numbers ascending joined with "-" ("7-10", "1-2-4-7"); empty when none.
QString leaveText(const sheet::SheetGame& game, int box);

// The racks of one game that had a leave. Frames 1 to 9: the frame's box when
// the first ball is not a strike; the tenth frame: box 9 when cell 18 is not a
// strike (the next ball is cell 19), or when cell 18 is a strike and cell 19
// is not (the next ball is cell 20). Box 10 is never taken.
struct Rack {
    QString leave;
    bool converted = false;  // the next ball of the rack is a spare
    bool split = false;      // the rack's first ball is a split mark

    bool operator==(const Rack&) const = default;
};
std::vector<Rack> racksWithLeave(const sheet::SheetGame& game);

// Collects leaves and counts over any number of games and sheets.
class LeaveAnalysis {
  public:
    void addGame(const sheet::SheetGame& game);
    // Games 1 to the sheet's currentGame (none when it is 0 or less).
    void addSheet(const sheet::SheetModel& sheet);

    // One row per distinct leave, by count descending, then by the leave text.
    std::vector<LeaveCount> leaves() const;
    const LeaveSummary& summary() const { return summary_; }

  private:
    // The racks and conversions of each leave, by its pins (one bit a pin,
    // the 1 pin the lowest).
    struct PinsCount {
        int count = 0;
        int converted = 0;
    };
    std::array<PinsCount, std::size_t{1} << sheet::kPins> byPins_{};
    LeaveSummary summary_;
};

}  // namespace results
