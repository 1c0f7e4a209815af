// The results grid window driven as a user drives it: clicks on cells,
// option buttons and the edit switch, keys typed into the grid, the date
// dialog filled in, and the write-back through the main window's file
// command. What the user sees is read from the grids' models.
#include <QtTest/qtestspontaneevent.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <memory>

#include "AppDriving.h"
#include "ModalWatch.h"
#include "ResultsFixtures.h"
#include "ScriptedDialogs.h"
#include "SheetDriving.h"
#include "app/AppState.h"
#include "app/SettingsStore.h"
#include "app/gui/EnvEntry.h"
#include "app/gui/MainWindow.h"
#include "app/gui/ScreenWiring.h"
#include "graphs/gui/GraphTypeDialog.h"
#include "records/gui/DateInput.h"
#include "records/gui/FlexGridView.h"
#include "records/gui/RecordWindow.h"
#include "results/Registration.h"
#include "results/ResultsFile.h"
#include "results/ResultsFileOps.h"
#include "results/ResultsFormat.h"

using namespace records;

// Two fixtures drive the window. Grid builds a RecordWindow on its own over a results file in a
// temporary folder, and App builds the whole main window through MainWindowHarness, so the grid is
// reached by its button. DateAnswer arms a zero-delay timer before the click that opens the date
// dialog, so the timer runs inside the dialog's modal loop and fills the dialog in or closes it.
// Dialog answers are given to ScriptedDialogs before the command that asks for them, and the
// recorded questions are compared afterwards. Main-grid rows sit two below their entry numbers
// (row 2 is entry 1) and side-grid rows one below. ui::Answer is registered as a metatype so that
// QFETCH can carry it in the data-driven leave test.
Q_DECLARE_METATYPE(ui::Answer)

namespace {

// Five entries in 2003 with one to three scores each, whose values the checks rely on. Entry 1
// averages (150 + 151 + 152) / 3 = 151.00 and entry 2 averages (100 + 101) / 2 = 100.50, as the
// side grid shows.
QList<Entry> fiveEntries() {
    return {{2003, 1, 5, {150, 151, 152}},
            {2003, 1, 12, {100, 101}},
            {2003, 2, 2, {200}},
            {2003, 2, 9, {190}},
            {2003, 3, 1, {180, 190}}};
}

// Days run 1 to 28 and the month steps every 28 entries, so each date is valid. For i = 29 the
// entry is 2000-2-2 with score 129. The year only steps every 300 entries, so for the counts used
// here (at most 200) every entry falls in 2000.
QList<Entry> manyEntries(int count) {
    QList<Entry> list;
    for (int i = 0; i < count; ++i)
        list << Entry{2000 + i / 300, 1 + i / 28 % 12, 1 + i % 28, {100 + i % 200}};
    return list;
}

// The window over a results file in a temporary folder, wired as the main
// window wires it: the real reader and the real write-back.
struct Grid {
    // Members are built in declaration order, so dir exists before settings takes its settings.ini
    // path, and settings exists before state takes it. maxData is the store's capacity, so five
    // entries with maxData 5 make a full store. writeFile false leaves the folder without a
    // results file.
    explicit Grid(const QList<Entry>& entries, int maxData = 1000, bool writeFile = true,
                  int clientWidth = 9480)
        : clientWidth(clientWidth), settings(dir.filePath("settings.ini")), state(settings) {
        state.settings.dataDirectory = dir.path();
        state.settings.dataFilePath = dir.filePath("Lanetall.dat");
        // The store gets the same capacity that the file is formatted with below.
        state.results.resize(maxData);
        // A fixed clock, so the date dialog's defaults are 2003, 3 and 13 on every run.
        state.today = [] { return QDate(2003, 3, 13); };
        if (writeFile) {
            QFile f(path());
            f.open(QIODevice::WriteOnly);
            f.write(formatResultsData(storeOf(entries, maxData)));
        }
        open();
    }

    // Destroys any earlier window first, so only one RecordWindow exists at a time over the shared
    // state. The write-back and partial-read checks call this again to see what a reopened window
    // shows.
    void open() {
        window.reset();
        RecordWindow::Collaborators c;
        c.store = &state.results;
        c.pendingChanges = &state.PendingChanges;
        c.dialogs = &dialogs;
        c.today = state.today;
        // Keeps the reader's outcome in lastLoad, so a check can tell whether the read stopped.
        // The window calls this from load() below.
        c.load = [this] {
            return lastLoad =
                       ReadResultsFile(state.resultsContext(), dialogs, base::ScreenKind::Records);
        };
        // Counts as written only for RegistrationOutcome::Written. Any other outcome, such as a
        // file changed since it was read, leaves the edits pending.
        c.writeBack = [this] {
            return results::Registration(state.resultsContext(), dialogs, {})
                       .RegisterSheetGames(base::ScreenKind::Records) ==
                   results::RegistrationOutcome::Written;
        };
        // The layout is always given 9480 as its starting width. Only the wide-window check, with
        // a clientWidth of 30000, differs from it.
        c.clientWidth = clientWidth;
        c.initialClientWidth = 9480;
        c.clientHeight = c.initialClientHeight = 5700;
        window = std::make_unique<RecordWindow>(std::move(c));
        // The widget is one fifteenth of the client width, at least 640 pixels: 9480 / 15 = 632
        // gives 640, and 30000 / 15 gives 2000.
        window->resize(std::max(640, clientWidth / 15), 480);
        window->load();
        window->show();
        // Waiting for exposure makes visualRect and the mouse clicks land on laid-out cells.
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }

    QString path() const { return state.settings.dataFilePath; }
    // Both grids are found by object name. The main grid holds the entries; the side grid holds
    // each entry's game count and average.
    FlexGridView* main() const { return window->findChild<FlexGridView*>("MSFlexGrid1"); }
    FlexGridView* side() const { return window->findChild<FlexGridView*>("MSFlexGrid2"); }
    // Reads the display text as shown, trailing space included: an entered 150 reads "150 " and an
    // empty cell reads "".
    QString cell(int row, int column) const {
        return main()->model()->index(row, column).data().toString();
    }
    QString sideCell(int row, int column) const {
        return side()->model()->index(row, column).data().toString();
    }
    // Texts of columns 0 to last inclusive, so row(2, 7) gives eight texts.
    QStringList row(int r, int last) const {
        QStringList texts;
        for (int c = 0; c <= last; ++c) texts << cell(r, c);
        return texts;
    }
    // The cell's background colour, compared with kEditBack and kCellBack to tell which cell is
    // being edited.
    QColor background(int row, int column) const {
        return main()->model()->index(row, column).data(Qt::BackgroundRole).value<QBrush>().color();
    }

