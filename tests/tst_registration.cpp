/*
 * Checks how a score sheet's games are registered into the results data file, and how edited
 * records are written back to it. The pure rules are checked first: where an entry may be
 * inserted, the rows offered for choosing, which role a screen and its pending changes select, and
 * the exact text of a question. The rest runs RegisterSheetGames against a real file in a fresh
 * temporary directory. init rebuilds settings, app state and ScriptedDialogs for every test
 * function. writeFile puts known entries on disk, setSheet fills the sheet, registration builds
 * the Registration under test with an optional insert chooser, and readBack reads the file into a
 * fresh store. Write failures, failing post-replace steps and a foreign folder lock are forced
 * through a file size limit, the safefile step check and a second process.
 */
#include <sys/resource.h>
#include <unistd.h>

#include <QFile>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>
#include <memory>

#include "OtherLockHolder.h"
#include "ResultsFixtures.h"
#include "ScriptedDialogs.h"
#include "app/AppState.h"
#include "app/SettingsStore.h"
#include "base/FolderLock.h"
#include "base/SafeFile.h"
#include "results/InsertChoice.h"
#include "results/Registration.h"
#include "results/ResultsFile.h"

// Qt Test can carry a type in a data column only after it is declared as a metatype, so addColumn
// and QFETCH work for these enums.
Q_DECLARE_METATYPE(base::ScreenKind)
Q_DECLARE_METATYPE(results::RegistrationRole)
Q_DECLARE_METATYPE(ui::Answer)

namespace {

// Files larger than `bytes` cannot be written while it lives (the signal the
// kernel would send is ignored, so the write fails instead).
class FileSizeLimit {
  public:
    // The handler is replaced before the limit is lowered. A write past the soft limit then fails
    // with EFBIG ("File too large") instead of SIGXFSZ ending the whole test process.
    explicit FileSizeLimit(rlim_t bytes) {
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        // The old limits are kept in full so the destructor can put them back unchanged.
        getrlimit(RLIMIT_FSIZE, &previous_);
        rlimit limit = previous_;
        // Only the soft limit is lowered; the hard limit is copied through from the saved value.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // The limit is restored before the handler. No write can then meet the small limit while the
    // default SIGXFSZ action is back in force.
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousHandler_);
    }

  private:
    // Limits in force before construction, restored on destruction.
    rlimit previous_{};
    // Whatever std::signal returned for SIGXFSZ, handed back to std::signal on destruction.
    void (*previousHandler_)(int) = nullptr;
};

}  // namespace

// Lets QList<Entry> be a data column. Each Entry is year, month, day and a list of game scores.
Q_DECLARE_METATYPE(QList<Entry>)

Q_DECLARE_METATYPE(base::safefile::Step)

class RegistrationTest : public QObject {
    Q_OBJECT
  private slots:
    // Qt Test runs this slot before every test function and before each data row.
    void init();

    void findInsertRange_data();
    void findInsertRange();
    void insertRows_showEntriesFromInsertPosition();
    void insertRows_averageCutToTwoDecimals_data();
    void insertRows_averageCutToTwoDecimals();
    void roleFor_data();
    void roleFor();
    void lastGameQuestion_text();

    void registerLaterDate_appendsAfterConfirmation();
    void confirmCancel_writesNothingAndMakesNoBackup();
    void sameDayOrEarlier_asksForPosition_data();
    void sameDayOrEarlier_asksForPosition();
    void insertAtChosenRow_movesLaterEntriesUp();
    void chooserPastEnd_isNoChoice();
    void missingFile_createdWithOneEntryWithoutConfirmation();
    void missingFile_cancelled_writesNothing();
    void moreThan30Games_refusedWithNothingWritten();
    void noGames_warnsAndWritesNothing();
    void atCapacity_refusedAndNothingDropped();
    void partialStore_neverWritten();
    void writeFailure_keepsFileStoreAndPendingChanges();
    void failedStepAfterReplace_isWrittenWithWarning_data();
    void failedStepAfterReplace_isWrittenWithWarning();
    void anotherWriterHoldsTheFolder_nothingReadOrWritten();
    void lockFileLeftBehind_keepsNobodyOut_data();
    void lockFileLeftBehind_keepsNobodyOut();
    void writeBack_asksUpdateThenWrites_data();
    void writeBack_asksUpdateThenWrites();
    void nothingPendingOnOtherScreen_writesNothing();
    void noDataDirectory_saysSoAndWritesNothing_data();
    void noDataDirectory_saysSoAndWritesNothing();

  private:
    // Writes the entries through the real writer, so every test reads a file in the production
    // format.
    void writeFile(const QList<Entry>& entries);
    void setSheet(int year, int month, int day, const QList<int>& totals);
    results::ResultsStore readBack() const;
    // The chooser is called when an entry needs a position among existing ones. An empty one is
    // passed when a test expects no such choice.
    results::Registration registration(results::Registration::InsertChooser chooser = {});
    QString path() const { return state_->settings.dataFilePath; }

    // Declared first, so it is destroyed after the settings and state that refer to paths inside
    // it.
    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<app::SettingsStore> settings_;
    std::unique_ptr<app::AppState> state_;
    std::unique_ptr<ScriptedDialogs> dialogs_;
    // Counts how often an insert chooser lambda ran, so tests can prove it was or was not
    // consulted.
    int chooserCalls_ = 0;
    // Last range handed to a chooser lambda, compared against the expected InsertPosition.
    results::InsertRange chooserRange_;
};

