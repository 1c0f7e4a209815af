// The results grid's table and rules without any window: what the two grid
// models show, and how rows are edited, written back, added, inserted and
// deleted.
#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>
#include <limits>

#include "ResultsFixtures.h"
#include "records/RecordsRules.h"
#include "records/RecordsTable.h"

using namespace records;

namespace {

// Five entries given as year, month, day and scores; the fourth has no games. Entry i shows on
// main grid row i + 2, below the two header rows, and on side grid row i + 1, below its one header
// row.
QList<Entry> fiveEntries() {
    return {{2003, 1, 5, {150, 151, 152}},
            {2003, 1, 12, {100, 101}},
            {2003, 2, 2, {200}},
            {2003, 2, 9, {}},
            {2003, 3, 1, {180, 190}}};
}

// The texts of a main grid row, columns 0 to `last`.
QStringList mainRow(const RecordsTable& t, int row, int last) {
    QStringList texts;
    for (int c = 0; c <= last; ++c) texts << t.mainModel()->index(row, c).data().toString();
    return texts;
}

// The side grid row's game count text and average text.
QStringList sideRow(const RecordsTable& t, int row) {
    return {t.sideModel()->index(row, 0).data().toString(),
            t.sideModel()->index(row, 1).data().toString()};
}

}  // namespace

class RecordsTest : public QObject {
    Q_OBJECT
  private slots:
    void headers_data();
    void headers();
    void unfilledGrid_showsNoTexts_butSideHeaders();
    void scoreMode_showsEntriesWithTheirBlanks();
    void contentMode_showsCountersInGridOrder();
    void rows_followEntriesAndMinimum_data();
    void rows_followEntriesAndMinimum();
    void average_isCutWithTwoDecimals_data();
    void average_isCutWithTwoDecimals();
    void spans_mergeHeaders();
    void fixedCells_neverTakeTheCursor();

    void typedText_followsKeys_data();
    void typedText_followsKeys();
    void leadingNumber_readsLikeTheGrid_data();
    void leadingNumber_readsLikeTheGrid();
    void dateAccepted_checksRanges_data();
    void dateAccepted_checksRanges();
    void layout_values_data();
    void layout_values();
    void followCursor_data();
    void followCursor();

    void storeCell_outOfRange_emptiesAndStoresNothing_data();
    void storeCell_outOfRange_emptiesAndStoresNothing();
    void writeRowBack_gapGivesZeroGame();
    void writeRowBack_emptiedLastCell_dropsGames();
    void writeRowBack_contentMode_setsCounters();
    void addEntry_growsBothGrids();
    void addEntry_fullStore_refusedAndUnchanged();
    void insertEntry_movesLaterEntriesDown();
    void deleteEntry_movesUpAndKeepsRows();
    void models_tellViewsWhatChanged();
};

void RecordsTest::headers_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("row0");
    QTest::addColumn<QStringList>("row1");
    // Score mode has four columns for the registration number and the date, then 30 score columns,
    // 34 in all. Header row 0 repeats each group title over every column the group covers.
    QStringList score0{"登録No", "日付", "日付", "日付"};
    QStringList score1{"登録No", "年", "月", "日"};
    QStringList content0 = score0;
    QStringList content1 = score1;
    for (int g = 1; g <= 30; ++g) {
        score0 << "スコア";
        score1 << QStringLiteral("No.%1").arg(g);
    }
    // Content mode has the same four columns, then four counter columns and five hit-position
    // columns, 13 in all.
    content0 << "内容(回数)"
             << "内容(回数)"
             << "内容(回数)"
             << "内容(回数)";
    for (int i = 0; i < 5; ++i) content0 << "ヒット位置(回数)";
    content1 << "Strike"
             << "Spare"
             << "OpnFrm"
             << "Split"
             << "Pocket"
             << "Brklyn"
             << "Center"
             << "NoHead"
             << "G & F";
    QTest::newRow("score") << int(Mode::Score) << score0 << score1;
    QTest::newRow("content") << int(Mode::Content) << content0 << content1;
}