    // Clicks the centre of the cell's rectangle on the viewport, so the view handles it as a
    // user's click. The cell has to be on screen for the click to hit it.
    void clickCell(int row, int column) {
        const QRect rect = main()->visualRect(main()->model()->index(row, column));
        QTest::mouseClick(main()->viewport(), Qt::LeftButton, {}, rect.center());
    }
    // A button missing by that name fails the check with the name as message.
    void click(const char* name) {
        auto* button = window->findChild<QAbstractButton*>(QString::fromLatin1(name));
        QVERIFY2(button, name);
        QTest::mouseClick(button, Qt::LeftButton);
    }
    // '\n' stands for Return and '\b' for Backspace. Every other character, dots, spaces and
    // letters included, is typed as its own key, so the grid sees the keys one at a time.
    void type(const QString& keys) {
        for (QChar k : keys) {
            if (k == u'\n')
                QTest::keyClick(main(), Qt::Key_Return);
            else if (k == u'\b')
                QTest::keyClick(main(), Qt::Key_Backspace);
            else
                QTest::keyClicks(main(), QString(k));
        }
    }
    // The edit switch is read from Option1. It is checked once Command1 switches editing on, and
    // unchecked once editing ends.
    bool lamp() const { return window->findChild<QRadioButton*>("Option1")->isChecked(); }

    int clientWidth;
    // Removed with the fixture, taking the results file, its backup and settings.ini with it.
    QTemporaryDir dir;
    app::SettingsStore settings;
    app::AppState state;
    ScriptedDialogs dialogs;
    // Declared after state and dialogs, so it is destroyed before the objects its collaborators
    // point at.
    std::unique_ptr<RecordWindow> window;
    // What the last read of the results file gave.
    results::LoadOutcome lastLoad = results::LoadOutcome::Loaded;
};

// Answers the date dialog when it opens: records the defaults it shows,
// types the date (or closes the dialog by its frame when `date` is empty).
struct DateAnswer {
    // The year, month and day fields' texts as the dialog opened, read before anything is typed.
    QStringList defaults;
    // Set only when the timer finds a DateInput open. It stays false when the command refused
    // before asking for a date.
    bool seen = false;

    // Must be called before the click that opens the dialog: the zero-delay timer runs only when
    // the event loop turns, and the dialog's modal loop turns it while the click is still being
    // handled. The lambda holds this, so the DateAnswer has to live until the timer has run.
    void arm(const QStringList& date) {
        QTimer::singleShot(0, [this, date] {
            auto* dialog = qobject_cast<DateInput*>(QApplication::activeModalWidget());
            if (!dialog) return;
            seen = true;
            for (const char* name : {"Text1", "Text2", "Text3"})
                defaults << dialog->findChild<QLineEdit*>(name)->text();
            // An empty list closes the dialog the way its frame's close box would, which the
            // cancel checks expect to add nothing.
            if (date.isEmpty()) {
                dialog->reject();
                return;
            }
            dialog->findChild<QLineEdit*>("Text1")->setText(date[0]);
            dialog->findChild<QLineEdit*>("Text2")->setText(date[1]);
            dialog->findChild<QLineEdit*>("Text3")->setText(date[2]);
            // The OK click runs the dialog's own range check. A refused date leaves the dialog
            // visible, which the next line catches so that no modal dialog is left waiting.
            QTest::mouseClick(dialog->findChild<QPushButton*>("OKButton"), Qt::LeftButton);
            // A refused date leaves the dialog open: close it.
            if (dialog->isVisible()) dialog->reject();
        });
    }
};

// The application over a results file of five entries, wired as it runs.
struct App : MainWindowHarness {
    // The clock is fixed before StartUp, and CountingShell is installed after it, holding quits.
    // The five-entry file is written last, and its bytes are kept in before for the checks that
    // expect nothing written.
    App()
        : MainWindowHarness(
              QStringLiteral("[Initial]\nMaxData=500\nDataDirectry=%1\nStrikeMark=&HF041\n"
                             "SpareMark=&H815E\nSplitMark=&HF042\n")) {
        state->today = [] { return QDate(2003, 3, 13); };
        window->show();
        window->StartUp();
        window->setServices(std::make_unique<CountingShell>(*window, *state, dialogs, quits));
        QFile f(path());
        f.open(QIODevice::WriteOnly);
        f.write(formatResultsData(storeOf(fiveEntries())));
        f.close();
        before = bytesOf(path());
    }
    QString path() const { return state->settings.dataFilePath; }
    // Opens the grid by its button and adds a game of 150 on 13 March 2003,
    // not written.
    RecordWindow* editGrid() {
        // Command3 opens the records screen. The result is null when the active screen is not a
        // RecordWindow.
        QTest::mouseClick(window->findChild<QWidget*>("Command3"), Qt::LeftButton);
        auto* grid = qobject_cast<RecordWindow*>(window->activeScreen());
        if (!grid) return nullptr;
        DateAnswer date;
        date.arm({"2003", "3", "13"});
        // Add asks for a date inside this click, answered by the timer armed above. The 150 is
        // then typed into the new entry's first score and entered with Return.
        QTest::mouseClick(grid->findChild<QPushButton*>("Command1"), Qt::LeftButton);
        auto* main = grid->findChild<FlexGridView*>("MSFlexGrid1");
        QTest::keyClicks(main, "150");
        QTest::keyClick(main, Qt::Key_Return);
        return grid;
    }
    void enterMark(QChar mark) {
        // markButtonName gives the sheet button's object name for that mark. A double click on it
        // enters the mark.
        auto* button = window->findChild<QLabel*>(markButtonName(mark));
        QVERIFY2(button, qPrintable(markButtonName(mark)));
        QTest::mouseDClick(button, Qt::LeftButton);
    }
    // The close box: true when the window accepted the close.
    bool closeBox() {
        // A spontaneous close event goes through the same handling as one from the window system,
        // so the window's close-box questions are asked. Whether the event was accepted tells
        // whether the window would close.
        QCloseEvent e;
        QSpontaneKeyEvent::setSpontaneous(&e);
        qApp->notify(window.get(), &e);
        return e.isAccepted();
    }

    // The results file as written at construction. Every path that should write nothing compares
    // against it.
    QByteArray before;
    int quits = 0;
};

// Background of the cell being edited; kCellBack is the background of every other score cell.
const QColor kEditBack(0, 0, 255);
const QColor kCellBack(255, 255, 192);

}  // namespace

// Each private slot is one check. A slot with a _data partner runs once per row of that table.
class RecordsWindowTest : public QObject {
    Q_OBJECT
  private slots:
    void open_fillsScoreMode();
    void open_withoutFile_saysSoAndShowsHeadings();
    void open_manyEntries_sizesRows();
    void open_wideWindow_showsAllScoreColumns();
    void cursor_lastColumn_scrollsItIntoView();

    void add_toStoreOfFive_opensRowWithDate();
    void typing_storesScore_andSideGrid();
    void typing_dotSpaceAndRange_data();
    void typing_dotSpaceAndRange();
    void typing_gapColumn_givesZeroGame();
    void switchOff_keepsWhatWasTyped();
    void enteringAnotherRow_endsEditing();
    void add_fullStore_refusedWithCapacityMessage();
    void add_cancelledDate_addsNothing();
    void dateInput_checksRanges();

    void delete_middleAndLast_data();
    void delete_middleAndLast();
    void delete_declined_warns();
    void insert_atEntryTwo_takesDateOfEntryOne();
    void insert_cancelledDate_restoresRows();
    void insert_belowLastEntry_warns();
    void correct_changesScore();

    void modeSwitch_keepsTopRow_andSelectsAdd();
    void modeSwitch_switchesEditOff();
    void sideGridScroll_movesMainGrid();
    void models_passTester();