// Each test function gets a fresh temporary directory. Files, backups and lock files from one test
// cannot affect the next.
void RegistrationTest::init() {
    dir_ = std::make_unique<QTemporaryDir>();
    settings_ = std::make_unique<app::SettingsStore>(dir_->filePath("settings.ini"));
    state_ = std::make_unique<app::AppState>(*settings_);
    dialogs_ = std::make_unique<ScriptedDialogs>();
    state_->settings.dataDirectory = dir_->path();
    state_->settings.dataFilePath = dir_->filePath("Lanetall.dat");
    // Room for 1000 entries; the capacity tests shrink this to 3 so the limit is reached with a
    // small file.
    state_->results.resize(1000);
    // By default the sheet's games are what is pending, so RegisterSheetGames on the Sheet screen
    // registers them.
    state_->PendingChanges = base::PendingChanges::SheetNotRegistered;
    chooserCalls_ = 0;
    chooserRange_ = {};
}

void RegistrationTest::writeFile(const QList<Entry>& entries) {
    // On failure QCOMPARE returns only from this helper, so the calling test goes on but is
    // already marked failed.
    QCOMPARE(WriteResultsFile(path(), storeOf(entries)), results::ResultsError::None);
    // Any backup the write made is removed. A backup seen later then proves the registration under
    // test made it, and its absence proves it did not.
    QFile::remove(results::backupPath(path()));
}

// The sheet's games carry their totals in the tenth frame's running score.
void RegistrationTest::setSheet(int year, int month, int day, const QList<int>& totals) {
    sheet::SheetModel& sheet = state_->sheet;
    sheet.SheetDate = {year, month, static_cast<int16_t>(day)};
    // The current and highest game both equal the number of totals, so the sheet looks as if its
    // last game is shown.
    sheet.currentGame = static_cast<int>(totals.size());
    sheet.highestGame = static_cast<int16_t>(totals.size());
    // Games are numbered from 1 and frameScore from 0, so index 9 is the tenth frame of game g.
    for (int g = 1; g <= totals.size(); ++g)
        sheet.game(g).frameScore[9] = static_cast<int16_t>(totals.at(g - 1));
}

// The read's result is ignored; callers that need the read status call readResultsData themselves.
results::ResultsStore RegistrationTest::readBack() const {
    results::ResultsStore store(1000);
    readResultsData(path(), store);
    return store;
}

results::Registration RegistrationTest::registration(results::Registration::InsertChooser chooser) {
    return results::Registration(state_->resultsContext(), *dialogs_, std::move(chooser));
}

// --- Rules ---------------------------------------------------------------------

void RegistrationTest::findInsertRange_data() {
    // Each row gives a store, a target year and month, and the expected InsertPosition and
    // SameMonthEnd.
    QTest::addColumn<QList<Entry>>("entries");
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("monthEnd");
    const QList<Entry> three = {{2002, 10, 5, {}}, {2003, 1, 10, {}}, {2003, 12, 20, {}}};
    QTest::newRow("first entry after the year") << three << 2002 << 12 << 1 << 1;
    QTest::newRow("month with entries") << mayJuneEntries() << 2003 << 5 << 7 << 10;
    QTest::newRow("month without entries") << mayJuneEntries() << 2003 << 4 << 6 << 7;
    QTest::newRow("year without entries") << three << 2001 << 6 << 0 << 0;
    QTest::newRow("before every month of the year") << three << 2003 << 1 << 1 << 2;
    // After the last of three entries both values are 3, the entry count, so the entry is
    // appended. The empty store gives 0 and 0 the same way.
    QTest::newRow("after the last entry") << three << 2004 << 1 << 3 << 3;
    QTest::newRow("empty store") << QList<Entry>{} << 2003 << 5 << 0 << 0;
}

void RegistrationTest::findInsertRange() {
    QFETCH(QList<Entry>, entries);
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, position);
    QFETCH(int, monthEnd);
    // findInsertRange is pure: it reads only the store and the date, with no file and no dialogs.
    const results::InsertRange range = results::findInsertRange(storeOf(entries), year, month);
    QCOMPARE(range.InsertPosition, position);
    QCOMPARE(range.SameMonthEnd, monthEnd);
}

void RegistrationTest::insertRows_showEntriesFromInsertPosition() {
    const results::ResultsStore store = storeOf(mayJuneEntries());
    const results::InsertRange range = results::findInsertRange(store, 2003, 5);
    // The row count is not just the span. The range {7, 10} yields 10 rows, while {0, 12} yields
    // 13.
    QCOMPARE(insertDataRowCount(range), 10);
    QCOMPARE(results::insertDataRowCount({0, 12}), 13);
    for (int r = 0; r < 5; ++r)
        QCOMPARE(insertRowTexts(store, range, r).at(0), QString::number(7 + r));
    // Row 1 is the entry at index 8: number, year, month, day, game count, average, then three
    // score columns. Numeric columns other than the entry number and scores carry a trailing
    // space.
    QCOMPARE(insertRowTexts(store, range, 1),
             QStringList({"8", "2003 ", "5 ", "9 ", "1 ", "158.00 ", "158", "", ""}));
    // Row 5 lies at index 12, one past the last of the 12 entries. It shows kInsertColumns, and it
    // is the row that appends.
    QCOMPARE(insertRowTexts(store, range, 5), QStringList(QList<QString>(results::kInsertColumns)));
    // The row just below the last entry takes an entry; the rows below it do not.
    QVERIFY(isInsertRowSelectable(store, range, 0));
    QVERIFY(isInsertRowSelectable(store, range, 5));
    QVERIFY(!isInsertRowSelectable(store, range, 6));
    QVERIFY(!isInsertRowSelectable(store, range, 9));
    QVERIFY(!isInsertRowSelectable(store, range, 10));
    // Row r maps to index InsertPosition + r, so row 1 with InsertPosition 7 gives 8.
    QCOMPARE(insertIndexForRow(range, 1), 8);
}

