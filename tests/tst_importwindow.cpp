// The import window driven from the main window's menu: the files picked in
// the scripted open dialog, the list and its summary read before anything is
// written, and the file, its backup, the open grid and the open graph read
// after OK or cancel.
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QProgressDialog>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <memory>

#include "AppDriving.h"
#include "ModalWatch.h"
#include "ResultsFixtures.h"
#include "ScriptedDialogs.h"
#include "app/AppState.h"
#include "app/SettingsStore.h"
#include "app/gui/MainWindow.h"
#include "app/gui/ScreenWiring.h"
#include "exchange/Formats.h"
#include "exchange/gui/ImportWindow.h"
#include "graphs/gui/GraphWindow.h"
#include "records/gui/FlexGridView.h"
#include "records/gui/RecordWindow.h"
#include "results/ResultsFile.h"
#include "results/ResultsFormat.h"

namespace {

// Joins the compile-time fixture directory with a relative name, which may carry a subdirectory
// such as "import/before.dat".
QString fixture(const QString& name) {
    return QStringLiteral(LANETALLY_FIXTURES "/") + name;
}

// What the window shows before anything is written.
struct Shown {
    // One string per table row, its cells joined by '|' in column order; empty cells leave bars
    // side by side, as in "bad.csv:2|||…".
    QStringList rows;  // "FILE|DATE|GAMES|OUTCOME"
    QString summary;
    bool okEnabled = false;
    // Read inside the dialog callback while the window is still modal, so comparing it with
    // App::before shows nothing was written before a button was pressed.
    QByteArray fileThen;  // the results file while the window was open
    // Counts every showing; only the first is read, and each later one is rejected at once.
    int shownTimes = 0;
};

// The application over a results file of one entry (before.dat), wired as it
// runs.
struct App : MainWindowHarness {
    App() : MainWindowHarness(QStringLiteral("[Initial]\nMaxData=500\nDataDirectry=%1\n")) {
        // Today is pinned to 2004-02-01, so anything the application works out from today's date
        // is the same on every run.
        state->today = [] { return QDate(2004, 2, 1); };
        window->show();
        // The window is shown and started before its actions are connected to the state and the
        // scripted dialogs.
        window->StartUp();
        connectMainWindow(*window, *state, dialogs);
        // Puts the one-entry fixture at the data file path; QFile::copy carries the fixture's
        // permissions over, so owner read and write are set afterwards to let the import write the
        // file.
        QFile::copy(fixture("import/before.dat"), path());
        QFile::setPermissions(path(), QFile::ReadOwner | QFile::WriteOwner);
        // Kept to check that cancel leaves the file as it was and that the backup holds exactly
        // these bytes.
        before = bytesOf(path());
        // The order scores.csv, B0303140.dat, old.dat is the order the rows of kMixedRows appear
        // in.
        for (const char* name : {"import/scores.csv", "sheet/B0303140.dat", "sheet/old.dat"})
            picked << fixture(name);
    }
    QString path() const { return state->settings.dataFilePath; }
    // Found by object name; null if the menu has no such action, which menuItem_inWorkMenu checks.
    QAction* importItem() const { return window->findChild<QAction*>("Import_Mnu"); }

    // Reads the import window when it shows, runs `before`, then presses
    // `button`; closes it whenever it shows again.
    void whenShown(const char* button, Shown& shown, std::function<void()> before = {}) {
        // The handler stays registered for every showing of "ImportData"; `shown` is captured by
        // reference, so it must outlive the trigger() that shows the window.
        modals.always(QStringLiteral("ImportData"),
                      [this, button, &shown, before](QDialog* dialog) {
                          auto* w = qobject_cast<exchange::ImportWindow*>(dialog);
                          QVERIFY(w);
                          // A second showing comes when the window lists again after a write was
                          // refused; rejecting it lets trigger() return.
                          if (++shown.shownTimes > 1) {
                              w->reject();
                              return;
                          }
                          QCOMPARE(w->windowTitle(), QStringLiteral("データ取り込み"));
                          auto* list = w->findChild<QTableWidget*>("ImportList");
                          for (int r = 0; r < list->rowCount(); ++r) {
                              QStringList cells;
                              for (int c = 0; c < list->columnCount(); ++c)
                                  cells << list->item(r, c)->text();
                              shown.rows << cells.join('|');
                          }
                          shown.summary = w->findChild<QLabel*>("ImportSummary")->text();
                          shown.okEnabled = w->findChild<QPushButton*>("OKButton")->isEnabled();
                          // The file is read before any button is pressed.
                          shown.fileThen = bytesOf(path());
                          // The hook runs after the window has been read and before the click, so
                          // a test can change the file while the list is shown.
                          if (before) before();
                          QTest::mouseClick(w->findChild<QPushButton*>(button), Qt::LeftButton);
                          // OK is disabled when nothing may be written: close the window.
                          if (w->isVisible() && !shown.okEnabled) w->reject();
                      });
    }

