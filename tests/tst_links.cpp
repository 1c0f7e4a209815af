// Saves through symbolic links: a bowler keeps the results file (or the
// settings, a sheet, a memo) as a link into a folder of their own choosing, a
// synced folder say. Every save writes the file the link leads to, in that
// file's folder, and the link stays a link; the backup stays beside the
// link's name, where the application looks for it. A link that leads nowhere
// is not written through: the save fails and says so, naming both.

#include <sys/stat.h>
#include <unistd.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>
#include <memory>

#include "FileContents.h"
#include "OtherLockHolder.h"
#include "ResultsFixtures.h"
#include "app/SettingsStore.h"
#include "base/FolderLock.h"
#include "base/SafeFile.h"
#include "print/BitmapFile.h"
#include "print/MemoFile.h"
#include "results/InsertChoice.h"
#include "results/Registration.h"
#include "results/ResultsFile.h"
#include "results/ResultsFileOps.h"
#include "results/ResultsFormat.h"
#include "sheet/SheetFile.h"
#include "sheet/SheetModel.h"
#include "ui/AnsweringDialogs.h"

namespace {

// One kind of save through a path: true when it reports the file saved,
// with what it said otherwise in *said.
using Save = std::function<bool(const QString& path, QString* said)>;

struct Saver {
    QString fileName;         // the name the application saves under
    QByteArray before;        // what the file holds before
    QByteArray after;         // what the save writes
    QString backupName;       // the backup beside the name; empty: none
    QByteArray backupBefore;  // what the backup holds before (when there is one)
    QByteArray backupAfter;   // and after the save
    Save save;
};

sheet::SheetModel twoGames() {
    sheet::SheetModel sheet;
    sheet.SheetDate = {2003, 3, 14};
    sheet.sheetCenter = QStringLiteral("ABC");
    sheet.currentGame = 2;
    for (int g = 1; g <= 2; ++g)
        for (int i = 0; i < 21; i += 2) sheet.game(g).MarkCell[static_cast<size_t>(i)] = "l";
    return sheet;
}

QImage picture() {
    QImage image(8, 4, QImage::Format_RGB32);
    image.fill(Qt::blue);
    return image;
}

const QByteArray kOldResults = QByteArrayLiteral(" 0 \r\n");

Saver saverNamed(const QString& name) {
    if (name == QLatin1String("results")) {
        const results::ResultsStore store = storeOf({{2003, 3, 13, {150, 200}}});
        // The old file becomes the backup.
        return {QStringLiteral("Lanetall.dat"),
                kOldResults,
                formatResultsData(store),
                QStringLiteral("Lanetall.BAK"),
                QByteArrayLiteral(" 0 \r\n 0 \r\n"),
                kOldResults,
                [store](const QString& path, QString* said) {
                    const results::ResultsSave saved = saveResultsFile(path, store);
                    *said = saved.reason;
                    return saved.ok();
                }};
    }
    if (name == QLatin1String("restore")) {
        const QByteArray backup = formatResultsData(storeOf({{2003, 3, 13, {150}}}));
        return {QStringLiteral("Lanetall.dat"),
                kOldResults,
                backup,
                QStringLiteral("Lanetall.BAK"),
                backup,
                backup,
                [](const QString& path, QString* said) {
                    const results::ResultsSave saved = results::restoreResultsBackupSaving(path);
                    *said = saved.reason;
                    return saved.ok();
                }};
    }
    if (name == QLatin1String("sheet")) {
        return {QStringLiteral("B0303140.dat"),
                QByteArrayLiteral("an older sheet\r\n"),
                sheetFileBytes(twoGames()),
                QString(),
                {},
                {},
                [](const QString& path, QString* said) {
                    const sheet::SheetFileError saved = SaveSheetFile(twoGames(), path);
                    *said = saved.message;
                    return saved.ok() && saved.message.isEmpty();
                }};
    }
    if (name == QLatin1String("memo")) {
        return {QStringLiteral("M0303140.txt"),
                QByteArrayLiteral("an older memo\r\n"),
                QByteArrayLiteral("A\r\nB\r\n"),
                QString(),
                {},
                {},
                [](const QString& path, QString* said) {
                    return print::writeMemoFile(path, QStringLiteral("A\r\nB"), said) &&
                           said->isEmpty();
                }};
    }
    if (name == QLatin1String("settings")) {
        return {QStringLiteral("Lanetally.ini"),
                QByteArrayLiteral("[Initial]\nMaxData=1000\n"),
                QByteArrayLiteral("[Initial]\nMaxData=500\n"),
                QString(),
                {},
                {},
                [](const QString& path, QString* said) {
                    app::SettingsStore store(path);
                    const bool saved =
                        store.write(QStringLiteral("MaxData"), QStringLiteral("500"));
                    *said = store.lastError();
                    return saved && said->isEmpty();
                }};
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture().save(&buffer, "BMP");
    return {QStringLiteral("graph.bmp"),
            QByteArrayLiteral("an older picture"),
            bytes,
            QString(),
            {},
            {},
            [](const QString& path, QString* said) {
                const base::safefile::ReplaceResult saved = print::saveBitmapFile(path, picture());
                *said = saved.error;
                return saved.ok;
            }};
}

void put(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

bool isLink(const QString& path) {
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISLNK(st.st_mode);
}

// What the link says, as it was made.
QString linkText(const QString& path) {
    QByteArray text(4096, 0);
    const ssize_t n = ::readlink(QFile::encodeName(path).constData(), text.data(),
                                 static_cast<size_t>(text.size()));
    return n < 0 ? QString() : QFile::decodeName(text.left(n));
}

void makeLink(const QString& text, const QString& name) {
    if (::symlink(QFile::encodeName(text).constData(), QFile::encodeName(name).constData()) != 0)
        qFatal("cannot make the link %s", qPrintable(name));
}

QStringList namesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

dev_t deviceOf(const QString& path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_dev : 0;
}

}  // namespace

class LinksTest : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void saveThroughLink_writesTheTargetAndKeepsTheLink_data();
    void saveThroughLink_writesTheTargetAndKeepsTheLink();
    void linkThatLeadsNowhere_refusedNamingBoth_data();
    void linkThatLeadsNowhere_refusedNamingBoth();
    void backupThatIsALink_writtenThroughToo();
    void registration_intoALinkedResultsFile();
    void writersByLinkAndByName_takeOneLock();

  private:
    void addSavers(const QStringList& placements);
    std::unique_ptr<QTemporaryDir> home_;    // where the application keeps the name
    std::unique_ptr<QTemporaryDir> synced_;  // where the bowler keeps the file
};

void LinksTest::init() {
    home_ = std::make_unique<QTemporaryDir>();
    QVERIFY(home_->isValid());
    synced_ = std::make_unique<QTemporaryDir>();
    QVERIFY(synced_->isValid());
}

void LinksTest::addSavers(const QStringList& placements) {
    QTest::addColumn<QString>("saver");
    QTest::addColumn<QString>("placement");
    for (const char* saver : {"results", "restore", "sheet", "memo", "settings", "bitmap"})
        for (const QString& placement : placements)
            QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(saver), placement)))
                << QString::fromLatin1(saver) << placement;
}

