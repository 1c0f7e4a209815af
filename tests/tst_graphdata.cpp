/*
 * Checks the graph computations on small in-memory stores, with no application object. It covers
 * moving averages, the average graph's records and high/low values, and the record a 380-day
 * window starts at. It also covers where a date stands on the axis, the axis's ticks and texts on
 * screen and on paper, and how records are summed into date groups. storeOf and counted build the
 * stores, while dated gives one 150 game per date so that only the dates matter. Each row's
 * expected values are worked by hand.
 */
#include <QtTest>

#include "ResultsFixtures.h"
#include "graphs/DataWindow.h"
#include "graphs/DateGroups.h"
#include "graphs/GraphDrawing.h"
#include "graphs/GraphValues.h"
#include "graphs/MovingAverage.h"
#include "graphs/TimeAxis.h"

using namespace graphs;

// Lets QList<Entry> serve as a QTest data column.
Q_DECLARE_METATYPE(QList<Entry>)

namespace {

// One game of 150 per date, so the results depend on the dates alone.
QList<Entry> dated(const QList<QDate>& dates) {
    QList<Entry> entries;
    for (const QDate& d : dates) entries.append({d.year(), d.month(), d.day(), {150}});
    return entries;
}

}  // namespace

class GraphDataTest : public QObject {
    Q_OBJECT
  private slots:
    void movingAverage_data();
    void movingAverage();
    void header_cutsToHundredths();
    void averageGraph_stacksSameDateAndKeepsEarlierTie();
    void averageGraph_lowBelowFiftyAndEmptyRecords();
    void averageGraph_oneYearLineStart();
    void keepHighLow_noRecordLeavesStartingValuesAndOldDates();
    void canComputeGraph_needsARecordOfTheYear();
    void selectDataWindow_data();
    void selectDataWindow();
    void dayPosition_leapDayAndFirstOfMarch();
    void timeAxis_twoYears();
    void timeAxis_threeYearsAndOneYear();
    void dateGroups_sumsAndDivisors_data();
    void dateGroups_sumsAndDivisors();
};

// Moving averages by hand: each row gives the entries and the average
// expected at each.
void GraphDataTest::movingAverage_data() {
    QTest::addColumn<int>("basis");
    QTest::addColumn<QList<Entry>>("entries");
    // One average per entry. In the first row, 115 = 460 / 4 and 135 = (460 + 620) / 8.
    QTest::addColumn<QList<double>>("expected");
    // The third takes its own 4, the second's 4 and games 4 and 3 of the first.
    QTest::newRow("basis 10, 4+4+4") << 10
                                     << QList<Entry>{{2003, 1, 1, {100, 110, 120, 130}},
                                                     {2003, 1, 2, {140, 150, 160, 170}},
                                                     {2003, 1, 3, {180, 190, 200, 210}}}
                                     << QList<double>{115, 135, 1650.0 / 10};
    // Ten games meet the basis exactly: (500 + 1000) / 10 = 150, with nothing dropped.
    QTest::newRow("exactly the basis") << 10
                                       << QList<Entry>{{2003, 1, 1, {100, 100, 100, 100, 100}},
                                                       {2003, 1, 2, {200, 200, 200, 200, 200}}}
                                       << QList<double>{100, 150};
    // With basis 20, the second record's 19 games take only the first record's 300 and drop its
    // 90: (3800 + 300) / 20 = 205.
    QTest::newRow("oldest gives its last game")
        << 20 << QList<Entry>{{2003, 1, 1, {90, 300}}, {2003, 1, 2, QList<int>(19, 200)}}
        << QList<double>{195, (19 * 200 + 300) / 20.0};
    // The empty record repeats 150, and the third then averages all three games: 600 / 3 = 200.
    QTest::newRow("a record without games keeps the average")
        << 10 << QList<Entry>{{2003, 1, 1, {100, 200}}, {2003, 1, 2, {}}, {2003, 1, 3, {300}}}
        << QList<double>{150, 150, 200};
    // With basis 2, the last record skips the empty one and takes 120 from the first: (200 + 120)
    // / 2 = 160.
    QTest::newRow("walks back over an empty record")
        << 2 << QList<Entry>{{2003, 1, 1, {100, 120}}, {2003, 1, 2, {}}, {2003, 1, 3, {200}}}
        << QList<double>{110, 110, 160};
}

