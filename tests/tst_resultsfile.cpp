/*
 * Tests the results data file: the writer and parser on in-memory bytes and devices, then reading,
 * writing, backing up and restoring the file through an AppState whose dialogs are scripted.
 * init() gives each test a fresh temporary folder, settings file and AppState, sizes the store to
 * 1000 and points the data file at Lanetall.dat in that folder. cleanup() fails the test if a
 * queued answer went unused. A test queues dialog answers on ScriptedDialogs before each call,
 * then checks the questions and message texts it recorded, the store and the folder's files. The
 * write-after-read tests compare every save with the bytes a store built from fresh copies
 * produces.
 */
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <cerrno>
#include <limits>

#include "FileContents.h"
#include "ScriptedDialogs.h"
#include "app/AppState.h"
#include "app/SettingsStore.h"
#include "results/ResultsFile.h"
#include "results/ResultsFileOps.h"
#include "results/ResultsFormat.h"

// Registering both enums as metatypes lets them serve as QTest data columns and as QCOMPARE
// operands in the data-driven tests.
Q_DECLARE_METATYPE(results::ResultsError)
Q_DECLARE_METATYPE(results::SaveStep)

namespace {

// Reads a fixture from the results fixtures folder. A missing fixture stops the whole run with
// qFatal instead of failing one test, because every comparison against it would be meaningless.
QByteArray fixture(const QString& name) {
    QFile f(QStringLiteral(LANETALLY_FIXTURES "/results/") + name);
    if (!f.open(QIODevice::ReadOnly)) qFatal("missing fixture %s", qPrintable(name));
    return f.readAll();
}

// Replaces the file's contents with the given bytes. A failed open or short write is recorded
// against the running test, but QVERIFY and QCOMPARE only return from this helper, so the caller
// goes on.
void put(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
}

// Builds an entry with the given date and the scores in order. gameCount serves as both the write
// index and the running count, so {150, 200} gives scores[0] = 150, scores[1] = 200 and gameCount
// = 2. Every statistics counter keeps its default.
results::ResultRecord entry(int y, int m, int d, std::initializer_list<int> scores) {
    results::ResultRecord r;
    r.year = y;
    r.month = m;
    r.day = d;
    for (int s : scores) r.scores[static_cast<size_t>(r.gameCount++)] = s;
    return r;
}

// Compares date and game count, then only the first gameCount scores, so slots past the game count
// may differ, then each statistics counter.
bool sameRecord(const results::ResultRecord& a, const results::ResultRecord& b) {
    if (a.year != b.year || a.month != b.month || a.day != b.day || a.gameCount != b.gameCount)
        return false;
    for (int g = 0; g < a.gameCount; ++g)
        if (a.scores[static_cast<size_t>(g)] != b.scores[static_cast<size_t>(g)]) return false;
    return a.strikeCount == b.strikeCount && a.spareCount == b.spareCount &&
           a.openFrameCount == b.openFrameCount && a.splitCount == b.splitCount &&
           a.pocketCount == b.pocketCount && a.brooklynCount == b.brooklynCount &&
           a.centerCount == b.centerCount && a.gutterFoulCount == b.gutterFoulCount &&
           a.noHeadCount == b.noHeadCount;
}

// Accepts `limit` bytes, then fails every write.
class FailingDevice : public QIODevice {
  public:
    // The device opens itself write-only on construction, so a writer can use it as soon as it is
    // built.
    explicit FailingDevice(qint64 limit) : limit_(limit) { open(QIODevice::WriteOnly); }

  protected:
    // Reading always fails, because the device is only meant for the writer.
    qint64 readData(char*, qint64) override { return -1; }
    // Grants as much of each write as the allowance still covers. With a limit of 20, a 30-byte
    // write returns 20 and the next returns -1, which QIODevice turns into a failed write.
    qint64 writeData(const char*, qint64 len) override {
        if (written_ >= limit_) return -1;
        const qint64 n = std::min(len, limit_ - written_);
        written_ += n;
        return n;
    }

  private:
    // The total number of bytes the device accepts before it refuses.
    qint64 limit_;
    // Running total of bytes accepted, never above limit_.
    qint64 written_ = 0;
};

// The bytes the writer writes for the store's entries, each written anew:
// a store holding only copies of them, read from no file.
QByteArray wholeWrite(const results::ResultsStore& store) {
    // The capacity is kept at 1 or more. Copying each entry through appendRecord gives a store
    // that was read from no file, so it holds no bytes of one.
    results::ResultsStore fresh(std::max(1, store.MaxData()));
    for (int i = 0; i < store.RecordCount; ++i) fresh.appendRecord(store.at(i));
    // The expected bytes must come from the writer's path that writes each entry anew. A fresh
    // store that kept bytes would make the comparison check the copying code against itself.
    if (fresh.asRead().kept()) qFatal("a store read from no file keeps bytes");
    return formatResultsData(fresh);
}

}  // namespace

// The test object. Each slot rebuilds the temporary folder, settings and state in init(), and the
// ScriptedDialogs member is cleared there, because that member lives for the whole run.
class ResultsFileTest : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void cleanup();

    void writer_matchesGoldenFile();
    void roundTrip_keepsEveryEntryAndAddsStatisticsBlock();
    void writer_failingDevice_reportsFailure();
    void write_afterRead_isTheWholeWrite_data();
    void write_afterRead_isTheWholeWrite();
    void write_afterRead_isTheWholeWrite_randomStores();

    void parse_brokenData_data();
    void parse_brokenData();
    void parse_countZeroAndEmptyFirstLine();
    void parse_valueForms();
    void classifyOpenError_data();
    void classifyOpenError();

    void read_brokenFile_showsMessageAndNothingIsWritten_data();
    void read_brokenFile_showsMessageAndNothingIsWritten();
    void read_missingFile_data();
    void read_missingFile();
    void read_missingFileBesideBackup_offersTheBackup_data();
    void read_missingFileBesideBackup_offersTheBackup();
    void write_newFileBesideBackup_keepsTheBackup();
    void read_newFile_isCreatedEmpty();
    void read_overCapacity_warnsKeepsFirstAndRefusesWrite();
    void write_overCapacity_isRefusedAndNothingLost();
    void roomForEntry_atCapacity_isRefused();
    void resize_leavesEverySlotEmpty_data();
    void resize_leavesEverySlotEmpty();

    void write_replacesFileAndKeepsOneBackup();
    void write_keepsThePermissionsOfTheFileItReplaces();
    void write_failingStep_leavesFileAndBackup_data();
    void write_failingStep_leavesFileAndBackup();
    void write_unwritableFolder_showsAccessMessage();
    void write_entryOfTooManyGames_isRefused();

    void restore_putsBackTheBackupOfTheFileInUse();
    void restore_findsBackupInOtherCase();
    void restore_withoutBackupOrAnswerNo_changesNothing();
    void restore_failingStep_changesNothing();

    void noDataDirectory_readsWritesAndRestoresNothing();

  private:
    // Absolute path of a name inside this test's temporary folder.
    QString path(const QString& name) const { return dir_->filePath(name); }
    // Lists the folder's files, hidden ones included, sorted by name, without the settings file.
    // Tests compare it before and after to show that no temporary, aside or backup file was left
    // behind.
    QStringList folderFiles() const {
        QStringList files = QDir(dir_->path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
        files.removeAll(QStringLiteral("settings.ini"));
        return files;
    }

    // Recreated by init(), so each test starts in an empty folder that is deleted in cleanup().
    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<app::SettingsStore> settings_;
    // Built on *settings_, so it must be destroyed before settings_.
    std::unique_ptr<app::AppState> state_;
    // Queued answers and recorded questions. Tests answer dialogs through this object instead of
    // showing them.
    ScriptedDialogs dialogs_;
};

