// The readers of the results file, the sheet file and the settings refuse
// what is not a regular file and what is larger than any valid file before
// reading it, never block, and show only a short, printable excerpt of a bad
// value. The saves remove only their own leftover temporary files.

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>

#include "CliRunner.h"
#include "ResultsFixtures.h"
#include "app/SettingsStore.h"
#include "base/Excerpt.h"
#include "base/LargePages.h"
#include "base/SafeFile.h"
#include "exchange/Import.h"
#include "results/ResultsFile.h"
#include "results/ResultsFormat.h"
#include "sheet/SheetFile.h"
#include "sheet/SheetModel.h"

Q_DECLARE_METATYPE(results::ResultsError)

namespace {

void put(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
}

// A file of `size` bytes that takes no room on disk.
void sparse(const QString& path, qint64 size) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QVERIFY(f.resize(size));
}

void fifo(const QString& path) {
    QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
}

bool printable(const QString& text) {
    for (const QChar c : text)
        if (!c.isPrint()) return false;
    return true;
}

// The id of a process that has ended.
pid_t endedProcess() {
    const pid_t pid = ::fork();
    if (pid == 0) ::_exit(0);
    ::waitpid(pid, nullptr, 0);
    return pid;
}

}  // namespace

class BoundedReadersTest : public QObject {
    Q_OBJECT
  private slots:
    void init();

    void results_refusesWhatIsNoFile_data();
    void results_refusesWhatIsNoFile();
    void largeBlock_holdsWhatIsRead_data();
    void largeBlock_holdsWhatIsRead();
    void readAgain_givesTheNewBytesAndLeavesOtherHoldersTheirs();
    void sheet_refusesWhatIsNoFile_data();
    void sheet_refusesWhatIsNoFile();
    void settings_refusesWhatIsNoFile_data();
    void settings_refusesWhatIsNoFile();
    void exchange_refusesWhatIsNoFile_data();
    void exchange_refusesWhatIsNoFile();
    void cli_answersAtOnceOnWhatIsNoFile_data();
    void cli_answersAtOnceOnWhatIsNoFile();
    void cliPrint_memoAndOutputThatAreNoFile_data();
    void cliPrint_memoAndOutputThatAreNoFile();
    void numberWithControlCharacter_isAReadErrorNamingTheLine();

    void badValue_isShownAsShortPrintableExcerpt();
    void sheet_readsLineEndsOfEveryKind();
    void excerpt_data();
    void excerpt();

    void save_removesOnlyItsOwnLeftovers();

  private:
    QString path(const QString& name) const { return dir_->filePath(name); }
    // A run of lanetally-cli with its settings in the test folder; one that
    // does not answer within seconds ends as not finished.
    CliRun answerOf(const QStringList& args) const {
        return runCli(args,
                      CliOptions().configHome(path(QStringLiteral("config"))).timeoutMs(30000));
    }
    // Makes `kind` at `name`: "pipe", "device", "folder" or "huge" (a sparse
    // file of `size` bytes); the path to read.
    QString make(const QString& kind, const QString& name, qint64 size);
    std::unique_ptr<QTemporaryDir> dir_;
};

void BoundedReadersTest::init() {
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
}

QString BoundedReadersTest::make(const QString& kind, const QString& name, qint64 size) {
    const QString p = path(name);
    if (kind == QLatin1String("pipe")) fifo(p);
    if (kind == QLatin1String("device")) return QStringLiteral("/dev/zero");
    if (kind == QLatin1String("folder")) QDir(dir_->path()).mkdir(name);
    if (kind == QLatin1String("huge")) sparse(p, size);
    return p;
}

void BoundedReadersTest::results_refusesWhatIsNoFile_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<results::ResultsError>("error");
    QTest::addColumn<QString>("detail");
    QTest::newRow("pipe") << "pipe" << results::ResultsError::PathOrAccess << "not a regular file";
    QTest::newRow("device") << "device" << results::ResultsError::PathOrAccess
                            << "not a regular file";
    QTest::newRow("folder") << "folder" << results::ResultsError::PathOrAccess << "is a folder";
    QTest::newRow("200 MB") << "huge" << results::ResultsError::Unreadable
                            << "too large: 209715200 bytes, at most 33554432";
}

