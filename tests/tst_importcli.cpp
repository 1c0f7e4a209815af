/*
 * Tests the import command end to end by running the command-line program in throwaway folders and
 * checking its printed lines, exit code and the bytes of the results file afterwards. Before each
 * test, init makes a fresh working folder and home folder. put writes inputs into the working
 * folder, and run starts the program with that folder as working directory and the other as home.
 * Fixtures are copied in from a directory fixed at build time, and the tests compare results
 * against expected fixtures byte for byte. The tests expect exit code 0 on success, 1 when an
 * input or the results file is refused or locked, and 2 with a usage text for a wrong command
 * line.
 */
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "CliRunner.h"
#include "FileContents.h"
#include "base/FolderLock.h"

// The import command from outside: hand-worked inputs, the results file
// compared byte for byte, and nothing written whenever an input is refused.

namespace {

// Joins the build-time fixtures directory with a relative name, so fixture("import/scores.csv")
// names that file inside the fixtures tree.
QString fixture(const QString& name) {
    return QStringLiteral(LANETALLY_FIXTURES "/") + name;
}

// Expected standard output of the mixed import, one line per reported entry, in the order the
// inputs are given: the CSV's lines by line number, then each sheet file. The dry-run test expects
// exactly these lines too, so a dry run reports what it would add.
const QStringList kMixedLines{
    "added scores.csv:2 2004-01-10 2 games",
    "skipped scores.csv:4 2003-03-13 already registered",
    "added scores.csv:5 2003-03-13 1 games",
    "added scores.csv:6 2002-12-01 3 games",
    "skipped scores.csv:7 2004-01-10 already registered",
    "added B0303140.dat 2003-03-14 2 games",
    "added old.dat 1999-12-31 1 games",
};

}  // namespace

// QtTest runs each private slot as a test, calling init before each one and before each row that a
// matching _data slot supplies.
class ImportCliTest : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void mixedInputsGiveTheHandWorkedFile();
    void dryRunWritesNothing();
    void resultsFilesMergeWithTheirCounters_data();
    void resultsFilesMergeWithTheirCounters();
    void refusedInputWritesNothing_data();
    void refusedInputWritesNothing();
    void missingResultsFileIsCreated();
    void missingResultsFileWithBackupIsNotReplaced();
    void wrongCommandLine_showsUsage_data();
    void wrongCommandLine_showsUsage();
    void twoImportersLoseNothing();
    void unusableResultsFileOrInputWritesNothing();
    void folderLockedByAnotherWriterWritesNothing();
    void leftoversOfEarlierSavesGo_whetherOrNotItWrites_data();
    void leftoversOfEarlierSavesGo_whetherOrNotItWrites();

  private:
    // Relative file names in args resolve inside dir_, because that folder is the program's
    // working directory.
    CliRun run(const QStringList& args) const {
        return runCli(args, CliOptions().home(home_->path()).workingDirectory(dir_->path()));
    }
    QString path(const QString& name) const { return dir_->filePath(name); }
    // Fails the running test if the file cannot be opened or not every byte is written; the QtTest
    // macros return only from put, so the caller goes on but the failure is already recorded.
    void put(const QString& name, const QByteArray& bytes);
    void putFixtures();
    // Replaced in init, so the previous test's folders are destroyed, and with them removed,
    // before the next test starts.
    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<QTemporaryDir> home_;
};

void ImportCliTest::init() {
    dir_ = std::make_unique<QTemporaryDir>();
    home_ = std::make_unique<QTemporaryDir>();
}

void ImportCliTest::put(const QString& name, const QByteArray& bytes) {
    QFile f(path(name));
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(bytes), bytes.size());
}

// results.dat starts as before.dat; the other three files are the inputs of the mixed import.
void ImportCliTest::putFixtures() {
    put("results.dat", contentsOf(fixture("import/before.dat")));
    put("scores.csv", contentsOf(fixture("import/scores.csv")));
    put("B0303140.dat", contentsOf(fixture("sheet/B0303140.dat")));
    put("old.dat", contentsOf(fixture("sheet/old.dat")));
}