    void writeBack_leavesByteExactFileAndBackup();
    void writeBack_fileChangedSinceRead_keepsEdits();
    void writeBack_partialRead_writesNothing();
    void mainWindow_opensGrid_andFileCommandWritesBack();
    void leavingGrid_withEdits_asks_data();
    void leavingGrid_withEdits_asks();
    void sheetAndGridEdits_bothKeptForQuitAndClose();
};

void RecordsWindowTest::open_fillsScoreMode() {
    Grid g(fiveEntries());
    QCOMPARE(g.window->objectName(), QStringLiteral("Record"));
    QCOMPARE(g.window->windowTitle(), QStringLiteral("記録参照編集"));
    QCOMPARE(g.window->screenKind(), base::ScreenKind::Records);
    // Two heading rows: the group names, then the column names, with scores from column 4.
    QCOMPARE(g.row(0, 5), (QStringList{"登録No", "日付", "日付", "日付", "スコア", "スコア"}));
    QCOMPARE(g.row(1, 5), (QStringList{"登録No", "年", "月", "日", "No.1", "No.2"}));
    // Row 2 is entry 1: number, date and three scores. Column 7 is empty because entry 1 has only
    // three games.
    QCOMPARE(g.row(2, 7), (QStringList{"1 ", "2003 ", "1 ", "5 ", "150 ", "151 ", "152 ", ""}));
    QCOMPARE(g.sideCell(0, 0), QStringLiteral("ｹﾞｰﾑ数"));
    // Side row 1 is entry 1: 3 games, averaging 151.00.
    QCOMPARE(g.sideCell(1, 0), QStringLiteral("3 "));
    QCOMPARE(g.sideCell(1, 1), QStringLiteral("151.00 "));
    QCOMPARE(g.sideCell(2, 1), QStringLiteral("100.50 "));
    QVERIFY(g.window->findChild<QRadioButton*>("Option3_0")->isChecked());
    QVERIFY(g.window->findChild<QRadioButton*>("Option2_0")->isChecked());
    QVERIFY(!g.lamp());
    // The view opens on the first entry's first score, with column 4 as the leftmost scrolling
    // column.
    QCOMPARE(g.main()->topRow(), 2);
    QCOMPARE(g.main()->leftColumn(), 4);
    QCOMPARE(g.main()->currentIndex(), g.main()->model()->index(2, 4));
    QVERIFY(g.window->findChild<QWidget*>("Picture1")->isVisible());
    QVERIFY(g.dialogs.questions().isEmpty());
    QCOMPARE(g.state.PendingChanges, base::PendingChanges::Nothing);
}

// A folder without a results file is no silent empty grid: the bowler is
// told where the file is looked for and how results come in; the grid shows
// its headings, and its commands are off with the reason.
void RecordsWindowTest::open_withoutFile_saysSoAndShowsHeadings() {
    // No file is written, so the reader stops and says once where it looked.
    Grid g({}, 1000, false);
    QCOMPARE(g.lastLoad, results::LoadOutcome::Stopped);
    QCOMPARE(g.dialogs.questions().size(), 1);
    const ScriptedDialogs::Question& q = g.dialogs.questions().first();
    QCOMPARE(q.text, QStringLiteral("成績データファイルがありません。\r\n") + g.path() +
                         QStringLiteral("\r\nスコアシートの「成績データ登録」で成績を登録するか、"
                                        "「作業(W)」→「データ取り込み…」で成績を取り込んでくだ"
                                        "さい。"));
    QCOMPARE(q.buttons, ui::Buttons::Ok);
    QCOMPARE(q.icon, ui::Icon::Information);
    QCOMPARE(g.row(0, 5), (QStringList{"登録No", "日付", "日付", "日付", "スコア", "スコア"}));
    QCOMPARE(g.row(1, 5), (QStringList{"登録No", "年", "月", "日", "No.1", "No.2"}));
    QCOMPARE(g.sideCell(0, 1), QStringLiteral("Ave"));
    QVERIFY(!g.window->resultsAvailable());
    // The commands are disabled, each with a tooltip giving the missing file as the reason.
    for (const char* name : {"Command1", "Frame1", "Frame2"}) {
        auto* w = g.window->findChild<QWidget*>(QString::fromLatin1(name));
        QVERIFY2(w, name);
        QVERIFY2(!w->isEnabled(), name);
        QVERIFY2(w->toolTip().startsWith(QStringLiteral("成績データファイルがないため使えません")),
                 name);
    }
    // Nothing to edit or write: the switch stays off and nothing is pending.
    g.click("Command1");
    QVERIFY(!g.lamp());
    // The file command asks nothing more and creates no file.
    g.window->fileCommand();
    QCOMPARE(g.dialogs.questions().size(), 1);
    QVERIFY(!QFile::exists(g.path()));
    QCOMPARE(g.state.PendingChanges, base::PendingChanges::Nothing);
}

void RecordsWindowTest::open_manyEntries_sizesRows() {
    Grid g(manyEntries(30));
    // Two heading rows plus 30 entries give 32 rows. The side grid has one heading row, so it has
    // 31.
    QCOMPARE(g.main()->model()->rowCount(), 32);
    QCOMPARE(g.side()->model()->rowCount(), 31);
    Grid empty(QList<Entry>{});
    // With no entries the grid still has 23 rows, and row 22, the last, is empty.
    QCOMPARE(empty.main()->model()->rowCount(), 23);
    QCOMPARE(empty.row(24 - 2, 1), (QStringList{"", ""}));
}

void RecordsWindowTest::open_wideWindow_showsAllScoreColumns() {
    Grid g(fiveEntries(), 1000, true, 30000);
    // At a client width of 30000 the layout reports 22 extra score columns. Every column up to 33,
    // the last of the 30 scores, fits without the horizontal scroll bar, and Picture1 is hidden.
    QCOMPARE(g.window->layoutValues().extraScoreColumns, 22);
    QVERIFY(!g.window->findChild<QWidget*>("Picture1")->isVisible());
    QVERIFY(!g.main()->horizontalScrollBar()->isVisible());
    QVERIFY(g.main()->columnWhollyVisible(33));
    // The side grid matches the main grid's height and starts at the pixel right after it.
    QCOMPARE(g.side()->height(), g.main()->height());
    QCOMPARE(g.side()->x(), g.main()->geometry().right() + 1);
}

void RecordsWindowTest::cursor_lastColumn_scrollsItIntoView() {
    Grid g(fiveEntries());
    QCOMPARE(g.main()->leftColumn(), 4);
    // The last column: the first visible column becomes 25 (or as far as the
    // column needs to be wholly in view).
    g.main()->setCurrentIndex(g.main()->model()->index(2, 33));
    QVERIFY(g.main()->leftColumn() >= 25);
    QVERIFY(g.main()->columnWhollyVisible(33));
    // Moving back to column 10 makes it the first visible column.
    g.main()->setCurrentIndex(g.main()->model()->index(2, 10));
    QCOMPARE(g.main()->leftColumn(), 10);
}