void RecordsTest::headers() {
    QFETCH(int, mode);
    QFETCH(QStringList, row0);
    QFETCH(QStringList, row1);
    results::ResultsStore store = storeOf({});
    RecordsTable t(store);
    // The tester checks that the model's signals and indexes stay consistent while fill rebuilds
    // it.
    QAbstractItemModelTester tester(t.mainModel());
    t.fill(Mode(mode));
    // The column count follows the mode even with no entries: 34 for score and 13 for content.
    QCOMPARE(t.mainModel()->columnCount(), row0.size());
    QCOMPARE(mainRow(t, 0, row0.size() - 1), row0);
    QCOMPARE(mainRow(t, 1, row1.size() - 1), row1);
    QCOMPARE(sideRow(t, 0), (QStringList{"ｹﾞｰﾑ数", "Ave"}));
}

void RecordsTest::unfilledGrid_showsNoTexts_butSideHeaders() {
    results::ResultsStore store = storeOf(fiveEntries());
    RecordsTable t(store);
    QAbstractItemModelTester main(t.mainModel());
    QAbstractItemModelTester side(t.sideModel());
    // Without fill the grid has rows but no texts, not even in its two header rows, while the side
    // grid already shows its header.
    t.setMinimumRows(23);
    QCOMPARE(mainRow(t, 0, 5), QStringList(6, QString()));
    QCOMPARE(mainRow(t, 2, 5), QStringList(6, QString()));
    QCOMPARE(sideRow(t, 0), (QStringList{"ｹﾞｰﾑ数", "Ave"}));
}

void RecordsTest::scoreMode_showsEntriesWithTheirBlanks() {
    results::ResultsStore store = storeOf(fiveEntries());
    RecordsTable t(store);
    QAbstractItemModelTester main(t.mainModel());
    QAbstractItemModelTester side(t.sideModel());
    t.fill(Mode::Score);
    // Entry 0 on row 2: every text ends in a blank, and score cells past its three games stay
    // empty rather than showing 0.
    QCOMPARE(mainRow(t, 2, 8),
             (QStringList{"1 ", "2003 ", "1 ", "5 ", "150 ", "151 ", "152 ", "", ""}));
    // The average of 150, 151 and 152 is 151.00, and the average of 100 and 101 is 100.50.
    QCOMPARE(sideRow(t, 1), (QStringList{"3 ", "151.00 "}));
    QCOMPARE(sideRow(t, 2), (QStringList{"2 ", "100.50 "}));
    // An entry without games: no scores and no average.
    QCOMPARE(mainRow(t, 5, 5), (QStringList{"4 ", "2003 ", "2 ", "9 ", "", ""}));
    QCOMPARE(sideRow(t, 4), (QStringList{"0 ", ""}));
    // Rows below the entries are empty.
    QCOMPARE(mainRow(t, 7, 5), QStringList(6, QString()));
    QCOMPARE(sideRow(t, 6), (QStringList{"", ""}));
}

void RecordsTest::contentMode_showsCountersInGridOrder() {
    results::ResultsStore store = storeOf(fiveEntries());
    // Counters are given in grid column order, for columns 4 to 12.
    setCounters(store.at(0), {6, 7, 9, 8, 2, 3, 4, 1, 5});
    RecordsTable t(store);
    QAbstractItemModelTester main(t.mainModel());
    t.fill(Mode::Content);
    QCOMPARE(mainRow(t, 2, 12), (QStringList{"1 ", "2003 ", "1 ", "5 ", "6 ", "7 ", "9 ", "8 ",
                                             "2 ", "3 ", "4 ", "1 ", "5 "}));
    // The last editable content column is 12: four fixed columns plus nine counters.
    QCOMPARE(lastEditableColumn(t.mode()), 12);
}

void RecordsTest::rows_followEntriesAndMinimum_data() {
    QTest::addColumn<int>("entries");
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("mainRows");
    QTest::addColumn<int>("sideRows");
    // Main rows are the larger of the minimum and entries + 2, and side rows the larger of the
    // minimum and entries + 1. So 30 entries give 32 and 31, while 21 entries give 23 and 22, both
    // lifted to the minimum of 23.
    QTest::newRow("empty store") << 0 << 23 << 23 << 23;
    QTest::newRow("21 entries") << 21 << 23 << 23 << 23;
    QTest::newRow("30 entries") << 30 << 23 << 32 << 31;
    QTest::newRow("extra rows") << 30 << 40 << 40 << 40;
}