void RegistrationTest::insertRows_averageCutToTwoDecimals_data() {
    QTest::addColumn<QList<int>>("scores");
    // The first four texts are number, year, month and day; mid(4) drops them before comparison.
    QTest::addColumn<QStringList>("columns");  // game count, average, scores 1 to 3
    QTest::newRow("151.00") << QList<int>{150, 151, 152}
                            << QStringList{"3 ", "151.00 ", "150", "151", "152"};
    QTest::newRow("100.50") << QList<int>{100, 101}
                            << QStringList{"2 ", "100.50 ", "100", "101", ""};
    QTest::newRow("100.33") << QList<int>{100, 100, 101}
                            << QStringList{"3 ", "100.33 ", "100", "100", "101"};
    // 302 / 3 is 100.666..., shown as 100.66: the average is cut, not rounded to 100.67.
    QTest::newRow("100.66") << QList<int>{100, 100, 102}
                            << QStringList{"3 ", "100.66 ", "100", "100", "102"};
    // Four games average 500 / 4 = 125.00, but only three score columns exist, so the fourth score
    // is not shown.
    QTest::newRow("four games") << QList<int>{200, 100, 100, 100}
                                << QStringList{"4 ", "125.00 ", "200", "100", "100"};
    // With no games the average is left blank rather than showing a division by zero.
    QTest::newRow("no games") << QList<int>{} << QStringList{"0 ", "", "", "", ""};
}

void RegistrationTest::insertRows_averageCutToTwoDecimals() {
    QFETCH(QList<int>, scores);
    QFETCH(QStringList, columns);
    const results::ResultsStore store = storeOf({{2003, 3, 13, scores}});
    QCOMPARE(insertRowTexts(store, {0, 1}, 0).mid(4), columns);
}

void RegistrationTest::roleFor_data() {
    QTest::addColumn<base::ScreenKind>("screen");
    // Pending is the raw PendingChanges value: 0 nothing, 1 sheet games, 2 grid edits, 3 both.
    QTest::addColumn<int>("pending");
    QTest::addColumn<results::RegistrationRole>("role");
    using R = results::RegistrationRole;
    // The Sheet screen always registers the sheet and Records always writes back. Other screens
    // choose by what is pending, grid edits first.
    QTest::newRow("sheet") << base::ScreenKind::Sheet << 0 << R::RegisterSheet;
    QTest::newRow("sheet, grid edits") << base::ScreenKind::Sheet << 2 << R::RegisterSheet;
    QTest::newRow("records") << base::ScreenKind::Records << 0 << R::WriteBack;
    QTest::newRow("records, sheet games") << base::ScreenKind::Records << 1 << R::WriteBack;
    QTest::newRow("graph, sheet games") << base::ScreenKind::MovingAverage << 1 << R::RegisterSheet;
    QTest::newRow("preview, sheet games") << base::ScreenKind::Preview << 1 << R::RegisterSheet;
    QTest::newRow("none, sheet games") << base::ScreenKind::None << 1 << R::RegisterSheet;
    QTest::newRow("none, grid edits") << base::ScreenKind::None << 2 << R::WriteBack;
    // Both pending: the grid's edits are written first.
    QTest::newRow("none, both") << base::ScreenKind::None << 3 << R::WriteBack;
    QTest::newRow("graph, both") << base::ScreenKind::MovingAverage << 3 << R::WriteBack;
    QTest::newRow("sheet, both") << base::ScreenKind::Sheet << 3 << R::RegisterSheet;
    QTest::newRow("none, nothing") << base::ScreenKind::None << 0 << R::Nothing;
    QTest::newRow("graph, nothing") << base::ScreenKind::Analysis1 << 0 << R::Nothing;
}

void RegistrationTest::roleFor() {
    QFETCH(base::ScreenKind, screen);
    QFETCH(int, pending);
    QFETCH(results::RegistrationRole, role);
    // The raw int is cast back so the data rows can list plain numbers.
    QCOMPARE(results::roleFor(screen, static_cast<base::PendingChanges>(pending)), role);
}

void RegistrationTest::lastGameQuestion_text() {
    // The exact text is compared, with its full-width spaces and CRLF line breaks, and the game
    // number inserted after "は ".
    QCOMPARE(sheet::registrationLastGameQuestion(2),
             QStringLiteral("スコアシートの最後のゲーム番号は 2ですか？　\r\n"
                            "もし違う場合は最後のゲームを表示した状態にしてください。\r\n"
                            "このままデータ登録を行いますか　？"));
}

// --- Registering ---------------------------------------------------------------

