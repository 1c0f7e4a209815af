// Saves on a file system that is really full: a small tmpfs, mounted by the
// test (which needs root, as CI has; otherwise the test is skipped, not
// passed), is filled so that every amount of free space from none upwards in
// 4 KiB steps is left, and each save runs there: a registration, the grid's
// write-back, the memo and the settings. Whatever the save reports must be
// what the disk holds: reported written, the new content; reported failed,
// the old content, whole. No temporary file may stay behind.

#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>

#include "FileContents.h"
#include "app/SettingsStore.h"
#include "base/SafeFile.h"
#include "print/MemoFile.h"
#include "results/InsertChoice.h"
#include "results/Registration.h"
#include "results/ResultsFile.h"
#include "results/ResultsFileOps.h"
#include "results/ResultsFormat.h"
#include "ui/AnsweringDialogs.h"

namespace {

// Step between the amounts of free space tried, and the most the filler writes in one pass; one
// step is 4 KiB.
constexpr qint64 kStep = 4096;
// Capacity given to every ResultsStore built here, so the dry runs and the full-disk saves start
// from stores of the same size.
constexpr int kCapacity = 32767;

// Replaces the file's content with `bytes`. A failed open, a short write or a failed flush aborts
// the whole run with qFatal, because every later comparison would be wrong if the fixture were not
// in place.
void put(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size() ||
        !f.flush())
        qFatal("cannot write %s", qPrintable(path));
}

// Builds a store of `count` identical records, each dated 2003-03-13 with ten games all scoring
// `score`; the loop test uses 400 records of 150 as the old results file.
results::ResultsStore entries(int count, int score) {
    results::ResultsStore store(kCapacity);
    results::ResultRecord r;
    r.year = 2003;
    r.month = 3;
    r.day = 13;
    r.gameCount = 10;
    for (int g = 0; g < 10; ++g) r.scores[static_cast<size_t>(g)] = score;
    for (int i = 0; i < count; ++i) store.appendRecord(r);
    return store;
}

// One kind of save: the file it writes, what it holds before and after a
// save, and the save itself, which answers whether it reported the new
// content written.
struct Saver {
    // Printed in the warnings to tell which save went wrong.
    QString name;
    // Name of the file inside the data folder that is put in place, read back and compared.
    QString fileName;
    // Bytes put in place before every save.
    QByteArray before;
    // Bytes expected after a save that reports written. The registration and the settings leave
    // this empty, and a dry run in a roomy scratch folder fills it.
    QByteArray after;
    // Runs the save in the given folder; true means the save reported the new content written.
    std::function<bool(const QString& folder)> save;
};

}  // namespace

// QtTest runs the test slots in their declared order after initTestCase. All three share the one
// mount and call empty() so that no filler and no data files carry over.
class FullFileSystemTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void cleanupTestCase();
    void everyFreeSpace_savedOrOldFileWhole();
    void settingsOnAFullDisk_saysTheDiskIsFullNamingTheFolder();
    void temporaryFolderFull_settingsReadAndSaved();

  private:
    qint64 freeBytes() const;
    void fillTo(qint64 free);
    void empty();

    // The temporary directory is the mount point over which the tmpfs is mounted.
    QTemporaryDir mountPoint_;
    // Set only once the mount has succeeded, so cleanupTestCase never unmounts what this test did
    // not mount.
    bool mounted_ = false;
    // The saves write into this folder, one level below the mount point, so the filler beside it
    // never shows up in the folder's listing.
    QString folder_;
};

void FullFileSystemTest::initTestCase() {
    // QSKIP in initTestCase skips every slot of the class, so the run is reported as skipped, not
    // passed.
    if (::geteuid() != 0)
        QSKIP("mounting the small file system needs root (CI runs as root): not run");
    QVERIFY(mountPoint_.isValid());
    // A 320 KiB tmpfs keeps the filling short: at most 80 one-step writes fill it.
    if (::mount("tmpfs", QFile::encodeName(mountPoint_.path()).constData(), "tmpfs", 0,
                "size=320k,mode=0755") != 0)
        QSKIP(qPrintable(QStringLiteral("cannot mount a tmpfs here: ") +
                         QString::fromLocal8Bit(std::strerror(errno))));
    // Only from here on is there something for cleanupTestCase to unmount.
    mounted_ = true;
    folder_ = mountPoint_.path() + QStringLiteral("/data");
    QVERIFY(QDir().mkpath(folder_));
}

