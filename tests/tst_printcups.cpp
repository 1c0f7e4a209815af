#include <QDir>
#include <QElapsedTimer>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>
#include <functional>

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

// The PDF queue's description with a filter that always fails, for a queue
// that takes jobs and then fails them: written beside `dir`.
QString failingPpd(const QTemporaryDir& dir) {
    QFile ppd(QStringLiteral("/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd"));
    if (!ppd.open(QIODevice::ReadOnly)) return {};
    QByteArray text = ppd.readAll();
    text.replace("*% cupsFilter:", "*cupsFilter: \"application/pdf 0 /bin/false\"\n*% was:");
    const QString path = dir.filePath(QStringLiteral("failing.ppd"));
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(text) != text.size()) return {};
    return path;
}

// One printed page measured at 600 dots per inch.
struct PageMeasure {
    QPoint gridTopLeft{-1, -1};  // the first pixel of the grid's green
    int gridRight = -1;          // its rightmost pixel
    int gridBottom = -1;         // its lowest pixel: the closing line's
    QPoint logo{-1, -1};         // the first pixel of the logo's blue
    QList<int> across;  // the widths of the green lines a row through the first game crosses
    QList<int> down;    // those a column through the game numbers crosses
    int dots = 0;       // the black pin dots
    int olive = 0;      // the olive circles (pins left after the first ball)
    int maroon = 0;     // the maroon circles (pins left after the second ball)
};

// The runs of pixels of `colour` along a line of `length` pixels, pixel i at
// `at(i)`: their widths.
QList<int> runsOf(int length, const std::function<QRgb(int)>& at, QRgb colour) {
    QList<int> runs;
    int run = 0;
    for (int i = 0; i <= length; ++i) {
        if (i < length && (at(i) | 0xff000000) == colour) {
            ++run;
        } else if (run > 0) {
            runs << run;
            run = 0;
        }
    }
    return runs;
}

// The connected parts of `colour` whose size lies within `smallest` and
// `largest` pixels both ways, within the rows `top` to `bottom`.
int partsOf(const QImage& page, QRgb colour, int top, int bottom, int smallest, int largest) {
    const int w = page.width();
    std::vector<char> seen(size_t(w) * size_t(page.height()), 0);
    const auto is = [&page, colour](int x, int y) {
        return (reinterpret_cast<const QRgb*>(page.constScanLine(y))[x] | 0xff000000) == colour;
    };
    int count = 0;
    std::vector<QPoint> stack;
    for (int y = std::max(0, top); y <= std::min(bottom, page.height() - 1); ++y) {
        for (int x = 0; x < w; ++x) {
            if (seen[size_t(y) * w + x] || !is(x, y)) continue;
            QRect box(x, y, 1, 1);
            stack.push_back({x, y});
            seen[size_t(y) * w + x] = 1;
            while (!stack.empty()) {
                const QPoint p = stack.back();
                stack.pop_back();
                box = box.united(QRect(p, QSize(1, 1)));
                for (const QPoint d : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
                    const QPoint n = p + d;
                    if (n.x() < 0 || n.x() >= w || n.y() < top || n.y() > bottom ||
                        n.y() >= page.height() || seen[size_t(n.y()) * w + n.x()] ||
                        !is(n.x(), n.y()))
                        continue;
                    seen[size_t(n.y()) * w + n.x()] = 1;
                    stack.push_back(n);
                }
            }
            const int size = std::max(box.width(), box.height());
            count += size >= smallest && size <= largest;
        }
    }
    return count;
}

