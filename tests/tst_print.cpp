/*
 * Tests the sheet's printing layer in five groups. The first group checks how games and memo slots
 * are shared into pages for the screen and printer profiles. The second checks the average, rate
 * and header texts. The third reads pixels of a drawn screen page. The fourth reads back PDFs
 * written by printSheetToPdf or printSheetPages through the fixtures pdfPages, pdfPageCount and
 * pdfPageImage. Most tests build a sheet with mixedSheet(n), turn it into PageContent with
 * pageContentOf and the initial memo style, then either paginate and draw a screen page or print
 * into a temporary directory. The cancellation tests pass a poll callback, and the count of its
 * calls decides where printing stops.
 */
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QtTest>

#include "PrintFixtures.h"
#include "print/PageNumbers.h"
#include "print/SheetPage.h"
#include "print/SheetPrinting.h"
#include "sheet/SheetModel.h"
#include "ui/Fonts.h"
#include "ui/PrintPage.h"

using Pages = std::array<int, 3>;
// QFETCH and the QTest data columns can only carry a registered type, so the per-page game counts
// are registered here as a metatype.
Q_DECLARE_METATYPE(Pages)

namespace {

// A screen page at 96 dots per inch for a client width of 9600 twips:
// u = 60 twips = 4 pixels.
constexpr int kClientWidth = 9600;
// The resolution handed to newSheetSurface and renderScreenPages for every screen page drawn here.
constexpr double kDpi = 96;
// A position in grid units times this gives a surface pixel; the screen tests give every position
// in units and scale it this way.
constexpr double kUnitPx = 4;

// True when a pixel of `colour` lies within `radius` pixels of (x, y).
bool colourNear(const QImage& image, double x, double y, const QColor& colour, int radius = 1) {
    // The square scanned is 2·radius+1 pixels wide, so the default radius checks 9 pixels around
    // the floored point; this absorbs rounding of the drawn positions.
    for (int dy = -radius; dy <= radius; ++dy) {
        for (int dx = -radius; dx <= radius; ++dx) {
            const QPoint p(int(std::floor(x)) + dx, int(std::floor(y)) + dy);
            // Points off the image are skipped, so a probe near an edge just finds nothing; the
            // match is exact, so blended edge pixels of another shade do not count.
            if (image.valid(p) && image.pixelColor(p) == colour) return true;
        }
    }
    return false;
}

// The page line as pdftotext lays it out (blanks may widen).
QRegularExpression pageLine(int page, int count) {
    // This matches pagenumbers::pageLine's "Page  2 / 3 " however pdftotext spaces it: at least
    // one blank before the page number and any around the slash.
    return QRegularExpression(QStringLiteral("Page\\s+%1\\s*/\\s*%2").arg(page).arg(count));
}

// Lays out one page as the preview does: the content with the initial memo style, the screen
// profile for kClientWidth, and a pagination that counts the memo's slots. That page is then drawn
// on a fresh surface. Pages count from 1.
QImage screenPage(const sheet::SheetModel& sheet, int page = 1) {
    const print::PageContent content = pageContentOf(sheet, print::MemoStyle::initial());
    const print::PageProfile profile = print::screenProfile(kClientWidth);
    const print::Pagination pages = paginate(content.games, content.memoSlots(), profile);
    QImage surface = print::newSheetSurface(kDpi);
    drawScreenPage(surface, profile, content, pages, page);
    return surface;
}

}  // namespace

// Each slot with a _data partner runs once for every row that partner adds.
class PrintTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void pagination_data();
    void pagination();
    void averages_data();
    void averages();
    void rates_data();
    void rates();
    void headerLines();
    void memoLines_splitAtEveryLineBreak();
    void screenPage_gridLinesAndPinDots();
    void screenPage_tenthFramePinDiagrams_data();
    void screenPage_tenthFramePinDiagrams();
    void printedSheet_pagesAndTexts_data();
    void printedSheet_pagesAndTexts();
    void printedMemo_linesAtGridLeft();
    void cancelDuringSecondPage_printsFirstAndPartOfSecond();
    void cancelAtStart_printsNothing();
    void unwritableFile_failsToStart();
    void longMemo_continuesOnFurtherPages_data();
    void longMemo_continuesOnFurtherPages();
    void longHeaderTexts_fitThePage_data();
    void longHeaderTexts_fitThePage();
    void screenUnit_keepsTheGridInsideTheSurface_data();
    void screenUnit_keepsTheGridInsideTheSurface();
    void printedWidths_sameOnPaperAtEveryResolution_data();
    void printedWidths_sameOnPaperAtEveryResolution();
    void longMemoLine_wrappedWithinThePage();
};