void BoundedReadersTest::results_refusesWhatIsNoFile() {
    QFETCH(QString, kind);
    QFETCH(results::ResultsError, error);
    QFETCH(QString, detail);
    const QString p = make(kind, QStringLiteral("Lanetall.dat"), 200 * 1024 * 1024);
    QByteArray data;
    const results::ResultsProblem problem = results::readResultsBytes(p, &data);
    QCOMPARE(problem.error, error);
    QCOMPARE(problem.detail, detail);
    QVERIFY(data.isEmpty());
    // The same for a read into large pages.
    base::LargeBlock block(10);
    const results::ResultsProblem large = results::readResultsBytes(p, &block);
    QCOMPARE(large.error, error);
    QCOMPARE(large.detail, detail);
    QCOMPARE(block.size(), std::size_t{0});
    results::ResultsStore store(10);
    QVERIFY(!readResultsData(p, store).problem.ok());
    QVERIFY(store.partial);
}

// A read into large pages gives the bytes a read into a byte array gives, for
// files small and large; the block keeps its bytes as it grows, and what it
// adds is zero.
void BoundedReadersTest::largeBlock_holdsWhatIsRead_data() {
    QTest::addColumn<qint64>("size");
    for (qint64 size : {qint64(0), qint64(1), qint64(4096), qint64(3 * 1024 * 1024 + 5)})
        QTest::addRow("%lld bytes", size) << size;
}

void BoundedReadersTest::largeBlock_holdsWhatIsRead() {
    QFETCH(qint64, size);
    QByteArray bytes(size, Qt::Uninitialized);
    for (qint64 i = 0; i < size; ++i) bytes[i] = char(i * 7 + i / 4096);
    const QString p = path(QStringLiteral("bytes.dat"));
    put(p, bytes);
    QByteArray read;
    QVERIFY(base::safefile::readWholeFile(p, 32 * 1024 * 1024, &read).ok());
    base::LargeBlock block;
    QVERIFY(base::safefile::readWholeFile(p, 32 * 1024 * 1024, &block).ok());
    QCOMPARE(read, bytes);
    QCOMPARE(block.view(), QByteArrayView(bytes));
    if (size > 0) {
        QCOMPARE(base::safefile::readWholeFile(p, size - 1, &block).failure,
                 base::safefile::ReadFailure::TooLarge);
        QCOMPARE(block.size(), std::size_t{0});
    }

    QVERIFY(base::safefile::readWholeFile(p, 32 * 1024 * 1024, &block).ok());
    block.resize(block.size() + 3 * 1024 * 1024);
    QCOMPARE(block.view().first(size), QByteArrayView(bytes));
    QVERIFY(std::all_of(block.data() + size, block.data() + block.size(),
                        [](char c) { return c == 0; }));
    base::LargeBlock moved = std::move(block);
    QCOMPARE(block.size(), std::size_t{0});
    moved.resize(std::size_t(size / 2));
    moved.resize(std::size_t(size));
    QCOMPARE(moved.view().first(size / 2), QByteArrayView(bytes).first(size / 2));
    QVERIFY(
        std::all_of(moved.data() + size / 2, moved.data() + size, [](char c) { return c == 0; }));
    for (std::size_t n : {std::size_t{1}, std::size_t(std::max<qint64>(size, 1)),
                          std::size_t(5 * 1024 * 1024 + 1)}) {
        auto* zeroed = static_cast<char*>(base::allocateLarge(n));
        QVERIFY(zeroed);
        QVERIFY(std::all_of(zeroed, zeroed + n, [](char c) { return c == 0; }));
        zeroed[n - 1] = 1;
        base::freeLarge(zeroed, n);
    }
}