void RecordsWindowTest::add_toStoreOfFive_opensRowWithDate() {
    Grid g(fiveEntries());
    DateAnswer date;
    date.arm({"2003", "3", "13"});
    // In Add mode the click asks for the date first, offering today as the default.
    g.click("Command1");
    QVERIFY(date.seen);
    QCOMPARE(date.defaults, (QStringList{"2003", "3", "13"}));  // today
    // The new entry is row 7, entry 6, with its date and an empty first score. The store already
    // counts six entries, and grid edits are pending before any score is typed.
    QCOMPARE(g.row(7, 4), (QStringList{"6 ", "2003 ", "3 ", "13 ", ""}));
    QCOMPARE(g.main()->currentIndex(), g.main()->model()->index(7, 4));
    QVERIFY(g.lamp());
    QCOMPARE(g.background(7, 4), kEditBack);
    QCOMPARE(g.state.PendingChanges, base::PendingChanges::GridEditsNotWritten);
    QCOMPARE(g.state.results.RecordCount, 6);
}

void RecordsWindowTest::typing_storesScore_andSideGrid() {
    Grid g(fiveEntries());
    DateAnswer date;
    date.arm({"2003", "3", "13"});
    g.click("Command1");
    // Typing 150 and Return stores the score. Side row 6 (entry 6) shows 1 game at 150.00, and
    // store index 5 holds it.
    g.type("150\n");
    QCOMPARE(g.cell(7, 4), QStringLiteral("150 "));
    QCOMPARE(g.sideCell(6, 0), QStringLiteral("1 "));
    QCOMPARE(g.sideCell(6, 1), QStringLiteral("150.00 "));
    QCOMPARE(g.state.results.at(5).gameCount, int16_t(1));
    QCOMPARE(g.state.results.at(5).scores[0], 150);
}

void RecordsWindowTest::typing_dotSpaceAndRange_data() {
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("valueError");
    // A dot removes the last digit as Backspace does, and a space clears the cell. Text still
    // being typed shows without a trailing space; an entered value shows as "300 ".
    QTest::newRow("dot takes the last digit") << "150."
                                              << "15" << false;
    QTest::newRow("backspace too") << "150\b"
                                   << "15" << false;
    QTest::newRow("space empties") << "150 "
                                   << "" << false;
    // 300 is the highest score taken: 301 is refused with a warning, and the cell and game count
    // stay empty.
    QTest::newRow("301 is refused") << "301\n"
                                    << "" << true;
    QTest::newRow("300 is taken") << "300\n"
                                  << "300 " << false;
    // Letters are dropped, so typing 1, a, 5 shows 15.
    QTest::newRow("letters are ignored") << "1a5"
                                         << "15" << false;
}

void RecordsWindowTest::typing_dotSpaceAndRange() {
    QFETCH(QString, keys);
    QFETCH(QString, shown);
    QFETCH(bool, valueError);
    Grid g(fiveEntries());
    DateAnswer date;
    date.arm({"2003", "3", "13"});
    g.click("Command1");
    // The refusal's warning needs an answer, given before the keys are typed.
    if (valueError) g.dialogs.answer(ui::Answer::Ok);
    g.type(keys);
    QCOMPARE(g.cell(7, 4), shown);
    if (valueError) {
        QCOMPARE(g.dialogs.questions().size(), 1);
        const auto& q = g.dialogs.questions().first();
        QCOMPARE(q.text,
                 QStringLiteral("入力された数字の値が不適当です。\r\n再入力してください。"));
        QCOMPARE(q.title, QStringLiteral("数値エラー"));
        QCOMPARE(q.buttons, ui::Buttons::OkCancel);
        QCOMPARE(q.icon, ui::Icon::Warning);
        QCOMPARE(g.state.results.at(5).gameCount, int16_t(0));
    } else {
        QVERIFY(g.dialogs.questions().isEmpty());
    }
}

void RecordsWindowTest::typing_gapColumn_givesZeroGame() {
    Grid g(fiveEntries());
    DateAnswer date;
    date.arm({"2003", "3", "13"});
    g.click("Command1");
    g.type("150\n");
    // Clicking column 6 skips column 5 and moves the edit colour there from column 4.
    g.clickCell(7, 6);
    QCOMPARE(g.background(7, 6), kEditBack);
    QCOMPARE(g.background(7, 4), kCellBack);
    g.type("170\n");
    // The skipped column is filled with 0, so the entry has three games: (150 + 0 + 170) / 3 =
    // 106.666…, shown cut to two decimals as 106.66.
    QCOMPARE(g.row(7, 7), (QStringList{"6 ", "2003 ", "3 ", "13 ", "150 ", "0 ", "170 ", ""}));
    QCOMPARE(g.sideCell(6, 0), QStringLiteral("3 "));
    QCOMPARE(g.sideCell(6, 1), QStringLiteral("106.66 "));
    QCOMPARE(g.state.results.at(5).scores[1], 0);
}

// A value typed and not yet entered is kept when the switch goes off, so
// that the grid never shows what the store does not hold.
void RecordsWindowTest::switchOff_keepsWhatWasTyped() {
    Grid g(fiveEntries());
    DateAnswer date;
    date.arm({"2003", "3", "13"});
    g.click("Command1");
    g.type("150");
    // A second Command1 switches editing off with 150 typed but not entered. It is stored as if
    // Return had been pressed, giving game count 1.
    g.click("Command1");
    QVERIFY(!g.lamp());
    QCOMPARE(g.cell(7, 4), QStringLiteral("150 "));
    QCOMPARE(g.background(7, 4), kCellBack);
    QCOMPARE(g.state.results.at(5).gameCount, int16_t(1));
    QCOMPARE(g.state.PendingChanges, base::PendingChanges::GridEditsNotWritten);
    // With the switch off, typing changes nothing.
    g.type("9");
    QCOMPARE(g.cell(7, 4), QStringLiteral("150 "));
}

void RecordsWindowTest::enteringAnotherRow_endsEditing() {
    Grid g(fiveEntries());
    DateAnswer date;
    date.arm({"2003", "3", "13"});
    g.click("Command1");
    g.type("150");
    // Clicking a cell of another entry (row 3, entry 2) ends editing. The 9 typed afterwards
    // leaves entry 2's 101 as it was.
    g.clickCell(3, 5);
    QVERIFY(!g.lamp());
    QVERIFY(!g.window->editing());
    QCOMPARE(g.cell(7, 4), QStringLiteral("150 "));  // left, so stored
    g.type("9");
    QCOMPARE(g.cell(3, 5), QStringLiteral("101 "));
}

void RecordsWindowTest::add_fullStore_refusedWithCapacityMessage() {
    // A store of capacity five that already holds five is full. Add is refused with the capacity
    // message before any date is asked.
    Grid g(fiveEntries(), 5);
    DateAnswer date;
    date.arm({"2003", "3", "13"});
    g.click("Command1");
    QVERIFY(!date.seen);
    // Lets the armed timer run while date is still alive. With no DateInput open, the timer
    // returns without touching it.
    QApplication::processEvents();
    QCOMPARE(g.dialogs.messageTexts(), QStringList{results::resultsmsg::kWriteOverCapacity});
    QCOMPARE(g.dialogs.questions().first().icon, ui::Icon::Critical);
    QVERIFY(!g.lamp());
    QCOMPARE(g.state.results.RecordCount, 5);
    QCOMPARE(g.cell(7, 0), QString());
}

void RecordsWindowTest::add_cancelledDate_addsNothing() {
    Grid g(fiveEntries());
    DateAnswer date;
    // An empty date closes the dialog, so nothing is added and the switch stays off.
    date.arm({});
    g.click("Command1");
    QVERIFY(date.seen);
    QVERIFY(!g.lamp());
    QCOMPARE(g.state.results.RecordCount, 5);
    QCOMPARE(g.cell(7, 0), QString());
}