void ImportCliTest::mixedInputsGiveTheHandWorkedFile() {
    putFixtures();
    // The results file comes first; every later argument is an input.
    const QStringList args{"import", "results.dat", "scores.csv", "B0303140.dat", "old.dat"};
    CliRun r = run(args);
    QCOMPARE(r.errText(), QString());
    QCOMPARE(r.outText(), kMixedLines.join('\n') + '\n');
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(contentsOf(path("results.dat")), contentsOf(fixture("import/expected.dat")));
    // The backup holds what the file held before.
    QCOMPARE(contentsOf(path("results.BAK")), contentsOf(fixture("import/before.dat")));

    // A second run finds everything registered and writes nothing.
    r = run(args);
    QCOMPARE(r.exitCode, 0);
    // Seven is the size of kMixedLines: every line reported in the first run comes back, now as
    // skipped.
    QCOMPARE(r.outText().count(QStringLiteral("skipped ")), 7);
    QVERIFY(!r.outText().contains(QStringLiteral("added ")));
    QCOMPARE(contentsOf(path("results.dat")), contentsOf(fixture("import/expected.dat")));
    // The backup still holds before.dat, so a run that adds nothing does not save again and rotate
    // the backup.
    QCOMPARE(contentsOf(path("results.BAK")), contentsOf(fixture("import/before.dat")));
}

void ImportCliTest::dryRunWritesNothing() {
    putFixtures();
    // --dry-run may stand among the inputs; it is not read as a file name.
    const CliRun r =
        run({"import", "results.dat", "--dry-run", "scores.csv", "B0303140.dat", "old.dat"});
    QCOMPARE(r.outText(), kMixedLines.join('\n') + '\n');
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(contentsOf(path("results.dat")), contentsOf(fixture("import/before.dat")));
    // No backup appears, so a dry run does not touch the folder at all.
    QVERIFY(!QFile::exists(path("results.BAK")));
}

// The names differ in suffix and form, so what makes a file merge as a results file is its
// content, not its name.
void ImportCliTest::resultsFilesMergeWithTheirCounters_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("backup") << "Lanetall.BAK";
    QTest::newRow("set aside by a folder change") << "Lanetall.dat.erased-20261213-101010";
    QTest::newRow("another data file") << "League.dat";
}

// A results file, whatever its name, merges into another: every entry with
// its date, scores and counters, by date, the duplicate skipped.
void ImportCliTest::resultsFilesMergeWithTheirCounters() {
    QFETCH(QString, name);
    put("results.dat", contentsOf(fixture("import/before.dat")));
    put(name, contentsOf(fixture("import/merge-source.dat")));
    CliRun r = run({"import", "results.dat", name});
    QCOMPARE(r.errText(), QString());
    // The number after each colon is a line of the source file; the empty last element makes the
    // joined text end with a newline, and arg puts the file name into every line.
    QCOMPARE(
        r.outText(),
        QStringList({"skipped %1:2 2003-03-13 already registered", "added %1:19 2003-03-14 1 games",
                     "added %1:35 2002-05-05 0 games", "added %1:50 2004-02-01 3 games", ""})
            .join('\n')
            .arg(name));
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(contentsOf(path("results.dat")), contentsOf(fixture("import/merged.dat")));
    r = run({"import", "results.dat", name});
    // The four entries reported in the first run are all skipped the second time, and the file
    // stays as merged.
    QCOMPARE(r.outText().count(QStringLiteral("skipped ")), 4);
    QCOMPARE(contentsOf(path("results.dat")), contentsOf(fixture("import/merged.dat")));
}

void ImportCliTest::refusedInputWritesNothing_data() {
    QTest::addColumn<QByteArray>("csv");
    QTest::addColumn<QString>("maxData");  // the settings' capacity; empty: none set
    QTest::addColumn<QString>("refusedLine");
    QTest::newRow("bad date") << QByteArray("2004-01-10,100\n2004-02-30,100\n") << ""
                              << "refused in.csv:2 not a date (YYYY-MM-DD or YYYY/MM/DD): "
                                 "\"2004-02-30\"";
    QTest::newRow("score over 300") << QByteArray("2004-01-10,100,301\n") << ""
                                    << "refused in.csv:1 score 2 is not a number from 0 to "
                                       "300: \"301\"";
    // This row has no trailing newline, so a last line without one must still be read.
    QTest::newRow("31 scores") << "2004-01-10" + QByteArray(",1").repeated(31) << ""
                               << "refused in.csv:1 31 scores; an entry holds at most 30";
    QTest::newRow("no scores") << QByteArray("2004-01-10,5\n2004-01-11\n") << ""
                               << "refused in.csv:2 no scores";
    // Only the start is compared because the quoted text of the offending line follows it.
    QTest::newRow("not a sheet") << QByteArray("hello\r\n") << ""
                                 << "refused in.csv not a score sheet (line 1: ";
    // before.dat holds one entry: with room for 3, the third new one is refused.
    QTest::newRow("capacity") << QByteArray("2004-01-10,1\n2004-01-11,2\n2004-01-12,3\n") << "3"
                              << "refused in.csv:3 the results file is full (3 entries)";
}

