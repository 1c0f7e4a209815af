// The leave analysis "ピン残り分析" in the main window, wired as the
// application wires it: over the current sheet, over sheet files picked in the
// dialog, printed on one page, copied to the clipboard and saved as a bitmap.
#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "AppDriving.h"
#include "PrintFixtures.h"
#include "ScriptedDialogs.h"
#include "app/AppState.h"
#include "app/MenuState.h"
#include "app/SettingsStore.h"
#include "app/gui/MainWindow.h"
#include "app/gui/ScreenWiring.h"
#include "app/gui/ToolStrip.h"
#include "results/LeavesRenderer.h"
#include "results/gui/LeavesWindow.h"
#include "sheet/OldMarks.h"
#include "sheet/PinBox.h"
#include "sheet/SheetFile.h"
#include "ui/Fonts.h"

namespace {

QString fixture(const char* name) {
    return QStringLiteral(LANETALLY_FIXTURES "/sheet/") + QLatin1String(name);
}

// The sheet file of two games with pin data (tests/fixtures/sheet): game 1
// leaves 7-10 (converted), 10, 7-10 (a split, converted), 4-5 and 8; game 2
// is twelve strikes, all "P".
const char* const kPinSheet = "B0303140.dat";

// A table row as the page shows it: leave, count, converted, rate.
using Row = QStringList;

QList<Row> rowsOf(const results::LeavesPage& page) {
    QList<Row> rows;
    for (const results::LeavesPageRow& r : page.rows)
        rows << Row{r.leave, r.count, r.converted, r.rate};
    return rows;
}

// The summary as "label: value (detail)" lines.
QStringList summaryOf(const results::LeavesPage& page) {
    QStringList lines;
    for (const results::LeavesSummaryLine& l : page.summary) {
        QString line = l.label + QStringLiteral(": ") + l.value;
        if (!l.detail.isEmpty()) line += QStringLiteral(" (") + l.detail + u')';
        lines << line;
    }
    return lines;
}

// The summary of the two-game sheet, `n` times over.
QStringList pinSheetSummary(int n) {
    const auto of = [n](int part, int whole) {
        return QStringLiteral("%1 / %2").arg(part * n).arg(whole * n);
    };
    return {QStringLiteral("残りピンのあるフレーム: %1").arg(5 * n),
            QStringLiteral("カバー率: 40.0% (%1)").arg(of(2, 5)),
            QStringLiteral("シングルピン カバー率: 0.0% (%1)").arg(of(0, 2)),
            QStringLiteral("マルチピン カバー率: 66.7% (%1)").arg(of(2, 3)),
            QStringLiteral("スプリット カバー率: 100.0% (%1)").arg(of(1, 1)),
            QStringLiteral("1投目平均: 8.47 (%1)").arg(of(195, 23)),
            QStringLiteral("ストライク率 ポケット: 87.5% (%1)").arg(of(14, 16)),
            QStringLiteral("ストライク率 ブルックリン: 50.0% (%1)").arg(of(1, 2)),
            QStringLiteral("ストライク率 真中: 0.0% (%1)").arg(of(0, 1)),
            QStringLiteral("ストライク率 左外し: 0.0% (%1)").arg(of(0, 1)),
            QStringLiteral("ストライク率 右外し: 0.0% (%1)").arg(of(0, 1))};
}

QList<Row> pinSheetRows(int n) {
    const auto num = [n](int v) { return QString::number(v * n); };
    return {Row{"7-10", num(2), num(2), "100.0%"}, Row{"10", num(1), num(0), "0.0%"},
            Row{"4-5", num(1), num(0), "0.0%"}, Row{"8", num(1), num(0), "0.0%"}};
}

// The main window over a data folder of its own, wired as the application
// wires it.
struct Fixture : MainWindowHarness {
    Fixture() {
        state->settings.dataDirectory = dir.path();
        state->settings.dataFilePath = dir.filePath(QStringLiteral("Lanetall.dat"));
        connectMainWindow(*window, *state, dialogs);
        window->show();
    }

    results::LeavesWindow* leaves() const {
        return qobject_cast<results::LeavesWindow*>(window->activeScreen());
    }
};

}  // namespace

class LeavesWindowTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() {
        QStandardPaths::setTestModeEnabled(true);
        ui::fonts::installApplicationFonts();
    }
    void currentSheet_showsItsLeavesAndSummary();
    void pickedFiles_readableOnesAnalysed_othersTold();
    void pickedFiles_noneReadable_pageKept();
    void print_onePageWithTheSummary();
    void print_manyLeaves_onePage();
    void print_fileThatCannotBeWritten_saysWhy_data();
    void print_fileThatCannotBeWritten_saysWhy();
    void clipboardAndBitmap_takeThePicture();
};

