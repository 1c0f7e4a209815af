/*
 * Drives the sheet print job against a printer that writes a PDF, with scripted dialog answers. It
 * checks the questions the job asks, the pages it writes, its progress window, and how it ends on
 * cancel or on printer failure. Each test gets a fresh temporary folder and output path from init.
 * Cleanup fails the test if any scripted answer was left unused or any question went unanswered,
 * so every test must queue exactly the answers its run consumes.
 */
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "PrintFixtures.h"
#include "ScriptedDialogs.h"
#include "print/gui/SheetPrintJob.h"
#include "sheet/SheetModel.h"
#include "ui/Fonts.h"
#include "ui/gui/PrintProgress.h"

Q_DECLARE_METATYPE(ui::Answer)

class PrintJobTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void init();
    void cleanup();
    void lastGameQuestion_data();
    void lastGameQuestion();
    void printDialogCancelled_printsNothing();
    void progressWindow_captionTextAndButton();
    void cancelDuringSecondPage_printsFirstAndPartOfSecond();
    void printerFailure_saysWhatFailed();

  private:
    // Points the shared printer at a PDF file; printerFailure calls it again to swap in a path
    // whose folders do not exist.
    void pdfPrinter(const QString& path);

    sheet::SheetModel sheet_;
    print::MemoStyle style_ = print::MemoStyle::initial();
    ScriptedDialogs dialogs_;
    QPrinter printer_;
    // Replaced in every init, so each test writes into its own new temporary folder and never sees
    // an earlier test's output.
    std::unique_ptr<QTemporaryDir> dir_;
};

void PrintJobTest::initTestCase() {
    // Fails the whole run if the application fonts cannot be installed, before any page is drawn.
    QVERIFY(ui::fonts::installApplicationFonts());
}

void PrintJobTest::init() {
    dialogs_.clear();
    dir_ = std::make_unique<QTemporaryDir>();
    pdfPrinter(dir_->filePath("job.pdf"));
}

void PrintJobTest::cleanup() {
    // Every question must have had an answer and every queued answer must have been used; this
    // catches a job that asks too much or too little.
    QCOMPARE(dialogs_.unansweredCount(), 0);
    QCOMPARE(dialogs_.pendingAnswers(), 0);
}

void PrintJobTest::pdfPrinter(const QString& path) {
    printer_.setOutputFormat(QPrinter::PdfFormat);
    printer_.setOutputFileName(path);
}

void PrintJobTest::lastGameQuestion_data() {
    QTest::addColumn<int>("highest");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<ui::Answer>("answer");
    QTest::addColumn<int>("pages");
    // A highestGame above the sheet's three games makes the job ask whether game 3 is really the
    // last; at exactly 3 it prints without asking. The cancelled row expects -1 from pdfPageCount
    // rather than a page count.
    QTest::newRow("later game, ok") << 5 << true << ui::Answer::Ok << 1;
    QTest::newRow("later game, cancel") << 5 << true << ui::Answer::Cancel << -1;
    QTest::newRow("last game shown") << 3 << false << ui::Answer::Ok << 1;
}

void PrintJobTest::lastGameQuestion() {
    QFETCH(int, highest);
    QFETCH(bool, asked);
    QFETCH(ui::Answer, answer);
    QFETCH(int, pages);
    sheet_ = mixedSheet(3);
    sheet_.highestGame = static_cast<int16_t>(highest);
    if (asked) dialogs_.answer(answer);
    // Ok is followed by the print dialog, answered true here. The cancel row queues no such
    // answer, so cleanup fails if the job goes on to the print dialog after Cancel.
    if (answer == ui::Answer::Ok) dialogs_.answerBool(true);
    print::SheetPrintJob(sheet_, style_, dialogs_).printCommand(printer_, true);
    if (asked) {
        // The last-game question is the first one recorded, ahead of the print dialog.
        const auto q = dialogs_.questions()[0];
        QCOMPARE(q.text, QString("スコアシートの最後のゲーム番号は 3ですか？　\r\n"
                                 "もし違う場合は最後のゲームを表示した状態にしてください。\r\n"
                                 "このままスコアシートの印刷を行いますか　？"));
        QCOMPARE(q.buttons, ui::Buttons::OkCancel);
        QCOMPARE(q.icon, ui::Icon::None);
    }
    QCOMPARE(pdfPageCount(printer_.outputFileName()), pages);
}

