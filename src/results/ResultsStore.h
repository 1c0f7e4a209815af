#pragma once

#include <QByteArray>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "base/LargePages.h"

namespace results {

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

// A record of zero bits is an empty slot, so that the store's slots can come
// from zeroed memory.
static_assert(std::is_aggregate_v<ResultRecord> && std::is_trivially_copyable_v<ResultRecord> &&
              std::is_trivially_destructible_v<ResultRecord>);

namespace results_detail {

// Hands out zeroed memory and leaves value-initialised records as they come:
// a large block comes from pages the system maps as zeros only when they are
// first touched, so a store sized for the greatest capacity costs nothing
// until its slots are used; filled from a file, the slots are touched in
// turn, and large pages spare most of the faults (base::allocateLarge).
template <typename T>
struct ZeroedAllocator {
    using value_type = T;
    ZeroedAllocator() = default;
    template <typename U>
    ZeroedAllocator(const ZeroedAllocator<U>&) noexcept {}

    T* allocate(std::size_t n) {
        if (n > std::size_t(-1) / sizeof(T)) throw std::bad_alloc();
        if (void* p = base::allocateLarge(n * sizeof(T))) return static_cast<T*>(p);
        throw std::bad_alloc();
    }
    void deallocate(T* p, std::size_t n) noexcept { base::freeLarge(p, n * sizeof(T)); }

    // The memory is zero already, which is what value-initialising gives.
    template <typename U>
    void construct(U*) noexcept {}
    template <typename U, typename... Args>
    void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }

    template <typename U>
    bool operator==(const ZeroedAllocator<U>&) const noexcept {
        return true;
    }
};

}  // namespace results_detail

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

// The bytes of a results file a store's first entries were read from, kept
// while those entries are as read, so that writing the store copies their
// lines instead of writing them anew (see formatResultsData). Only a file
// whose entries are every one written as the writer writes them is kept.
struct EntriesAsRead {
    QByteArray bytes;       // the whole file (shared, never changed)
    std::size_t begin = 0;  // where its first entry starts
    int count = 0;          // the entries from there to the end of the bytes

    bool kept() const { return !bytes.isEmpty() && count > 0; }
};

// The registered results in date order: MaxData + 1 slots, of which the first
// RecordCount are in use; the last slot takes a new entry when the store is full.
class ResultsStore {
  public:
    ResultsStore() = default;
    explicit ResultsStore(int maxData) { resize(maxData); }

    // Sizes the store to slots 0..maxData, all empty; done once, at start-up.
    void resize(int maxData) {
        asRead_ = {};
        slots_ = Slots();  // the old block goes before the new one is taken
        slots_ = Slots(static_cast<std::size_t>(maxData) + 1);
    }

    int MaxData() const { return static_cast<int>(slots_.size()) - 1; }
    int slotCount() const { return static_cast<int>(slots_.size()); }

    // A slot that may be changed: an entry as read is no longer known to be.
    ResultRecord& at(int i) {
        if (i < asRead_.count) asRead_ = {};
        return slots_.at(static_cast<std::size_t>(i));
    }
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
        asRead_ = {};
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

    // The bytes the first entries were read from, while no change has
    // reached them (a change through at(), insertRecord() or removeRecord()
    // lets go of them); kept by the reader of a file.
    const EntriesAsRead& asRead() const { return asRead_; }
    void keepAsRead(EntriesAsRead asRead) { asRead_ = std::move(asRead); }

  private:
    using Slots = std::vector<ResultRecord, results_detail::ZeroedAllocator<ResultRecord>>;
    Slots slots_;
    EntriesAsRead asRead_;
};

}  // namespace results
