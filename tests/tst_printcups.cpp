#include <QDir>
#include <QElapsedTimer>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include "PrintFixtures.h"
#include "ScriptedDialogs.h"
#include "print/gui/SheetPrintJob.h"
#include "sheet/SheetModel.h"
#include "ui/Fonts.h"
#include "ui/PrintResolution.h"
#include "ui/gui/PrintProgress.h"
#include "ui/gui/PrintSystem.h"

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

QString lpadmin() {
    return QStandardPaths::findExecutable("lpadmin", {"/usr/sbin", "/sbin"});
}

bool addQueue(QString* output) {
    return run(lpadmin(),
               {"-p", kQueue, "-E", "-v", "cups-pdf:/", "-m", "lsb/usr/cups-pdf/CUPS-PDF_opt.ppd"},
               output);
}

// The newest PDF in `out` that is not in `before`, once whole.
QString awaitPdf(const QDir& out, const QStringList& before, int pages) {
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
    if (written.isEmpty()) return {};
    while (pdfPageCount(written) != pages && wait.elapsed() < 120000) QThread::msleep(300);
    return written;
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
    void refusedJob_saysSoNamingThePrinter_data();
    void refusedJob_saysSoNamingThePrinter();

  private:
    QString skipReason_;
    QProcess* cupsd_ = nullptr;
};

void PrintCupsTest::initTestCase() {
    QVERIFY(ui::fonts::installApplicationFonts());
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
    if (!addQueue(&out)) {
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

    const sheet::SheetModel sheet = mixedSheet(40);
    const print::MemoStyle style = print::MemoStyle::initial();
    ScriptedDialogs dialogs;
    // The printer as the application makes it, set to the queue as the print
    // dialog sets it.
    const auto printer = ui::newApplicationPrinter();
    printer->setPrinterName(kQueue);
    QCOMPARE(printer->printerName(), kQueue);
    QCOMPARE(printer->outputFormat(), QPrinter::NativeFormat);
    printer->setDocName("lanetally-cups-test");
    QCOMPARE(print::SheetPrintJob(sheet, style, dialogs).run(*printer).kind,
             print::PrintOutcome::Kind::Done);
    QVERIFY(dialogs.questions().isEmpty());
    const int resolution = printer->resolution();
    QVERIFY2(resolution >= 300, qPrintable(QString::number(resolution)));

    // The queue writes the job's PDF when the job has gone through.
    const QString written = awaitPdf(out, before, 3);
    QVERIFY2(!written.isEmpty(), "no PDF appeared in ~/PDF");
    QCOMPARE(pdfPageCount(written), 3);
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
    // The grid's thick left border is five of the printer's dots, as the
    // command line's is five of its file's: at 300 dots per inch, not the
    // sixteen pixels of five screen dots.
    const int border = gridBorderWidth(pdfPageImage(written, 1, 300));
    const double expected = 5.0 * 300 / resolution;
    QVERIFY2(qAbs(border - expected) <= 1.5,
             qPrintable(QStringLiteral("%1 pixels, %2 expected").arg(border).arg(expected)));
    QTemporaryDir dir;
    const QString cliPdf = dir.filePath("cli.pdf");
    QVERIFY(printWithCli(sheet, cliPdf));
    const int cli = gridBorderWidth(pdfPageImage(cliPdf, 1, 300));
    QVERIFY2(qAbs(border * resolution - cli * ui::kPdfDotsPerInch) <= 1.5 * ui::kPdfDotsPerInch,
             qPrintable(QStringLiteral("%1 at %2 / %3 at %4")
                            .arg(border)
                            .arg(resolution)
                            .arg(cli)
                            .arg(ui::kPdfDotsPerInch)));
    QFile::remove(written);
}

void PrintCupsTest::refusedJob_saysSoNamingThePrinter_data() {
    QTest::addColumn<bool>("deleted");
    QTest::newRow("queue rejects jobs") << false;
    QTest::newRow("queue deleted during the job") << true;
}

void PrintCupsTest::refusedJob_saysSoNamingThePrinter() {
    QFETCH(bool, deleted);
    if (!skipReason_.isEmpty()) QSKIP(qPrintable(skipReason_));
    QString out;
    const sheet::SheetModel sheet = mixedSheet(3);
    const print::MemoStyle style = print::MemoStyle::initial();
    ScriptedDialogs dialogs;
    const auto printer = ui::newApplicationPrinter();
    printer->setPrinterName(kQueue);
    QCOMPARE(printer->printerName(), kQueue);
    print::SheetPrintJob job(sheet, style, dialogs);
    int checks = 0;
    if (deleted) {
        // Deleted once the document has begun (the second check).
        job.beforeCheck = [&checks](ui::PrintProgress&) {
            if (++checks == 2) QVERIFY(run(lpadmin(), {"-x", kQueue}));
        };
    } else {
        QVERIFY(run(QStandardPaths::findExecutable("cupsreject", {"/usr/sbin", "/sbin"}), {kQueue},
                    &out));
    }
    dialogs.answer(ui::Answer::Ok);
    const print::PrintOutcome outcome = job.run(*printer);

    // The queue as it was for the next test.
    if (deleted) {
        QVERIFY(addQueue(&out));
    } else {
        QVERIFY(run(QStandardPaths::findExecutable("cupsaccept", {"/usr/sbin", "/sbin"}), {kQueue},
                    &out));
    }
    QCOMPARE(outcome.kind, print::PrintOutcome::Kind::Refused);
    QCOMPARE(dialogs.questions().size(), 1);
    const auto q = dialogs.questions()[0];
    QVERIFY2(
        q.text.startsWith(
            QStringLiteral("印刷ジョブがプリンター「%1」に受け付けられませんでした。").arg(kQueue)),
        qPrintable(q.text));
    QCOMPARE(q.buttons, ui::Buttons::Ok);
    QCOMPARE(q.icon, ui::Icon::Critical);
    QCOMPARE(q.defaultButton, std::optional<ui::Answer>(ui::Answer::Ok));
}

QTEST_MAIN(PrintCupsTest)
#include "tst_printcups.moc"