void PrintTest::initTestCase() {
    // Every later test lays out text, so the application fonts must be installed before any of
    // them runs.
    QVERIFY(ui::fonts::installApplicationFonts());
}

void PrintTest::pagination_data() {
    QTest::addColumn<bool>("printer");
    QTest::addColumn<int>("games");
    QTest::addColumn<bool>("memo");
    QTest::addColumn<int>("pageCount");
    QTest::addColumn<Pages>("gamesOnPage");
    // Screen rows show up to 12 games fitting one page without a memo, and 7 with one. Beyond that
    // the games are shared among the pages with earlier pages taking the extra game: 13 → 7 and 6,
    // 25 → 9, 8 and 8.
    QTest::newRow("screen 12") << false << 12 << false << 1 << Pages{12, 0, 0};
    QTest::newRow("screen 13") << false << 13 << false << 2 << Pages{7, 6, 0};
    QTest::newRow("screen 7 memo") << false << 7 << true << 1 << Pages{7, 0, 0};
    QTest::newRow("screen 8 memo") << false << 8 << true << 2 << Pages{7, 1, 0};
    QTest::newRow("screen 15 memo") << false << 15 << true << 2 << Pages{10, 5, 0};
    QTest::newRow("screen 20") << false << 20 << false << 2 << Pages{10, 10, 0};
    QTest::newRow("screen 24") << false << 24 << false << 2 << Pages{12, 12, 0};
    QTest::newRow("screen 25") << false << 25 << false << 3 << Pages{9, 8, 8};
    QTest::newRow("screen 30 memo") << false << 30 << true << 3 << Pages{12, 12, 6};
    // No games still gives one page holding none.
    QTest::newRow("screen 0") << false << 0 << false << 1 << Pages{0, 0, 0};
    // Printer rows show 13 fitting one page without a memo and 8 with one; 14 → 7 and 7, 40 → 14,
    // 13 and 13. With a memo the last page holds fewer: 9 → 7 and 2, 40 → 15, 15 and 10.
    QTest::newRow("printer 13") << true << 13 << false << 1 << Pages{13, 0, 0};
    QTest::newRow("printer 14") << true << 14 << false << 2 << Pages{7, 7, 0};
    QTest::newRow("printer 8 memo") << true << 8 << true << 1 << Pages{8, 0, 0};
    QTest::newRow("printer 9 memo") << true << 9 << true << 2 << Pages{7, 2, 0};
    QTest::newRow("printer 25") << true << 25 << false << 2 << Pages{13, 12, 0};
    QTest::newRow("printer 26") << true << 26 << false << 3 << Pages{9, 9, 8};
    QTest::newRow("printer 30") << true << 30 << false << 3 << Pages{10, 10, 10};
    QTest::newRow("printer 30 memo") << true << 30 << true << 3 << Pages{12, 12, 6};
    QTest::newRow("printer 40") << true << 40 << false << 3 << Pages{14, 13, 13};
    QTest::newRow("printer 40 memo") << true << 40 << true << 3 << Pages{15, 15, 10};
}

void PrintTest::pagination() {
    QFETCH(bool, printer);
    QFETCH(int, games);
    QFETCH(bool, memo);
    QFETCH(int, pageCount);
    QFETCH(Pages, gamesOnPage);
    const print::PageProfile profile =
        printer ? print::printerProfile(4000, 5600) : print::screenProfile(kClientWidth);
    // With a memo the pagination is given kMemoSlots slots, otherwise none.
    const print::Pagination p = paginate(games, memo ? print::kMemoSlots : 0, profile);
    QCOMPARE(p.pageCount, pageCount);
    QCOMPARE(p.gamesOnPage, gamesOnPage);
    // firstGameOf is 1-based and follows page 1's count: for "screen 13", 7 games on page 1 make
    // game 8 the first of page 2. Single-page rows are checked the same way, e.g. 13 for "screen
    // 12".
    QCOMPARE(p.firstGameOf(2), gamesOnPage[0] + 1);
}