void RecordsWindowTest::dateInput_checksRanges() {
    ScriptedDialogs dialogs;
    DateInput dialog(dialogs);
    // The defaults are the values OK checks. 31 February passes, because the day is not checked
    // against the month.
    dialog.setDefaults(2003, 2, 31);
    dialog.show();
    auto* ok = dialog.findChild<QPushButton*>("OKButton");
    QTest::mouseClick(ok, Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));  // 31 February passes
    QVERIFY(dialogs.questions().isEmpty());

    DateInput bad(dialogs);
    // 1989-12-31 is refused: the dialog stays open and shows a warning.
    bad.setDefaults(1989, 12, 31);
    bad.show();
    QTest::mouseClick(bad.findChild<QPushButton*>("OKButton"), Qt::LeftButton);
    QVERIFY(bad.isVisible());
    QCOMPARE(dialogs.messageTexts(), QStringList{"正しい数値を入力してください"});
    QCOMPARE(dialogs.questions().first().icon, ui::Icon::Warning);
    QCOMPARE(bad.windowTitle(), QStringLiteral("日付入力"));
}

void RecordsWindowTest::delete_middleAndLast_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("row4");
    QTest::addColumn<QStringList>("row5");
    // Deleting row 4 (entry 3) moves entries 4 and 5 up, renumbered 3 and 4. Deleting row 6 (entry
    // 5) leaves rows 4 and 5 as they were. Either way, row 6 and side row 5 end up empty.
    QTest::newRow("entry 3 of 5") << 4 << QStringList{"3 ", "2003 ", "2 ", "9 ", "190 "}
                                  << QStringList{"4 ", "2003 ", "3 ", "1 ", "180 "};
    QTest::newRow("the last") << 6 << QStringList{"3 ", "2003 ", "2 ", "2 ", "200 "}
                              << QStringList{"4 ", "2003 ", "2 ", "9 ", "190 "};
}

void RecordsWindowTest::delete_middleAndLast() {
    QFETCH(int, row);
    QFETCH(QStringList, row4);
    QFETCH(QStringList, row5);
    Grid g(fiveEntries());
    // The row to delete is chosen by clicking it before Option2_2 and Command1. The confirmation
    // names entry row − 1, defaults to Cancel, and is answered Ok here.
    g.clickCell(row, 4);
    g.click("Option2_2");
    g.dialogs.answer(ui::Answer::Ok);
    g.click("Command1");
    QCOMPARE(g.dialogs.messageTexts(),
             QStringList{QStringLiteral("登録No.%1 のデータを削除します。").arg(row - 1)});
    QCOMPARE(g.dialogs.questions().first().buttons, ui::Buttons::OkCancel);
    QCOMPARE(g.dialogs.questions().first().defaultButton, std::optional(ui::Answer::Cancel));
    QCOMPARE(g.row(4, 4), row4);
    QCOMPARE(g.row(5, 4), row5);
    QCOMPARE(g.row(6, 4), QStringList(5, QString()));
    QCOMPARE(g.sideCell(5, 0), QString());
    // With four entries the main grid keeps its 23 rows.
    QCOMPARE(g.main()->model()->rowCount(), 23);
    QVERIFY(!g.lamp());
    QCOMPARE(g.state.results.RecordCount, 4);
    QCOMPARE(g.state.PendingChanges, base::PendingChanges::GridEditsNotWritten);
}

void RecordsWindowTest::delete_declined_warns() {
    Grid g(fiveEntries());
    g.clickCell(4, 4);
    g.click("Option2_2");
    // Cancel answers the delete confirmation, and Ok answers the warning that follows it; nothing
    // is deleted.
    g.dialogs.answer(ui::Answer::Cancel);
    g.dialogs.answer(ui::Answer::Ok);
    g.click("Command1");
    QCOMPARE(g.dialogs.messageTexts(),
             (QStringList{
                 "登録No.3 のデータを削除します。",
                 "編集スイッチをクリックする前に、データを削除する行をクリックしてください。"}));
    QCOMPARE(g.dialogs.questions().last().icon, ui::Icon::Warning);
    QCOMPARE(g.state.results.RecordCount, 5);
    QVERIFY(!g.lamp());
}

void RecordsWindowTest::insert_atEntryTwo_takesDateOfEntryOne() {
    Grid g(fiveEntries());
    // Inserting at row 3 (entry 2) offers entry 1's date, 2003-1-5, as the default. The new entry
    // 2 is dated 1-6, and old entries 2 to 5 move down a row, renumbered 3 to 6.
    g.clickCell(3, 4);
    g.click("Option2_1");
    g.dialogs.answer(ui::Answer::Ok);
    DateAnswer date;
    date.arm({"2003", "1", "6"});
    g.click("Command1");
    QCOMPARE(g.dialogs.messageTexts(), QStringList{"登録No.2 にデータを挿入します。"});
    QCOMPARE(date.defaults, (QStringList{"2003", "1", "5"}));
    QCOMPARE(g.row(3, 4), (QStringList{"2 ", "2003 ", "1 ", "6 ", ""}));
    QCOMPARE(g.row(4, 5), (QStringList{"3 ", "2003 ", "1 ", "12 ", "100 ", "101 "}));
    QCOMPARE(g.row(7, 4), (QStringList{"6 ", "2003 ", "3 ", "1 ", "180 "}));
    QCOMPARE(g.sideCell(3, 1), QStringLiteral("100.50 "));
    QCOMPARE(g.main()->currentIndex(), g.main()->model()->index(3, 4));
    QVERIFY(g.lamp());
    // The inserted entry is store index 1 and side row 2, so 123 shows there as 123.00.
    g.type("123\n");
    QCOMPARE(g.state.results.at(1).scores[0], 123);
    QCOMPARE(g.sideCell(2, 1), QStringLiteral("123.00 "));
}

void RecordsWindowTest::insert_cancelledDate_restoresRows() {
    Grid g(fiveEntries());
    g.clickCell(3, 4);
    g.click("Option2_1");
    g.dialogs.answer(ui::Answer::Ok);
    DateAnswer date;
    date.arm({});
    g.click("Command1");
    QVERIFY(date.seen);
    QVERIFY(!g.lamp());
    QCOMPARE(g.state.results.RecordCount, 5);
    // The rows pushed down for the insert are back: row 3 is again entry 2, and row 7 is empty.
    QCOMPARE(g.row(3, 5), (QStringList{"2 ", "2003 ", "1 ", "12 ", "100 ", "101 "}));
    QCOMPARE(g.cell(7, 0), QString());
}

void RecordsWindowTest::insert_belowLastEntry_warns() {
    Grid g(fiveEntries());
    // Row 8 lies past row 6, the last entry, so inserting there is refused with a warning.
    g.clickCell(8, 4);
    g.click("Option2_1");
    g.dialogs.answer(ui::Answer::Ok);
    g.click("Command1");
    QCOMPARE(g.dialogs.messageTexts(), QStringList{"データの登録されていない領域です。"});
    QCOMPARE(g.dialogs.questions().first().icon, ui::Icon::Warning);
    QVERIFY(!g.lamp());
}

