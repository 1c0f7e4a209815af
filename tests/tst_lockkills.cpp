// A kill at every system call of every operation that takes a lock, each
// followed at once by the same operation, which must go through within a
// second: a registration, the grid's write-back and the restore (the data
// folder's writer lock), `lanetally-cli import` (the same lock, from the
// command line) and the start-up's single-instance lock.
//
// A child process (this program, started with --operation) runs one
// operation with every system call it makes on the test folder watched: this
// program defines open, read, write, fsync, flock, rename, unlink, stat and
// the like, so the dynamic linker binds every caller to them, Qt included,
// as an LD_PRELOAD shim would. Told to, the child kills itself with SIGKILL
// before its k-th call. For each operation, k goes from the first call to
// the last (the child's run without a kill counts them); after every kill
// this program runs the operation itself and times it. A lock that a killed
// process left behind would make that wait (ten seconds for the data
// folder's lock) and fail, or refuse a start.

#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <array>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "app/InstanceLock.h"
#include "cli/Commands.h"
#include "results/Registration.h"
#include "results/ResultsFile.h"
#include "results/ResultsFileOps.h"
#include "results/ResultsFormat.h"
#include "ui/AnsweringDialogs.h"

namespace shim {

constexpr int kMaxFd = 4096;

struct State {
    bool armed = false;
    char root[4096] = {};  // the test folder, without a trailing slash
    std::size_t rootSize = 0;
    int killAt = -1;                     // the call to be killed before; -1: none
    int count = 0;                       // calls seen so far
    std::array<bool, kMaxFd> tracked{};  // descriptors opened in the folder
};

State& state() {
    static State s;
    return s;
}

bool inRoot(const char* path) {
    const State& s = state();
    return path && s.rootSize > 0 && std::strncmp(path, s.root, s.rootSize) == 0 &&
           (path[s.rootSize] == '/' || path[s.rootSize] == 0);
}

bool trackedFd(int fd) {
    return fd >= 0 && fd < kMaxFd && state().tracked[static_cast<std::size_t>(fd)];
}

// Before each call on the folder: counts it, and kills the process at the
// call it was told.
void observe(bool relevant) {
    State& s = state();
    if (!s.armed || !relevant) return;
    if (s.count++ == s.killAt) ::kill(::getpid(), SIGKILL);
}

void opened(int fd, bool relevant) {
    if (relevant && state().armed && fd >= 0 && fd < kMaxFd)
        state().tracked[static_cast<std::size_t>(fd)] = true;
}

template <typename T>
T real(const char* name) {
    void* f = dlsym(RTLD_NEXT, name);
    if (!f) std::abort();
    return reinterpret_cast<T>(f);
}

mode_t modeArg(int flags, va_list ap) {
    return (flags & O_CREAT) || (flags & __O_TMPFILE) == __O_TMPFILE ? va_arg(ap, mode_t) : 0;
}

void arm(const QString& root, int killAt) {
    State& s = state();
    const QByteArray r = QFile::encodeName(root);
    std::memcpy(s.root, r.constData(), static_cast<std::size_t>(r.size()));
    s.rootSize = static_cast<std::size_t>(r.size());
    s.killAt = killAt;
    s.count = 0;
    s.tracked.fill(false);
    s.armed = true;
}

int disarm() {
    state().armed = false;
    return state().count;
}

}  // namespace shim

