/*
 * Runs the command-line `stats` subcommand on score-sheet fixture files and compares its
 * comma-separated counter lines with fixed text. It also checks that a missing file and a wrong
 * number of arguments are refused with their exit status and a part of the error text.
 */
#include <QTemporaryDir>
#include <QtTest>

#include "CliRunner.h"

// `lanetally-cli stats FILE`: the statistics counters of a score-sheet file.
class StatsCliTest : public QObject {
    Q_OBJECT
  private slots:
    // A fresh temporary home for each test function and data row, so no run sees files left by
    // another.
    void init() { home_ = std::make_unique<QTemporaryDir>(); }
    void countsTheMarksOfEveryGame_data();
    void countsTheMarksOfEveryGame();
    void badInput_data();
    void badInput();

  private:
    // Every run gets the `stats` subcommand in front and the temporary home.
    CliRun run(const QStringList& args) const {
        return runCli(QStringList{QStringLiteral("stats")} + args,
                      CliOptions().home(home_->path()));
    }
    std::unique_ptr<QTemporaryDir> home_;
};

// In the first row, strikes 16 are game 1's four (frames 1, 6, 7 and the tenth's first ball) plus
// game 2's twelve. Spares 4 are frames 2, 4, 9 and the tenth. Open frames 3 are frames 3, 5 and 8.
void StatsCliTest::countsTheMarksOfEveryGame_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("expected");
    // Game 1: l | 7 k | 9 - | d k | G 8 | l | l | 8 1 | F k | l 7 k; game 2: 300.
    QTest::newRow("two games") << "B0303140.dat"
                               << "strikes,16\nspares,4\nsplits,1\nopenFrames,3\ngutterFouls,2\n"
                                  "noHeadHits,2\npocketHits,16\nbrooklynHits,2\ncenterHits,1\n"
                                  "noHeadOnGutterFoul,1\npocketOnGutterFoul,0\n"
                                  "brooklynOnGutterFoul,0\ncenterOnGutterFoul,0\n";
    // An old file: "Ｘ", "／" and "④".."⑧" become strikes, spares and splits.
    QTest::newRow("old layout") << "old.dat"
                                << "strikes,4\nspares,3\nsplits,5\nopenFrames,5\ngutterFouls,2\n"
                                   "noHeadHits,2\npocketHits,6\nbrooklynHits,2\ncenterHits,1\n"
                                   "noHeadOnGutterFoul,0\npocketOnGutterFoul,2\n"
                                   "brooklynOnGutterFoul,0\ncenterOnGutterFoul,0\n";
}

void StatsCliTest::countsTheMarksOfEveryGame() {
    QFETCH(QString, file);
    QFETCH(QString, expected);
    const CliRun r = run({QStringLiteral(LANETALLY_FIXTURES "/sheet/") + file});
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.outText(), expected);
    QVERIFY(r.err.isEmpty());
}

// An unreadable file exits with 1 and names the path. No file or two files exit with 2 and print
// usage.
void StatsCliTest::badInput_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("errorPart");
    QTest::newRow("missing file") << QStringList{QStringLiteral("/nonexistent/B.dat")} << 1
                                  << "/nonexistent/B.dat";
    QTest::newRow("no file") << QStringList{} << 2 << "usage";
    QTest::newRow("two files") << QStringList{QStringLiteral("a"), QStringLiteral("b")} << 2
                               << "usage";
}

void StatsCliTest::badInput() {
    QFETCH(QStringList, args);
    QFETCH(int, status);
    QFETCH(QString, errorPart);
    verifyRefusal(run(args), status, errorPart);
}

QTEST_GUILESS_MAIN(StatsCliTest)
#include "tst_statscli.moc"