void RecordsTest::rows_followEntriesAndMinimum() {
    QFETCH(int, entries);
    QFETCH(int, minimum);
    QFETCH(int, mainRows);
    QFETCH(int, sideRows);
    QList<Entry> list;
    // Days cycle through 1 to 28, so every generated date stays valid.
    for (int i = 0; i < entries; ++i) list << Entry{2003, 1, 1 + i % 28, {100}};
    results::ResultsStore store = storeOf(list);
    RecordsTable t(store);
    QAbstractItemModelTester main(t.mainModel());
    QAbstractItemModelTester side(t.sideModel());
    t.setMinimumRows(minimum);
    t.fill(Mode::Score);
    QCOMPARE(t.mainModel()->rowCount(), mainRows);
    QCOMPARE(t.sideModel()->rowCount(), sideRows);
}

void RecordsTest::average_isCutWithTwoDecimals_data() {
    QTest::addColumn<QList<int>>("scores");
    QTest::addColumn<QString>("average");
    QTest::newRow("151.00") << QList<int>{150, 151, 152} << "151.00 ";
    QTest::newRow("100.50") << QList<int>{100, 101} << "100.50 ";
    // 100 + 100 + 102 = 302, and 302 / 3 = 100.666..., shown as 100.66: digits past the second
    // decimal are dropped, not rounded.
    QTest::newRow("cut, not rounded") << QList<int>{100, 100, 102} << "100.66 ";
    QTest::newRow("no games") << QList<int>{} << "";
}

void RecordsTest::average_isCutWithTwoDecimals() {
    QFETCH(QList<int>, scores);
    QFETCH(QString, average);
    // Column 1 of the side cell is the average.
    QCOMPARE(sideCellText(record({2003, 3, 13, scores}), 1), average);
}

void RecordsTest::spans_mergeHeaders() {
    results::ResultsStore store = storeOf({});
    RecordsTable t(store);
    // No spans exist before fill.
    QVERIFY(t.mainSpans().isEmpty());
    t.fill(Mode::Score);
    // Rects are (column, row, width, height): column 0 merges both header rows, columns 1 to 3
    // share one date title, and score columns 4 to 33 share one title.
    QCOMPARE(t.mainSpans(),
             (QList<QRect>{QRect(0, 0, 1, 2), QRect(1, 0, 3, 1), QRect(4, 0, 30, 1)}));
    t.fill(Mode::Content);
    // In content mode the counters take columns 4 to 7 and the hit positions take columns 8 to 12.
    QCOMPARE(t.mainSpans(), (QList<QRect>{QRect(0, 0, 1, 2), QRect(1, 0, 3, 1), QRect(4, 0, 4, 1),
                                          QRect(8, 0, 5, 1)}));
}

void RecordsTest::fixedCells_neverTakeTheCursor() {
    results::ResultsStore store = storeOf(fiveEntries());
    RecordsTable t(store);
    t.fill(Mode::Score);
    // Header cells, the fixed date columns of entry rows and side grid cells return no flags, so a
    // view cannot select them; score cells can be selected.
    QCOMPARE(t.mainModel()->flags(t.mainModel()->index(1, 5)), Qt::NoItemFlags);
    QCOMPARE(t.mainModel()->flags(t.mainModel()->index(3, 3)), Qt::NoItemFlags);
    QVERIFY(t.mainModel()->flags(t.mainModel()->index(3, 4)) & Qt::ItemIsSelectable);
    QCOMPARE(t.sideModel()->flags(t.sideModel()->index(0, 1)), Qt::NoItemFlags);
}

void RecordsTest::typedText_followsKeys_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("replace");
    QTest::addColumn<QString>("expected");
    // Digits append to the typed text unless replace is set, in which case the new key starts the
    // text over; "150 " with its trailing blank is a finished value. Dot and backspace both drop
    // the last character, backspace on empty text leaves it empty, and space empties the text.
    QTest::newRow("digit appends") << "15" << int(Key::Digit) << false << "150";
    QTest::newRow("digit replaces after entering") << "150 " << int(Key::Digit) << true << "0";
    QTest::newRow("dot takes the last") << "150" << int(Key::Dot) << false << "15";
    QTest::newRow("backspace takes the last") << "150" << int(Key::Backspace) << false << "15";
    QTest::newRow("backspace on empty") << "" << int(Key::Backspace) << false << "";
    QTest::newRow("space empties") << "150 " << int(Key::Space) << false << "";
}