void LeavesWindowTest::currentSheet_showsItsLeavesAndSummary() {
    Fixture f;
    QVERIFY(LoadSheetFile(fixture(kPinSheet), sheet::markCodesOf(f.state->settings), f.state->sheet)
                .ok());
    f.trigger("Menu_Leaves");
    results::LeavesWindow* w = f.leaves();
    QVERIFY(w);
    QCOMPARE(f.window->activeScreenKind(), base::ScreenKind::Leaves);
    QCOMPARE(w->windowTitle(), QStringLiteral("ピン残り分析"));
    QCOMPARE(w->page().source, QStringLiteral("現在のスコアシート（2ゲーム）"));
    QCOMPARE(rowsOf(w->page()), pinSheetRows(1));
    QCOMPARE(summaryOf(w->page()), pinSheetSummary(1));
    // The chart: the strike rate of each hit position.
    QStringList bars;
    for (const results::LeavesChartBar& b : w->page().bars) bars << b.label + u' ' + b.value;
    QCOMPARE(bars, QStringList({"ポケット 87.5%", "ブルックリン 50.0%", "真中 0.0%", "左外し 0.0%",
                                "右外し 0.0%"}));

    // The menus and the toolbar are those of the screen: print, copy and the
    // bitmap save; no high/low record.
    for (const auto& [item, on] : app::menustate::loadColumn(base::ScreenKind::Leaves)) {
        if (app::menustate::isToolbarControl(item)) {
            QWidget* control = f.window->toolStrip()->control(item);
            QCOMPARE(!control->isHidden() && control->isEnabled(), on);
        } else {
            QAction* a = f.window->findChild<QAction*>(app::menustate::objectName(item));
            QVERIFY(a);
            QCOMPARE(a->isEnabled(), on);
        }
    }
    QVERIFY(!f.window->findChild<QAction*>(QStringLiteral("HL_Game_Dsp"))->isEnabled());

    // The first row's rack: pins 7 and 10 left (the amber of a pin left by the
    // first ball), the head pin down (green), drawn as the sheet's pin box.
    const QImage picture = w->picture().convertToFormat(QImage::Format_RGB32);
    const QRectF box = leaveDiagramRect(0, results::leavesScreenProfile(picture.width()));
    const auto dot = [&](int pin) {
        return picture.pixelColor(
            (box.topLeft() + sheet::PinDotPosition(pin - 1, box.width())).toPoint());
    };
    QCOMPARE(dot(7), QColor(250, 200, 0));
    QCOMPARE(dot(10), QColor(250, 200, 0));
    QCOMPARE(dot(1), QColor(100, 255, 100));
    QCOMPARE(dot(8), QColor(100, 255, 100));

    // A game added to the sheet shows when the screen is opened again.
    f.state->sheet.currentGame = 1;
    f.trigger("Menu_Leaves");
    QCOMPARE(f.leaves()->page().source, QStringLiteral("現在のスコアシート（1ゲーム）"));
    // Built afresh in place of the open one.
    int open = 0;
    for (QMdiSubWindow* sub : f.window->mdiArea()->subWindowList())
        if (qobject_cast<results::LeavesWindow*>(sub->widget())) ++open;
    QCOMPARE(open, 1);
    QVERIFY(f.dialogs.questions().isEmpty());
}