// Per-test setup. The data file path is set but no file is written, so a test that reads without
// put() sees a missing file.
void ResultsFileTest::init() {
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    settings_ =
        std::make_unique<app::SettingsStore>(dir_->filePath(QStringLiteral("settings.ini")));
    state_ = std::make_unique<app::AppState>(*settings_);
    // A capacity of 1000 entries, far above any fixture, so that only the tests that lower it meet
    // the capacity limit.
    state_->results.resize(1000);
    state_->settings.dataDirectory = dir_->path();
    state_->settings.dataFilePath = path(QStringLiteral("Lanetall.dat"));
    dialogs_.clear();
}

// Checks first that every queued answer was used. It then tears down in reverse order of
// construction: state, then settings, then the folder with its files.
void ResultsFileTest::cleanup() {
    QCOMPARE(dialogs_.unansweredCount(), 0);
    state_.reset();
    settings_.reset();
    dir_.reset();
}

// Golden check: one entry with two games and three strikes must match the one-entry fixture byte
// for byte.
void ResultsFileTest::writer_matchesGoldenFile() {
    results::ResultsStore store(10);
    results::ResultRecord r = entry(2003, 3, 13, {150, 200});
    r.strikeCount = 3;
    QVERIFY(store.appendRecord(r));
    QCOMPARE(formatResultsData(store), fixture(QStringLiteral("one-entry.dat")));
    // One count line, then 17 lines for this entry of two games.
    QCOMPARE(formatResultsData(store).count('\n'), 18);
}

// Reads the three-entry fixture, which holds an entry without games and an entry without the
// statistics block. It then checks that a write and a second read keep every field and that a
// second write is identical.
void ResultsFileTest::roundTrip_keepsEveryEntryAndAddsStatisticsBlock() {
    results::ResultsStore first(10);
    QVERIFY(parseResultsData(fixture(QStringLiteral("three-entries.dat")), first).problem.ok());
    QCOMPARE(first.RecordCount, 3);
    QCOMPARE(first.at(0).noHeadCount, int16_t(1));
    QCOMPARE(first.at(0).openFrameCount, 9);
    QCOMPARE(first.at(1).gameCount, int16_t(2));
    QCOMPARE(first.at(1).strikeCount, 0);  // an older entry without the block
    QCOMPARE(first.at(2).gameCount, int16_t(0));

    const QByteArray written = formatResultsData(first);
    // The entry without games takes 15 lines, the older entry gains its block.
    QCOMPARE(written.count('\n'), 1 + 18 + 17 + 15);
    results::ResultsStore second(10);
    QVERIFY(parseResultsData(written, second).problem.ok());
    QCOMPARE(second.RecordCount, 3);
    for (int i = 0; i < 3; ++i) QVERIFY(sameRecord(first.at(i), second.at(i)));
    // Once the missing block has been written, the format is stable: writing the reread store
    // gives the same bytes.
    QCOMPARE(formatResultsData(second), written);
}

// The device takes 20 bytes, far less than the 18-line output, so writeResultsData must report
// failure. The same store written to a QBuffer succeeds, which shows the failure comes from the
// device.
void ResultsFileTest::writer_failingDevice_reportsFailure() {
    results::ResultsStore store(10);
    store.appendRecord(entry(2003, 3, 13, {150, 200}));
    FailingDevice device(20);
    QVERIFY(!writeResultsData(device, store));
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QVERIFY(writeResultsData(buffer, store));
}

// A store read from a file and changed is written as the writer writes every
// entry anew, whether the lines of the entries read are copied (a file that
// stands as the writer writes it) or not: byte for byte, also through the
// save.
void ResultsFileTest::write_afterRead_isTheWholeWrite_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("copied");  // the store keeps the file's bytes after the read
    // The three entries cover a negative noHeadCount, an entry without games, a negative year,
    // month 0 and scores of 0 and 300, so the altered forms below have sign and zero values to
    // change.
    results::ResultsStore three(10);
    results::ResultRecord r = entry(2003, 3, 13, {150, 200});
    r.strikeCount = 3;
    r.noHeadCount = -2;
    three.appendRecord(r);
    three.appendRecord(entry(2003, 5, 1, {}));
    three.appendRecord(entry(-5, 0, 31, {0, 300, 7}));
    const QByteArray written = formatResultsData(three);
    struct Form {
        const char* name;
        QByteArray bytes;
        bool asWritten;
    };
    // Moves the month onto the year's line after a comma, a form the parser accepts but the writer
    // never produces.
    QByteArray withComma = written;
    withComma.replace(" 2003 \r\n 3 \r\n", " 2003 , 3 \r\n");
    // Only "as written" and "count in another form" expect the bytes to be kept. The second
    // changes only the count line, so whether bytes are kept depends on the entry lines alone.
    // Each other form differs from the writer's output inside an entry or after the last one.
    const Form forms[] = {
        {"as written", written, true},
        {"count in another form", QByteArray("3\r\n") + written.mid(written.indexOf('\n') + 1),
         true},
        {"a leading zero", QByteArray(written).replace(" 150 \r\n", " 0150 \r\n"), false},
        {"minus zero", QByteArray(written).replace(" 0 \r\n 300 ", "-0 \r\n 300 "), false},
        {"no blank before", QByteArray(written).replace(" 150 \r\n", "150 \r\n"), false},
        {"two blanks", QByteArray(written).replace(" 150 \r\n", "  150 \r\n"), false},
        {"line ends without CR", QByteArray(written).replace("\r\n", "\n"), false},
        {"a marker with blanks", QByteArray(written).replace("&\r\n", " & \r\n"), false},
        {"a line after the last entry", written + "\r\n", false},
        {"values joined by a comma", withComma, false},
        {"an older entry without statistics", fixture(QStringLiteral("three-entries.dat")), false},
    };
    // Each change is made after the read and is applied in the test below. The two count changes
    // set RecordCount directly rather than going through the store's methods.
    const char* changes[] = {"none",           "append one",
                             "append three",   "insert first",
                             "insert second",  "remove last",
                             "edit the first", "edit the last",
                             "count lowered",  "count lowered, then one appended"};
    // Every form is crossed with every change: 11 forms times 10 changes gives 110 rows.
    for (const Form& form : forms)
        for (const char* change : changes)
            QTest::addRow("%s, %s", form.name, change)
                << form.bytes << QString::fromLatin1(change) << form.asWritten;
}