// A read into a byte array of an earlier read takes that memory when it is
// the caller's alone and large enough: what it gives is the new file's bytes
// and nothing of the old, and whoever still holds the old bytes keeps them.
void BoundedReadersTest::readAgain_givesTheNewBytesAndLeavesOtherHoldersTheirs() {
    const auto pattern = [](qint64 size, int seed) {
        QByteArray bytes(size, Qt::Uninitialized);
        for (qint64 i = 0; i < size; ++i) bytes[i] = char(i * seed + i / 4096);
        return bytes;
    };
    const QByteArray large = pattern(2 * 1024 * 1024 + 3, 7);
    const QByteArray small = pattern(300 * 1024, 13);
    const QString largePath = path(QStringLiteral("large.dat"));
    const QString smallPath = path(QStringLiteral("small.dat"));
    put(largePath, large);
    put(smallPath, small);
    const qint64 bound = 32 * 1024 * 1024;

    QByteArray read;
    QVERIFY(base::safefile::readWholeFile(largePath, bound, &read).ok());
    const QByteArray held = read;
    QVERIFY(base::safefile::readWholeFile(smallPath, bound, &read).ok());
    QCOMPARE(read, small);
    QCOMPARE(held, large);

    // Smaller into larger, larger into smaller, and a failed read.
    QVERIFY(base::safefile::readWholeFile(largePath, bound, &read).ok());
    QCOMPARE(read, large);
    QVERIFY(base::safefile::readWholeFile(smallPath, bound, &read).ok());
    QCOMPARE(read, small);
    QVERIFY(base::safefile::readWholeFile(largePath, bound, &read).ok());
    QCOMPARE(read, large);
    QCOMPARE(base::safefile::readWholeFile(largePath, 1024, &read).failure,
             base::safefile::ReadFailure::TooLarge);
    QVERIFY(read.isEmpty());

    // The store: a copy made before a new read keeps the entries and bytes
    // it had.
    results::ResultsStore store(1000);
    put(largePath, formatResultsData(storeOf({{2003, 3, 13, {150, 160}}, {2003, 3, 20, {170}}})));
    put(smallPath, formatResultsData(storeOf({{2004, 1, 1, {200}}})));
    QVERIFY(readResultsData(largePath, store).problem.ok());
    const results::ResultsStore copy = store;
    QVERIFY(readResultsData(smallPath, store).problem.ok());
    QCOMPARE(formatResultsData(copy), bytesOf(largePath));
    QCOMPARE(formatResultsData(store), bytesOf(smallPath));
    QVERIFY(readResultsData(largePath, store).problem.ok());
    QCOMPARE(formatResultsData(store), bytesOf(largePath));
}

void BoundedReadersTest::sheet_refusesWhatIsNoFile_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("message");
    QTest::newRow("pipe") << "pipe"
                          << "cannot read the file: not a regular file";
    QTest::newRow("device") << "device"
                            << "cannot read the file: not a regular file";
    QTest::newRow("folder") << "folder"
                            << "cannot read the file: is a folder";
    QTest::newRow("2 MB") << "huge"
                          << "cannot read the file: too large: 2097152 bytes, at most 1048576";
}

void BoundedReadersTest::sheet_refusesWhatIsNoFile() {
    QFETCH(QString, kind);
    QFETCH(QString, message);
    const QString p = make(kind, QStringLiteral("B0303140.dat"), 2 * 1024 * 1024);
    sheet::SheetModel sheet;
    sheet.currentGame = 3;
    const sheet::SheetFileError e = LoadSheetFile(p, sheet::MarkCodes{}, sheet);
    QCOMPARE(e.kind, sheet::SheetFileError::Kind::CannotOpen);
    QCOMPARE(e.message, message);
    QCOMPARE(sheet.currentGame, 3);
}

void BoundedReadersTest::settings_refusesWhatIsNoFile_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("pipe") << "pipe";
    QTest::newRow("folder") << "folder";
    QTest::newRow("2 MB") << "huge";
}

