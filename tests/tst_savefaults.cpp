// Fault injection for the saves of every file the application writes: the
// results file (registration and write-back), its restore, the sheet file,
// the memo, the settings and the bitmap.
//
// This program defines the file system calls a save makes (open, write, fsync,
// rename, link, unlink, chmod, truncate, ...); the dynamic linker binds every
// caller in the process to these definitions, the Qt libraries included, so
// the save is watched and steered at the level of the system calls, as an
// LD_PRELOAD shim would, without a separate library. The real calls are found
// with dlsym(RTLD_NEXT).
//
// A save is first run without faults and its calls in the test folder are
// counted. Then each of those calls is made to fail in turn: once, from then on
// for calls of its kind, and from then on for every call. Throughout, before
// every call, the folder is checked as a kill at that moment would leave it:
// the file's name must always hold the old or the new content whole, and the
// backup's name its previous content or the old file. After the save: the
// outcome must say what is on disk, the backup must be intact, a rename must
// never move data that was not synced, and a later save must leave no
// temporary file behind.

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/sendfile.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <array>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <functional>
#include <optional>

#include "ResultsFixtures.h"
#include "app/SettingsStore.h"
#include "print/BitmapFile.h"
#include "print/MemoFile.h"
#include "results/ResultsFile.h"
#include "results/ResultsFormat.h"
#include "sheet/SheetFile.h"
#include "sheet/SheetModel.h"

