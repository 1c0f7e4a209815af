/*
 * Runs each mark of a table through DecodeFirstBall and DecodeSecondBall and compares validity and
 * pin count. The strike and split glyphs are valid only as a first ball, the spare and miss only
 * as a second, and counts and foul on either ball.
 */
#include <QtTest>

#include "sheet/Marks.h"

// The mark alphabet read as a first ball and as a second ball.
class MarksTest : public QObject {
    Q_OBJECT
  private slots:
    void decode_data();
    void decode();
};

void MarksTest::decode_data() {
    QTest::addColumn<QString>("mark");
    QTest::addColumn<bool>("firstValid");
    QTest::addColumn<int>("firstPins");
    QTest::addColumn<bool>("secondValid");
    QTest::addColumn<int>("secondPins");
    QTest::newRow("strike") << "l" << true << 10 << false << 0;
    QTest::newRow("spare") << "k" << false << 0 << true << 99;
    QTest::newRow("split 4") << "d" << true << 4 << false << 0;
    QTest::newRow("split 5") << "e" << true << 5 << false << 0;
    QTest::newRow("split 6") << "f" << true << 6 << false << 0;
    QTest::newRow("split 7") << "g" << true << 7 << false << 0;
    QTest::newRow("split 8") << "h" << true << 8 << false << 0;
    // addRow formats each row name, so the nine count rows get names of their own. Each count
    // decodes to its own pin number on both balls.
    for (int n = 1; n <= 9; ++n) {
        QTest::addRow("count %d", n) << QString::number(n) << true << n << true << n;
    }
    QTest::newRow("miss") << "-" << false << 0 << true << 0;
    QTest::newRow("gutter") << "G" << true << 0 << false << 0;
    QTest::newRow("foul") << "F" << true << 0 << true << 0;
    // Every rejected mark gives 0 pins on both balls: blanks, empty, zero, a hit position, two
    // characters and the letter after h.
    QTest::newRow("blank") << " " << false << 0 << false << 0;
    QTest::newRow("ideographic blank") << "\u3000" << false << 0 << false << 0;
    QTest::newRow("empty") << "" << false << 0 << false << 0;
    QTest::newRow("zero") << "0" << false << 0 << false << 0;
    QTest::newRow("hit position") << "P" << false << 0 << false << 0;
    QTest::newRow("two letters") << "11" << false << 0 << false << 0;
    QTest::newRow("next letter after splits") << "i" << false << 0 << false << 0;
}

void MarksTest::decode() {
    QFETCH(QString, mark);
    QFETCH(bool, firstValid);
    QFETCH(int, firstPins);
    QFETCH(bool, secondValid);
    QFETCH(int, secondPins);
    const sheet::MarkDecoding first = sheet::DecodeFirstBall(mark);
    QCOMPARE(first.markValid, firstValid);
    QCOMPARE(first.markPins, firstPins);
    const sheet::MarkDecoding second = sheet::DecodeSecondBall(mark);
    QCOMPARE(second.markValid, secondValid);
    QCOMPARE(second.markPins, secondPins);
}

QTEST_GUILESS_MAIN(MarksTest)
#include "tst_marks.moc"
