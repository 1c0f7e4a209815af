/*
 * Drives the graph command through a fully wired main window and checks what the user would see.
 * Fixture points the settings at a temporary folder, writes a results file there and connects the
 * window the way the application does. graphCommand then runs the command while a ModalWatch acts
 * inside the modal graph type dialog. ScriptedDialogs supplies queued answers, used in order, and
 * records every message and prompt shown so the tests can compare them. Other tests reach the
 * high/low dialog, printing, picture scaling, and a GraphCommand built directly with stubbed
 * collaborators.
 */
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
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
#include "base/Twips.h"
#include "graphs/GraphRenderer.h"
#include "graphs/GraphValues.h"
#include "graphs/gui/GraphCommand.h"
#include "graphs/gui/GraphTypeDialog.h"
#include "graphs/gui/GraphWindow.h"
#include "results/ResultsFormat.h"
#include "ui/Fonts.h"

using namespace graphs;

namespace {

// The main window over a results file of its own, wired as the application
// wires it.
struct Fixture : MainWindowHarness {
    Fixture() {
        // The data file path is set before any command runs. Nothing exists there until
        // writeResults is called, which is how noResultsFile_saysSo gets its missing file.
        state->settings.dataDirectory = dir.path();
        state->settings.dataFilePath = dir.filePath(QStringLiteral("Lanetall.dat"));
        state->results.resize(1000);
        // The commands are wired to the scripted dialogs, so their questions are recorded and
        // answered from the queue.
        connectMainWindow(*window, *state, dialogs);
        window->show();
    }

    // Writes entries in the results file format, replacing any earlier file. The QFile closes when
    // the call returns, so the command sees all the bytes.
    void writeResults(const QList<Entry>& entries) {
        QFile f(state->settings.dataFilePath);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(formatResultsData(storeOf(entries)));
    }
    // Runs the graph command; `inDialog` acts in the graph type dialog while
    // it is shown (null: the dialog is not expected).
    void graphCommand(const std::function<void(GraphTypeDialog&)>& inDialog) {
        // The flag lets the call check afterwards that a graph type dialog appeared exactly when
        // inDialog was given.
        bool shown = false;
        // A watch of this call only: it goes with the call when no dialog came.
        ModalWatch modals;
        modals.once({}, [&](QDialog* dialog) {
            auto* d = qobject_cast<GraphTypeDialog*>(dialog);
            // Modal dialogs of any other type are left alone.
            if (!d) return;
            shown = true;
            if (inDialog) inDialog(*d);
            // If inDialog left the dialog open, rejecting it ends its modal loop so the command
            // can return instead of blocking the test.
            if (d->isVisible()) d->reject();
        });
        window->services().graphCommand();
        QCOMPARE(shown, bool(inDialog));
    }
    // Null when no window is active or the active screen is not a GraphWindow.
    GraphWindow* activeGraph() const { return qobject_cast<GraphWindow*>(window->activeScreen()); }
    // Counts MDI sub-windows whose widget is a ui::Screen of that kind, which tells a replaced
    // window from an added one.
    int windowsOf(base::ScreenKind kind) const {
        int n = 0;
        for (QMdiSubWindow* sub : window->mdiArea()->subWindowList())
            if (auto* screen = dynamic_cast<ui::Screen*>(sub->widget());
                screen && screen->screenKind() == kind)
                ++n;
        return n;
    }
};

QRadioButton* option(QWidget& dialog, const QString& name) {
    return dialog.findChild<QRadioButton*>(name);
}

// Clicks each named option in order, then OK; an empty list accepts the dialog's current choices.
void choose(GraphTypeDialog& d, const QStringList& options) {
    for (const QString& name : options) QTest::mouseClick(option(d, name), Qt::LeftButton);
    QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("OKButton")), Qt::LeftButton);
}

// 289 is scored on two dates and 95 is the lowest game; 2003 is the latest year on file.
const QList<Entry> kEntries{
    {2002, 11, 3, {180, 200}}, {2003, 5, 14, {289, 120, 150}}, {2003, 6, 1, {289, 95}}};

}  // namespace

class GraphWindowTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() {
        // Test mode keeps QStandardPaths away from the user's real locations.
        QStandardPaths::setTestModeEnabled(true);
        ui::fonts::installApplicationFonts();
    }
    void noResultsFile_saysSo();
    void noRecords_warns();
    void dialog_keepsChoicesBetweenCommands();
    void dialog_closeBox_givesMovingAverageOverLatest380Days();
    void yearPrompt_asksUntilAYearOnFile();
    void yearPrompt_cancelled_showsNothing();
    void window_pictureAndPlace();
    void window_pictureFollowsTheWindowsSize_data();
    void window_pictureFollowsTheWindowsSize();
    void highLow_afterDrawing();
    void highLow_drawingWithoutRecords_startingValues();
    void highLow_datesAsStored_data();
    void highLow_datesAsStored();
    void print_asksPrinterThenPrintsPage();
    void print_fileThatCannotBeWritten_saysWhy_data();
    void print_fileThatCannotBeWritten_saysWhy();
    void error_endsTheCommandOnly();
};

// A folder without a results file: the bowler is told where it is looked for
// and how results come in, and no graph is drawn.
void GraphWindowTest::noResultsFile_saysSo() {
    Fixture f;
    // No results were written, so the file is missing and no type dialog may appear.
    f.graphCommand(nullptr);
    QCOMPARE(f.dialogs.questions().size(), 1);
    const QString text = f.dialogs.questions()[0].text;
    // The message lines end in \r\n, and the second line must be the exact data file path.
    QVERIFY2(text.startsWith(QStringLiteral("成績データファイルがありません。\r\n") +
                             f.state->settings.dataFilePath + QStringLiteral("\r\n")),
             qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("「データ取り込み…」")));
    QCOMPARE(f.dialogs.questions()[0].icon, ui::Icon::Information);
    QVERIFY(!f.activeGraph());
}

void GraphWindowTest::noRecords_warns() {
    Fixture f;
    // An empty entry list still writes a file, just one with no records.
    f.writeResults({});
    f.graphCommand(nullptr);
    QCOMPARE(f.dialogs.questions().size(), 1);
    QCOMPARE(f.dialogs.questions()[0].text, QStringLiteral("表示するスコア記録がありません。"));
    QCOMPARE(f.dialogs.questions()[0].icon, ui::Icon::Warning);
    QVERIFY(!f.activeGraph());
}

void GraphWindowTest::dialog_keepsChoicesBetweenCommands() {
    Fixture f;
    f.writeResults(kEntries);
    f.graphCommand([](GraphTypeDialog& d) {
        QCOMPARE(d.windowTitle(), QStringLiteral("グラフタイプ"));
        // The basis offered is the one in use (50).
        QVERIFY(option(d, "Option2_4")->isChecked());
        // Option3_0 marks the moving-average kind, the one offered before any choice is made.
        QVERIFY(option(d, "Option3_0")->isChecked());
        // Option3_1 selects kind 1 and Option2_1 basis 20, as the state checks below confirm.
        choose(d, {"Option3_1", "Option2_1"});
    });
    QVERIFY(f.activeGraph());
    QCOMPARE(f.activeGraph()->objectName(), QStringLiteral("AnalyzeGraph1"));
    QCOMPARE(f.activeGraph()->windowTitle(), QStringLiteral("分析グラフ（１）"));
    QCOMPARE(f.window->activeScreenKind(), base::ScreenKind::Analysis1);
    QCOMPARE(f.state->graph.GraphKind, 1);
    QCOMPARE(f.state->graph.MovingAverageBasis, 20);
    // The period stays 0 because no Option1 button was clicked.
    QCOMPARE(f.state->graph.GraphPeriod, 0);

    f.graphCommand([](GraphTypeDialog& d) {
        // The second dialog reopens with the previous choices, including Option1_0 for period 0.
        QVERIFY(option(d, "Option3_1")->isChecked());
        QVERIFY(option(d, "Option2_1")->isChecked());
        QVERIFY(option(d, "Option1_0")->isChecked());
        choose(d, {"Option3_2"});
    });
    QCOMPARE(f.window->activeScreenKind(), base::ScreenKind::Analysis2);
    f.graphCommand([](GraphTypeDialog& d) { choose(d, {"Option3_1"}); });
    // The graph's window is made anew; the other graph stays.
    QCOMPARE(f.windowsOf(base::ScreenKind::Analysis1), 1);
    QCOMPARE(f.windowsOf(base::ScreenKind::Analysis2), 1);
    QCOMPARE(f.dialogs.questions().size(), 0);
}