    // The data file's bytes as they were before any import.
    QByteArray before;
    QStringList picked;
    // Answers modal dialogs by object name as they open.
    ModalWatch modals;
};

const QStringList kMixedRows{
    "scores.csv:2|2004-01-10|2|追加",
    "scores.csv:4|2003-03-13|2|登録済み（取り込まない）",
    "scores.csv:5|2003-03-13|1|追加",
    "scores.csv:6|2002-12-01|3|追加",
    "scores.csv:7|2004-01-10|2|登録済み（取り込まない）",
    "B0303140.dat|2003-03-14|2|追加",
    "old.dat|1999-12-31|1|追加",
};

// The dates the grid shows, row by row: "YEAR-MONTH-DAY".
QStringList gridDates(records::RecordWindow* grid) {
    // Starts at model row 2, takes year, month and day from columns 1 to 3, and stops at the first
    // row with an empty year. Month and day are not padded, so an entry reads "2003-3-13".
    QStringList dates;
    const QAbstractItemModel* m = grid->mainGrid()->model();
    for (int r = 2; r < m->rowCount(); ++r) {
        const QString year = m->index(r, 1).data().toString().trimmed();
        if (year.isEmpty()) break;
        dates << year + '-' + m->index(r, 2).data().toString().trimmed() + '-' +
                     m->index(r, 3).data().toString().trimmed();
    }
    return dates;
}

}  // namespace

// Registers ui::Answer with Qt's meta-type system so it can be held in a QVariant.
Q_DECLARE_METATYPE(ui::Answer)

class ImportWindowTest : public QObject {
    Q_OBJECT
  private slots:
    void menuItem_inWorkMenu();
    void mixedFiles_listBeforeWriting_data();
    void mixedFiles_listBeforeWriting();
    void refusedInput_disablesWriting();
    void fileChangedWhileShown_writesNothingAndListsAgain();
    void gridEdits_settledFirst();
    void openGraph_showsNewEntries();
    void filesCancelled_asksNothingMore();
    void longList_showsProgress();
};

// The item sits in the work menu under its Japanese text and is enabled from start-up.
void ImportWindowTest::menuItem_inWorkMenu() {
    App app;
    QAction* item = app.importItem();
    QVERIFY(item);
    QCOMPARE(item->text(), QStringLiteral("データ取り込み…"));
    auto* work = app.window->findChild<QMenu*>("Work_Mnu");
    QVERIFY(work->actions().contains(item));
    QVERIFY(item->isEnabled());
}

// Runs the same listing once with cancel and once with OK.
void ImportWindowTest::mixedFiles_listBeforeWriting_data() {
    QTest::addColumn<bool>("ok");
    QTest::newRow("cancel writes nothing") << false;
    QTest::newRow("OK writes") << true;
}

void ImportWindowTest::mixedFiles_listBeforeWriting() {
    QFETCH(bool, ok);
    App app;
    // The grid is open: it shows the new entries after OK.
    QTest::mouseClick(app.window->findChild<QWidget*>("Command3"), Qt::LeftButton);
    auto* grid = qobject_cast<records::RecordWindow*>(app.window->activeScreen());
    QVERIFY(grid);
    // Before the import the grid shows the single entry of before.dat.
    QCOMPARE(gridDates(grid), QStringList{"2003-3-13"});

    // Scripts the answer the next open-files dialog will give.
    app.dialogs.answerFiles(app.picked);
    Shown shown;
    app.whenShown(ok ? "OKButton" : "CancelButton", shown);
    // trigger() returns only after the file dialog, the modal import window and, after OK, the
    // closing notice have all been handled.
    app.importItem()->trigger();

    const auto& q = app.dialogs.questions();
    // The open-files question always comes; OK adds the notice, and cancel adds nothing.
    QCOMPARE(q.size(), ok ? 2 : 1);
    QCOMPARE(q.first().kind, ScriptedDialogs::Question::OpenFiles);
    // The file dialog opens in the data directory and filters on the import formats.
    QCOMPARE(q.first().request.directory, app.dir.path());
    QCOMPARE(q.first().request.filter, exchange::importFilter());
    QCOMPARE(shown.shownTimes, 1);
    QCOMPARE(shown.rows, kMixedRows);
    QCOMPARE(shown.summary, QStringLiteral("追加 5 件、登録済み 2 件、取り込めないもの 0 件\n"
                                           "OKでデータファイルに書き込みます。"));
    QVERIFY(shown.okEnabled);
    QCOMPARE(shown.fileThen, app.before);
    if (!ok) {
        QCOMPARE(bytesOf(app.path()), app.before);
        // Cancel makes no backup.
        QVERIFY(!QFile::exists(results::backupPath(app.path())));
        QCOMPARE(gridDates(grid), QStringList{"2003-3-13"});
        return;
    }
    // OK ends with a notice of what was added and skipped.
    QCOMPARE(q.last().title, QStringLiteral("データ取り込み"));
    QCOMPARE(q.last().text, QStringLiteral("データファイルに取り込みました。\n"
                                           "追加 5 件、登録済み（取り込まない）2 件\n") +
                                app.path());
    QCOMPARE(q.last().icon, ui::Icon::Information);
    // The file the command line writes from the same inputs, with its backup.
    QCOMPARE(bytesOf(app.path()), bytesOf(fixture("import/expected.dat")));
    // The backup holds the bytes from before the import.
    QCOMPARE(bytesOf(results::backupPath(app.path())), app.before);
    QCOMPARE(app.window->activeScreen(), grid);
    QCOMPARE(gridDates(grid), (QStringList{"1999-12-31", "2002-12-1", "2003-3-13", "2003-3-13",
                                           "2003-3-14", "2004-1-10"}));
    // After the write nothing is pending, so no question about unwritten changes follows.
    QCOMPARE(app.state->PendingChanges, base::PendingChanges::Nothing);
}