// Writes the form to the data file, reads it, makes one change, then requires the formatted bytes
// and the saved file to equal wholeWrite. The backup must hold the exact bytes first written.
void ResultsFileTest::write_afterRead_isTheWholeWrite() {
    QFETCH(QByteArray, file);
    QFETCH(QString, change);
    QFETCH(bool, copied);
    const QString dataFile = path(QStringLiteral("Lanetall.dat"));
    put(dataFile, file);
    results::ResultsStore store(10);
    // readResultsData reads from the path; a failure here would leave nothing to compare.
    QVERIFY(readResultsData(dataFile, store).problem.ok());
    // Whether the read kept the file's bytes is checked against the row before anything is
    // changed.
    QCOMPARE(store.asRead().kept(), copied);
    const int count = store.RecordCount;
    // Each form holds three entries, so the removals and edits below have entries to act on.
    QVERIFY(count >= 3);
    results::ResultRecord added = entry(2099, 12, 31, {1, 2, 3});
    added.spareCount = 11;
    if (change == "append one") {
        QVERIFY(store.appendRecord(added));
        // Appending after the last entry leaves kept bytes in place, as before the append.
        QCOMPARE(store.asRead().kept(), copied);
    } else if (change == "append three") {
        for (int i = 0; i < 3; ++i) QVERIFY(store.appendRecord(added));
    } else if (change == "insert first") {
        QVERIFY(store.insertRecord(0, added));
        // Inserting at the front shifts every entry, and the store no longer keeps the bytes.
        QVERIFY(!store.asRead().kept());
    } else if (change == "insert second") {
        QVERIFY(store.insertRecord(1, added));
    } else if (change == "remove last") {
        QVERIFY(store.removeRecord(count - 1));
    } else if (change == "edit the first") {
        store.at(0).scores[0] = 299;
        // After a score is written through at(0), the store no longer reports kept bytes.
        QVERIFY(!store.asRead().kept());
    } else if (change == "edit the last") {
        store.at(count - 1).day = 3;
    } else if (change == "count lowered") {
        // Setting RecordCount straight on the public field bypasses the store's methods. The write
        // must still produce only the entries below the new count.
        store.RecordCount = count - 1;
    } else if (change == "count lowered, then one appended") {
        store.RecordCount = count - 1;
        QVERIFY(store.appendRecord(added));
    }
    // Whatever the change, the expected bytes are those of the store's entries written anew.
    const QByteArray expected = wholeWrite(store);
    QCOMPARE(formatResultsData(store), expected);
    // The save goes through the file path too: the file receives the same bytes, and the backup
    // gets the bytes the test first wrote.
    QVERIFY(results::saveResultsFile(dataFile, store).ok());
    QCOMPARE(contentsOf(dataFile), expected);
    QCOMPARE(contentsOf(results::backupPath(dataFile)), file);
}

// Random stores checked the same way. The fixed seed 1213 makes every run draw the same 200
// stores.
void ResultsFileTest::write_afterRead_isTheWholeWrite_randomStores() {
    QRandomGenerator random(1213);
    const QString dataFile = path(QStringLiteral("Lanetall.dat"));
    int copied = 0;
    for (int round = 0; round < 200; ++round) {
        const auto randomEntry = [&] {
            results::ResultRecord r;
            // The ranges go below zero and past valid months and days; QRandomGenerator::bounded
            // excludes its upper bound, so months run from -1 to 13.
            r.year = random.bounded(-20, 3000);
            r.month = random.bounded(-1, 14);
            r.day = random.bounded(-1, 40);
            // From 0 up to kMaxEntryGames games inclusive, because of the exclusive upper bound.
            r.gameCount = static_cast<int16_t>(random.bounded(0, results::kMaxEntryGames + 1));
            for (int g = 0; g < r.gameCount; ++g)
                r.scores[static_cast<size_t>(g)] = random.bounded(-50, 100000);
            r.strikeCount = random.bounded(-3, 2000);
            // noHeadCount covers the whole int16_t range, -32768 to 32767.
            r.noHeadCount = static_cast<int16_t>(random.bounded(-32768, 32768));
            r.splitCount = static_cast<int16_t>(random.bounded(-10, 10));
            // About one entry in ten (a draw of 0 out of 10) gets the smallest int, the widest
            // negative value to format.
            r.openFrameCount = random.bounded(0, 10) == 0 ? std::numeric_limits<int>::min()
                                                          : random.bounded(0, 300);
            return r;
        };
        results::ResultsStore original(40);
        const int entries = random.bounded(1, 20);
        for (int i = 0; i < entries; ++i) original.appendRecord(randomEntry());
        // The file is the writer's own output, so the read below must always keep its bytes.
        put(dataFile, formatResultsData(original));
        results::ResultsStore store(40);
        QVERIFY(readResultsData(dataFile, store).problem.ok());
        QVERIFY(store.asRead().kept());
        // From zero to three random changes, so some rounds keep the file unchanged.
        for (int step = random.bounded(0, 4); step > 0; --step) {
            switch (random.bounded(0, 5)) {
                case 0:
                    store.appendRecord(randomEntry());
                    break;
                case 1:
                    store.insertRecord(random.bounded(0, store.RecordCount + 1), randomEntry());
                    break;
                case 2:
                    // std::max keeps the range non-empty when the store is empty; removeRecord is
                    // then asked for index 0, and its result is not checked.
                    store.removeRecord(random.bounded(0, std::max(1, store.RecordCount)));
                    break;
                case 3:
                    if (store.RecordCount > 0)
                        store.at(random.bounded(0, store.RecordCount)).strikeCount += 1;
                    break;
                default:
                    // Lowers RecordCount to any value from 0 to the current count, or leaves it as
                    // it is.
                    store.RecordCount = random.bounded(0, store.RecordCount + 1);
                    break;
            }
        }
        // Counts the rounds in which the store still kept the bytes when it was saved.
        copied += store.asRead().kept() ? 1 : 0;
        const QByteArray expected = wholeWrite(store);
        QCOMPARE(formatResultsData(store), expected);
        QVERIFY(results::saveResultsFile(dataFile, store).ok());
        QCOMPARE(contentsOf(dataFile), expected);
    }
    // The copy was taken often enough to be tried.
    QVERIFY(copied > 20);
}

// Each row gives the broken input, the error kind, the 1-based line reported and how many entries
// are left in the store.
void ResultsFileTest::parse_brokenData_data() {
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<results::ResultsError>("error");
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("entriesKept");
    QTest::newRow("marker") << fixture(QStringLiteral("bad-marker.dat"))
                            << results::ResultsError::Malformed << 7 << 0;
    QTest::newRow("cut off") << fixture(QStringLiteral("cut-off.dat"))
                             << results::ResultsError::Unreadable << 10 << 1;
    QTest::newRow("31 games") << fixture(QStringLiteral("too-many-games.dat"))
                              << results::ResultsError::Unreadable << 5 << 0;
    QTest::newRow("text score") << fixture(QStringLiteral("text-score.dat"))
                                << results::ResultsError::Unreadable << 6 << 0;
    QTest::newRow("text count") << QByteArray("abc\r\n") << results::ResultsError::Unreadable << 1
                                << 0;
    QTest::newRow("empty file") << QByteArray() << results::ResultsError::Unreadable << 1 << 0;
    QTest::newRow("split count beyond 16 bits")
        << QByteArray(
               " 1 \r\n 2003 \r\n 1 \r\n 1 \r\n 0 \r\n\\\r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n 0 "
               "\r\n 0 \r\n 0 \r\n 40000 \r\n 0 \r\n&\r\n")
        << results::ResultsError::Unreadable << 14 << 0;
}