// ok.csv is accepted and reported before in.csv is refused, yet nothing is written, so one refused
// input cancels the whole run.
void ImportCliTest::refusedInputWritesNothing() {
    QFETCH(QByteArray, csv);
    QFETCH(QString, maxData);
    QFETCH(QString, refusedLine);
    // A settings file under the home folder's config path gives the program run with this home a
    // capacity; rows with an empty maxData run without settings.
    if (!maxData.isEmpty()) {
        QVERIFY(QDir().mkpath(home_->filePath("config/Lanetally")));
        QFile ini(home_->filePath("config/Lanetally/Lanetally.ini"));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("[Initial]\nMaxData=" + maxData.toLatin1() + "\n");
    }
    put("results.dat", contentsOf(fixture("import/before.dat")));
    put("in.csv", csv);
    put("ok.csv", "2005-05-05,200\n");
    const CliRun r = run({"import", "results.dat", "ok.csv", "in.csv"});
    QCOMPARE(r.exitCode, 1);
    QVERIFY2(r.outText().startsWith(QStringLiteral("added ok.csv:1 2005-05-05 1 games\n")),
             qPrintable(r.outText()));
    // The leading newline makes the refusal start a line of its own after the added line.
    QVERIFY2(r.outText().contains('\n' + refusedLine), qPrintable(r.outText()));
    QVERIFY(r.errText().contains(QStringLiteral("nothing written")));
    QCOMPARE(contentsOf(path("results.dat")), contentsOf(fixture("import/before.dat")));
    QVERIFY(!QFile::exists(path("results.BAK")));
}

// new.dat does not exist, so the import builds it from nothing.
void ImportCliTest::missingResultsFileIsCreated() {
    put("scores.csv", "2004-01-10,180,190\n2003-01-01,1\n");
    const CliRun r = run({"import", "new.dat", "scores.csv"});
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.outText(), QStringLiteral("added scores.csv:1 2004-01-10 2 games\n"
                                         "added scores.csv:2 2003-01-01 1 games\n"));
    // Each entry is followed by nine " 0 " lines and a "&" line. The entries are stored oldest
    // first although the CSV lists 2004 first; for example the second entry holds 2004, 1, 10,
    // then 2 games, then 180 and 190.
    const QByteArray zeros = QByteArray(" 0 \r\n").repeated(9);
    QCOMPARE(contentsOf(path("new.dat")),
             " 2 \r\n 2003 \r\n 1 \r\n 1 \r\n 1 \r\n 1 \r\n\\\r\n" + zeros +
                 "&\r\n 2004 \r\n 1 \r\n 10 \r\n 2 \r\n 180 \r\n 190 \r\n\\\r\n" + zeros + "&\r\n");
    // No backup is made when there was no earlier file to back up.
    QVERIFY(!QFile::exists(path("new.BAK")));
}

// A backup without its results file makes the import stop rather than start a new file; both files
// are left as they were.
void ImportCliTest::missingResultsFileWithBackupIsNotReplaced() {
    put("results.BAK", contentsOf(fixture("import/before.dat")));
    put("scores.csv", "2004-01-10,180\n");
    const CliRun r = run({"import", "results.dat", "scores.csv"});
    QCOMPARE(r.exitCode, 1);
    QVERIFY(r.errText().contains(QStringLiteral("backup")));
    QVERIFY(!QFile::exists(path("results.dat")));
    QCOMPARE(contentsOf(path("results.BAK")), contentsOf(fixture("import/before.dat")));
}