void PrintTest::averages_data() {
    QTest::addColumn<int>("total");
    QTest::addColumn<int>("games");
    QTest::addColumn<QString>("text");
    // One decimal, rounded: 451/3 = 150.33 gives 150.3 and 452/3 = 150.67 gives 150.7. A whole
    // average such as 300/1 has no decimal part, and each text ends in a blank.
    QTest::newRow("301 in 2") << 301 << 2 << "Average = 150.5 ";
    QTest::newRow("451 in 3") << 451 << 3 << "Average = 150.3 ";
    QTest::newRow("452 in 3") << 452 << 3 << "Average = 150.7 ";
    QTest::newRow("601 in 4") << 601 << 4 << "Average = 150.3 ";
    QTest::newRow("300 in 1") << 300 << 1 << "Average = 300 ";
}

void PrintTest::averages() {
    QFETCH(int, total);
    QFETCH(int, games);
    QFETCH(QString, text);
    QCOMPARE(print::pagenumbers::averageText(total, games), text);
}

void PrintTest::rates_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("games");
    QTest::addColumn<QString>("text");
    // A value below one drops its leading zero (1/3 → " .33"). One that shows as nothing is "0"
    // (1/200). Trailing zeros go (16/2 → " 8", 3/2 → " 1.5").
    QTest::newRow("1 in 3") << 1 << 3 << " .33 /Game";
    QTest::newRow("2 in 3") << 2 << 3 << " .67 /Game";
    QTest::newRow("1 in 8") << 1 << 8 << " .13 /Game";
    QTest::newRow("3 in 8") << 3 << 8 << " .37 /Game";
    QTest::newRow("5 in 8") << 5 << 8 << " .62 /Game";
    QTest::newRow("1 in 6") << 1 << 6 << " .17 /Game";
    QTest::newRow("5 in 6") << 5 << 6 << " .83 /Game";
    QTest::newRow("1 in 40") << 1 << 40 << " .03 /Game";
    QTest::newRow("1 in 200") << 1 << 200 << " 0 /Game";
    QTest::newRow("16 in 2") << 16 << 2 << " 8 /Game";
    QTest::newRow("3 in 2") << 3 << 2 << " 1.5 /Game";
}

void PrintTest::rates() {
    QFETCH(int, count);
    QFETCH(int, games);
    QFETCH(QString, text);
    QCOMPARE(print::pagenumbers::rateText(count, games), text);
}

void PrintTest::headerLines() {
    const sheet::SheetDateValue date{2003, 3, 14};
    // The two date lines differ only in the blanks before the month: with the flag set, a
    // one-digit month gets one more blank.
    QCOMPARE(print::pagenumbers::dateLine(date, "ABC", false),
             QString(" 2003 年 3 月  14 日       ボウリング場：ABC"));
    QCOMPARE(print::pagenumbers::dateLine(date, "ABC", true),
             QString(" 2003 年  3 月  14 日       ボウリング場：ABC"));
    QCOMPARE(print::pagenumbers::pageLine(2, 3), QString("Page  2 / 3 "));
    QCOMPARE(print::pagenumbers::countText(16), QString("= 16 "));
    QCOMPARE(print::pagenumbers::drawnNumber(7), QString(" 7"));
}

void PrintTest::memoLines_splitAtEveryLineBreak() {
    // Both CRLF and bare LF end a line. A leading break yields an empty first line, and a line of
    // blanks is kept as it is, untrimmed.
    QCOMPARE(print::memoLines("A\r\nB\nC"), QStringList({"A", "B", "C"}));
    QCOMPARE(print::memoLines("\r\nA"), QStringList({"", "A"}));
    QCOMPARE(print::memoLines("  "), QStringList({"  "}));
}

void PrintTest::screenPage_gridLinesAndPinDots() {
    const QImage page = screenPage(mixedSheet(2));
    // L is the grid's left edge in units on this screen profile; every probe below is offset from
    // it.
    const double L = 2;
    // Grid header row: the thick green box from 20u; its left edge at L.
    QVERIFY(colourNear(page, L * kUnitPx, 22 * kUnitPx, QColor(0, 128, 0)));
    // Frame 1's border at L + 20u in the first block (from 25u).
    QVERIFY(colourNear(page, (L + 20) * kUnitPx, 28 * kUnitPx, QColor(0, 128, 0)));
    // Pin box 1 (frame 2) at L + 26.5u: pin 6 left after the first ball,
    // pin 9 too; pin 0 not marked.
    const double x0 = L + 26.5, y0 = 25;
    // Within a pin box, pin 6 is probed at (1.5u, 1.5u), pin 9 at (4.5u, 1.5u) and pin 0 at (3u,
    // 4.5u); orange marks a pin left after the first ball, the pale shade an unmarked pin.
    QVERIFY(colourNear(page, (x0 + 1.5) * kUnitPx, (y0 + 1.5) * kUnitPx, QColor(220, 128, 0)));
    QVERIFY(colourNear(page, (x0 + 4.5) * kUnitPx, (y0 + 1.5) * kUnitPx, QColor(220, 128, 0)));
    QVERIFY(colourNear(page, (x0 + 3) * kUnitPx, (y0 + 4.5) * kUnitPx, QColor(255, 220, 180)));
    // Pin box 2: pin 9 left after the second ball.
    QVERIFY(colourNear(page, (x0 + 13 + 4.5) * kUnitPx, (y0 + 1.5) * kUnitPx, QColor(128, 0, 0)));
    // The block below is white where no line or text stands.
    QCOMPARE(page.pixelColor(int((L + 60) * kUnitPx), int((25 + 16 * 2 + 30) * kUnitPx)),
             QColor(Qt::white));
}