void FullFileSystemTest::cleanupTestCase() {
    // MNT_DETACH unmounts lazily, so the call does not fail while a file on the mount is still
    // open.
    if (mounted_) ::umount2(QFile::encodeName(mountPoint_.path()).constData(), MNT_DETACH);
}

// Room an unprivileged writer may still use: f_bavail blocks times the fragment size f_frsize. A
// failing statvfs reads as 0, which ends the loop in fillTo at once.
qint64 FullFileSystemTest::freeBytes() const {
    struct statvfs st {};
    if (::statvfs(QFile::encodeName(folder_).constData(), &st) != 0) return 0;
    return static_cast<qint64>(st.f_bavail) * static_cast<qint64>(st.f_frsize);
}

// Leaves `free` bytes free by a filler file beside the data folder.
void FullFileSystemTest::fillTo(qint64 free) {
    const QString filler = mountPoint_.path() + QStringLiteral("/filler");
    QFile f(filler);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append)) qFatal("cannot open the filler");
    const QByteArray block(static_cast<qsizetype>(kStep), 'x');
    // The loop measures the free space instead of counting bytes. Each pass re-reads freeBytes()
    // and writes one step or just the remaining excess, whichever is smaller.
    while (freeBytes() > free) {
        const qint64 want = std::min<qint64>(kStep, freeBytes() - free);
        // Flushing after each write hands the bytes to the file system before freeBytes() is read
        // again. A refused write or flush, as on a full disk, ends the loop; that is how fillTo(0)
        // finishes.
        if (f.write(block.constData(), want) != want || !f.flush()) break;
    }
}

void FullFileSystemTest::empty() {
    // Removing the filler gives back all the room it took before the next case sets up its own.
    QFile::remove(mountPoint_.path() + QStringLiteral("/filler"));
    QDir data(folder_);
    // Hidden and System are included so that dot-named temporary files are removed too. Subfolders
    // are left to the step below.
    for (const QString& n : data.entryList(QDir::Files | QDir::Hidden | QDir::System))
        QFile::remove(data.filePath(n));
    // The earlier states kept beside the results file go too (they hold on to
    // the old files' room).
    QDir(data.filePath(QStringLiteral("Lanetall.history"))).removeRecursively();
}

