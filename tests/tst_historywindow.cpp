// "以前の状態に戻す…" from the main window's menu: the list of the earlier
// states of the results file, a restore of one, and its undo, the file's bytes
// compared; the open grid shows what was put back.
#include <QAction>
#include <QDialog>
#include <QFile>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

#include "AppDriving.h"
#include "ModalWatch.h"
#include "ResultsFixtures.h"
#include "ScriptedDialogs.h"
#include "app/AppState.h"
#include "app/gui/MainWindow.h"
#include "app/gui/ScreenWiring.h"
#include "records/gui/RecordWindow.h"
#include "results/ResultsFile.h"
#include "results/ResultsFormat.h"
#include "results/ResultsHistory.h"

namespace {

// Builds the text one row of the list dialog should join to: the generation's save time to the
// second, then the entries, last date and games cells. It uses the same '|' separator that
// restore() uses when it reads the cells.
QString historyRow(const results::history::Generation& g, const char* entries, const char* lastDate,
                   const char* games) {
    return QStringList{g.saved.toString(QStringLiteral("yyyy/MM/dd HH:mm:ss")),
                       QString::fromUtf8(entries), QString::fromUtf8(lastDate),
                       QString::fromUtf8(games)}
        .join(u'|');
}

struct App : MainWindowHarness {
    App() : MainWindowHarness(QStringLiteral("[Initial]\nMaxData=500\nDataDirectry=%1\n")) {
        window->show();
        window->StartUp();
        // Wiring the window to the state and the scripted dialogs has to come before any menu item
        // is triggered, because restore() and noEarlierState_saysSo both trigger the item and read
        // what the dialogs recorded.
        connectMainWindow(*window, *state, dialogs);
    }
    QString file() const { return state->settings.dataFilePath; }
    // The item is looked up by object name on every call, so a rename of the action leaves a null
    // pointer here.
    QAction* item() const { return window->findChild<QAction*>("History_Mnu"); }

    // Opens the list, reads it, picks row `pick` and presses OK (-1: cancel).
    QStringList restore(int pick) {
        QStringList rows;
        ModalWatch watch;
        // The handler is registered before the trigger at 239 and runs while the "RestoreHistory"
        // dialog is open. That is why `rows` is already filled when restore() returns.
        watch.once(QStringLiteral("RestoreHistory"), [&](QDialog* d) {
            auto* list = d->findChild<QTableWidget*>(QStringLiteral("HistoryList"));
            auto* ok = d->findChild<QPushButton*>(QStringLiteral("OKButton"));
            QVERIFY(!ok->isEnabled());  // nothing picked yet
            for (int r = 0; r < list->rowCount(); ++r) {
                QStringList cells;
                for (int c = 0; c < list->columnCount(); ++c) cells << list->item(r, c)->text();
                rows << cells.join(u'|');
            }
            // A pick of -1 presses Cancel before any row is selected, so the file must stay as it
            // was.
            if (pick < 0) {
                QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("CancelButton")),
                                  Qt::LeftButton);
                return;
            }
            list->selectRow(pick);
            QVERIFY(ok->isEnabled());
            QTest::mouseClick(ok, Qt::LeftButton);
        });
        // Triggering the item opens the modal list. The watch above reads it and closes it by OK
        // or Cancel before control comes back here.
        item()->trigger();
        return rows;
    }
};

}  // namespace

class HistoryWindowTest : public QObject {
    Q_OBJECT
  private slots:
    void menuItem_inTheRestoreMenu();
    void restoreAndUndo();
    void noEarlierState_saysSo();
};

void HistoryWindowTest::menuItem_inTheRestoreMenu() {
    App app;
    QCOMPARE(app.item()->text(), QStringLiteral("以前の状態に戻す…"));
    // The "C_File" menu holds exactly two actions: the backup item first and this history item
    // second, compared by pointer.
    const QList<QAction*> items = app.window->findChild<QMenu*>("C_File")->actions();
    QCOMPARE(items.size(), 2);
    QCOMPARE(items.at(0)->objectName(), QStringLiteral("BackupFile"));
    QCOMPARE(items.at(1), app.item());
}

void HistoryWindowTest::restoreAndUndo() {
    App app;
    const results::ResultsStore one = storeOf({{2003, 3, 13, {150, 160}}});
    const results::ResultsStore two = storeOf({{2003, 3, 13, {150, 160}}, {2003, 4, 1, {99}}});
    const results::ResultsStore three =
        storeOf({{2003, 3, 13, {150, 160}}, {2003, 4, 1, {99}}, {2003, 5, 2, {201, 202, 203}}});
    // The first save makes the file and the next two each replace it. Two generations are left,
    // newest first: `two` (2 entries, last 2003-04-01, 2+1 = 3 games) and then `one` (1 entry, 2
    // games).
    for (const results::ResultsStore* s : {&one, &two, &three})
        QVERIFY(results::saveResultsFile(app.file(), *s).ok());
    // The grid is open: it shows what is put back.
    QTest::mouseClick(app.window->findChild<QWidget*>("Command3"), Qt::LeftButton);
    auto* grid = qobject_cast<records::RecordWindow*>(app.window->activeScreen());
    QVERIFY(grid);
    QCOMPARE(grid->table().mainModel()->index(4, 1).data().toString().trimmed(),
             QStringLiteral("2003"));

    const QList<results::history::Generation> kept = results::history::generations(app.file());
    QCOMPARE(kept.size(), 2);
    // Row 1 is the older of the two generations, since the list is newest first.
    const QStringList rows = app.restore(1);  // the oldest: one entry
    QCOMPARE(rows, (QStringList{
                       historyRow(kept.at(0), "2 件", "2003年4月1日", "3 ゲーム"),
                       historyRow(kept.at(1), "1 件", "2003年3月13日", "2 ゲーム"),
                   }));
    QCOMPARE(bytesOf(app.file()), results::formatResultsData(one));
    // Exactly one notice is shown. It names the restored generation's time in the list's format,
    // to the second.
    QCOMPARE(app.dialogs.questions().size(), 1);
    QCOMPARE(app.dialogs.questions().first().text,
             QStringLiteral("データファイルを %1 の状態に戻しました。\n"
                            "戻す前の状態も残っています（「以前の状態に戻す…」の一番上）。")
                 .arg(kept.at(1).saved.toString("yyyy/MM/dd HH:mm:ss")));
    QCOMPARE(app.window->activeScreen(), grid);
    // With `one` back in the file the grid has fewer rows filled. Row 3 is empty here, while row 4
    // held a year with three entries.
    QVERIFY(grid->table().mainModel()->index(3, 1).data().toString().trimmed().isEmpty());

    // Undone: the newest state is the file before the restore.
    const QStringList again = app.restore(0);
    QCOMPARE(again.size(), 3);
    QVERIFY(again.first().contains(QStringLiteral("|3 件|2003年5月2日|6 ゲーム")));
    QCOMPARE(bytesOf(app.file()), results::formatResultsData(three));
    QCOMPARE(grid->table().mainModel()->index(4, 1).data().toString().trimmed(),
             QStringLiteral("2003"));

    // Cancel changes nothing.
    app.restore(-1);
    QCOMPARE(bytesOf(app.file()), results::formatResultsData(three));
}

void HistoryWindowTest::noEarlierState_saysSo() {
    App app;
    // With only one save behind it there is no earlier state. Triggering the item shows exactly
    // this one message.
    app.item()->trigger();
    QCOMPARE(app.dialogs.messageTexts(), QStringList{"戻せる以前の状態はまだありません。"});
}

QTEST_MAIN(HistoryWindowTest)
#include "tst_historywindow.moc"
