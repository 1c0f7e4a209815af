/*
 * Runs the command-line tool's graph subcommand through runCli on a three-record results file
 * written once in initTestCase. It checks standard output, standard error, the exit code, and the
 * PNG and PDF files the tool writes. Each _data slot feeds rows to its namesake slot. Failure rows
 * carry a FILE placeholder, which failures() swaps for the fixture path before running.
 */
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

#include "CliRunner.h"
#include "ResultsFixtures.h"
#include "graphs/GraphRenderer.h"
#include "results/ResultsFormat.h"
#include "ui/Fonts.h"

namespace {

// Every call goes through the graph subcommand, with the results file and options after it.
CliRun runGraph(const QStringList& args) {
    return runCli(QStringList{QStringLiteral("graph")} + args);
}

}  // namespace

class GraphCliTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void csv_data();
    void csv();
    void image_isTheWindowsPicture();
    void pdf_onePage();
    void summary_datesAsStored_data();
    void summary_datesAsStored();
    void failures_data();
    void failures();

  private:
    // Holds the fixture and the images and PDFs written; QTemporaryDir removes it when the test
    // object goes.
    QTemporaryDir dir_;
    // Path of the fixture results file, shared by most slots.
    QString file_;
};

void GraphCliTest::initTestCase() {
    QVERIFY(dir_.isValid());
    // Fonts are installed before anything is rendered in this process.
    ui::fonts::installApplicationFonts();
    results::ResultsStore store(100);
    // Worked numbers for the expected output: the three records hold 2, 3 and 1 games with 389,
    // 539 and 45 pins, 973 pins over 6 games in all. The last two records share the date
    // 2003-01-04.
    store.appendRecord(counted({2002, 12, 30, {289, 100}}, {6, 5, 7, 2, 10, 2, 3, 1, 1}));
    store.appendRecord(counted({2003, 1, 4, {120, 289, 130}}, {10, 5, 15, 3, 8, 2, 2, 0, 0}));
    store.appendRecord(counted({2003, 1, 4, {45}}, {1, 2, 7, 0, 0, 0, 0, 0, 0}));
    file_ = dir_.filePath(QStringLiteral("Lanetall.dat"));
    QFile f(file_);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(formatResultsData(store));
}

void GraphCliTest::csv_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("expected");
    // Row 2's moving average is (389 + 539) / 5 = 185.6. Row 3's 973 / 6 = 162.1666… is cut to
    // 162.1600, while day_average 539 / 3 = 179.6666… is shown rounded to 179.6667.
    QTest::newRow("average") << QStringList{"--basis", "10"}
                             << QByteArray(
                                    "no,year,month,day,games,pins,low,high,day_average,"
                                    "moving_average\n"
                                    "1,2002,12,30,2,389,100,289,194.5000,194.5000\n"
                                    "2,2003,1,4,3,539,120,289,179.6667,185.6000\n"
                                    "3,2003,1,4,1,45,45,45,45.0000,162.1600\n");
    // 973 / 6 = 162.1666...: cut, not rounded.
    QTest::newRow("summary") << QStringList{"--summary"}
                             << QByteArray(
                                    "name,value\nmoving_average,162.16\nhigh_game,289\n"
                                    "high_game_date,2002-12-30\nlow_game,45\n"
                                    "low_game_date,2003-01-04\n");
    // For 2003 only: 3 + 1 = 4 games and (539 + 45) / 4 = 146.00. The high is dated 2003-01-04
    // because the 2002 games fall outside the year, while the moving average still covers all six
    // games.
    QTest::newRow("summary of a year")
        << QStringList{"--summary", "--year", "2003"}
        << QByteArray(
               "name,value\nmoving_average,162.16\nhigh_game,289\n"
               "high_game_date,2003-01-04\nlow_game,45\nlow_game_date,2003-01-04\n"
               "year_games,4\nyear_average,146.00\n");
    // The two 2003-01-04 records are summed into one row: 3 + 1 games, strikes 10 + 1, spares 5 +
    // 2 and opens 15 + 7.
    QTest::newRow("frames") << QStringList{"--kind", "frames"}
                            << QByteArray(
                                   "year,month,day,games,strikes,spares,opens,splits\n"
                                   "2002,12,30,2,6,5,7,2\n2003,1,4,4,11,7,22,3\n");
    // The divisor here is ten a game, 20 for 2 games and 40 for 4, and the splits column repeats
    // the frames count.
    QTest::newRow("hits") << QStringList{"--kind", "hits"}
                          << QByteArray(
                                 "year,month,day,games,pocket,brooklyn,center,nohead,"
                                 "gutterfoul,splits,divisor\n"
                                 "2002,12,30,2,10,2,3,1,1,2,20\n"
                                 "2003,1,4,4,8,2,2,0,0,3,40\n");
}