// Every failure must give a non-empty detail and leave the store marked partial, holding only the
// entries read before the broken one; for "cut off" that is one entry.
void ResultsFileTest::parse_brokenData() {
    QFETCH(QByteArray, data);
    QFETCH(results::ResultsError, error);
    QFETCH(int, line);
    QFETCH(int, entriesKept);
    results::ResultsStore store(10);
    const results::ParsedResults r = parseResultsData(data, store);
    QCOMPARE(r.problem.error, error);
    QCOMPARE(r.problem.line, line);
    QVERIFY(!r.problem.detail.isEmpty());
    QVERIFY(store.partial);
    QCOMPARE(store.RecordCount, entriesKept);
}

// A count of 0 is a valid, complete file: it is not reported as a new file, and it clears a
// partial mark set beforehand.
void ResultsFileTest::parse_countZeroAndEmptyFirstLine() {
    results::ResultsStore store(10);
    store.partial = true;
    results::ParsedResults r = parseResultsData(QByteArray(" 0 \r\n"), store);
    QVERIFY(r.problem.ok());
    QVERIFY(!r.newFile);
    QCOMPARE(store.RecordCount, 0);
    QVERIFY(!store.partial);

    // The new-file fixture reads without error, reports newFile and holds no entries.
    r = parseResultsData(fixture(QStringLiteral("new-file.dat")), store);
    QVERIFY(r.problem.ok());
    QVERIFY(r.newFile);
    QCOMPARE(store.RecordCount, 0);

    // LF line ends and values separated by commas read as well.
    r = parseResultsData(QByteArray("1\n2003,3,13\n1\n150\n&\n"), store);
    // The short entry in that input has no statistics block and no backslash line, yet it reads as
    // one entry.
    QVERIFY(r.problem.ok());
    QCOMPARE(store.RecordCount, 1);
    QCOMPARE(store.at(0).scores[0], 150);
}

// Blanks and tabs around a value, a plus sign, a minus sign, leading zeros
// and several values on a line read as whole numbers; a value the number
// reader refuses is a text.
void ResultsFileTest::parse_valueForms() {
    results::ResultsStore store(10);
    // Count 1 padded with tabs; the date "+2003 , 003 ,13"; two games with scores -5 and 0300; a
    // backslash and a marker padded with blanks; and nine statistics on one comma-separated line.
    // The block's first value lands in noHeadCount and its ninth in openFrameCount.
    results::ParsedResults r =
        parseResultsData(QByteArray("\t1\t\r\n+2003 , 003 ,13\r\n 2 \r\n-5 \r\n 0300\r\n \\ \r\n"
                                    "1,2,3,4,5,6,7,8,9\r\n & \r\n"),
                         store);
    QVERIFY2(r.problem.ok(), qPrintable(r.problem.detail));
    QCOMPARE(store.RecordCount, 1);
    QCOMPARE(store.at(0).year, 2003);
    QCOMPARE(store.at(0).month, 3);
    QCOMPARE(store.at(0).scores[0], -5);
    QCOMPARE(store.at(0).scores[1], 300);
    QCOMPARE(store.at(0).noHeadCount, int16_t(1));
    QCOMPARE(store.at(0).openFrameCount, 9);

    // A 20-digit score that the number reader refuses is reported as a score line holding text,
    // with the value quoted in the detail.
    r = parseResultsData(QByteArray(" 1 \r\n 2003 \r\n 3 \r\n 13 \r\n 1 \r\n"
                                    " 99999999999999999999 \r\n&\r\n"),
                         store);
    QCOMPARE(r.problem.error, results::ResultsError::Unreadable);
    QCOMPARE(r.problem.line, 6);
    QCOMPARE(r.problem.detail, QStringLiteral("expected a score, found \"99999999999999999999\""));
    // Two values separated only by a blank on the score line are refused as well, unlike values
    // separated by commas.
    r = parseResultsData(QByteArray(" 1 \r\n 2003 \r\n 3 \r\n 13 \r\n 1 \r\n 1 5 \r\n"), store);
    QCOMPARE(r.problem.error, results::ResultsError::Unreadable);
    QCOMPARE(r.problem.line, 6);
}

// ENOENT depends on whether the folder exists: a missing file is NotFound, while a missing folder
// is a path problem. Each other errno row maps to its kind with either folder flag.
void ResultsFileTest::classifyOpenError_data() {
    QTest::addColumn<int>("err");
    QTest::addColumn<bool>("folderExists");
    QTest::addColumn<results::ResultsError>("kind");
    QTest::newRow("missing file") << ENOENT << true << results::ResultsError::NotFound;
    QTest::newRow("missing folder") << ENOENT << false << results::ResultsError::PathOrAccess;
    QTest::newRow("access") << EACCES << true << results::ResultsError::PathOrAccess;
    QTest::newRow("not a folder") << ENOTDIR << false << results::ResultsError::PathOrAccess;
    QTest::newRow("name too long") << ENAMETOOLONG << true << results::ResultsError::InvalidName;
    QTest::newRow("no device") << ENXIO << true << results::ResultsError::DeviceNotAvailable;
    QTest::newRow("no medium") << ENOMEDIUM << true << results::ResultsError::DriveNotReady;
    QTest::newRow("other") << EMFILE << true << results::ResultsError::Unreadable;
}

void ResultsFileTest::classifyOpenError() {
    QFETCH(int, err);
    QFETCH(bool, folderExists);
    QFETCH(results::ResultsError, kind);
    QCOMPARE(results::classifyOpenError(err, folderExists), kind);
}

// Each row names a fixture (empty means no file is written) and the path of the data file. The
// message is the first line the read must show. The empty-fixture rows fail when the file is
// opened: a missing subfolder, the folder itself, a 300-character name and an empty path.
void ResultsFileTest::read_brokenFile_showsMessageAndNothingIsWritten_data() {
    QTest::addColumn<QString>("file");   // fixture name; empty: use `where`
    QTest::addColumn<QString>("where");  // the data file path, relative to the folder
    QTest::addColumn<QString>("message");
    QTest::newRow("marker") << "bad-marker.dat"
                            << "Lanetall.dat" << results::resultsmsg::kMalformed;
    QTest::newRow("cut off") << "cut-off.dat"
                             << "Lanetall.dat" << results::resultsmsg::kUnreadable;
    QTest::newRow("31 games") << "too-many-games.dat"
                              << "Lanetall.dat" << results::resultsmsg::kUnreadable;
    QTest::newRow("missing folder") << ""
                                    << "nowhere/Lanetall.dat" << results::resultsmsg::kPathOrAccess;
    QTest::newRow("folder as file") << ""
                                    << "." << results::resultsmsg::kPathOrAccess;
    QTest::newRow("too long name")
        << "" << QString(300, QLatin1Char('x')) + ".dat" << results::resultsmsg::kInvalidName;
    QTest::newRow("empty name") << ""
                                << "" << results::resultsmsg::kInvalidName;
}