namespace shim {

enum class Call { Open, Write, Sync, Rename, Link, Unlink, Chmod, Truncate, Copy };
constexpr int kCallKinds = 9;

const char* callName(Call c) {
    static const char* const names[] = {"open",   "write", "fsync",    "rename", "link",
                                        "unlink", "chmod", "truncate", "copy"};
    return names[static_cast<int>(c)];
}

enum class Mode { Once, KindOnwards, AllOnwards };

struct Plan {
    int failAt = -1;  // index of the first call to fail; -1: none
    Mode mode = Mode::Once;
    std::array<int, kCallKinds> err{};  // errno per kind
    bool noLinks = false;               // a file system without hard links
};

constexpr int kMaxFd = 4096;

struct State {
    bool armed = false;
    bool passThrough = false;  // the checker's own calls
    QByteArray root;           // the test folder, without a trailing slash
    QByteArray target;         // the file being saved
    Plan plan;
    int count = 0;
    bool failingAll = false;
    std::array<bool, kCallKinds> failingKind{};
    // Open descriptors in the folder: their path and whether data was
    // written since the last sync.
    std::array<QByteArray, kMaxFd> fdPath;
    std::array<bool, kMaxFd> fdDirty{};
    QSet<QByteArray> dirtyPaths;  // closed with unsynced data
    bool committed = false;       // the target's name was changed by this save
    bool renamedSinceFolderSync = false;
    QStringList log;         // "#k call path [-> path]"
    QStringList violations;  // found during the run
    std::function<QString()> crashCheck;
};

State& state() {
    static State s;
    return s;
}

bool inRoot(const char* path) {
    const State& s = state();
    if (!path || s.root.isEmpty()) return false;
    const std::size_t n = static_cast<std::size_t>(s.root.size());
    return std::strncmp(path, s.root.constData(), n) == 0 && (path[n] == '/' || path[n] == 0);
}

bool trackedFd(int fd) {
    return fd >= 0 && fd < kMaxFd && !state().fdPath[static_cast<std::size_t>(fd)].isEmpty();
}

// A descriptor named by a /proc/self/fd path (linkat of an unnamed file).
int procFd(const char* path) {
    static const char prefix[] = "/proc/self/fd/";
    if (!path || std::strncmp(path, prefix, sizeof prefix - 1) != 0) return -1;
    return std::atoi(path + sizeof prefix - 1);
}

QString shown(const char* path) {
    if (!path) return {};
    QString p = QString::fromLocal8Bit(path);
    const QString root = QString::fromLocal8Bit(state().root);
    if (p.startsWith(root)) p = p.mid(root.size() + 1);
    return p.isEmpty() ? QStringLiteral(".") : p;
}

struct Guard {
    Guard() { state().passThrough = true; }
    ~Guard() { state().passThrough = false; }
};

// Decides about one call of the save: false when it passes through
// unobserved; otherwise logs it, runs the crash check and says in *fail
// whether it is to fail.
bool observe(Call kind, bool relevant, const char* p1, const char* p2, bool* fail) {
    State& s = state();
    *fail = false;
    if (!s.armed || s.passThrough || !relevant) return false;
    Guard guard;
    const int index = s.count++;
    QString entry =
        QStringLiteral("#%1 %2 %3").arg(index).arg(QLatin1String(callName(kind)), shown(p1));
    if (p2) entry += QStringLiteral(" -> ") + shown(p2);
    s.log << entry;
    if (s.crashCheck) {
        const QString problem = s.crashCheck();
        if (!problem.isEmpty())
            s.violations << QStringLiteral("killed before %1: %2").arg(entry, problem);
    }
    const int k = static_cast<int>(kind);
    if (index == s.plan.failAt) {
        if (s.plan.mode == Mode::KindOnwards) s.failingKind[static_cast<std::size_t>(k)] = true;
        if (s.plan.mode == Mode::AllOnwards) s.failingAll = true;
        *fail = true;
    }
    if (s.failingAll || s.failingKind[static_cast<std::size_t>(k)]) *fail = true;
    if (*fail) errno = s.plan.err[static_cast<std::size_t>(k)];
    return true;
}

void markDirty(int fd) {
    if (trackedFd(fd)) state().fdDirty[static_cast<std::size_t>(fd)] = true;
}

void opened(int fd, const char* path) {
    State& s = state();
    if (fd < 0 || fd >= kMaxFd || !s.armed || s.passThrough) return;
    s.fdPath[static_cast<std::size_t>(fd)] = QByteArray(path);
    s.fdDirty[static_cast<std::size_t>(fd)] = false;
}

bool dirtyPath(const QByteArray& path) {
    const State& s = state();
    if (s.dirtyPaths.contains(path)) return true;
    for (int fd = 0; fd < kMaxFd; ++fd)
        if (s.fdPath[static_cast<std::size_t>(fd)] == path &&
            s.fdDirty[static_cast<std::size_t>(fd)])
            return true;
    return false;
}

// A name change that succeeded: unsynced data must not be moved into a name
// that is to survive, and the folder needs syncing again.
void renamed(const char* from, const char* to) {
    State& s = state();
    Guard guard;
    QByteArray source(from);
    const int fd = procFd(from);
    bool dirty = false;
    if (fd >= 0 && fd < kMaxFd) {
        dirty = s.fdDirty[static_cast<std::size_t>(fd)];
        source = s.fdPath[static_cast<std::size_t>(fd)];
    } else {
        dirty = dirtyPath(source);
    }
    if (dirty)
        s.violations << QStringLiteral("%1 -> %2 moves data that was never synced")
                            .arg(shown(from), shown(to));
    s.dirtyPaths.remove(source);
    if (QByteArray(to) == s.target) s.committed = true;
    s.renamedSinceFolderSync = true;
}

template <typename T>
T real(const char* name) {
    void* f = dlsym(RTLD_NEXT, name);
    if (!f) std::abort();
    return reinterpret_cast<T>(f);
}

int openCommon(const char* name, int dirfd, const char* path, int flags, mode_t mode) {
    using OpenFn = int (*)(const char*, int, ...);
    using OpenAtFn = int (*)(int, const char*, int, ...);
    const bool relevant = inRoot(path) || (dirfd != AT_FDCWD && trackedFd(dirfd));
    bool fail = false;
    if (observe(Call::Open, relevant, path, nullptr, &fail) && fail) return -1;
    int fd;
    if (dirfd == AT_FDCWD && std::strncmp(name, "openat", 6) != 0) {
        static const OpenFn openFn = real<OpenFn>("open");
        static const OpenFn open64Fn = real<OpenFn>("open64");
        fd = (std::strcmp(name, "open64") == 0 ? open64Fn : openFn)(path, flags, mode);
    } else {
        static const OpenAtFn openatFn = real<OpenAtFn>("openat");
        fd = openatFn(dirfd, path, flags, mode);
    }
    if (relevant && fd >= 0) {
        opened(fd, path);
        if ((flags & O_TRUNC) && (flags & O_ACCMODE) != O_RDONLY) markDirty(fd);
    }
    return fd;
}

mode_t modeArg(int flags, va_list ap) {
    return (flags & O_CREAT) || (flags & __O_TMPFILE) == __O_TMPFILE ? va_arg(ap, mode_t) : 0;
}

// Arms the shim for one save in `root`.
void arm(const QString& root, const QString& target, const Plan& plan,
         std::function<QString()> crashCheck) {
    State& s = state();
    s = State{};
    s.root = QFile::encodeName(root);
    s.target = QFile::encodeName(target);
    s.plan = plan;
    s.crashCheck = std::move(crashCheck);
    s.armed = true;
}

void disarm() {
    state().armed = false;
}

}  // namespace shim

using shim::Call;