// A settings file that cannot be read reads as empty and is not written
// over.
void BoundedReadersTest::settings_refusesWhatIsNoFile() {
    QFETCH(QString, kind);
    const QString p = make(kind, QStringLiteral("settings.ini"), 2 * 1024 * 1024);
    const QFileInfo before(p);
    app::SettingsStore store(p);
    QVERIFY(!store.usable());
    QCOMPARE(store.read(QStringLiteral("MaxData")), QString());
    store.write(QStringLiteral("MaxData"), QStringLiteral("500"));
    store.remove(QStringLiteral("MaxData"));
    QCOMPARE(store.read(QStringLiteral("MaxData")), QString());
    QCOMPARE(store.fileName(), p);
    const QFileInfo after(p);
    QCOMPARE(after.isDir(), before.isDir());
    QCOMPARE(after.size(), before.size());
    QCOMPARE(after.isFile(), before.isFile());

    // A regular file within the bound is read and written as ever.
    app::SettingsStore good(path(QStringLiteral("good.ini")));
    QVERIFY(good.usable());
    good.write(QStringLiteral("MaxData"), QStringLiteral("500"));
    QCOMPARE(app::SettingsStore(path(QStringLiteral("good.ini"))).read(QStringLiteral("maxdata")),
             QStringLiteral("500"));
}

void BoundedReadersTest::exchange_refusesWhatIsNoFile_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("start");  // the first bytes of a "huge" file
    QTest::addColumn<qint64>("size");
    QTest::addColumn<QString>("reason");
    QTest::newRow("pipe") << "pipe" << QByteArray() << qint64(0)
                          << "cannot read (not a regular file)";
    QTest::newRow("device") << "device" << QByteArray() << qint64(0)
                            << "cannot read (not a regular file)";
    QTest::newRow("folder") << "folder" << QByteArray() << qint64(0) << "cannot read (is a folder)";
    QTest::newRow("200 MB") << "huge" << QByteArray("2024-01-02,150\n") << qint64(200 << 20)
                            << "cannot read (too large: 209715200 bytes, at most 33554432)";
    // Within the bound of the largest reader, past the bound of its own.
    QTest::newRow("sheet of 2 MB") << "huge" << QByteArray(" 2003  3  14 \r\n") << qint64(2 << 20)
                                   << "not a score sheet (larger than 1048576 bytes)";
    QTest::newRow("CSV of 17 MB") << "huge" << QByteArray("2024-01-02,150\n") << qint64(17 << 20)
                                  << "too large for a csv file (larger than 16777216 bytes)";
    QTest::newRow("results CSV of 17 MB")
        << "huge" << QByteArray("no,year,month,day,games,s1\n") << qint64(17 << 20)
        << "too large for a results-csv file (larger than 16777216 bytes)";
}

// Every reader of the import refuses what is no file, and a file larger
// than its format's bound, before reading it.
void BoundedReadersTest::exchange_refusesWhatIsNoFile() {
    QFETCH(QString, kind);
    QFETCH(QByteArray, start);
    QFETCH(qint64, size);
    QFETCH(QString, reason);
    QString p = make(kind, QStringLiteral("input"), 0);
    if (kind == QLatin1String("huge")) {
        put(p, start);
        QFile f(p);
        QVERIFY(f.resize(size));
    }
    const QList<exchange::importing::Input> inputs =
        exchange::importing::fileInputs(p, sheet::MarkCodes{});
    QCOMPARE(inputs.size(), 1);
    QCOMPARE(inputs[0].reason(), reason);
    QCOMPARE(inputs[0].where(), p);
}