void GraphWindowTest::dialog_closeBox_givesMovingAverageOverLatest380Days() {
    Fixture f;
    f.writeResults(kEntries);
    // Option2_0 sets basis 10.
    f.graphCommand([](GraphTypeDialog& d) { choose(d, {"Option3_2", "Option2_0"}); });
    QCOMPARE(f.state->graph.MovingAverageBasis, 10);
    f.graphCommand([](GraphTypeDialog& d) {
        // Clicks in a dialog that is then closed with its close box are dropped: the kind shown
        // falls back to the moving average, the basis stays 10 and the period stays 0.
        QTest::mouseClick(option(d, "Option1_1"), Qt::LeftButton);
        QTest::mouseClick(option(d, "Option2_3"), Qt::LeftButton);
        d.close();
    });
    QCOMPARE(f.window->activeScreenKind(), base::ScreenKind::MovingAverage);
    QCOMPARE(f.state->graph.MovingAverageBasis, 10);
    QCOMPARE(f.state->graph.GraphPeriod, 0);
    QCOMPARE(f.activeGraph()->drawing().choice.basis, 10);
    QCOMPARE(f.dialogs.questions().size(), 0);
    // A fresh dialog next time.
    f.graphCommand([](GraphTypeDialog& d) {
        // The next dialog again offers the moving average, basis 10 and period 0, not what was
        // clicked before closing.
        QVERIFY(option(d, "Option3_0")->isChecked());
        QVERIFY(option(d, "Option2_0")->isChecked());
        QVERIFY(option(d, "Option1_0")->isChecked());
        choose(d, {});
    });
}

void GraphWindowTest::yearPrompt_asksUntilAYearOnFile() {
    Fixture f;
    f.writeResults(kEntries);
    // The answers are queued before the command and used in turn. "abc" is refused as invalid;
    // 2150 is refused as invalid and then as not on file; 2001 is not on file; 2002 is accepted.
    // That makes eight questions in all.
    f.dialogs.answerInput(QStringLiteral("abc"));
    f.dialogs.answer(ui::Answer::Ok);
    f.dialogs.answerInput(QStringLiteral("2150"));
    f.dialogs.answer(ui::Answer::Ok);
    f.dialogs.answer(ui::Answer::Ok);
    f.dialogs.answerInput(QStringLiteral("2001"));
    f.dialogs.answer(ui::Answer::Ok);
    f.dialogs.answerInput(QStringLiteral("2002"));
    f.graphCommand([](GraphTypeDialog& d) { choose(d, {"Option1_1"}); });

    const auto& q = f.dialogs.questions();
    QCOMPARE(q.size(), 8);
    QCOMPARE(q[0].kind, ScriptedDialogs::Question::Input);
    QCOMPARE(q[0].text, QStringLiteral("年度を指定してください。"));
    QCOMPARE(q[0].title, QStringLiteral("年度指定"));
    // The suggested year is 2003, the latest year in kEntries.
    QCOMPARE(q[0].defaultText, QStringLiteral("2003"));
    QCOMPARE(q[1].text, QStringLiteral("指定年度が不正です。"));
    QCOMPARE(q[1].buttons, ui::Buttons::Ok);
    QCOMPARE(q[3].text, QStringLiteral("指定年度が不正です。"));
    QCOMPARE(q[4].text, QStringLiteral("記録データ中に指定年度がありません。"));
    QCOMPARE(q[6].text, QStringLiteral("記録データ中に指定年度がありません。"));
    QCOMPARE(q[7].kind, ScriptedDialogs::Question::Input);
    QCOMPARE(f.dialogs.unansweredCount(), 0);
    QCOMPARE(f.state->graph.GraphYear, 2002);
    QCOMPARE(f.state->graph.GraphPeriod, 1);
    QCOMPARE(f.window->activeScreenKind(), base::ScreenKind::MovingAverage);
    // Only the 2002 record falls in year 2002.
    QCOMPARE(f.activeGraph()->drawing().average.records.size(), size_t(1));
}

void GraphWindowTest::yearPrompt_cancelled_showsNothing() {
    Fixture f;
    f.writeResults(kEntries);
    // Cancelling the year prompt shows no graph, but period 1 is already stored.
    f.dialogs.cancelInput();
    f.graphCommand([](GraphTypeDialog& d) { choose(d, {"Option1_1", "Option3_1"}); });
    QVERIFY(!f.activeGraph());
    QCOMPARE(f.state->graph.GraphPeriod, 1);
    // The dialog reopens with period 1, so the prompt comes again. An empty answer also ends the
    // command without any message, which leaves two questions, both of them prompts.
    f.dialogs.answerInput(QString());
    f.graphCommand([](GraphTypeDialog& d) { choose(d, {}); });
    QVERIFY(!f.activeGraph());
    QCOMPARE(f.dialogs.questions().size(), 2);
}