// After a failed read, the file, its backup and the folder listing must stay exactly as they were,
// and neither a registration nor a grid write may go ahead.
void ResultsFileTest::read_brokenFile_showsMessageAndNothingIsWritten() {
    QFETCH(QString, file);
    QFETCH(QString, where);
    QFETCH(QString, message);
    // An empty `where` leaves the data file path as an empty QString.
    const QString dataPath = where.isEmpty() ? QString() : path(where);
    state_->settings.dataFilePath = dataPath;
    const QByteArray backupBytes = fixture(QStringLiteral("one-entry.dat"));
    if (!file.isEmpty()) {
        put(dataPath, fixture(file));
        // A valid backup is placed beside the broken file, so the test can show that the failed
        // read and the refused writes leave it alone.
        put(results::backupPath(dataPath), backupBytes);
    }
    const QStringList before = folderFiles();
    // A store holding entries of another file before the read.
    state_->results.appendRecord(entry(2001, 1, 1, {100}));
    state_->PendingChanges = base::PendingChanges::GridEditsNotWritten;

    // One Ok answer for the single error message the read shows.
    dialogs_.answer(ui::Answer::Ok);
    QCOMPARE(ReadResultsFile(state_->resultsContext(), dialogs_, base::ScreenKind::Records),
             results::LoadOutcome::Failed);
    // The kind's own text, then on a line of its own the file and the reason.
    QCOMPARE(dialogs_.messageTexts().size(), 1);
    const QString shown = dialogs_.messageTexts().first();
    // The first line is the error kind's text. The second line must start with the path and a
    // colon, with the reason after that.
    QCOMPARE(shown.section(QStringLiteral("\r\n"), 0, 0), message);
    QVERIFY2(shown.section(QStringLiteral("\r\n"), 1).startsWith(dataPath + u':'),
             qPrintable(shown));
    QCOMPARE(dialogs_.questions().first().buttons, ui::Buttons::Ok);
    QVERIFY(state_->results.partial);

    // Neither registration nor the grid's write-back writes it over the file.
    dialogs_.clear();
    dialogs_.answer(ui::Answer::Ok);
    dialogs_.answer(ui::Answer::Ok);
    QVERIFY(!confirmRoomForEntry(state_->results, dialogs_));
    QVERIFY(!WriteResultsFile(state_->resultsContext(), dialogs_));
    QCOMPARE(dialogs_.messageTexts().size(), 2);
    for (const QString& text : dialogs_.messageTexts())
        QCOMPARE(text.section(QStringLiteral("\r\n"), 0, 0), results::resultsmsg::kNoAccess);
    // The refused write leaves the pending grid edits marked, so they are not lost.
    QCOMPARE(state_->PendingChanges, base::PendingChanges::GridEditsNotWritten);
    QCOMPARE(folderFiles(), before);
    if (!file.isEmpty()) {
        QCOMPARE(contentsOf(dataPath), fixture(file));
        QCOMPARE(contentsOf(results::backupPath(dataPath)), backupBytes);
    }
}

// -1 queues no answer; the grid row expects one notice with an Ok button only.
void ResultsFileTest::read_missingFile_data() {
    QTest::addColumn<base::ScreenKind>("screen");
    QTest::addColumn<int>("answer");  // -1: not asked
    QTest::addColumn<results::LoadOutcome>("outcome");
    QTest::newRow("sheet, OK") << base::ScreenKind::Sheet << int(ui::Answer::Ok)
                               << results::LoadOutcome::Created;
    QTest::newRow("sheet, Cancel")
        << base::ScreenKind::Sheet << int(ui::Answer::Cancel) << results::LoadOutcome::Failed;
    // Another screen ends its command there, after a notice of where the file
    // is looked for and how results come in.
    QTest::newRow("grid") << base::ScreenKind::Records << -1 << results::LoadOutcome::Stopped;
}

void ResultsFileTest::read_missingFile() {
    QFETCH(base::ScreenKind, screen);
    QFETCH(int, answer);
    QFETCH(results::LoadOutcome, outcome);
    if (answer >= 0) dialogs_.answer(static_cast<ui::Answer>(answer));
    QCOMPARE(ReadResultsFile(state_->resultsContext(), dialogs_, screen), outcome);
    // The grid's notice: a fixed first line, then the data file path, with an Ok button only.
    if (answer < 0) {
        QCOMPARE(dialogs_.questions().size(), 1);
        const auto& q = dialogs_.questions().first();
        QVERIFY2(q.text.startsWith(QStringLiteral("成績データファイルがありません。\r\n") +
                                   state_->settings.dataFilePath),
                 qPrintable(q.text));
        QCOMPARE(q.buttons, ui::Buttons::Ok);
    } else {
        // The sheet asks whether to create the file, with Ok and Cancel and a warning icon.
        QCOMPARE(dialogs_.questions().size(), 1);
        const auto& q = dialogs_.questions().first();
        QCOMPARE(q.text, QStringLiteral("データファイルがありません。新規に作成しますか？"));
        QCOMPARE(q.buttons, ui::Buttons::OkCancel);
        QCOMPARE(q.icon, ui::Icon::Warning);
    }
    // In every row the store ends empty; it is partial unless the outcome is Created. The read
    // never creates the file on disk, even when the outcome is Created.
    QCOMPARE(state_->results.RecordCount, 0);
    QCOMPARE(state_->results.partial, outcome != results::LoadOutcome::Created);
    QVERIFY(!QFile::exists(state_->settings.dataFilePath));
}

void ResultsFileTest::read_missingFileBesideBackup_offersTheBackup_data() {
    QTest::addColumn<base::ScreenKind>("screen");
    QTest::addColumn<int>("answer");
    QTest::addColumn<results::LoadOutcome>("outcome");
    QTest::newRow("sheet, Yes") << base::ScreenKind::Sheet << int(ui::Answer::Yes)
                                << results::LoadOutcome::Loaded;
    QTest::newRow("sheet, No") << base::ScreenKind::Sheet << int(ui::Answer::No)
                               << results::LoadOutcome::Failed;
    QTest::newRow("grid, Yes") << base::ScreenKind::Records << int(ui::Answer::Yes)
                               << results::LoadOutcome::Loaded;
    QTest::newRow("grid, No") << base::ScreenKind::Records << int(ui::Answer::No)
                              << results::LoadOutcome::Stopped;
}

// A backup without its file means the file was lost: the backup is offered,
// never an empty new file that would bury it.
void ResultsFileTest::read_missingFileBesideBackup_offersTheBackup() {
    QFETCH(base::ScreenKind, screen);
    QFETCH(int, answer);
    QFETCH(results::LoadOutcome, outcome);
    const QString file = state_->settings.dataFilePath;
    const QByteArray three = fixture(QStringLiteral("three-entries.dat"));
    // Only the backup exists; the data file itself is missing.
    put(results::backupPath(file), three);
    dialogs_.answer(static_cast<ui::Answer>(answer));

    QCOMPARE(ReadResultsFile(state_->resultsContext(), dialogs_, screen), outcome);
    QCOMPARE(dialogs_.questions().size(), 1);
    const auto& q = dialogs_.questions().first();
    QCOMPARE(q.text,
             QStringLiteral("データファイルがありません。バックアップファイルがあります。\r\n"
                            "バックアップファイルから復元しますか？"));
    QCOMPARE(q.buttons, ui::Buttons::YesNo);
    QCOMPARE(q.icon, ui::Icon::Warning);
    // No is the default, so pressing Enter does not restore.
    QCOMPARE(q.defaultButton, std::optional(ui::Answer::No));
    // The backup itself is never changed, whatever the answer.
    QCOMPARE(contentsOf(results::backupPath(file)), three);
    // A Yes copies the backup into place and loads its three entries. A No leaves no data file and
    // marks the store partial.
    if (outcome == results::LoadOutcome::Loaded) {
        QCOMPARE(contentsOf(file), three);
        QCOMPARE(state_->results.RecordCount, 3);
        QVERIFY(!state_->results.partial);
    } else {
        QVERIFY(!QFile::exists(file));
        QVERIFY(state_->results.partial);
    }
    QCOMPARE(folderFiles(), outcome == results::LoadOutcome::Loaded
                                ? QStringList({"Lanetall.BAK", "Lanetall.dat"})
                                : QStringList{"Lanetall.BAK"});
}

