/*
 * Checks the leave analysis of score-sheet games: the text of a leave taken from a game's pin
 * boxes, the racks with a leave found frame by frame, the first-ball and hit-position counts, and
 * the counts gathered over a sheet's games or over many games. Games are built from mark cells,
 * hit cells and pin boxes written as box, pins and state, and each test compares the analysis
 * either with counts worked out by hand or, for random games, with racksWithLeave applied one game
 * at a time.
 */
#include <QRandomGenerator>
#include <QtTest>
#include <map>

#include "SheetGames.h"
#include "results/Leaves.h"

namespace {

// Frames 1 to 9 of "9" and a spare, then the tenth frame's cells.
QStringList sparesThen(const QStringList& tenth) {
    return nineFramesThen({"9", "k"}, tenth);
}

// The racks as "leave" with "+" when converted and "/" when a split.
QStringList describe(const std::vector<results::Rack>& racks) {
    QStringList out;
    for (const results::Rack& r : racks)
        out << r.leave + (r.converted ? QStringLiteral("+") : QString()) +
                   (r.split ? QStringLiteral("/") : QString());
    return out;
}

// firstBalls, firstBallPins, then balls and strikes for pocket, brooklyn,
// center, left, right.
QList<int> ballCounts(const results::LeaveSummary& s) {
    QList<int> out{s.firstBalls, s.firstBallPins};
    for (int p = 0; p < results::kHitPositions; ++p)
        out << s.hitBalls[static_cast<size_t>(p)] << s.hitStrikes[static_cast<size_t>(p)];
    return out;
}

}  // namespace

class LeavesTest : public QObject {
    Q_OBJECT
  private slots:
    void leaveText_isPinNumbersAscending();
    void racks_data();
    void racks();
    void firstBallsAndHits_data();
    void firstBallsAndHits();
    void sheet_countsLeavesAndSortsThem();
    void manyGames_countEveryRackOfEveryGame();
};

void LeavesTest::leaveText_isPinNumbersAscending() {
    // Box 2 gets pins 10 and 7 in state 1 and pin 4 in state 2; both states count as left, and the
    // pins come out sorted by number whatever order they were given in.
    const sheet::SheetGame g = sheetGame({}, {}, {"2:10-7:1", "2:4:2", "5:1-2-4-7:1", "6:3:0"});
    QCOMPARE(results::leaveText(g, 2), QStringLiteral("4-7-10"));
    QCOMPARE(results::leaveText(g, 5), QStringLiteral("1-2-4-7"));
    // Box 6 holds only a state-0 pin, which is not left, so its text is empty; box 0 has no pins,
    // and box 11 is past the last box, 10.
    QCOMPARE(results::leaveText(g, 6), QString());
    QCOMPARE(results::leaveText(g, 0), QString());
    QCOMPARE(results::leaveText(g, 11), QString());
}

void LeavesTest::racks_data() {
    QTest::addColumn<QStringList>("marks");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("no pin data") << sparesThen({"9", "k", "l"}) << QStringList{} << QStringList{};
    // The first frame is a strike, so the pins in box 0 are ignored; frame 2's open 8 and 1 leaves
    // 7-10 unconverted.
    QTest::newRow("pins of a strike frame are not a leave")
        << QStringList{"l", " ", "8", "1"} << QStringList{"0:7:1", "1:7-10:1"}
        << QStringList{"7-10"};
    QTest::newRow("converted and missed, either state")
        << QStringList{"9", "k", "8", "1", "7", "-"}
        << QStringList{"0:10:1", "1:7:1", "1:10:2", "2:2-4-5:2"}
        << QStringList{"10+", "7-10", "2-4-5"};
    QTest::newRow("a state not 1 or 2 is no pin left")
        << QStringList{"9", "k"} << QStringList{"0:10:3"} << QStringList{};
    QTest::newRow("split converted and missed")
        << QStringList{"h", "k", "h", "1", "d", "-"}
        << QStringList{"0:7-10:1", "1:7-10:1", "2:4-6-7-10:1"}
        << QStringList{"7-10+/", "7-10/", "4-6-7-10/"};
    QTest::newRow("foul and gutter first balls")
        << QStringList{"F", "k", "G", "9"} << QStringList{"0:1-2-3-4-5-6-7-8-9-10:1", "1:5:2"}
        << QStringList{"1-2-3-4-5-6-7-8-9-10+", "5"};
    QTest::newRow("tenth spare: box 9, box 10 never")
        << sparesThen({"9", "k", "l"}) << QStringList{"9:10:1", "10:1-2:1"} << QStringList{"10+"};
    QTest::newRow("tenth open") << sparesThen({"8", "1", ""}) << QStringList{"9:7-10:1"}
                                << QStringList{"7-10"};
    QTest::newRow("tenth split converted")
        << sparesThen({"d", "k", "l"}) << QStringList{"9:4-7-10:1"} << QStringList{"4-7-10+/"};
    QTest::newRow("tenth strike, then spare")
        << sparesThen({"l", "8", "k"}) << QStringList{"9:4-7:1"} << QStringList{"4-7+"};
    QTest::newRow("tenth strike, then split missed")
        << sparesThen({"l", "g", "1"}) << QStringList{"9:7-10:1"} << QStringList{"7-10/"};
    QTest::newRow("tenth strike, strike: no rack")
        << sparesThen({"l", "l", "9"}) << QStringList{"9:10:1", "10:10:1"} << QStringList{};
    QTest::newRow("tenth three strikes: no rack")
        << sparesThen({"l", "l", "l"}) << QStringList{"9:10:1"} << QStringList{};
}