void RecordsTest::typedText_followsKeys() {
    QFETCH(QString, text);
    QFETCH(int, key);
    QFETCH(bool, replace);
    QFETCH(QString, expected);
    QCOMPARE(typedText(text, Key(key), QLatin1Char('0'), replace), expected);
}

void RecordsTest::leadingNumber_readsLikeTheGrid_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");
    // Reads the digits at the start of the text, and a blank or letter ends the number. Text that
    // does not start with a digit gives 0, and a number too big for int is held at the int
    // maximum.
    QTest::newRow("with blank") << "150 " << 150;
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("header") << "年" << 0;
    QTest::newRow("digits then text") << "2003abc" << 2003;
    QTest::newRow("huge") << "99999999999999" << std::numeric_limits<int>::max();
}

void RecordsTest::leadingNumber_readsLikeTheGrid() {
    QFETCH(QString, text);
    QFETCH(int, value);
    QCOMPARE(leadingNumber(text), value);
}

void RecordsTest::dateAccepted_checksRanges_data() {
    QTest::addColumn<QStringList>("date");
    QTest::addColumn<bool>("accepted");
    // Years 1990 to 2099, months 1 to 12 and days 1 to 31 pass, with no check against the month's
    // length, so 31 February is accepted. A year that is not a number is refused.
    QTest::newRow("13 March 2003") << QStringList{"2003", "3", "13"} << true;
    QTest::newRow("31 February") << QStringList{"2003", "2", "31"} << true;
    QTest::newRow("1990") << QStringList{"1990", "1", "1"} << true;
    QTest::newRow("2099") << QStringList{"2099", "12", "31"} << true;
    QTest::newRow("1989") << QStringList{"1989", "12", "31"} << false;
    QTest::newRow("2100") << QStringList{"2100", "1", "1"} << false;
    QTest::newRow("month 13") << QStringList{"2003", "13", "1"} << false;
    QTest::newRow("day 0") << QStringList{"2003", "1", "0"} << false;
    QTest::newRow("day 32") << QStringList{"2003", "1", "32"} << false;
    QTest::newRow("text") << QStringList{"abc", "1", "1"} << false;
}

void RecordsTest::dateAccepted_checksRanges() {
    QFETCH(QStringList, date);
    QFETCH(bool, accepted);
    QCOMPARE(dateAccepted(date[0], date[1], date[2]), accepted);
}

void RecordsTest::layout_values_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("extraRows");
    QTest::addColumn<int>("extraScore");
    QTest::addColumn<int>("extraContent");
    // Start-up size 9480 x 5700, side grid 1755 wide.
    QTest::newRow("start-up size") << 9480 << 5700 << 0 << 0 << 0;
    // Extra rows are the height beyond the start-up height divided by the row height of 240, cut
    // toward zero: 1000 / 240 gives 4, and -700 / 240 gives -2.
    QTest::newRow("larger") << 11000 << 6700 << 4 << 2 << 2;
    // A much wider window gives 22 extra score columns but only 2 extra content columns.
    QTest::newRow("wide screen") << 30000 << 5700 << 0 << 22 << 2;
    QTest::newRow("smaller") << 8000 << 5000 << -2 << -2 << -1;
}

void RecordsTest::layout_values() {
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, extraRows);
    QFETCH(int, extraScore);
    QFETCH(int, extraContent);
    LayoutInput in;
    in.clientWidth = width;
    in.clientHeight = height;
    in.initialClientWidth = 9480;
    in.initialClientHeight = 5700;
    in.mainGridLeft = 0;
    in.sideGridWidth = 1755;
    in.rowHeight = 240;
    const Layout l = computeLayout(in);
    QCOMPARE(l.extraRows, extraRows);
    QCOMPARE(l.extraScoreColumns, extraScore);
    QCOMPARE(l.extraContentColumns, extraContent);
}