void BoundedReadersTest::cli_answersAtOnceOnWhatIsNoFile_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("message");
    for (const char* command : {"results", "sheet", "stats"}) {
        const bool results = QByteArray(command) == "results";
        const QString notRegular =
            results ? QStringLiteral(": cannot open (not a regular file)")
                    : QStringLiteral(": cannot read the file: not a regular file");
        QTest::addRow("%s, pipe", command) << command << "pipe" << notRegular;
        QTest::addRow("%s, /dev/zero", command) << command << "device" << notRegular;
        QTest::addRow("%s, 200 MB", command)
            << command << "huge"
            << (results
                    ? QStringLiteral(": cannot read (too large: 209715200 bytes, at most 33554432)")
                    : QStringLiteral(
                          ": cannot read the file: too large: 209715200 bytes, at most 1048576"));
    }
}

// Within seconds (a pipe would block for ever, /dev/zero would fill memory),
// with one line and status 1.
void BoundedReadersTest::cli_answersAtOnceOnWhatIsNoFile() {
    QFETCH(QString, command);
    QFETCH(QString, kind);
    QFETCH(QString, message);
    const QString p = make(kind, QStringLiteral("input.dat"), 200 * 1024 * 1024);
    const CliRun r = answerOf({command, p});
    QCOMPARE(r.exitCode, 1);
    QCOMPARE(r.out, QByteArray());
    QCOMPARE(r.errText(), QStringLiteral("lanetally-cli: ") + p + message + u'\n');
}

void BoundedReadersTest::cliPrint_memoAndOutputThatAreNoFile_data() {
    QTest::addColumn<QString>("memoKind");  // empty: no memo
    QTest::addColumn<QString>("output");    // empty: a PDF in the test folder
    QTest::addColumn<QString>("message");   // %1: the memo's path
    QTest::newRow("memo: pipe")
        << "pipe"
        << ""
        << "lanetally-cli: %1: cannot read the memo file: not a regular file";
    QTest::newRow("memo: /dev/zero") << "device"
                                     << ""
                                     << "lanetally-cli: %1: cannot read the memo file: not a "
                                        "regular file";
    QTest::newRow("memo: 300 MB") << "huge"
                                  << ""
                                  << "lanetally-cli: %1: cannot read the memo file: too large: "
                                     "314572800 bytes, at most 1048576";
    QTest::newRow("output: /dev/full")
        << ""
        << "/dev/full"
        << "lanetally-cli: /dev/full: cannot open the file for writing: not a regular file";
}

// Within seconds and in bounded memory, with one line and status 1; the
// output is never a part of a file.
void BoundedReadersTest::cliPrint_memoAndOutputThatAreNoFile() {
    QFETCH(QString, memoKind);
    QFETCH(QString, output);
    QFETCH(QString, message);
    sheet::SheetModel sheet;
    sheet.SheetDate = {2003, 3, 14};
    sheet.currentGame = 1;
    const QString sheetPath = path(QStringLiteral("B0303140.dat"));
    QVERIFY(SaveSheetFile(sheet, sheetPath).ok());
    QStringList args{QStringLiteral("print"), sheetPath,
                     output.isEmpty() ? path(QStringLiteral("out.pdf")) : output};
    QString memo;
    if (!memoKind.isEmpty()) {
        memo = make(memoKind, QStringLiteral("memo.txt"), 300 * 1024 * 1024);
        args << QStringLiteral("--memo") << memo;
    }
    const CliRun r = answerOf(args);
    QCOMPARE(r.exitCode, 1);
    QCOMPARE(r.errText(), message.arg(memo) + u'\n');
    QVERIFY(!QFile::exists(path(QStringLiteral("out.pdf"))));
}