void GraphDataTest::movingAverage() {
    QFETCH(int, basis);
    QFETCH(QList<Entry>, entries);
    QFETCH(QList<double>, expected);
    const MovingAverages m = computeMovingAverages(storeOf(entries), basis);
    // QCOMPARE on doubles compares fuzzily, so quotients such as 1650.0 / 10 need not match to the
    // last bit.
    for (int i = 0; i < expected.size(); ++i) QCOMPARE(m.movingAvg(i), expected[i]);
}

void GraphDataTest::header_cutsToHundredths() {
    // 302 / 3 = 100.666...: shown 100.66, not 100.67.
    const results::ResultsStore store = storeOf({{2003, 1, 1, {100, 100, 102}}});
    // Basis 50, the latest 380 days, year 0.
    const AverageGraph g = computeAverageGraph(store, 50, Period::Latest380Days, 0);
    // The header keeps the average as a whole number of hundredths: 10066.
    QCOMPARE(g.headerHundredths, 10066);
    QCOMPARE(formatHundredths(g.headerHundredths), QStringLiteral("100.66"));
    // The record's moving average is cut to hundredths in the same way.
    QCOMPARE(g.records.back().movingAvg, 100.66);
    // Whole values still get two decimals.
    QCOMPARE(formatHundredths(15000), QStringLiteral("150.00"));
}

void GraphDataTest::averageGraph_stacksSameDateAndKeepsEarlierTie() {
    const results::ResultsStore store =
        storeOf({{2003, 5, 14, {289, 150}}, {2003, 5, 14, {120, 289, 130}}, {2003, 5, 20, {200}}});
    const AverageGraph g = computeAverageGraph(store, 50, Period::Latest380Days, 0);
    QCOMPARE(g.records.size(), size_t(3));
    // stackedGames counts the games of one date up to and including this record: 2, then 2 + 3 =
    // 5, then 1 on a new date.
    QCOMPARE(g.records[0].stackedGames, 2);
    QCOMPARE(g.records[1].stackedGames, 5);
    QCOMPARE(g.records[2].stackedGames, 1);
    // Records of one date share a position. 2003-05-20 stands six days after 05-14, the window's
    // first date.
    QCOMPARE(g.records[0].position, g.records[1].position);
    QCOMPARE(g.records[2].position, 6.0);
    // Low, high and day average stay per record: 120, 289 and 539 / 3 for the second record.
    QCOMPARE(g.records[1].low, 120);
    QCOMPARE(g.records[1].high, 289);
    QCOMPARE(g.records[1].dayAverage, 539.0 / 3);
    QCOMPARE(g.HighGame, 289);
    QCOMPARE(g.HighGameDate, results::StoredDate::of(2003, 5, 14));
    QCOMPARE(g.LowGame, 120);
}

void GraphDataTest::averageGraph_lowBelowFiftyAndEmptyRecords() {
    const results::ResultsStore store = storeOf(
        {{2003, 5, 1, {200}}, {2003, 5, 2, {}}, {2003, 5, 3, {45, 120}}, {2003, 5, 4, {45}}});
    const AverageGraph g = computeAverageGraph(store, 50, Period::Latest380Days, 0);
    // The record without games is not drawn and takes no part in high/low.
    QCOMPARE(g.records.size(), size_t(3));
    // index keeps the record's place in the store: 2, past the skipped empty record 1.
    QCOMPARE(g.records[1].index, 2);
    QCOMPARE(g.LowGame, 45);
    // 45 is the low on both 05-03 and 05-04, and the earlier date is the one kept.
    QCOMPARE(g.LowGameDate, results::StoredDate::of(2003, 5, 3));
    QCOMPARE(g.HighGame, 200);
}

