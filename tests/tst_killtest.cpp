// Kills during registration: a child process (this program, started with
// --register-loop) registers one entry after another in a results file, each
// time reading the file, adding the entry and writing the file as a
// registration does, and reports each write that completed. It is killed at a
// random moment, a few hundred times over. After every kill the file must
// read, hold every entry whose write completed, in order, and the backup
// must read too; temporary files of the killed saves must not pile up.

#include <signal.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QHash>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>
#include <cstdio>
#include <cstring>

#include "base/SafeFile.h"
#include "results/ResultsFile.h"
#include "results/ResultsFormat.h"
#include "results/ResultsHistory.h"

namespace {

// Entries the file holds before the first registration: enough to make each
// save take a while, so that kills land in the middle of saves.
constexpr int kInitialEntries = 300;
constexpr int kCapacity = 32767;

results::ResultRecord registered(int k) {
    results::ResultRecord r;
    r.year = 2100;
    r.month = 1;
    r.day = 1;
    r.gameCount = 1;
    r.scores[0] = k;  // tells the registrations apart
    return r;
}

bool isRegistration(const results::ResultRecord& r, int k) {
    return r.year == 2100 && r.gameCount == 1 && r.scores[0] == k;
}

void say(const char* line) {
    // Unbuffered: a kill right after the write still leaves the line.
    const std::size_t n = std::strlen(line);
    if (::write(STDOUT_FILENO, line, n) != static_cast<ssize_t>(n)) ::_exit(4);
}

// The child: registers entry after entry until it is killed.
int registerLoop(const QString& path) {
    results::ResultsStore store(kCapacity);
    bool ready = false;
    for (;;) {
        const results::ParsedResults read = readResultsData(path, store);
        if (!read.problem.ok()) {
            std::fprintf(stderr, "cannot read: %s\n", qPrintable(read.problem.detail));
            return 3;
        }
        if (!ready) say("ready\n");  // from here on, every moment is a save's
        ready = true;
        const int k = store.RecordCount - kInitialEntries;
        if (!store.appendRecord(registered(k))) return 3;
        if (WriteResultsFile(path, store) != results::ResultsError::None) {
            std::fprintf(stderr, "cannot write\n");
            return 3;
        }
        char line[32];
        std::snprintf(line, sizeof line, "done %d\n", k);
        say(line);
    }
}

int killCount() {
    const int n = qEnvironmentVariableIntValue("LANETALLY_KILLS");
    return n > 0 ? n : 300;
}

}  // namespace

class KillTest : public QObject {
    Q_OBJECT
  private slots:
    void killedWhileRegistering_losesNothing();
};