// "20\0 03" is no year 20: a NUL (or any control character) inside a number
// is a read error that names the line, in the results file and the sheet file.
void BoundedReadersTest::numberWithControlCharacter_isAReadErrorNamingTheLine() {
    results::ResultsStore store(1000);
    results::ResultRecord r;
    r.year = 2003;
    r.month = 3;
    r.day = 13;
    r.gameCount = 1;
    r.scores[0] = 150;
    store.appendRecord(r);
    for (const char bad : {'\0', '\x01', '\x1f', '\x7f'}) {
        QByteArray results = formatResultsData(store);
        QByteArray year = QByteArrayLiteral(" 20");
        year += bad;
        year += QByteArrayLiteral(" 03 ");
        results.replace(QByteArrayLiteral(" 2003 "), year);
        results::ResultsStore read(1000);
        const results::ParsedResults parsed = parseResultsData(results, read);
        QCOMPARE(parsed.problem.error, results::ResultsError::Unreadable);
        QCOMPARE(parsed.problem.line, 2);

        sheet::SheetModel sheet;
        sheet.SheetDate = {2003, 3, 14};
        sheet.currentGame = 1;
        QByteArray bytes = sheetFileBytes(sheet);
        QByteArray sheetYear = QByteArrayLiteral(" 20");
        sheetYear += bad;
        sheetYear += QByteArrayLiteral("03 ");
        bytes.replace(QByteArrayLiteral(" 2003 "), sheetYear);
        sheet::SheetModel loaded;
        const sheet::SheetFileError error = readSheetFile(bytes, sheet::MarkCodes{}, loaded);
        QCOMPARE(error.kind, sheet::SheetFileError::Kind::NotANumber);
        QCOMPARE(error.line, 1);
    }
}

void BoundedReadersTest::badValue_isShownAsShortPrintableExcerpt() {
    // A count line of 100 KB of binary.
    QByteArray binary;
    for (int i = 0; i < 100000; ++i) binary += char(i % 7 == 0 ? 0x01 : 0xE9);
    results::ResultsStore store(10);
    const results::ParsedResults parsed = parseResultsData(binary + "\r\n", store);
    QCOMPARE(parsed.problem.error, results::ResultsError::Unreadable);
    QVERIFY2(parsed.problem.detail.size() < 250, qPrintable(parsed.problem.detail));
    QVERIFY(printable(parsed.problem.detail));
    QVERIFY(parsed.problem.detail.startsWith(
        QStringLiteral("expected the entry count, found \"\\x01\\xE9\\xE9")));

    // A pin state of 100,000 letters in a sheet file.
    QFile golden(QStringLiteral(LANETALLY_FIXTURES "/sheet/B0303140.dat"));
    QVERIFY(golden.open(QIODevice::ReadOnly));
    QByteArray bytes = golden.readAll();
    const qsizetype pins = bytes.indexOf("\r\n 0 \r\n", bytes.indexOf("\r\nl\r\n"));
    QVERIFY(pins > 0);
    bytes.replace(pins + 2, 3, QByteArray(100000, 'x') + "\x82\xA0");
    sheet::SheetModel sheet;
    const sheet::SheetFileError e = readSheetFile(bytes, sheet::MarkCodes{}, sheet);
    QCOMPARE(e.kind, sheet::SheetFileError::Kind::NotANumber);
    QVERIFY2(e.message.size() < 250, qPrintable(e.message));
    QVERIFY(printable(e.message));
    QVERIFY(e.message.endsWith(QString(40, u'x') + QStringLiteral("...\"")));
}

// Lines end in CR LF, LF or CR; a last line needs no end.
void BoundedReadersTest::sheet_readsLineEndsOfEveryKind() {
    QFile golden(QStringLiteral(LANETALLY_FIXTURES "/sheet/B0303140.dat"));
    QVERIFY(golden.open(QIODevice::ReadOnly));
    const QByteArray crlf = golden.readAll();
    sheet::SheetModel expected;
    QVERIFY(readSheetFile(crlf, sheet::MarkCodes{}, expected).ok());
    for (const QByteArray& end : {QByteArray("\n"), QByteArray("\r")}) {
        QByteArray bytes = crlf;
        bytes.replace("\r\n", end);
        bytes.chop(1);
        sheet::SheetModel sheet;
        QVERIFY(readSheetFile(bytes, sheet::MarkCodes{}, sheet).ok());
        QCOMPARE(sheet.currentGame, expected.currentGame);
        for (int g = 1; g <= 2; ++g) {
            QCOMPARE(sheet.game(g).MarkCell, expected.game(g).MarkCell);
            QCOMPARE(sheet.game(g).seriesTotal, expected.game(g).seriesTotal);
        }
    }
    // Cut one line short, the error names the line after the last.
    QByteArray cut = crlf;
    cut.chop(2);
    cut = cut.left(cut.lastIndexOf("\r\n") + 2);
    sheet::SheetModel sheet;
    const sheet::SheetFileError e = readSheetFile(cut, sheet::MarkCodes{}, sheet);
    QCOMPARE(e.kind, sheet::SheetFileError::Kind::EndsEarly);
    QCOMPARE(e.line, 290);
}