void GraphDataTest::averageGraph_oneYearLineStart() {
    const results::ResultsStore store =
        storeOf({{2002, 12, 1, {100}}, {2003, 1, 5, {200}}, {2003, 2, 1, {150, 170}}});
    // One year, 2003, with basis 10: the line starts from the moving average before the year,
    // which is 100 from the 2002 record.
    const AverageGraph later = computeAverageGraph(store, 10, Period::OneYear, 2003);
    QVERIFY(later.lineFromPrevious);
    QCOMPARE(later.previousAvg, 100.0);
    QCOMPARE(later.YearGames, 3);
    // (200 + 150 + 170) / 3 = 173.33…, kept as 17333 hundredths.
    QCOMPARE(later.yearAverageHundredths, 17333);
    QCOMPARE(later.records.size(), size_t(2));
    // In a one-year window a record stands on its day of the year, so 5 January stands at 5.
    QCOMPARE(later.records[0].position, 5.0);
    // The first year on file: the line starts at its first record.
    const AverageGraph first = computeAverageGraph(store, 10, Period::OneYear, 2002);
    QVERIFY(!first.lineFromPrevious);
    QCOMPARE(first.records.size(), size_t(1));
}

void GraphDataTest::canComputeGraph_needsARecordOfTheYear() {
    const results::ResultsStore none = storeOf({});
    const results::ResultsStore some = storeOf({{2003, 1, 1, {180}}, {2004, 5, 6, {200}}});
    // The latest-days choice needs any record at all, while a one-year choice needs a record dated
    // in that year.
    const GraphChoice latest{GraphKind::MovingAverage, 50, Period::Latest380Days, 0};
    const GraphChoice of2004{GraphKind::FrameContents, 50, Period::OneYear, 2004};
    const GraphChoice of2005{GraphKind::HitPositions, 50, Period::OneYear, 2005};
    QVERIFY(!canComputeGraph(none, latest));
    QVERIFY(canComputeGraph(some, latest));
    QVERIFY(canComputeGraph(some, of2004));
    QVERIFY(!canComputeGraph(some, of2005));
}

void GraphDataTest::keepHighLow_noRecordLeavesStartingValuesAndOldDates() {
    GraphValues v;
    v.HighGame = 250;
    v.HighGameDate = results::StoredDate::of(2001, 2, 3);
    v.LowGame = 90;
    v.LowGameDate = results::StoredDate::of(2001, 4, 5);
    // A year whose only record has no games: nothing is taken in.
    const results::ResultsStore store = storeOf({{2002, 1, 1, {200}}, {2003, 1, 1, {}}});
    keepHighLow(computeAverageGraph(store, 50, Period::OneYear, 2003), v);
    // With no games taken in, HighGame and LowGame go back to 0 and 300, yet the dates passed in
    // stay.
    QCOMPARE(v.HighGame, 0);
    QCOMPARE(v.LowGame, 300);
    QCOMPARE(v.HighGameDate, results::StoredDate::of(2001, 2, 3));
    QCOMPARE(v.LowGameDate, results::StoredDate::of(2001, 4, 5));
    keepHighLow(computeAverageGraph(store, 50, Period::OneYear, 2002), v);
    // 2002 holds a single 200 game, which is both high and low and gives both dates.
    QCOMPARE(v.HighGame, 200);
    QCOMPARE(v.HighGameDate, results::StoredDate::of(2002, 1, 1));
    QCOMPARE(v.LowGameDate, results::StoredDate::of(2002, 1, 1));
}