void RecordsWindowTest::correct_changesScore() {
    Grid g(fiveEntries());
    g.clickCell(3, 5);
    // Option2_3 chooses correcting, so Command1 switches editing on at the clicked cell without
    // asking for a date.
    g.click("Option2_3");
    g.click("Command1");
    QVERIFY(g.lamp());
    QCOMPARE(g.background(3, 5), kEditBack);
    g.type("9");  // the cell was just entered: the digit replaces its text
    QCOMPARE(g.cell(3, 5), QStringLiteral("9"));
    g.type("9\n");
    // Entry 2 becomes 100 and 99: (100 + 99) / 2 = 99.50.
    QCOMPARE(g.cell(3, 5), QStringLiteral("99 "));
    QCOMPARE(g.sideCell(2, 1), QStringLiteral("99.50 "));
    QCOMPARE(g.state.results.at(1).scores[1], 99);
}

void RecordsWindowTest::modeSwitch_keepsTopRow_andSelectsAdd() {
    Grid g(manyEntries(60));
    g.click("Option2_3");
    // Correcting is chosen and the view is scrolled before the switch, so both can be seen to
    // change or stay.
    g.main()->setTopRow(20);
    g.click("Option3_1");
    // Content mode has 13 columns: the four fixed ones and nine counts.
    QCOMPARE(g.window->mode(), Mode::Content);
    QCOMPARE(g.row(1, 12), (QStringList{"登録No", "年", "月", "日", "Strike", "Spare", "OpnFrm",
                                        "Split", "Pocket", "Brklyn", "Center", "NoHead", "G & F"}));
    QCOMPARE(g.cell(0, 8), QStringLiteral("ヒット位置(回数)"));
    QCOMPARE(g.main()->model()->columnCount(), 13);
    QCOMPARE(g.main()->topRow(), 20);
    // The side grid has one heading row fewer, so its top row is one less: 19.
    QCOMPARE(g.side()->topRow(), 19);
    QCOMPARE(g.main()->leftColumn(), 4);
    // The mode switch puts the edit item back to Add from Correct.
    QVERIFY(g.window->findChild<QRadioButton*>("Option2_0")->isChecked());
    QCOMPARE(g.window->editItem(), EditItem::Add);
    g.click("Option3_0");
    // Back in score mode there are 34 columns (four fixed plus 30 scores), the top row is still
    // 20, and row 20 is entry 19.
    QCOMPARE(g.main()->model()->columnCount(), 34);
    QCOMPARE(g.main()->topRow(), 20);
    QCOMPARE(g.cell(20, 0), QStringLiteral("19 "));
}

void RecordsWindowTest::modeSwitch_switchesEditOff() {
    Grid g(fiveEntries());
    g.clickCell(3, 5);
    g.click("Option2_3");
    g.click("Command1");
    // 99 is typed but not entered. The mode switch then ends editing and stores it as Return
    // would.
    g.type("99");
    g.click("Option3_1");
    QVERIFY(!g.lamp());
    QCOMPARE(g.state.results.at(1).scores[1], 99);
    QCOMPARE(g.sideCell(2, 1), QStringLiteral("99.50 "));
}

void RecordsWindowTest::sideGridScroll_movesMainGrid() {
    Grid g(manyEntries(200));
    QScrollBar* bar = g.side()->verticalScrollBar();
    // Five single steps on the side grid's bar take its top row to 6 and the main grid's to 7, one
    // heading row more.
    for (int i = 0; i < 5; ++i) bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    QCOMPARE(g.side()->topRow(), 6);
    QCOMPARE(g.main()->topRow(), 7);
    bar->triggerAction(QAbstractSlider::SliderToMaximum);
    // The last entry can be seen in both grids.
    QVERIFY(g.main()->rowWhollyVisible(201));
    QVERIFY(g.side()->rowWhollyVisible(200));
    // Main row 201 is entry 200.
    QCOMPARE(g.cell(201, 0), QStringLiteral("200 "));
    // And the main grid scrolling (the cursor moving down) moves the side grid.
    g.main()->setTopRow(50);
    QCOMPARE(g.side()->topRow(), 49);
}

void RecordsWindowTest::models_passTester() {
    Grid g(fiveEntries());
    // The testers watch both models through every change that follows: an add, two mode switches
    // and a delete. An inconsistent model signal fails the check.
    QAbstractItemModelTester main(g.main()->model());
    QAbstractItemModelTester side(g.side()->model());
    DateAnswer date;
    date.arm({"2003", "3", "13"});
    g.click("Command1");
    g.type("150\n");
    g.click("Option3_1");
    g.click("Option3_0");
    g.clickCell(3, 4);
    g.click("Option2_2");
    g.dialogs.answer(ui::Answer::Ok);
    g.click("Command1");
    // Six entries after the add, less the one deleted.
    QCOMPARE(g.state.results.RecordCount, 5);
}

void RecordsWindowTest::writeBack_leavesByteExactFileAndBackup() {
    Grid g(fiveEntries());
    const QByteArray before = bytesOf(g.path());
    DateAnswer date;
    date.arm({"2003", "3", "13"});
    g.click("Command1");
    g.type("150\n");
    // Moving to column 5 enters the 150, and 201 stays typed but not entered. The file command
    // switches editing off, storing it, before writing.
    g.clickCell(7, 5);
    g.type("201");
    // Ok answers the update confirmation that the file command asks first.
    g.dialogs.answer(ui::Answer::Ok);
    g.window->fileCommand();
    QVERIFY(!g.lamp());
    QCOMPARE(g.dialogs.messageTexts(), QStringList{"データファイルを更新します。"});
    QCOMPARE(g.dialogs.questions().first().title, QStringLiteral("更新確認"));
    QCOMPARE(g.state.PendingChanges, base::PendingChanges::Nothing);
    QList<Entry> expected = fiveEntries();
    expected << Entry{2003, 3, 13, {150, 201}};
    QCOMPARE(bytesOf(g.path()), formatResultsData(storeOf(expected)));
    // The backup holds the file as it was before the write.
    QCOMPARE(bytesOf(results::backupPath(g.path())), before);
    // A second edit in the same window writes again.
    g.clickCell(2, 4);
    g.click("Option2_3");
    g.click("Command1");
    g.type("99\n");
    g.dialogs.answer(ui::Answer::Ok);
    g.window->fileCommand();
    QCOMPARE(g.state.PendingChanges, base::PendingChanges::Nothing);
    // The backup now holds the first written file, so each write backs up the file it replaces.
    QCOMPARE(bytesOf(results::backupPath(g.path())), formatResultsData(storeOf(expected)));
}