extern "C" {

int open(const char* path, int flags, ...) {
    va_list ap;
    va_start(ap, flags);
    const mode_t mode = shim::modeArg(flags, ap);
    va_end(ap);
    return shim::openCommon("open", AT_FDCWD, path, flags, mode);
}

int open64(const char* path, int flags, ...) {
    va_list ap;
    va_start(ap, flags);
    const mode_t mode = shim::modeArg(flags, ap);
    va_end(ap);
    return shim::openCommon("open64", AT_FDCWD, path, flags, mode);
}

int openat(int dirfd, const char* path, int flags, ...) {
    va_list ap;
    va_start(ap, flags);
    const mode_t mode = shim::modeArg(flags, ap);
    va_end(ap);
    return shim::openCommon("openat", dirfd, path, flags, mode);
}

int creat(const char* path, mode_t mode) {
    return shim::openCommon("open", AT_FDCWD, path, O_CREAT | O_WRONLY | O_TRUNC, mode);
}

ssize_t write(int fd, const void* buf, size_t n) {
    static const auto fn = shim::real<ssize_t (*)(int, const void*, size_t)>("write");
    bool fail = false;
    if (shim::observe(Call::Write, shim::trackedFd(fd), nullptr, nullptr, &fail) && fail) return -1;
    const ssize_t r = fn(fd, buf, n);
    if (r > 0) shim::markDirty(fd);
    return r;
}

ssize_t pwrite64(int fd, const void* buf, size_t n, off64_t offset) {
    static const auto fn = shim::real<ssize_t (*)(int, const void*, size_t, off64_t)>("pwrite64");
    bool fail = false;
    if (shim::observe(Call::Write, shim::trackedFd(fd), nullptr, nullptr, &fail) && fail) return -1;
    const ssize_t r = fn(fd, buf, n, offset);
    if (r > 0) shim::markDirty(fd);
    return r;
}

static int syncCommon(const char* name, int fd) {
    using Fn = int (*)(int);
    static const Fn fsyncFn = shim::real<Fn>("fsync");
    static const Fn fdatasyncFn = shim::real<Fn>("fdatasync");
    bool fail = false;
    if (shim::observe(Call::Sync, shim::trackedFd(fd), nullptr, nullptr, &fail) && fail) return -1;
    const int r = (std::strcmp(name, "fsync") == 0 ? fsyncFn : fdatasyncFn)(fd);
    shim::State& s = shim::state();
    if (r == 0 && shim::trackedFd(fd)) {
        s.fdDirty[static_cast<std::size_t>(fd)] = false;
        if (s.fdPath[static_cast<std::size_t>(fd)] == s.root) s.renamedSinceFolderSync = false;
    }
    return r;
}

int fsync(int fd) {
    return syncCommon("fsync", fd);
}

int fdatasync(int fd) {
    return syncCommon("fdatasync", fd);
}

int close(int fd) {
    static const auto fn = shim::real<int (*)(int)>("close");
    shim::State& s = shim::state();
    if (shim::trackedFd(fd)) {
        const std::size_t i = static_cast<std::size_t>(fd);
        if (s.fdDirty[i]) s.dirtyPaths.insert(s.fdPath[i]);
        s.fdPath[i].clear();
        s.fdDirty[i] = false;
    }
    return fn(fd);
}

int rename(const char* from, const char* to) noexcept {
    static const auto fn = shim::real<int (*)(const char*, const char*)>("rename");
    bool fail = false;
    if (shim::observe(Call::Rename, shim::inRoot(from) || shim::inRoot(to), from, to, &fail)) {
        if (fail) return -1;
        const int r = fn(from, to);
        if (r == 0) shim::renamed(from, to);
        return r;
    }
    return fn(from, to);
}

int renameat(int fromfd, const char* from, int tofd, const char* to) noexcept {
    static const auto fn = shim::real<int (*)(int, const char*, int, const char*)>("renameat");
    bool fail = false;
    if (shim::observe(Call::Rename, shim::inRoot(from) || shim::inRoot(to), from, to, &fail)) {
        if (fail) return -1;
        const int r = fn(fromfd, from, tofd, to);
        if (r == 0) shim::renamed(from, to);
        return r;
    }
    return fn(fromfd, from, tofd, to);
}

int renameat2(int fromfd, const char* from, int tofd, const char* to, unsigned flags) noexcept {
    static const auto fn =
        shim::real<int (*)(int, const char*, int, const char*, unsigned)>("renameat2");
    bool fail = false;
    if (shim::observe(Call::Rename, shim::inRoot(from) || shim::inRoot(to), from, to, &fail)) {
        if (fail) return -1;
        const int r = fn(fromfd, from, tofd, to, flags);
        if (r == 0) shim::renamed(from, to);
        return r;
    }
    return fn(fromfd, from, tofd, to, flags);
}

// A file system without hard links refuses every one, fault or none.
static bool linkRefused(const char* from, const char* to) {
    const shim::State& s = shim::state();
    if (!s.armed || s.passThrough || !s.plan.noLinks || !(shim::inRoot(from) || shim::inRoot(to)))
        return false;
    errno = EPERM;
    return true;
}

int link(const char* from, const char* to) noexcept {
    static const auto fn = shim::real<int (*)(const char*, const char*)>("link");
    if (linkRefused(from, to)) return -1;
    bool fail = false;
    if (shim::observe(Call::Link, shim::inRoot(from) || shim::inRoot(to), from, to, &fail)) {
        if (fail) return -1;
        const int r = fn(from, to);
        if (r == 0 && QByteArray(to) == shim::state().target) shim::state().committed = true;
        if (r == 0) shim::state().renamedSinceFolderSync = true;
        return r;
    }
    return fn(from, to);
}

int linkat(int fromfd, const char* from, int tofd, const char* to, int flags) noexcept {
    static const auto fn = shim::real<int (*)(int, const char*, int, const char*, int)>("linkat");
    if (linkRefused(from, to)) return -1;
    bool fail = false;
    if (shim::observe(Call::Link, shim::inRoot(from) || shim::inRoot(to), from, to, &fail)) {
        if (fail) return -1;
        const int r = fn(fromfd, from, tofd, to, flags);
        // Giving an unnamed temporary file its name is a rename in effect.
        if (r == 0) shim::renamed(from, to);
        return r;
    }
    return fn(fromfd, from, tofd, to, flags);
}

int unlink(const char* path) noexcept {
    static const auto fn = shim::real<int (*)(const char*)>("unlink");
    bool fail = false;
    if (shim::observe(Call::Unlink, shim::inRoot(path), path, nullptr, &fail) && fail) return -1;
    return fn(path);
}

int unlinkat(int dirfd, const char* path, int flags) noexcept {
    static const auto fn = shim::real<int (*)(int, const char*, int)>("unlinkat");
    bool fail = false;
    const bool relevant = shim::inRoot(path) || (dirfd != AT_FDCWD && shim::trackedFd(dirfd));
    if (shim::observe(Call::Unlink, relevant, path, nullptr, &fail) && fail) return -1;
    return fn(dirfd, path, flags);
}

int chmod(const char* path, mode_t mode) noexcept {
    static const auto fn = shim::real<int (*)(const char*, mode_t)>("chmod");
    bool fail = false;
    if (shim::observe(Call::Chmod, shim::inRoot(path), path, nullptr, &fail) && fail) return -1;
    return fn(path, mode);
}

int fchmod(int fd, mode_t mode) noexcept {
    static const auto fn = shim::real<int (*)(int, mode_t)>("fchmod");
    bool fail = false;
    if (shim::observe(Call::Chmod, shim::trackedFd(fd), nullptr, nullptr, &fail) && fail) return -1;
    return fn(fd, mode);
}

int fchmodat(int dirfd, const char* path, mode_t mode, int flags) noexcept {
    static const auto fn = shim::real<int (*)(int, const char*, mode_t, int)>("fchmodat");
    bool fail = false;
    const bool relevant = shim::inRoot(path) || (dirfd != AT_FDCWD && shim::trackedFd(dirfd));
    if (shim::observe(Call::Chmod, relevant, path, nullptr, &fail) && fail) return -1;
    return fn(dirfd, path, mode, flags);
}

int ftruncate(int fd, off_t length) noexcept {
    static const auto fn = shim::real<int (*)(int, off_t)>("ftruncate");
    bool fail = false;
    if (shim::observe(Call::Truncate, shim::trackedFd(fd), nullptr, nullptr, &fail) && fail)
        return -1;
    shim::markDirty(fd);
    return fn(fd, length);
}

int ftruncate64(int fd, off64_t length) noexcept {
    static const auto fn = shim::real<int (*)(int, off64_t)>("ftruncate64");
    bool fail = false;
    if (shim::observe(Call::Truncate, shim::trackedFd(fd), nullptr, nullptr, &fail) && fail)
        return -1;
    shim::markDirty(fd);
    return fn(fd, length);
}

ssize_t sendfile(int out, int in, off_t* offset, size_t count) noexcept {
    static const auto fn = shim::real<ssize_t (*)(int, int, off_t*, size_t)>("sendfile");
    bool fail = false;
    if (shim::observe(Call::Copy, shim::trackedFd(out), nullptr, nullptr, &fail) && fail) return -1;
    const ssize_t r = fn(out, in, offset, count);
    if (r > 0) shim::markDirty(out);
    return r;
}

ssize_t copy_file_range(int in, off64_t* inOffset, int out, off64_t* outOffset, size_t count,
                        unsigned flags) {
    static const auto fn =
        shim::real<ssize_t (*)(int, off64_t*, int, off64_t*, size_t, unsigned)>("copy_file_range");
    bool fail = false;
    if (shim::observe(Call::Copy, shim::trackedFd(out), nullptr, nullptr, &fail) && fail) return -1;
    const ssize_t r = fn(in, inOffset, out, outOffset, count, flags);
    if (r > 0) shim::markDirty(out);
    return r;
}

}  // extern "C"

