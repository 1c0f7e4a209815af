/*
 * Exercises sheet navigation on a plain model and caption set, without showing any widget. The
 * redisplay tests fill mark cells from glyph strings and run RedisplaySheet. They then read back
 * the rebuilt pin counts, frame scores and captions, and the pin-box events, which are recorded in
 * order. Further cases cover loading a sheet with a partial date, stepping back from game 1, the
 * accept rules for typed header answers, and the arithmetic that places the sheet window.
 */
#include <QtTest>

#include "sheet/HeaderInput.h"
#include "sheet/Navigation.h"

// Header, game navigation and redisplay on the model and the captions.
class NavigationTest : public QObject {
    Q_OBJECT
  private slots:
    void redisplay_rebuildsPinsFromGlyphs_data();
    void redisplay_rebuildsPinsFromGlyphs();
    void redisplay_showsEveryGameInOrder();
    void load_takesTodayOnlyForMissingParts();
    void previousOnGameOne_onlyRedrawsPinBoxes();
    void headerAnswers_data();
    void headerAnswers();
    void placement_data();
    void placement();
};

namespace {
// Writes one glyph per throw cell from the start of the string; cells past its end are cleared, so
// a short string leaves the rest of the game empty.
void setMarks(sheet::SheetGame& game, const QString& marks) {
    for (int c = 0; c < sheet::kThrowCells; ++c) {
        game.MarkCell[c] = c < marks.size() ? QString(marks[c]) : QString();
    }
}
}  // namespace

void NavigationTest::redisplay_rebuildsPinsFromGlyphs_data() {
    QTest::addColumn<QString>("marks");  // 21 cells
    QTest::addColumn<QString>("tenth");  // expected Lbl_10 0..2, "." open
    QTest::addColumn<QString>("pins");   // expected pins of cells 16..20
    QTest::addColumn<int>("final");
    // Eight frames of 7 then spare fill cells 0 to 15; each row's five extra glyphs fill cells 16
    // to 20, the ninth frame and the tenth.
    const QString nine = QStringLiteral("7k7k7k7k7k7k7k7k");
    // Worked total: frames 1 to 7 score 17 each (119), frame 8 adds 10 + 10 (139), the ninth-frame
    // strike 10 + 10 + 7 = 27 (166) and the tenth 10 + 7 + 3 = 20, giving 186.
    QTest::newRow("strike and spare") << nine + "l l7k"
                                      << "l7k"
                                      << "10 0 10 7 3" << 186;
    QTest::newRow("three strikes") << nine + "l lll"
                                   << "lll"
                                   << "10 0 10 10 10" << 199;
    QTest::newRow("strike, two counts") << nine + "l l45"
                                        << "l45"
                                        << "10 0 10 4 5" << 182;
    QTest::newRow("spare, strike") << nine + "7k8kl"
                                   << "8kl"
                                   << "7 3 8 2 10" << 174;
    QTest::newRow("open tenth") << nine + "7k81 "
                                << "81."
                                << "7 3 8 1 0" << 163;
    // The expected pins count cell 16 as 4, so frame 8 scores 10 + 4 = 14 (133), frame 9 adds 7
    // and the foul tenth adds nothing, giving 140.
    QTest::newRow("split and foul") << nine + "d3F-"
                                    << "F-."
                                    << "4 3 0 0 0" << 140;
}

