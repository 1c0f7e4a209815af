// The export driven from the main window's menu: the save dialog it asks
// (its filters from the exchange formats), the file written in the format its
// name's ending says, and the notice naming the file and the count.
#include <QAction>
#include <QFile>
#include <QMenu>
#include <QtTest>

#include "AppDriving.h"
#include "ResultsFixtures.h"
#include "ScriptedDialogs.h"
#include "app/AppState.h"
#include "app/gui/MainWindow.h"
#include "app/gui/ScreenWiring.h"
#include "exchange/ResultsCsvFormat.h"
#include "results/ResultsFormat.h"

namespace {

// The window is shown and started, and only then wired to the state and the scripted dialogs. This
// way every action a test triggers puts its questions to the scripted dialogs.
struct App : MainWindowHarness {
    App() : MainWindowHarness(QStringLiteral("[Initial]\nMaxData=500\nDataDirectry=%1\n")) {
        window->show();
        window->StartUp();
        connectMainWindow(*window, *state, dialogs);
    }
    QString resultsPath() const { return state->settings.dataFilePath; }
    // Writes the store to the path the settings name, which is where the export reads from. A
    // failed open returns from this helper only, not from the calling test.
    void putResults(const results::ResultsStore& store) const {
        QFile f(resultsPath());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(results::formatResultsData(store));
    }
    QAction* exportItem() const { return window->findChild<QAction*>("Export_Mnu"); }
};

// Three entries, one of them without games, so the export notice's count of 3 includes an entry
// with no scores. Only the first entry gets counters.
results::ResultsStore season() {
    results::ResultsStore store =
        storeOf({{2003, 3, 13, {150, 200}}, {2003, 4, 1, {}}, {2004, 1, 9, {181, 190, 201}}});
    setCounters(store.at(0), {3, 4, 5, 1, 6, 2, 1, 0, 1});
    return store;
}

}  // namespace

class ExportWindowTest : public QObject {
    Q_OBJECT
  private slots:
    void menuItem_afterTheImport();
    void writesTheChosenFormat_data();
    void writesTheChosenFormat();
    void nameWithoutAKnownEnding_writesNothing();
    void noResultsFile_saysWhatToDo();
    void saveCancelled_writesNothing();
};

// No results file is written here, so the item must be enabled even before any results exist. It
// must also sit right after the import item in the Work menu.
void ExportWindowTest::menuItem_afterTheImport() {
    App app;
    QAction* item = app.exportItem();
    QVERIFY(item);
    QCOMPARE(item->text(), QStringLiteral("データ書き出し…"));
    const QList<QAction*> work = app.window->findChild<QMenu*>("Work_Mnu")->actions();
    QCOMPARE(work.indexOf(item), work.indexOf(app.window->findChild<QAction*>("Import_Mnu")) + 1);
    QVERIFY(item->isEnabled());
}

void ExportWindowTest::writesTheChosenFormat_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("CSV") << "season.csv";
    QTest::newRow("workbook") << "season.xlsx";
}

void ExportWindowTest::writesTheChosenFormat() {
    QFETCH(QString, name);
    App app;
    app.putResults(season());
    const QString out = app.dir.filePath(name);
    // The answer is scripted before the trigger, so the save dialog returns this path at once.
    app.dialogs.answerFile(out);
    app.exportItem()->trigger();

    const auto& q = app.dialogs.questions();
    // Exactly two questions are expected: the save dialog, then the notice. A third, such as an
    // error, would fail here.
    QCOMPARE(q.size(), 2);
    QCOMPARE(q[0].kind, ScriptedDialogs::Question::SaveFile);
    QCOMPARE(q[0].request.title, QStringLiteral("書き出すファイルの指定"));
    QCOMPARE(q[0].request.filter, QStringLiteral("成績CSV (*.csv);;Excelブック (*.xlsx)"));
    QCOMPARE(q[0].request.directory, app.dir.path());
    // The offered name is the results file's name with .csv in place of .dat, in the data folder.
    QCOMPARE(q[0].request.fileName, QStringLiteral("Lanetall.csv"));
    QVERIFY(q[0].request.confirmOverwrite);
    QCOMPARE(q[1].title, QStringLiteral("データ書き出し"));
    QCOMPARE(q[1].text, QStringLiteral("3 件の成績を書き出しました。\r\n") + out);
    QCOMPARE(q[1].icon, ui::Icon::Information);

    const QByteArray written = bytesOf(out);
    if (name.endsWith(QLatin1String(".csv"))) {
        // The CSV must match, byte for byte, the CSV writer's output for the same season.
        QCOMPARE(written, exchange::ResultsCsvFormat().write(season()).bytes);
        QVERIFY(written.startsWith("no,year,month,day,games,s1,"));
    } else {
        QVERIFY(written.startsWith("PK"));  // a zip archive, as every workbook is
    }
    // Nothing but the file asked for is left beside it.
    QCOMPARE(QDir(app.dir.path()).entryList({QStringLiteral("season*")}, QDir::Files),
             QStringList{name});
}

void ExportWindowTest::nameWithoutAKnownEnding_writesNothing() {
    App app;
    app.putResults(season());
    // A name with no ending at all must be refused by the export.
    app.dialogs.answerFile(app.dir.filePath("season"));
    app.exportItem()->trigger();
    QCOMPARE(app.dialogs.messageTexts(),
             QStringList{QStringLiteral("書き出す形式がわかりません。\r\n"
                                        "ファイル名の終わりを .csv か .xlsx にしてください。\r\n") +
                         app.dir.filePath("season")});
    // Nothing may be written under the refused name.
    QVERIFY(!QFile::exists(app.dir.filePath("season")));
}

// A folder without a results file: nothing to export, and the bowler is told
// how results come in.
void ExportWindowTest::noResultsFile_saysWhatToDo() {
    // No putResults is called, so the data file named by the settings does not exist.
    App app;
    app.exportItem()->trigger();
    const auto& q = app.dialogs.questions();
    // Only the message is shown; the save dialog is never opened.
    QCOMPARE(q.size(), 1);
    QCOMPARE(q[0].text,
             QStringLiteral("書き出す成績データがありません。\r\n"
                            "スコアシートの「成績データ登録」か「データ取り込み…」で成績を登録して"
                            "ください。\r\n") +
                 app.resultsPath());
    // The refused export must not create the results file either.
    QVERIFY(!QFile::exists(app.resultsPath()));
}

void ExportWindowTest::saveCancelled_writesNothing() {
    App app;
    app.putResults(season());
    const QStringList before = QDir(app.dir.path()).entryList(QDir::Files | QDir::Hidden);
    app.dialogs.cancelFile();
    app.exportItem()->trigger();
    // Only the cancelled save dialog is asked; no notice follows.
    QCOMPARE(app.dialogs.questions().size(), 1);
    // Hidden files are listed too, so a leftover temporary file would also fail the comparison.
    QCOMPARE(QDir(app.dir.path()).entryList(QDir::Files | QDir::Hidden), before);
}

QTEST_MAIN(ExportWindowTest)
#include "tst_exportwindow.moc"