// A write with no data file to replace leaves the existing backup exactly as it was.
void ResultsFileTest::write_newFileBesideBackup_keepsTheBackup() {
    const QString file = state_->settings.dataFilePath;
    put(results::backupPath(file), QByteArray("old backup"));
    state_->results.appendRecord(entry(2003, 3, 13, {150, 200}));
    state_->results.at(0).strikeCount = 3;
    QVERIFY(WriteResultsFile(state_->resultsContext(), dialogs_));
    QCOMPARE(contentsOf(file), fixture(QStringLiteral("one-entry.dat")));
    QCOMPARE(contentsOf(results::backupPath(file)), QByteArray("old backup"));
    QCOMPARE(folderFiles(), QStringList({"Lanetall.BAK", "Lanetall.dat"}));
}

// A file holding only the new-file form reads as Created without any question. The next write
// moves those bytes into the backup.
void ResultsFileTest::read_newFile_isCreatedEmpty() {
    put(state_->settings.dataFilePath, fixture(QStringLiteral("new-file.dat")));
    QCOMPARE(ReadResultsFile(state_->resultsContext(), dialogs_, base::ScreenKind::Sheet),
             results::LoadOutcome::Created);
    QVERIFY(dialogs_.questions().isEmpty());
    QCOMPARE(state_->results.RecordCount, 0);
    QVERIFY(state_->results.appendRecord(entry(2003, 3, 13, {150, 200})));
    QVERIFY(WriteResultsFile(state_->resultsContext(), dialogs_));
    QCOMPARE(contentsOf(results::backupPath(state_->settings.dataFilePath)),
             fixture(QStringLiteral("new-file.dat")));
}

// Capacity 2 against a file of three entries.
void ResultsFileTest::read_overCapacity_warnsKeepsFirstAndRefusesWrite() {
    state_->results.resize(2);
    const QByteArray three = fixture(QStringLiteral("three-entries.dat"));
    put(state_->settings.dataFilePath, three);
    dialogs_.answer(ui::Answer::Ok);
    QCOMPARE(ReadResultsFile(state_->resultsContext(), dialogs_, base::ScreenKind::Records),
             results::LoadOutcome::Loaded);
    QCOMPARE(dialogs_.questions().size(), 1);
    QCOMPARE(dialogs_.questions().first().text,
             QStringLiteral("保存されているデータ数が、指定の最大データ数を超過します。\r\n"
                            "環境設定で[保存成績データ数上限値]の値を変更してください。"));
    QCOMPARE(dialogs_.questions().first().icon, ui::Icon::Critical);
    QCOMPARE(state_->results.RecordCount, 2);
    // The first two entries are kept in file order; the third is dropped.
    QCOMPARE(state_->results.at(1).month, 4);
    // The store is partial because an entry was left out, so it cannot be written back over the
    // file.
    QVERIFY(state_->results.partial);

    dialogs_.clear();
    dialogs_.answer(ui::Answer::Ok);
    // The write is refused with the capacity message, without touching the file or creating a
    // backup.
    QVERIFY(!WriteResultsFile(state_->resultsContext(), dialogs_));
    QCOMPARE(dialogs_.messageTexts(), QStringList{results::resultsmsg::kWriteOverCapacity});
    QCOMPARE(contentsOf(state_->settings.dataFilePath), three);
    QVERIFY(!QFile::exists(results::backupPath(state_->settings.dataFilePath)));
}

void ResultsFileTest::write_overCapacity_isRefusedAndNothingLost() {
    state_->results.resize(2);
    results::ResultsStore& store = state_->results;
    store.appendRecord(entry(2003, 1, 1, {100}));
    store.appendRecord(entry(2003, 1, 2, {110}));
    // Slot 2 exists at capacity 2, because the store has one slot more than MaxData. Setting
    // RecordCount to 3 bypasses appendRecord's refusal and puts the store over capacity.
    store.at(2) = entry(2003, 1, 3, {120});  // the spare slot
    store.RecordCount = 3;
    put(state_->settings.dataFilePath, fixture(QStringLiteral("one-entry.dat")));
    state_->PendingChanges = base::PendingChanges::GridEditsNotWritten;

    dialogs_.answer(ui::Answer::Ok);
    // The write is refused, one Critical question is shown, and the store, the pending changes and
    // the file stay as they were.
    QVERIFY(!WriteResultsFile(state_->resultsContext(), dialogs_));
    QCOMPARE(dialogs_.questions().size(), 1);
    QCOMPARE(dialogs_.questions().first().text,
             QStringLiteral("保存しようとするデータ数が、指定の最大データ数を超過します。\r\n"
                            "環境設定で[保存成績データ数上限値]の値を変更してください。"));
    QCOMPARE(dialogs_.questions().first().icon, ui::Icon::Critical);
    QCOMPARE(store.RecordCount, 3);
    QCOMPARE(state_->PendingChanges, base::PendingChanges::GridEditsNotWritten);
    QCOMPARE(contentsOf(state_->settings.dataFilePath), fixture(QStringLiteral("one-entry.dat")));

    // With one entry fewer it is written whole.
    dialogs_.clear();
    // Removing the third entry brings the count back to capacity. The write succeeds, clears the
    // pending changes, and a capacity-2 store rereads the file without being marked partial.
    QVERIFY(store.removeRecord(2));
    QVERIFY(WriteResultsFile(state_->resultsContext(), dialogs_));
    QCOMPARE(state_->PendingChanges, base::PendingChanges::Nothing);
    results::ResultsStore back(2);
    QVERIFY(readResultsData(state_->settings.dataFilePath, back).problem.ok());
    QCOMPARE(back.RecordCount, 2);
    QVERIFY(!back.partial);
}

// An empty store at capacity 2 passes the room check without a dialog. appendRecord and
// insertRecord fill it, a third append is refused, and only then does the check fail with the
// capacity message.
void ResultsFileTest::roomForEntry_atCapacity_isRefused() {
    results::ResultsStore store(2);
    QVERIFY(confirmRoomForEntry(store, dialogs_));
    QVERIFY(store.appendRecord(entry(2003, 1, 1, {100})));
    QVERIFY(store.insertRecord(0, entry(2002, 1, 1, {90})));
    QCOMPARE(store.at(0).year, 2002);
    QVERIFY(!store.appendRecord(entry(2003, 1, 2, {100})));
    QCOMPARE(store.RecordCount, 2);
    QVERIFY(dialogs_.questions().isEmpty());
    dialogs_.answer(ui::Answer::Ok);
    QVERIFY(!confirmRoomForEntry(store, dialogs_));
    QCOMPARE(dialogs_.messageTexts(), QStringList{results::resultsmsg::kWriteOverCapacity});
}