void LinksTest::saveThroughLink_writesTheTargetAndKeepsTheLink_data() {
    addSavers({QStringLiteral("absolute link"), QStringLiteral("relative link"),
               QStringLiteral("link to a link"), QStringLiteral("other file system")});
}

void LinksTest::saveThroughLink_writesTheTargetAndKeepsTheLink() {
    QFETCH(QString, saver);
    QFETCH(QString, placement);
    const Saver s = saverNamed(saver);
    // The file the bowler keeps, under a name of their own.
    std::unique_ptr<QTemporaryDir> otherFileSystem;
    QString folder = synced_->path();
    if (placement == QLatin1String("other file system")) {
        otherFileSystem = std::make_unique<QTemporaryDir>(QStringLiteral("/dev/shm/links-XXXXXX"));
        if (!otherFileSystem->isValid() ||
            deviceOf(otherFileSystem->path()) == deviceOf(home_->path()))
            QSKIP("no second file system for the temporary folders here");
        folder = otherFileSystem->path();
    }
    const QString target = folder + QStringLiteral("/kept-") + s.fileName;
    put(target, s.before);
    const QString name = home_->filePath(s.fileName);
    QString text = target;
    if (placement == QLatin1String("relative link"))
        text = QDir(home_->path()).relativeFilePath(target);
    makeLink(text, name);
    if (placement == QLatin1String("link to a link")) {
        const QString second = home_->filePath(QStringLiteral("second-") + s.fileName);
        QVERIFY(QFile::rename(name, second));
        makeLink(second, name);
        text = second;
    }
    if (!s.backupName.isEmpty()) put(home_->filePath(s.backupName), s.backupBefore);
    const QStringList homeBefore = namesIn(home_->path());

    QString said;
    QVERIFY2(s.save(name, &said), qPrintable(said));

    // The link is as the bowler made it; the file it leads to holds the save.
    QVERIFY(isLink(name));
    QCOMPARE(linkText(name), text);
    QCOMPARE(contentsOf(target), s.after);
    QCOMPARE(contentsOf(name), s.after);
    // The backup stays beside the name.
    if (!s.backupName.isEmpty()) {
        QVERIFY(!isLink(home_->filePath(s.backupName)));
        QCOMPARE(contentsOf(home_->filePath(s.backupName)), s.backupAfter);
    }
    // Nothing else in either folder: no temporary file, no second copy.
    QCOMPARE(namesIn(home_->path()), homeBefore);
    QCOMPARE(namesIn(folder), QStringList{QStringLiteral("kept-") + s.fileName});
}