void ImportWindowTest::refusedInput_disablesWriting() {
    App app;
    // Its lines: a valid one-game entry; month 13; a date with no score; a second score of 301,
    // outside 0 to 300.
    const QString bad = app.dir.filePath("bad.csv");
    {
        QFile f(bad);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("2003-04-01,150\n2003-13-01,100\n2003-04-02\n2003-04-03,150,301\n");
    }
    // Only scores.csv and bad.csv are picked.
    app.dialogs.answerFiles({app.picked.first(), bad});
    Shown shown;
    // OK is pressed but disabled, so whenShown closes the window itself.
    app.whenShown("OKButton", shown);
    app.importItem()->trigger();

    QCOMPARE(shown.shownTimes, 1);
    // Nine rows: five from scores.csv followed by the four lines of bad.csv, which start at index
    // 5.
    QCOMPARE(shown.rows.size(), 9);
    QCOMPARE(shown.rows.at(5), QStringLiteral("bad.csv:1|2003-04-01|1|追加"));
    // The reasons in the bowler's words (the command line prints them in
    // English).
    QCOMPARE(shown.rows.at(6),
             QStringLiteral("bad.csv:2|||取り込めません: 日付ではありません（YYYY-MM-DD か "
                            "YYYY/MM/DD）: \"2003-13-01\""));
    QCOMPARE(shown.rows.at(7), QStringLiteral("bad.csv:3|||取り込めません: スコアがありません"));
    QCOMPARE(shown.rows.at(8),
             QStringLiteral("bad.csv:4|||取り込めません: 2 ゲーム目のスコアが 0～300 "
                            "の数ではありません: \"301\""));
    QCOMPARE(
        shown.summary,
        QStringLiteral("追加 4 件、登録済み 2 件、取り込めないもの 3 件\n"
                       "取り込めないデータがあるため、データファイルには何も書き込みません。"));
    QVERIFY(!shown.okEnabled);
    QCOMPARE(bytesOf(app.path()), app.before);
    QVERIFY(!QFile::exists(results::backupPath(app.path())));
}

// Another program writes while the list is shown: OK writes nothing over it,
// says so and lists again from the file as it is now.
void ImportWindowTest::fileChangedWhileShown_writesNothingAndListsAgain() {
    App app;
    app.dialogs.answerFiles(app.picked);
    // Two entries, one of them on the date already registered, written as the results format
    // writes them.
    const QByteArray other =
        formatResultsData(storeOf({{2003, 3, 13, {150, 200}}, {2005, 5, 5, {210}}}));
    Shown shown;
    // The hook truncates and rewrites the data file after the list has been built and before OK is
    // clicked.
    app.whenShown("OKButton", shown, [&app, &other] {
        QFile f(app.path());
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(other);
    });
    app.importItem()->trigger();

    // The second showing is the new list, which whenShown rejects.
    QCOMPARE(shown.shownTimes, 2);
    // The two sentences of the message are separated by CR LF.
    QCOMPARE(app.dialogs.messageTexts(),
             QStringList{"一覧を作成した後にデータファイルが変更されたため、書き込みませんでした。"
                         "\r\n一覧を作り直します。"});
    // The other program's bytes are left as they were, and no backup is made.
    QCOMPARE(bytesOf(app.path()), other);
    QVERIFY(!QFile::exists(results::backupPath(app.path())));
}

