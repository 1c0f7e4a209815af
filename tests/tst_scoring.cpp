/*
 * Checks that ScoreGame turns a game's pin cells into ten running frame scores and a series total,
 * and that the two format functions pad scores to fixed widths. Frames one to nine take two cells
 * each, with a strike stored as 10 then 0, and the tenth frame takes cells 18 to 20. Each frames
 * row gives the cells and the expected running score after every frame; the last of these must
 * also equal game 1's series total. A later game's series total builds on the earlier game's total
 * as it stood when the later game was scored.
 */
#include <QtTest>

#include "sheet/Scoring.h"
#include "sheet/SheetModel.h"

Q_DECLARE_METATYPE(QList<int>)

// Running frame scores and series totals from pin counts.
class ScoringTest : public QObject {
    Q_OBJECT
  private slots:
    void frames_data();
    void frames();
    void seriesChainsThroughTheGameBefore();
    void format_data();
    void format();
};

namespace {
// Pin counts for cells 0..20; missing cells count 0.
void setPins(sheet::SheetModel& sheet, int g, const QList<int>& pins) {
    // Only the listed cells are written; cells past the end of the list keep whatever they held
    // before.
    for (int i = 0; i < pins.size(); ++i)
        sheet.game(g).pinCount[static_cast<size_t>(i)] = int16_t(pins[i]);
}
}  // namespace

void ScoringTest::frames_data() {
    QTest::addColumn<QList<int>>("pins");
    QTest::addColumn<QList<int>>("scores");
    // Nine strikes as 10, 0 pairs plus 10, 10, 10 in the tenth: every frame adds 30, so the
    // running score goes 30, 60, up to 300.
    QTest::newRow("perfect game") << QList<int>{10, 0,  10, 0,  10, 0,  10, 0,  10, 0, 10,
                                                0,  10, 0,  10, 0,  10, 0,  10, 10, 10}
                                  << QList<int>{30, 60, 90, 120, 150, 180, 210, 240, 270, 300};
    QTest::newRow("all gutters") << QList<int>{} << QList<int>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    // A lone strike gets no bonus balls, so frame 1 is worth 10 and the running score stays at 10.
    QTest::newRow("first strike, nothing else")
        << QList<int>{10} << QList<int>{10, 10, 10, 10, 10, 10, 10, 10, 10, 10};
    // Frame 1 is 6 + 4 + 7 = 17, and frame 2 adds 7 + 2 = 9, giving 26.
    QTest::newRow("spare then 7") << QList<int>{6, 4, 7, 2}
                                  << QList<int>{17, 26, 26, 26, 26, 26, 26, 26, 26, 26};
    // Frame 1 is 10 + 10 + 8 = 28; frame 2 adds 10 + 8 + 1 = 19 for 47; frame 3 adds 9 for 56.
    QTest::newRow("double then 8")
        << QList<int>{10, 0, 10, 0, 8, 1} << QList<int>{28, 47, 56, 56, 56, 56, 56, 56, 56, 56};
    // Frame 9 strike, tenth 10, 10, 10: 30 and 30.
    QTest::newRow("strike in 9, three in 10")
        << QList<int>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 10, 0, 10, 10, 10}
        << QList<int>{0, 0, 0, 0, 0, 0, 0, 0, 30, 60};
    // Frame 9 spare, tenth first ball 7: frame 9 is worth 17.
    QTest::newRow("spare in 9, 7 in 10")
        << QList<int>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 6, 4, 7, 2}
        << QList<int>{0, 0, 0, 0, 0, 0, 0, 0, 17, 26};
    // Frame 8 strike takes its bonus from the tenth frame's first ball.
    QTest::newRow("strike in 8 and 9")
        << QList<int>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 10, 0, 10, 0, 7, 2}
        << QList<int>{0, 0, 0, 0, 0, 0, 0, 27, 46, 55};
    // The tenth's spare takes its third cell as the bonus: 7 + 3 + 10 = 20.
    QTest::newRow("tenth spare then strike")
        << QList<int>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 7, 3, 10}
        << QList<int>{0, 0, 0, 0, 0, 0, 0, 0, 0, 20};
    // 7 + 2 leaves pins standing, so the third cell's 5 is not counted and the tenth is worth 9.
    QTest::newRow("tenth open ignores the third cell")
        << QList<int>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 7, 2, 5}
        << QList<int>{0, 0, 0, 0, 0, 0, 0, 0, 0, 9};
    // Each frame is 9 + 1 plus the next ball's 9, so 19 each; the tenth's third cell supplies the
    // last bonus, ending at 190.
    QTest::newRow("all spares of 9 and 1 then 9")
        << QList<int>{9, 1, 9, 1, 9, 1, 9, 1, 9, 1, 9, 1, 9, 1, 9, 1, 9, 1, 9, 1, 9}
        << QList<int>{19, 38, 57, 76, 95, 114, 133, 152, 171, 190};
}