void RecordsWindowTest::writeBack_fileChangedSinceRead_keepsEdits() {
    Grid g(fiveEntries());
    DateAnswer date;
    date.arm({"2003", "3", "13"});
    g.click("Command1");
    g.type("150\n");
    // Another program (or the restore command) replaces the file meanwhile.
    const QByteArray other = formatResultsData(storeOf({{2004, 1, 1, {123}}}));
    {
        QFile f(g.path());
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(other);
    }
    // Two answers: the update confirmation, then the message that the file changed since it was
    // read.
    g.dialogs.answer(ui::Answer::Ok);
    g.dialogs.answer(ui::Answer::Ok);
    g.window->fileCommand();
    QCOMPARE(g.dialogs.messageTexts(),
             (QStringList{"データファイルを更新します。", results::resultsmsg::kChangedSinceRead}));
    // The write is refused. The replacing bytes stay, no backup is made, and the new entry stays
    // in the grid and the store.
    QCOMPARE(bytesOf(g.path()), other);
    QVERIFY(!QFile::exists(results::backupPath(g.path())));
    QCOMPARE(g.state.PendingChanges, base::PendingChanges::GridEditsNotWritten);
    QCOMPARE(g.cell(7, 4), QStringLiteral("150 "));
    QCOMPARE(g.state.results.RecordCount, 6);

    // Removed since it was read: not written either.
    QVERIFY(QFile::remove(g.path()));
    g.dialogs.clear();
    g.dialogs.answer(ui::Answer::Ok);
    g.dialogs.answer(ui::Answer::Ok);
    g.window->fileCommand();
    QCOMPARE(g.dialogs.messageTexts().last(), results::resultsmsg::kChangedSinceRead);
    QVERIFY(!QFile::exists(g.path()));
    QCOMPARE(g.state.PendingChanges, base::PendingChanges::GridEditsNotWritten);

    // The grid opened anew (the main window's relayout) keeps the edits.
    g.dialogs.clear();
    g.open();
    // The reopened window asks nothing and shows the entry added before.
    QVERIFY(g.dialogs.questions().isEmpty());
    QCOMPARE(g.row(7, 4), (QStringList{"6 ", "2003 ", "3 ", "13 ", "150 "}));
    QCOMPARE(g.state.PendingChanges, base::PendingChanges::GridEditsNotWritten);
}

void RecordsWindowTest::writeBack_partialRead_writesNothing() {
    Grid g(fiveEntries());
    // A file cut off in its last entry: the reader says so, the grid shows
    // what was read, and the edits are never written over the file.
    QByteArray cut = bytesOf(g.path());
    cut.chop(40);
    {
        QFile f(g.path());
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(cut);
    }
    // Ok answers the read error shown by the reopened window. Its first line is the fixed error
    // text, and the rest starts with the file path.
    g.dialogs.answer(ui::Answer::Ok);
    g.open();
    QCOMPARE(g.dialogs.messageTexts().size(), 1);
    QCOMPARE(g.dialogs.messageTexts().first().section("\r\n", 0, 0),
             QString("エラーです. 継続できません."));
    QVERIFY(g.dialogs.messageTexts().first().section("\r\n", 1).startsWith(g.path() + ':'));
    // The store is marked as partly read; the write below is refused for it.
    QVERIFY(g.state.results.partial);
    g.dialogs.clear();
    DateAnswer date;
    date.arm({"2003", "3", "13"});
    g.click("Command1");
    g.type("150\n");
    // Ok for the update confirmation and Ok for the refusal. The file keeps its cut bytes.
    g.dialogs.answer(ui::Answer::Ok);
    g.dialogs.answer(ui::Answer::Ok);
    g.window->fileCommand();
    QCOMPARE(g.dialogs.messageTexts().last().section("\r\n", 0, 0), results::resultsmsg::kNoAccess);
    QCOMPARE(bytesOf(g.path()), cut);
    QCOMPARE(g.state.PendingChanges, base::PendingChanges::GridEditsNotWritten);
}

// The whole way: the records button of the main window opens the grid over
// the results file in use, and the main window's file command switches the
// edit off and writes the edits back.
void RecordsWindowTest::mainWindow_opensGrid_andFileCommandWritesBack() {
    // Test mode keeps the standard paths away from the user's own folders.
    QStandardPaths::setTestModeEnabled(true);
    QTemporaryDir dir;
    const QString ini = dir.filePath("settings.ini");
    {
        QFile f(ini);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // DataDirectry points the results folder at the temporary folder. The path check below
        // shows that the main window took it.
        f.write(QStringLiteral("[Initial]\nMaxData=500\nDataDirectry=%1\nStrikeMark=&HF041\n"
                               "SpareMark=&H815E\nSplitMark=&HF042\n")
                    .arg(dir.path())
                    .toUtf8());
    }
    app::SettingsStore settings(ini);
    app::AppState state(settings);
    state.today = [] { return QDate(2003, 3, 13); };
    ScriptedDialogs dialogs;
    app::MainWindow window(state, dialogs);
    int quits = 0;
    window.show();
    window.StartUp();
    window.setServices(std::make_unique<CountingShell>(window, state, dialogs, quits));
    const QString path = state.settings.dataFilePath;
    QVERIFY(path.startsWith(dir.path()));
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(formatResultsData(storeOf(fiveEntries())));
    }
    const QByteArray before = bytesOf(path);

    // The records button makes the grid the active screen over the file in use.
    QTest::mouseClick(window.findChild<QWidget*>("Command3"), Qt::LeftButton);
    QCOMPARE(window.activeScreenKind(), base::ScreenKind::Records);
    auto* grid = qobject_cast<RecordWindow*>(window.activeScreen());
    QVERIFY(grid);
    auto* main = grid->findChild<FlexGridView*>("MSFlexGrid1");
    // Row 6 is entry 5, so the grid read the five-entry file.
    QCOMPARE(main->model()->index(6, 0).data().toString(), QStringLiteral("5 "));

    DateAnswer date;
    date.arm({"2003", "3", "13"});
    QTest::mouseClick(grid->findChild<QPushButton*>("Command1"), Qt::LeftButton);
    // 150 is typed without Return. The file command below ends editing, storing the value, and
    // then writes.
    QTest::keyClicks(main, "150");
    QCOMPARE(state.PendingChanges, base::PendingChanges::GridEditsNotWritten);
    dialogs.answer(ui::Answer::Ok);
    window.fileCommand();
    QCOMPARE(dialogs.messageTexts(), QStringList{"データファイルを更新します。"});
    QVERIFY(!grid->lampOn());
    QCOMPARE(state.PendingChanges, base::PendingChanges::Nothing);
    QList<Entry> expected = fiveEntries();
    expected << Entry{2003, 3, 13, {150}};
    QCOMPARE(bytesOf(path), formatResultsData(storeOf(expected)));
    QCOMPARE(bytesOf(results::backupPath(path)), before);
    window.allowCloseWithoutQuestions();
}

void RecordsWindowTest::leavingGrid_withEdits_asks_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<ui::Answer>("answer");
    // Five commands by three answers give fifteen rows, named like "sheet, Yes".
    for (const char* command : {"sheet", "graph", "preview", "settings", "restore"}) {
        for (ui::Answer answer : {ui::Answer::Yes, ui::Answer::No, ui::Answer::Cancel}) {
            const char* name = answer == ui::Answer::Yes  ? "Yes"
                               : answer == ui::Answer::No ? "No"
                                                          : "Cancel";
            QTest::addRow("%s, %s", command, name) << QString::fromLatin1(command) << answer;
        }
    }
}