void LeavesWindowTest::pickedFiles_readableOnesAnalysed_othersTold() {
    Fixture f;
    f.trigger("Menu_Leaves");
    results::LeavesWindow* w = f.leaves();
    QVERIFY(w);
    // An empty sheet: no leaves, no rates.
    QCOMPARE(w->page().source, QStringLiteral("現在のスコアシート（1ゲーム）"));
    QVERIFY(w->page().rows.empty());
    QCOMPARE(w->page().summary[1].value, QStringLiteral("-"));

    const QString broken = f.path("broken.dat");
    {
        QFile file(broken);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("2003 3 14\r\nABC\r\n");
    }
    const QString missing = f.path("missing.dat");
    // The results data file shares the sheets' extension but is no sheet.
    {
        QFile file(f.state->settings.dataFilePath);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(" 0 \r\n");
    }
    f.dialogs.answerFiles(
        {fixture(kPinSheet), broken, fixture(kPinSheet), missing, f.state->settings.dataFilePath});
    QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("SheetFiles")), Qt::LeftButton);

    QCOMPARE(f.dialogs.questions().size(), 2);
    const ScriptedDialogs::Question& ask = f.dialogs.questions()[0];
    QCOMPARE(ask.kind, ScriptedDialogs::Question::OpenFiles);
    QCOMPARE(ask.request.directory, f.dir.path());
    QCOMPARE(ask.request.filter, sheet::sheetFileFilter());
    const ScriptedDialogs::Question& told = f.dialogs.questions()[1];
    QCOMPARE(told.kind, ScriptedDialogs::Question::Message);
    QCOMPARE(told.icon, ui::Icon::Warning);
    const QStringList lines = told.text.split(QStringLiteral("\r\n"));
    QCOMPARE(lines.size(), 4);
    QCOMPARE(lines[0],
             QStringLiteral("読み込めなかったファイルがあります。ほかのファイルを分析します。"));
    QVERIFY2(lines[1].startsWith(broken + u':'), qPrintable(lines[1]));
    QVERIFY2(lines[2].startsWith(missing + u':'), qPrintable(lines[2]));
    QCOMPARE(lines[3],
             f.state->settings.dataFilePath + QStringLiteral(": 成績のデータファイルです"));

    QCOMPARE(w->page().source,
             QStringLiteral("スコアシートファイル 2件（4ゲーム）　読み込めなかったファイル 3件"));
    QCOMPARE(rowsOf(w->page()), pinSheetRows(2));
    QCOMPARE(summaryOf(w->page()), pinSheetSummary(2));

    // A cancelled dialog keeps the page; the button goes back to the sheet.
    f.dialogs.cancelFiles();
    QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("SheetFiles")), Qt::LeftButton);
    QCOMPARE(rowsOf(w->page()), pinSheetRows(2));
    QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("CurrentSheet")), Qt::LeftButton);
    QCOMPARE(w->page().source, QStringLiteral("現在のスコアシート（1ゲーム）"));
    QVERIFY(w->page().rows.empty());
    QCOMPARE(f.dialogs.unansweredCount(), 0);
}

void LeavesWindowTest::pickedFiles_noneReadable_pageKept() {
    Fixture f;
    QVERIFY(LoadSheetFile(fixture(kPinSheet), sheet::markCodesOf(f.state->settings), f.state->sheet)
                .ok());
    f.trigger("Menu_Leaves");
    results::LeavesWindow* w = f.leaves();
    QVERIFY(w);
    const QString missing = f.path("missing.dat");
    f.dialogs.answerFiles({missing});
    QVERIFY(!w->pickFiles());
    QCOMPARE(f.dialogs.messageTexts().size(), 1);
    QVERIFY(f.dialogs.messageTexts()[0].startsWith(
        QStringLiteral("スコアシートデータを読み込めませんでした。\r\n") + missing + u':'));
    QCOMPARE(w->page().source, QStringLiteral("現在のスコアシート（2ゲーム）"));
    QCOMPARE(rowsOf(w->page()), pinSheetRows(1));
}

void LeavesWindowTest::print_onePageWithTheSummary() {
    Fixture f;
    QVERIFY(LoadSheetFile(fixture(kPinSheet), sheet::markCodesOf(f.state->settings), f.state->sheet)
                .ok());
    f.trigger("Menu_Leaves");
    QVERIFY(f.leaves());
    const QString pdf = f.path("leaves.pdf");
    f.window->printer().setOutputFormat(QPrinter::PdfFormat);
    f.window->printer().setOutputFileName(pdf);
    f.dialogs.answerBool(true);  // the print dialog
    f.trigger("Print_Mnu");
    QCOMPARE(f.dialogs.questions().size(), 1);
    QCOMPARE(f.dialogs.questions()[0].kind, ScriptedDialogs::Question::Print);
    QCOMPARE(pdfPageCount(pdf), 1);
    const QStringList pages = pdfPages(pdf);
    QCOMPARE(pages.size(), 1);
    // The words as pdftotext lays them out, blanks between them squeezed.
    QString text = pages[0];
    text.replace(QRegularExpression(QStringLiteral("[ \\t]+")), QStringLiteral(" "));
    for (const QString& expected :
         {QStringLiteral("ピン残り分析"), QStringLiteral("現在のスコアシート（2ゲーム）"),
          QStringLiteral("7-10 2 2 100.0%"), QStringLiteral("4-5 1 0 0.0%"),
          QStringLiteral("カバー率 40.0% 2 / 5"), QStringLiteral("マルチピン カバー率 66.7% 2 / 3"),
          QStringLiteral("1投目平均 8.47 195 / 23"),
          QStringLiteral("ストライク率 ポケット 87.5% 14 / 16"),
          QStringLiteral("ストライク率 ブルックリン 50.0% 1 / 2"),
          QStringLiteral("ヒット位置別ストライク率")})
        QVERIFY2(text.contains(expected), qPrintable(expected + QStringLiteral("\n") + text));
}

