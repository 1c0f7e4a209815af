/*
 * Checks the counting of marks on a score sheet: ComputeGameStatistics adds up strikes, spares,
 * splits, open frames, gutters and fouls, and hit positions over games 1 to the sheet's current
 * game. A gutter or foul first ball also counts the hit cell matched with that ball in the
 * separate on-gutter-or-foul counters. applyStatistics then subtracts those from the hit totals.
 * newSheetEntry builds a result record from the sheet's date, game totals and these counters. Each
 * sheet is built with the sheetGame helper from mark cells and hit cells.
 */
#include <QtTest>

#include "SheetGames.h"
#include "results/Statistics.h"

namespace {

// Frames 1 to 9 all strikes, then the tenth frame's cells.
QStringList strikesThen(const QStringList& tenth) {
    // Each of the nine frames is a strike mark followed by a blank cell, so every row built on it
    // starts with 9 strikes before its own tenth frame.
    return nineFramesThen({"l", " "}, tenth);
}

// The order here must match the expected columns of oneGame_data; reordering one side breaks every
// row.
QList<int> counts(const results::GameStatistics& s) {
    return {s.strikes,
            s.spares,
            s.splits,
            s.openFrames,
            s.gutterFouls,
            s.noHeadHits,
            s.pocketHits,
            s.brooklynHits,
            s.centerHits,
            s.noHeadOnGutterFoul,
            s.pocketOnGutterFoul,
            s.brooklynOnGutterFoul,
            s.centerOnGutterFoul};
}

}  // namespace

class StatisticsTest : public QObject {
    Q_OBJECT
  private slots:
    void oneGame_data();
    void oneGame();
    void noGames_givesZeros();
    void countsGamesUpToCurrentGame();
    void countGutterFoulHit_firstCharacterDecides();
    void tenthFrameGutters_takeTheirHitCells_data();
    void tenthFrameGutters_takeTheirHitCells();
    void applyStatistics_leavesOutHitsOfGutterAndFoul();
    void newSheetEntry_takesDateTotalsAndCounters();
};