// Every command that puts something else in place of the grid asks about its
// unwritten edits: Yes writes them, No drops them, Cancel stays with them.
void RecordsWindowTest::leavingGrid_withEdits_asks() {
    QFETCH(QString, command);
    QFETCH(ui::Answer, answer);
    App app;
    QPointer<RecordWindow> grid = app.editGrid();
    QVERIFY(grid);
    QCOMPARE(app.state->PendingChanges, base::PendingChanges::GridEditsNotWritten);
    QCOMPARE(app.state->results.RecordCount, 6);
    const bool goesOn = answer != ui::Answer::Cancel;
    // Answers are given in the order they are asked: first the leave question, then for Yes the
    // update confirmation. Restore, when it goes on, asks its own question, answered No.
    app.dialogs.answer(answer);
    if (answer == ui::Answer::Yes)
        app.dialogs.answer(ui::Answer::Ok);  // "データファイルを更新します。"
    if (command == "restore" && goesOn) app.dialogs.answer(ui::Answer::No);
    bool graphAsked = false;
    ModalWatch graphDialog;
    // Each graph-type dialog that opens is recorded and rejected at once. The graph command thus
    // shows that it went on, without leaving a modal dialog waiting.
    graphDialog.always(QStringLiteral("GraphType"), [&graphAsked](QDialog* d) {
        if (!qobject_cast<graphs::GraphTypeDialog*>(d)) return;
        graphAsked = true;
        d->reject();
    });

    if (command == "sheet")
        QTest::mouseClick(app.window->findChild<QWidget*>("Command1"), Qt::LeftButton);
    if (command == "graph")
        QTest::mouseClick(app.window->findChild<QWidget*>("Command2"), Qt::LeftButton);
    if (command == "preview") app.window->previewCommand(false);
    if (command == "settings") app.window->findChild<QAction*>("Env_Frm")->trigger();
    if (command == "restore") app.window->findChild<QAction*>("BackupFile")->trigger();
    graphDialog.clear();

    const auto& q = app.dialogs.questions();
    QVERIFY(!q.isEmpty());
    // In every case the first question is the leave question, defaulting to Cancel.
    QCOMPARE(q.first().text, QStringLiteral("編集したデータの登録が行われていません。\n"
                                            "登録してから画面を切り替えますか？"));
    QCOMPARE(q.first().title, QStringLiteral("更新確認"));
    QCOMPARE(q.first().buttons, ui::Buttons::YesNoCancel);
    QCOMPARE(q.first().icon, ui::Icon::Warning);
    QCOMPARE(q.first().defaultButton, std::optional(ui::Answer::Cancel));
    QList<Entry> edited = fiveEntries();
    edited << Entry{2003, 3, 13, {150}};
    switch (answer) {
        case ui::Answer::Yes:
            // Yes writes the five entries plus the new one and clears the pending state.
            QCOMPARE(bytesOf(app.path()), formatResultsData(storeOf(edited)));
            QCOMPARE(app.state->results.RecordCount, 6);
            QCOMPARE(app.state->PendingChanges, base::PendingChanges::Nothing);
            break;
        case ui::Answer::No:
            // No leaves the file untouched, and the grid is gone, as the null QPointer shows.
            QCOMPARE(bytesOf(app.path()), app.before);
            QCOMPARE(app.state->results.RecordCount, 5);  // read again
            QVERIFY(grid.isNull());
            QCOMPARE(app.state->PendingChanges, base::PendingChanges::Nothing);
            break;
        default:
            // Cancel asks only that one question and keeps the grid active with the typed 150
            // still shown.
            QCOMPARE(q.size(), 1);
            QCOMPARE(bytesOf(app.path()), app.before);
            QCOMPARE(app.state->results.RecordCount, 6);
            QCOMPARE(app.window->activeScreen(), grid.data());
            QCOMPARE(app.state->PendingChanges, base::PendingChanges::GridEditsNotWritten);
            QCOMPARE(grid->mainGrid()->model()->index(7, 4).data().toString().trimmed(),
                     QStringLiteral("150"));
            break;
    }
    // The command went on after Yes and No, and only then.
    if (command == "sheet")
        QCOMPARE(app.window->activeScreenKind() == base::ScreenKind::Sheet, goesOn);
    if (command == "graph") QCOMPARE(graphAsked, goesOn);
    if (command == "preview")
        QCOMPARE(app.window->activeScreenKind() == base::ScreenKind::Preview, goesOn);
    if (command == "settings") QCOMPARE(app::currentEnvDialog() != nullptr, goesOn);
    if (command == "restore")
        QCOMPARE(app.dialogs.messageTexts().contains(
                     QStringLiteral("バックアップしてあるデータファイルを復元します。")),
                 goesOn);
    // Every answer given was used, and every question had one.
    QCOMPARE(app.dialogs.unansweredCount(), 0);
    QCOMPARE(app.dialogs.pendingAnswers(), 0);
}

// Sheet entries and grid edits are both pending whichever came last, and the
// quit command and the close box name both; Cancel keeps everything.
void RecordsWindowTest::sheetAndGridEdits_bothKeptForQuitAndClose() {
    App app;
    // Command1 opens the score sheet, and the mark entered there leaves the sheet unregistered.
    QTest::mouseClick(app.window->findChild<QWidget*>("Command1"), Qt::LeftButton);
    app.enterMark(u'9');
    QCOMPARE(app.state->PendingChanges, base::PendingChanges::SheetNotRegistered);
    // Opening the grid and adding an entry while the sheet is pending makes both kinds of change
    // pending.
    QVERIFY(app.editGrid());
    QCOMPARE(app.state->PendingChanges, base::PendingChanges::SheetAndGridEdits);
    // The sheet brought forward again, the grid left open behind it.
    app.window->mdiArea()->setActiveSubWindow(app.window->screenWindow(base::ScreenKind::Sheet));
    QCOMPARE(app.window->activeScreenKind(), base::ScreenKind::Sheet);
    // A sheet entry made after the grid edit does not drop the grid's pending state.
    app.enterMark(u'-');
    QCOMPARE(app.state->PendingChanges, base::PendingChanges::SheetAndGridEdits);

    const QString both = QStringLiteral(
        "入力されたデータの登録が行われていません。\n編集したデータの登録が行われていません。\n");
    // Cancel answers the quit command's question (Picture5), then the close box's question. Both
    // questions name both kinds of unwritten data, and the close box offers to register first.
    app.dialogs.answer(ui::Answer::Cancel);
    QTest::mouseClick(app.window->findChild<QWidget*>("Picture5"), Qt::LeftButton);
    app.dialogs.answer(ui::Answer::Cancel);
    // The close was not accepted, so the window stays and no quit was counted.
    QVERIFY(!app.closeBox());
    QCOMPARE(app.dialogs.messageTexts(),
             QStringList({both + QStringLiteral("終了しますか？"),
                          both + QStringLiteral("登録してから終了しますか？")}));
    QCOMPARE(app.dialogs.questions().last().buttons, ui::Buttons::YesNoCancel);
    QCOMPARE(app.quits, 0);
    QVERIFY(app.window->isVisible());
    QCOMPARE(app.state->PendingChanges, base::PendingChanges::SheetAndGridEdits);
    QCOMPARE(app.state->results.RecordCount, 6);
    QCOMPARE(bytesOf(app.path()), app.before);
    // Both marks stay on the sheet: 9 in game 1's first mark cell and - in its second.
    QCOMPARE(app.state->sheet.game(1).MarkCell[0], QStringLiteral("9"));
    QCOMPARE(app.state->sheet.game(1).MarkCell[1], QStringLiteral("-"));
}

// Builds the QApplication that the widgets need and runs each private slot in turn.
QTEST_MAIN(RecordsWindowTest)
#include "tst_recordswindow.moc"