void LinksTest::linkThatLeadsNowhere_refusedNamingBoth_data() {
    addSavers({QStringLiteral("file missing"), QStringLiteral("folder missing")});
}

void LinksTest::linkThatLeadsNowhere_refusedNamingBoth() {
    QFETCH(QString, saver);
    QFETCH(QString, placement);
    const Saver s = saverNamed(saver);
    const QString target = placement == QLatin1String("file missing")
                               ? synced_->filePath(s.fileName)
                               : synced_->filePath(QStringLiteral("gone/") + s.fileName);
    const QString name = home_->filePath(s.fileName);
    makeLink(target, name);
    if (!s.backupName.isEmpty()) put(home_->filePath(s.backupName), s.backupBefore);
    const QStringList homeBefore = namesIn(home_->path());

    QString said;
    QVERIFY(!s.save(name, &said));
    QVERIFY2(said.contains(target), qPrintable(said));
    QVERIFY(isLink(name));
    QCOMPARE(linkText(name), target);
    QCOMPARE(namesIn(home_->path()), homeBefore);
    QCOMPARE(namesIn(synced_->path()), QStringList());
    if (!s.backupName.isEmpty())
        QCOMPARE(contentsOf(home_->filePath(s.backupName)), s.backupBefore);

    // The line a message shows names the link and where it leads.
    const base::safefile::ReplaceResult r = base::safefile::replaceFile(name, "x");
    QVERIFY(!r.replaced);
    QCOMPARE(
        base::safefile::failureLine(name, r.error),
        name + QStringLiteral(": a link to ") + target + QStringLiteral(", which does not exist"));
}

// A bowler who keeps the backup in the synced folder too links it there: the
// backup is written through its link (made there on the first save).
void LinksTest::backupThatIsALink_writtenThroughToo() {
    const QString file = home_->filePath(QStringLiteral("Lanetall.dat"));
    const QString backup = home_->filePath(QStringLiteral("Lanetall.BAK"));
    const QString keptFile = synced_->filePath(QStringLiteral("Lanetall.dat"));
    const QString keptBackup = synced_->filePath(QStringLiteral("Lanetall.BAK"));
    put(keptFile, kOldResults);
    makeLink(keptFile, file);
    makeLink(keptBackup, backup);
    const results::ResultsStore first = storeOf({{2003, 3, 13, {150}}});
    const results::ResultsStore second = storeOf({{2003, 3, 13, {150}}, {2003, 3, 14, {160}}});
    QVERIFY(saveResultsFile(file, first).ok());
    QVERIFY(saveResultsFile(file, second).ok());
    QVERIFY(isLink(file));
    QVERIFY(isLink(backup));
    QCOMPARE(contentsOf(keptFile), formatResultsData(second));
    QCOMPARE(contentsOf(keptBackup), formatResultsData(first));
    QCOMPARE(namesIn(synced_->path()),
             QStringList({QStringLiteral("Lanetall.BAK"), QStringLiteral("Lanetall.dat")}));
}

