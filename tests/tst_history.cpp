// Every earlier state of the results file: each replace keeps the file as it
// was, byte for byte, as a generation beside it; the newest 30 stay; a
// restore puts one back and can itself be undone; a failed save removes none.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "CliRunner.h"
#include "FileContents.h"
#include "ResultsFixtures.h"
#include "results/ResultsFile.h"
#include "results/ResultsFormat.h"
#include "results/ResultsHistory.h"

class HistoryTest : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void everyWrite_keepsTheStateBefore_newest30();
    void folderAndNames();
    void restore_isUndoable();
    void failedSave_removesNoGeneration();
    void historyCommand_wrongCommandLine();

  private:
    QString path(const QString& name) const { return dir_->filePath(name); }
    CliRun run(const QStringList& args) const {
        return runCli(args, CliOptions().home(home_->path()).workingDirectory(dir_->path()));
    }
    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<QTemporaryDir> home_;
};

void HistoryTest::init() {
    dir_ = std::make_unique<QTemporaryDir>();
    home_ = std::make_unique<QTemporaryDir>();
}

// 36 imports of a night each: the first makes the file, the 35 after it each
// replace it. Exactly the 30 newest states before a replace are kept, each
// the bytes the file had, and `history` lists them newest first.
void HistoryTest::everyWrite_keepsTheStateBefore_newest30() {
    QList<QByteArray> states;  // the file before each replace
    for (int night = 1; night <= 36; ++night) {
        if (QFile::exists(path("Lanetall.dat"))) states << contentsOf(path("Lanetall.dat"));
        QFile csv(path("night.csv"));
        QVERIFY(csv.open(QIODevice::WriteOnly | QIODevice::Truncate));
        csv.write(QStringLiteral("2024-%1-%2,%3,%4\n")
                      .arg(1 + (night - 1) / 28, 2, 10, QLatin1Char('0'))
                      .arg(1 + (night - 1) % 28, 2, 10, QLatin1Char('0'))
                      .arg(100 + night)
                      .arg(200 - night)
                      .toUtf8());
        csv.close();
        const CliRun r = run({"import", "Lanetall.dat", "night.csv"});
        QCOMPARE(r.errText(), QString());
        QCOMPARE(r.exitCode, 0);
    }
    QCOMPARE(states.size(), 35);

    const QList<results::history::Generation> kept =
        results::history::generations(path("Lanetall.dat"));
    QCOMPARE(kept.size(), 30);
    for (int i = 0; i < kept.size(); ++i) {
        // Newest first: generation i is the state before the (35 - i)th replace.
        QCOMPARE(contentsOf(kept.at(i).path), states.at(states.size() - 1 - i));
        if (i > 0) QVERIFY(kept.at(i).saved < kept.at(i - 1).saved);
    }

    const CliRun listed = run({"history", "Lanetall.dat"});
    QCOMPARE(listed.errText(), QString());
    QCOMPARE(listed.exitCode, 0);
    const QStringList lines = listed.outText().split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 31);
    QCOMPARE(lines.first(), QStringLiteral("saved,entries,last_date,games,file"));
    // The newest: the file with 35 nights, the last of them 2024-02-07.
    QCOMPARE(lines.at(1), QStringLiteral("%1,35,2024-02-07,70,Lanetall.history/%2")
                              .arg(kept.first().saved.toString("yyyy-MM-ddTHH:mm:ss.zzz"),
                                   QFileInfo(kept.first().path).fileName()));
    QVERIFY(lines.at(30).startsWith(kept.last().saved.toString("yyyy-MM-ddTHH:mm:ss.zzz") +
                                    QStringLiteral(",6,2024-01-06,12,")));
}