void KillTest::killedWhileRegistering_losesNothing() {
    // A kill leaves the page cache as it was, so memory serves as well as a
    // disk here, and its quick syncs let many saves run between kills.
    QTemporaryDir dir(QFileInfo(QStringLiteral("/dev/shm")).isWritable()
                          ? QStringLiteral("/dev/shm/lanetally-kills-XXXXXX")
                          : QDir::tempPath() + QStringLiteral("/lanetally-kills-XXXXXX"));
    QVERIFY(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("Lanetall.dat"));
    {
        results::ResultsStore store(kCapacity);
        results::ResultRecord r;
        r.year = 2003;
        r.month = 3;
        r.day = 13;
        r.gameCount = 10;
        for (int g = 0; g < 10; ++g) r.scores[static_cast<size_t>(g)] = 150 + g;
        for (int i = 0; i < kInitialEntries; ++i) QVERIFY(store.appendRecord(r));
        QCOMPARE(WriteResultsFile(file, store), results::ResultsError::None);
    }

    const int kills = killCount();
    int completed = 0;  // registrations reported complete, in all
    int mostLeftovers = 0;
    int killedMidSave = 0;
    int backupTwoBehind = 0;
    int keptStates = 0;                 // the earlier states kept after the last kill
    QHash<QString, int> checkedStates;  // the states read whole: their registrations
    for (int round = 0; round < kills; ++round) {
        QProcess child;
        child.setProgram(QCoreApplication::applicationFilePath());
        child.setArguments({QStringLiteral("--register-loop"), file});
        child.setProcessChannelMode(QProcess::SeparateChannels);
        child.start();
        QVERIFY(child.waitForStarted());
        while (!child.canReadLine() && child.state() == QProcess::Running)
            child.waitForReadyRead(1000);
        QCOMPARE(child.readLine(), QByteArray("ready\n"));
        // Anywhere within the next few saves.
        QThread::usleep(QRandomGenerator::global()->bounded(50000u));
        ::kill(static_cast<pid_t>(child.processId()), SIGKILL);
        QVERIFY(child.waitForFinished(10000));
        QVERIFY2(child.exitStatus() == QProcess::CrashExit,
                 qPrintable(QStringLiteral("the child ended by itself: ") +
                            QString::fromLocal8Bit(child.readAllStandardError())));
        int lastDone = completed - 1;
        for (const QByteArray& line : child.readAllStandardOutput().split('\n')) {
            if (line.startsWith("done ")) lastDone = line.mid(5).toInt();
        }
        completed = lastDone + 1;

        // The file reads whole and holds every completed registration, and
        // perhaps the one whose report the kill cut off.
        results::ResultsStore store(kCapacity);
        const results::ParsedResults read = readResultsData(file, store);
        QVERIFY2(
            read.problem.ok(),
            qPrintable(QStringLiteral("after kill %1: %2").arg(round).arg(read.problem.detail)));
        const int held = store.RecordCount - kInitialEntries;
        QVERIFY2(held == completed || held == completed + 1,
                 qPrintable(QStringLiteral("after kill %1: %2 registrations held, %3 completed")
                                .arg(round)
                                .arg(held)
                                .arg(completed)));
        for (int k = 0; k < held; ++k) QVERIFY(isRegistration(store.at(kInitialEntries + k), k));
        completed = held;

        int leftovers = 0;
        for (const QString& name : QDir(dir.path()).entryList(QDir::Files | QDir::Hidden)) {
            if (base::safefile::isTemporaryName(name)) {
                ++leftovers;
            } else {
                QVERIFY2(
                    name == QLatin1String("Lanetall.dat") || name == QLatin1String("Lanetall.BAK"),
                    qPrintable(name));
            }
        }
        // The backup (once a registration made one) reads whole too, and is
        // the generation before the file. A kill between the new file's
        // rename and the backup's leaves the backup one generation further
        // back (it keeps its generation until the new file is in place, and
        // the one in between goes with the killed save's temporary files),
        // until the next completed save.
        if (QFile::exists(results::backupPath(file))) {
            results::ResultsStore backup(kCapacity);
            QVERIFY2(
                readResultsData(results::backupPath(file), backup).problem.ok(),
                qPrintable(QStringLiteral("the backup after kill %1 does not read").arg(round)));
            QVERIFY2(backup.RecordCount >= store.RecordCount - 2,
                     qPrintable(QStringLiteral("after kill %1: backup of %2 entries, file of %3")
                                    .arg(round)
                                    .arg(backup.RecordCount)
                                    .arg(store.RecordCount)));
            if (backup.RecordCount == store.RecordCount - 2) ++backupTwoBehind;
        }
        // Every earlier state kept beside the file is whole and is a state the
        // file had: the first entries and the registrations up to one, no
        // fewer than in the state kept before it; a kill takes none away.
        const QDir history(results::history::folderOf(file));
        int previous = 0;
        const QList<results::history::Generation> states = results::history::generations(file);
        QVERIFY2(states.size() <= results::history::kKeptGenerations + 1,
                 qPrintable(QStringLiteral("%1 earlier states").arg(states.size())));
        QVERIFY(states.size() >= std::min(keptStates, results::history::kKeptGenerations));
        keptStates = static_cast<int>(states.size());
        for (auto it = states.rbegin(); it != states.rend(); ++it) {
            // A state once read whole is not read again: nothing writes into
            // a kept state, and its name goes only when it is let go.
            int registrations = checkedStates.value(it->path, -1);
            if (registrations < 0) {
                results::ResultsStore state(kCapacity);
                QVERIFY2(readResultsData(it->path, state).problem.ok(),
                         qPrintable(QStringLiteral("after kill %1: %2 does not read")
                                        .arg(round)
                                        .arg(it->path)));
                registrations = state.RecordCount - kInitialEntries;
                for (int k = 0; k < registrations; ++k)
                    QVERIFY(isRegistration(state.at(kInitialEntries + k), k));
                checkedStates.insert(it->path, registrations);
            }
            QVERIFY(registrations >= previous && registrations <= held);
            previous = registrations;
        }
        for (const QString& name : history.entryList(QDir::Files | QDir::Hidden))
            if (base::safefile::isTemporaryName(name)) ++leftovers;
        if (leftovers > 0) ++killedMidSave;
        mostLeftovers = std::max(mostLeftovers, leftovers);
        // A killed save leaves at most its own few; the next save removes them.
        QVERIFY2(leftovers <= 3, qPrintable(QStringLiteral("%1 temporary files").arg(leftovers)));
    }

    // A save after the last kill leaves nothing behind.
    results::ResultsStore store(kCapacity);
    QVERIFY(readResultsData(file, store).problem.ok());
    QCOMPARE(WriteResultsFile(file, store), results::ResultsError::None);
    QStringList left = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
    left.sort();
    QCOMPARE(left, QStringList({"Lanetall.BAK", "Lanetall.dat"}));
    for (const QString& name :
         QDir(results::history::folderOf(file)).entryList(QDir::Files | QDir::Hidden))
        QVERIFY2(!base::safefile::isTemporaryName(name), qPrintable(name));
    qInfo(
        "%d kills, %d of them in the middle of a save, %d registrations completed, "
        "0 lost; at most %d temporary files at once; backup two generations back after %d",
        kills, killedMidSave, completed, mostLeftovers, backupTwoBehind);
}

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--register-loop") == 0) {
        QCoreApplication app(argc, argv);
        return registerLoop(QString::fromLocal8Bit(argv[2]));
    }
    QCoreApplication app(argc, argv);
    KillTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_killtest.moc"