void RegistrationTest::registerLaterDate_appendsAfterConfirmation() {
    // The sheet date 2003-04-02 is after the last entry, so it is appended with no position to
    // choose.
    writeFile({{2003, 3, 13, {150}}, {2003, 4, 1, {100, 101}}});
    setSheet(2003, 4, 2, {185, 201});
    // The mark in the first cell is what makes the added entry's strikeCount 1.
    state_->sheet.game(1).MarkCell[0] = QStringLiteral("l");
    // A tenth frame played to its end: no question about unfinished games.
    state_->sheet.game(1).MarkCell[18] = QStringLiteral("9");
    state_->sheet.game(1).MarkCell[19] = QStringLiteral("-");
    // One queued answer: OK for the single registration confirmation.
    dialogs_->answer(ui::Answer::Ok);

    QCOMPARE(registration().RegisterSheetGames(base::ScreenKind::Sheet),
             results::RegistrationOutcome::Written);

    QCOMPARE(dialogs_->questions().size(), 1);
    const auto& q = dialogs_->questions().first();
    QCOMPARE(q.text, QStringLiteral("データファイルを登録します。"));
    QCOMPARE(q.title, QStringLiteral("登録確認"));
    QCOMPARE(q.buttons, ui::Buttons::OkCancel);
    QCOMPARE(q.icon, ui::Icon::None);
    const results::ResultsStore file = readBack();
    // Two entries plus the appended one; the new entry is last at index 2.
    QCOMPARE(file.RecordCount, 3);
    const results::ResultRecord& added = file.at(2);
    QCOMPARE(added.year, 2003);
    QCOMPARE(added.month, 4);
    QCOMPARE(added.day, 2);
    QCOMPARE(added.gameCount, int16_t(2));
    QCOMPARE(added.scores[0], 185);
    QCOMPARE(added.scores[1], 201);
    QCOMPARE(added.strikeCount, 1);
    // A successful write clears what was pending.
    QCOMPARE(state_->PendingChanges, base::PendingChanges::Nothing);
    // A backup of the previous file exists only because a write took place.
    QVERIFY(QFile::exists(results::backupPath(path())));
}

void RegistrationTest::confirmCancel_writesNothingAndMakesNoBackup() {
    writeFile({{2003, 3, 13, {150}}});
    const QByteArray before = bytesOf(path());
    setSheet(2004, 1, 5, {150});
    // Cancel at the confirmation stops the registration before any file work.
    dialogs_->answer(ui::Answer::Cancel);

    results::Registration r = registration();
    QCOMPARE(r.RegisterSheetGames(base::ScreenKind::Sheet),
             results::RegistrationOutcome::Cancelled);

    // Besides the outcome, the Registration object records the cancellation on itself.
    QVERIFY(r.RegistrationCancelled);
    QCOMPARE(bytesOf(path()), before);
    QVERIFY(!QFile::exists(results::backupPath(path())));
    // Nothing was written, so the sheet is still waiting to be registered.
    QCOMPARE(state_->PendingChanges, base::PendingChanges::SheetNotRegistered);
}

void RegistrationTest::sameDayOrEarlier_asksForPosition_data() {
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");
    QTest::addColumn<int>("position");
    // Same day as the last entry, 2003-12-20: the chooser is asked with InsertPosition 2, not
    // offered an append.
    QTest::newRow("same day") << 2003 << 12 << 20 << 2;
    QTest::newRow("earlier in the year") << 2003 << 6 << 1 << 2;
    QTest::newRow("earlier year") << 2002 << 12 << 1 << 1;
}

void RegistrationTest::sameDayOrEarlier_asksForPosition() {
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, day);
    QFETCH(int, position);
    writeFile({{2002, 10, 5, {150}}, {2003, 1, 10, {151}}, {2003, 12, 20, {152}}});
    const QByteArray before = bytesOf(path());
    setSheet(year, month, day, {170});
    // An empty optional from the chooser means the user chose no row.
    results::Registration r =
        registration([this](const results::ResultsStore&, const results::InsertRange& range) {
            ++chooserCalls_;
            chooserRange_ = range;
            return std::optional<int>();
        });

    QCOMPARE(r.RegisterSheetGames(base::ScreenKind::Sheet),
             results::RegistrationOutcome::Cancelled);

    // The chooser is consulted exactly once, and no OK/Cancel question is asked on this path.
    QCOMPARE(chooserCalls_, 1);
    QCOMPARE(chooserRange_.InsertPosition, position);
    QVERIFY(r.RegistrationCancelled);
    QVERIFY(dialogs_->questions().isEmpty());
    QCOMPARE(bytesOf(path()), before);
    QVERIFY(!QFile::exists(results::backupPath(path())));
}

void RegistrationTest::insertAtChosenRow_movesLaterEntriesUp() {
    writeFile(mayJuneEntries());
    setSheet(2003, 5, 20, {199, 188});
    results::Registration r =
        registration([this](const results::ResultsStore&, const results::InsertRange& range) {
            chooserRange_ = range;
            // Row 1 of range {7, 10} maps to index 8, so the new entry lands between old entries 7
            // and 8.
            return std::optional<int>(insertIndexForRow(range, 1));
        });

    QCOMPARE(r.RegisterSheetGames(base::ScreenKind::Sheet), results::RegistrationOutcome::Written);

    QCOMPARE(chooserRange_, (results::InsertRange{7, 10}));
    // The chosen index and the month's end are kept on the Registration after the write.
    QCOMPARE(r.InsertPosition, 8);
    QCOMPARE(r.SameMonthEnd, 10);
    const results::ResultsStore file = readBack();
    QCOMPARE(file.RecordCount, 13);
    QCOMPARE(file.at(8).day, 20);
    QCOMPARE(file.at(8).scores[1], 188);
    const QList<Entry> old = mayJuneEntries();
    // Old entries 0 to 7 keep their index, and entries 8 to 11 move up one, to 9 to 12.
    for (int i = 0; i < 12; ++i) {
        const int at = i < 8 ? i : i + 1;
        QCOMPARE(file.at(at).day, old.at(i).day);
        QCOMPARE(file.at(at).scores[0], old.at(i).scores.first());
    }
    // Choosing a row counts as consent: no further confirmation is asked.
    QVERIFY(dialogs_->questions().isEmpty());
}