// Each row lacks a results file or an input, or has an unknown option; --dry-run on its own does
// not count as an input.
void ImportCliTest::wrongCommandLine_showsUsage_data() {
    QTest::addColumn<QStringList>("args");
    QTest::newRow("nothing") << QStringList{"import"};
    QTest::newRow("no input") << QStringList{"import", "results.dat"};
    QTest::newRow("dry run alone") << QStringList{"import", "results.dat", "--dry-run"};
    QTest::newRow("unknown option") << QStringList{"import", "results.dat", "-x", "a.csv"};
}

void ImportCliTest::wrongCommandLine_showsUsage() {
    QFETCH(QStringList, args);
    const CliRun r = run(args);
    QCOMPARE(r.exitCode, 2);
    QVERIFY(r.errText().startsWith(QStringLiteral("usage: lanetally-cli import")));
}

// Two processes import into one results file, one file after another, at the
// same time: every entry each of them added is in the file.
void ImportCliTest::twoImportersLoseNothing() {
    // Each input holds one entry with its own date: process a uses 1 January and process b 1
    // February of the years 2001 to 2025, so no entry can be skipped as a duplicate.
    constexpr int kEach = 25;
    for (int i = 1; i <= kEach; ++i) {
        put(QStringLiteral("a%1.csv").arg(i),
            QStringLiteral("%1-01-01,%2\n").arg(2000 + i).arg(i).toLatin1());
        put(QStringLiteral("b%1.csv").arg(i),
            QStringLiteral("%1-02-01,%2\n").arg(2000 + i).arg(i).toLatin1());
    }
    // sh -c passes its extra arguments as $0 and $1, here the program path and the file prefix;
    // any import that fails prints "failed" and its number.
    const QString loop =
        QStringLiteral(
            "for i in $(seq 1 %1); do \"$0\" import results.dat $1$i.csv || echo failed $i; done")
            .arg(kEach);
    QProcess a;
    QProcess b;
    // Both processes share the same home and working folder, so they compete for the same
    // results.dat.
    for (auto [p, prefix] : {std::pair{&a, "a"}, std::pair{&b, "b"}}) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", home_->path());
        env.insert("XDG_CONFIG_HOME", home_->filePath("config"));
        p->setProcessEnvironment(env);
        p->setWorkingDirectory(dir_->path());
        p->start("/bin/sh", {"-c", loop, QStringLiteral(LANETALLY_CLI), prefix});
    }
    for (QProcess* p : {&a, &b}) {
        // Each loop may take up to 240 seconds.
        QVERIFY(p->waitForFinished(240000));
        const QString out = QString::fromUtf8(p->readAllStandardOutput());
        QVERIFY2(!out.contains(QStringLiteral("failed")),
                 qPrintable(out + QString::fromUtf8(p->readAllStandardError())));
        QCOMPARE(out.count(QStringLiteral("added ")), kEach);
    }
    // The results command lists the merged file, one more row than there are entries.
    const CliRun listed = run({"results", "results.dat"});
    QCOMPARE(listed.exitCode, 0);
    QStringList rows = listed.outText().split('\n', Qt::SkipEmptyParts);
    QCOMPARE(rows.size(), 1 + 2 * kEach);
    for (int i = 1; i <= kEach; ++i) {
        for (int month : {1, 2}) {
            // For i = 3 and month 2 the key is ",2003,2,1,1,3,": year, month, day 1, one game and
            // score i. A count of exactly one shows the entry was neither lost nor doubled.
            const QString key = QStringLiteral(",%1,%2,1,1,%3,").arg(2000 + i).arg(month).arg(i);
            QCOMPARE(listed.outText().count(key), 1);
        }
    }
}

// cut.dat holds a results file cut off partway, so reading it fails with the line where the error
// was found, and nothing is printed to standard output.
void ImportCliTest::unusableResultsFileOrInputWritesNothing() {
    put("cut.dat", contentsOf(fixture("results/cut-off.dat")));
    put("results.dat", contentsOf(fixture("import/before.dat")));
    put("scores.csv", "2004-01-10,180\n");
    CliRun r = run({"import", "cut.dat", "scores.csv"});
    QCOMPARE(r.exitCode, 1);
    QVERIFY2(r.errText().startsWith(QStringLiteral("lanetally-cli: cut.dat: line ")),
             qPrintable(r.errText()));
    QCOMPARE(r.outText(), QString());
    QCOMPARE(contentsOf(path("cut.dat")), contentsOf(fixture("results/cut-off.dat")));

    // "." is a folder, so like the missing file it cannot be read as an input.
    r = run({"import", "results.dat", "scores.csv", "no-such.csv", "."});
    QCOMPARE(r.exitCode, 1);
    const QStringList lines = r.outText().split('\n', Qt::SkipEmptyParts);
    // One added line for scores.csv, then the two refusals in input order.
    QCOMPARE(lines.size(), 3);
    QVERIFY2(lines[1].startsWith(QStringLiteral("refused no-such.csv cannot read (")),
             qPrintable(lines[1]));
    QVERIFY2(lines[2].startsWith(QStringLiteral("refused . cannot read (")), qPrintable(lines[2]));
    QCOMPARE(contentsOf(path("results.dat")), contentsOf(fixture("import/before.dat")));
    QVERIFY(!QFile::exists(path("results.BAK")));
}

