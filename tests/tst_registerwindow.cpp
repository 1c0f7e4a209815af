/*
 * Drives the score-sheet window, its Insert position dialog and the file-access flow through Qt
 * Test, checking which questions are asked, what reaches the results data file and what
 * pending-change state is left. Each test gets a fresh temporary directory, settings store and
 * AppState from init(), with today fixed and a 1000-slot results store. cleanup() destroys the
 * window, then fails the test if any armed modal handler never fired or any queued answer went
 * unused. Answers are queued on ScriptedDialogs before the action, in the order the questions are
 * expected. Modal windows such as File and Insert are handled by ModalWatch callbacks registered
 * beforehand, and results are checked by reading the data file back into a new store.
 */
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>
#include <memory>

#include "ModalWatch.h"
#include "ResultsFixtures.h"
#include "ScriptedDialogs.h"
#include "SheetDriving.h"
#include "app/AppState.h"
#include "app/SettingsStore.h"
#include "app/gui/MainWindow.h"
#include "app/gui/ScreenWiring.h"
#include "base/SafeFile.h"
#include "base/Twips.h"
#include "results/ResultsFile.h"
#include "results/gui/InsertDialog.h"
#include "sheet/SheetFile.h"
#include "sheet/gui/SheetFileAccess.h"
#include "sheet/gui/SheetWindow.h"

// Lets ui::Answer be used as a column type in the data-driven tests, since QTest::addColumn and
// QFETCH need a registered metatype.
Q_DECLARE_METATYPE(ui::Answer)

namespace {

// Entered through enter(), one double-click per glyph; the later-date test reads this game back
// with 12 strikes.
const QString kPerfect = QStringLiteral("llllllllllll");        // 300
// The later-date test reads this game back with 10 open frames.
const QString kNines = QStringLiteral("9-9-9-9-9-9-9-9-9-9-");  // 90

// Selection in the Insert grid is checked through cell background and foreground colours, which
// these two helpers read from the item at the given cell.
QColor back(QTableWidget* grid, int row, int column) {
    return grid->item(row, column)->background().color();
}
QColor fore(QTableWidget* grid, int row, int column) {
    return grid->item(row, column)->foreground().color();
}

// Defaults to column 1 because column 0 holds the entry number. The click goes to the viewport at
// the cell's centre, so it reaches the grid through its normal mouse handling.
void clickRow(QTableWidget* grid, int row, int column = 1) {
    const QRect rect = grid->visualRect(grid->model()->index(row, column));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, rect.center());
}

}  // namespace

// Each private slot is a Qt Test case, run with init() before it and cleanup() after it. A slot
// ending in _data supplies the rows for the test of the same name.
class RegisterWindowTest : public QObject {
    Q_OBJECT
  private slots:
    // Test mode sends QStandardPaths lookups to test locations, so runs do not touch the user's
    // real settings or data.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init();
    void cleanup();

    void insertDialog_layout();
    void insertDialog_clickSelectsRowAndRestoresPrevious();
    void insertDialog_okWithoutRow_asksAndStays();
    void insertDialog_rowsBelowFirstEmptyRow_notSelectable();
    void insertDialog_cancelOrClose_isNoChoice();

    void register_laterDate_appendsAfterConfirmation_data();
    void register_laterDate_appendsAfterConfirmation();
    void register_mayJune_rowPickedInInsertDialog();
    void register_earlierDate_cancelInInsertDialog_writesNothing();
    void register_laterDate_cancelConfirmation_writesNothing();
    void register_lastGameQuestion_cancel_registersNothing();
    void register_lastGameQuestion_ok_registersUpToCurrentGame();
    void register_moreThan30Games_refusedAndWindowStays();
    void register_writeFails_messageNamesFileAndReason();
    void fileCancelled_doesNothing();
    void fileAccess_choosesDataFileThenRegisters_data();
    void fileAccess_choosesDataFileThenRegisters();
    void fileAccess_refusedRegistration_endsThere();
    void redisplay_showsFileEmptiesMemoAndHistory();
    void mainWindowHook_writesBackOnOtherScreen();
    void register_sameGamesAgain_asks_data();
    void register_sameGamesAgain_asks();
    void register_unfinishedGames_named_data();
    void register_unfinishedGames_named();

  private:
    void open();
    void enter(const QString& glyphs);
    void enterGames(const QStringList& games);
    void writeFile(const QList<Entry>& entries);
    results::ResultsStore readBack() const;
    void chooseInFileDialog(int option);
    QString path() const { return state_->settings.dataFilePath; }
    QString label(const QString& name) const {
        auto* l = window_->findChild<QLabel*>(name);
        return l ? l->text() : QStringLiteral("<none>");
    }

    // Replaced in every init(), so each test writes its settings, data file and sheet files into a
    // new directory.
    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<app::SettingsStore> settings_;
    // Built from *settings_, which must stay alive while it is in use; tests change its fields
    // directly to preset the sheet or the results.
    std::unique_ptr<app::AppState> state_;
    // Records every question and message shown and hands out queued answers and file names in
    // order. cleanup() requires all of them to be consumed.
    ScriptedDialogs dialogs_;
    // Released first in cleanup(), before the leftover checks.
    std::unique_ptr<sheet::SheetWindow> window_;
    // Handlers keyed by dialog object name, run when that modal dialog appears. waiting() reports
    // once() handlers that never fired.
    ModalWatch modals_;
};

void RegisterWindowTest::init() {
    dir_ = std::make_unique<QTemporaryDir>();
    settings_ = std::make_unique<app::SettingsStore>(dir_->filePath("settings.ini"));
    state_ = std::make_unique<app::AppState>(*settings_);
    // A fixed today gives a new sheet the same date on every run, which the later-date and
    // same-games tests depend on.
    state_->today = [] { return QDate(2024, 5, 7); };
    state_->settings.dataDirectory = dir_->path();
    state_->settings.dataFilePath = dir_->filePath("Lanetall.dat");
    // Matches the capacity that readBack() uses.
    state_->results.resize(1000);
    // Drops questions and queued answers left over from a previous test.
    dialogs_.clear();
}

