/*
 * Runs the command-line tool's "results" command on fixture files and on freshly written data
 * files, and checks its standard output, standard error and exit code. The helpers in the
 * anonymous namespace build the expected CSV text: header gives the column names and csvRow one
 * entry in the same layout, so tests can compare exact bytes. A good run exits 0 with empty error
 * output. A bad or cut-off file exits 1 with one error line naming the file and line, and a
 * malformed command line exits 2 with usage text. Each _data method feeds rows to the test of the
 * same name through QFETCH.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "CliRunner.h"

namespace {

QString fixturePath(const QString& name) {
    // The macro is pasted next to the "/results/" literal, so it must expand to a string literal
    // for the concatenation to compile.
    return QStringLiteral(LANETALLY_FIXTURES "/results/") + name;
}

// Builds one scores-view row: the date columns, the game count, thirty score slots, the nine
// counters, then the average text. For scores {150,151,152} the row reads 3,150,151,152 followed
// by twenty-seven empty cells.
QByteArray csvRow(const QStringList& date, const QList<int>& scores, const QList<int>& counters,
                  const QString& average) {
    QStringList cols = date;
    cols << QString::number(scores.size());
    // Slots past the game count stay empty, so every row has exactly thirty score cells whatever
    // the count.
    for (int g = 0; g < 30; ++g) cols << (g < scores.size() ? QString::number(scores[g]) : "");
    for (int n : counters) cols << QString::number(n);
    cols << average;
    return cols.join(',').toUtf8() + '\n';
}

// Gives 45 columns: five leading ones, s1 to s30, nine counters and the average, matching csvRow's
// order.
QByteArray header() {
    QStringList cols{"no", "year", "month", "day", "games"};
    for (int g = 1; g <= 30; ++g) cols << QStringLiteral("s%1").arg(g);
    cols << "strike"
         << "spare"
         << "open"
         << "split"
         << "pocket"
         << "brooklyn"
         << "center"
         << "nohead"
         << "gutterfoul"
         << "average";
    return cols.join(',').toUtf8() + '\n';
}

}  // namespace

class ResultsCliTest : public QObject {
    Q_OBJECT
  private slots:
    void listsEntriesAsCsv_andLeavesFileAlone();
    void newFile_listsHeaderOnly();
    void valuesSeparatedByCommas_listsEveryEntry();
    void declaredCount_decidesWhatIsListed_data();
    void declaredCount_decidesWhatIsListed();
    void badFile_namesFileAndLine_data();
    void badFile_namesFileAndLine();
    void views_showWhatTheGridShows_data();
    void views_showWhatTheGridShows();
    void wrongCommandLine_showsUsage_data();
    void wrongCommandLine_showsUsage();
};

void ResultsCliTest::listsEntriesAsCsv_andLeavesFileAlone() {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("Lanetall.dat"));
    QVERIFY(QFile::copy(fixturePath(QStringLiteral("three-entries.dat")), file));
    QFile original(fixturePath(QStringLiteral("three-entries.dat")));
    QVERIFY(original.open(QIODevice::ReadOnly));
    const QByteArray bytes = original.readAll();

    const CliRun r = runCli({QStringLiteral("results"), file});
    QCOMPARE(r.err, QByteArray());
    QCOMPARE(r.exitCode, 0);
    // The average is the mean to two places. (150+151+152)/3 gives 151.00 and (100+101)/2 gives
    // 100.50, while an entry with no games leaves the average cell empty.
    const QByteArray expected =
        header() +
        csvRow({"1", "2003", "3", "13"}, {150, 151, 152}, {6, 7, 9, 8, 2, 3, 4, 1, 5}, "151.00") +
        csvRow({"2", "2003", "4", "1"}, {100, 101}, {0, 0, 0, 0, 0, 0, 0, 0, 0}, "100.50") +
        csvRow({"3", "2003", "5", "2"}, {}, {0, 0, 0, 0, 0, 0, 0, 0, 0}, "");
    QCOMPARE(r.out, expected);

    // The file must keep its bytes, and the directory, hidden files included, must hold only it:
    // listing writes nothing back and leaves no file beside it.
    QFile after(file);
    QVERIFY(after.open(QIODevice::ReadOnly));
    QCOMPARE(after.readAll(), bytes);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("Lanetall.dat")});
}

void ResultsCliTest::newFile_listsHeaderOnly() {
    const CliRun r =
        runCli({QStringLiteral("results"), fixturePath(QStringLiteral("new-file.dat"))});
    QCOMPARE(r.exitCode, 0);
    // A new file yields no entries, so the output is the header line alone.
    QCOMPARE(r.out, header());
}

// The reader takes several values of a line separated by commas, so that
// entries may stand on fewer lines than values.
void ResultsCliTest::valuesSeparatedByCommas_listsEveryEntry() {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("Lanetall.dat"));
    QFile out(file);
    QVERIFY(out.open(QIODevice::WriteOnly));
    // After the count line, each entry gives year, month, day, game count and scores, closed by &,
    // with CRLF line ends.
    out.write("3\r\n2003,1,1,1,150,&\r\n2003,1,2,0,&\r\n2003,1,3,0,&\r\n");
    out.close();
    const CliRun r = runCli({QStringLiteral("results"), file});
    QCOMPARE(r.err, QByteArray());
    QCOMPARE(r.exitCode, 0);
    // The written lines carry no counter values, and the expected rows show all nine as zero.
    const QList<int> none = {0, 0, 0, 0, 0, 0, 0, 0, 0};
    QCOMPARE(r.out, header() + csvRow({"1", "2003", "1", "1"}, {150}, none, "150.00") +
                        csvRow({"2", "2003", "1", "2"}, {}, none, "") +
                        csvRow({"3", "2003", "1", "3"}, {}, none, ""));
}

// The listing holds the entries the first line declares (the command's store
// is sized by that count): entries after them are not read, and fewer than
// declared is a file cut off.
void ResultsCliTest::declaredCount_decidesWhatIsListed_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<int>("rows");
    // The count lines are padded with spaces, so whitespace around the declared count must be
    // accepted.
    const QByteArray two = "2003,1,1,1,150,&\r\n2003,1,2,1,160,&\r\n";
    QTest::newRow("as declared") << " 2 \r\n" + two << 0 << 2;
    QTest::newRow("fewer declared") << " 1 \r\n" + two << 0 << 1;
    QTest::newRow("none declared") << " 0 \r\n" + two << 0 << 0;
    QTest::newRow("more declared") << " 3 \r\n" + two << 1 << 0;
    // A count of INT_MAX must fail like "more declared", reporting that the file ends rather than
    // failing in some other way.
    QTest::newRow("past any capacity") << " 2147483647 \r\n" + two << 1 << 0;
}

void ResultsCliTest::declaredCount_decidesWhatIsListed() {
    QFETCH(QByteArray, content);
    QFETCH(int, exitCode);
    QFETCH(int, rows);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("Lanetall.dat"));
    QFile out(file);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(content);
    out.close();
    const CliRun r = runCli({QStringLiteral("results"), file});
    QCOMPARE(r.exitCode, exitCode);
    if (exitCode != 0) {
        QCOMPARE(r.out, QByteArray());
        QVERIFY2(r.err.contains("the file ends"), r.err.constData());
        return;
    }
    // One header line plus one line per listed entry, so "fewer declared" gives 2 newlines and
    // "none declared" gives 1.
    QCOMPARE(r.out.count('\n'), rows + 1);
    QVERIFY(r.out.startsWith(header()));
}

void ResultsCliTest::badFile_namesFileAndLine_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("where");  // expected in the message
    // Each broken fixture must report the line where reading failed. A missing file reports "no
    // such file" after its path instead.
    QTest::newRow("marker") << fixturePath("bad-marker.dat") << "line 7: ";
    QTest::newRow("cut off") << fixturePath("cut-off.dat") << "line 10: ";
    QTest::newRow("31 games") << fixturePath("too-many-games.dat") << "line 5: ";
    QTest::newRow("text score") << fixturePath("text-score.dat") << "line 6: ";
    QTest::newRow("missing") << fixturePath("no-such.dat") << "no such file";
}

void ResultsCliTest::badFile_namesFileAndLine() {
    QFETCH(QString, file);
    QFETCH(QString, where);
    const CliRun r = runCli({QStringLiteral("results"), file});
    QCOMPARE(r.exitCode, 1);
    QCOMPARE(r.out, QByteArray());
    const QString err = QString::fromUtf8(r.err);
    // Exactly one error line, with the path, a colon and a space before the location.
    QCOMPARE(err.count('\n'), 1);
    QVERIFY2(err.contains(file + ": " + where), qPrintable(err));
}

// The grid's two views: the scores view is the default listing; the content
// view lists the nine counters in the grid's column order, then the games and
// the cut average of the side grid.
void ResultsCliTest::views_showWhatTheGridShows_data() {
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QByteArray>("expected");
    const QByteArray scores =
        header() +
        csvRow({"1", "2003", "3", "13"}, {150, 151, 152}, {6, 7, 9, 8, 2, 3, 4, 1, 5}, "151.00") +
        csvRow({"2", "2003", "4", "1"}, {100, 101}, {0, 0, 0, 0, 0, 0, 0, 0, 0}, "100.50") +
        csvRow({"3", "2003", "5", "2"}, {}, {0, 0, 0, 0, 0, 0, 0, 0, 0}, "");
    // Content view: date, the nine counters, the game count, then the average, which stays empty
    // for the entry with no games.
    const QByteArray content =
        "no,year,month,day,strike,spare,open,split,pocket,brooklyn,center,nohead,gutterfoul,"
        "games,average\n"
        "1,2003,3,13,6,7,9,8,2,3,4,1,5,3,151.00\n"
        "2,2003,4,1,0,0,0,0,0,0,0,0,0,2,100.50\n"
        "3,2003,5,2,0,0,0,0,0,0,0,0,0,0,\n";
    QTest::newRow("scores") << QStringList{"--view", "scores"} << scores;
    QTest::newRow("content") << QStringList{"--view", "content"} << content;
    // With no options the scores view is chosen.
    QTest::newRow("default") << QStringList{} << scores;
}

void ResultsCliTest::views_showWhatTheGridShows() {
    QFETCH(QStringList, options);
    QFETCH(QByteArray, expected);
    const CliRun r =
        runCli(QStringList{"results", fixturePath(QStringLiteral("three-entries.dat"))} + options);
    QCOMPARE(r.err, QByteArray());
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.out, expected);
}

void ResultsCliTest::wrongCommandLine_showsUsage_data() {
    QTest::addColumn<QStringList>("args");
    QTest::newRow("no file") << QStringList{"results"};
    // Only one file may be given, and --view needs a known name plus a file argument.
    QTest::newRow("two files") << QStringList{"results", "a.dat", "b.dat"};
    QTest::newRow("unknown view") << QStringList{"results", "a.dat", "--view", "graph"};
    QTest::newRow("view without name") << QStringList{"results", "a.dat", "--view"};
    QTest::newRow("view without file") << QStringList{"results", "--view", "content"};
}

void ResultsCliTest::wrongCommandLine_showsUsage() {
    QFETCH(QStringList, args);
    const CliRun r = runCli(args);
    // Usage errors exit 2, apart from the 1 of a bad file, and print nothing to standard output.
    QCOMPARE(r.exitCode, 2);
    QVERIFY(r.err.startsWith("usage: lanetally-cli results FILE"));
    QCOMPARE(r.out, QByteArray());
}

// QTEST_GUILESS_MAIN supplies main with a non-GUI application object, which is enough here since
// no widgets are created.
QTEST_GUILESS_MAIN(ResultsCliTest)
#include "tst_resultscli.moc"