// The whole registration of a sheet into a results file kept through a
// link: read, checked unchanged, written, under the data folder's lock.
void LinksTest::registration_intoALinkedResultsFile() {
    const QString file = home_->filePath(QStringLiteral("Lanetall.dat"));
    const QString kept = synced_->filePath(QStringLiteral("results.dat"));
    const results::ResultsStore before = storeOf({{2003, 3, 13, {150}}});
    put(kept, formatResultsData(before));
    makeLink(kept, file);
    sheet::SheetModel sheet;
    sheet.SheetDate = {2004, 1, 1};
    sheet.currentGame = 1;
    results::ResultsStore store(1000);
    base::AppSettings settings;
    settings.dataDirectory = home_->path();
    settings.dataFilePath = file;
    base::PendingChanges pending = base::PendingChanges::SheetNotRegistered;
    ui::AnsweringDialogs dialogs;
    results::Registration registration(
        results::ResultsContext{sheet, store, settings, pending}, dialogs,
        [](const results::ResultsStore&, const results::InsertRange&) { return std::nullopt; });
    QCOMPARE(registration.RegisterSheetGames(base::ScreenKind::Sheet),
             results::RegistrationOutcome::Written);
    QCOMPARE(dialogs.shown(), QStringList{QStringLiteral("データファイルを登録します。")});
    QVERIFY(isLink(file));
    results::ResultsStore read(1000);
    QVERIFY(readResultsData(kept, read).problem.ok());
    QCOMPARE(read.RecordCount, 2);
    QCOMPARE(read.at(1).year, 2004);
    QCOMPARE(contentsOf(home_->filePath(QStringLiteral("Lanetall.BAK"))),
             formatResultsData(before));
    QCOMPARE(namesIn(synced_->path()), QStringList{QStringLiteral("results.dat")});
}

// A program that names the file by its own name (lanetally-cli import on
// the synced folder) and the application that reaches it through the link
// are kept apart by one lock: the one in the folder of the file itself.
void LinksTest::writersByLinkAndByName_takeOneLock() {
    const QString file = home_->filePath(QStringLiteral("Lanetall.dat"));
    const QString kept = synced_->filePath(QStringLiteral("results.dat"));
    put(kept, formatResultsData(storeOf({{2003, 3, 13, {150}}})));
    makeLink(kept, file);
    QCOMPARE(results::dataFolderOf(file), synced_->path());
    // The other writer holds the lock of the file's own folder until it is
    // killed.
    OtherLockHolder other;
    QVERIFY(other.hold(synced_->filePath(QStringLiteral(".lanetally.lock"))));
    {
        base::FolderLock probe(synced_->path());
        QVERIFY(!probe.lock(0) && probe.busy());
    }
    const auto registerOnce = [&] {
        sheet::SheetModel sheet;
        sheet.SheetDate = {2004, 1, 1};
        sheet.currentGame = 1;
        results::ResultsStore store(1000);
        base::AppSettings settings;
        settings.dataDirectory = home_->path();
        settings.dataFilePath = file;
        base::PendingChanges pending = base::PendingChanges::SheetNotRegistered;
        ui::AnsweringDialogs dialogs;
        results::Registration registration(
            results::ResultsContext{sheet, store, settings, pending}, dialogs,
            [](const results::ResultsStore&, const results::InsertRange&) { return std::nullopt; });
        return registration.RegisterSheetGames(base::ScreenKind::Sheet);
    };
    base::FolderLock::setDefaultWait(0);
    const results::RegistrationOutcome whileHeld = registerOnce();
    other.kill();
    const results::RegistrationOutcome afterwards = registerOnce();
    base::FolderLock::setDefaultWait(base::FolderLock::kDefaultWaitMs);
    QCOMPARE(whileHeld, results::RegistrationOutcome::Failed);
    QCOMPARE(afterwards, results::RegistrationOutcome::Written);
}

QTEST_GUILESS_MAIN(LinksTest)
#include "tst_links.moc"
