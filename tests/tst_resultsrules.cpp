/*
 * Checks two results rules with data-driven Qt tests: the day number within the year for a month
 * and day, and the cut average shown for a record's scores. Each _data slot fills a table of rows,
 * and its partner slot fetches each row and compares.
 */
#include <QtTest>

#include "results/Average.h"
#include "results/DayOfYear.h"

class ResultsRulesTest : public QObject {
    Q_OBJECT
  private slots:
    void dayOfYear_data();
    void dayOfYear();
    void cutAverage_data();
    void cutAverage();
};

void ResultsRulesTest::dayOfYear_data() {
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");
    QTest::addColumn<int>("number");
    QTest::newRow("1 January") << 1 << 1 << 1;
    // Both 29 February (31+29) and 1 March (31+28+1) give 60, so February counts as 28 days.
    QTest::newRow("29 February") << 2 << 29 << 60;
    QTest::newRow("1 March") << 3 << 1 << 60;
    QTest::newRow("13 March") << 3 << 13 << 72;
    QTest::newRow("1 July") << 7 << 1 << 182;
    QTest::newRow("31 December") << 12 << 31 << 365;
    // A month outside 1–12 adds no earlier months, so the number is just the day.
    QTest::newRow("month 0") << 0 << 5 << 5;
    QTest::newRow("month 13") << 13 << 5 << 5;
}

void ResultsRulesTest::dayOfYear() {
    QFETCH(int, month);
    QFETCH(int, day);
    QFETCH(int, number);
    QCOMPARE(results::DayOfYear(month, day), number);
}

void ResultsRulesTest::cutAverage_data() {
    QTest::addColumn<QList<int>>("scores");
    QTest::addColumn<QString>("shown");
    QTest::newRow("whole") << QList<int>{150, 151, 152} << "151.00";
    QTest::newRow("one decimal") << QList<int>{100, 101} << "100.50";
    QTest::newRow("cut thirds") << QList<int>{100, 100, 101} << "100.33";
    // 302 / 3 = 100.666…, which is cut to 100.66 rather than rounded to 100.67.
    QTest::newRow("cut, not rounded") << QList<int>{100, 100, 102} << "100.66";
    QTest::newRow("small") << QList<int>{0, 1, 0} << "0.33";
    QTest::newRow("no games") << QList<int>{} << "";
}

void ResultsRulesTest::cutAverage() {
    QFETCH(QList<int>, scores);
    QFETCH(QString, shown);
    results::ResultRecord r;
    // gameCount is the next slot index here, and the score count after the loop.
    for (int s : scores) r.scores[static_cast<size_t>(r.gameCount++)] = s;
    QCOMPARE(formatCutAverage(r), shown);
}

QTEST_GUILESS_MAIN(ResultsRulesTest)
#include "tst_resultsrules.moc"