namespace {

using Bytes = std::optional<QByteArray>;  // nullopt: no such file

Bytes contentsOf(const QString& path) {
    shim::Guard guard;
    QFile f(path);
    if (!f.exists()) return std::nullopt;
    if (!f.open(QIODevice::ReadOnly)) return QByteArrayLiteral("<unreadable>");
    return f.readAll();
}

QString describe(const Bytes& b, const QHash<QByteArray, QString>& names) {
    if (!b) return QStringLiteral("missing");
    return names.value(*b, QStringLiteral("%1 bytes of something else").arg(b->size()));
}

void put(const QString& path, const QByteArray& bytes, mode_t mode) {
    shim::Guard guard;
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    f.close();
    ::chmod(QFile::encodeName(path).constData(), mode);
}

mode_t modeOf(const QString& path) {
    shim::Guard guard;
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) return 0;
    return st.st_mode & 07777;
}

QStringList namesIn(const QString& folder) {
    shim::Guard guard;
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

// One kind of save: what the folder holds before, what the save writes, and
// what the backup must hold after it.
struct Case {
    QString fileName;      // the file saved
    QString backupName;    // its backup; empty when the save keeps none
    Bytes fileBefore;      // nullopt: no file yet
    Bytes backupBefore;    // nullopt: no backup yet
    QByteArray fileAfter;  // what a successful save puts in the file
    Bytes backupAfter;     // what a successful save leaves in the backup
    mode_t mode = 0640;    // the old file's permissions
    std::function<bool(const QString& path)> save;
    // The save keeps the file as it was as a generation in the folder of
    // earlier states (the results file's).
    bool history = false;
};

// A generation that stood before the save: no save, whatever fails, may
// change or remove it.
const QString kHistoryFolder = QStringLiteral("Lanetall.history");
const QString kEarlierGeneration = QStringLiteral("20000101-000000-000.dat");
const QByteArray kEarlierGenerationBytes = QByteArrayLiteral(" 0 \r\n");

bool isGenerationName(const QString& name) {
    static const QRegularExpression pattern(QStringLiteral("^\\d{8}-\\d{6}-\\d{3}\\.dat$"));
    return pattern.match(name).hasMatch();
}

struct Runner {
    QString folder;
    const Case& c;
    QHash<QByteArray, QString> names;

    QString file() const { return folder + u'/' + c.fileName; }
    QString backup() const {
        return c.backupName.isEmpty() ? QString() : folder + u'/' + c.backupName;
    }

    QString historyFolder() const { return folder + u'/' + kHistoryFolder; }

    void setUp() const {
        shim::Guard guard;
        for (const QString& n : namesIn(folder)) QFile::remove(folder + u'/' + n);
        if (c.fileBefore) put(file(), *c.fileBefore, c.mode);
        if (c.backupBefore) put(backup(), *c.backupBefore, 0600);
        if (c.history) {
            QDir(historyFolder()).removeRecursively();
            QDir(folder).mkdir(kHistoryFolder);
            put(historyFolder() + u'/' + kEarlierGeneration, kEarlierGenerationBytes, 0600);
        }
    }

    // The earlier states as a kill would leave them: the one that stood is
    // there as it was, and any other holds the file as it was before the
    // save, whole.
    QString historyCheck() const {
        if (!c.history) return {};
        shim::Guard guard;
        bool earlier = false;
        for (const QString& n : namesIn(historyFolder())) {
            if (!isGenerationName(n)) continue;
            const Bytes held = contentsOf(historyFolder() + u'/' + n);
            if (n == kEarlierGeneration) {
                if (held != Bytes(kEarlierGenerationBytes))
                    return QStringLiteral("the earlier state holds %1").arg(describe(held, names));
                earlier = true;
            } else if (!c.fileBefore || held != c.fileBefore) {
                return QStringLiteral("the state %1 holds %2").arg(n, describe(held, names));
            }
        }
        return earlier ? QString() : QStringLiteral("the earlier state was removed");
    }

    // The folder as a kill at this moment would leave it.
    QString crashCheck() const {
        if (const QString states = historyCheck(); !states.isEmpty()) return states;
        const Bytes f = contentsOf(file());
        if (f != c.fileBefore && f != Bytes(c.fileAfter))
            return QStringLiteral("the file holds %1").arg(describe(f, names));
        if (!backup().isEmpty()) {
            const Bytes b = contentsOf(backup());
            const bool asBefore = b == c.backupBefore;
            const bool theOldFile = c.fileBefore && b == c.fileBefore;
            if (!asBefore && !theOldFile)
                return QStringLiteral("the backup holds %1").arg(describe(b, names));
            // Until the new file is in place the backup keeps the generation
            // before the file; else a kill here loses it at the next save.
            if (f == c.fileBefore && f != Bytes(c.fileAfter) && !asBefore)
                return QStringLiteral("the backup lost its generation before the new file");
        }
        return {};
    }

    // One save under `plan`; the problems found, empty when none.
    QStringList run(const shim::Plan& plan, int* calls = nullptr) const {
        setUp();
        shim::arm(folder, file(), plan, [this] { return crashCheck(); });
        const bool ok = c.save(file());
        shim::disarm();
        shim::State& s = shim::state();
        if (calls) *calls = s.count;
        QStringList problems = s.violations;
        if (const QString end = crashCheck(); !end.isEmpty()) problems << end;
        const Bytes f = contentsOf(file());
        const Bytes b = backup().isEmpty() ? Bytes() : contentsOf(backup());
        if (ok) {
            if (f != Bytes(c.fileAfter))
                problems << QStringLiteral("reported saved, but the file holds %1")
                                .arg(describe(f, names));
            if (!backup().isEmpty() && b != c.backupAfter)
                problems << QStringLiteral("reported saved, but the backup holds %1")
                                .arg(describe(b, names));
            const mode_t want = c.fileBefore ? c.mode : mode_t(0644);
            if (modeOf(file()) != want)
                problems << QStringLiteral("reported saved, but the file's mode is %1, not %2")
                                .arg(modeOf(file()), 0, 8)
                                .arg(want, 0, 8);
            if (s.renamedSinceFolderSync)
                problems << QStringLiteral("reported saved before the folder was synced");
        } else {
            // A failure leaves the file as it was, unless the new file had
            // already taken its name (only syncing the folder can fail then).
            if (f != c.fileBefore && !(s.committed && f == Bytes(c.fileAfter)))
                problems << QStringLiteral("reported failed, but the file holds %1")
                                .arg(describe(f, names));
            if (!backup().isEmpty()) {
                // As it was; or, when the failure hit after the new file took
                // its name, as a successful save leaves it; or, when the calls
                // that would undo the backup failed too, the old file.
                const bool asBefore = b == c.backupBefore;
                const bool asSaved = s.committed && f == Bytes(c.fileAfter) && b == c.backupAfter;
                const bool onwards = plan.mode != shim::Mode::Once;
                if (!asBefore && !asSaved && !(onwards && c.fileBefore && b == c.fileBefore))
                    problems << QStringLiteral("reported failed, but the backup holds %1")
                                    .arg(describe(b, names));
            }
        }
        if (!problems.isEmpty()) problems.prepend(s.log.join(QStringLiteral("; ")));
        return problems;
    }

    // After any run: a save without faults succeeds and leaves nothing but
    // the file and its backup.
    QStringList cleanUpAfter() const {
        const bool hadFile = contentsOf(file()).has_value();
        const bool hadBackup = !backup().isEmpty() && contentsOf(backup()).has_value();
        shim::arm(folder, file(), shim::Plan{}, {});
        const bool ok = c.save(file());
        shim::disarm();
        QStringList problems;
        if (!ok) problems << QStringLiteral("a later save without faults failed");
        QStringList expected{c.fileName};
        if (!backup().isEmpty() && (hadBackup || hadFile)) expected << c.backupName;
        expected.sort();
        const QStringList left = namesIn(folder);
        if (left != expected)
            problems << QStringLiteral("after a later save the folder holds %1")
                            .arg(left.join(QStringLiteral(", ")));
        if (c.history) {
            for (const QString& n : namesIn(historyFolder()))
                if (!isGenerationName(n))
                    problems << QStringLiteral(
                                    "after a later save the earlier states' folder "
                                    "holds %1")
                                    .arg(n);
        }
        return problems;
    }
};

struct ErrnoSet {
    const char* name;
    std::array<int, shim::kCallKinds> err;
};

// Order: open, write, fsync, rename, link, unlink, chmod, truncate, copy.
const ErrnoSet kErrnoSets[] = {
    {"EIO", {EIO, EIO, EIO, EIO, EIO, EIO, EIO, EIO, EIO}},
    {"ENOSPC", {ENOSPC, ENOSPC, ENOSPC, ENOSPC, ENOSPC, ENOSPC, ENOSPC, ENOSPC, ENOSPC}},
    {"EACCES", {EACCES, EACCES, EACCES, EACCES, EACCES, EACCES, EACCES, EACCES, EACCES}},
    {"refused", {EACCES, ENOSPC, ENOSPC, EXDEV, EPERM, EACCES, EPERM, EPERM, EXDEV}},
};

const char* modeName(shim::Mode m) {
    switch (m) {
        case shim::Mode::Once:
            return "once";
        case shim::Mode::KindOnwards:
            return "kind onwards";
        case shim::Mode::AllOnwards:
            return "all onwards";
    }
    return "";
}

const QByteArray kOldResults = QByteArrayLiteral(
    " 1 \r\n 2003 \r\n 1 \r\n 5 \r\n 1 \r\n 120 \r\n\\\r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n"
    " 0 \r\n 0 \r\n 0 \r\n 0 \r\n&\r\n");
const QByteArray kOldBackup = QByteArrayLiteral(" 0 \r\n");

QByteArray newResults() {
    return formatResultsData(storeOf({{2003, 1, 5, {120}}, {2003, 3, 13, {150, 200}}}));
}

bool saveResults(const QString& path) {
    return WriteResultsFile(path, storeOf({{2003, 1, 5, {120}}, {2003, 3, 13, {150, 200}}})) ==
           results::ResultsError::None;
}

sheet::SheetModel twoGames() {
    sheet::SheetModel sheet;
    sheet.SheetDate = {2003, 3, 14};
    sheet.sheetCenter = QStringLiteral("ABC");
    sheet.currentGame = 2;
    for (int g = 1; g <= 2; ++g)
        for (int i = 0; i < 21; i += 2) sheet.game(g).MarkCell[static_cast<size_t>(i)] = "l";
    return sheet;
}

}  // namespace