void GraphWindowTest::window_pictureAndPlace() {
    Fixture f;
    f.writeResults(kEntries);
    f.graphCommand([](GraphTypeDialog& d) { choose(d, {}); });
    GraphWindow* graph = f.activeGraph();
    QVERIFY(graph);
    QCOMPARE(graph->objectName(), QStringLiteral("ScoreGraph"));
    QCOMPARE(graph->windowTitle(), QStringLiteral("移動平均グラフ"));
    // The window's picture must equal renderGraphSheet at the window's logical dpi. The label
    // showing it sits at the top-left at the same size, and the width is 9555 twips.
    const QImage picture = graph->picture();
    QCOMPARE(picture, renderGraphSheet(graph->drawing(), graph->logicalDpiX()));
    auto* sheet = graph->findChild<QLabel*>(QStringLiteral("GraphSheet"));
    QVERIFY(sheet);
    QCOMPARE(sheet->pos(), QPoint(0, 0));
    QCOMPARE(sheet->size(), picture.size());
    QCOMPARE(picture.width(), base::twipsToPixels(9555, graph->logicalDpiX()));
    // The main window is not maximised: the graph is.
    QVERIFY(f.window->mdiArea()->currentSubWindow()->isMaximized());
}

void GraphWindowTest::window_pictureFollowsTheWindowsSize_data() {
    QTest::addColumn<double>("widthFactor");
    QTest::addColumn<double>("heightFactor");
    QTest::addColumn<double>("scale");
    // scale is the smaller of the two factors, but never below 1: 3.0 and 1.5 give 1.5.
    QTest::newRow("twice as large") << 2.0 << 2.0 << 2.0;
    QTest::newRow("wide: the height decides") << 3.0 << 1.5 << 1.5;
    QTest::newRow("tall: the width decides") << 1.25 << 2.0 << 1.25;
    // A window smaller in either direction keeps scale 1, so the picture never shrinks below its
    // designed size.
    QTest::newRow("smaller: as designed") << 0.5 << 0.8 << 1.0;
    QTest::newRow("narrower only: as designed") << 0.9 << 2.0 << 1.0;
}

void GraphWindowTest::window_pictureFollowsTheWindowsSize() {
    QFETCH(double, widthFactor);
    QFETCH(double, heightFactor);
    QFETCH(double, scale);
    const results::ResultsStore store = storeOf(kEntries);
    GraphValues values;
    // A window built directly from a drawing, outside the main window, with default GraphValues.
    GraphWindow graph(computeGraph(store, {GraphKind::FrameContents, 50, {}, 0}), {}, store,
                      values);
    graph.show();
    const double dpi = graph.logicalDpiX();
    const QSize designed = graph.size();
    // The designed window is 9540 × 6300 twips, 15 twips short each way of the 9555 × 6315 picture
    // at scale 1.
    QCOMPARE(designed,
             QSize(base::twipsToPixels(9540, dpi), base::twipsToPixels(6300, graph.logicalDpiY())));
    graph.resize(qRound(designed.width() * widthFactor), qRound(designed.height() * heightFactor));
    // twipsToPixels takes the scaled twip count; at scale 1.5 the width is 14332.5 twips. Both
    // sides are converted with the X dpi.
    const QSize expected(base::twipsToPixels(9555 * scale, dpi),
                         base::twipsToPixels(6315 * scale, dpi));
    // The picture is redrawn only once the resize has been processed, so QTRY_COMPARE keeps
    // processing events until the size matches or it times out.
    QTRY_COMPARE(graph.picture().size(), expected);
    auto* sheet = graph.findChild<QLabel*>(QStringLiteral("GraphSheet"));
    QCOMPARE(sheet->geometry(), QRect(QPoint(0, 0), expected));
    // A window smaller than designed scrolls over the whole designed picture;
    // any other shows it without scroll bars.
    auto* scroll = graph.findChild<QScrollArea*>(QStringLiteral("GraphScroll"));
    QVERIFY(scroll);
    const QScrollBar* across = scroll->horizontalScrollBar();
    const QScrollBar* down = scroll->verticalScrollBar();
    QTRY_COMPARE(across->isVisible(), widthFactor < 1);
    QCOMPARE(down->isVisible(), heightFactor < 1);
    // A visible bar's maximum plus its page step spans the designed size, so scrolling reaches the
    // whole designed picture.
    if (across->isVisible()) QCOMPARE(across->maximum() + across->pageStep(), designed.width());
    if (down->isVisible()) QCOMPARE(down->maximum() + down->pageStep(), designed.height());
    // The same renderer at that scale: the plot, its texts and lines grow
    // together (the title band reaches 100 of the 200 units at any size).
    const QImage picture = graph.picture();
    // The image must equal a fresh render at the same dpi and scale, pixel for pixel.
    QCOMPARE(picture, renderGraphSheet(graph.drawing(), dpi, scale));
    // The sheet is 200 units across at any scale. At 80 units the title band's colour shows, at 95
    // the background's.
    const double unit = picture.width() / 200.0;
    QCOMPARE(picture.pixelColor(QPointF(80 * unit, 4.5 * unit).toPoint()), QColor(200, 210, 150));
    QCOMPARE(picture.pixelColor(QPointF(95 * unit, 4.5 * unit).toPoint()), QColor(255, 252, 248));
}

