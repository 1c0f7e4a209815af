#include "exchange/Import.h"

#include <QFileInfo>
#include <algorithm>
#include <compare>
#include <cstdint>
#include <vector>

#include "base/FolderLock.h"
#include "base/SafeFile.h"
#include "exchange/Formats.h"
#include "exchange/SheetFormat.h"
#include "results/EntryOrder.h"
#include "results/ResultsFileOps.h"

namespace exchange {

namespace importing {

namespace {

using results::entryDate;
using results::EntryDate;
using results::gamesOf;
using results::sameEntry;

uint64_t mix(uint64_t h, uint64_t v) {
    h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
    return h;
}

uint64_t entryHash(const results::ResultRecord& r) {
    uint64_t h = mix(0, static_cast<uint32_t>(r.year));
    h = mix(h, (static_cast<uint64_t>(static_cast<uint32_t>(r.month)) << 32) |
                   static_cast<uint32_t>(r.day));
    h = mix(h, static_cast<uint16_t>(r.gameCount));
    for (int g = 0; g < gamesOf(r); ++g)
        h = mix(h, static_cast<uint32_t>(r.scores[static_cast<std::size_t>(g)]));
    // The last rounds of a 64-bit finaliser spread every bit over the slots.
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdULL;
    h ^= h >> 33;
    return h;
}

// The entries met so far (the store's, then those added), each found by its
// date and scores: one table of entry numbers, open addressing, sized once.
class EntrySet {
  public:
    explicit EntrySet(std::size_t most) {
        std::size_t size = 16;
        while (size < 2 * most) size *= 2;
        slots_.assign(size, kEmpty);
        mask_ = size - 1;
    }

    // Whether an entry the same as `r` is in the set; when not, the slot to
    // put it in.
    template <typename EntryOf>
    bool contains(const results::ResultRecord& r, const EntryOf& entryOf, std::size_t* slot) const {
        std::size_t i = static_cast<std::size_t>(entryHash(r)) & mask_;
        while (slots_[i] != kEmpty) {
            if (sameEntry(entryOf(slots_[i]), r)) return true;
            i = (i + 1) & mask_;
        }
        *slot = i;
        return false;
    }
    void put(std::size_t slot, uint32_t entry) { slots_[slot] = entry; }