void RecordsTest::followCursor_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("extra");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("left");
    QTest::addColumn<bool>("nextVisible");
    QTest::addColumn<int>("newLeft");
    // An expected value of -1 is what the in-view row gets when no new left column is needed. With
    // no extra columns, column 20 gives left 12 and column 33 gives 25, keeping nine columns in
    // view up to the cursor. Moving left to column 10 from left 12 makes 10 the left; content
    // columns 12 and 11 give 6 and 5.
    QTest::newRow("in view") << int(Mode::Score) << 0 << 6 << 4 << true << -1;
    QTest::newRow("last score column") << int(Mode::Score) << 0 << 33 << 4 << false << 25;
    QTest::newRow("last, wide window") << int(Mode::Score) << 22 << 33 << 4 << true << 4;
    QTest::newRow("moving right") << int(Mode::Score) << 0 << 12 << 4 << false << 4;
    QTest::newRow("far right") << int(Mode::Score) << 0 << 20 << 4 << false << 12;
    QTest::newRow("moving left") << int(Mode::Score) << 0 << 10 << 12 << false << 10;
    QTest::newRow("last content column") << int(Mode::Content) << 0 << 12 << 4 << false << 6;
    QTest::newRow("content right") << int(Mode::Content) << 0 << 11 << 4 << false << 5;
}

void RecordsTest::followCursor() {
    QFETCH(int, mode);
    QFETCH(int, extra);
    QFETCH(int, column);
    QFETCH(int, left);
    QFETCH(bool, nextVisible);
    QFETCH(int, newLeft);
    Layout l;
    l.extraScoreColumns = extra;
    // Content columns get at most 2 extra, matching the wide-window layout case.
    l.extraContentColumns = std::min(extra, 2);
    QCOMPARE(followCursorLeftColumn(Mode(mode), l, column, left, nextVisible), newLeft);
}

void RecordsTest::storeCell_outOfRange_emptiesAndStoresNothing_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("stored");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("score");
    // Scores 0 to 300 are stored. 301 is refused and the cell emptied, so entry 0 keeps its old
    // second score of 151. An empty cell stores 0 and then shows "0 ".
    QTest::newRow("150") << "150" << true << "150 " << 150;
    QTest::newRow("300") << "300" << true << "300 " << 300;
    QTest::newRow("301") << "301" << false << "" << 151;
    QTest::newRow("empty gives 0") << "" << true << "0 " << 0;
}

void RecordsTest::storeCell_outOfRange_emptiesAndStoresNothing() {
    QFETCH(QString, typed);
    QFETCH(bool, stored);
    QFETCH(QString, shown);
    QFETCH(int, score);
    results::ResultsStore store = storeOf(fiveEntries());
    RecordsTable t(store);
    QAbstractItemModelTester main(t.mainModel());
    t.fill(Mode::Score);
    // Typing is taken only after the row is opened for editing; row 2 is entry 0, and column 5 is
    // its second score.
    t.beginRowEdit(2);
    QVERIFY(t.setCellText(2, 5, typed));
    QCOMPARE(t.storeCell(2, 5), stored);
    QCOMPARE(t.mainText(2, 5), shown);
    QCOMPARE(store.at(0).scores[1], score);
    QVERIFY(!t.setCellText(3, 5, "1"));  // only the row being edited takes typing
}

void RecordsTest::writeRowBack_gapGivesZeroGame() {
    results::ResultsStore store = storeOf(fiveEntries());
    RecordsTable t(store);
    QAbstractItemModelTester main(t.mainModel());
    QAbstractItemModelTester side(t.sideModel());
    t.fill(Mode::Score);
    // The added entry is entry 5, shown on row 7.
    QVERIFY(t.addEntry(2003, 3, 13));
    const int row = 7;
    t.beginRowEdit(row);
    t.setCellText(row, 4, "150");
    QVERIFY(t.storeCell(row, 4));
    t.setCellText(row, 6, "170");
    QVERIFY(t.storeCell(row, 6));
    // Scores in columns 4 and 6, with column 5 never typed, give three games with the middle one
    // 0. The average (150 + 0 + 170) / 3 = 106.66... shows as 106.66.
    t.writeRowBack(row);
    const results::ResultRecord& r = store.at(5);
    QCOMPARE(r.gameCount, int16_t(3));
    QCOMPARE(r.scores[0], 150);
    QCOMPARE(r.scores[1], 0);
    QCOMPARE(r.scores[2], 170);
    QCOMPARE(mainRow(t, row, 7),
             (QStringList{"6 ", "2003 ", "3 ", "13 ", "150 ", "0 ", "170 ", ""}));
    QCOMPARE(sideRow(t, row - 1), (QStringList{"3 ", "106.66 "}));
}