void GraphWindowTest::highLow_afterDrawing() {
    Fixture f;
    f.writeResults(kEntries);
    f.graphCommand([](GraphTypeDialog& d) { choose(d, {}); });
    f.window->highLowCommand();
    auto* record = f.window->findChild<QDialog*>(QStringLiteral("HL_Record"));
    QVERIFY(record);
    QVERIFY(record->isVisible());
    // Non-modal, so the test goes on while the dialog stays open.
    QVERIFY(!record->isModal());
    QCOMPARE(record->windowTitle(), QStringLiteral("High Game/Low Game 記録"));
    const auto text = [&](int n) {
        return record->findChild<QLineEdit*>(QStringLiteral("Text%1").arg(n))->text();
    };
    // 289 on 14 May and on 1 June: the earlier keeps the date.
    QCOMPARE(QStringList({text(1), text(3), text(4), text(5)}),
             QStringList({"289", "2003", "5", "14"}));
    QCOMPARE(QStringList({text(2), text(6), text(7), text(8)}),
             QStringList({"95", "2003", "6", "1"}));
    // Asked again while it is open: the same dialog comes forward.
    f.window->highLowCommand();
    // Still one HL_Record child after the second call.
    QCOMPARE(f.window->findChildren<QDialog*>(QStringLiteral("HL_Record")).size(), 1);
    QTest::mouseClick(record->findChild<QPushButton*>(QStringLiteral("OKButton")), Qt::LeftButton);
    // OK hides the dialog.
    QVERIFY(!record->isVisible());
}

void GraphWindowTest::highLow_drawingWithoutRecords_startingValues() {
    Fixture f;
    // The 2003 record has no games, so the 2003 graph has no scores.
    f.writeResults({{2002, 11, 3, {180}}, {2003, 1, 5, {}}});
    f.dialogs.answerInput(QStringLiteral("2003"));
    f.graphCommand([](GraphTypeDialog& d) { choose(d, {"Option1_1"}); });
    QCOMPARE(f.window->activeScreenKind(), base::ScreenKind::MovingAverage);
    f.window->highLowCommand();
    auto* record = f.window->findChild<QDialog*>(QStringLiteral("HL_Record"));
    QVERIFY(record);
    const auto text = [&](int n) {
        return record->findChild<QLineEdit*>(QStringLiteral("Text%1").arg(n))->text();
    };
    // With no scores the dialog shows its starting values: high 0, low 300, and empty date fields.
    QCOMPARE(text(1), QStringLiteral("0"));
    QCOMPARE(text(2), QStringLiteral("300"));
    for (int n : {3, 4, 5, 6, 7, 8}) QCOMPARE(text(n), QString());
}

// Dates the results file takes though a real calendar has no such day.
void GraphWindowTest::highLow_datesAsStored_data() {
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");
    QTest::newRow("29 February of a common year") << 2003 << 2 << 29;
    QTest::newRow("31 February") << 2004 << 2 << 31;
    QTest::newRow("31 April") << 2003 << 4 << 31;
}

void GraphWindowTest::highLow_datesAsStored() {
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, day);
    Fixture f;
    f.writeResults({{2002, 11, 3, {180}}, {year, month, day, {289, 95}}});
    f.graphCommand([](GraphTypeDialog& d) { choose(d, {}); });
    f.window->highLowCommand();
    auto* record = f.window->findChild<QDialog*>(QStringLiteral("HL_Record"));
    QVERIFY(record);
    const auto text = [&](int n) {
        return record->findChild<QLineEdit*>(QStringLiteral("Text%1").arg(n))->text();
    };
    // Both the high and the low fields show the stored year, month and day, even for these
    // impossible dates.
    const QStringList date{QString::number(year), QString::number(month), QString::number(day)};
    QCOMPARE(QStringList({text(1), text(3), text(4), text(5)}), QStringList{"289"} + date);
    QCOMPARE(QStringList({text(2), text(6), text(7), text(8)}), QStringList{"95"} + date);
}