void RegistrationTest::chooserPastEnd_isNoChoice() {
    writeFile({{2003, 5, 2, {150}}});
    const QByteArray before = bytesOf(path());
    setSheet(2003, 5, 2, {170});
    results::Registration r =
        registration([](const results::ResultsStore& store, const results::InsertRange&) {
            // With one entry this returns 2, past the append index 1. It is handled like no
            // choice, and the file stays byte for byte the same.
            return std::optional<int>(store.RecordCount + 1);
        });
    QCOMPARE(r.RegisterSheetGames(base::ScreenKind::Sheet),
             results::RegistrationOutcome::Cancelled);
    QCOMPARE(bytesOf(path()), before);
}

void RegistrationTest::missingFile_createdWithOneEntryWithoutConfirmation() {
    setSheet(2003, 3, 14, {120, 130});
    // The single OK answers the create-new-file question; no separate registration confirmation
    // follows.
    dialogs_->answer(ui::Answer::Ok);

    QCOMPARE(registration().RegisterSheetGames(base::ScreenKind::Sheet),
             results::RegistrationOutcome::Written);

    QCOMPARE(dialogs_->messageTexts(),
             QStringList{QStringLiteral("データファイルがありません。新規に作成しますか？")});
    const results::ResultsStore file = readBack();
    QCOMPARE(file.RecordCount, 1);
    QCOMPARE(file.at(0).gameCount, int16_t(2));
    QCOMPARE(file.at(0).scores[1], 130);
    QCOMPARE(state_->PendingChanges, base::PendingChanges::Nothing);
}

void RegistrationTest::missingFile_cancelled_writesNothing() {
    setSheet(2003, 3, 14, {120});
    // Declining to create the file fails the registration, and no file is made.
    dialogs_->answer(ui::Answer::Cancel);
    QCOMPARE(registration().RegisterSheetGames(base::ScreenKind::Sheet),
             results::RegistrationOutcome::Failed);
    QVERIFY(!QFile::exists(path()));
    QCOMPARE(state_->PendingChanges, base::PendingChanges::SheetNotRegistered);
}

void RegistrationTest::moreThan30Games_refusedWithNothingWritten() {
    writeFile({{2003, 3, 13, {150}}});
    const QByteArray before = bytesOf(path());
    // 31 games is one over the limit of 30 per sheet.
    setSheet(2004, 1, 1, QList<int>(31, 150));
    dialogs_->answer(ui::Answer::Ok);

    QCOMPARE(registration().RegisterSheetGames(base::ScreenKind::Sheet),
             results::RegistrationOutcome::Refused);

    QCOMPARE(dialogs_->questions().size(), 1);
    QCOMPARE(
        dialogs_->questions().first().text,
        QStringLiteral("登録できるのは1枚のシートにつき30ゲームまでです。\r\n"
                       "このシートには31ゲームあります。30ゲーム以下にしてから登録してください。"));
    // An OK-only warning: the user is told to trim the sheet, not asked.
    QCOMPARE(dialogs_->questions().first().buttons, ui::Buttons::Ok);
    QCOMPARE(dialogs_->questions().first().icon, ui::Icon::Warning);
    QCOMPARE(bytesOf(path()), before);
    QVERIFY(!QFile::exists(results::backupPath(path())));
    QCOMPARE(state_->PendingChanges, base::PendingChanges::SheetNotRegistered);
    // The sheet is left as it was, still on game 31, for the user to fix.
    QCOMPARE(state_->sheet.currentGame, 31);
}

void RegistrationTest::noGames_warnsAndWritesNothing() {
    setSheet(2004, 1, 1, {});
    // The warning has OK and Cancel, but the answer does not change the NoGames outcome.
    dialogs_->answer(ui::Answer::Cancel);
    QCOMPARE(registration().RegisterSheetGames(base::ScreenKind::Sheet),
             results::RegistrationOutcome::NoGames);
    QCOMPARE(dialogs_->questions().size(), 1);
    const auto& q = dialogs_->questions().first();
    QCOMPARE(q.text, QStringLiteral("登録するゲームがありません。"));
    QCOMPARE(q.buttons, ui::Buttons::OkCancel);
    QCOMPARE(q.icon, ui::Icon::Warning);
    // No file existed before, and none is created.
    QVERIFY(!QFile::exists(path()));
}

void RegistrationTest::atCapacity_refusedAndNothingDropped() {
    // Capacity 3 with three entries on disk, so one more entry would overflow the store.
    state_->results.resize(3);
    writeFile({{2003, 3, 13, {150}}, {2003, 4, 1, {151}}, {2003, 5, 2, {152}}});
    const QByteArray before = bytesOf(path());
    setSheet(2004, 1, 1, {170});
    dialogs_->answer(ui::Answer::Ok);

    QCOMPARE(registration().RegisterSheetGames(base::ScreenKind::Sheet),
             results::RegistrationOutcome::Failed);

    QCOMPARE(dialogs_->questions().size(), 1);
    QVERIFY(dialogs_->questions().first().text.startsWith(
        QStringLiteral("保存しようとするデータ数が、指定の最大データ数を超過します。")));
    // The overflow is reported as critical and the registration fails.
    QCOMPARE(dialogs_->questions().first().icon, ui::Icon::Critical);
    QCOMPARE(bytesOf(path()), before);
    // The store still holds exactly the three entries read; nothing was dropped to make room.
    QCOMPARE(state_->results.RecordCount, 3);
}