PageMeasure measure(const QImage& page) {
    PageMeasure m;
    const QRgb green = QColor(0, 128, 0).rgb();
    const QRgb blue = QColor(0, 0, 200).rgb();
    for (int y = 0; y < page.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(page.constScanLine(y));
        for (int x = 0; x < page.width(); ++x) {
            const QRgb c = line[x] | 0xff000000;
            if (c == green) {
                if (m.gridTopLeft.y() < 0) m.gridTopLeft = QPoint(x, y);
                m.gridRight = std::max(m.gridRight, x);
                m.gridBottom = y;
            } else if (c == blue && m.logo.y() < 0) {
                m.logo = QPoint(x, y);
            }
        }
    }
    if (m.gridTopLeft.y() < 0) return m;
    // The unit: the grid is 153.5 units wide.
    const double u = (m.gridRight - m.gridTopLeft.x()) / 153.5;
    const int rowY = m.gridTopLeft.y() + int(5 * u + 8.5 * u);  // the first game's mark row
    m.across = runsOf(
        page.width(), [&](int x) { return page.pixel(x, rowY); }, green);
    const int columnX = m.gridTopLeft.x() + int(3.5 * u);  // the game-number column
    m.down = runsOf(
        page.height(), [&](int y) { return page.pixel(columnX, y); }, green);
    // The pins stand in the games' rows, between the grid header and the
    // closing line; a dot is a few pixels across, a circle's ring wider.
    const int top = m.gridTopLeft.y() + int(5 * u);
    m.dots = partsOf(page, QColor(Qt::black).rgb(), top, m.gridBottom, 2, int(0.4 * u));
    m.olive = partsOf(page, QColor(128, 128, 0).rgb(), top, m.gridBottom, 2, int(u));
    m.maroon = partsOf(page, QColor(128, 0, 0).rgb(), top, m.gridBottom, 2, int(u));
    return m;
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
    void queueAt1200AndCommandLine_samePage();
    void afterPrintToFile_queueGetsItsOwnResolution();
    void acceptedJobThatFails_toldWithTheReason();
    void jobLeftInTheQueue_toldAsQueued();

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
             ui::PrintOutcome::Kind::Done);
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
    // The grid's thick left border is 5/600 inch on every printer, as on the
    // command line's 600 dpi file: at 300 dots per inch two or three pixels,
    // not the sixteen of five screen dots nor the one of five 1,200 dpi dots.
    const int border = gridBorderWidth(pdfPageImage(written, 1, 300));
    const double expected = 5.0 * 300 / ui::kDesignDotsPerInch;
    QVERIFY2(qAbs(border - expected) <= 1,
             qPrintable(QStringLiteral("%1 pixels, %2 expected").arg(border).arg(expected)));
    QTemporaryDir dir;
    const QString cliPdf = dir.filePath("cli.pdf");
    QVERIFY(printWithCli(sheet, cliPdf));
    const int cli = gridBorderWidth(pdfPageImage(cliPdf, 1, 300));
    QVERIFY2(qAbs(border - cli) <= 1,
             qPrintable(QStringLiteral("%1 at %2 dpi, %3 on the command line's file")
                            .arg(border)
                            .arg(resolution)
                            .arg(cli)));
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
    const ui::PrintOutcome outcome = job.run(*printer);

    // The queue as it was for the next test.
    if (deleted) {
        QVERIFY(addQueue(&out));
    } else {
        QVERIFY(run(QStandardPaths::findExecutable("cupsaccept", {"/usr/sbin", "/sbin"}), {kQueue},
                    &out));
    }
    QCOMPARE(outcome.kind, ui::PrintOutcome::Kind::Refused);
    QCOMPARE(dialogs.questions().size(), 1);
    const auto q = dialogs.questions()[0];
    QVERIFY2(
        q.text.startsWith(
            QStringLiteral("印刷ジョブがプリンター「%1」に受け付けられませんでした。").arg(kQueue)),
        qPrintable(q.text));
    QCOMPARE(q.buttons, ui::Buttons::Ok);
    QCOMPARE(q.icon, ui::Icon::Critical);
    QCOMPARE(q.defaultButton, std::optional<ui::Answer>(ui::Answer::Ok));
    // The reason in words: a deleted queue is said to be gone.
    const QString reason = q.text.section(QStringLiteral("\r\n"), 1);
    QVERIFY2(!reason.isEmpty(), qPrintable(q.text));
    if (deleted)
        QCOMPARE(reason, QStringLiteral("このプリンターは印刷システムにありません（削除されたか、"
                                        "名前が変わりました）。"));
}