void GraphWindowTest::print_asksPrinterThenPrintsPage() {
    Fixture f;
    f.writeResults(kEntries);
    f.graphCommand([](GraphTypeDialog& d) { choose(d, {"Option3_2"}); });
    QPrinter& printer = f.window->printer();
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString pdf = f.dir.filePath(QStringLiteral("graph.pdf"));
    printer.setOutputFileName(pdf);
    // Declining the printer question produces no file; the second run accepts it and writes a PDF.
    f.dialogs.answerBool(false);
    f.window->printCommand();
    QVERIFY(!QFile::exists(pdf));
    f.dialogs.answerBool(true);
    f.window->printCommand();
    // One question per print command; the second is the printer dialog.
    QCOMPARE(f.dialogs.questions().size(), 2);
    QCOMPARE(f.dialogs.questions()[1].kind, ScriptedDialogs::Question::Print);
    QVERIFY(bytesOf(pdf).startsWith("%PDF"));
}

void GraphWindowTest::error_endsTheCommandOnly() {
    GraphValues values;
    results::ResultsStore store = storeOf(kEntries);
    ScriptedDialogs dialogs;
    int opened = 0;
    // GraphCommand gets its values, store, dialogs and collaborators explicitly, without a main
    // window.
    GraphCommand::Collaborators with;
    // Loading throws. The command reports it as a critical unexpected-error message, and run()
    // returns normally.
    with.loadResults = []() -> results::LoadOutcome { throw std::runtime_error("disk gone"); };
    // The stub counts each screen it is handed and deletes the widget.
    with.openScreen = [&opened](base::ScreenKind, QWidget* w) {
        ++opened;
        delete w;
    };
    GraphCommand command(values, store, dialogs, with);
    command.run();
    QCOMPARE(dialogs.questions().size(), 1);
    QVERIFY(dialogs.questions()[0].text.startsWith(QStringLiteral("予期しないエラーです Err =")));
    QCOMPARE(dialogs.questions()[0].icon, ui::Icon::Critical);
    QCOMPARE(opened, 0);
    // The next command runs as usual.
    with.loadResults = [] { return results::LoadOutcome::Loaded; };
    GraphCommand again(values, store, dialogs, with);
    // The hook gets the type dialog to act on; choosing Option3_1 sets kind 1 in the shared
    // values.
    again.showTypeDialog = [](GraphTypeDialog& d) { choose(d, {"Option3_1"}); };
    again.run();
    QCOMPARE(opened, 1);
    // The same GraphValues carries the choice; the failed first command does not block the second.
    QCOMPARE(values.GraphKind, 1);
}

void GraphWindowTest::print_fileThatCannotBeWritten_saysWhy_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("reason");
    // /dev/full is a device, not a regular file. @DIR becomes the temporary folder, giving a path
    // whose folders do not exist.
    QTest::newRow("device") << "/dev/full"
                            << "not a regular file";
    QTest::newRow("no folder") << "@DIR/no/such/graph.pdf"
                               << "no such folder";
}

// A print to a file that cannot take it is told like the sheet's: the file
// and the reason.
void GraphWindowTest::print_fileThatCannotBeWritten_saysWhy() {
    QFETCH(QString, file);
    QFETCH(QString, reason);
    Fixture f;
    // Substitutes the fixture's temporary folder into the path.
    file.replace(QStringLiteral("@DIR"), f.dir.path());
    f.writeResults(kEntries);
    f.graphCommand([](GraphTypeDialog& d) { choose(d, {"Option3_2"}); });
    QPrinter& printer = f.window->printer();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    // Two answers: accept the printer question, then OK the error message.
    f.dialogs.answerBool(true);
    f.dialogs.answer(ui::Answer::Ok);
    f.window->printCommand();
    QCOMPARE(f.dialogs.questions().size(), 2);
    const auto q = f.dialogs.questions()[1];
    // The first line of the message, then \r\n, then the file path, a colon and the reason.
    QCOMPARE(q.text, QStringLiteral("印刷を開始できませんでした。\r\n") + file + ": " + reason);
    QCOMPARE(q.icon, ui::Icon::Critical);
}

QTEST_MAIN(GraphWindowTest)
#include "tst_graphwindow.moc"