// The calls watched: on a path in the folder, or on a descriptor opened there.
#define PATH_CALL(ret, name, params, args, relevant)             \
    ret name params noexcept {                                   \
        static const auto fn = shim::real<ret(*) params>(#name); \
        shim::observe(relevant);                                 \
        return fn args;                                          \
    }
#define FD_CALL(ret, name, params, args, fd, spec)               \
    ret name params spec {                                       \
        static const auto fn = shim::real<ret(*) params>(#name); \
        shim::observe(shim::trackedFd(fd));                      \
        return fn args;                                          \
    }
#define NOTHROW noexcept
#define THROWS

extern "C" {

static int openCommon(const char* name, int dirfd, const char* path, int flags, mode_t mode) {
    using OpenFn = int (*)(const char*, int, ...);
    using OpenAtFn = int (*)(int, const char*, int, ...);
    static const OpenFn openFn = shim::real<OpenFn>("open");
    static const OpenFn open64Fn = shim::real<OpenFn>("open64");
    static const OpenAtFn openatFn = shim::real<OpenAtFn>("openat");
    const bool relevant = shim::inRoot(path) || shim::trackedFd(dirfd);
    shim::observe(relevant);
    const int fd = dirfd == AT_FDCWD && std::strcmp(name, "openat") != 0
                       ? (std::strcmp(name, "open64") == 0 ? open64Fn : openFn)(path, flags, mode)
                       : openatFn(dirfd, path, flags, mode);
    shim::opened(fd, relevant);
    return fd;
}

int open(const char* path, int flags, ...) {
    va_list ap;
    va_start(ap, flags);
    const mode_t mode = shim::modeArg(flags, ap);
    va_end(ap);
    return openCommon("open", AT_FDCWD, path, flags, mode);
}

int open64(const char* path, int flags, ...) {
    va_list ap;
    va_start(ap, flags);
    const mode_t mode = shim::modeArg(flags, ap);
    va_end(ap);
    return openCommon("open64", AT_FDCWD, path, flags, mode);
}

int openat(int dirfd, const char* path, int flags, ...) {
    va_list ap;
    va_start(ap, flags);
    const mode_t mode = shim::modeArg(flags, ap);
    va_end(ap);
    return openCommon("openat", dirfd, path, flags, mode);
}

int creat(const char* path, mode_t mode) {
    return openCommon("open", AT_FDCWD, path, O_CREAT | O_WRONLY | O_TRUNC, mode);
}

int close(int fd) {
    static const auto fn = shim::real<int (*)(int)>("close");
    shim::observe(shim::trackedFd(fd));
    if (fd >= 0 && fd < shim::kMaxFd) shim::state().tracked[static_cast<std::size_t>(fd)] = false;
    return fn(fd);
}

FD_CALL(ssize_t, read, (int fd, void* buf, size_t n), (fd, buf, n), fd, THROWS)
FD_CALL(ssize_t, pread64, (int fd, void* buf, size_t n, off64_t o), (fd, buf, n, o), fd, THROWS)
FD_CALL(ssize_t, write, (int fd, const void* buf, size_t n), (fd, buf, n), fd, THROWS)
FD_CALL(ssize_t, pwrite64, (int fd, const void* buf, size_t n, off64_t o), (fd, buf, n, o), fd,
        THROWS)
FD_CALL(int, fsync, (int fd), (fd), fd, THROWS)
FD_CALL(int, fdatasync, (int fd), (fd), fd, THROWS)
FD_CALL(int, flock, (int fd, int op), (fd, op), fd, NOTHROW)
FD_CALL(int, ftruncate, (int fd, off_t n), (fd, n), fd, NOTHROW)
FD_CALL(int, ftruncate64, (int fd, off64_t n), (fd, n), fd, NOTHROW)
FD_CALL(int, fchmod, (int fd, mode_t m), (fd, m), fd, NOTHROW)
FD_CALL(int, fstat, (int fd, struct stat* st), (fd, st), fd, NOTHROW)
FD_CALL(int, fstat64, (int fd, struct stat64* st), (fd, st), fd, NOTHROW)

PATH_CALL(int, stat, (const char* p, struct stat* st), (p, st), shim::inRoot(p))
PATH_CALL(int, stat64, (const char* p, struct stat64* st), (p, st), shim::inRoot(p))
PATH_CALL(int, lstat, (const char* p, struct stat* st), (p, st), shim::inRoot(p))
PATH_CALL(int, lstat64, (const char* p, struct stat64* st), (p, st), shim::inRoot(p))
PATH_CALL(int, fstatat, (int d, const char* p, struct stat* st, int f), (d, p, st, f),
          shim::inRoot(p))
PATH_CALL(int, fstatat64, (int d, const char* p, struct stat64* st, int f), (d, p, st, f),
          shim::inRoot(p))
PATH_CALL(int, statx, (int d, const char* p, int f, unsigned m, struct statx* st), (d, p, f, m, st),
          shim::inRoot(p))
PATH_CALL(int, access, (const char* p, int m), (p, m), shim::inRoot(p))
PATH_CALL(int, faccessat, (int d, const char* p, int m, int f), (d, p, m, f), shim::inRoot(p))
PATH_CALL(ssize_t, readlink, (const char* p, char* b, size_t n), (p, b, n), shim::inRoot(p))
PATH_CALL(int, mkdir, (const char* p, mode_t m), (p, m), shim::inRoot(p))
PATH_CALL(int, rename, (const char* a, const char* b), (a, b), shim::inRoot(a) || shim::inRoot(b))
PATH_CALL(int, renameat, (int d, const char* a, int e, const char* b), (d, a, e, b),
          shim::inRoot(a) || shim::inRoot(b))
PATH_CALL(int, renameat2, (int d, const char* a, int e, const char* b, unsigned f), (d, a, e, b, f),
          shim::inRoot(a) || shim::inRoot(b))
PATH_CALL(int, link, (const char* a, const char* b), (a, b), shim::inRoot(a) || shim::inRoot(b))
PATH_CALL(int, linkat, (int d, const char* a, int e, const char* b, int f), (d, a, e, b, f),
          shim::inRoot(a) || shim::inRoot(b))
PATH_CALL(int, unlink, (const char* p), (p), shim::inRoot(p))
PATH_CALL(int, unlinkat, (int d, const char* p, int f), (d, p, f), shim::inRoot(p))
PATH_CALL(int, chmod, (const char* p, mode_t m), (p, m), shim::inRoot(p))

}  // extern "C"

namespace {

constexpr int kCapacity = 32767;

// Where everything lives: the data folder, the settings, the runtime folder
// of the instance lock, the inputs of the imports.
struct Folders {
    QString root;
    QString data() const { return root + QStringLiteral("/data"); }
    QString file() const { return data() + QStringLiteral("/Lanetall.dat"); }
    QString settings() const { return root + QStringLiteral("/config/Lanetally/Lanetally.ini"); }
    QString runtime() const { return root + QStringLiteral("/run"); }
    QString input(int serial) const { return root + QStringLiteral("/in/%1.csv").arg(serial); }
};

// Every operation: false, with the reason on the error output, when it did
// not go through. `serial` tells runs apart (a later date each time);
// `begin` is called where the operation proper begins.
using Begin = std::function<void()>;

bool registerSheet(const Folders& f, int serial, const Begin& begin) {
    sheet::SheetModel sheet;
    sheet.SheetDate = {2010 + serial, 1, 1};
    sheet.currentGame = 1;
    results::ResultsStore store(kCapacity);
    base::AppSettings settings;
    settings.dataDirectory = f.data();
    settings.dataFilePath = f.file();
    base::PendingChanges pending = base::PendingChanges::SheetNotRegistered;
    ui::AnsweringDialogs dialogs;
    results::Registration registration(
        results::ResultsContext{sheet, store, settings, pending}, dialogs,
        [](const results::ResultsStore&, const results::InsertRange& range) {
            return std::optional<int>(range.InsertPosition);
        });
    begin();
    const bool written = registration.RegisterSheetGames(base::ScreenKind::Sheet) ==
                         results::RegistrationOutcome::Written;
    if (!written)
        std::fprintf(stderr, "registration: %s\n", qPrintable(dialogs.shown().join(u'|')));
    return written;
}

bool writeBack(const Folders& f, int serial, const Begin& begin) {
    sheet::SheetModel sheet;
    results::ResultsStore store(kCapacity);
    if (!readResultsData(f.file(), store).problem.ok()) return false;
    store.at(0).scores[0] = serial % 300;
    base::AppSettings settings;
    settings.dataDirectory = f.data();
    settings.dataFilePath = f.file();
    base::PendingChanges pending = base::PendingChanges::GridEditsNotWritten;
    ui::AnsweringDialogs dialogs;
    results::Registration registration(
        results::ResultsContext{sheet, store, settings, pending}, dialogs,
        [](const results::ResultsStore&, const results::InsertRange&) { return std::nullopt; });
    // The grid read the file when it opened; the write-back is what follows.
    begin();
    const bool written = registration.RegisterSheetGames(base::ScreenKind::Records) ==
                         results::RegistrationOutcome::Written;
    if (!written) std::fprintf(stderr, "write-back: %s\n", qPrintable(dialogs.shown().join(u'|')));
    return written;
}

bool restore(const Folders& f, const Begin& begin) {
    sheet::SheetModel sheet;
    results::ResultsStore store(kCapacity);
    base::AppSettings settings;
    settings.dataDirectory = f.data();
    settings.dataFilePath = f.file();
    base::PendingChanges pending = base::PendingChanges::Nothing;
    ui::AnsweringDialogs dialogs(ui::Answer::Yes);
    begin();
    const bool restored =
        results::RestoreBackup(results::ResultsContext{sheet, store, settings, pending}, dialogs);
    if (!restored) std::fprintf(stderr, "restore: %s\n", qPrintable(dialogs.shown().join(u'|')));
    return restored;
}

bool import(const Folders& f, int serial, const Begin& begin) {
    QString output;
    QString errors;
    QTextStream out(&output);
    QTextStream err(&errors);
    begin();
    const int status = cli::runImportCommand({f.file(), f.input(serial)}, out, err);
    err.flush();
    if (status != 0) std::fprintf(stderr, "import: %s\n", qPrintable(errors));
    return status == 0;
}

bool startUp(const Folders& f, const Begin& begin) {
    begin();
    app::InstanceLock instance(f.settings());
    const bool started = instance.acquire();
    if (!started) std::fprintf(stderr, "start-up: already running\n");
    return started;
}

enum class Operation { Registration, WriteBack, Restore, Import, StartUp };
constexpr int kOperationCount = 5;

const char* nameOf(Operation op) {
    static const char* const names[] = {"registration", "write-back", "restore", "import",
                                        "start-up"};
    return names[static_cast<int>(op)];
}

bool runOperation(const Folders& f, Operation op, int serial, const Begin& begin) {
    switch (op) {
        case Operation::Registration:
            return registerSheet(f, serial, begin);
        case Operation::WriteBack:
            return writeBack(f, serial, begin);
        case Operation::Restore:
            return restore(f, begin);
        case Operation::Import:
            return import(f, serial, begin);
        case Operation::StartUp:
            return startUp(f, begin);
    }
    return false;
}

// The child: one operation, watched from where it begins, killed before
// call `killAt` (-1: never); says "done N" with the number of calls when it
// was not killed.
int child(const QString& root, int op, int serial, int killAt) {
    const Folders f{root};
    const bool ok =
        runOperation(f, static_cast<Operation>(op), serial, [&] { shim::arm(f.root, killAt); });
    const int calls = shim::disarm();
    if (!ok) return 3;
    std::printf("done %d\n", calls);
    std::fflush(stdout);
    return 0;
}

void put(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

}  // namespace

class LockKillsTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void killAtEveryCall_nextOperationGoesThroughAtOnce();

  private:
    // In memory: a kill leaves the page cache as it was, and the saves'
    // syncs cost nothing there.
    QTemporaryDir dir_{QFileInfo(QStringLiteral("/dev/shm")).isWritable()
                           ? QStringLiteral("/dev/shm/lanetally-lockkills-XXXXXX")
                           : QDir::tempPath() + QStringLiteral("/lanetally-lockkills-XXXXXX")};
};

void LockKillsTest::initTestCase() {
    QVERIFY(dir_.isValid());
    const Folders f{dir_.path()};
    QVERIFY(QDir().mkpath(f.data()));
    QVERIFY(QDir().mkpath(QFileInfo(f.settings()).absolutePath()));
    QVERIFY(QDir().mkpath(f.root + QStringLiteral("/in")));
    QVERIFY(QDir().mkpath(f.runtime()));
    QVERIFY(
        QFile::setPermissions(f.runtime(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    // The settings, the instance lock and the import's settings under the
    // folder, for the children and for this program alike.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(f.root + QStringLiteral("/config")));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(f.runtime()));
    put(f.settings(), "[Initial]\nDataDirectry=" + QFile::encodeName(f.data()) + "\n");
    // A results file of some size, and its backup.
    results::ResultsStore store(kCapacity);
    results::ResultRecord r;
    r.year = 2003;
    r.month = 3;
    r.day = 13;
    r.gameCount = 3;
    r.scores[0] = 150;
    r.scores[1] = 160;
    r.scores[2] = 170;
    for (int i = 0; i < 50; ++i) QVERIFY(store.appendRecord(r));
    QCOMPARE(WriteResultsFile(f.file(), store), results::ResultsError::None);
    QCOMPARE(WriteResultsFile(f.file(), store), results::ResultsError::None);
    QVERIFY(QFile::exists(results::backupPath(f.file())));
}

void LockKillsTest::killAtEveryCall_nextOperationGoesThroughAtOnce() {
    const Folders f{dir_.path()};
    int serial = 0;
    int killPoints = 0;
    int blocked = 0;
    int notKilled = 0;
    QStringList perOperation;
    QStringList problems;
    for (int o = 0; o < kOperationCount; ++o) {
        const auto op = static_cast<Operation>(o);
        int points = 0;
        // k runs until the child gets through without meeting its kill.
        for (int k = 0;; ++k) {
            ++serial;
            put(f.input(serial),
                QStringLiteral("%1-02-02,%2\n").arg(2010 + serial).arg(serial % 300).toLatin1());
            QProcess child;
            child.setProgram(QCoreApplication::applicationFilePath());
            child.setArguments({QStringLiteral("--operation"), f.root, QString::number(o),
                                QString::number(serial), QString::number(k)});
            child.setProcessChannelMode(QProcess::SeparateChannels);
            child.start();
            QVERIFY(child.waitForStarted());
            QVERIFY(child.waitForFinished(60000));
            const bool killed = child.exitStatus() == QProcess::CrashExit;
            if (!killed) {
                const QByteArray said = child.readAllStandardOutput();
                QVERIFY2(
                    child.exitCode() == 0 && said.startsWith("done "),
                    qPrintable(QStringLiteral("%1 without a kill failed: %2")
                                   .arg(QLatin1String(nameOf(op)),
                                        QString::fromLocal8Bit(child.readAllStandardError()))));
                // The calls of this run all came before k: the last kill point
                // is passed.
                if (said.mid(5).trimmed().toInt() > k) ++notKilled;
                break;
            }
            ++points;
            // At once, the same operation: through, and within a second.
            ++serial;
            put(f.input(serial),
                QStringLiteral("%1-02-02,%2\n").arg(2010 + serial).arg(serial % 300).toLatin1());
            QElapsedTimer took;
            took.start();
            const bool ok = runOperation(f, op, serial, [] {});
            const qint64 ms = took.elapsed();
            if (!ok || ms >= 1000) {
                ++blocked;
                problems << QStringLiteral("%1 killed before call %2: the next one %3 after %4 ms")
                                .arg(QLatin1String(nameOf(op)))
                                .arg(k)
                                .arg(ok ? QStringLiteral("went through") : QStringLiteral("failed"))
                                .arg(ms);
                // Whatever stood in the way goes, so that each kill point is
                // judged on its own.
                QFile::remove(f.data() + QStringLiteral("/.lanetally.lock"));
                for (const QString& n : QDir(f.runtime()).entryList(QDir::Files))
                    QFile::remove(f.runtime() + u'/' + n);
            }
            // The results file reads whole after every kill.
            results::ResultsStore store(kCapacity);
            const results::ParsedResults read = readResultsData(f.file(), store);
            QVERIFY2(read.problem.ok(), qPrintable(QStringLiteral("%1 killed before call %2: %3")
                                                       .arg(QLatin1String(nameOf(op)))
                                                       .arg(k)
                                                       .arg(read.problem.detail)));
        }
        killPoints += points;
        perOperation << QStringLiteral("%1 %2").arg(QLatin1String(nameOf(op))).arg(points);
        QVERIFY2(points > 0, nameOf(op));
    }
    qInfo("%d kill points (%s), %d follow-ups blocked or failed", killPoints,
          qPrintable(perOperation.join(QStringLiteral(", "))), blocked);
    if (!problems.isEmpty()) qWarning().noquote() << problems.join(u'\n');
    QCOMPARE(notKilled, 0);
    QCOMPARE(blocked, 0);
}

int main(int argc, char** argv) {
    if (argc == 6 && std::strcmp(argv[1], "--operation") == 0) {
        QCoreApplication app(argc, argv);
        return child(QString::fromLocal8Bit(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]),
                     std::atoi(argv[5]));
    }
    QCoreApplication app(argc, argv);
    LockKillsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_lockkills.moc"