void RegistrationTest::partialStore_neverWritten() {
    // A file of four entries read into a store of three keeps the first three.
    state_->results.resize(3);
    writeFile(
        {{2003, 3, 13, {150}}, {2003, 4, 1, {151}}, {2003, 5, 2, {152}}, {2003, 6, 1, {153}}});
    const QByteArray before = bytesOf(path());
    // The date is before every entry, yet the chooser must not be reached: the partial read stops
    // things first.
    setSheet(2002, 1, 1, {170});
    results::Registration r =
        registration([this](const results::ResultsStore&, const results::InsertRange&) {
            ++chooserCalls_;
            return std::optional<int>(0);
        });
    // Two OKs for two messages: the first says the stored count exceeds the store, the second that
    // the entries to save would exceed it.
    dialogs_->answer(ui::Answer::Ok);
    dialogs_->answer(ui::Answer::Ok);

    QCOMPARE(r.RegisterSheetGames(base::ScreenKind::Sheet), results::RegistrationOutcome::Failed);

    // The chooser was never called, so the user was never asked where to insert into a partial
    // store.
    QCOMPARE(chooserCalls_, 0);
    QCOMPARE(dialogs_->questions().size(), 2);
    QVERIFY(dialogs_->questions().at(0).text.startsWith(QStringLiteral("保存されているデータ数")));
    QVERIFY(
        dialogs_->questions().at(1).text.startsWith(QStringLiteral("保存しようとするデータ数")));
    QCOMPARE(bytesOf(path()), before);

    // A file cut off in the middle is not written either.
    QFile cut(path());
    QVERIFY(cut.open(QIODevice::WriteOnly));
    // Half of the valid file is kept, so the read ends in the middle of an entry.
    cut.write(before.left(before.size() / 2));
    cut.close();
    dialogs_->clear();
    // Capacity is restored so that only the cut file, not the store size, can cause the failure.
    state_->results.resize(1000);
    setSheet(2004, 1, 1, {170});
    dialogs_->answer(ui::Answer::Ok);
    QCOMPARE(registration().RegisterSheetGames(base::ScreenKind::Sheet),
             results::RegistrationOutcome::Failed);
    // The message, then the file, its line and the reason.
    QCOMPARE(dialogs_->messageTexts(),
             QStringList{QStringLiteral("エラーです. 継続できません.\r\n") + path() +
                         QStringLiteral(":33: the file ends inside an entry")});
    // The cut file is left as it is, not repaired or replaced.
    QCOMPARE(bytesOf(path()), before.left(before.size() / 2));
}

void RegistrationTest::writeFailure_keepsFileStoreAndPendingChanges() {
    writeFile({{2003, 3, 13, {150}}, {2003, 4, 1, {151}}});
    const QByteArray before = bytesOf(path());
    setSheet(2004, 1, 1, {170});
    dialogs_->answer(ui::Answer::Ok);
    results::RegistrationOutcome outcome;
    {
        // The limit equals the current file size. The new file holds one more entry, so it is
        // bigger and its write fails. The block lifts the limit before the file is read back.
        const FileSizeLimit limit(static_cast<rlim_t>(before.size()));
        outcome = registration().RegisterSheetGames(base::ScreenKind::Sheet);
    }
    QCOMPARE(outcome, results::RegistrationOutcome::Failed);
    // The confirmation text appears first, then the access error naming the path and the system's
    // reason.
    QCOMPARE(dialogs_->messageTexts(),
             QStringList({QStringLiteral("データファイルを登録します。"),
                          QStringLiteral("データファイルにアクセスできません。\r\n") + path() +
                              QStringLiteral(": cannot write the new file: File too large")}));
    QCOMPARE(bytesOf(path()), before);
    // The write failed before anything replaced the file, so no backup was made.
    QVERIFY(!QFile::exists(results::backupPath(path())));
    QCOMPARE(state_->PendingChanges, base::PendingChanges::SheetNotRegistered);
    // The in-memory store and the sheet are untouched, so the user can retry after freeing space.
    QCOMPARE(state_->results.RecordCount, 2);
    QCOMPARE(state_->sheet.currentGame, 1);
}

void RegistrationTest::failedStepAfterReplace_isWrittenWithWarning_data() {
    QTest::addColumn<base::safefile::Step>("step");
    // The placeholders are filled with QString::replace below, not with arg.
    QTest::addColumn<QString>("warning");  // %1: the folder, %2: the backup
    QTest::newRow("folder sync") << base::safefile::Step::SyncFolder
                                 << QStringLiteral(
                                        "データファイルは保存しましたが、フォルダーへの書き込みを"
                                        "確定できませんでした。\r\n%1: cannot sync the folder: "
                                        "Input/output error");
    QTest::newRow("backup rename")
        << base::safefile::Step::BackupIntoPlace
        << QStringLiteral(
               "データファイルは保存しましたが、バックアップファイルを作成できませんでした。\r\n"
               "%2: cannot make the backup: Input/output error");
}

void RegistrationTest::failedStepAfterReplace_isWrittenWithWarning() {
    QFETCH(base::safefile::Step, step);
    QFETCH(QString, warning);
    writeFile({{2003, 3, 13, {150}}});
    setSheet(2004, 1, 1, {170});
    dialogs_->answer(ui::Answer::Ok);
    // The check fails only the step under test. Every other step of the replacement passes.
    base::safefile::setStepCheckForAllReplacements(
        [step](base::safefile::Step s) { return s != step; });
    const results::RegistrationOutcome outcome =
        registration().RegisterSheetGames(base::ScreenKind::Sheet);
    // The check is cleared before any assertion. A failing QCOMPARE returns early, and the check
    // must not leak into later tests.
    base::safefile::setStepCheckForAllReplacements({});
    // The new file is in place: written, the warning names what is left
    // undone, and nothing is pending, so the entry is not registered twice.
    QCOMPARE(outcome, results::RegistrationOutcome::Written);
    QCOMPARE(dialogs_->messageTexts(),
             QStringList({QStringLiteral("データファイルを登録します。"),
                          QString(warning)
                              .replace(QStringLiteral("%1"), dir_->path())
                              .replace(QStringLiteral("%2"), results::backupPath(path()))}));
    // Only a warning: the data file itself was replaced.
    QCOMPARE(dialogs_->questions().last().icon, ui::Icon::Warning);
    QCOMPARE(state_->PendingChanges, base::PendingChanges::Nothing);
    results::ResultsStore read(1000);
    // The file on disk reads without problems and holds both entries, the new 2004 one last.
    QVERIFY(readResultsData(path(), read).problem.ok());
    QCOMPARE(read.RecordCount, 2);
    QCOMPARE(read.at(1).year, 2004);
}