void NavigationTest::redisplay_rebuildsPinsFromGlyphs() {
    QFETCH(QString, marks);
    QFETCH(QString, tenth);
    QFETCH(QString, pins);
    QFETCH(int, final);
    sheet::SheetModel sheet;
    sheet::SheetDisplay display = sheet::SheetDisplay::designCaptions();
    setMarks(sheet.game(1), marks);
    sheet::PinBoxEvents events;
    sheet::SheetNavigation(sheet, display).RedisplaySheet(events);
    QString shown;
    // Empty tenth captions are shown as dots so the comparison sees all three positions.
    for (const QString& t : display.entry.tenth) shown += t.isEmpty() ? QStringLiteral(".") : t;
    QCOMPARE(shown, tenth);
    QStringList got;
    for (int c = 16; c <= 20; ++c) got << QString::number(sheet.game(1).pinCount[c]);
    QCOMPARE(got.join(u' '), pins);
    QCOMPARE(int(sheet.game(1).frameScore[9]), final);
    // The caption is the score right-aligned in three characters.
    QCOMPARE(display.entry.frameScore[9], QStringLiteral("%1").arg(final, 3));
    QCOMPARE(display.entry.first[0], QStringLiteral("7"));
    // Cell 1 held the spare glyph after a 7, rebuilt as 10 - 7 = 3 pins.
    QCOMPARE(int(sheet.game(1).pinCount[1]), 3);
}

void NavigationTest::redisplay_showsEveryGameInOrder() {
    sheet::SheetModel sheet;
    sheet::SheetDisplay display = sheet::SheetDisplay::designCaptions();
    // Game 1 totals 90 and game 2 totals 80; game 3 has only its first cell filled.
    setMarks(sheet.game(1), QStringLiteral("9-9-9-9-9-9-9-9-9-9-"));
    setMarks(sheet.game(2), QStringLiteral("8-8-8-8-8-8-8-8-8-8-"));
    setMarks(sheet.game(3), QStringLiteral("l"));
    sheet.currentGame = 3;
    sheet.SheetDate = {2023, 11, 3};
    sheet.sheetRemarks = QStringLiteral("練習");
    sheet::PinBoxEvents events;
    sheet::SheetNavigation(sheet, display).RedisplaySheet(events);
    // Game 1 is only redisplayed; each later game is first shown and then redisplayed, up to the
    // current game 3.
    const sheet::PinBoxEvents expected = {
        {sheet::PinBoxEvent::GameRedisplayed, 1}, {sheet::PinBoxEvent::GameShown, 2},
        {sheet::PinBoxEvent::GameRedisplayed, 2}, {sheet::PinBoxEvent::GameShown, 3},
        {sheet::PinBoxEvent::GameRedisplayed, 3},
    };
    QVERIFY(events == expected);
    QCOMPARE(display.entry.game, QStringLiteral("3"));
    // The history row holds the game before the entry row, with the running total 90 + 80 = 170;
    // the entry row adds game 3's 10 for 180.
    QCOMPARE(display.history.game, QStringLiteral("2"));
    QCOMPARE(display.history.total, QStringLiteral(" 170"));
    QCOMPARE(display.entry.total, QStringLiteral(" 180"));
    QCOMPARE(display.year, QStringLiteral("2023"));
    QCOMPARE(display.month, QStringLiteral("11"));
    QCOMPARE(display.remarks, QStringLiteral("練習"));
    QCOMPARE(int(sheet.resumeGame), 3);
    QCOMPARE(int(sheet.highestGame), 3);
}

void NavigationTest::load_takesTodayOnlyForMissingParts() {
    sheet::SheetModel sheet;
    // Month 0 marks that part as missing; the year and day are kept.
    sheet.SheetDate = {2020, 0, 15};
    sheet::SheetDisplay display = sheet::SheetDisplay::designCaptions();
    sheet::PinBoxEvents events;
    sheet::SheetNavigation(sheet, display).load(QDate(2024, 5, 7), QStringLiteral("中央"), events);
    // Only the month comes from the given date; these captions carry a leading space.
    QCOMPARE(display.year, QStringLiteral(" 2020"));
    QCOMPARE(display.month, QStringLiteral(" 5"));
    QCOMPARE(display.day, QStringLiteral(" 15"));
    QCOMPARE(display.center, QStringLiteral("中央"));
    // Loading records one SheetOpened event for game 1 and nothing else.
    QVERIFY((events == sheet::PinBoxEvents{{sheet::PinBoxEvent::SheetOpened, 1}}));
}