// Each Saver runs once for every amount of free space from 0 up to room for both files plus three
// steps, with the old content put back first. The outcomes are tallied and checked only after all
// cases, so a single run reports every failing amount.
void FullFileSystemTest::everyFreeSpace_savedOrOldFileWhole() {
    // 400 records of ten 150 games: the results file as it stands before the registration and
    // before the write-back.
    const results::ResultsStore oldStore = entries(400, 150);
    results::ResultsStore withEntry = entries(400, 150);
    // The sheet to register is dated 2004-01-01, after every record of the old store. Each save
    // works on its own copy of it.
    sheet::SheetModel sheet;
    sheet.SheetDate = {2004, 1, 1};
    sheet.currentGame = 1;
    // Registration: the sheet's entry after the last one.
    Saver registration{QStringLiteral("registration"),
                       QStringLiteral("Lanetall.dat"),
                       formatResultsData(oldStore),
                       {},
                       [&](const QString& folder) {
                           // A fresh, empty store on each call, so nothing carries over from one
                           // free-space case to the next.
                           results::ResultsStore store(kCapacity);
                           base::AppSettings settings;
                           settings.dataDirectory = folder;
                           settings.dataFilePath = folder + QStringLiteral("/Lanetall.dat");
                           // Starts unregistered. The check below demands that a reported write
                           // clears this to Nothing and that a failure leaves it at anything else.
                           base::PendingChanges pending = base::PendingChanges::SheetNotRegistered;
                           ui::AnsweringDialogs dialogs;
                           sheet::SheetModel s = sheet;
                           // The callback passed after the dialogs answers every InsertRange with
                           // std::nullopt.
                           results::Registration r(
                               results::ResultsContext{s, store, settings, pending}, dialogs,
                               [](const results::ResultsStore&, const results::InsertRange&) {
                                   return std::nullopt;
                               });
                           const bool written = r.RegisterSheetGames(base::ScreenKind::Sheet) ==
                                                results::RegistrationOutcome::Written;
                           // A report that disagrees with the pending state is not a disk outcome
                           // the tallies can hold, so it aborts the run.
                           if (written != (pending == base::PendingChanges::Nothing))
                               qFatal("pending changes wrong");
                           return written;
                       }};
    {
        // A dry run of the same registration in a scratch folder on the ordinary disk. What it
        // writes there is the new content that each full-disk case must either match or leave
        // untouched.
        results::ResultsStore expected(kCapacity);
        base::AppSettings settings;
        QTemporaryDir scratch;
        settings.dataDirectory = scratch.path();
        settings.dataFilePath = scratch.filePath(QStringLiteral("Lanetall.dat"));
        put(settings.dataFilePath, registration.before);
        base::PendingChanges pending = base::PendingChanges::SheetNotRegistered;
        ui::AnsweringDialogs dialogs;
        sheet::SheetModel s = sheet;
        results::Registration r(
            results::ResultsContext{s, expected, settings, pending}, dialogs,
            [](const results::ResultsStore&, const results::InsertRange&) { return std::nullopt; });
        QCOMPARE(r.RegisterSheetGames(base::ScreenKind::Sheet),
                 results::RegistrationOutcome::Written);
        registration.after = contentsOf(settings.dataFilePath);
    }
    // The grid's write-back: the whole store, edited.
    withEntry.at(0).scores[0] = 299;
    Saver writeBack{
        QStringLiteral("grid write-back"), QStringLiteral("Lanetall.dat"),
        formatResultsData(oldStore), formatResultsData(withEntry), [&](const QString& folder) {
            // A copy per call, so withEntry, whose formatted bytes are the expected content, stays
            // as it is.
            results::ResultsStore store = withEntry;
            base::AppSettings settings;
            settings.dataDirectory = folder;
            settings.dataFilePath = folder + QStringLiteral("/Lanetall.dat");
            base::PendingChanges pending = base::PendingChanges::GridEditsNotWritten;
            ui::AnsweringDialogs dialogs;
            sheet::SheetModel s;
            const bool written =
                WriteResultsFile(results::ResultsContext{s, store, settings, pending}, dialogs);
            if (written != (pending == base::PendingChanges::Nothing))
                qFatal("pending changes wrong");
            return written;
        }};
    QString memoText;
    for (int i = 0; i < 1500; ++i) memoText += QStringLiteral("memo line %1\r\n").arg(i);
    Saver memo{QStringLiteral("memo"), QStringLiteral("M0303140.txt"),
               QByteArray(9000, 'o') + "\r\n", memoText.toLatin1() + "\r\n",
               [&](const QString& folder) {
                   // Only memoText is passed in, yet the expected file holds one trailing CRLF
                   // more than it.
                   return print::writeMemoFile(folder + QStringLiteral("/M0303140.txt"), memoText);
               }};
    Saver settings{QStringLiteral("settings"),
                   QStringLiteral("Lanetally.ini"),
                   QByteArrayLiteral("[Initial]\nMaxData=1000\n"),
                   {},
                   [](const QString& folder) {
                       app::SettingsStore store(folder + QStringLiteral("/Lanetally.ini"));
                       return store.write(QStringLiteral("Center_Name"), QString(50, u'c'));
                   }};
    {
        // A dry run with room to spare must succeed, and the bytes it leaves become the expected
        // new content.
        QTemporaryDir scratch;
        const QString path = scratch.filePath(settings.fileName);
        put(path, settings.before);
        QVERIFY(settings.save(scratch.path()));
        settings.after = contentsOf(path);
    }

    int cases = 0;
    int lost = 0;
    int falseReports = 0;
    int litter = 0;
    // Iterates over copies of the four Savers, whose expected bytes are final by now.
    for (const Saver& saver : {registration, writeBack, memo, settings}) {
        // From no free space to enough for the old and the new file beside
        // each other, and one step more.
        const qint64 most = saver.before.size() + saver.after.size() + 3 * kStep;
        int saved = 0;
        for (qint64 free = 0; free <= most; free += kStep) {
            // The order matters. The old file is put on an empty file system before the filling,
            // so it always fits and the filler takes only the room left over.
            empty();
            put(folder_ + u'/' + saver.fileName, saver.before);
            fillTo(free);
            const bool reported = saver.save(folder_);
            const QByteArray now = contentsOf(folder_ + u'/' + saver.fileName);
            ++cases;
            if (reported) ++saved;
            // Neither the old nor the new bytes: the content is damaged, whatever the save
            // reported.
            if (now != saver.before && now != saver.after) {
                ++lost;
                qWarning("%s with %lld bytes free: the file holds %lld bytes of something else",
                         qPrintable(saver.name), free, static_cast<long long>(now.size()));
            } else if (reported != (now == saver.after)) {
                ++falseReports;
                qWarning("%s with %lld bytes free: reported %s, the file holds the %s content",
                         qPrintable(saver.name), free, reported ? "written" : "failed",
                         now == saver.after ? "new" : "old");
            }
            // Every file in the data folder is checked. From the history folder only names that
            // isTemporaryName accepts are taken, since the earlier states kept there are meant to
            // stay.
            QStringList names = QDir(folder_).entryList(QDir::Files | QDir::Hidden);
            for (const QString& n : QDir(folder_ + QStringLiteral("/Lanetall.history"))
                                        .entryList(QDir::Files | QDir::Hidden))
                if (base::safefile::isTemporaryName(n)) names << n;
            for (const QString& n : names) {
                // A lock file left behind counts as litter, just as a temporary file does.
                if (base::safefile::isTemporaryName(n) || n.endsWith(QStringLiteral(".lock"))) {
                    ++litter;
                    qWarning("%s with %lld bytes free: %s left behind", qPrintable(saver.name),
                             free, qPrintable(n));
                }
            }
        }
        // With room enough the save goes through.
        QVERIFY2(saved > 0, qPrintable(saver.name + QStringLiteral(" never saved")));
    }
    // Leaves the tmpfs empty for the next test slot.
    empty();
    qInfo("%d saves on a full file system: %d lost, %d false reports, %d left files", cases, lost,
          falseReports, litter);
    QCOMPARE(lost, 0);
    QCOMPARE(falseReports, 0);
    QCOMPARE(litter, 0);
}

