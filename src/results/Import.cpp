/*
 * Turns files into input entries and places them into a results store by date. fileInputs reads a
 * file, takes it as CSV or a score sheet from its first non-blank line, and gives one Input for
 * each CSV line or one for the sheet; each Input holds either an entry or a Refusal. apply skips
 * inputs whose date and scores match an entry already held, refuses those beyond the room, and
 * puts the rest in date order. planImport reads the results file and runs apply without writing.
 * commitImport writes that plan only when nothing stopped it, no input was refused and the file is
 * unchanged.
 */
#include "results/Import.h"

#include <QDate>
#include <QFileInfo>
#include <algorithm>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "base/FolderLock.h"
#include "base/SafeFile.h"
#include "results/DayOfYear.h"
#include "results/ResultsFileOps.h"
#include "results/Statistics.h"
#include "sheet/SheetFile.h"
#include "sheet/SheetModel.h"
#include "sheet/SheetTotals.h"

namespace results {

namespace importing {

namespace {

// The highest score a CSV field may hold; digitsValue already limits fields to three digits, so
// this is the bound that matters.
constexpr int kMaxScore = 300;

// Drops one leading U+FEFF, so a UTF-8 file saved with a byte order mark starts with its real
// first character.
QStringView withoutByteOrderMark(QStringView text) {
    return text.startsWith(QChar(0xFEFF)) ? text.mid(1) : text;
}

// Splits at each '\n' and returns the first line that is not empty after trimming, which also
// removes a trailing '\r'; returns empty when every line is blank, as for an empty file.
QString firstLineNotBlank(const QByteArray& bytes) {
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', start);
        if (end < 0) end = bytes.size();
        const QString line = QString::fromUtf8(bytes.constData() + start, end - start).trimmed();
        if (!line.isEmpty()) return withoutByteOrderMark(line).toString();
        // When the last line has no newline, end is the size and end + 1 ends the loop.
        start = end + 1;
    }
    return {};
}

// The mark is removed before trimming, so "Date,Score", " DATE" and "date" all count, in any case.
bool isHeading(QStringView line) {
    return withoutByteOrderMark(line).trimmed().startsWith(QLatin1String("date"),
                                                           Qt::CaseInsensitive);
}

// A whole number of digits only; -1 when the text is anything else.
int digitsValue(QStringView text, int maxDigits) {
    // The digit limit also keeps the value far inside int: at most four digits are read here.
    if (text.isEmpty() || text.size() > maxDigits) return -1;
    int value = 0;
    for (QChar c : text) {
        if (c < u'0' || c > u'9') return -1;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

// YYYY-MM-DD or YYYY/MM/DD; false when the text is no such date.
bool parseDate(QStringView text, ResultRecord& entry) {
    // Position 4 holds the separator and position 7 must repeat it, so "2003-01/05" is refused
    // while "2003/01/05" passes.
    if (text.size() != 10 || (text[4] != u'-' && text[4] != u'/') || text[7] != text[4])
        return false;
    const int year = digitsValue(text.mid(0, 4), 4);
    const int month = digitsValue(text.mid(5, 2), 2);
    const int day = digitsValue(text.mid(8, 2), 2);
    // A field of "00" gives 0 and is refused here, as is year 0.
    if (year < 1 || month < 1 || month > 12 || day < 1) return false;
    // 29 February stands in any year, as the results file's calendar has it.
    const int monthDays = month == 2 ? 29 : QDate(2001, month, 1).daysInMonth();
    if (day > monthDays) return false;
    // The entry is written only after every check passes, so a refused date leaves it untouched.
    entry.year = year;
    entry.month = month;
    entry.day = day;
    return true;
}

CsvLine refusedLine(Refusal refusal) {
    CsvLine line;
    line.kind = CsvLineKind::Refused;
    line.refusal = std::move(refusal);
    return line;
}

// Compares the year, then DayOfYear rather than month and day apart, so 2004-02-29 and 2004-03-01
// compare equal (both are day 60).
int dateKeyCompare(const ResultRecord& a, const ResultRecord& b) {
    if (a.year != b.year) return a.year < b.year ? -1 : 1;
    const int da = DayOfYear(a.month, a.day);
    const int db = DayOfYear(b.month, b.day);
    return da == db ? 0 : (da < db ? -1 : 1);
}

// True when no entry's date key is later than the next one's; an empty store or one with a single
// entry counts as in order.
bool inDateOrder(const ResultsStore& store) {
    for (int i = 1; i < store.RecordCount; ++i) {
        if (dateKeyCompare(store.at(i - 1), store.at(i)) > 0) return false;
    }
    return true;
}

// The date and the scores in order: what makes two entries the same.
std::string entryKey(const ResultRecord& r) {
    // Appends the raw bytes of each value widened to int, one fixed width per field, so values
    // cannot run together the way digit text could (month 1 day 12 against month 11 day 2).
    std::string key;
    const auto put = [&key](int v) { key.append(reinterpret_cast<const char*>(&v), sizeof v); };
    put(r.year);
    put(r.month);
    put(r.day);
    put(r.gameCount);
    // Only the scores within the clamped game count go in, so values left in unused score slots
    // cannot make two equal entries differ.
    for (int g = 0; g < std::clamp<int>(r.gameCount, 0, kMaxEntryGames); ++g)
        put(r.scores[static_cast<std::size_t>(g)]);
    return key;
}

}  // namespace

// A first line with a comma or starting with "date" makes the file CSV; anything else, an empty
// file included, is taken as a sheet.
FileKind recogniseFile(const QByteArray& bytes) {
    const QString first = firstLineNotBlank(bytes);
    if (first.contains(u',') || isHeading(first)) return FileKind::Csv;
    return FileKind::Sheet;
}

// Words the refusal for the command line from its kind, number and text; None breaks out and gives
// an empty string.
QString Refusal::reason() const {
    switch (kind) {
        case RefusalKind::None:
            break;
        case RefusalKind::Unreadable:
            return QStringLiteral("cannot read (%1)").arg(text);
        case RefusalKind::NotASheet:
            // number is the sheet file's line; 0 means the error concerns the whole file, so no
            // line is named.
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
                .arg(kMaxEntryGames);
        case RefusalKind::NotADate:
            return QStringLiteral("not a date (YYYY-MM-DD or YYYY/MM/DD): \"%1\"").arg(text);
        case RefusalKind::NoScores:
            return QStringLiteral("no scores");
        case RefusalKind::TooManyScores:
            return QStringLiteral("%1 scores; an entry holds at most %2")
                .arg(number)
                .arg(kMaxEntryGames);
        case RefusalKind::BadScore:
            return QStringLiteral("score %1 is not a number from 0 to 300: \"%2\"")
                .arg(number)
                .arg(text);
        case RefusalKind::StoreFull:
            return QStringLiteral("the results file is full (%1 entries)").arg(number);
    }
    return {};
}

QString Input::where() const {
    // line is 0 for a sheet or a whole-file refusal, which gives the file name alone; otherwise
    // the result is like "a.csv:7".
    return line > 0 ? QStringLiteral("%1:%2").arg(file).arg(line) : file;
}

// Reads the bytes into a SheetModel, requires at least one game, fills the game totals and asks
// newSheetEntry for the entry; each failed step returns an Input holding only the file and its
// Refusal.
Input sheetInput(const QString& file, const QByteArray& bytes, const sheet::MarkCodes& codes) {
    Input input;
    input.file = file;
    auto sheet = std::make_unique<sheet::SheetModel>();
    const sheet::SheetFileError error = readSheetFile(bytes, codes, *sheet);
    if (!error.ok()) {
        input.refusal = {RefusalKind::NotASheet, error.line, error.message};
        return input;
    }
    if (sheet->currentGame <= 0) {
        input.refusal = {RefusalKind::NoGames, 0, {}};
        return input;
    }
    fillSheetGameTotals(*sheet);
    const std::optional<ResultRecord> entry = newSheetEntry(*sheet);
    if (!entry) {
        // An empty result from newSheetEntry is refused as too many games, and the refusal carries
        // the sheet's game count.
        input.refusal = {RefusalKind::TooManyGames, sheet->currentGame, {}};
        return input;
    }
    input.entry = *entry;
    return input;
}

CsvLine parseCsvLine(QStringView text, int lineNumber) {
    if (lineNumber == 1) text = withoutByteOrderMark(text);
    const QStringView line = text.trimmed();
    if (line.isEmpty()) return {};
    if (lineNumber == 1 && isHeading(line)) return {};
    QList<QStringView> fields = line.split(u',');
    for (QStringView& f : fields) f = f.trimmed();
    // A spreadsheet pads short rows with empty cells.
    while (!fields.isEmpty() && fields.last().isEmpty()) fields.removeLast();
    CsvLine result;
    result.kind = CsvLineKind::Entry;
    // Example: the line ",180" splits into "" and "180" and is refused as NotADate with empty
    // text.
    if (fields.isEmpty() || !parseDate(fields.first(), result.entry)) {
        const QString field = fields.isEmpty() ? QString() : fields.first().toString();
        return refusedLine({RefusalKind::NotADate, 0, field});
    }
    // Example: "2003-01-05, 180 , 201,," splits into five fields; the two trailing empty fields
    // go, leaving the date and 2 games.
    const qsizetype games = fields.size() - 1;
    // An empty field between two scores is not dropped, so it fails digitsValue and gives
    // BadScore.
    if (games < 1) return refusedLine({RefusalKind::NoScores, 0, {}});
    if (games > kMaxEntryGames)
        return refusedLine({RefusalKind::TooManyScores, static_cast<int>(games), {}});
    for (qsizetype g = 0; g < games; ++g) {
        const QStringView field = fields.at(g + 1);
        const int score = digitsValue(field, 3);
        // BadScore reports the score's 1-based place: in "2003-01-05,180,abc" the number is 2.
        if (score < 0 || score > kMaxScore)
            return refusedLine({RefusalKind::BadScore, static_cast<int>(g + 1), field.toString()});
        result.entry.scores[static_cast<size_t>(g)] = score;
    }
    // Here games is between 1 and kMaxEntryGames, so the cast to int16_t keeps the value.
    result.entry.gameCount = static_cast<int16_t>(games);
    return result;
}

// Numbers every line from 1, blank ones included, so Input::line matches the file; a Blank line
// gives no Input, and every other line gives one Input with its entry or its refusal.
QList<Input> csvInputs(const QString& file, const QByteArray& bytes) {
    QList<Input> inputs;
    qsizetype start = 0;
    int lineNumber = 0;
    while (start < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', start);
        if (end < 0) end = bytes.size();
        ++lineNumber;
        const QString text = QString::fromUtf8(bytes.constData() + start, end - start);
        start = end + 1;
        const CsvLine parsed = parseCsvLine(text, lineNumber);
        if (parsed.kind == CsvLineKind::Blank) continue;
        Input input;
        input.file = file;
        input.line = lineNumber;
        input.refusal = parsed.refusal;
        input.entry = parsed.entry;
        inputs.append(input);
    }
    return inputs;
}

// Scans from the back for the last entry that is not later, so a new entry goes after entries of
// its own date. Example: keys 10, 20, 20, 30 and a new 20 give index 3.
int placementIndex(const ResultsStore& store, const ResultRecord& entry) {
    for (int i = store.RecordCount - 1; i >= 0; --i) {
        if (dateKeyCompare(store.at(i), entry) <= 0) return i + 1;
    }
    return 0;
}

// Refused breaks out to the shared return below, which words the refusal.
QString Outcome::text() const {
    switch (action) {
        case Action::Added:
            return QStringLiteral("added %1 %2 %3 games").arg(where, isoDateText(date)).arg(games);
        case Action::Skipped:
            return QStringLiteral("skipped %1 %2 already registered").arg(where, isoDateText(date));
        case Action::Refused:
            break;
    }
    return QStringLiteral("refused %1 %2").arg(where, refusal.reason());
}

QList<Outcome> apply(ResultsStore& store, const QList<Input>& inputs, int capacity) {
    QList<Outcome> outcomes;
    outcomes.reserve(inputs.size());
    // room is the smaller of the given capacity and what the store can hold, so neither limit is
    // passed.
    const int room = std::min(capacity, store.MaxData());
    std::unordered_set<std::string> registered;
    registered.reserve(static_cast<std::size_t>(store.RecordCount + inputs.size()));
    // The keys of the entries already held mark repeats as Skipped; each added key joins the set,
    // so an input that repeats an earlier input is skipped too.
    for (int i = 0; i < store.RecordCount; ++i) registered.insert(entryKey(store.at(i)));
    // In a store in date order every new entry goes after the entries of its
    // date and before the later ones: one merge at the end puts them all
    // where entry-by-entry placing would. A store out of order is placed
    // into entry by entry.
    const bool ordered = inDateOrder(store);
    // accepted collects new entries only when the store is in order; otherwise each entry is
    // inserted into the store at once.
    std::vector<ResultRecord> accepted;
    // count includes entries accepted but not yet merged, so the room check counts them.
    int count = store.RecordCount;
    for (const Input& input : inputs) {
        Outcome o;
        o.where = input.where();
        o.date = StoredDate::of(input.entry.year, input.entry.month, input.entry.day);
        o.games = input.entry.gameCount;
        // A refused input keeps its own refusal and takes no room.
        if (input.refused()) {
            o.action = Action::Refused;
            o.refusal = input.refusal;
            outcomes.append(o);
            continue;
        }
        const std::string key = entryKey(input.entry);
        // The duplicate check comes first, so a repeat is Skipped even when the store is full.
        if (registered.count(key)) {
            o.action = Action::Skipped;
        } else if (count >= room ||
                   (!ordered &&
                    !store.insertRecord(placementIndex(store, input.entry), input.entry))) {
            // Reached when room is used up or, in an unordered store, insertRecord reports
            // failure; insertRecord is called only while room remains, because || stops at the
            // first true.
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
        // A stable sort keeps inputs of the same date in the order they came.
        std::stable_sort(
            accepted.begin(), accepted.end(),
            [](const ResultRecord& a, const ResultRecord& b) { return dateKeyCompare(a, b) < 0; });
        // From the back: an entry already there stays before new entries of
        // its date.
        int from = store.RecordCount - 1;
        // to starts at the last slot of the grown store and from at the last old entry; each step
        // fills slot to with an old entry only when it is strictly later. Example: old keys 10, 30
        // and new 20 give slot 2 = 30, slot 1 = 20, and 10 stays in slot 0.
        int to = count - 1;
        // The loop ends once every accepted entry is placed; the old entries below from are
        // already in place.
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

// Reads up to the larger of the two size limits; a CSV file is parsed whatever its size within
// that read, while a sheet must also fit the sheet limit.
QList<Input> fileInputs(const QString& file, const sheet::MarkCodes& codes) {
    const auto refusedFile = [&file](Refusal refusal) {
        Input input;
        input.file = file;
        input.refusal = std::move(refusal);
        return QList<Input>{input};
    };
    QByteArray bytes;
    const base::safefile::ReadResult read = base::safefile::readWholeFile(
        file, std::max(sheet::kMaxSheetFileBytes, kMaxCsvFileBytes), &bytes);
    if (!read.ok()) return refusedFile({RefusalKind::Unreadable, 0, read.describe()});
    if (recogniseFile(bytes) == FileKind::Csv) return csvInputs(file, bytes);
    if (bytes.size() > sheet::kMaxSheetFileBytes)
        return refusedFile(
            {RefusalKind::TooLarge, static_cast<int>(sheet::kMaxSheetFileBytes), {}});
    return {sheetInput(file, bytes, codes)};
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
    base::FolderLock lock(dataFolderOf(path));
    if (!lock.lock() && lock.busy()) {
        plan.stop = Stop::Busy;
        plan.lockFile = lock.path();
        plan.lockError = lock.error();
        return plan;
    }
    // The store is sized to the capacity before the read, so apply can place entries up to that
    // capacity.
    plan.store.resize(capacity);
    plan.exists = QFileInfo::exists(path);
    if (!plan.exists) {
        // A file that is gone while its backup is there was lost, not never
        // made: a new file would hide that.
        if (!findBackup(path).isEmpty()) plan.stop = Stop::LostFile;
    } else {
        // cutAtCapacity is checked first, so a file over the capacity stops as OverCapacity even
        // when a problem is also reported.
        const ParsedResults parsed = readResultsData(path, plan.store);
        plan.problem = parsed.problem;
        if (parsed.cutAtCapacity)
            plan.stop = Stop::OverCapacity;
        else if (!parsed.problem.ok() || plan.store.partial)
            plan.stop = Stop::Unreadable;
    }
    // Any stop returns before apply, which leaves outcomes empty.
    if (plan.stop != Stop::None) return plan;
    plan.outcomes = apply(plan.store, inputs, capacity);
    return plan;
}

// Stops on an earlier stop or any refused input, returns true with no write when nothing would
// change, and otherwise takes the folder lock again, checks that the file is still as read, saves
// it and stamps the store with the file as written.
bool commitImport(Plan& plan) {
    if (plan.stop != Stop::None) return false;
    if (anyRefused(plan.outcomes)) {
        plan.stop = Stop::Refused;
        return false;
    }
    // With nothing to change, true is returned without locking or writing.
    if (!plan.hasWork()) return true;
    base::FolderLock lock(dataFolderOf(plan.path));
    if (!lock.lock() && lock.busy()) {
        plan.stop = Stop::Busy;
        plan.lockFile = lock.path();
        plan.lockError = lock.error();
        return false;
    }
    // The lock keeps other writers out; a writer that takes no lock is still
    // not written over.
    if (!sourceUnchanged(plan.path, plan.store)) {
        plan.stop = Stop::Changed;
        return false;
    }
    plan.saved = saveResultsFile(plan.path, plan.store);
    // Only a step after the replace failed: the entries are in the file.
    plan.written = plan.saved.replaced;
    // Only a replaced file is stamped; otherwise store.source still describes the file as it was
    // read.
    if (plan.written) plan.store.source = stampResultsFile(plan.path);
    // written and a stop can both hold: a save that replaced the file and then reported a failure
    // returns true with WriteFailed.
    if (!plan.saved.ok()) plan.stop = Stop::WriteFailed;
    return plan.written;
}

}  // namespace importing

}  // namespace results