void NavigationTest::previousOnGameOne_onlyRedrawsPinBoxes() {
    sheet::SheetModel sheet;
    sheet::SheetDisplay display = sheet::SheetDisplay::designCaptions();
    const sheet::RowCaptions before = display.entry;
    sheet::PinBoxEvents events;
    // Game 1 has no earlier game, so the only effect is a GameShown event for game 1; the captions
    // and resumeGame keep their values.
    sheet::SheetNavigation(sheet, display).ShowPreviousGame(events);
    QVERIFY((events == sheet::PinBoxEvents{{sheet::PinBoxEvent::GameShown, 1}}));
    QCOMPARE(display.entry.game, before.game);
    QCOMPARE(display.entry.total, before.total);
    QCOMPARE(int(sheet.resumeGame), 0);
}

void NavigationTest::headerAnswers_data() {
    QTest::addColumn<char>("part");  // y, m, d
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("accepted");  // -1: asked again
    // A year is taken only above 1970 and with at most four digits; text after the number is
    // ignored.
    QTest::newRow("year 1970") << 'y' << "1970" << -1;
    QTest::newRow("year 1971") << 'y' << "1971" << 1971;
    QTest::newRow("year with text after it") << 'y' << " 2024年" << 2024;
    QTest::newRow("year of five digits") << 'y' << "10000" << -1;
    QTest::newRow("year empty") << 'y' << "" << -1;
    QTest::newRow("year not a number") << 'y' << "abc" << -1;
    QTest::newRow("month 0") << 'm' << "0" << -1;
    QTest::newRow("month 12") << 'm' << "12" << 12;
    QTest::newRow("month 13") << 'm' << "13" << -1;
    // Fractional answers are rounded before the range check: 12.6 becomes 13 and is refused, 15.6
    // becomes 16 and is taken, 0.4 becomes 0 and is refused.
    QTest::newRow("month rounding to 13") << 'm' << "12.6" << -1;
    QTest::newRow("day 31") << 'd' << "31" << 31;
    QTest::newRow("day 32") << 'd' << "32" << -1;
    QTest::newRow("day rounded") << 'd' << "15.6" << 16;
    QTest::newRow("day rounding to 32") << 'd' << "31.6" << -1;
    QTest::newRow("day rounding to 0") << 'd' << "0.4" << -1;
}

void NavigationTest::headerAnswers() {
    QFETCH(char, part);
    QFETCH(QString, answer);
    QFETCH(int, accepted);
    const std::optional<int> got = part == 'y'   ? sheet::header::acceptYear(answer)
                                   : part == 'm' ? sheet::header::acceptMonth(answer)
                                                 : sheet::header::acceptDay(answer);
    // A refused answer is an empty optional, compared here as -1.
    QCOMPARE(got.value_or(-1), accepted);
}

void NavigationTest::placement_data() {
    QTest::addColumn<bool>("maximised");
    QTest::addColumn<int>("screenHeight");
    QTest::addColumn<int>("top");
    // With the main window not maximised, the sheet is maximised instead, and only its top (0) is
    // checked.
    QTest::newRow("main window normal: sheet maximised") << false << 15000 << 0;
    // With the 7700 height checked below, a centred top on a 15000 screen would be 3650; the
    // expected 2850 sits 800 higher. On 9000 the same offset gives -150, and 0 is expected.
    QTest::newRow("centred a little above the middle") << true << 15000 << 2850;
    QTest::newRow("small screen: top 0") << true << 9000 << 0;
}

void NavigationTest::placement() {
    QFETCH(bool, maximised);
    QFETCH(int, screenHeight);
    QFETCH(int, top);
    const sheet::SheetPlacement p =
        sheet::sheetPlacement(maximised, 20000, screenHeight, 9500, 7000);
    // The returned flag is always the inverse of the main window's state.
    QCOMPARE(p.maximised, !maximised);
    QCOMPARE(p.top, top);
    if (maximised) {
        QCOMPARE(p.width, 9690);
        QCOMPARE(p.height, 7700);
        // 5155 is (20000 - 9690) / 2, the grown width centred across 20000.
        QCOMPARE(p.left, 5155);
    }
}

QTEST_GUILESS_MAIN(NavigationTest)
#include "tst_navigation.moc"