void RecordsTest::writeRowBack_emptiedLastCell_dropsGames() {
    results::ResultsStore store = storeOf(fiveEntries());
    RecordsTable t(store);
    t.fill(Mode::Score);
    t.beginRowEdit(2);
    // Emptying the third score without storeCell and then writing back drops entry 0 to two games,
    // with average (150 + 151) / 2 = 150.50.
    t.setCellText(2, 6, "");
    t.writeRowBack(2);
    QCOMPARE(store.at(0).gameCount, int16_t(2));
    QCOMPARE(sideRow(t, 1), (QStringList{"2 ", "150.50 "}));
    // A row whose every score cell is empty changes nothing.
    t.setCellText(2, 4, "");
    t.setCellText(2, 5, "");
    t.writeRowBack(2);
    QCOMPARE(store.at(0).gameCount, int16_t(2));
    // Ending the edit redraws the row from the store, so the emptied cells show the two kept
    // scores again.
    t.endRowEdit();
    QCOMPARE(mainRow(t, 2, 6), (QStringList{"1 ", "2003 ", "1 ", "5 ", "150 ", "151 ", ""}));
}

void RecordsTest::writeRowBack_contentMode_setsCounters() {
    results::ResultsStore store = storeOf(fiveEntries());
    RecordsTable t(store);
    t.fill(Mode::Content);
    t.beginRowEdit(3);
    // Columns 4 to 12 get 40 to 120, so strike is column 4, split column 7, no-head column 11 and
    // gutter-foul column 12. The game count stays at entry 1's two.
    for (int c = 4; c <= 12; ++c) {
        t.setCellText(3, c, QString::number(c * 10));
        QVERIFY(t.storeCell(3, c));
    }
    t.writeRowBack(3);
    const results::ResultRecord& r = store.at(1);
    QCOMPARE(r.strikeCount, 40);
    QCOMPARE(r.splitCount, int16_t(70));
    QCOMPARE(r.noHeadCount, int16_t(110));
    QCOMPARE(r.gutterFoulCount, 120);
    QCOMPARE(r.gameCount, int16_t(2));
}

void RecordsTest::addEntry_growsBothGrids() {
    QList<Entry> list;
    for (int i = 0; i < 21; ++i) list << Entry{2003, 1, 1 + i, {100}};
    results::ResultsStore store = storeOf(list);
    RecordsTable t(store);
    QAbstractItemModelTester main(t.mainModel());
    QAbstractItemModelTester side(t.sideModel());
    t.setMinimumRows(23);
    t.fill(Mode::Score);
    // 21 entries fill rows 2 to 22, exactly the 23-row minimum.
    QCOMPARE(t.mainRows(), 23);
    QVERIFY(t.addEntry(2003, 2, 1));
    // The 22nd entry needs row 23, so the main grid grows to 24 rows. The side grid needs 23 rows
    // and stays at 23.
    QCOMPARE(t.mainRows(), 24);
    QCOMPARE(t.sideRows(), 23);
    QCOMPARE(mainRow(t, 23, 4), (QStringList{"22 ", "2003 ", "2 ", "1 ", ""}));
    QCOMPARE(sideRow(t, 22), (QStringList{"0 ", ""}));
}

void RecordsTest::addEntry_fullStore_refusedAndUnchanged() {
    results::ResultsStore store = storeOf(fiveEntries(), 5);
    RecordsTable t(store);
    t.fill(Mode::Score);
    // With five entries in a store the test treats as full, both adding and inserting are refused
    // and no row moves.
    QVERIFY(!t.addEntry(2003, 4, 1));
    QVERIFY(!t.insertEntry(0, 2003, 4, 1));
    QCOMPARE(store.RecordCount, 5);
    QCOMPARE(mainRow(t, 2, 3), (QStringList{"1 ", "2003 ", "1 ", "5 "}));
}

void RecordsTest::insertEntry_movesLaterEntriesDown() {
    results::ResultsStore store = storeOf(fiveEntries());
    RecordsTable t(store);
    QAbstractItemModelTester main(t.mainModel());
    t.fill(Mode::Score);
    // Inserting at entry 1 puts the new entry on row 3 as number 2. The old entry 1 moves down to
    // row 4 and is renumbered 3, and its average follows it to side row 3.
    QVERIFY(t.insertEntry(1, 2003, 1, 5));
    QCOMPARE(store.RecordCount, 6);
    QCOMPARE(mainRow(t, 3, 4), (QStringList{"2 ", "2003 ", "1 ", "5 ", ""}));
    QCOMPARE(mainRow(t, 4, 5), (QStringList{"3 ", "2003 ", "1 ", "12 ", "100 ", "101 "}));
    QCOMPARE(sideRow(t, 3), (QStringList{"2 ", "100.50 "}));
}