// Unwritten grid edits are asked about first, as before registering; Cancel
// keeps them and asks nothing more.
void ImportWindowTest::gridEdits_settledFirst() {
    App app;
    QTest::mouseClick(app.window->findChild<QWidget*>("Command3"), Qt::LeftButton);
    // Marks grid edits as unwritten without making any.
    app.state->PendingChanges = base::PendingChanges::GridEditsNotWritten;
    // Cancel is the answer to the confirmation question about unwritten edits.
    app.dialogs.answer(ui::Answer::Cancel);
    app.importItem()->trigger();
    const auto& q = app.dialogs.questions();
    // Only that question is asked: no file dialog follows it.
    QCOMPARE(q.size(), 1);
    QCOMPARE(q.first().title, QStringLiteral("更新確認"));
    // Cancel keeps the edits pending and leaves the data file as it was.
    QCOMPARE(app.state->PendingChanges, base::PendingChanges::GridEditsNotWritten);
    QCOMPARE(bytesOf(app.path()), app.before);
}

// An open moving-average graph is drawn again over the new entries.
void ImportWindowTest::openGraph_showsNewEntries() {
    App app;
    // Presses OK in the graph-type dialog once, taking its default choice, which the screen-kind
    // check below shows is the moving average.
    app.modals.once(QStringLiteral("GraphType"), [](QDialog* d) {
        QTest::mouseClick(d->findChild<QPushButton*>("OKButton"), Qt::LeftButton);
    });
    app.window->services().graphCommand();
    // An empty waiting list shows the one-shot handler was used.
    QCOMPARE(app.modals.waiting(), QStringList());
    auto* graph = qobject_cast<graphs::GraphWindow*>(app.window->activeScreen());
    QVERIFY(graph);
    QCOMPARE(graph->screenKind(), base::ScreenKind::MovingAverage);
    // Kept to show that the graph is drawn again after the import.
    const QImage was = graph->picture();
    QCOMPARE(graph->drawing().window.records.size(), std::size_t(1));

    app.dialogs.answerFiles(app.picked);
    Shown shown;
    app.whenShown("OKButton", shown);
    app.importItem()->trigger();
    // The same inputs give the same file as in the mixed-files test.
    QCOMPARE(bytesOf(app.path()), bytesOf(fixture("import/expected.dat")));
    QCOMPARE(app.window->activeScreen(), graph);
    // The latest 380 days before 2004-01-10 hold three of the new dates.
    QVERIFY(graph->drawing().window.records.size() > 1);
    // The redrawn picture differs from the one taken before the import.
    QVERIFY(graph->picture() != was);
}

void ImportWindowTest::filesCancelled_asksNothingMore() {
    App app;
    // The open-files dialog is cancelled.
    app.dialogs.cancelFiles();
    app.importItem()->trigger();
    // Its question is the only one, and the data file is untouched.
    QCOMPARE(app.dialogs.questions().size(), 1);
    QCOMPARE(bytesOf(app.path()), app.before);
}

// A long list is read under a progress bar, one step a file.
void ImportWindowTest::longList_showsProgress() {
    App app;
    QStringList files;
    // Files night1.csv to night25.csv, each a single line; for i = 7 it reads "2004-02-07,157",
    // the day padded to two digits and the score 150 plus i.
    for (int i = 1; i <= 25; ++i) {
        const QString name = app.dir.filePath(QStringLiteral("night%1.csv").arg(i));
        QFile f(name);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("2004-02-%1,%2\n")
                    .arg(i, 2, 10, QLatin1Char('0'))
                    .arg(150 + i)
                    .toUtf8());
        files << name;
    }
    app.dialogs.answerFiles(files);
    QStringList seen;
    // A zero-interval timer fires each time the event loop runs, including the loops that run
    // while the dialogs are modal, and records every visible import progress dialog as "label
    // value/maximum".
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&seen] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* p = qobject_cast<QProgressDialog*>(w);
            if (p && p->objectName() == "ImportProgress" && p->isVisible())
                seen << QStringLiteral("%1 %2/%3")
                            .arg(p->labelText())
                            .arg(p->value())
                            .arg(p->maximum());
        }
    });
    watch.start(0);
    Shown shown;
    app.whenShown("OKButton", shown);
    app.importItem()->trigger();
    watch.stop();
    QVERIFY(!seen.isEmpty());
    QVERIFY2(seen.first().startsWith(QStringLiteral("ファイルを読み込んでいます… ")),
             qPrintable(seen.first()));
    // The maximum is the number of files, 25.
    QVERIFY(seen.first().endsWith(QStringLiteral("/25")));
    QCOMPARE(shown.rows.size(), 25);
    QVERIFY(shown.summary.startsWith(QStringLiteral("追加 25 件")));
    // The store's capacity matches MaxData in the settings text.
    results::ResultsStore store(500);
    readResultsData(app.path(), store);
    // 26 is before.dat's one entry plus the 25 new February dates.
    QCOMPARE(store.RecordCount, 26);
}

QTEST_MAIN(ImportWindowTest)
#include "tst_importwindow.moc"