void ResultsFileTest::resize_leavesEverySlotEmpty_data() {
    QTest::addColumn<int>("maxData");
    QTest::newRow("small") << 3;
    // 32767 is the largest int16_t value.
    QTest::newRow("greatest capacity") << 32767;
}

void ResultsFileTest::resize_leavesEverySlotEmpty() {
    // The slots come from zeroed memory, also after a store that held entries
    // is sized again; a copy keeps its own entries.
    QFETCH(int, maxData);
    results::ResultsStore store(maxData);
    // Fills every slot from 0 to maxData, the spare slot included. With maxData 3, slot 3 gets day
    // 4 and score 103.
    for (int i = 0; i <= maxData; ++i) store.at(i) = entry(2003, 1, 1 + i % 28, {100 + i % 200});
    store.RecordCount = maxData;
    // A copy taken before the resize keeps its own entries.
    const results::ResultsStore copy = store;
    // Resizing to the same capacity must still clear every slot, the spare slot included.
    store.resize(maxData);
    QCOMPARE(store.MaxData(), maxData);
    const auto isEmpty = [](const results::ResultRecord& r) {
        return r.year == 0 && r.month == 0 && r.day == 0 && r.gameCount == 0 &&
               std::all_of(r.scores.begin(), r.scores.end(), [](int s) { return s == 0; }) &&
               r.strikeCount == 0 && r.spareCount == 0 && r.openFrameCount == 0 &&
               r.splitCount == 0 && r.pocketCount == 0 && r.brooklynCount == 0 &&
               r.centerCount == 0 && r.gutterFoulCount == 0 && r.noHeadCount == 0;
    };
    for (int i = 0; i <= maxData; ++i)
        QVERIFY2(isEmpty(store.at(i)), qPrintable(QString::number(i)));
    // The copy still reports the old capacity and holds slot maxData unchanged: with 3, day 1 + 3
    // % 28 = 4 and score 103.
    QCOMPARE(copy.MaxData(), maxData);
    QCOMPARE(copy.at(maxData).day, 1 + maxData % 28);
    QCOMPARE(copy.at(maxData).scores[0], 100 + maxData % 200);
}

// A write puts the new bytes in place, and the file it replaces becomes the backup. The old backup
// is gone, and only the two files remain.
void ResultsFileTest::write_replacesFileAndKeepsOneBackup() {
    const QString file = state_->settings.dataFilePath;
    put(file, fixture(QStringLiteral("three-entries.dat")));
    put(results::backupPath(file), QByteArray("old backup"));
    state_->results.appendRecord(entry(2003, 3, 13, {150, 200}));
    state_->results.at(0).strikeCount = 3;
    state_->PendingChanges = base::PendingChanges::SheetNotRegistered;

    QVERIFY(WriteResultsFile(state_->resultsContext(), dialogs_));
    QVERIFY(dialogs_.questions().isEmpty());
    QCOMPARE(state_->PendingChanges, base::PendingChanges::Nothing);
    QCOMPARE(contentsOf(file), fixture(QStringLiteral("one-entry.dat")));
    QCOMPARE(contentsOf(path(QStringLiteral("Lanetall.BAK"))),
             fixture(QStringLiteral("three-entries.dat")));
    QCOMPARE(folderFiles(), QStringList({"Lanetall.BAK", "Lanetall.dat"}));

    // A first write, with no file yet, makes no backup.
    QFile::remove(file);
    QFile::remove(results::backupPath(file));
    QVERIFY(WriteResultsFile(state_->resultsContext(), dialogs_));
    QCOMPARE(folderFiles(), QStringList({"Lanetall.dat"}));
}

// The permissions set on the data file must carry over to the file that replaces it.
void ResultsFileTest::write_keepsThePermissionsOfTheFileItReplaces() {
    const QString file = state_->settings.dataFilePath;
    put(file, fixture(QStringLiteral("three-entries.dat")));
    // Group write and other read are set so that the check shows more than the default permissions
    // surviving.
    const QFile::Permissions shared = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                      QFile::WriteGroup | QFile::ReadOther;
    QVERIFY(QFile::setPermissions(file, shared));
    state_->results.appendRecord(entry(2003, 3, 13, {150}));

    QVERIFY(WriteResultsFile(state_->resultsContext(), dialogs_));
    QVERIFY(contentsOf(file) != fixture(QStringLiteral("three-entries.dat")));
    // The owner, group and other bits (the "user" bits say what we may do).
    const QFile::Permissions userBits = QFile::ReadUser | QFile::WriteUser | QFile::ExeUser;
    // With the per-user bits masked out, the owner, group and other bits must equal exactly those
    // set before the write.
    QCOMPARE(QFile::permissions(file) & ~userBits, shared);
}

// The four steps of a save that can be made to fail, one per row.
void ResultsFileTest::write_failingStep_leavesFileAndBackup_data() {
    QTest::addColumn<results::SaveStep>("step");
    QTest::newRow("temporary file") << results::SaveStep::WriteTemporary;
    QTest::newRow("old backup aside") << results::SaveStep::SetBackupAside;
    QTest::newRow("old file to backup") << results::SaveStep::MakeBackup;
    QTest::newRow("new file into place") << results::SaveStep::MoveIntoPlace;
}

void ResultsFileTest::write_failingStep_leavesFileAndBackup() {
    QFETCH(results::SaveStep, step);
    const QString file = state_->settings.dataFilePath;
    put(file, fixture(QStringLiteral("three-entries.dat")));
    put(results::backupPath(file), QByteArray("old backup"));
    const QStringList before = folderFiles();
    results::ResultsStore store(10);
    store.appendRecord(entry(2003, 3, 13, {150, 200}));

    // The gate returns false only for the row's step, so the save fails at that step and at no
    // other.
    const results::ResultsError error =
        WriteResultsFile(file, store, [step](results::SaveStep s) { return s != step; });
    // A failure at any step gives NoAccess and leaves the file, the backup and the folder listing
    // as they were before, with no temporary or aside file left.
    QCOMPARE(error, results::ResultsError::NoAccess);
    QCOMPARE(contentsOf(file), fixture(QStringLiteral("three-entries.dat")));
    QCOMPARE(contentsOf(results::backupPath(file)), QByteArray("old backup"));
    QCOMPARE(folderFiles(), before);
}

// The folder "gone" does not exist, so the save fails when it creates its temporary file. The
// message gives the NoAccess text, the path, and the reason with the system error text.
void ResultsFileTest::write_unwritableFolder_showsAccessMessage() {
    state_->settings.dataFilePath = path(QStringLiteral("gone/Lanetall.dat"));
    state_->results.appendRecord(entry(2003, 3, 13, {150}));
    state_->PendingChanges = base::PendingChanges::SheetNotRegistered;
    dialogs_.answer(ui::Answer::Ok);
    QVERIFY(!WriteResultsFile(state_->resultsContext(), dialogs_));
    QCOMPARE(
        dialogs_.messageTexts(),
        QStringList{QStringLiteral("データファイルにアクセスできません。\r\n") +
                    state_->settings.dataFilePath +
                    QStringLiteral(": cannot create a temporary file: No such file or directory")});
    QCOMPARE(dialogs_.questions().first().buttons, ui::Buttons::Ok);
    // After the failure the pending changes and the store's entry are left as they were.
    QCOMPARE(state_->PendingChanges, base::PendingChanges::SheetNotRegistered);
    QCOMPARE(state_->results.RecordCount, 1);
}