void PrintTest::screenPage_tenthFramePinDiagrams_data() {
    QTest::addColumn<QStringList>("tenth");
    QTest::addColumn<QList<double>>("box9At");
    QTest::addColumn<QList<double>>("box10At");
    const QList<double> none;
    // box9At lists where, in units from L, the tenth frame's first-ball diagram (pin state 9) is
    // drawn, and box10At where its second-ball diagram (state 10) is drawn. The marks move them:
    // "open" has one at 130 only, "spare" has 130 and 143.5, and the strike rows have one at 137
    // or 143.5.
    QTest::newRow("strike, no strike") << QStringList{"l", "7", "k"} << QList<double>{137} << none;
    QTest::newRow("two strikes") << QStringList{"l", "l", "9"} << QList<double>{143.5} << none;
    QTest::newRow("open") << QStringList{"7", "1", ""} << QList<double>{130} << none;
    QTest::newRow("spare") << QStringList{"7", "k", "9"} << QList<double>{130}
                           << QList<double>{143.5};
}

void PrintTest::screenPage_tenthFramePinDiagrams() {
    QFETCH(QStringList, tenth);
    QFETCH(QList<double>, box9At);
    QFETCH(QList<double>, box10At);
    sheet::SheetModel sheet = mixedSheet(1);
    sheet::SheetGame& game = sheet.game(1);
    // Cells 18 to 20 of game 1 receive the three tenth-frame marks of the row.
    for (int i = 0; i < 3; ++i) game.MarkCell[size_t(18 + i)] = tenth[i];
    // Every pin is set in both states, so whichever diagram is drawn shows its colour at pin 8's
    // spot.
    for (int p = 0; p < sheet::kPins; ++p) {
        game.pinState[size_t(p)][9] = sheet::PinLeftAfterFirst;
        game.pinState[size_t(p)][10] = sheet::PinLeftAfterSecond;
    }
    const QImage page = screenPage(sheet);
    const double L = 2, y0 = 25;
    // Pin 8 of a box: (x0 + 3.5u, y0 + 1.5u); the candidates where a diagram
    // may stand.
    for (double at : {130.0, 137.0, 143.5}) {
        const double x = (L + at + 3.5) * kUnitPx, y = (y0 + 1.5) * kUnitPx;
        QCOMPARE(colourNear(page, x, y, QColor(220, 128, 0)), box9At.contains(at));
        QCOMPARE(colourNear(page, x, y, QColor(128, 0, 0)), box10At.contains(at));
    }
}

void PrintTest::printedSheet_pagesAndTexts_data() {
    QTest::addColumn<int>("games");
    QTest::addColumn<int>("pageCount");
    QTest::addColumn<QString>("average");
    // Every game of mixedSheet scores kMixedGameTotal, so the average is the same for any count.
    // The page counts follow the printer rows of pagination: 13 fit one page, 14 need two, 40
    // three.
    QTest::newRow("40 games") << 40 << 3 << "Average = 162";
    QTest::newRow("13 games") << 13 << 1 << "Average = 162";
    QTest::newRow("14 games") << 14 << 2 << "Average = 162";
}