void RegisterWindowTest::cleanup() {
    window_.reset();
    // Every test must leave all armed once() handlers fired and every queued answer used, so
    // leftovers fail here instead of leaking into the next test.
    const QStringList missing = modals_.waiting();
    modals_.clear();
    // Only the first missing dialog name is reported.
    if (!missing.isEmpty()) QFAIL(qPrintable("no dialog " + missing.first() + " was shown"));
    QCOMPARE(dialogs_.unansweredCount(), 0);
    QCOMPARE(dialogs_.pendingAnswers(), 0);
}

// Replaces any earlier window and shows the new one. Tests that preset sheet fields do so before
// calling it, so the window starts from that state.
void RegisterWindowTest::open() {
    window_.reset(createSheetWindow(*state_, dialogs_));
    window_->show();
}

// markButtonName maps a glyph to the object name of its mark label, and a mark is entered by
// double-clicking it. A missing label fails the test and names the missing object.
void RegisterWindowTest::enter(const QString& glyphs) {
    for (const QChar g : glyphs) {
        auto* button = window_->findChild<QLabel*>(markButtonName(g));
        QVERIFY2(button, qPrintable(markButtonName(g)));
        QTest::mouseDClick(button, Qt::LeftButton);
    }
}

void RegisterWindowTest::enterGames(const QStringList& games) {
    for (int i = 0; i < games.size(); ++i) {
        // Every game after the first gets a new page first, so entering three games leaves the
        // sheet on game 3.
        if (i > 0) window_->ShowNextGame();
        enter(games.at(i));
    }
}

void RegisterWindowTest::writeFile(const QList<Entry>& entries) {
    // The seeding write must succeed, or the test stops here.
    QCOMPARE(WriteResultsFile(path(), storeOf(entries)), results::ResultsError::None);
    // The backup left by the seeding write is deleted, so later checks that no backup exists show
    // whether registration wrote the file.
    QFile::remove(results::backupPath(path()));
}

results::ResultsStore RegisterWindowTest::readBack() const {
    results::ResultsStore store(1000);
    // The return value is ignored; the checks rely on RecordCount and the entry fields instead.
    readResultsData(path(), store);
    return store;
}

void RegisterWindowTest::chooseInFileDialog(int option) {
    // The handler waits until File_Access opens its File dialog, then picks the option. Tests here
    // use 2 to register the sheet and 1 to load a saved sheet.
    modals_.once(QStringLiteral("File"),
                 [option](QDialog* dialog) { chooseFileOption(dialog, option); });
}

// --- The Insert dialog -----------------------------------------------------------