void RegistrationTest::anotherWriterHoldsTheFolder_nothingReadOrWritten() {
    writeFile({{2003, 3, 13, {150}}});
    const QByteArray before = bytesOf(path());
    setSheet(2004, 1, 1, {170});
    // The lock file sits inside the data directory; it is the same file FolderLock and
    // OtherLockHolder use here.
    const QString lockFile = dir_->filePath(QStringLiteral(".lanetally.lock"));
    // Another program's lock: the kernel's lock on the lock file, held
    // until the holder is killed.
    OtherLockHolder holder;
    QVERIFY(holder.hold(lockFile));
    // Its process id is needed both for the lock file's content and for the expected message.
    const qint64 holderId = holder.processId();
    {
        base::FolderLock probe(dir_->path());
        // A zero wait proves the folder is really locked by the other process before registration
        // is tried; busy tells a held lock apart from other failures.
        QVERIFY(!probe.lock(0) && probe.busy());
    }
    {
        // What a holder writes in it: its process id, program and host.
        QFile lock(lockFile);
        QVERIFY(lock.open(QIODevice::WriteOnly));
        // Three lines: process id, program name, host name. The refusal message reports the
        // program "flock" and the process and host from this content.
        lock.write(QByteArray::number(holderId) + "\nflock\n" +
                   QSysInfo::machineHostName().toUtf8() + "\n");
    }
    // A short wait so the attempt gives up quickly instead of waiting the default time.
    base::FolderLock::setDefaultWait(200);
    const results::RegistrationOutcome outcome =
        registration().RegisterSheetGames(base::ScreenKind::Sheet);
    // Default wait and holder are reset before any assertion, so an early QCOMPARE return leaves
    // neither behind.
    base::FolderLock::setDefaultWait(base::FolderLock::kDefaultWaitMs);
    holder.kill();
    QCOMPARE(outcome, results::RegistrationOutcome::Failed);
    // Only the busy message is shown: no confirmation is asked before the lock is taken.
    QCOMPARE(dialogs_->messageTexts().size(), 1);
    QCOMPARE(
        dialogs_->messageTexts().first(),
        QStringLiteral("他のプログラムがデータファイルを更新中です。しばらくしてからやり直してくだ"
                       "さい。\r\n") +
            lockFile +
            QStringLiteral(": another program is writing in this folder (flock, "
                           "process %1 on %2)")
                .arg(holderId)
                .arg(QSysInfo::machineHostName()));
    QCOMPARE(bytesOf(path()), before);
    QCOMPARE(state_->PendingChanges, base::PendingChanges::SheetNotRegistered);

    // Once its holder is gone the lock is free at once, whatever its file
    // still says.
    QVERIFY(QFile::exists(lockFile));
    dialogs_->clear();
    dialogs_->answer(ui::Answer::Ok);
    QCOMPARE(registration().RegisterSheetGames(base::ScreenKind::Sheet),
             results::RegistrationOutcome::Written);
    // A successful registration removes the lock file it used.
    QVERIFY(!QFile::exists(lockFile));
}

void RegistrationTest::lockFileLeftBehind_keepsNobodyOut_data() {
    QTest::addColumn<QByteArray>("content");
    // A process killed between making the lock file and writing in it.
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("half written") << QByteArray("12");
    // What a holder writes; a process of that number runs (the one that
    // started this test), but holds no lock.
    QTest::newRow("naming a running process") << QByteArray::number(::getppid()) + "\nlanetally\n" +
                                                     QSysInfo::machineHostName().toUtf8() + "\n";
    // Even this test's own pid in the file keeps nobody out.
    QTest::newRow("naming this very program")
        << QByteArray::number(QCoreApplication::applicationPid()) + "\ntst_registration\n" +
               QSysInfo::machineHostName().toUtf8() + "\n";
}

// A lock file that nobody holds keeps nobody out, whatever it says: the lock
// is the kernel's, and it ended with its holder. Without any wait, the
// registration goes through.
void RegistrationTest::lockFileLeftBehind_keepsNobodyOut() {
    QFETCH(QByteArray, content);
    writeFile({{2003, 3, 13, {150}}});
    setSheet(2004, 1, 1, {170});
    const QString lockFile = dir_->filePath(QStringLiteral(".lanetally.lock"));
    {
        QFile lock(lockFile);
        QVERIFY(lock.open(QIODevice::WriteOnly));
        lock.write(content);
    }
    // With zero wait, any refusal would show up as a failure at once.
    base::FolderLock::setDefaultWait(0);
    dialogs_->answer(ui::Answer::Ok);
    const results::RegistrationOutcome outcome =
        registration().RegisterSheetGames(base::ScreenKind::Sheet);
    base::FolderLock::setDefaultWait(base::FolderLock::kDefaultWaitMs);
    QCOMPARE(outcome, results::RegistrationOutcome::Written);
    // Only the usual confirmation appears; nothing mentions the leftover lock file.
    QCOMPARE(dialogs_->messageTexts(), QStringList{QStringLiteral("データファイルを登録します。")});
    QVERIFY(!QFile::exists(lockFile));
}