void PrintJobTest::printDialogCancelled_printsNothing() {
    sheet_ = mixedSheet(2);
    // Declining the print dialog is the only scripted answer, so the job must then neither ask
    // more nor create the PDF.
    dialogs_.answerBool(false);
    print::SheetPrintJob(sheet_, style_, dialogs_).printCommand(printer_, true);
    QCOMPARE(dialogs_.questions().size(), 1);
    QVERIFY(!QFile::exists(printer_.outputFileName()));
}

void PrintJobTest::progressWindow_captionTextAndButton() {
    sheet_ = mixedSheet(2);
    print::SheetPrintJob job(sheet_, style_, dialogs_);
    bool seen = false;
    // The job calls beforeCheck with its progress window at each cancel check; only the first call
    // inspects the window.
    job.beforeCheck = [&seen](ui::PrintProgress& progress) {
        if (seen) return;
        seen = true;
        QCOMPARE(progress.objectName(), QString("PrintMes"));
        QCOMPARE(progress.windowTitle(), QString("印刷"));
        QVERIFY(progress.isVisible());
        QVERIFY(!(progress.windowFlags() & Qt::WindowCloseButtonHint));
        auto* label = progress.findChild<QLabel*>();
        QVERIFY(label);
        QCOMPARE(label->text(), QString("印刷データ作成中"));
        QCOMPARE(progress.cancelButton()->objectName(), QString("Command1"));
        QCOMPARE(progress.cancelButton()->text(), QString("中止"));
    };
    QCOMPARE(job.run(printer_).kind, ui::PrintOutcome::Kind::Done);
    QVERIFY(seen);
    // After the run, no top-level window may still be showing, so the progress window has been
    // hidden or closed.
    QVERIFY(QApplication::topLevelWidgets().size() == 0 ||
            !QApplication::topLevelWidgets().first()->isVisible());
}

void PrintJobTest::cancelDuringSecondPage_printsFirstAndPartOfSecond() {
    sheet_ = mixedSheet(30);  // three printed pages of 10
    print::SheetPrintJob job(sheet_, style_, dialogs_);
    int checks = 0;
    // Checks: one before the job, three on page 1, then page 2's start and
    // the one after its header, where "中止" is pressed.
    job.beforeCheck = [&checks](ui::PrintProgress& progress) {
        // The sixth call presses the cancel button, between page 2's header and its rows.
        if (++checks == 6) QTest::mouseClick(progress.cancelButton(), Qt::LeftButton);
    };
    const ui::PrintOutcome outcome = job.run(printer_);
    QCOMPARE(outcome.kind, ui::PrintOutcome::Kind::Cancelled);
    // Exactly six checks means the job made no further check after the click.
    QCOMPARE(checks, 6);
    QVERIFY(dialogs_.questions().isEmpty());
    const QString pdf = printer_.outputFileName();
    QCOMPARE(pdfPageCount(pdf), 2);
    const QStringList pages = pdfPages(pdf);
    // Page 1 is complete and holds the score total of its ten games. Page 2 was started, with its
    // Page 2 / 3 text, but does not reach the 合計 text.
    QVERIFY(pages[0].contains(QString::number(10 * kMixedGameTotal)));
    QVERIFY(pages[1].contains(QRegularExpression("Page\\s+2\\s*/\\s*3")));
    QVERIFY(!pages[1].contains("合計"));
}

void PrintJobTest::printerFailure_saysWhatFailed() {
    sheet_ = mixedSheet(2);
    // A path through folders that do not exist inside the temporary folder makes starting the
    // print fail.
    const QString path = dir_->filePath("no/such/dir/job.pdf");
    pdfPrinter(path);
    // This Ok answers the error message the failure shows, which is the one recorded question.
    dialogs_.answer(ui::Answer::Ok);
    const ui::PrintOutcome outcome = print::SheetPrintJob(sheet_, style_, dialogs_).run(printer_);
    QVERIFY(outcome.failed());
    QCOMPARE(dialogs_.questions().size(), 1);
    const auto q = dialogs_.questions()[0];
    // The file and why it cannot be printed to.
    QCOMPARE(q.text, QString("印刷を開始できませんでした。\r\n") + path + ": no such folder");
    QCOMPARE(q.icon, ui::Icon::Critical);
    // The failed run leaves the sheet's current game at 2.
    QCOMPARE(sheet_.currentGame, 2);
}

QTEST_MAIN(PrintJobTest)
#include "tst_printjob.moc"