// windowStart is the store index of the window's first record.
void GraphDataTest::selectDataWindow_data() {
    QTest::addColumn<QList<QDate>>("dates");
    QTest::addColumn<int>("windowStart");
    const auto d = [](int y, int m, int day) { return QDate(y, m, day); };
    QTest::newRow("one calendar year") << QList<QDate>{d(2003, 1, 2), d(2003, 6, 1)} << 0;
    QTest::newRow("January, one year between")
        << QList<QDate>{d(2002, 3, 1), d(2002, 12, 1), d(2003, 1, 10)} << 0;
    // Base year 2001, cutoff day 360 (26 December).
    QTest::newRow("January, 2001 record after 26 December")
        << QList<QDate>{d(2001, 5, 1), d(2001, 12, 26), d(2001, 12, 27), d(2002, 2, 1),
                        d(2003, 1, 10)}
        << 2;
    // 2001-12-20 falls before the 26 December cutoff, so the first 2002 record, index 2, opens the
    // window.
    QTest::newRow("January, first 2002 record")
        << QList<QDate>{d(2001, 5, 1), d(2001, 12, 20), d(2002, 2, 1), d(2003, 1, 10)} << 2;
    // 380 days before 2003-01-15 is 2001-12-31, and the first record after it, index 1, opens the
    // window.
    QTest::newRow("January 15 is not the January rule")
        << QList<QDate>{d(2001, 5, 1), d(2002, 1, 1), d(2002, 1, 1), d(2003, 1, 15)} << 1;
    // Last 2003-06-01: base year 2002, cutoff day 137 (17 May).
    QTest::newRow("June, 2002 record after 17 May")
        << QList<QDate>{d(2001, 1, 1), d(2002, 5, 17), d(2002, 5, 18), d(2003, 6, 1)} << 2;
    // No 2002 record falls after 17 May, so the 2003-02-01 record, index 2, opens the window.
    QTest::newRow("June, no 2002 record that late")
        << QList<QDate>{d(2002, 1, 5), d(2002, 5, 1), d(2003, 2, 1), d(2003, 6, 1)} << 2;
    // The only records before 2003 are from 2000, all before the cutoff, so the last record, index
    // 2, opens the window alone.
    QTest::newRow("base year without records")
        << QList<QDate>{d(2000, 5, 1), d(2000, 9, 1), d(2003, 6, 1)} << 2;
    QTest::newRow("single record") << QList<QDate>{d(2003, 6, 1)} << 0;
}

void GraphDataTest::selectDataWindow() {
    QFETCH(QList<QDate>, dates);
    QFETCH(int, windowStart);
    const results::ResultsStore store = storeOf(dated(dates));
    QCOMPARE(SelectDataWindow(store), windowStart);
    const DataWindow w = makeDataWindow(store, Period::Latest380Days, 0);
    // The window's records run from windowStart to the last record.
    QCOMPARE(w.records.front(), windowStart);
    QCOMPARE(w.records.back(), store.RecordCount - 1);
    // The window's first record stands on the origin.
    QCOMPARE(dayPosition(w, store.at(windowStart)), 0.0);
}

void GraphDataTest::dayPosition_leapDayAndFirstOfMarch() {
    const results::ResultsStore store =
        storeOf(dated({QDate(2004, 1, 10), QDate(2004, 2, 29), QDate(2004, 3, 1)}));
    const DataWindow w = makeDataWindow(store, Period::Latest380Days, 0);
    // In the latest-days window from 2004-01-10, 29 February stands 50 days on, and 1 March takes
    // the same place.
    QCOMPARE(dayPosition(w, store.at(1)), 50.0);
    QCOMPARE(dayPosition(w, store.at(2)), 50.0);
    const DataWindow year = makeDataWindow(store, Period::OneYear, 2004);
    // The year window counts the day of the year: 31 + 29 = 60 for 29 February, and 60 again for 1
    // March.
    QCOMPARE(dayPosition(year, store.at(1)), 60.0);
    QCOMPARE(dayPosition(year, store.at(2)), 60.0);
    const GraphProfile p = screenProfile(637, 96);
    // On screen, the year's 365 days span 166 units from x = 20.
    QCOMPARE(axisX(year, p, 60, false), 20 + 166.0 * 60 / 365);
}