Q_DECLARE_METATYPE(Case)

class SaveFaultsTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void everyFailingCall_leavesAWholeFile_data();
    void everyFailingCall_leavesAWholeFile();
    void summary();

  private:
    // The saves sync every file; in memory that costs nothing.
    QTemporaryDir dir_{QFileInfo(QStringLiteral("/dev/shm")).isWritable()
                           ? QStringLiteral("/dev/shm/lanetally-faults-XXXXXX")
                           : QDir::tempPath() + QStringLiteral("/lanetally-faults-XXXXXX")};
    int casesTried_ = 0;
    int casesWrong_ = 0;
};

void SaveFaultsTest::initTestCase() {
    ::umask(022);
    QVERIFY(dir_.isValid());
}

void SaveFaultsTest::everyFailingCall_leavesAWholeFile_data() {
    QTest::addColumn<Case>("c");
    const auto results = [](Bytes file, Bytes backup) {
        Case c;
        c.fileName = QStringLiteral("Lanetall.dat");
        c.backupName = QStringLiteral("Lanetall.BAK");
        c.fileBefore = file;
        c.backupBefore = backup;
        c.fileAfter = newResults();
        // A new file keeps the backup that is there.
        c.backupAfter = file ? file : backup;
        c.save = saveResults;
        c.history = true;
        return c;
    };
    QTest::newRow("results: file and backup") << results(kOldResults, kOldBackup);
    QTest::newRow("results: file, no backup") << results(kOldResults, std::nullopt);
    QTest::newRow("results: backup, no file") << results(std::nullopt, kOldBackup);
    QTest::newRow("results: new file") << results(std::nullopt, std::nullopt);

    Case restore;
    restore.fileName = QStringLiteral("Lanetall.dat");
    restore.backupName = QStringLiteral("Lanetall.BAK");
    restore.fileBefore = kOldResults;
    restore.backupBefore = newResults();
    restore.fileAfter = newResults();
    restore.backupAfter = newResults();
    restore.save = [](const QString& path) {
        return results::restoreResultsBackup(path) == results::ResultsError::None;
    };
    restore.history = true;
    QTest::newRow("restore from backup") << restore;

    const auto sheet = [](Bytes file) {
        Case c;
        c.fileName = QStringLiteral("B0303140.dat");
        c.fileBefore = file;
        c.fileAfter = sheetFileBytes(twoGames());
        // Saved with nothing left undone: a warning (the folder sync) is
        // told apart from a save that went all the way.
        c.save = [](const QString& path) {
            const sheet::SheetFileError saved = SaveSheetFile(twoGames(), path);
            return saved.ok() && saved.message.isEmpty();
        };
        return c;
    };
    QTest::newRow("sheet: over a file") << sheet(QByteArrayLiteral("an older sheet\r\n"));
    QTest::newRow("sheet: new file") << sheet(std::nullopt);

    const auto memo = [](Bytes file) {
        Case c;
        c.fileName = QStringLiteral("M0303140.txt");
        c.fileBefore = file;
        c.fileAfter = QByteArrayLiteral("A\r\nB\r\n");
        c.save = [](const QString& path) {
            QString warning;
            return print::writeMemoFile(path, QStringLiteral("A\r\nB"), &warning) &&
                   warning.isEmpty();
        };
        return c;
    };
    QTest::newRow("memo: over a file") << memo(QByteArrayLiteral("an older memo\r\n"));
    QTest::newRow("memo: new file") << memo(std::nullopt);

    const auto settings = [](Bytes file) {
        const auto change = [](const QString& path) {
            app::SettingsStore store(path);
            return store.write(QStringLiteral("MaxData"), QStringLiteral("500")) &&
                   store.lastError().isEmpty();
        };
        Case c;
        c.fileName = QStringLiteral("Lanetally.ini");
        c.fileBefore = file;
        // What the save writes, found by saving once where nothing fails.
        QTemporaryDir scratch;
        const QString path = scratch.filePath(c.fileName);
        if (file) put(path, *file, 0644);
        if (!change(path)) qFatal("cannot save the settings in %s", qPrintable(path));
        c.fileAfter = *contentsOf(path);
        c.save = change;
        return c;
    };
    QTest::newRow("settings: over a file") << settings(QByteArrayLiteral(
        "[Initial]\nDataDirectry=/home/bowler/Lanetly\nCenter_Name=ABC\nMaxData=1000\n"));
    QTest::newRow("settings: new file") << settings(std::nullopt);

    const auto bitmap = [](Bytes file) {
        Case c;
        c.fileName = QStringLiteral("graph.bmp");
        c.fileBefore = file;
        const auto picture = [] {
            QImage image(8, 4, QImage::Format_RGB32);
            image.fill(Qt::blue);
            return image;
        };
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        picture().save(&buffer, "BMP");
        c.fileAfter = bytes;
        c.save = [picture](const QString& path) {
            return print::saveBitmapFile(path, picture()).ok;
        };
        return c;
    };
    QTest::newRow("bitmap: over a file") << bitmap(QByteArrayLiteral("an older picture"));
    QTest::newRow("bitmap: new file") << bitmap(std::nullopt);
}