void PrintTest::printedSheet_pagesAndTexts() {
    QFETCH(int, games);
    QFETCH(int, pageCount);
    QFETCH(QString, average);
    // The temporary directory, and the PDF in it, is removed when the test returns.
    QTemporaryDir dir;
    const QString pdf = dir.filePath("sheet.pdf");
    const sheet::SheetModel sheet = mixedSheet(games);
    const ui::PrintOutcome outcome =
        printSheetToPdf(pdf, pageContentOf(sheet, print::MemoStyle::initial()));
    QCOMPARE(outcome.kind, ui::PrintOutcome::Kind::Done);
    QCOMPARE(pdfPageCount(pdf), pageCount);
    const QStringList pages = pdfPages(pdf);
    QCOMPARE(pages.size(), pageCount);
    for (int p = 0; p < pageCount; ++p) {
        QVERIFY(pages[p].contains(pageLine(p + 1, pageCount)));
        QVERIFY(pages[p].contains(
            QRegularExpression(QStringLiteral("2003\\s*年\\s+3\\s*月\\s+14\\s*日"))));
        // The average is printed on the last page only.
        QCOMPARE(pages[p].contains(average), p == pageCount - 1);
    }
    // The last game's series total stands on the last page.
    QVERIFY(pages.last().contains(QString::number(games * kMixedGameTotal)));
    // Three open frames a game.
    QVERIFY(pages.last().contains(
        QRegularExpression(QStringLiteral("Open Fr\\s*=\\s*%1 ").arg(games * 3))));
}

void PrintTest::printedMemo_linesAtGridLeft() {
    QTemporaryDir dir;
    const QString pdf = dir.filePath("memo.pdf");
    sheet::SheetModel sheet = mixedSheet(2);
    sheet.memo = QStringLiteral("First\r\nSecond\r\nThird");
    QCOMPARE(printSheetToPdf(pdf, pageContentOf(sheet, print::MemoStyle::initial())).kind,
             ui::PrintOutcome::Kind::Done);
    const QStringList lines = pdfPages(pdf).value(0).split(u'\n');
    // Returns the column at which the first line whose trimmed text equals `text` starts in
    // pdftotext's layout, or -1 when no line matches.
    const auto column = [&lines](const QString& text) {
        for (const QString& line : lines) {
            if (line.trimmed() == text) return int(line.indexOf(text));
        }
        return -1;
    };
    // The memo's rule of 64 hyphens: each memo line must start in its column.
    const int rule = column(QString(64, u'-'));
    QVERIFY(rule >= 0);
    QCOMPARE(column("First"), rule);
    QCOMPARE(column("Second"), rule);
    QCOMPARE(column("Third"), rule);
}

void PrintTest::cancelDuringSecondPage_printsFirstAndPartOfSecond() {
    QTemporaryDir dir;
    const QString pdf = dir.filePath("cancelled.pdf");
    const sheet::SheetModel sheet = mixedSheet(30);
    QPdfWriter writer(pdf);
    // The callback returns true for calls 1 to 5 and false on the 6th (++polls < 6), so the 6th
    // poll cancels.
    int polls = 0;
    // Polls: one before the job, three per page 1, then page 2's start and
    // the one after its header: the grid header row is never drawn.
    const ui::PrintOutcome outcome =
        printSheetPages(writer, pageContentOf(sheet, print::MemoStyle::initial()),
                        [&polls] { return ++polls < 6; });
    QCOMPARE(outcome.kind, ui::PrintOutcome::Kind::Cancelled);
    // Page 2 was begun before the cancel, so it counts as started and stays in the file.
    QCOMPARE(outcome.pagesStarted, 2);
    const QStringList pages = pdfPages(pdf);
    QCOMPARE(pdfPageCount(pdf), 2);
    // The page line still gives 3 pages, since the page count was fixed for the whole job before
    // drawing.
    QVERIFY(pages[0].contains(pageLine(1, 3)));
    // Page 1 holds games 1 to 10 (series total 1620 after game 10).
    QVERIFY(pages[0].contains(QString::number(10 * kMixedGameTotal)));
    QVERIFY(!pages[0].contains(QString::number(11 * kMixedGameTotal)));
    QVERIFY(pages[1].contains(pageLine(2, 3)));
    // Neither text reaches page 2: the drawing stopped before the statistics were drawn.
    QVERIFY(!pages[1].contains("合計"));
    QVERIFY(!pages[1].contains("Average"));
}

void PrintTest::cancelAtStart_printsNothing() {
    QTemporaryDir dir;
    const QString pdf = dir.filePath("none.pdf");
    const sheet::SheetModel sheet = mixedSheet(3);
    QPdfWriter writer(pdf);
    const ui::PrintOutcome outcome = printSheetPages(
        writer, pageContentOf(sheet, print::MemoStyle::initial()), [] { return false; });
    QCOMPARE(outcome.kind, ui::PrintOutcome::Kind::Cancelled);
    QCOMPARE(outcome.pagesStarted, 0);
    // Either no file or an empty one is accepted.
    QVERIFY(!QFile::exists(pdf) || QFileInfo(pdf).size() == 0);
}