void LeavesWindowTest::print_manyLeaves_onePage() {
    Fixture f;
    // Forty games whose frames 1 to 9 each leave another set of pins: more
    // leaves than a page holds.
    sheet::SheetModel& sheet = f.state->sheet;
    sheet.currentGame = sheet::kMaxSheetGames;
    int distinct = 0;
    for (int g = 1; g <= sheet::kMaxSheetGames; ++g) {
        sheet::SheetGame& game = sheet.game(g);
        for (int k = 0; k < 9; ++k) {
            game.MarkCell[static_cast<size_t>(2 * k)] = QStringLiteral("5");
            const int pins = 1 + distinct++ % 1023;
            for (int p = 0; p < sheet::kPins; ++p)
                game.pinState[static_cast<size_t>(p)][static_cast<size_t>(k)] =
                    (pins >> p) & 1 ? sheet::PinLeftAfterFirst : sheet::PinNotMarked;
        }
    }
    f.trigger("Menu_Leaves");
    results::LeavesWindow* w = f.leaves();
    QVERIFY(w);
    QCOMPARE(w->page().rows.size(), size_t(360));
    // The window shows every row: its picture is as tall as they need.
    QVERIFY(w->picture().deviceIndependentSize().height() >
            360 * leaveDiagramRect(0, results::leavesScreenProfile(w->picture().width())).height());
    const QString pdf = f.path("many.pdf");
    f.window->printer().setOutputFormat(QPrinter::PdfFormat);
    f.window->printer().setOutputFileName(pdf);
    QCOMPARE(w->printPage(f.window->printer()).kind, ui::PrintOutcome::Kind::Done);
    QCOMPARE(pdfPageCount(pdf), 1);
    const QStringList pages = pdfPages(pdf);
    QCOMPARE(pages.size(), 1);
    QVERIFY2(pages[0].contains(QRegularExpression(QStringLiteral("ほか +\\d+ +種類"))),
             qPrintable(pages[0]));
    QVERIFY(pages[0].contains(QStringLiteral("残りピンのあるフレーム")));
}

void LeavesWindowTest::clipboardAndBitmap_takeThePicture() {
    Fixture f;
    QVERIFY(LoadSheetFile(fixture(kPinSheet), sheet::markCodesOf(f.state->settings), f.state->sheet)
                .ok());
    f.trigger("Menu_Leaves");
    results::LeavesWindow* w = f.leaves();
    QVERIFY(w);
    QVERIFY(!w->picture().isNull());
    QGuiApplication::clipboard()->clear();
    f.trigger("Clip_Cpy");
    const QImage copied = QGuiApplication::clipboard()->image();
    QVERIFY(!copied.isNull());
    QCOMPARE(copied.size(), w->picture().size());
    QCOMPARE(copied.convertToFormat(QImage::Format_RGB32),
             w->picture().convertToFormat(QImage::Format_RGB32));

    const QString bmp = f.path("leaves.bmp");
    f.dialogs.answerFile(bmp);
    f.trigger("File_Mnu");
    QCOMPARE(f.dialogs.questions().last().kind, ScriptedDialogs::Question::SaveFile);
    const QImage saved(bmp);
    QCOMPARE(saved.size(), w->picture().size());
}

void LeavesWindowTest::print_fileThatCannotBeWritten_saysWhy_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("reason");
    QTest::newRow("device") << "/dev/full"
                            << "not a regular file";
    QTest::newRow("no folder") << "@DIR/no/such/leaves.pdf"
                               << "no such folder";
}

// A print to a file that cannot take it is told like the sheet's: the file
// and the reason.
void LeavesWindowTest::print_fileThatCannotBeWritten_saysWhy() {
    QFETCH(QString, file);
    QFETCH(QString, reason);
    Fixture f;
    file.replace(QStringLiteral("@DIR"), f.dir.path());
    QVERIFY(LoadSheetFile(fixture(kPinSheet), sheet::markCodesOf(f.state->settings), f.state->sheet)
                .ok());
    f.trigger("Menu_Leaves");
    QVERIFY(f.leaves());
    f.window->printer().setOutputFormat(QPrinter::PdfFormat);
    f.window->printer().setOutputFileName(file);
    f.dialogs.answerBool(true);  // the print dialog
    f.dialogs.answer(ui::Answer::Ok);
    f.trigger("Print_Mnu");
    QCOMPARE(f.dialogs.questions().size(), 2);
    const auto q = f.dialogs.questions()[1];
    QCOMPARE(q.text, QStringLiteral("印刷を開始できませんでした。\r\n") + file + ": " + reason);
    QCOMPARE(q.icon, ui::Icon::Critical);
}

QTEST_MAIN(LeavesWindowTest)
#include "tst_leaveswindow.moc"