// The 40-game sheet with its pin states through the queue (1,200 dots per
// inch) and through the command line (a 600 dpi file), both rendered at 600:
// the same line widths within a pixel, every pin mark on both, and the grid
// and the logo within half a millimetre of each other.
void PrintCupsTest::queueAt1200AndCommandLine_samePage() {
    if (!skipReason_.isEmpty()) QSKIP(qPrintable(skipReason_));
    const QDir out(QDir::home().filePath("PDF"));
    const QStringList before = out.entryList({"*.pdf"}, QDir::Files);
    const sheet::SheetModel sheet = mixedSheet(40);
    ScriptedDialogs dialogs;
    const auto printer = ui::newApplicationPrinter();
    printer->setPrinterName(kQueue);
    printer->setDocName("lanetally-cups-widths");
    QCOMPARE(print::SheetPrintJob(sheet, print::MemoStyle::initial(), dialogs).run(*printer).kind,
             ui::PrintOutcome::Kind::Done);
    QVERIFY(dialogs.questions().isEmpty());
    QCOMPARE(printer->resolution(), 1200);
    const QString queued = awaitPdf(out, before, 3);
    QVERIFY2(!queued.isEmpty(), "no PDF appeared in ~/PDF");
    QTemporaryDir dir;
    const QString cli = dir.filePath("cli.pdf");
    QVERIFY(printWithCli(sheet, cli));

    // Pages of 14, 13 and 13 games; every game leaves 95 pins unmarked, 3
    // after the first ball and 2 after the second.
    const int games[] = {14, 13, 13};
    const double halfMillimetre = 0.5 / 25.4 * 600;
    for (int page = 1; page <= 3; ++page) {
        const PageMeasure q = measure(pdfPageImage(queued, page, 600));
        const PageMeasure c = measure(pdfPageImage(cli, page, 600));
        const QString where = QStringLiteral("page %1: ").arg(page);
        const auto near = [halfMillimetre](QPoint a, QPoint b) {
            return qAbs(a.x() - b.x()) <= halfMillimetre && qAbs(a.y() - b.y()) <= halfMillimetre;
        };
        QVERIFY2(near(q.gridTopLeft, c.gridTopLeft) && near(q.logo, c.logo) &&
                     qAbs(q.gridRight - c.gridRight) <= halfMillimetre &&
                     qAbs(q.gridBottom - c.gridBottom) <= halfMillimetre,
                 qPrintable(where + QStringLiteral("anchors differ")));
        for (const auto& [a, b] : {std::pair(q.across, c.across), std::pair(q.down, c.down)}) {
            QString widths;
            QTextStream(&widths) << "queue " << a.size() << " lines, command line " << b.size();
            QVERIFY2(a.size() == b.size() && !b.isEmpty(), qPrintable(where + widths));
            for (qsizetype i = 0; i < a.size(); ++i)
                QVERIFY2(qAbs(a[i] - b[i]) <= 1,
                         qPrintable(where + QStringLiteral("line %1: %2 px on the queue's page, "
                                                           "%3 on the command line's")
                                                .arg(i)
                                                .arg(a[i])
                                                .arg(b[i])));
        }
        const int g = games[page - 1];
        for (const auto& [name, got, want] :
             {std::tuple("queue dots", q.dots, 95 * g), std::tuple("file dots", c.dots, 95 * g),
              std::tuple("queue olive", q.olive, 3 * g), std::tuple("file olive", c.olive, 3 * g),
              std::tuple("queue maroon", q.maroon, 2 * g),
              std::tuple("file maroon", c.maroon, 2 * g)})
            QVERIFY2(
                got == want,
                qPrintable(where + QStringLiteral("%1: %2 of %3").arg(name).arg(got).arg(want)));
    }
    QFile::remove(queued);
}

// The same printer object, after a print to a file, prints on the queue at
// the queue's own resolution: the page does not depend on the job before.
void PrintCupsTest::afterPrintToFile_queueGetsItsOwnResolution() {
    if (!skipReason_.isEmpty()) QSKIP(qPrintable(skipReason_));
    const QDir out(QDir::home().filePath("PDF"));
    const sheet::SheetModel sheet = mixedSheet(3);
    ScriptedDialogs dialogs;
    const auto printer = ui::newApplicationPrinter();
    const auto toQueue = [&] {
        printer->setOutputFileName(QString());
        printer->setPrinterName(kQueue);
        const QStringList before = out.entryList({"*.pdf"}, QDir::Files);
        if (print::SheetPrintJob(sheet, print::MemoStyle::initial(), dialogs).run(*printer).kind !=
            ui::PrintOutcome::Kind::Done)
            return std::pair(0, -1);
        const int resolution = printer->resolution();
        const QString written = awaitPdf(out, before, 1);
        const int border = gridBorderWidth(pdfPageImage(written, 1, 600));
        QFile::remove(written);
        return std::pair(resolution, border);
    };
    const auto [firstResolution, firstBorder] = toQueue();
    QCOMPARE(firstResolution, 1200);
    QTemporaryDir dir;
    printer->setOutputFileName(dir.filePath("file.pdf"));
    QCOMPARE(printer->outputFormat(), QPrinter::PdfFormat);
    QCOMPARE(print::SheetPrintJob(sheet, print::MemoStyle::initial(), dialogs).run(*printer).kind,
             ui::PrintOutcome::Kind::Done);
    QCOMPARE(printer->resolution(), ui::kPdfDotsPerInch);
    const auto [resolution, border] = toQueue();
    QCOMPARE(resolution, firstResolution);
    QCOMPARE(printer->outputFormat(), QPrinter::NativeFormat);
    QVERIFY2(qAbs(border - 5) <= 1 && qAbs(firstBorder - 5) <= 1,
             qPrintable(QStringLiteral("%1 px, then %2 px").arg(firstBorder).arg(border)));
    QVERIFY(dialogs.questions().isEmpty());
}