// Another program holds the data folder's lock all along: the import gives up
// after waiting and writes nothing.
void ImportCliTest::folderLockedByAnotherWriterWritesNothing() {
    put("results.dat", contentsOf(fixture("import/before.dat")));
    put("scores.csv", "2004-01-10,180\n");
    // This process takes the folder's lock and keeps it until the test ends, when held is
    // destroyed.
    base::FolderLock held(dir_->path());
    QVERIFY(held.lock());
    const CliRun r = run({"import", "results.dat", "scores.csv"});
    QCOMPARE(r.exitCode, 1);
    QVERIFY2(r.errText().contains(QStringLiteral("another program is writing")),
             qPrintable(r.errText()));
    QCOMPARE(contentsOf(path("results.dat")), contentsOf(fixture("import/before.dat")));
}

// written tells whether results.dat should differ from before.dat; leftoverStays tells whether the
// stale temporary file should still be there.
void ImportCliTest::leftoversOfEarlierSavesGo_whetherOrNotItWrites_data() {
    QTest::addColumn<QByteArray>("csv");
    QTest::addColumn<QString>("option");  // empty: none
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<bool>("written");
    QTest::addColumn<bool>("leftoverStays");
    QTest::newRow("an entry added") << QByteArray("2004-01-10,180\n") << "" << 0 << true << false;
    // before.dat holds this entry already: nothing to write.
    QTest::newRow("every input skipped")
        << QByteArray("2003-03-13,150,200\n") << "" << 0 << false << false;
    QTest::newRow("an input refused")
        << QByteArray("2004-02-30,100\n") << "" << 1 << false << false;
    // A dry run promises to change nothing in the folder: it leaves even
    // what it could remove.
    QTest::newRow("dry run") << QByteArray("2004-01-10,180\n") << "--dry-run" << 0 << false << true;
}

// The temporary file that a save cut short by a kill left beside the results
// file goes with the next import, whether or not that import writes.
void ImportCliTest::leftoversOfEarlierSavesGo_whetherOrNotItWrites() {
    QFETCH(QByteArray, csv);
    QFETCH(QString, option);
    QFETCH(int, exitCode);
    QFETCH(bool, written);
    QFETCH(bool, leftoverStays);
    put("results.dat", contentsOf(fixture("import/before.dat")));
    put("in.csv", csv);
    // A save's temporary file, of a process that has ended.
    const pid_t ended = ::fork();
    if (ended == 0) ::_exit(0);
    ::waitpid(ended, nullptr, 0);
    // With process id 4242, for example, the name is ".~results.dat.4242.a1B2c3.lanetally-tmp".
    const QString leftover =
        QStringLiteral(".~results.dat.%1.a1B2c3.lanetally-tmp").arg(static_cast<qint64>(ended));
    // The first ten bytes of a results file stand for a save cut short.
    put(leftover, contentsOf(fixture("import/before.dat")).left(10));
    QStringList args{"import", "results.dat"};
    if (!option.isEmpty()) args << option;
    args << "in.csv";
    const CliRun r = run(args);
    QCOMPARE(r.exitCode, exitCode);
    // Compares whether the file changed against whether this row expects a write.
    QCOMPARE(contentsOf(path("results.dat")) != contentsOf(fixture("import/before.dat")), written);
    QCOMPARE(QFile::exists(path(leftover)), leftoverStays);
}

// Builds a main function with a QCoreApplication, without a GUI.
QTEST_GUILESS_MAIN(ImportCliTest)
#include "tst_importcli.moc"
