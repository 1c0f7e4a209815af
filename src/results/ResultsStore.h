#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/LargePages.h"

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

// What a results file looked like when the store was read from it.
struct ResultsFileStamp {
    std::string path;  // as the reader was given it (UTF-8)
    bool exists = false;
    int64_t size = 0;
    int64_t modifiedNs = 0;
    uint64_t device = 0;
    uint64_t inode = 0;
    bool operator==(const ResultsFileStamp&) const = default;
};

// The registered results in date order: MaxData + 1 slots, of which the first
// RecordCount are in use; the last slot takes a new entry when the store is full.
class ResultsStore {
  public:
    ResultsStore() = default;
    explicit ResultsStore(int maxData) { resize(maxData); }

    // Sizes the store to slots 0..maxData; done once, at start-up.
    void resize(int maxData) {
        const std::size_t count = static_cast<std::size_t>(maxData) + 1;
        std::vector<ResultRecord> fresh;
        fresh.reserve(count);
        preferLargePages(fresh.data(), count * sizeof(ResultRecord));
        fresh.resize(count);
        slots_ = std::move(fresh);
    }

    int MaxData() const { return static_cast<int>(slots_.size()) - 1; }
    int slotCount() const { return static_cast<int>(slots_.size()); }

    ResultRecord& at(int i) { return slots_.at(static_cast<std::size_t>(i)); }
    const ResultRecord& at(int i) const { return slots_.at(static_cast<std::size_t>(i)); }

    // True while another entry fits without going past MaxData.
    bool hasRoom() const { return RecordCount < MaxData(); }

    // Puts `record` at `index` (0..RecordCount), moving the entries from there
    // one slot up. Refused (false) when the store is full or the index is out
    // of range.
    bool insertRecord(int index, const ResultRecord& record) {
        if (!hasRoom() || index < 0 || index > RecordCount) return false;
        for (int i = RecordCount; i > index; --i) at(i) = at(i - 1);
        at(index) = record;
        ++RecordCount;
        return true;
    }
    bool appendRecord(const ResultRecord& record) { return insertRecord(RecordCount, record); }

    // Takes the entry at `index` out, moving the later entries one slot down.
    bool removeRecord(int index) {
        if (index < 0 || index >= RecordCount) return false;
        for (int i = index; i + 1 < RecordCount; ++i) at(i) = at(i + 1);
        --RecordCount;
        return true;
    }

    // An empty store that may be written (a new or emptied results file).
    void clear() {
        RecordCount = 0;
        partial = false;
        cutAtCapacity = false;
        source.reset();
    }

    int RecordCount = 0;
    // Set by a read that did not take in the whole file (the file could not be
    // read, is malformed, or holds more entries than fit): such a store is
    // never written over the file.
    bool partial = false;
    // Set with `partial` when the read stopped at MaxData entries.
    bool cutAtCapacity = false;
    // The file the store was read from, as it was then; a write over that
    // file goes ahead only while the file is still as it was read.
    std::optional<ResultsFileStamp> source;

  private:
    std::vector<ResultRecord> slots_;
};