void PrintTest::unwritableFile_failsToStart() {
    QTemporaryDir dir;
    const sheet::SheetModel sheet = mixedSheet(1);
    const ui::PrintOutcome outcome = printSheetToPdf(
        dir.filePath("missing/dir/x.pdf"), pageContentOf(sheet, print::MemoStyle::initial()));
    QCOMPARE(outcome.kind, ui::PrintOutcome::Kind::CannotStart);
    QVERIFY(outcome.failed());
}

void PrintTest::longMemo_continuesOnFurtherPages_data() {
    QTest::addColumn<int>("games");
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("gamePages");
    // gamePages is the number of pages the games take with a memo on the printer (10 games → 2, 40
    // → 3). Sixty lines are more than fit under the games, while 3 lines do.
    QTest::newRow("1 game, 60 lines") << 1 << 60 << 1;
    QTest::newRow("10 games, 60 lines") << 10 << 60 << 2;
    QTest::newRow("40 games, 60 lines") << 40 << 60 << 3;
    QTest::newRow("8 games, 3 lines") << 8 << 3 << 1;
}

// Every line of the memo is printed once, in order, the first ones under the
// statistics and the rest on further pages that carry the page line.
void PrintTest::longMemo_continuesOnFurtherPages() {
    QFETCH(int, games);
    QFETCH(int, lines);
    QFETCH(int, gamePages);
    QTemporaryDir dir;
    const QString pdf = dir.filePath("memo.pdf");
    sheet::SheetModel sheet = mixedSheet(games);
    QStringList memo;
    // Lines memo01x to memo60x: the padding and the trailing letter make each name a whole word
    // that no other line contains.
    for (int i = 1; i <= lines; ++i) memo << QStringLiteral("memo%1x").arg(i, 2, 10, QChar(u'0'));
    sheet.memo = memo.join(QStringLiteral("\r\n"));
    const print::PageContent content = pageContentOf(sheet, print::MemoStyle::initial());
    QCOMPARE(printSheetToPdf(pdf, content).kind, ui::PrintOutcome::Kind::Done);

    const QStringList pages = pdfPages(pdf);
    const int count = pdfPageCount(pdf);
    QCOMPARE(pages.size(), count);
    QVERIFY2(count >= gamePages, qPrintable(QString::number(count)));
    // A memo of more than 40 lines must always need at least one page beyond the games' pages.
    if (lines > 40) QVERIFY(count > gamePages);
    // The first memo line may stand no earlier than the last page holding games.
    int lastPage = gamePages - 1;
    for (const QString& line : memo) {
        const QRegularExpression word(QStringLiteral("\\b%1\\b").arg(line));
        int on = -1;
        for (int p = 0; p < pages.size(); ++p) {
            const int n = int(pages[p].count(word));
            if (n == 0) continue;
            // A line found twice on one page, or on two pages, fails here.
            QVERIFY2(n == 1 && on < 0, qPrintable(line + " printed more than once"));
            on = p;
        }
        QVERIFY2(on >= 0, qPrintable(line + " is missing"));
        // Pages must not go backwards from one memo line to the next, so the lines keep their
        // order.
        QVERIFY2(on >= lastPage, qPrintable(line + " out of order"));
        lastPage = on;
    }
    QVERIFY(pages[gamePages - 1].contains(memo.first()));
    for (int p = 0; p < count; ++p) QVERIFY(pages[p].contains(pageLine(p + 1, count)));

    // The preview continues the memo the same way.
    const QList<QImage> screen = renderScreenPages(content, kClientWidth, kDpi);
    // The preview gets extra pages exactly when the printout does: for 60 lines, not for 3.
    QCOMPARE(screen.size() >
                 paginate(games, print::kMemoSlots, print::screenProfile(kClientWidth)).pageCount,
             lines > 40);
}

void PrintTest::longHeaderTexts_fitThePage_data() {
    QTest::addColumn<QString>("center");
    QTest::addColumn<QString>("remarks");
    QTest::addColumn<bool>("whole");
    // A centre name of 43 letters fits when set smaller.
    QTest::newRow("43-letter centre") << QStringLiteral(
                                             "アイウエオカキクケコサシスセソタチツテトナニヌネノハ"
                                             "ヒフヘホマミムメモヤユヨラリルレロワ")
                                      << QStringLiteral("remarks") << true;
    QTest::newRow("long remarks") << QStringLiteral("ABC") << QString(150, u'R') << false;
}