// A count of 31 games is refused with NoAccess before anything is written; the old file stays and
// no temporary or backup file appears.
void ResultsFileTest::write_entryOfTooManyGames_isRefused() {
    const QString file = state_->settings.dataFilePath;
    put(file, fixture(QStringLiteral("one-entry.dat")));
    results::ResultsStore store(10);
    results::ResultRecord r = entry(2003, 3, 13, {150});
    r.gameCount = 31;
    store.appendRecord(r);
    QCOMPARE(WriteResultsFile(file, store), results::ResultsError::NoAccess);
    QCOMPARE(contentsOf(file), fixture(QStringLiteral("one-entry.dat")));
    QCOMPARE(folderFiles(), QStringList{QStringLiteral("Lanetall.dat")});
}

// The restore acts on the backup of the file in use, here Club.dat, and leaves the default
// Lanetall files alone.
void ResultsFileTest::restore_putsBackTheBackupOfTheFileInUse() {
    state_->settings.dataFilePath = path(QStringLiteral("Club.dat"));
    put(path(QStringLiteral("Club.dat")), QByteArray("current"));
    put(path(QStringLiteral("Lanetall.dat")), QByteArray("default current"));
    put(path(QStringLiteral("Lanetall.BAK")), QByteArray("default backup"));
    // The backup as a write leaves it.
    results::ResultsStore store(10);
    store.appendRecord(entry(2003, 3, 13, {150, 200}));
    store.at(0).strikeCount = 3;
    // A real write moves "current" into Club.BAK and writes the entry to Club.dat.
    QCOMPARE(WriteResultsFile(path(QStringLiteral("Club.dat")), store),
             results::ResultsError::None);
    QCOMPARE(contentsOf(path(QStringLiteral("Club.BAK"))), QByteArray("current"));

    dialogs_.answer(ui::Answer::Yes);
    // After a Yes, Club.dat holds the backup's bytes again, "current", and Club.BAK is left in
    // place unchanged.
    QVERIFY(RestoreBackup(state_->resultsContext(), dialogs_));
    QCOMPARE(dialogs_.questions().size(), 1);
    QCOMPARE(dialogs_.questions().first().text,
             QStringLiteral("バックアップしてあるデータファイルを復元します。"));
    QCOMPARE(dialogs_.questions().first().buttons, ui::Buttons::YesNo);
    QCOMPARE(dialogs_.questions().first().icon, ui::Icon::None);
    // Restoring overwrites the file: Enter keeps it.
    QCOMPARE(dialogs_.questions().first().defaultButton, std::optional(ui::Answer::No));
    QCOMPARE(contentsOf(path(QStringLiteral("Club.dat"))), QByteArray("current"));
    QCOMPARE(contentsOf(path(QStringLiteral("Club.BAK"))), QByteArray("current"));
    QCOMPARE(contentsOf(path(QStringLiteral("Lanetall.dat"))), QByteArray("default current"));
    QCOMPARE(folderFiles(), QStringList({"Club.BAK", "Club.dat", "Lanetall.BAK", "Lanetall.dat"}));
}

// The backup is found under an extension written in another case than the ".BAK" that writes
// produce.
void ResultsFileTest::restore_findsBackupInOtherCase() {
    put(state_->settings.dataFilePath, QByteArray("current"));
    put(path(QStringLiteral("Lanetall.Bak")), QByteArray("older backup"));
    dialogs_.answer(ui::Answer::Yes);
    QVERIFY(RestoreBackup(state_->resultsContext(), dialogs_));
    QCOMPARE(contentsOf(state_->settings.dataFilePath), QByteArray("older backup"));
}

// With no backup, the question is still asked and answered Yes, yet the restore returns false and
// the file stays as it was.
void ResultsFileTest::restore_withoutBackupOrAnswerNo_changesNothing() {
    put(state_->settings.dataFilePath, QByteArray("current"));
    dialogs_.answer(ui::Answer::Yes);
    QVERIFY(!RestoreBackup(state_->resultsContext(), dialogs_));
    QCOMPARE(dialogs_.questions().size(), 1);  // only the question
    QCOMPARE(contentsOf(state_->settings.dataFilePath), QByteArray("current"));

    put(results::backupPath(state_->settings.dataFilePath), QByteArray("backup"));
    dialogs_.clear();
    // With a backup present, a No also changes nothing.
    dialogs_.answer(ui::Answer::No);
    QVERIFY(!RestoreBackup(state_->resultsContext(), dialogs_));
    QCOMPARE(contentsOf(state_->settings.dataFilePath), QByteArray("current"));
}

// Each of the two gated steps of a restore is made to fail in turn. Every time, the file, the
// backup and the listing must match the state before the loop.
void ResultsFileTest::restore_failingStep_changesNothing() {
    const QString file = state_->settings.dataFilePath;
    put(file, QByteArray("current"));
    put(results::backupPath(file), QByteArray("backup"));
    const QStringList before = folderFiles();
    for (results::SaveStep step :
         {results::SaveStep::WriteTemporary, results::SaveStep::MoveIntoPlace}) {
        QCOMPARE(
            results::restoreResultsBackup(file, [step](results::SaveStep s) { return s != step; }),
            results::ResultsError::NoAccess);
        QCOMPARE(contentsOf(file), QByteArray("current"));
        QCOMPARE(contentsOf(results::backupPath(file)), QByteArray("backup"));
        QCOMPARE(folderFiles(), before);
    }
}

// The data directory is cleared while the data file path stays set and a backup exists.
void ResultsFileTest::noDataDirectory_readsWritesAndRestoresNothing() {
    const QString message = QStringLiteral(
        "データディレクトリが設定されていません。\r\n"
        "環境設定でデータディレクトリを設定してください。");
    state_->settings.dataDirectory.clear();
    put(results::backupPath(state_->settings.dataFilePath), QByteArray("backup"));
    const QStringList before = folderFiles();

    // Each of the four calls below shows only the message about the data directory: the sheet read
    // fails, and the grid read stops its command.
    QCOMPARE(ReadResultsFile(state_->resultsContext(), dialogs_, base::ScreenKind::Sheet),
             results::LoadOutcome::Failed);
    QCOMPARE(ReadResultsFile(state_->resultsContext(), dialogs_, base::ScreenKind::Records),
             results::LoadOutcome::Stopped);
    state_->results.appendRecord(entry(2003, 3, 13, {150}));
    QVERIFY(!WriteResultsFile(state_->resultsContext(), dialogs_));
    QVERIFY(!RestoreBackup(state_->resultsContext(), dialogs_));

    // Neither the restore question nor the new-file question is asked.
    QCOMPARE(dialogs_.messageTexts(), QStringList(4, message));
    QCOMPARE(dialogs_.unansweredCount(), 0);
    QCOMPARE(folderFiles(), before);
}

// Runs the tests under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(ResultsFileTest)
#include "tst_resultsfile.moc"