// A settings save that finds no room says that the disk is full, and where.
void FullFileSystemTest::settingsOnAFullDisk_saysTheDiskIsFullNamingTheFolder() {
    empty();
    const QString path = folder_ + QStringLiteral("/Lanetally.ini");
    put(path, "[Initial]\nMaxData=1000\n");
    // Once the old settings file is in place, no room at all is left.
    fillTo(0);
    app::SettingsStore store(path);
    // The store must still open on a full disk; only the write is expected to fail.
    QVERIFY(store.usable());
    QVERIFY(!store.write(QStringLiteral("Center_Name"), QString(50, u'c')));
    // The message names both the file and the folder without room, and the folder named is the
    // data folder, not the mount point.
    QCOMPARE(store.lastError(), path + QStringLiteral(": the disk is full: no room in ") + folder_);
    QCOMPARE(contentsOf(path), QByteArray("[Initial]\nMaxData=1000\n"));
    empty();
}

// The settings are read and saved in memory: a full temporary folder takes
// nothing from them.
void FullFileSystemTest::temporaryFolderFull_settingsReadAndSaved() {
    empty();
    // The config folder is made before TMPDIR changes, so it lies in the usual temporary area,
    // away from the full tmpfs.
    QTemporaryDir config;
    QVERIFY(config.isValid());
    const QString path = config.filePath(QStringLiteral("Lanetally.ini"));
    put(path, "[Initial]\nMaxData=1000\nDataDirectry=/home/bowler/Lanetly\n");
    fillTo(0);
    // qgetenv returns a null array for an unset variable, which lets the guard tell unset from
    // set-but-empty when it restores the variable.
    const QByteArray before = qgetenv("TMPDIR");
    // On Unix, Qt takes its temporary path from TMPDIR, so any temporary file made through Qt
    // would land on the full file system.
    qputenv("TMPDIR", QFile::encodeName(folder_));
    // The guard runs on every exit, including the early return of a failing QCOMPARE, so TMPDIR is
    // never left pointing at the full mount.
    const auto restore = qScopeGuard([&] {
        if (before.isNull())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", before);
    });
    app::SettingsStore store(path);
    QVERIFY2(store.usable(), qPrintable(store.problem()));
    QCOMPARE(store.read(QStringLiteral("MaxData")), QStringLiteral("1000"));
    QCOMPARE(store.read(QStringLiteral("DataDirectry")), QStringLiteral("/home/bowler/Lanetly"));
    QVERIFY2(store.write(QStringLiteral("MaxData"), QStringLiteral("500")),
             qPrintable(store.lastError()));
    // A second store reads the file afresh, which shows that the new value reached the disk.
    QCOMPARE(app::SettingsStore(path).read(QStringLiteral("MaxData")), QStringLiteral("500"));
    empty();
}

QTEST_GUILESS_MAIN(FullFileSystemTest)
#include "tst_fullfilesystem.moc"
