#include <QDir>
#include <QElapsedTimer>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <QtTest>

#include "PrintFixtures.h"
#include "ScriptedDialogs.h"
#include "print/gui/SheetPrintJob.h"
#include "sheet/SheetModel.h"
#include "ui/Fonts.h"

// Prints through a real print system, as a user's printer is reached: the
// CUPS scheduler with a PDF queue, which writes each job as a PDF file under
// the user's ~/PDF. The test starts the scheduler when none runs and skips,
// saying why, where CUPS cannot start.
namespace {

const QString kQueue = QStringLiteral("LanetallyPDF");

bool run(const QString& program, const QStringList& args, QString* output = nullptr) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    if (!p.waitForFinished(30000)) {
        p.kill();
        p.waitForFinished();
        return false;
    }
    if (output) *output = QString::fromLocal8Bit(p.readAll());
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

bool schedulerRunning() {
    QString out;
    return run("lpstat", {"-r"}, &out) && out.contains("scheduler is running");
}

}  // namespace

class PrintCupsTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void cleanupTestCase();
    void sheetPrintedThroughCupsQueue();

  private:
    QString skipReason_;
    QProcess* cupsd_ = nullptr;
};

void PrintCupsTest::initTestCase() {
    QVERIFY(fonts::installApplicationFonts());
    for (const char* tool : {"cupsd", "lpadmin", "lpstat"}) {
        if (QStandardPaths::findExecutable(tool).isEmpty() &&
            QStandardPaths::findExecutable(tool, {"/usr/sbin", "/sbin"}).isEmpty()) {
            skipReason_ = QStringLiteral(
                              "CUPS is not installed (no %1; scripts/install-deps.sh "
                              "installs cups and printer-driver-cups-pdf)")
                              .arg(tool);
            return;
        }
    }
    if (!QFile::exists("/usr/lib/cups/backend/cups-pdf")) {
        skipReason_ = QStringLiteral("the cups-pdf backend is not installed");
        return;
    }
    if (!schedulerRunning()) {
        // Only root may start the system's scheduler.
        cupsd_ = new QProcess(this);
        cupsd_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        const QString cupsd = QStandardPaths::findExecutable("cupsd", {"/usr/sbin", "/sbin"});
        cupsd_->start(cupsd, {"-f"});
        if (!cupsd_->waitForStarted(10000)) {
            skipReason_ = QStringLiteral("cupsd could not start: ") + cupsd_->errorString();
            return;
        }
        QElapsedTimer wait;
        wait.start();
        while (!schedulerRunning() && wait.elapsed() < 20000) {
            if (cupsd_->state() == QProcess::NotRunning) break;
            QThread::msleep(200);
        }
        if (!schedulerRunning()) {
            skipReason_ =
                QStringLiteral("cupsd did not come up (exit code %1)")
                    .arg(cupsd_->state() == QProcess::NotRunning ? cupsd_->exitCode() : -1);
            return;
        }
    }
    QString out;
    if (!run(QStandardPaths::findExecutable("lpadmin", {"/usr/sbin", "/sbin"}),
             {"-p", kQueue, "-E", "-v", "cups-pdf:/", "-m", "lsb/usr/cups-pdf/CUPS-PDF_opt.ppd"},
             &out)) {
        skipReason_ = QStringLiteral("lpadmin could not add the PDF queue: ") + out.trimmed();
        return;
    }
}

void PrintCupsTest::cleanupTestCase() {
    if (cupsd_ && cupsd_->state() != QProcess::NotRunning) {
        cupsd_->terminate();
        if (!cupsd_->waitForFinished(10000)) cupsd_->kill();
    }
}

void PrintCupsTest::sheetPrintedThroughCupsQueue() {
    if (!skipReason_.isEmpty()) QSKIP(qPrintable(skipReason_));
    QVERIFY2(QPrinterInfo::availablePrinterNames().contains(kQueue),
             qPrintable(QPrinterInfo::availablePrinterNames().join(", ")));

    const QDir out(QDir::home().filePath("PDF"));
    const QStringList before = out.entryList({"*.pdf"}, QDir::Files);

    const SheetModel sheet = mixedSheet(40);
    const MemoStyle style = MemoStyle::initial();
    ScriptedDialogs dialogs;
    QPrinter printer(QPrinterInfo::printerInfo(kQueue), QPrinter::HighResolution);
    QCOMPARE(printer.printerName(), kQueue);
    QCOMPARE(printer.outputFormat(), QPrinter::NativeFormat);
    printer.setDocName("lanetally-cups-test");
    QCOMPARE(SheetPrintJob(sheet, style, dialogs).run(printer).kind, PrintOutcome::Kind::Done);
    QVERIFY(dialogs.questions().isEmpty());

    // The queue writes the job's PDF when the job has gone through.
    QString written;
    QElapsedTimer wait;
    wait.start();
    while (written.isEmpty() && wait.elapsed() < 90000) {
        for (const QString& name : out.entryList({"*.pdf"}, QDir::Files, QDir::Time)) {
            if (!before.contains(name)) {
                written = out.filePath(name);
                break;
            }
        }
        if (written.isEmpty()) QThread::msleep(300);
    }
    QVERIFY2(!written.isEmpty(), "no PDF appeared in ~/PDF");
    // Wait until the file is whole.
    QTRY_COMPARE_WITH_TIMEOUT(pdfPageCount(written), 3, 30000);
    // The queue's filters turn the text into outlines, so the pages are
    // checked by their colours: the header's logo and the grid on every page,
    // the statistics (in their own blue) on the last page only.
    for (int page = 1; page <= 3; ++page) {
        const QImage image = pdfPageImage(written, page);
        QVERIFY(!image.isNull());
        QVERIFY(pixelsOf(image, QColor(0, 0, 200)) > 0);
        QVERIFY(pixelsOf(image, QColor(0, 128, 0)) > 0);
        QCOMPARE(pixelsOf(image, QColor(0, 0, 100)) > 0, page == 3);
    }
    QFile::remove(written);
}

QTEST_MAIN(PrintCupsTest)
#include "tst_printcups.moc"