// Header texts too long for the page are set smaller, then cut with an
// ellipsis: on paper the text stays within the page, on the screen nothing is
// drawn in the last unit of the surface.
void PrintTest::longHeaderTexts_fitThePage() {
    QFETCH(QString, center);
    QFETCH(QString, remarks);
    QFETCH(bool, whole);
    sheet::SheetModel sheet = mixedSheet(2);
    sheet.sheetCenter = center;
    sheet.sheetRemarks = remarks;
    QTemporaryDir dir;
    const QString pdf = dir.filePath("header.pdf");
    QCOMPARE(printSheetToPdf(pdf, pageContentOf(sheet, print::MemoStyle::initial())).kind,
             ui::PrintOutcome::Kind::Done);
    QString text = pdfPages(pdf).value(0);
    // pdftotext may break or space the header text, so all whitespace is dropped before matching.
    text.remove(QRegularExpression(QStringLiteral("\\s")));
    if (whole) {
        QVERIFY2(text.contains(center), qPrintable(text.left(200)));
    } else {
        // The cut text keeps at least ten R's and ends in an ellipsis, and the full 150 never
        // appear.
        QVERIFY(text.contains(QStringLiteral("RRRRRRRRRR…")));
        QVERIFY(!text.contains(remarks));
    }

    const QImage page = screenPage(sheet);
    // The header's text lines: from 10 to 18 units.
    for (int y = int(10 * kUnitPx); y < int(18 * kUnitPx); ++y) {
        for (int x = page.width() - int(kUnitPx); x < page.width(); ++x)
            QVERIFY2(page.pixelColor(x, y) == QColor(Qt::white),
                     qPrintable(QStringLiteral("drawn at %1, %2").arg(x).arg(y)));
    }
}

void PrintTest::screenUnit_keepsTheGridInsideTheSurface_data() {
    QTest::addColumn<int>("clientWidth");
    QTest::addColumn<double>("unit");
    // The unit is the client width over 160, capped at 60 twips: 9420 gives 58.875, while every
    // wider client keeps 60.
    QTest::newRow("9420 twips") << 9420 << 9420 / 160.0;
    QTest::newRow("9600 twips") << 9600 << 60.0;
    QTest::newRow("666 pixels") << 9990 << 60.0;
    QTest::newRow("1280 pixels") << 19200 << 60.0;
}

void PrintTest::screenUnit_keepsTheGridInsideTheSurface() {
    QFETCH(int, clientWidth);
    QFETCH(double, unit);
    const print::PageProfile profile = print::screenProfile(clientWidth);
    QCOMPARE(profile.unit, unit);
    // The grid is 153.5 units wide, so its right edge at gridLeft + 153.5 units must lie within
    // the surface's width in twips.
    QVERIFY((profile.gridLeft + 153.5) * profile.unit < print::kSurfaceWidthTwips);
}

void PrintTest::printedWidths_sameOnPaperAtEveryResolution_data() {
    QTest::addColumn<int>("dpi");
    QTest::newRow("600 dpi") << 600;
    QTest::newRow("1200 dpi") << 1200;
    QTest::newRow("2400 dpi") << 2400;
}