void ScoringTest::frames() {
    QFETCH(QList<int>, pins);
    QFETCH(QList<int>, scores);
    sheet::SheetModel sheet;
    setPins(sheet, 1, pins);
    // ScoreGame writes the game's frameScore array and seriesTotal into the sheet in place.
    ScoreGame(sheet, 1);
    for (int k = 0; k < 10; ++k)
        QCOMPARE(int(sheet.game(1).frameScore[static_cast<size_t>(k)]), scores[k]);
    // With no earlier game scored, game 1's series total equals its own final score.
    QCOMPARE(int(sheet.game(1).seriesTotal), scores[9]);
}

void ScoringTest::seriesChainsThroughTheGameBefore() {
    sheet::SheetModel sheet;
    // Six strikes: 150; seven strikes: 180.
    setPins(sheet, 1, {10, 0, 10, 0, 10, 0, 10, 0, 10, 0, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    ScoreGame(sheet, 1);
    QCOMPARE(int(sheet.game(1).seriesTotal), 150);
    setPins(sheet, 2, {10, 0, 10, 0, 10, 0, 10, 0, 10, 0, 10, 0, 10, 0, 0, 0, 0, 0, 0, 0});
    ScoreGame(sheet, 2);
    QCOMPARE(int(sheet.game(2).frameScore[9]), 180);
    // Game 2's series total is game 1's stored 150 plus its own 180.
    QCOMPARE(int(sheet.game(2).seriesTotal), 330);
    QCOMPARE(sheet::formatSeriesTotal(sheet.game(2).seriesTotal), QStringLiteral(" 330"));
    // A correction in game 1 reaches game 2's total when game 2 is scored again.
    sheet.game(1).pinCount[0] = 9;
    ScoreGame(sheet, 1);
    // Rescoring game 1 alone leaves game 2's total at 330; game 2 takes game 1's total only when
    // game 2 itself is scored.
    QCOMPARE(int(sheet.game(2).seriesTotal), 330);
    ScoreGame(sheet, 2);
    // With a first cell of 9, frame 1 is open at 9 + 0 instead of 30: 9 + 30 + 30 + 30 + 20 + 10 =
    // 129.
    QCOMPARE(int(sheet.game(1).seriesTotal), 129);
    QCOMPARE(int(sheet.game(2).seriesTotal), 129 + 180);
}

void ScoringTest::format_data() {
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("frame");
    QTest::addColumn<QString>("total");
    // Frame scores are right-aligned in three characters and series totals in four; a value wider
    // than its field is shown in full, not cut.
    QTest::newRow("0") << 0 << "  0"
                       << "   0";
    QTest::newRow("95") << 95 << " 95"
                        << "  95";
    QTest::newRow("150") << 150 << "150"
                         << " 150";
    QTest::newRow("300") << 300 << "300"
                         << " 300";
    QTest::newRow("1234") << 1234 << "1234"
                          << "1234";
    // Forty high games pass 9999: the total is shown whole.
    QTest::newRow("10800") << 10800 << "10800"
                           << "10800";
}

void ScoringTest::format() {
    QFETCH(int, value);
    QFETCH(QString, frame);
    QFETCH(QString, total);
    QCOMPARE(sheet::formatFrameScore(value), frame);
    QCOMPARE(sheet::formatSeriesTotal(value), total);
}

QTEST_GUILESS_MAIN(ScoringTest)
#include "tst_scoring.moc"
