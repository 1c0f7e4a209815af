// Two writers at once: two child processes (this program, started with
// --writer) register entry after entry into the same results file through
// the application's registration, each reporting every registration that
// was written. Afterwards every reported registration must be in the file,
// once, and the file must hold nothing else.

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <cstdio>
#include <cstring>

#include "base/FolderLock.h"
#include "results/InsertChoice.h"
#include "results/Registration.h"
#include "results/ResultsFile.h"
#include "results/ResultsFormat.h"
#include "ui/AnsweringDialogs.h"

namespace {

constexpr int kCapacity = 32767;

int registrationsEach() {
    const int n = qEnvironmentVariableIntValue("LANETALLY_WRITES");
    return n > 0 ? n : 300;
}

// The child: `count` registrations of writer `id`, each under a date of its
// own (year 2000 + k, month id), so that the entries tell who wrote them.
int writer(const QString& file, int id, int count) {
    sheet::SheetModel sheet;
    results::ResultsStore store(kCapacity);
    base::AppSettings settings;
    settings.dataDirectory = QFileInfo(file).absolutePath();
    settings.dataFilePath = file;
    base::PendingChanges pending = base::PendingChanges::Nothing;
    ui::AnsweringDialogs dialogs;
    // An earlier date than the last entry's goes where the chooser is
    // opened: its first listed row.
    results::Registration registration(
        results::ResultsContext{sheet, store, settings, pending}, dialogs,
        [](const results::ResultsStore&, const results::InsertRange& range) {
            return std::optional<int>(range.InsertPosition);
        });
    for (int k = 0; k < count; ++k) {
        sheet.SheetDate = {2000 + k, id, 1};
        sheet.currentGame = 1;
        pending = base::PendingChanges::SheetNotRegistered;
        const results::RegistrationOutcome outcome =
            registration.RegisterSheetGames(base::ScreenKind::Sheet);
        // Anything but the confirmation is said on the error output, so that
        // the parent can show it.
        for (const QString& text : dialogs.takeShown()) {
            if (text != results::registrationmsg::kConfirmAppend)
                std::fprintf(stderr, "message: %s\n", qPrintable(text));
        }
        if (outcome == results::RegistrationOutcome::Written) {
            std::printf("done %d\n", k);
            std::fflush(stdout);
        } else {
            std::fprintf(stderr, "registration %d not written\n", k);
        }
    }
    return 0;
}

}  // namespace

class TwoWritersTest : public QObject {
    Q_OBJECT
  private slots:
    void twoProgramsRegistering_everyWrittenEntryIsInTheFile();
};

void TwoWritersTest::twoProgramsRegistering_everyWrittenEntryIsInTheFile() {
    QTemporaryDir dir(QFileInfo(QStringLiteral("/dev/shm")).isWritable()
                          ? QStringLiteral("/dev/shm/lanetally-writers-XXXXXX")
                          : QDir::tempPath() + QStringLiteral("/lanetally-writers-XXXXXX"));
    QVERIFY(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("Lanetall.dat"));
    QCOMPARE(WriteResultsFile(file, results::ResultsStore(kCapacity)), results::ResultsError::None);

    const int count = registrationsEach();
    QProcess writers[2];
    for (int id = 1; id <= 2; ++id) {
        QProcess& p = writers[id - 1];
        p.setProgram(QCoreApplication::applicationFilePath());
        p.setArguments(
            {QStringLiteral("--writer"), file, QString::number(id), QString::number(count)});
        p.start();
        QVERIFY(p.waitForStarted());
    }
    QSet<QPair<int, int>> reported;  // (writer, k)
    for (int id = 1; id <= 2; ++id) {
        QProcess& p = writers[id - 1];
        QVERIFY(p.waitForFinished(300000));
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 0);
        const QByteArray errors = p.readAllStandardError();
        QVERIFY2(errors.isEmpty(), errors.constData());
        for (const QByteArray& line : p.readAllStandardOutput().split('\n'))
            if (line.startsWith("done ")) reported.insert({id, line.mid(5).toInt()});
    }

    results::ResultsStore store(kCapacity);
    const results::ParsedResults read = readResultsData(file, store);
    QVERIFY2(read.problem.ok(), qPrintable(read.problem.detail));
    QSet<QPair<int, int>> held;
    for (int i = 0; i < store.RecordCount; ++i) {
        const results::ResultRecord& r = store.at(i);
        const QPair<int, int> key{r.month, r.year - 2000};
        QVERIFY2(!held.contains(key), "an entry is in the file twice");
        held.insert(key);
    }
    const QSet<QPair<int, int>> lost = reported - held;
    qInfo("%d registrations by two programs at once, %d reported written, %d in the file, %d lost",
          2 * count, int(reported.size()), int(store.RecordCount), int(lost.size()));
    QCOMPARE(reported.size(), 2 * count);
    QCOMPARE(lost.size(), 0);
    QCOMPARE(held, reported);
    // The lock is gone with its holders.
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral(".lanetally.lock"))));
}

int main(int argc, char** argv) {
    if (argc == 5 && std::strcmp(argv[1], "--writer") == 0) {
        QCoreApplication app(argc, argv);
        return writer(QString::fromLocal8Bit(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]));
    }
    QCoreApplication app(argc, argv);
    TwoWritersTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_twowriters.moc"