// A queue that takes the job and then fails it (its filter fails): the
// bowler is told, with the printer and the print system's reason.
void PrintCupsTest::acceptedJobThatFails_toldWithTheReason() {
    if (!skipReason_.isEmpty()) QSKIP(qPrintable(skipReason_));
    const QString queue = QStringLiteral("LanetallyFails");
    QTemporaryDir dir;
    const QString ppd = failingPpd(dir);
    QVERIFY(!ppd.isEmpty());
    QString output;
    QVERIFY2(run(lpadmin(),
                 {"-p", queue, "-E", "-v", "cups-pdf:/", "-P", ppd, "-o",
                  "printer-error-policy=abort-job"},
                 &output),
             qPrintable(output));
    const auto removeQueue = qScopeGuard([&queue] { run(lpadmin(), {"-x", queue}); });
    QTRY_VERIFY(QPrinterInfo::availablePrinterNames().contains(queue));

    ScriptedDialogs dialogs;
    dialogs.answer(ui::Answer::Ok);
    const auto printer = ui::newApplicationPrinter();
    printer->setPrinterName(queue);
    const ui::PrintOutcome outcome =
        print::SheetPrintJob(mixedSheet(2), print::MemoStyle::initial(), dialogs).run(*printer);
    QCOMPARE(outcome.kind, ui::PrintOutcome::Kind::JobFailed);
    QCOMPARE(dialogs.questions().size(), 1);
    const auto q = dialogs.questions()[0];
    QVERIFY2(q.text.startsWith(
                 QStringLiteral("プリンター「%1」での印刷ジョブが失敗しました。\r\n").arg(queue)),
             qPrintable(q.text));
    QVERIFY2(q.text.contains("Filter failed"), qPrintable(q.text));
    QCOMPARE(q.icon, ui::Icon::Critical);
}

// A job the queue holds (the queue is stopped) is told as queued, not as
// printed, once the wait for it ends.
void PrintCupsTest::jobLeftInTheQueue_toldAsQueued() {
    if (!skipReason_.isEmpty()) QSKIP(qPrintable(skipReason_));
    const QString queue = QStringLiteral("LanetallyStopped");
    QString output;
    QVERIFY2(run(lpadmin(),
                 {"-p", queue, "-E", "-v", "cups-pdf:/", "-m", "lsb/usr/cups-pdf/CUPS-PDF_opt.ppd"},
                 &output),
             qPrintable(output));
    const auto removeQueue = qScopeGuard([&queue] { run(lpadmin(), {"-x", queue}); });
    QVERIFY(run(QStandardPaths::findExecutable("cupsdisable", {"/usr/sbin", "/sbin"}), {queue},
                &output));
    QTRY_VERIFY(QPrinterInfo::availablePrinterNames().contains(queue));

    ScriptedDialogs dialogs;
    dialogs.answer(ui::Answer::Ok);
    const auto printer = ui::newApplicationPrinter();
    printer->setPrinterName(queue);
    const ui::PrintOutcome outcome =
        print::SheetPrintJob(mixedSheet(2), print::MemoStyle::initial(), dialogs).run(*printer);
    QCOMPARE(outcome.kind, ui::PrintOutcome::Kind::Queued);
    QCOMPARE(dialogs.questions().size(), 1);
    const auto q = dialogs.questions()[0];
    QVERIFY2(q.text.startsWith(QStringLiteral("印刷ジョブはプリンター「%1」の待ち行列にあり、"
                                              "まだ印刷されていません。")
                                   .arg(queue)),
             qPrintable(q.text));
    QCOMPARE(q.icon, ui::Icon::Warning);
}

QTEST_MAIN(PrintCupsTest)
#include "tst_printcups.moc"