void RegisterWindowTest::insertDialog_layout() {
    // With the mayJune fixture, the lookup for month 5 makes the grid list entries 7 to 11,
    // followed by empty rows.
    const results::ResultsStore store = storeOf(mayJuneEntries());
    results::InsertDialog dialog(store, findInsertRange(store, 2003, 5), dialogs_);
    dialog.show();
    QCOMPARE(dialog.objectName(), QStringLiteral("Insert"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("登録No.選択"));
    QVERIFY(dialog.isModal());
    QStringList labels;
    for (const QLabel* l : dialog.findChildren<QLabel*>()) labels << l->text();
    QVERIFY(labels.contains(QStringLiteral("登録するデータ行をクリックしてください")));
    QCOMPARE(dialog.findChild<QPushButton*>("OKButton")->text(), QStringLiteral("OK"));
    QCOMPARE(dialog.findChild<QPushButton*>("CancelButton")->text(), QStringLiteral("ｷｬﾝｾﾙ"));

    auto* grid = dialog.findChild<QTableWidget*>(QStringLiteral("MSFlexGrid1"));
    QVERIFY(grid);
    QCOMPARE(grid->columnCount(), 9);
    // Two header rows above ten data rows.
    QCOMPARE(grid->rowCount(), 2 + 10);
    // Widths are given in twips and converted with the grid's horizontal DPI, so the check holds
    // on any screen.
    const QList<int> twips = {700, 600, 500, 500, 700, 800, 500, 500, 500};
    for (int c = 0; c < 9; ++c)
        QCOMPARE(grid->columnWidth(c), base::twipsToPixels(twips.at(c), grid->logicalDpiX()));
    const QStringList header0 = {"登録No", "日付",   "日付",   "日付",  "データ",
                                 "データ", "スコア", "スコア", "スコア"};
    const QStringList header1 = {"登録No", "年",   "月",   "日",  "ｹﾞｰﾑ数",
                                 "Ave.",   "No.1", "No.2", "No.3"};
    for (int c = 0; c < 9; ++c) {
        // Both header rows are centred and share the same light green background.
        QCOMPARE(grid->item(0, c)->text(), header0.at(c));
        QCOMPARE(grid->item(1, c)->text(), header1.at(c));
        QCOMPARE(grid->item(0, c)->textAlignment() & Qt::AlignHorizontal_Mask,
                 int(Qt::AlignHCenter));
        QCOMPARE(back(grid, 0, c), QColor(192, 255, 192));
        QCOMPARE(back(grid, 1, c), QColor(192, 255, 192));
    }
    // Equal neighbours merge: "登録No" over both header rows, the groups across.
    QCOMPARE(grid->rowSpan(0, 0), 2);
    QCOMPARE(grid->columnSpan(0, 1), 3);
    QCOMPARE(grid->columnSpan(0, 4), 2);
    QCOMPARE(grid->columnSpan(0, 6), 3);
    // The second header row has no equal neighbours among the date cells, so they stay separate.
    QCOMPARE(grid->columnSpan(1, 1), 1);

    // Entries 7 to 11, then empty rows.
    for (int r = 0; r < 5; ++r) QCOMPARE(grid->item(2 + r, 0)->text(), QString::number(7 + r));
    // Data cells end with a trailing space, and unused score columns are empty. Entry 8 has one
    // game of 158, so its average reads 158.00.
    const QStringList row8 = {"8", "2003 ", "5 ", "9 ", "1 ", "158.00 ", "158", "", ""};
    for (int c = 0; c < 9; ++c) QCOMPARE(grid->item(3, c)->text(), row8.at(c));
    // Grid row 7, the sixth data row, is the first empty one.
    QCOMPARE(grid->item(7, 0)->text(), QString());
    // Column 0 keeps the header colour, while data cells are light yellow with black text.
    QCOMPARE(back(grid, 3, 0), QColor(192, 255, 192));
    for (int c = 1; c < 9; ++c) {
        QCOMPARE(back(grid, 3, c), QColor(255, 255, 192));
        QCOMPARE(fore(grid, 3, c), QColor(0, 0, 0));
    }
    // No row is selected until the user clicks one.
    QCOMPARE(dialog.selectedGridRow(), -1);
}

void RegisterWindowTest::insertDialog_clickSelectsRowAndRestoresPrevious() {
    const results::ResultsStore store = storeOf(mayJuneEntries());
    results::InsertDialog dialog(store, findInsertRange(store, 2003, 5), dialogs_);
    dialog.show();
    auto* grid = dialog.findChild<QTableWidget*>(QStringLiteral("MSFlexGrid1"));

    clickRow(grid, 0);  // a header row: nothing
    QCOMPARE(dialog.selectedGridRow(), -1);
    // Selecting row 3 paints its data cells blue with white text, and the number column keeps the
    // header colour.
    clickRow(grid, 3);
    QCOMPARE(dialog.selectedGridRow(), 3);
    for (int c = 1; c < 9; ++c) {
        QCOMPARE(back(grid, 3, c), QColor(0, 0, 255));
        QCOMPARE(fore(grid, 3, c), QColor(255, 255, 255));
    }
    QCOMPARE(back(grid, 3, 0), QColor(192, 255, 192));
    // Clicking in the number column also selects the row, and the previous row goes back to yellow
    // with black text.
    clickRow(grid, 5, 0);
    QCOMPARE(dialog.selectedGridRow(), 5);
    for (int c = 1; c < 9; ++c) {
        QCOMPARE(back(grid, 3, c), QColor(255, 255, 192));
        QCOMPARE(fore(grid, 3, c), QColor(0, 0, 0));
        QCOMPARE(back(grid, 5, c), QColor(0, 0, 255));
    }
    QTest::mouseClick(dialog.findChild<QPushButton*>("OKButton"), Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // Grid row r shows entry r + 5 in this range, so grid row 5 gives index 10.
    QCOMPARE(dialog.chosenIndex(), std::optional<int>(10));
}

void RegisterWindowTest::insertDialog_okWithoutRow_asksAndStays() {
    const results::ResultsStore store = storeOf(mayJuneEntries());
    results::InsertDialog dialog(store, findInsertRange(store, 2003, 5), dialogs_);
    dialog.show();
    // Queued before the click because the prompt is shown inside the OK handler, while the click
    // is still being processed.
    dialogs_.answer(ui::Answer::Ok);
    QTest::mouseClick(dialog.findChild<QPushButton*>("OKButton"), Qt::LeftButton);
    QCOMPARE(dialogs_.questions().size(), 1);
    QCOMPARE(dialogs_.questions().first().text,
             QStringLiteral("データを挿入する行を選択してください。"));
    QCOMPARE(dialogs_.questions().first().buttons, ui::Buttons::Ok);
    // The dialog stays open with nothing chosen, so the user can still pick a row.
    QVERIFY(dialog.isVisible());
    QVERIFY(!dialog.chosenIndex());
}

void RegisterWindowTest::insertDialog_rowsBelowFirstEmptyRow_notSelectable() {
    const results::ResultsStore store = storeOf(mayJuneEntries());
    results::InsertDialog dialog(store, findInsertRange(store, 2003, 5), dialogs_);
    dialog.show();
    auto* grid = dialog.findChild<QTableWidget*>(QStringLiteral("MSFlexGrid1"));
    clickRow(grid, 8);  // two rows below the last entry
    QCOMPARE(dialog.selectedGridRow(), -1);
    // The refused row keeps its unselected yellow background.
    QCOMPARE(back(grid, 8, 1), QColor(255, 255, 192));
    clickRow(grid, 7);  // just below the last entry: after it
    QCOMPARE(dialog.selectedGridRow(), 7);
    // Row 11 is refused as well, so row 7 stays selected.
    clickRow(grid, 11);
    QCOMPARE(dialog.selectedGridRow(), 7);
    QTest::mouseClick(dialog.findChild<QPushButton*>("OKButton"), Qt::LeftButton);
    // Row 7 maps to index 12, one past entry 11, so the new entry would go after the whole range.
    QCOMPARE(dialog.chosenIndex(), std::optional<int>(12));
}

void RegisterWindowTest::insertDialog_cancelOrClose_isNoChoice() {
    const results::ResultsStore store = storeOf(mayJuneEntries());
    // choose() runs the dialog modally and returns only when it closes, so the actions inside it
    // are scripted through ModalWatch before the call.
    const results::InsertRange range = findInsertRange(store, 2003, 5);
    modals_.once(QStringLiteral("Insert"), [](QDialog* dialog) {
        auto* grid = dialog->findChild<QTableWidget*>(QStringLiteral("MSFlexGrid1"));
        clickRow(grid, 3);
        QTest::mouseClick(dialog->findChild<QPushButton*>("CancelButton"), Qt::LeftButton);
    });
    // Cancel drops a row that is already selected and gives an empty optional.
    QCOMPARE(results::InsertDialog::choose(store, range, dialogs_, nullptr), std::optional<int>());
    modals_.once(QStringLiteral("Insert"), [](QDialog* dialog) {
        auto* grid = dialog->findChild<QTableWidget*>(QStringLiteral("MSFlexGrid1"));
        clickRow(grid, 3);
        // Closing the window behaves the same way as Cancel.
        dialog->close();
    });
    QCOMPARE(results::InsertDialog::choose(store, range, dialogs_, nullptr), std::optional<int>());
}

// --- Registering from the sheet --------------------------------------------------

void RegisterWindowTest::register_laterDate_appendsAfterConfirmation_data() {
    // saveSheet decides the answer to the sheet-file question.
    QTest::addColumn<bool>("saveSheet");
    QTest::newRow("No: no sheet file") << false;
    QTest::newRow("Yes: the sheet file") << true;
}

void RegisterWindowTest::register_laterDate_appendsAfterConfirmation() {
    QFETCH(bool, saveSheet);
    // One earlier entry, so the sheet's date is later and registration asks for confirmation
    // instead of showing the Insert dialog.
    writeFile({{2003, 3, 13, {150}}});
    open();
    enterGames({kPerfect, kNines});
    // Entering marks makes the sheet count as unregistered.
    QCOMPARE(state_->PendingChanges, base::PendingChanges::SheetNotRegistered);
    // Answers in order: OK to the registration confirmation, then Yes or No to creating the sheet
    // file. On Yes, the file prompt returns sheetFile.
    chooseInFileDialog(2);
    dialogs_.answer(ui::Answer::Ok);
    dialogs_.answer(saveSheet ? ui::Answer::Yes : ui::Answer::No);
    const QString sheetFile = dir_->filePath("B2405070.dat");
    if (saveSheet) dialogs_.answerFile(sheetFile);

    window_->File_Access();

    const auto& q = dialogs_.questions();
    // One more record when the sheet is saved, for the file prompt.
    QCOMPARE(q.size(), saveSheet ? 3 : 2);
    QCOMPARE(q.at(0).text, QStringLiteral("データファイルを登録します。"));
    QCOMPARE(q.at(0).title, QStringLiteral("登録確認"));
    QCOMPARE(q.at(1).text, QStringLiteral("スコアデータファイルを作成しますか？"));
    QCOMPARE(q.at(1).buttons, ui::Buttons::YesNo);
    QCOMPARE(q.at(1).icon, ui::Icon::Warning);
    const results::ResultsStore file = readBack();
    // The new entry follows the seeded one at index 1 and carries the fixed today's date.
    QCOMPARE(file.RecordCount, 2);
    QCOMPARE(file.at(1).year, 2024);
    QCOMPARE(file.at(1).month, 5);
    QCOMPARE(file.at(1).day, 7);
    QCOMPARE(file.at(1).gameCount, int16_t(2));
    QCOMPARE(file.at(1).scores[0], 300);
    QCOMPARE(file.at(1).scores[1], 90);
    // The twelve strikes all come from the perfect game, and the ten open frames from the nines
    // game.
    QCOMPARE(file.at(1).strikeCount, 12);
    QCOMPARE(file.at(1).openFrameCount, 10);
    // Registration clears the pending state even when no sheet file is written.
    QCOMPARE(state_->PendingChanges, base::PendingChanges::Nothing);
    QCOMPARE(QFile::exists(sheetFile), saveSheet);
    // No file starting with B appears when the sheet is not saved.
    if (!saveSheet) QCOMPARE(QDir(dir_->path()).entryList({"B*"}), QStringList());
}

void RegisterWindowTest::register_writeFails_messageNamesFileAndReason() {
    writeFile({{2003, 3, 13, {150}}});
    // The file's bytes before the attempt, used to show that the failed write left the file
    // untouched.
    const QByteArray before = [this] {
        QFile f(path());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    open();
    enterGames({kPerfect});
    chooseInFileDialog(2);
    // Queued for the registration confirmation, the error message and the sheet-file question, in
    // that order.
    dialogs_.answer(ui::Answer::Ok);
    dialogs_.answer(ui::Answer::Ok);
    dialogs_.answer(ui::Answer::No);
    // The disk refuses the new file (a full or read-only data folder).
    base::safefile::setStepCheckForAllReplacements(
        [](base::safefile::Step s) { return s != base::safefile::Step::WriteTemporary; });
    window_->File_Access();
    // The step check applies to all replacements, so it is cleared right after the call to keep it
    // away from other tests.
    base::safefile::setStepCheckForAllReplacements({});

    const auto& q = dialogs_.questions();
    QCOMPARE(q.size(), 3);
    QCOMPARE(q.at(0).text, QStringLiteral("データファイルを登録します。"));
    // The message's own text first, then the file and the reason.
    QCOMPARE(q.at(1).text, QStringLiteral("データファイルにアクセスできません。\r\n") + path() +
                               QStringLiteral(": cannot create a temporary file: "
                                              "Input/output error"));
    // The error offers only OK, and the sheet-file question still follows it.
    QCOMPARE(q.at(1).buttons, ui::Buttons::Ok);
    QCOMPARE(q.at(2).text, QStringLiteral("スコアデータファイルを作成しますか？"));
    QFile f(path());
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), before);
    // After the failure, the sheet stays unregistered.
    QCOMPARE(state_->PendingChanges, base::PendingChanges::SheetNotRegistered);
}

void RegisterWindowTest::register_mayJune_rowPickedInInsertDialog() {
    // A sheet date that is not after the last entry sends registration through the Insert dialog
    // instead of the confirmation question.
    writeFile(mayJuneEntries());
    state_->sheet.SheetDate = {2003, 5, 20};
    open();
    enterGames({kPerfect});
    chooseInFileDialog(2);
    QStringList firstColumn;
    int rows = 0;
    modals_.once(QStringLiteral("Insert"), [&](QDialog* dialog) {
        auto* grid = dialog->findChild<QTableWidget*>(QStringLiteral("MSFlexGrid1"));
        // The two header rows are left out of the count.
        rows = grid->rowCount() - 2;
        for (int r = 2; r < grid->rowCount(); ++r) firstColumn << grid->item(r, 0)->text();
        clickRow(grid, 3);  // the row of index 8
        QTest::mouseClick(dialog->findChild<QPushButton*>("OKButton"), Qt::LeftButton);
    });
    dialogs_.answer(ui::Answer::No);

    window_->File_Access();

    // Picking a row takes the place of the registration confirmation, so only the sheet-file
    // message remains.
    QCOMPARE(rows, 10);
    QCOMPARE(firstColumn.mid(0, 6), QStringList({"7", "8", "9", "10", "11", ""}));
    QCOMPARE(dialogs_.messageTexts(),
             QStringList{QStringLiteral("スコアデータファイルを作成しますか？")});
    const results::ResultsStore file = readBack();
    // Twelve seeded entries plus the new one.
    QCOMPARE(file.RecordCount, 13);
    QCOMPARE(file.at(8).day, 20);
    QCOMPARE(file.at(8).scores[0], 300);
    const QList<Entry> old = mayJuneEntries();
    // The new entry takes index 8, and old entries 8 to 11 each move up by one. For example, old
    // entry 8 is now at index 9. Entry 7 stays where it was.
    for (int i = 8; i < 12; ++i) {
        QCOMPARE(file.at(i + 1).day, old.at(i).day);
        QCOMPARE(file.at(i + 1).scores[0], old.at(i).scores.first());
    }
    QCOMPARE(file.at(7).day, 2);
}

void RegisterWindowTest::register_earlierDate_cancelInInsertDialog_writesNothing() {
    // The sheet date equals the only entry's date, so the Insert dialog is shown, and here it is
    // cancelled.
    writeFile({{2003, 12, 20, {150}}});
    const QByteArray before = bytesOf(path());
    state_->sheet.SheetDate = {2003, 12, 20};
    open();
    enterGames({kNines});
    chooseInFileDialog(2);
    modals_.once(QStringLiteral("Insert"), [](QDialog* dialog) {
        QTest::mouseClick(dialog->findChild<QPushButton*>("CancelButton"), Qt::LeftButton);
    });
    // The sheet-file question is still asked after a cancelled registration.
    dialogs_.answer(ui::Answer::No);
    window_->File_Access();
    // Neither the data file nor its backup changes, and the sheet stays unregistered.
    QCOMPARE(bytesOf(path()), before);
    QVERIFY(!QFile::exists(results::backupPath(path())));
    QCOMPARE(state_->PendingChanges, base::PendingChanges::SheetNotRegistered);
}

void RegisterWindowTest::register_laterDate_cancelConfirmation_writesNothing() {
    writeFile({{2003, 3, 13, {150}}});
    const QByteArray before = bytesOf(path());
    state_->sheet.SheetDate = {2003, 3, 14};
    open();
    enterGames({kNines});
    chooseInFileDialog(2);
    dialogs_.answer(ui::Answer::Cancel);  // "データファイルを登録します。"
    dialogs_.answer(ui::Answer::No);
    window_->File_Access();
    // The sheet-file question follows a cancelled confirmation as well.
    QCOMPARE(dialogs_.messageTexts(),
             QStringList({QStringLiteral("データファイルを登録します。"),
                          QStringLiteral("スコアデータファイルを作成しますか？")}));
    QCOMPARE(bytesOf(path()), before);
    QVERIFY(!QFile::exists(results::backupPath(path())));
    QCOMPARE(state_->PendingChanges, base::PendingChanges::SheetNotRegistered);
}

void RegisterWindowTest::register_lastGameQuestion_cancel_registersNothing() {
    open();
    // Going back two pages leaves game 2 current out of the four entered.
    enterGames({kPerfect, kNines, kNines, kPerfect});
    window_->ShowPreviousGame();
    window_->ShowPreviousGame();
    QCOMPARE(state_->sheet.currentGame, 2);
    chooseInFileDialog(2);
    // Cancel to the last-game question.
    dialogs_.answer(ui::Answer::Cancel);

    window_->File_Access();

    // Cancelling here ends the flow before any other question, including the sheet-file one.
    QCOMPARE(dialogs_.questions().size(), 1);
    const auto& q = dialogs_.questions().first();
    QCOMPARE(q.text, QStringLiteral("スコアシートの最後のゲーム番号は 2ですか？　\r\n"
                                    "もし違う場合は最後のゲームを表示した状態にしてください。\r\n"
                                    "このままデータ登録を行いますか　？"));
    QCOMPARE(q.buttons, ui::Buttons::OkCancel);
    QCOMPARE(q.icon, ui::Icon::None);
    // Enter registers nothing: the later games would be left out.
    QCOMPARE(q.defaultButton, std::optional(ui::Answer::Cancel));
    // No data file existed beforehand, and none is created.
    QVERIFY(!QFile::exists(path()));
}

void RegisterWindowTest::register_lastGameQuestion_ok_registersUpToCurrentGame() {
    open();
    enterGames({kPerfect, kNines, kNines, kPerfect});
    window_->ShowPreviousGame();
    window_->ShowPreviousGame();
    chooseInFileDialog(2);
    dialogs_.answer(ui::Answer::Ok);  // the last game is 2
    dialogs_.answer(ui::Answer::Ok);  // create the missing results file
    dialogs_.answer(ui::Answer::No);

    window_->File_Access();

    // With no data file, the creation question is asked instead of the registration confirmation.
    QCOMPARE(dialogs_.questions().size(), 3);
    QCOMPARE(dialogs_.questions().at(1).text,
             QStringLiteral("データファイルがありません。新規に作成しますか？"));
    QCOMPARE(dialogs_.questions().at(2).text,
             QStringLiteral("スコアデータファイルを作成しますか？"));
    const results::ResultsStore file = readBack();
    // Only games 1 and 2 are registered, the ones up to the current game; games 3 and 4 are left
    // out.
    QCOMPARE(file.RecordCount, 1);
    QCOMPARE(file.at(0).gameCount, int16_t(2));
    QCOMPARE(file.at(0).scores[0], 300);
    QCOMPARE(file.at(0).scores[1], 90);
    QCOMPARE(file.at(0).strikeCount, 12);
}

void RegisterWindowTest::register_moreThan30Games_refusedAndWindowStays() {
    writeFile({{2003, 3, 13, {150}}});
    const QByteArray before = bytesOf(path());
    // The sheet is placed at game 31 and marked unregistered without entering any marks.
    state_->sheet.currentGame = 31;
    state_->sheet.resumeGame = 31;
    state_->PendingChanges = base::PendingChanges::SheetNotRegistered;
    open();
    QCOMPARE(state_->sheet.currentGame, 31);
    chooseInFileDialog(2);
    // OK to the refusal message.
    dialogs_.answer(ui::Answer::Ok);

    window_->File_Access();

    // One message that says why, and no question about saving the sheet.
    QCOMPARE(dialogs_.messageTexts(),
             QStringList({QStringLiteral("登録できるのは1枚のシートにつき30ゲームまでです。\r\n"
                                         "このシートには31ゲームあります。"
                                         "30ゲーム以下にしてから登録してください。")}));
    QCOMPARE(bytesOf(path()), before);
    QVERIFY(!QFile::exists(results::backupPath(path())));
    QCOMPARE(state_->PendingChanges, base::PendingChanges::SheetNotRegistered);
    // The window stays open and still shows game 31.
    QVERIFY(window_->isVisible());
    QCOMPARE(label("Lbl_Game_0"), QStringLiteral("31"));
}

void RegisterWindowTest::fileCancelled_doesNothing() {
    open();
    // Cancel in the File dialog ends File_Access before any question is asked or any file is
    // touched.
    modals_.once(QStringLiteral("File"), [](QDialog* dialog) {
        QTest::mouseClick(dialog->findChild<QPushButton*>("CancelButton"), Qt::LeftButton);
    });
    window_->File_Access();
    QVERIFY(dialogs_.questions().isEmpty());
    QVERIFY(!QFile::exists(path()));
}

void RegisterWindowTest::fileAccess_choosesDataFileThenRegisters_data() {
    QTest::addColumn<bool>("severalFiles");
    QTest::newRow("one data file") << false;
    QTest::newRow("several data files") << true;
}

// The steps in order: the totals are filled, the data file is chosen when
// several are in use, the games are registered; a sheet that is no longer the
// active screen is not offered for saving.
void RegisterWindowTest::fileAccess_choosesDataFileThenRegisters() {
    QFETCH(bool, severalFiles);
    // Tenth-frame scores of games 1 and 2. The register hook reports SheetGameTotals, showing they
    // were filled before it ran.
    state_->settings.multipleDataFiles = severalFiles;
    state_->sheet.currentGame = 2;
    state_->sheet.highestGame = 2;
    state_->sheet.game(1).frameScore[9] = 123;
    state_->sheet.game(2).frameScore[9] = 234;
    QStringList steps;
    sheet::SheetFileAccessHooks hooks;
    // The hooks stand in for the dialogs and steps of runSheetFileAccess, so only the order of its
    // steps is observed.
    hooks.chooseAction = [] { return std::optional(sheet::SheetFileDialog::Register); };
    hooks.selectDataFile = [&] { steps << "select"; };
    hooks.registerSheetGames = [&] {
        steps << QStringLiteral("register %1 %2")
                     .arg(state_->sheet.SheetGameTotals[0])
                     .arg(state_->sheet.SheetGameTotals[1]);
        return true;
    };
    // An inactive sheet gets no sheet-file question, which the empty question list below confirms.
    hooks.sheetIsActive = [] { return false; };
    runSheetFileAccess(state_->sheetContext(), dialogs_, hooks);
    // The data-file choice runs only when multiple data files are set.
    QCOMPARE(steps, severalFiles ? QStringList({"select", "register 123 234"})
                                 : QStringList({"register 123 234"}));
    QVERIFY(dialogs_.questions().isEmpty());
}

void RegisterWindowTest::fileAccess_refusedRegistration_endsThere() {
    state_->sheet.currentGame = 2;
    state_->sheet.highestGame = 2;
    sheet::SheetFileAccessHooks hooks;
    hooks.chooseAction = [] { return std::optional(sheet::SheetFileDialog::Register); };
    // A false return from the register hook ends the flow, so even an active sheet gets no
    // sheet-file question.
    hooks.registerSheetGames = [] { return false; };
    hooks.sheetIsActive = [] { return true; };
    runSheetFileAccess(state_->sheetContext(), dialogs_, hooks);
    QVERIFY(dialogs_.questions().isEmpty());
}

void RegisterWindowTest::redisplay_showsFileEmptiesMemoAndHistory() {
    open();
    enterGames({kPerfect, kNines, kNines});
    // A memo is set so the test can check it is emptied when another sheet is loaded.
    state_->sheet.memo = QStringLiteral("memo");
    QCOMPARE(state_->PendingChanges, base::PendingChanges::SheetNotRegistered);
    // The games are not registered: the clear question first; Cancel keeps
    // the sheet.
    chooseInFileDialog(1);
    // Cancel to the clear question.
    dialogs_.answer(ui::Answer::Cancel);
    window_->File_Access();
    QCOMPARE(dialogs_.questions().size(), 1);
    QCOMPARE(dialogs_.questions().first().text,
             QStringLiteral("入力されたデータの登録が行われていません。\n"
                            "シートデータをクリアしますか？"));
    QCOMPARE(dialogs_.questions().first().buttons, ui::Buttons::OkCancel);
    QCOMPARE(dialogs_.questions().first().icon, ui::Icon::Warning);
    // Cancelling keeps all three games and the memo.
    QCOMPARE(state_->sheet.currentGame, 3);
    QCOMPARE(state_->sheet.memo, QStringLiteral("memo"));

    // Empties the records so the next counts cover only the second attempt.
    dialogs_.clear();
    chooseInFileDialog(1);
    dialogs_.answer(ui::Answer::Ok);
    // The file prompt returns a fixture sheet that holds two games.
    dialogs_.answerFile(QStringLiteral(LANETALLY_FIXTURES "/sheet/B0303140.dat"));

    window_->File_Access();

    QCOMPARE(dialogs_.questions().size(), 2);
    QCOMPARE(state_->sheet.currentGame, 2);
    QCOMPARE(state_->sheet.highestGame, int16_t(2));
    QCOMPARE(state_->sheet.memo, QString());
    // The header labels and the game history now come from the loaded file.
    QCOMPARE(label("Label8"), QStringLiteral("2003"));
    QCOMPARE(label("Label89"), QStringLiteral("ABC"));
    QCOMPARE(label("Lbl_Game_0"), QStringLiteral("2"));
    QCOMPARE(label("Lbl_Game_1"), QStringLiteral("1"));

    // A file of one game leaves the history row blank.
    sheet::SheetModel one;
    one.SheetDate = {2004, 6, 1};
    one.currentGame = 1;
    one.game(1).MarkCell[0] = QStringLiteral("9");
    const QString onePath = dir_->filePath("B0406010.dat");
    QVERIFY(SaveSheetFile(one, onePath).ok());
    dialogs_.clear();
    // With nothing pending, no clear question is asked, and only the file prompt is answered.
    state_->PendingChanges = base::PendingChanges::Nothing;
    chooseInFileDialog(1);
    dialogs_.answerFile(onePath);
    window_->File_Access();
    QCOMPARE(state_->sheet.currentGame, 1);
    QCOMPARE(label("Lbl_Game_0"), QStringLiteral("1"));
    QCOMPARE(label("LabelFS_0"), QStringLiteral("9"));
    // With only one game, the second history slot shows zeros and an empty frame cell.
    QCOMPARE(label("Lbl_Game_1"), QStringLiteral("0"));
    QCOMPARE(label("Lbl_TScr1"), QStringLiteral("0"));
    QCOMPARE(label("LabelFS_9"), QString());
    QCOMPARE(label("Lbl_FScr1_9"), QStringLiteral("0"));
}

void RegisterWindowTest::mainWindowHook_writesBackOnOtherScreen() {
    writeFile({{2003, 3, 13, {150}}});
    // connectMainWindow installs the services whose writeBackGrid is tested here. The cast checks
    // that those services are the AppShell.
    app::MainWindow main(*state_, dialogs_);
    connectMainWindow(main, *state_, dialogs_);
    QVERIFY(dynamic_cast<app::AppShell*>(&main.services()));
    // The grid's edits, not yet written; no screen is open.
    state_->results = storeOf({{2003, 3, 13, {150}}, {2003, 4, 1, {100, 101}}});
    state_->PendingChanges = base::PendingChanges::GridEditsNotWritten;
    // OK to the update confirmation.
    dialogs_.answer(ui::Answer::Ok);

    QCOMPARE(main.services().writeBackGrid(), results::RegistrationOutcome::Written);

    QCOMPARE(dialogs_.questions().size(), 1);
    QCOMPARE(dialogs_.questions().first().text, QStringLiteral("データファイルを更新します。"));
    QCOMPARE(dialogs_.questions().first().title, QStringLiteral("更新確認"));
    // Both entries are now in the file, and nothing is left pending.
    QCOMPARE(readBack().RecordCount, 2);
    QCOMPARE(state_->PendingChanges, base::PendingChanges::Nothing);
}

void RegisterWindowTest::register_sameGamesAgain_asks_data() {
    QTest::addColumn<QList<int>>("fileScores");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<ui::Answer>("answer");
    QTest::addColumn<int>("entriesAfter");
    // asked says whether the already-registered question appears. entriesAfter is the record count
    // expected afterwards.
    QTest::newRow("registered, No") << QList<int>{300, 90} << true << ui::Answer::No << 1;
    QTest::newRow("registered, Yes") << QList<int>{300, 90} << true << ui::Answer::Yes << 2;
    // Other scores or another order are other games.
    QTest::newRow("other order") << QList<int>{90, 300} << false << ui::Answer::Yes << 2;
    QTest::newRow("fewer games") << QList<int>{300} << false << ui::Answer::Yes << 2;
}

void RegisterWindowTest::register_sameGamesAgain_asks() {
    QFETCH(QList<int>, fileScores);
    QFETCH(bool, asked);
    QFETCH(ui::Answer, answer);
    QFETCH(int, entriesAfter);
    // One entry on the fixed today with the given scores, the same date the sheet is given.
    writeFile({{2024, 5, 7, fileScores}});
    const QByteArray before = bytesOf(path());
    state_->sheet.SheetDate = {2024, 5, 7};
    open();
    enterGames({kPerfect, kNines});
    // Kept so the test can show that a declined registration leaves the pending state as it was.
    const base::PendingChanges pending = state_->PendingChanges;
    chooseInFileDialog(2);
    // Queued only when the duplicate question is expected, because an unused answer would fail
    // cleanup().
    if (asked) dialogs_.answer(answer);
    // A position dialog where none is expected is cancelled, so that the
    // test ends with its failure.
    if (entriesAfter == 2) {
        // The same date as the last entry: the row is chosen, after the entry.
        modals_.once(QStringLiteral("Insert"), [](QDialog* dialog) {
            // Grid row 3 is the empty row just after the single entry, so the new games go to
            // index 1.
            clickRow(dialog->findChild<QTableWidget*>(QStringLiteral("MSFlexGrid1")), 3);
            QTest::mouseClick(dialog->findChild<QPushButton*>("OKButton"), Qt::LeftButton);
        });
    } else {
        modals_.always(QStringLiteral("Insert"), [](QDialog* dialog) { dialog->reject(); });
    }
    dialogs_.answer(ui::Answer::No);  // no sheet file

    window_->File_Access();

    const auto& q = dialogs_.questions();
    // The sheet-file question is always asked, and the duplicate question adds one more.
    QCOMPARE(q.size(), asked ? 2 : 1);
    if (asked) {
        QCOMPARE(q.first().text, QStringLiteral("このシートのゲームは登録済みです。\n"
                                                "もう一度登録しますか？"));
        QCOMPARE(q.first().title, QStringLiteral("登録確認"));
        QCOMPARE(q.first().buttons, ui::Buttons::YesNo);
        QCOMPARE(q.first().icon, ui::Icon::Warning);
        // No is the default, so Enter does not register the same games twice.
        QCOMPARE(q.first().defaultButton, std::optional(ui::Answer::No));
    }
    QCOMPARE(readBack().RecordCount, entriesAfter);
    if (entriesAfter == 1) {
        // Declining leaves the file, the backup and the pending state untouched.
        QCOMPARE(bytesOf(path()), before);
        QVERIFY(!QFile::exists(results::backupPath(path())));
        QCOMPARE(state_->PendingChanges, pending);
    } else {
        QCOMPARE(readBack().at(1).scores[0], 300);
        QCOMPARE(state_->PendingChanges, base::PendingChanges::Nothing);
    }
}

void RegisterWindowTest::register_unfinishedGames_named_data() {
    QTest::addColumn<QStringList>("games");
    QTest::addColumn<QString>("named");
    QTest::addColumn<ui::Answer>("answer");
    const QString nineFrames = QStringLiteral("9-9-9-9-9-9-9-9-9-");
    const QStringList mixed = {
        kNines,                                // finished
        nineFrames,                            // tenth frame empty
        QStringLiteral("9-9-9-9-9-9-9-"),      // stopped after frame 7
        QStringLiteral("lllllllllll"),         // strike in the tenth, one bonus ball
        nineFrames + QStringLiteral("9k"),     // spare in the tenth, no bonus ball
        nineFrames + QStringLiteral("9k5"),    // finished with its bonus ball
        QStringLiteral("lllllllllll") + u'9',  // finished after two strikes
    };
    // Games 2 to 5 are named, in entry order and joined with commas; games 1, 6 and 7 count as
    // finished.
    QTest::newRow("Cancel") << mixed << QStringLiteral("2, 3, 4, 5") << ui::Answer::Cancel;
    QTest::newRow("OK") << mixed << QStringLiteral("2, 3, 4, 5") << ui::Answer::Ok;
    // A null named string means no unfinished-games question is expected.
    QTest::newRow("all finished") << QStringList{kPerfect, kNines} << QString() << ui::Answer::Ok;
}

void RegisterWindowTest::register_unfinishedGames_named() {
    QFETCH(QStringList, games);
    QFETCH(QString, named);
    QFETCH(ui::Answer, answer);
    writeFile({{2003, 3, 13, {150}}});
    const QByteArray before = bytesOf(path());
    open();
    enterGames(games);
    chooseInFileDialog(2);
    // When the unfinished-games question is asked, it is answered first.
    if (!named.isNull()) dialogs_.answer(answer);
    // After OK, or when nothing was asked, the registration confirmation comes next.
    if (answer == ui::Answer::Ok)
        dialogs_.answer(ui::Answer::Ok);  // "データファイルを登録します。"
    dialogs_.answer(ui::Answer::No);      // no sheet file

    window_->File_Access();

    const auto& q = dialogs_.questions();
    if (!named.isNull()) {
        QCOMPARE(q.first().text, QStringLiteral("入力が終わっていないゲームがあります（ゲーム ") +
                                     named + QStringLiteral("）。\nこのまま登録しますか？"));
        QCOMPARE(q.first().title, QStringLiteral("登録確認"));
        QCOMPARE(q.first().buttons, ui::Buttons::OkCancel);
        QCOMPARE(q.first().icon, ui::Icon::Warning);
        QCOMPARE(q.first().defaultButton, std::optional(ui::Answer::Cancel));
    } else {
        QCOMPARE(q.first().text, QStringLiteral("データファイルを登録します。"));
    }
    // Cancel writes nothing and keeps the sheet unregistered.
    if (answer == ui::Answer::Cancel) {
        QCOMPARE(bytesOf(path()), before);
        QCOMPARE(state_->PendingChanges, base::PendingChanges::SheetNotRegistered);
    } else {
        const results::ResultsStore file = readBack();
        QCOMPARE(file.RecordCount, 2);
        // Unfinished games are registered as well, so the game count equals the number of games
        // entered, seven in the mixed rows.
        QCOMPARE(file.at(1).gameCount, int16_t(games.size()));
    }
}

// Creates the application object that the widgets need and runs every test slot.
QTEST_MAIN(RegisterWindowTest)
#include "tst_registerwindow.moc"