void BoundedReadersTest::excerpt_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("shown");
    QTest::newRow("plain") << QByteArray("12a") << "12a";
    QTest::newRow("controls and high bytes")
        << QByteArray("a\tb\x00\xff", 5) << "a\\x09b\\x00\\xFF";
    QTest::newRow("cut") << QByteArray(41, 'z') << QString(40, u'z') + "...";
    QTest::newRow("exactly 40") << QByteArray(40, 'z') << QString(40, u'z');
}

void BoundedReadersTest::excerpt() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, shown);
    QCOMPARE(base::excerptOfBytes(std::string_view(bytes.constData(), std::size_t(bytes.size()))),
             shown);
    QCOMPARE(base::excerptOfText(QStringLiteral("ｘ\u0007") + QString(50, u'あ')),
             QStringLiteral("ｘ\\u0007") + QString(38, u'あ') + QStringLiteral("..."));
}

// Leftovers of ended saves go; files of other programs, and temporary files
// that a running process may still be writing, stay.
void BoundedReadersTest::save_removesOnlyItsOwnLeftovers() {
    const QString ended = QString::number(endedProcess());
    const QString running = QString::number(::getppid());
    const QStringList leftovers = {
        ".~Lanetall.dat." + ended + ".a1B2c3.lanetally-tmp",
        ".~Other.dat." + ended + ".zzzzzz.lanetally-tmp",
        ".~Lanetall.dat." + QString::number(::getpid()) + ".Q9q9Q9.lanetally-tmp",
    };
    const QStringList others = {
        ".~Lanetall.dat." + running + ".a1B2c3.lanetally-tmp",  // a running save's
        "Lanetall.dat.a1B2c3.tmp",
        ".~Lanetall.dat.a1B2c3.lanetally-tmp",
        ".~Lanetall.dat." + ended + ".a1B2c.lanetally-tmp",
        "x.~Lanetall.dat." + ended + ".a1B2c3.lanetally-tmp",
        ".~Lanetall.dat." + ended + ".a1B2c3.lanetally-tmp.dat",
        "Lanetall.BAK.prev0",
    };
    for (const QString& name : leftovers + others) {
        put(path(name), "x");
        QVERIFY(base::safefile::isTemporaryName(name) == leftovers.contains(name) ||
                name == others.first());
    }
    // A folder of the pattern is no file to remove.
    const QString folder = ".~Lanetall.dat." + ended + ".f0lder.lanetally-tmp";
    QVERIFY(QDir(dir_->path()).mkdir(folder));

    const QString file = path(QStringLiteral("Lanetall.dat"));
    QVERIFY(base::safefile::replaceFile(file, " 0 \r\n", path(QStringLiteral("Lanetall.BAK"))).ok);
    QVERIFY(base::safefile::replaceFile(file, " 0 \r\n", path(QStringLiteral("Lanetall.BAK"))).ok);
    QStringList expected = others;
    expected << folder << QStringLiteral("Lanetall.dat") << QStringLiteral("Lanetall.BAK");
    expected.sort();
    QStringList left =
        QDir(dir_->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    left.sort();
    QCOMPARE(left, expected);
}

QTEST_GUILESS_MAIN(BoundedReadersTest)
#include "tst_boundedreaders.moc"
