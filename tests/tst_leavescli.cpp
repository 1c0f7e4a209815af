/*
 * Runs the command-line leaves command on a score-sheet fixture and compares its CSV output: rows
 * of leave, count and conversions by default, or name,value summary rows with --summary, with the
 * counts of several files added together. Bad input must end with status 1 and name the file when
 * a file is missing or is not a sheet, and with status 2 and a usage message when no file is given
 * or an option is unknown. Each test function gets a fresh temporary home through init, and it is
 * passed to every run.
 */
#include <QTemporaryDir>
#include <QtTest>

#include "CliRunner.h"

// `lanetally-cli leaves SHEETFILE... [--summary]`: the recorded leaves of
// score-sheet files and their conversion, first-ball and hit-position counts.
class LeavesCliTest : public QObject {
    Q_OBJECT
  private slots:
    void init() { home_ = std::make_unique<QTemporaryDir>(); }
    void printsTheLeavesOfTheFiles_data();
    void printsTheLeavesOfTheFiles();
    void badInput_data();
    void badInput();

  private:
    // Puts the leaves command in front, so that the data rows list only its arguments.
    CliRun run(const QStringList& args) const {
        return runCli(QStringList{QStringLiteral("leaves")} + args,
                      CliOptions().home(home_->path()));
    }
    std::unique_ptr<QTemporaryDir> home_;
};

namespace {

QString fixture(const char* name) {
    return QStringLiteral(LANETALLY_FIXTURES "/sheet/") + QLatin1String(name);
}

}  // namespace

void LeavesCliTest::printsTheLeavesOfTheFiles_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("expected");
    // Game 1: l | 7 k (7-10) | 9 - (10) | d k (7-10, split) | G 8 (4-5) | l | l |
    // 8 1 (8) | F k | l 7 k; hits P B C [ ] P - P - B P -. Game 2: 300, all "P".
    const QString one = fixture("B0303140.dat");
    // Rows with a count of 1 come out as 10, 4-5, 8, in leave text order.
    QTest::newRow("leaves") << QStringList{one}
                            << "leave,count,converted\n7-10,2,2\n10,1,0\n4-5,1,0\n8,1,0\n";
    // First balls: game 1 cells 0 to 18 and 19 (after the tenth strike),
    // 10+7+9+4+0+10+10+8+0+10+7 = 75 pins; game 2 twelve strikes.
    const QString summary =
        "name,value\nracks_with_leave,5\nconverted,2\nsingle_pin,2\nsingle_pin_converted,0\n"
        "multi_pin,3\nmulti_pin_converted,2\nsplit,1\nsplit_converted,1\nfirst_balls,23\n"
        "first_ball_pins,195\nhit_pocket_balls,16\nhit_pocket_strikes,14\n"
        "hit_brooklyn_balls,2\nhit_brooklyn_strikes,1\nhit_center_balls,1\n"
        "hit_center_strikes,0\nhit_left_balls,1\nhit_left_strikes,0\nhit_right_balls,1\n"
        "hit_right_strikes,0\n";
    QTest::newRow("summary") << QStringList{one, QStringLiteral("--summary")} << summary;
    // --summary is accepted before or after the files.
    QTest::newRow("summary first") << QStringList{QStringLiteral("--summary"), one} << summary;
    // The same file given twice is counted twice, so every count doubles.
    QTest::newRow("two files add up")
        << QStringList{one, one} << "leave,count,converted\n7-10,4,4\n10,2,0\n4-5,2,0\n8,2,0\n";
    QTest::newRow("two files, summary")
        << QStringList{one, QStringLiteral("--summary"), one}
        << "name,value\nracks_with_leave,10\nconverted,4\nsingle_pin,4\n"
           "single_pin_converted,0\nmulti_pin,6\nmulti_pin_converted,4\nsplit,2\n"
           "split_converted,2\nfirst_balls,46\nfirst_ball_pins,390\nhit_pocket_balls,32\n"
           "hit_pocket_strikes,28\nhit_brooklyn_balls,4\nhit_brooklyn_strikes,2\n"
           "hit_center_balls,2\nhit_center_strikes,0\nhit_left_balls,2\nhit_left_strikes,0\n"
           "hit_right_balls,2\nhit_right_strikes,0\n";
}

void LeavesCliTest::printsTheLeavesOfTheFiles() {
    QFETCH(QStringList, args);
    QFETCH(QString, expected);
    const CliRun r = run(args);
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.outText(), expected);
    QVERIFY2(r.err.isEmpty(), r.err.constData());
}

void LeavesCliTest::badInput_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("errorPart");
    const QString good = fixture("B0303140.dat");
    QTest::newRow("missing file") << QStringList{QStringLiteral("/nonexistent/B.dat")} << 1
                                  << "/nonexistent/B.dat";
    // A missing file after a good one still ends with status 1 and names the missing file.
    QTest::newRow("good file, then a missing one")
        << QStringList{good, QStringLiteral("/nonexistent/C.dat"), QStringLiteral("--summary")} << 1
        << "/nonexistent/C.dat";
    QTest::newRow("not a sheet") << QStringList{QStringLiteral(LANETALLY_FIXTURES
                                                               "/sheet/make_fixtures.py")}
                                 << 1 << "make_fixtures.py";
    QTest::newRow("no file") << QStringList{} << 2 << "usage";
    QTest::newRow("summary alone") << QStringList{QStringLiteral("--summary")} << 2 << "usage";
    // --sum is refused as an unknown option and is not taken for --summary.
    QTest::newRow("unknown option") << QStringList{good, QStringLiteral("--sum")} << 2 << "usage";
}

void LeavesCliTest::badInput() {
    QFETCH(QStringList, args);
    QFETCH(int, status);
    QFETCH(QString, errorPart);
    verifyRefusal(run(args), status, errorPart);
}

QTEST_GUILESS_MAIN(LeavesCliTest)
#include "tst_leavescli.moc"
