#pragma once

#include <array>
#include <cstdint>
#include <vector>

inline constexpr int kMaxEntryGames = 30;

// One date's block of games with the nine counters drawn from their marks.
struct ResultRecord {
    int year = 0;
    int month = 0;
    int day = 0;
    int16_t gameCount = 0;
    std::array<int, kMaxEntryGames> scores{};
    int strikeCount = 0;
    int spareCount = 0;
    int openFrameCount = 0;
    int16_t splitCount = 0;
    int pocketCount = 0;
    int brooklynCount = 0;
    int centerCount = 0;
    int gutterFoulCount = 0;
    int16_t noHeadCount = 0;
};

// The registered results in date order: MaxData + 1 slots, of which the first
// RecordCount are in use; the last slot takes a new entry when the store is full.
class ResultsStore {
public:
    ResultsStore() = default;
    explicit ResultsStore(int maxData) { resize(maxData); }

    // Sizes the store to slots 0..maxData; done once, at start-up.
    void resize(int maxData) { slots_.assign(static_cast<size_t>(maxData) + 1, ResultRecord{}); }

    int MaxData() const { return static_cast<int>(slots_.size()) - 1; }
    int slotCount() const { return static_cast<int>(slots_.size()); }

    ResultRecord& at(int i) { return slots_.at(static_cast<size_t>(i)); }
    const ResultRecord& at(int i) const { return slots_.at(static_cast<size_t>(i)); }

    int RecordCount = 0;

private:
    std::vector<ResultRecord> slots_;
};