void RegistrationTest::writeBack_asksUpdateThenWrites_data() {
    QTest::addColumn<base::ScreenKind>("screen");
    QTest::addColumn<int>("pending");
    QTest::addColumn<ui::Answer>("answer");
    QTest::newRow("records, OK") << base::ScreenKind::Records
                                 << int(base::PendingChanges::GridEditsNotWritten)
                                 << ui::Answer::Ok;
    QTest::newRow("records, Cancel")
        << base::ScreenKind::Records << int(base::PendingChanges::GridEditsNotWritten)
        << ui::Answer::Cancel;
    QTest::newRow("no screen, grid edits, OK")
        << base::ScreenKind::None << int(base::PendingChanges::GridEditsNotWritten)
        << ui::Answer::Ok;
    // The sheet's entries are not in the store: they stay unregistered.
    QTest::newRow("records, sheet entries too, OK")
        << base::ScreenKind::Records << int(base::PendingChanges::SheetAndGridEdits)
        << ui::Answer::Ok;
}

void RegistrationTest::writeBack_asksUpdateThenWrites() {
    QFETCH(base::ScreenKind, screen);
    QFETCH(int, pending);
    QFETCH(ui::Answer, answer);
    writeFile({{2003, 3, 13, {150}}});
    const QByteArray before = bytesOf(path());
    // The grid's edits: one more entry in the store.
    state_->results = storeOf({{2003, 3, 13, {150}}, {2003, 4, 1, {100, 101}}});
    state_->PendingChanges = static_cast<base::PendingChanges>(pending);
    setSheet(2004, 1, 1, {170});
    dialogs_->answer(answer);

    const results::RegistrationOutcome outcome = registration().RegisterSheetGames(screen);

    QCOMPARE(dialogs_->questions().size(), 1);
    const auto& q = dialogs_->questions().first();
    // Write-back asks its own "update" question, not the registration confirmation.
    QCOMPARE(q.text, QStringLiteral("データファイルを更新します。"));
    QCOMPARE(q.title, QStringLiteral("更新確認"));
    QCOMPARE(q.buttons, ui::Buttons::OkCancel);
    if (answer == ui::Answer::Ok) {
        QCOMPARE(outcome, results::RegistrationOutcome::Written);
        QCOMPARE(readBack().RecordCount, 2);
        // Only the grid-edit flag is cleared. Sheet games that were also pending stay pending
        // because they are not in the store.
        QCOMPARE(state_->PendingChanges,
                 withGridEdits(static_cast<base::PendingChanges>(pending), false));
        // The backup holds the file exactly as it was before the write-back.
        QCOMPARE(bytesOf(results::backupPath(path())), before);
    } else {
        QCOMPARE(outcome, results::RegistrationOutcome::Cancelled);
        QCOMPARE(bytesOf(path()), before);
        QCOMPARE(int(state_->PendingChanges), pending);
    }
}

void RegistrationTest::nothingPendingOnOtherScreen_writesNothing() {
    // The store was never read in this run: it must not replace the file.
    writeFile({{2003, 3, 13, {150}}});
    const QByteArray before = bytesOf(path());
    state_->PendingChanges = base::PendingChanges::Nothing;
    // Nothing pending on no screen gives Cancelled, without a question and without touching the
    // file.
    QCOMPARE(registration().RegisterSheetGames(base::ScreenKind::None),
             results::RegistrationOutcome::Cancelled);
    QVERIFY(dialogs_->questions().isEmpty());
    QCOMPARE(bytesOf(path()), before);
}

void RegistrationTest::noDataDirectory_saysSoAndWritesNothing_data() {
    QTest::addColumn<base::ScreenKind>("screen");
    QTest::addColumn<int>("pending");
    // 1 is sheet games on the Sheet screen; 2 is grid edits written back from Records.
    QTest::newRow("sheet") << base::ScreenKind::Sheet << 1;
    QTest::newRow("grid write-back") << base::ScreenKind::Records << 2;
}

void RegistrationTest::noDataDirectory_saysSoAndWritesNothing() {
    QFETCH(base::ScreenKind, screen);
    QFETCH(int, pending);
    // The path as an empty directory makes it: a file name with no folder
    // the user chose.
    state_->settings.dataDirectory.clear();
    state_->results = storeOf({{2003, 3, 13, {150}}});
    state_->PendingChanges = static_cast<base::PendingChanges>(pending);
    setSheet(2004, 1, 1, {170});

    QCOMPARE(registration().RegisterSheetGames(screen),
             results::RegistrationOutcome::NoDataDirectory);
    // One message tells the user to set the data directory in the settings.
    QCOMPARE(dialogs_->messageTexts(),
             QStringList{QStringLiteral("データディレクトリが設定されていません。\r\n"
                                        "環境設定でデータディレクトリを設定してください。")});
    QCOMPARE(dialogs_->unansweredCount(), 0);
    QVERIFY(!QFile::exists(path()));
    QVERIFY(!QFile::exists(results::backupPath(path())));
    // Nothing was written, so whatever was pending stays pending.
    QCOMPARE(int(state_->PendingChanges), pending);
}

// A QCoreApplication without a GUI runs every private slot; applicationPid in the data rows relies
// on that application object.
QTEST_GUILESS_MAIN(RegistrationTest)
#include "tst_registration.moc"