void GraphDataTest::timeAxis_twoYears() {
    // Last record 2003-06-15, window from 2002-06-20 (day 171).
    const results::ResultsStore store = storeOf(dated({QDate(2002, 6, 20), QDate(2003, 6, 15)}));
    const DataWindow w = makeDataWindow(store, Period::Latest380Days, 0);
    // 2002-06-20 is day 151 + 20 = 171, leaving 365 − 171 = 194 days of 2002.
    QCOMPARE(w.WindowStartDay, 171);
    QCOMPARE(w.DaysLeftInStartYear, 194);
    // The last record stands on the days left in 2002 plus its own day in 2003: 194 + 166.
    QCOMPARE(dayPosition(w, store.at(1)), 166.0 + 194);
    const GraphProfile p = screenProfile(637, 96);
    const TimeAxisLayout a = layoutTimeAxis(w, p);
    // Ticks for July to December and January to June; none for June 2002.
    QCOMPARE(a.ticks.size(), size_t(12));
    // On screen: 2.3 days a unit from x = 20. July begins 181 days into the year, 10 days after
    // the window start.
    QCOMPARE(a.ticks.front(), 20 + (181 - 171) / 2.3);
    // ticks[6] is 1 January 2003, after the 194 days left in 2002.
    QCOMPARE(a.ticks[6], 20 + (0 + 194) / 2.3);
    QCOMPARE(a.ticks.back(), 20 + (151 + 194) / 2.3);
    QStringList texts;
    for (const AxisText& t : a.texts) texts << t.text;
    // Thirteen month numbers from June 2002 to June 2003, then one label per year.
    QCOMPARE(texts, QStringList({"6", "7", "8", "9", "10", "11", "12", "1", "2", "3", "4", "5", "6",
                                 "2002年", "2003年"}));
    // The June 2002 text still sits 3 units right of its month's start, 20 days left of the
    // origin.
    QCOMPARE(a.texts.front().x, 20 + (151 - 171) / 2.3 + 3);
    QCOMPARE(a.texts.front().y, 116.0);
    // Year labels stand 7.5 units left of the middle of their year's share of the 380 days, on the
    // row at 121, below the month row at 116.
    QCOMPARE(a.texts[13].x, 20 + (194 / 2) / 2.3 - 7.5);
    QCOMPARE(a.texts[13].y, 121.0);
    QCOMPARE(a.texts[14].x, 20 + (194 + (380 - 194) / 2) / 2.3 - 7.5);
    // On paper: a third of a unit a day, rows below the baseline.
    const GraphProfile paper = paperProfile(4000);
    const TimeAxisLayout pa = layoutTimeAxis(w, paper);
    // On paper the origin is at 40, and the text rows sit at 150 + 0.5 and 150 + 3.
    QCOMPARE(pa.ticks.front(), 40 + (181 - 171) / 3.0);
    QCOMPARE(pa.texts.front().y, 150 + 10 / 20.0);
    QCOMPARE(pa.texts.back().y, 150 + 60 / 20.0);
}

void GraphDataTest::timeAxis_threeYearsAndOneYear() {
    // 2001-12-28 to 2003-01-10: the window spans three calendar years.
    const results::ResultsStore store =
        storeOf(dated({QDate(2001, 5, 1), QDate(2001, 12, 28), QDate(2003, 1, 10)}));
    const DataWindow w = makeDataWindow(store, Period::Latest380Days, 0);
    // 380 days before 2003-01-10 is 2001-12-26, so the 12-28 record, index 1, opens the window.
    QCOMPARE(w.WindowStart, 1);
    const TimeAxisLayout a = layoutTimeAxis(w, screenProfile(637, 96));
    // No tick for December 2001, twelve for 2002, one for January 2003.
    QCOMPARE(a.ticks.size(), size_t(13));
    // Only 365 − 362 = 3 days of 2001 remain after 28 December, so January 2003 begins at 3 + 365.
    QCOMPARE(a.ticks.back(), 20 + (365 + 3) / 2.3);
    // The third text from the end is January's, on the month row at 116, and the last is 2002's
    // year label.
    QCOMPARE(a.texts[a.texts.size() - 3].text, QStringLiteral("1"));
    QCOMPARE(a.texts[a.texts.size() - 3].y, 116.0);
    QCOMPARE(a.texts.back().text, QStringLiteral("2002年"));

    const DataWindow year = makeDataWindow(store, Period::OneYear, 2001);
    // A one-year window for 2001 takes just the 2001 records.
    QCOMPARE(year.records, std::vector<int>({0, 1}));
    const TimeAxisLayout y = layoutTimeAxis(year, screenProfile(637, 96));
    QCOMPARE(y.ticks.size(), size_t(13));
    // A one-year axis spaces its 13 month boundaries evenly, 166 / 12 apart, not by day count.
    QCOMPARE(y.ticks[6], 20 + 166.0 * 6 / 12);
    // Twelve month numbers and the 月 text, which sits 78 units from the origin on screen and 68 on
    // paper.
    QCOMPARE(y.texts.size(), size_t(13));
    QCOMPARE(y.texts[11].text, QStringLiteral("12"));
    QCOMPARE(y.texts.back().text, QStringLiteral("月"));
    QCOMPARE(y.texts.back().x, 20 + 78.0);
    QCOMPARE(layoutTimeAxis(year, paperProfile(4000)).texts.back().x, 40 + 68.0);
}