void SaveFaultsTest::everyFailingCall_leavesAWholeFile() {
    QFETCH(Case, c);
    Runner runner{dir_.path(), c, {}};
    if (c.fileBefore) runner.names.insert(*c.fileBefore, QStringLiteral("the old file"));
    if (c.backupBefore) runner.names.insert(*c.backupBefore, QStringLiteral("the old backup"));
    runner.names.insert(c.fileAfter, QStringLiteral("the new file"));

    QStringList failures;
    for (const bool noLinks : {false, true}) {
        const QString where = noLinks ? QStringLiteral(" without hard links") : QString();
        shim::Plan none;
        none.noLinks = noLinks;
        int calls = 0;
        const QStringList clean = runner.run(none, &calls);
        if (!clean.isEmpty())
            failures << QStringLiteral("without faults%1: ").arg(where) + clean.join(u'\n');
        QVERIFY2(calls > 0, "the save made no call in its folder");

        for (const ErrnoSet& errs : kErrnoSets) {
            for (shim::Mode mode :
                 {shim::Mode::Once, shim::Mode::KindOnwards, shim::Mode::AllOnwards}) {
                for (int k = 0; k < calls; ++k) {
                    shim::Plan plan = none;
                    plan.failAt = k;
                    plan.mode = mode;
                    plan.err = errs.err;
                    QStringList problems = runner.run(plan);
                    problems << runner.cleanUpAfter();
                    ++casesTried_;
                    if (!problems.isEmpty())
                        failures << QStringLiteral("call #%1 failing %2 (%3)%4:\n  ")
                                            .arg(k)
                                            .arg(QLatin1String(modeName(mode)),
                                                 QLatin1String(errs.name), where) +
                                        problems.join(QStringLiteral("\n  "));
                }
            }
        }
    }
    casesWrong_ += static_cast<int>(failures.size());
    if (!failures.isEmpty()) {
        qWarning().noquote() << failures.size() << "fault cases went wrong; the first ones:\n"
                             << failures.mid(0, 6).join(u'\n');
    }
    QVERIFY2(failures.isEmpty(), "a save lost or misreported data (see the warning above)");
}

void SaveFaultsTest::summary() {
    // Every case that went wrong failed the test above: what is told here is
    // what the cases that ran came to.
    qInfo(
        "%d fault cases tried, %d went wrong (data lost, a false report or a temporary file "
        "left behind)",
        casesTried_, casesWrong_);
}

QTEST_GUILESS_MAIN(SaveFaultsTest)
#include "tst_savefaults.moc"