void HistoryTest::folderAndNames() {
    QCOMPARE(results::history::folderOf(QStringLiteral("/d/Lanetall.dat")),
             QStringLiteral("/d/Lanetall.history"));
    QCOMPARE(results::history::folderOf(QStringLiteral("/d/Club.dat")),
             QStringLiteral("/d/Club.history"));
    QVERIFY(results::history::generations(path("Lanetall.dat")).isEmpty());
    // Files that are no generation are not listed.
    QDir(dir_->path()).mkdir(QStringLiteral("Lanetall.history"));
    for (const char* name : {"notes.txt", "20261213-101010-12.dat", "20261213-101010-123.dat"}) {
        QFile f(path(QStringLiteral("Lanetall.history/") + QLatin1String(name)));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    const QList<results::history::Generation> kept =
        results::history::generations(path("Lanetall.dat"));
    QCOMPARE(kept.size(), 1);
    QCOMPARE(kept.first().saved, QDateTime(QDate(2026, 12, 13), QTime(10, 10, 10, 123)));
}

// Restoring a state keeps the file as it was as the newest state: restoring
// that one puts the file back as it was, byte for byte.
void HistoryTest::restore_isUndoable() {
    const QString file = path("Lanetall.dat");
    const QByteArray first = results::formatResultsData(storeOf({{2003, 3, 13, {150}}}));
    QCOMPARE(results::saveResultsFile(file, storeOf({{2003, 3, 13, {150}}})).error,
             results::ResultsError::None);
    QCOMPARE(
        results::saveResultsFile(file, storeOf({{2003, 3, 13, {150}}, {2003, 4, 1, {99}}})).error,
        results::ResultsError::None);
    const QByteArray second = contentsOf(file);
    QList<results::history::Generation> kept = results::history::generations(file);
    QCOMPARE(kept.size(), 1);
    QCOMPARE(contentsOf(kept.first().path), first);

    QVERIFY(results::restoreGenerationSaving(file, kept.first().path).ok());
    QCOMPARE(contentsOf(file), first);
    kept = results::history::generations(file);
    QCOMPARE(kept.size(), 2);
    QCOMPARE(contentsOf(kept.first().path), second);
    // The backup is the file before the restore, as after any write.
    QCOMPARE(contentsOf(results::backupPath(file)), second);

    QVERIFY(results::restoreGenerationSaving(file, kept.first().path).ok());
    QCOMPARE(contentsOf(file), second);
    QCOMPARE(results::history::generations(file).size(), 3);
}

// A save that fails before its new file is in place removes no generation,
// even with more than 30 of them there.
void HistoryTest::failedSave_removesNoGeneration() {
    const QString file = path("Lanetall.dat");
    for (int i = 0; i <= results::history::kKeptGenerations; ++i)
        QVERIFY(results::saveResultsFile(file, storeOf({{2003, 3, 1 + i, {100 + i}}})).ok());
    QList<results::history::Generation> before = results::history::generations(file);
    QCOMPARE(before.size(), results::history::kKeptGenerations);
    const QByteArray now = contentsOf(file);

    const results::ResultsSave failed = results::saveResultsFile(
        file, storeOf({{2004, 1, 1, {1}}}),
        [](results::SaveStep step) { return step != results::SaveStep::MoveIntoPlace; });
    QVERIFY(!failed.replaced);
    QCOMPARE(contentsOf(file), now);
    const QList<results::history::Generation> after = results::history::generations(file);
    for (const results::history::Generation& g : before) {
        const auto same = [&g](const results::history::Generation& a) { return a.path == g.path; };
        QVERIFY2(std::any_of(after.begin(), after.end(), same), qPrintable(g.path));
    }
    // The state it would have replaced stands as a generation too, once:
    // another failed save keeps no second copy of it.
    QCOMPARE(contentsOf(after.first().path), now);
    QVERIFY(
        !results::saveResultsFile(file, storeOf({{2004, 1, 1, {1}}}), [](results::SaveStep step) {
             return step != results::SaveStep::MoveIntoPlace;
         }).replaced);
    QCOMPARE(results::history::generations(file).size(), after.size());
}

void HistoryTest::historyCommand_wrongCommandLine() {
    verifyRefusal(run({"history"}), 2, QStringLiteral("usage"));
    // A file without earlier states: the heading alone.
    const CliRun r = run({"history", "none.dat"});
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.outText(), QStringLiteral("saved,entries,last_date,games,file\n"));
}

QTEST_GUILESS_MAIN(HistoryTest)
#include "tst_history.moc"