// Records given as date and counters (strikes, spares, opens, splits,
// pocket, brooklyn, center, nohead, gutter/foul); games in `games`.
void GraphDataTest::dateGroups_sumsAndDivisors_data() {
    QTest::addColumn<QList<QList<int>>>("records");  // year, month, day, games, counters...
    QTest::addColumn<QList<QList<int>>>("groups");   // games, frames, splits, hits, divisor
    // frames sums the first three counters: (4 + 6) + (2 + 3) + (3 + 12) = 30 over 3 games, with
    // splits 1 + 2.
    QTest::newRow("same date adds up")
        << QList<QList<int>>{{2003, 6, 5, 1, 4, 2, 3, 1}, {2003, 6, 5, 2, 6, 3, 12, 2}}
        << QList<QList<int>>{{3, 30, 3, 0, 0}};
    // The two 5 June records, a year apart but next to each other, make one group of 2 games and
    // 18 frames, and 6 June stands alone.
    QTest::newRow("5 June of two years follow each other")
        << QList<QList<int>>{{2002, 6, 5, 1, 4, 2, 3},
                             {2003, 6, 5, 1, 4, 2, 3},
                             {2003, 6, 6, 1, 4, 2, 3}}
        << QList<QList<int>>{{2, 18, 0, 0, 0}, {1, 9, 0, 0, 0}};
    // 8 + 2 + 2 hits over 2 games: the divisor is 20, ten a game.
    QTest::newRow("2 games, 12 hits: ten a game")
        << QList<QList<int>>{{2003, 1, 1, 2, 0, 0, 0, 0, 8, 2, 2}}
        << QList<QList<int>>{{2, 0, 0, 12, 20}};
    // 12 hits in one game exceed ten, so the divisor becomes the hits, 12.
    QTest::newRow("1 game, 12 hits: the hits")
        << QList<QList<int>>{{2003, 1, 1, 1, 0, 0, 0, 0, 6, 2, 2, 1, 1}}
        << QList<QList<int>>{{1, 0, 0, 12, 12}};
    // No hits recorded, so the divisor is 0 despite the 3 games.
    QTest::newRow("no hit recorded")
        << QList<QList<int>>{{2003, 1, 1, 3, 10, 5, 15, 2}} << QList<QList<int>>{{3, 30, 2, 0, 0}};
}

void GraphDataTest::dateGroups_sumsAndDivisors() {
    QFETCH(QList<QList<int>>, records);
    QFETCH(QList<QList<int>>, groups);
    results::ResultsStore store(100);
    for (const QList<int>& r : records)
        store.appendRecord(counted({r[0], r[1], r[2], QList<int>(r[3], 150)}, r.mid(4)));
    const DataWindow w = makeDataWindow(store, Period::Latest380Days, 0);
    const std::vector<DateGroup> got = dateGroups(store, w);
    QCOMPARE(int(got.size()), groups.size());
    for (int i = 0; i < groups.size(); ++i) {
        const DateGroup& g = got[static_cast<size_t>(i)];
        QCOMPARE(g.games, groups[i][0]);
        QCOMPARE(g.frames(), groups[i][1]);
        QCOMPARE(g.splits, groups[i][2]);
        QCOMPARE(g.hits(), groups[i][3]);
        QCOMPARE(g.hitDivisor(), groups[i][4]);
    }
    // A group stands at its last record.
    QCOMPARE(got.back().lastIndex, store.RecordCount - 1);
    // The group's position is the day position of its last record.
    QCOMPARE(got.back().position, dayPosition(w, store.at(store.RecordCount - 1)));
}

QTEST_APPLESS_MAIN(GraphDataTest)
#include "tst_graphdata.moc"