void LeavesTest::racks() {
    QFETCH(QStringList, marks);
    QFETCH(QStringList, boxes);
    QFETCH(QStringList, expected);
    QCOMPARE(describe(results::racksWithLeave(sheetGame(marks, {}, boxes))), expected);
}

void LeavesTest::firstBallsAndHits_data() {
    QTest::addColumn<QStringList>("marks");
    QTest::addColumn<QStringList>("hits");
    // Row one worked through: first balls 10, 9, 10, 8, G as 0, F as 0 and the tenth's 10, 10, 7
    // make 9 balls and 64 pins; P on frames 1 and 6 and the tenth's first ball gives pocket 3
    // balls and 2 strikes, B on frame 2 and the tenth's second ball gives 2 and 1, and C on frame
    // 3 and the tenth's third ball gives 2 and 1.
    QTest::addColumn<QList<int>>("expected");

    // Frames 7 to 9 never thrown.
    QTest::newRow("all five hit positions")
        << QStringList{"l", " ", "9", "-", "l", " ", "8", "1", "G", "9", "F",
                       "k", "",  "",  "",  "",  "",  "",  "l", "l", "7"}
        << QStringList{"P", "B", "C", "[", "]", "P", "", "", "", "P", "B", "C"}
        << QList<int>{9, 64, 3, 2, 2, 1, 2, 1, 1, 0, 1, 0};
    // Nine 9s, the tenth's 7 and its closing strike make 11 first balls and 81 + 7 + 10 = 98 pins;
    // the B on cell 19 is dropped, P counts a ball without a strike and C a strike.
    QTest::newRow("tenth spare: cell 19 is no first ball")
        << sparesThen({"7", "k", "l"})
        << QStringList{"", "", "", "", "", "", "", "", "", "P", "B", "C"}
        << QList<int>{11, 98, 1, 0, 0, 0, 1, 1, 0, 0, 0, 0};
    // The third hit has no ball behind it, so only the tenth's first P counts.
    QTest::newRow("tenth open: no third ball")
        << sparesThen({"8", "1", ""})
        << QStringList{"", "", "", "", "", "", "", "", "", "P", "", "P"}
        << QList<int>{10, 89, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    // After the tenth strike, cell 19 is a first ball, giving 11 balls and 81 + 10 + 8 = 99 pins;
    // the C on cell 20 is dropped.
    QTest::newRow("tenth strike, count, count")
        << sparesThen({"l", "8", "1"})
        << QStringList{"", "", "", "", "", "", "", "", "", "P", "B", "C"}
        << QList<int>{11, 99, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0};
    // Only the 7 is thrown as a first ball; the P on the empty first frame, the blank hit and the
    // U+3000 hit count for no position.
    QTest::newRow("hit of an unthrown ball, blank and full-width hits")
        << QStringList{"", "", "7", "2"} << QStringList{"P", "\u3000", " "}
        << QList<int>{1, 7, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
}

void LeavesTest::firstBallsAndHits() {
    QFETCH(QStringList, marks);
    QFETCH(QStringList, hits);
    QFETCH(QList<int>, expected);
    results::LeaveAnalysis analysis;
    analysis.addGame(sheetGame(marks, hits));
    QCOMPARE(ballCounts(analysis.summary()), expected);
}

void LeavesTest::sheet_countsLeavesAndSortsThem() {
    sheet::SheetModel sheet;
    sheet.game(1) =
        sheetGame({"9", "k", "8", "1", "9", "-", "h", "k", "h", "1", "7", "k"}, {},
                  {"0:10:1", "1:7-10:1", "2:10:1", "3:7-10:1", "4:7-10:1", "5:2-4-5:1"});
    sheet.game(2) = sheetGame({"9", "k", "8", "k"}, {}, {"0:7:1", "1:10:1"});
    // With currentGame at 2, only games 1 and 2 are read; game 3's leave would otherwise add a "1"
    // row.
    sheet.game(3) = sheetGame({"9", "k"}, {}, {"0:1:1"});  // beyond the sheet's games
    sheet.currentGame = 2;
    results::LeaveAnalysis analysis;
    analysis.addSheet(sheet);
    // Equal counts go by leave text, so "10" comes before "7-10" and "2-4-5" before "7".
    const std::vector<results::LeaveCount> expected{
        {"10", 3, 2}, {"7-10", 3, 1}, {"2-4-5", 1, 1}, {"7", 1, 1}};
    QCOMPARE(analysis.leaves(), expected);
    const results::LeaveSummary& s = analysis.summary();
    // The single-pin racks are the three "10"s and the "7"; the multi-pin racks are the three
    // 7-10s and the 2-4-5.
    QCOMPARE((QList<int>{s.racksWithLeave, s.converted, s.singlePin, s.singlePinConverted,
                         s.multiPin, s.multiPinConverted, s.split, s.splitConverted}),
             (QList<int>{8, 5, 4, 3, 4, 2, 2, 1}));
    QCOMPARE(s.firstBalls, 8);
    QCOMPARE(s.firstBallPins, 9 + 8 + 9 + 8 + 8 + 7 + 9 + 8);

    sheet::SheetModel none;
    // With currentGame at 0, no game is read, so even a copied game with leaves leaves the summary
    // at its default values.
    none.currentGame = 0;
    none.game(1) = sheet.game(1);
    results::LeaveAnalysis empty;
    empty.addSheet(none);
    QVERIFY(empty.leaves().empty());
    QCOMPARE(empty.summary(), results::LeaveSummary{});
}

// The counts over many random games against the racks of each game counted
// one by one: every leave, its count and conversions, in the order of the
// count descending, then the leave text.
void LeavesTest::manyGames_countEveryRackOfEveryGame() {
    // The fixed seed keeps the games, and with them the expected rows, the same on every run.
    QRandomGenerator random(37);
    const QString marks[] = {"9", "8", "h", "d", "7", "-", "G", "l", "k", "1", "F", ""};
    results::LeaveAnalysis analysis;
    std::map<QString, results::LeaveCount> expected;
    int racks = 0;
    int converted = 0;
    for (int g = 0; g < 400; ++g) {
        sheet::SheetGame game;
        for (auto& cell : game.MarkCell) cell = marks[random.bounded(int(std::size(marks)))];
        for (auto& pin : game.pinState)
            for (auto& box : pin)
                box = static_cast<int16_t>(random.bounded(4) == 0 ? 1 + random.bounded(2) : 0);
        analysis.addGame(game);
        for (const results::Rack& rack : results::racksWithLeave(game)) {
            results::LeaveCount& row = expected[rack.leave];
            row.leave = rack.leave;
            ++row.count;
            row.converted += rack.converted ? 1 : 0;
            ++racks;
            converted += rack.converted ? 1 : 0;
        }
    }
    std::vector<results::LeaveCount> rows;
    // The map gives the rows in ascending leave text; a stable sort by count alone then keeps that
    // text order among equal counts, which is the order the analysis is expected to produce.
    for (const auto& [text, row] : expected) rows.push_back(row);
    std::stable_sort(rows.begin(), rows.end(),
                     [](const results::LeaveCount& a, const results::LeaveCount& b) {
                         return a.count > b.count;
                     });
    // More than 50 distinct leaves makes sure the comparison covers a broad mix rather than a few
    // rows.
    QVERIFY(rows.size() > 50);
    QCOMPARE(analysis.leaves(), rows);
    QCOMPARE(analysis.summary().racksWithLeave, racks);
    QCOMPARE(analysis.summary().converted, converted);
}

QTEST_GUILESS_MAIN(LeavesTest)
#include "tst_leaves.moc"