// The widths are dots of a 600 dpi page on every device: a page drawn at 1,200
// or 2,400 dots per inch, rendered at 600, has the grid's thick border and the
// pin marks of the 600 dpi page.
void PrintTest::printedWidths_sameOnPaperAtEveryResolution() {
    QFETCH(int, dpi);
    const print::PageProfile profile = print::printerProfile(4000, 5600, dpi);
    // Each width is a count of 600 dpi dots scaled to the device: the thick border is 5 dots at
    // 600, 10 at 1200 and 20 at 2400.
    QCOMPARE(profile.thickWidth, 5.0 * dpi / 600);
    QCOMPARE(profile.thinWidth, 2.0 * dpi / 600);
    QCOMPARE(profile.blockBottomWidth, 3.0 * dpi / 600);
    QCOMPARE(profile.dotWidth, 3.0 * dpi / 600);

    QTemporaryDir dir;
    const sheet::SheetModel sheet = mixedSheet(3);
    const auto pageAt = [&](int resolution) {
        const QString pdf = dir.filePath(QStringLiteral("at%1.pdf").arg(resolution));
        {
            QPdfWriter writer(pdf);
            writer.setResolution(resolution);
            writer.setPageLayout(ui::jobPageLayout());
            const ui::PrintOutcome outcome =
                printSheetPages(writer, pageContentOf(sheet, print::MemoStyle::initial()));
            if (outcome.kind != ui::PrintOutcome::Kind::Done) return QImage();
        }
        return pdfPageImage(pdf, 1, 600);
    };
    const QImage reference = pageAt(600);
    const QImage page = pageAt(dpi);
    QVERIFY(!reference.isNull() && !page.isNull());
    const int border = gridBorderWidth(page);
    // The 600 dpi page must show exactly 5 pixels of border; the others may differ by one.
    QCOMPARE(gridBorderWidth(reference), 5);
    QVERIFY2(qAbs(border - 5) <= 1, qPrintable(QString::number(border)));
    // The pin marks: 3 games of 3 olive circles and 2 maroon ones; their
    // rings cover about as many pixels as on the 600 dpi page.
    for (const QColor& colour : {QColor(128, 128, 0), QColor(128, 0, 0)}) {
        const int here = pixelsOf(page, colour);
        const int there = pixelsOf(reference, colour);
        // The ring pixels of each colour must be within 30 % of the reference count.
        QVERIFY2(here > there * 0.7 && here < there * 1.3,
                 qPrintable(QStringLiteral("%1: %2 pixels, %3 at 600 dpi")
                                .arg(colour.name())
                                .arg(here)
                                .arg(there)));
    }
}

// A memo line wider than the page goes on on the next line: every letter is
// printed, in order, and no ink reaches past the page's right margin; on the
// screen no ink reaches the surface's right edge.
void PrintTest::longMemoLine_wrappedWithinThePage() {
    sheet::SheetModel sheet = mixedSheet(2);
    // One memo line of 100 digits, between two short lines.
    const QString line = QStringLiteral("0123456789").repeated(10);
    sheet.memo = QStringLiteral("before\r\n") + line + QStringLiteral("\r\nafter");
    print::MemoStyle style = print::MemoStyle::initial();
    // A colour used nowhere else, so only the memo's pixels are counted.
    const QColor ink(200, 0, 200);
    style.colour = ink;
    const print::PageContent content = pageContentOf(sheet, style);
    // The rows of ink of the memo's colour, and its rightmost pixel.
    const auto inkOf = [&ink](const QImage& image) {
        int bands = 0;
        int right = -1;
        bool inBand = false;
        for (int y = 0; y < image.height(); ++y) {
            bool any = false;
            for (int x = 0; x < image.width(); ++x) {
                if (image.pixelColor(x, y) == ink) {
                    any = true;
                    right = std::max(right, x);
                }
            }
            if (any && !inBand) ++bands;
            inBand = any;
        }
        return std::make_pair(bands, right);
    };

    QTemporaryDir dir;
    const QString pdf = dir.filePath("memo.pdf");
    QCOMPARE(printSheetToPdf(pdf, content).kind, ui::PrintOutcome::Kind::Done);
    QString text = pdfPages(pdf).value(0);
    text.remove(QRegularExpression(QStringLiteral("\\s")));
    const qsizetype from = text.indexOf(QStringLiteral("before"));
    const qsizetype to = text.indexOf(QStringLiteral("after"));
    QVERIFY(from >= 0 && to > from);
    // With whitespace gone, the text between "before" and "after" must be exactly the 100 digits:
    // nothing is lost or repeated at the wrap.
    QCOMPARE(text.mid(from + 6, to - from - 6), line);
    // At 72 dots per inch a pixel is a point: the A4 page is 595 points wide
    // and its right margin starts 10 mm (28.3 points) before that.
    const auto [bands, right] = inkOf(pdfPageImage(pdf, 1, 72));
    QCOMPARE(bands, 4);  // before, the line in two parts, after
    // 595 − 28 = 567 is the last pixel column before the margin.
    QVERIFY2(right <= 595 - 28, qPrintable(QString::number(right)));

    const QList<QImage> screen = renderScreenPages(content, kClientWidth, kDpi);
    // Two games and three short lines fit on one screen page.
    QCOMPARE(screen.size(), 1);
    const auto [screenBands, screenRight] = inkOf(screen.first());
    // The screen may wrap the long line more than once, so at least four bands are required.
    QVERIFY2(screenBands >= 4, qPrintable(QString::number(screenBands)));
    QVERIFY2(screenRight < screen.first().width() - 1, qPrintable(QString::number(screenRight)));
}

QTEST_MAIN(PrintTest)
#include "tst_print.moc"