// The marks and hits are given as cell lists. Hit cells 0 to 8 belong to frames 1 to 9, and 9 to
// 11 to the tenth frame's three balls.
void StatisticsTest::oneGame_data() {
    QTest::addColumn<QStringList>("marks");
    QTest::addColumn<QStringList>("hits");
    // strikes, spares, splits, open, gutterFouls, noHead, pocket, brooklyn, center,
    // and the four on gutter or foul.
    QTest::addColumn<QList<int>>("expected");

    QTest::newRow("perfect game") << strikesThen({"l", "l", "l"}) << QStringList{}
                                  << QList<int>{12, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    QStringList spares;
    for (int f = 0; f < 9; ++f)
        spares << "7"
               << "k";
    QTest::newRow("all spares, strike last") << spares + QStringList{"7", "k", "l"} << QStringList{}
                                             << QList<int>{1, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    QTest::newRow("tenth strike then 8, 1 is not open")
        << strikesThen({"l", "8", "1"}) << QStringList{}
        << QList<int>{10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    // Nine strikes plus an open tenth gives 9 strikes and 1 open frame, unlike the row above,
    // where the strike in the tenth frame makes its 8, 1 not open.
    QTest::newRow("tenth 8, 1 is open") << strikesThen({"8", "1", ""}) << QStringList{}
                                        << QList<int>{9, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    // An empty second cell means the frame is unfinished, so it counts as nothing.
    QTest::newRow("second ball not entered is not open")
        << QStringList{"8", ""} << QStringList{}
        << QList<int>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    QTest::newRow("split then miss, split then spare")
        << QStringList{"e", "-", "h", "k"} << QStringList{}
        << QList<int>{0, 1, 2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    // The frame 3 gutter is matched with hit cell 2 ("P"), so pocketOnGutterFoul is 1. The hit is
    // still counted in pocketHits too, beside the brooklyn and centre hits of frames 1 and 2.
    QTest::newRow("gutter in frame 3 with pocket hit")
        << QStringList{"9", "-", "l", " ", "G", "7"} << QStringList{"C", "B", "P"}
        << QList<int>{1, 0, 0, 2, 1, 0, 1, 1, 1, 0, 1, 0, 0};
    QTest::newRow("gutter in the tenth's second cell counts its hit in full")
        << strikesThen({"8", "G", ""}) << QStringList{"", "", "", "", "", "", "", "", "", "B", "P"}
        << QList<int>{9, 0, 0, 1, 0, 0, 1, 1, 0, 0, 0, 0, 0};
    // Only a first ball makes a gutter or foul count; as second balls they just leave the frames
    // open.
    QTest::newRow("gutter or foul as a second ball is open, not a gutter")
        << QStringList{"7", "G", "6", "F"} << QStringList{}
        << QList<int>{0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    // Both fouls count, giving gutterFouls 2. All three tenth hit cells count as no-head hits (3),
    // but only cells 9 and 11, those of the foul balls, give noHeadOnGutterFoul 2.
    QTest::newRow("tenth foul first and third balls")
        << strikesThen({"F", "k", "F"})
        << QStringList{"", "", "", "", "", "", "", "", "", "[", "]", "]"}
        << QList<int>{9, 1, 0, 0, 2, 3, 0, 0, 0, 2, 0, 0, 0};
    // The gutter of frame 2 has an empty hit cell, so only the foul's centre hit is counted on
    // gutter or foul.
    QTest::newRow("foul in frame 1 with centre hit, gutter without hit")
        << QStringList{"F", "9", "G", "8"} << QStringList{"C", ""}
        << QList<int>{0, 0, 0, 2, 2, 0, 0, 0, 1, 0, 0, 0, 1};
}

void StatisticsTest::oneGame() {
    QFETCH(QStringList, marks);
    QFETCH(QStringList, hits);
    QFETCH(QList<int>, expected);
    sheet::SheetModel sheet;
    sheet.game(1) = sheetGame(marks, hits);
    // Only games up to currentGame are counted, so a single game needs currentGame 1.
    sheet.currentGame = 1;
    QCOMPARE(counts(results::ComputeGameStatistics(sheet)), expected);
}

void StatisticsTest::noGames_givesZeros() {
    sheet::SheetModel sheet;
    sheet.game(1) = sheetGame(strikesThen({"l", "l", "l"}));
    // With currentGame 0 no game is counted: the perfect game in game 1 still gives all-zero
    // statistics.
    sheet.currentGame = 0;
    QCOMPARE(results::ComputeGameStatistics(sheet), results::GameStatistics{});
}

// Game 3 is left out. Game 1 gives 12 strikes and a pocket hit. Game 2 gives a spare, an open
// frame with a first-ball gutter, and its "P" in hit cell 1, the gutter's frame, so pocketHits 2
// and pocketOnGutterFoul 1.
void StatisticsTest::countsGamesUpToCurrentGame() {
    sheet::SheetModel sheet;
    sheet.game(1) = sheetGame(strikesThen({"l", "l", "l"}), {"P"});
    sheet.game(2) = sheetGame({"7", "k", "G", "2"}, {"B", "P"});
    sheet.game(3) = sheetGame(strikesThen({"l", "l", "l"}));
    sheet.currentGame = 2;
    const results::GameStatistics s = results::ComputeGameStatistics(sheet);
    QCOMPARE(s.strikes, 12);
    QCOMPARE(s.spares, 1);
    QCOMPARE(s.openFrames, 1);
    QCOMPARE(s.gutterFouls, 1);
    QCOMPARE(s.pocketHits, 2);
    QCOMPARE(s.pocketOnGutterFoul, 1);
    QCOMPARE(s.brooklynHits, 1);
}

void StatisticsTest::countGutterFoulHit_firstCharacterDecides() {
    results::GameStatistics s;
    const sheet::SheetGame g = sheetGame({}, {"[x", "]", "Pq", "B", "C", "", "9"});
    // Every hit cell is passed, with no marks at all: the call does not look at the ball's mark.
    // Only the first character of the cell picks the counter, and the plain hit counters stay
    // untouched.
    for (int h = 0; h < sheet::kHitCells; ++h) CountGutterFoulHit(g, h, s);
    QCOMPARE(s.noHeadOnGutterFoul, 2);
    QCOMPARE(s.pocketOnGutterFoul, 1);
    QCOMPARE(s.brooklynOnGutterFoul, 1);
    QCOMPARE(s.centerOnGutterFoul, 1);
    QCOMPARE(s.pocketHits, 0);
}

// A gutter or foul first ball is matched with the hit position of its own
// ball: cell 18 with hit cell 9, cell 20 (the third ball, after a strike or a
// spare) with hit cell 11; hit cell 10 belongs to cell 19 and is never taken.
void StatisticsTest::tenthFrameGutters_takeTheirHitCells_data() {
    QTest::addColumn<QStringList>("tenth");
    QTest::addColumn<QStringList>("hits");
    QTest::addColumn<int>("pocketOnGutterFoul");
    QTest::addColumn<int>("brooklynOnGutterFoul");
    // Nine empty hit cells, so that the listed ones start at cell 9, the tenth frame's first ball.
    const QStringList nine = {"", "", "", "", "", "", "", "", ""};
    QTest::newRow("third ball gutter, hit cell 11")
        << QStringList{"l", "l", "G"} << (nine + QStringList{"C", "B", "P"}) << 1 << 0;
    QTest::newRow("third ball foul after a spare")
        << QStringList{"7", "k", "F"} << (nine + QStringList{"C", "", "P"}) << 1 << 0;
    // Hit cell 10 is the second ball's; a third-ball gutter reads only cell 11, which is empty
    // here.
    QTest::newRow("hit cell 10 is not the third ball's")
        << QStringList{"l", "l", "G"} << (nine + QStringList{"C", "P", ""}) << 0 << 0;
    QTest::newRow("tenth first ball gutter, hit cell 9")
        << QStringList{"G", "7", ""} << (nine + QStringList{"B", "P", "P"}) << 0 << 1;
}

void StatisticsTest::tenthFrameGutters_takeTheirHitCells() {
    QFETCH(QStringList, tenth);
    QFETCH(QStringList, hits);
    sheet::SheetModel sheet;
    sheet.currentGame = 1;
    sheet.game(1) = sheetGame(strikesThen(tenth), hits);
    const results::GameStatistics s = results::ComputeGameStatistics(sheet);
    QTEST(s.pocketOnGutterFoul, "pocketOnGutterFoul");
    QTEST(s.brooklynOnGutterFoul, "brooklynOnGutterFoul");
    // Each row has exactly one gutter or foul ball.
    QCOMPARE(s.gutterFouls, 1);
}

void StatisticsTest::applyStatistics_leavesOutHitsOfGutterAndFoul() {
    results::GameStatistics s;
    s.strikes = 5;
    s.spares = 4;
    s.splits = 3;
    s.openFrames = 2;
    s.gutterFouls = 3;
    s.noHeadHits = 4;
    s.noHeadOnGutterFoul = 1;
    s.pocketHits = 10;
    s.pocketOnGutterFoul = 2;
    s.brooklynHits = 3;
    s.centerHits = 6;
    s.centerOnGutterFoul = 0;
    results::ResultRecord r;
    // Hits made on a gutter or foul are subtracted from the hit counts: no-head 4 - 1 = 3, pocket
    // 10 - 2 = 8, centre 6 - 0 = 6.
    applyStatistics(s, r);
    QCOMPARE(r.strikeCount, 5);
    QCOMPARE(r.spareCount, 4);
    QCOMPARE(r.splitCount, int16_t(3));
    QCOMPARE(r.openFrameCount, 2);
    QCOMPARE(r.gutterFoulCount, 3);
    QCOMPARE(r.noHeadCount, int16_t(3));
    QCOMPARE(r.pocketCount, 8);
    QCOMPARE(r.brooklynCount, 3);
    QCOMPARE(r.centerCount, 6);
}

void StatisticsTest::newSheetEntry_takesDateTotalsAndCounters() {
    sheet::SheetModel sheet;
    sheet.SheetDate = {2003, 3, 13};
    // The first-frame gutter with hit "P" gives pocketHits 2 and pocketOnGutterFoul 1, so the
    // record's pocketCount is 1.
    sheet.game(1) = sheetGame({"G", "9", "l", " "}, {"P", "P"});
    sheet.game(2) = sheetGame({"7", "k"});
    sheet.SheetGameTotals[0] = 150;
    sheet.SheetGameTotals[1] = 200;
    sheet.currentGame = 2;
    const std::optional<results::ResultRecord> r = results::newSheetEntry(sheet);
    QVERIFY(r.has_value());
    QCOMPARE(r->year, 2003);
    QCOMPARE(r->month, 3);
    QCOMPARE(r->day, 13);
    QCOMPARE(r->gameCount, int16_t(2));
    QCOMPARE(r->scores[0], 150);
    QCOMPARE(r->scores[1], 200);
    QCOMPARE(r->strikeCount, 1);
    QCOMPARE(r->spareCount, 1);
    QCOMPARE(r->openFrameCount, 1);
    QCOMPARE(r->gutterFoulCount, 1);
    QCOMPARE(r->pocketCount, 1);

    // A current game of 31 gives no record at all.
    sheet.currentGame = 31;
    QVERIFY(!results::newSheetEntry(sheet).has_value());
}

QTEST_GUILESS_MAIN(StatisticsTest)
#include "tst_statistics.moc"