void RecordsTest::deleteEntry_movesUpAndKeepsRows() {
    results::ResultsStore store = storeOf(fiveEntries());
    RecordsTable t(store);
    QAbstractItemModelTester main(t.mainModel());
    QAbstractItemModelTester side(t.sideModel());
    t.setMinimumRows(23);
    t.fill(Mode::Score);
    // Deleting entry 2 moves entries 3 and 4 up and renumbers them, leaves row 6 empty, and keeps
    // 23 rows because of the minimum.
    QVERIFY(t.deleteEntry(2));
    QCOMPARE(t.mainRows(), 23);
    QCOMPARE(mainRow(t, 4, 4), (QStringList{"3 ", "2003 ", "2 ", "9 ", ""}));
    QCOMPARE(mainRow(t, 5, 5), (QStringList{"4 ", "2003 ", "3 ", "1 ", "180 ", "190 "}));
    QCOMPARE(mainRow(t, 6, 4), QStringList(5, QString()));
    QCOMPARE(sideRow(t, 5), (QStringList{"", ""}));
}

// The cells each change reports, as (column, row) rectangles with their roles.
void RecordsTest::models_tellViewsWhatChanged() {
    results::ResultsStore store = storeOf(fiveEntries());
    RecordsTable t(store);
    t.setMinimumRows(23);
    t.fill(Mode::Score);
    QSignalSpy main(t.mainModel(), &QAbstractItemModel::dataChanged);
    QSignalSpy side(t.sideModel(), &QAbstractItemModel::dataChanged);
    using Change = std::pair<QRect, QList<int>>;
    // Turns each recorded dataChanged into an inclusive (column, row) rectangle with its roles,
    // then clears the spy so the next check sees only changes made since this one.
    const auto changes = [](QSignalSpy& spy) {
        QList<Change> list;
        for (const QList<QVariant>& s : spy) {
            const auto from = s[0].value<QModelIndex>();
            const auto to = s[1].value<QModelIndex>();
            list.append({QRect(QPoint(from.column(), from.row()), QPoint(to.column(), to.row())),
                         s[2].value<QList<int>>()});
        }
        spy.clear();
        return list;
    };
    const QList<int> display{Qt::DisplayRole};
    const QList<int> colours{Qt::BackgroundRole, Qt::ForegroundRole};
    t.beginRowEdit(3);
    // Moving the highlight from column 4 to column 5 repaints both the old cell and the new one,
    // so column 4 appears twice.
    t.setHighlight(3, 4);
    t.setHighlight(3, 5);
    QCOMPARE(changes(main), (QList<Change>{{QRect(4, 3, 1, 1), colours},
                                           {QRect(4, 3, 1, 1), colours},
                                           {QRect(5, 3, 1, 1), colours}}));
    QVERIFY(t.setCellText(3, 5, QStringLiteral("9")));
    QCOMPARE(changes(main), (QList<Change>{{QRect(5, 3, 1, 1), display}}));
    t.writeRowBack(3);
    // Writing back repaints the whole edited row across all score columns, plus the entry's side
    // row 2.
    QCOMPARE(changes(main), (QList<Change>{{QRect(0, 3, kScoreColumnCount, 1), display}}));
    QCOMPARE(changes(side), (QList<Change>{{QRect(0, 2, 2, 1), display}}));
    t.endRowEdit();
    // Ending the edit repaints the row once more.
    QCOMPARE(changes(main), (QList<Change>{{QRect(0, 3, kScoreColumnCount, 1), display}}));
    QVERIFY(t.deleteEntry(1));
    // Deleting entry 1 repaints main rows 3 to 22, the last of 23, which is 20 rows, and side rows
    // 2 to 22, which is 21 rows.
    QCOMPARE(changes(main), (QList<Change>{{QRect(0, 3, kScoreColumnCount, 20), display}}));
    QCOMPARE(changes(side), (QList<Change>{{QRect(0, 2, 2, 21), display}}));
}

QTEST_GUILESS_MAIN(RecordsTest)
#include "tst_records.moc"
