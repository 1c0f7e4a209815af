#include "exchange/Import.h"

#include <QFileInfo>
#include <algorithm>
#include <string>
#include <unordered_set>
#include <vector>

#include "base/FolderLock.h"
#include "base/SafeFile.h"
#include "exchange/Formats.h"
#include "exchange/SheetFormat.h"
#include "results/DayOfYear.h"
#include "results/ResultsFileOps.h"

namespace exchange {

namespace importing {

namespace {

int dateKeyCompare(const results::ResultRecord& a, const results::ResultRecord& b) {
    if (a.year != b.year) return a.year < b.year ? -1 : 1;
    const int da = results::DayOfYear(a.month, a.day);
    const int db = results::DayOfYear(b.month, b.day);
    return da == db ? 0 : (da < db ? -1 : 1);
}

bool inDateOrder(const results::ResultsStore& store) {
    for (int i = 1; i < store.RecordCount; ++i) {
        if (dateKeyCompare(store.at(i - 1), store.at(i)) > 0) return false;
    }
    return true;
}

// The date and the scores in order: what makes two entries the same.
std::string entryKey(const results::ResultRecord& r) {
    std::string key;
    const auto put = [&key](int v) { key.append(reinterpret_cast<const char*>(&v), sizeof v); };
    put(r.year);
    put(r.month);
    put(r.day);
    put(r.gameCount);
    for (int g = 0; g < std::clamp<int>(r.gameCount, 0, results::kMaxEntryGames); ++g)
        put(r.scores[static_cast<std::size_t>(g)]);
    return key;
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
    return line > 0 ? QStringLiteral("%1:%2").arg(file).arg(line) : file;
}

Input refusedFile(const QString& file, Refusal refusal) {
    Input input;
    input.file = file;
    input.refusal = std::move(refusal);
    return input;
}

int placementIndex(const results::ResultsStore& store, const results::ResultRecord& entry) {
    for (int i = store.RecordCount - 1; i >= 0; --i) {
        if (dateKeyCompare(store.at(i), entry) <= 0) return i + 1;
    }
    return 0;
}

QString Outcome::text() const {
    switch (action) {
        case Action::Added:
            return QStringLiteral("added %1 %2 %3 games")
                .arg(where, results::isoDateText(date))
                .arg(games);
        case Action::Skipped:
            return QStringLiteral("skipped %1 %2 already registered")
                .arg(where, results::isoDateText(date));
        case Action::Refused:
            break;
    }
    return QStringLiteral("refused %1 %2").arg(where, refusal.reason());
}

QList<Outcome> apply(results::ResultsStore& store, const QList<Input>& inputs, int capacity) {
    QList<Outcome> outcomes;
    outcomes.reserve(inputs.size());
    const int room = std::min(capacity, store.MaxData());
    std::unordered_set<std::string> registered;
    registered.reserve(static_cast<std::size_t>(store.RecordCount + inputs.size()));
    for (int i = 0; i < store.RecordCount; ++i) registered.insert(entryKey(store.at(i)));
    // In a store in date order every new entry goes after the entries of its
    // date and before the later ones: one merge at the end puts them all
    // where entry-by-entry placing would. A store out of order is placed
    // into entry by entry.
    const bool ordered = inDateOrder(store);
    std::vector<results::ResultRecord> accepted;
    int count = store.RecordCount;
    for (const Input& input : inputs) {
        Outcome o;
        o.where = input.where();
        o.date = results::StoredDate::of(input.entry.year, input.entry.month, input.entry.day);
        o.games = input.entry.gameCount;
        if (input.refused()) {
            o.action = Action::Refused;
            o.refusal = input.refusal;
            outcomes.append(o);
            continue;
        }
        const std::string key = entryKey(input.entry);
        if (registered.count(key)) {
            o.action = Action::Skipped;
        } else if (count >= room ||
                   (!ordered &&
                    !store.insertRecord(placementIndex(store, input.entry), input.entry))) {
            o.action = Action::Refused;
            o.refusal = {RefusalKind::StoreFull, room, {}};
        } else {
            if (ordered) accepted.push_back(input.entry);
            registered.insert(key);
            ++count;
            o.action = Action::Added;
        }
        outcomes.append(o);
    }
    if (!accepted.empty()) {
        std::stable_sort(accepted.begin(), accepted.end(),
                         [](const results::ResultRecord& a, const results::ResultRecord& b) {
                             return dateKeyCompare(a, b) < 0;
                         });
        // From the back: an entry already there stays before new entries of
        // its date.
        int from = store.RecordCount - 1;
        int to = count - 1;
        for (auto it = accepted.rbegin(); it != accepted.rend(); --to) {
            if (from >= 0 && dateKeyCompare(store.at(from), *it) > 0)
                store.at(to) = store.at(from--);
            else
                store.at(to) = *it++;
        }
        store.RecordCount = count;
    }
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