  private:
    static constexpr uint32_t kEmpty = 0xffffffffU;
    std::vector<uint32_t> slots_;
    std::size_t mask_ = 0;
};

// An input entry accepted for the store: its date and its place among the
// inputs, which orders the entries of one date.
struct Accepted {
    EntryDate date;
    int input = 0;
};

// Puts the accepted inputs into the store where adding them one by one in
// input order would, each after the last entry (scanning from the end) whose
// date is not later, the entries added before it counting as entries already
// there.
//
// An entry's place among the store's first entries does not depend on the
// other new entries: it goes after the store's last entry that is not later,
// whose number only grows with the date, so new entries never pass one
// another between the store's entries and those in one gap stay in date
// order (input order within a date). So: the accepted entries sorted by date
// and input order, and one merge from the back, where a store entry goes
// after a new entry exactly when it and every store entry after it are later
// than the new entry (the smallest date from it to the end is later).
void placeAccepted(results::ResultsStore& store, std::vector<Accepted>& accepted,
                   const QList<Input>& inputs) {
    if (accepted.empty()) return;
    std::sort(accepted.begin(), accepted.end(), [](const Accepted& a, const Accepted& b) {
        return a.date != b.date ? a.date < b.date : a.input < b.input;
    });
    const int count = store.RecordCount + static_cast<int>(accepted.size());
    int from = store.RecordCount - 1;
    int to = count - 1;
    // The smallest date of the store's entries from `from` to the end.
    EntryDate earliestFrom = from >= 0 ? entryDate(store.at(from)) : EntryDate{};
    for (auto it = accepted.rbegin(); it != accepted.rend(); ++it, --to) {
        while (from >= 0 && earliestFrom > it->date) {
            store.at(to--) = store.at(from--);
            if (from >= 0) earliestFrom = std::min(earliestFrom, entryDate(store.at(from)));
        }
        store.at(to) = inputs.at(it->input).entry;
    }
    store.RecordCount = count;
}

}  // namespace

QString Refusal::reason() const {
    switch (kind) {
        case RefusalKind::None:
            break;
        case RefusalKind::Unreadable:
            return QStringLiteral("cannot read (%1)").arg(text);
        case RefusalKind::NotASheet:
            return number > 0
                       ? QStringLiteral("not a score sheet (line %1: %2)").arg(number).arg(text)
                       : QStringLiteral("not a score sheet (%1)").arg(text);
        case RefusalKind::TooLarge:
            return QStringLiteral("not a score sheet (larger than %1 bytes)").arg(number);
        case RefusalKind::NoGames:
            return QStringLiteral("the sheet has no games");
        case RefusalKind::TooManyGames:
            return QStringLiteral("%1 games; an entry holds at most %2")
                .arg(number)
                .arg(results::kMaxEntryGames);
        case RefusalKind::NotADate:
            return QStringLiteral("not a date (YYYY-MM-DD or YYYY/MM/DD): \"%1\"").arg(text);
        case RefusalKind::NoScores:
            return QStringLiteral("no scores");
        case RefusalKind::TooManyScores:
            return QStringLiteral("%1 scores; an entry holds at most %2")
                .arg(number)
                .arg(results::kMaxEntryGames);
        case RefusalKind::BadScore:
            return QStringLiteral("score %1 is not a number from 0 to 300: \"%2\"")
                .arg(number)
                .arg(text);
        case RefusalKind::StoreFull:
            return QStringLiteral("the results file is full (%1 entries)").arg(number);
        case RefusalKind::NotResultsData:
            return QStringLiteral("not a results file (line %1: %2)").arg(number).arg(text);
        case RefusalKind::FileTooLarge:
            return QStringLiteral("too large for a %1 file (larger than %2 bytes)")
                .arg(text)
                .arg(number);
        case RefusalKind::UnclosedQuote:
            return QStringLiteral("a quoted field is not closed before the end of the file");
        case RefusalKind::BadValue:
            return QStringLiteral("%1 is not a number from %2 to %3: \"%4\"")
                .arg(name)
                .arg(low)
                .arg(high)
                .arg(text);
        case RefusalKind::ScoreBeyondGames:
            return QStringLiteral("%1 holds a score, but the entry has %2 games")
                .arg(name)
                .arg(number);
        case RefusalKind::ExtraFields:
            return QStringLiteral("%1 fields; the heading names %2").arg(number).arg(high);
    }
    return {};
}

QString Input::where() const {
    // Joined, not formatted: a file name may hold "%1".
    return line > 0 ? file + u':' + QString::number(line) : file;
}

Input refusedFile(const QString& file, Refusal refusal) {
    Input input;
    input.file = file;
    input.refusal = std::move(refusal);
    return input;
}

int placementIndex(const results::ResultsStore& store, const results::ResultRecord& entry) {
    const EntryDate date = entryDate(entry);
    for (int i = store.RecordCount - 1; i >= 0; --i) {
        if (entryDate(store.at(i)) <= date) return i + 1;
    }
    return 0;
}

QString Outcome::text() const {
    // Joined, not formatted: a file name may hold "%1".
    switch (action) {
        case Action::Added:
            return QStringLiteral("added ") + where + u' ' + results::isoDateText(date) + u' ' +
                   QString::number(games) + QStringLiteral(" games");
        case Action::Skipped:
            return QStringLiteral("skipped ") + where + u' ' + results::isoDateText(date) +
                   QStringLiteral(" already registered");
        case Action::Refused:
            break;
    }
    return QStringLiteral("refused ") + where + u' ' + refusal.reason();
}

QList<Outcome> apply(results::ResultsStore& store, const QList<Input>& inputs, int capacity) {
    QList<Outcome> outcomes;
    outcomes.reserve(inputs.size());
    const int room = std::min(capacity, store.MaxData());
    const int stored = store.RecordCount;
    // Entry numbers: the store's first, then the inputs' after them.
    const auto entryOf = [&](uint32_t n) -> const results::ResultRecord& {
        return n < static_cast<uint32_t>(stored)
                   ? store.at(static_cast<int>(n))
                   : inputs.at(n - static_cast<uint32_t>(stored)).entry;
    };
    EntrySet registered(static_cast<std::size_t>(stored) + static_cast<std::size_t>(inputs.size()));
    for (int i = 0; i < stored; ++i) {
        std::size_t slot = 0;
        if (!registered.contains(store.at(i), entryOf, &slot))
            registered.put(slot, static_cast<uint32_t>(i));
    }
    // The store is left as it is until every input has been judged; then one
    // merge puts the accepted entries in (see placeAccepted).
    std::vector<Accepted> accepted;
    int count = stored;
    for (qsizetype k = 0; k < inputs.size(); ++k) {
        const Input& input = inputs.at(k);
        Outcome o;
        o.where = input.where();
        o.date = results::StoredDate::of(input.entry.year, input.entry.month, input.entry.day);
        o.games = input.entry.gameCount;
        std::size_t slot = 0;
        if (input.refused()) {
            o.action = Action::Refused;
            o.refusal = input.refusal;
        } else if (registered.contains(input.entry, entryOf, &slot)) {
            o.action = Action::Skipped;
        } else if (count >= room) {
            o.action = Action::Refused;
            o.refusal = {RefusalKind::StoreFull, room, {}};
        } else {
            registered.put(slot, static_cast<uint32_t>(stored + k));
            accepted.push_back({entryDate(input.entry), static_cast<int>(k)});
            ++count;
            o.action = Action::Added;
        }
        outcomes.append(std::move(o));
    }
    placeAccepted(store, accepted, inputs);
    return outcomes;
}

bool anyRefused(const QList<Outcome>& outcomes) {
    return std::any_of(outcomes.begin(), outcomes.end(),
                       [](const Outcome& o) { return o.action == Action::Refused; });
}

Tally tally(const QList<Outcome>& outcomes) {
    Tally t;
    for (const Outcome& o : outcomes) {
        switch (o.action) {
            case Action::Added:
                ++t.added;
                break;
            case Action::Skipped:
                ++t.skipped;
                break;
            case Action::Refused:
                ++t.refused;
                break;
        }
    }
    return t;
}

QList<Input> fileInputs(const QString& file, const sheet::MarkCodes& codes) {
    QByteArray bytes;
    const base::safefile::ReadResult read =
        base::safefile::readWholeFile(file, largestReadableBytes(), &bytes);
    if (!read.ok()) return {refusedFile(file, {RefusalKind::Unreadable, 0, read.describe()})};
    const Format& format = formatOfContent(bytes);
    if (bytes.size() > format.maxBytes()) {
        // A score sheet says so as it always has; the other formats name
        // themselves.
        if (format.name() == SheetFormat().name())
            return {refusedFile(file,
                                {RefusalKind::TooLarge, static_cast<int>(format.maxBytes()), {}})};
        return {refusedFile(
            file, {RefusalKind::FileTooLarge, static_cast<int>(format.maxBytes()), format.name()})};
    }
    return format.read(file, bytes, ReadContext{codes});
}

bool Plan::anyAdded() const {
    return std::any_of(outcomes.begin(), outcomes.end(),
                       [](const Outcome& o) { return o.action == Action::Added; });
}

Plan planImport(const QString& path, const QList<Input>& inputs, int capacity) {
    Plan plan;
    plan.path = path;
    plan.capacity = capacity;
    // One writer at a time: the file is read as no other writer leaves it
    // half done. A caller that goes on to write holds the lock throughout.
    base::FolderLock lock(results::dataFolderOf(path));
    if (!lock.lock() && lock.busy()) {
        plan.stop = Stop::Busy;
        plan.lockFile = lock.path();
        plan.lockError = lock.error();
        return plan;
    }
    plan.store.resize(capacity);
    plan.exists = QFileInfo::exists(path);
    if (!plan.exists) {
        // A file that is gone while its backup is there was lost, not never
        // made: a new file would hide that.
        if (!results::findBackup(path).isEmpty()) plan.stop = Stop::LostFile;
    } else {
        const results::ParsedResults parsed = results::readResultsData(path, plan.store);
        plan.problem = parsed.problem;
        if (parsed.cutAtCapacity)
            plan.stop = Stop::OverCapacity;
        else if (!parsed.problem.ok() || plan.store.partial)
            plan.stop = Stop::Unreadable;
    }
    if (plan.stop != Stop::None) return plan;
    plan.outcomes = apply(plan.store, inputs, capacity);
    return plan;
}

bool commitImport(Plan& plan) {
    if (plan.stop != Stop::None) return false;
    if (anyRefused(plan.outcomes)) {
        plan.stop = Stop::Refused;
        return false;
    }
    if (!plan.hasWork()) return true;
    base::FolderLock lock(results::dataFolderOf(plan.path));
    if (!lock.lock() && lock.busy()) {
        plan.stop = Stop::Busy;
        plan.lockFile = lock.path();
        plan.lockError = lock.error();
        return false;
    }
    // The lock keeps other writers out; a writer that takes no lock is still
    // not written over.
    if (!results::sourceUnchanged(plan.path, plan.store)) {
        plan.stop = Stop::Changed;
        return false;
    }
    plan.saved = results::saveResultsFile(plan.path, plan.store);
    // Only a step after the replace failed: the entries are in the file.
    plan.written = plan.saved.replaced;
    if (plan.written) plan.store.source = results::stampResultsFile(plan.path);
    if (!plan.saved.ok()) plan.stop = Stop::WriteFailed;
    return plan.written;
}

}  // namespace importing

}  // namespace exchange