// The whole standard output is compared byte for byte, and nothing may reach standard error.
void GraphCliTest::csv() {
    QFETCH(QStringList, args);
    QFETCH(QByteArray, expected);
    const CliRun r = runGraph(QStringList{file_} + args);
    QCOMPARE(r.err, QByteArray());
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.out, expected);
}

void GraphCliTest::image_isTheWindowsPicture() {
    const QString png = dir_.filePath(QStringLiteral("hits.png"));
    const CliRun r = runGraph({file_, "--kind", "hits", "--image", png});
    QCOMPARE(r.exitCode, 0);
    QImage written(png);
    QVERIFY(!written.isNull());
    results::ResultsStore store(100);
    QVERIFY(parseResultsData(bytesOf(file_), store).problem.ok());
    // The same hit-position graph, with basis 50, is rendered in this process. The tool's PNG must
    // match it pixel for pixel once both are in RGB32.
    const QImage drawn = graphs::renderGraphSheet(
        graphs::computeGraph(store, {graphs::GraphKind::HitPositions, 50, {}, 0}));
    QCOMPARE(written.convertToFormat(QImage::Format_RGB32), drawn);
}

void GraphCliTest::pdf_onePage() {
    const QString pdf = dir_.filePath(QStringLiteral("average.pdf"));
    const CliRun r = runGraph({file_, "--pdf", pdf});
    QCOMPARE(r.exitCode, 0);
    const QByteArray bytes = bytesOf(pdf);
    QVERIFY(bytes.startsWith("%PDF"));
    // Each page object is counted once. Matching "/Type /Page" followed by a newline or a space
    // leaves out "/Type /Pages", the page tree.
    QCOMPARE(bytes.count("/Type /Page\n") + bytes.count("/Type /Page "), 1);
}

// Dates that no calendar accepts: the summary must print them as stored, not move them to a valid
// day.
void GraphCliTest::summary_datesAsStored_data() {
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");
    QTest::addColumn<QByteArray>("shown");
    QTest::newRow("29 February of a common year") << 2003 << 2 << 29 << QByteArray("2003-02-29");
    QTest::newRow("31 February") << 2004 << 2 << 31 << QByteArray("2004-02-31");
    QTest::newRow("31 April") << 2003 << 4 << 31 << QByteArray("2003-04-31");
}

void GraphCliTest::summary_datesAsStored() {
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, day);
    QFETCH(QByteArray, shown);
    const QString file = dir_.filePath(QStringLiteral("stored.dat"));
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // The odd-dated record holds both the high, 289, and the low, 95, so both summary dates must
    // show it. The 2002 record's 180 lies between them.
    f.write(formatResultsData(storeOf({{2002, 11, 3, {180}}, {year, month, day, {289, 95}}})));
    f.close();
    const CliRun r = runGraph({file, "--summary"});
    QCOMPARE(r.exitCode, 0);
    QVERIFY2(r.out.contains("high_game_date," + shown + "\n"), r.out.constData());
    QVERIFY2(r.out.contains("low_game_date," + shown + "\n"), r.out.constData());
}

// Exit code 1 where the arguments parse but the file or the year yields no results, and 2 where
// the arguments themselves are refused.
void GraphCliTest::failures_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("err");
    QTest::newRow("year without records")
        << QStringList{"FILE", "--year", "2001"} << 1 << QByteArray(": no results of 2001\n");
    // An absolute path outside the fixture folder, so this row carries no FILE placeholder.
    QTest::newRow("missing file") << QStringList{QDir::tempPath() + "/no-such-results-file.dat"}
                                  << 1 << QByteArray(": no such file");
    QTest::newRow("bad basis") << QStringList{"FILE", "--basis", "15"} << 2
                               << QByteArray("usage: lanetally-cli graph FILE");
    QTest::newRow("bad kind") << QStringList{"FILE", "--kind", "pins"} << 2
                              << QByteArray("usage: lanetally-cli graph FILE");
    QTest::newRow("year not a number") << QStringList{"FILE", "--year", "two"} << 2
                                       << QByteArray("usage: lanetally-cli graph FILE");
}

void GraphCliTest::failures() {
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, err);
    args.replaceInStrings(QStringLiteral("FILE"), file_);
    verifyRefusal(runGraph(args), exitCode, QString::fromUtf8(err));
}

QTEST_MAIN(GraphCliTest)
#include "tst_graphcli.moc"
