/*
 * Tests the print preview widget on its own: turning pages against pages the fixtures render
 * separately, scrolling, printing from a page, saving the page as a bitmap, and copying to the
 * clipboard. Each Preview is built from a Context made of the test's sheet, memo style, scripted
 * dialogs and client width, plus a lambda that gives the temporary directory as the save folder.
 * ScriptedDialogs hands out answers queued before a command runs and records each question asked.
 * Tests therefore queue answers first, run the command, and then inspect the recorded questions.
 */
#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QPrinter>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>

#include "PrintFixtures.h"
#include "ScriptedDialogs.h"
#include "base/SafeFile.h"
#include "print/SheetPrinting.h"
#include "print/gui/PictureExport.h"
#include "print/gui/Preview.h"
#include "sheet/SheetModel.h"
#include "ui/Fonts.h"

namespace {
// Both the Preview and renderScreenPages get this client width, so the preview's pages and the
// expected pages are laid out at the same width.
constexpr int kClientWidth = 9600;
}  // namespace

class PreviewTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void init();
    void paging_data();
    void paging();
    void emptySheet_staysEmpty();
    void scrollingToTheEnd_movesSurfaceUp();
    void printingFromSecondPage_leavesPreviewPages();
    void bitmapSave_writesBmpUnderNameChosen();
    void bitmapSave_cancelWritesNothing();
    void bitmapSave_failure_namesFileAndReasonAndKeepsOldFile();
    void clipboard_previewReplacesGraphJoins();
    void clipboardNotice_closesItself();
    void narrowWindow_horizontalBarReachesTotalColumn_data();
    void narrowWindow_horizontalBarReachesTotalColumn();

  private:
    // Replaces sheet_ with a mixed sheet of `games` games, sets or clears its memo, and returns a
    // 600 by 400 Preview. The directory lambda captures this, so the preview must not outlive the
    // test object.
    std::unique_ptr<print::Preview> open(int games, bool memo = false);
    // What the screen page `page` of the current sheet looks like.
    QImage expectedPage(int page);

    sheet::SheetModel sheet_;
    print::MemoStyle style_ = print::MemoStyle::initial();
    ScriptedDialogs dialogs_;
    QTemporaryDir dir_;
};

void PreviewTest::initTestCase() {
    // Pictures are compared pixel for pixel and depend on the fonts, so the whole run fails if the
    // application fonts cannot be installed.
    QVERIFY(ui::fonts::installApplicationFonts());
}

void PreviewTest::init() {
    // Otherwise answers and questions left over from one test would shift the counts and indexes
    // that the next test checks.
    dialogs_.clear();
}

std::unique_ptr<print::Preview> PreviewTest::open(int games, bool memo) {
    sheet_ = mixedSheet(games);
    sheet_.memo = memo ? QStringLiteral("note") : QString();
    auto preview = std::make_unique<print::Preview>(print::Preview::Context{
        sheet_, style_, dialogs_, kClientWidth, [this] { return dir_.path(); }});
    preview->resize(600, 400);
    return preview;
}

QImage PreviewTest::expectedPage(int page) {
    const QList<QImage> pages =
        renderScreenPages(pageContentOf(sheet_, style_), kClientWidth, QWidget().logicalDpiX());
    // QList::value gives a null QImage for a page outside the list, so asking for a page past the
    // end fails the comparison instead of crashing.
    return pages.value(page - 1);
}

void PreviewTest::paging_data() {
    QTest::addColumn<int>("games");
    QTest::addColumn<bool>("memo");
    QTest::addColumn<int>("pageCount");
    QTest::addColumn<QList<int>>("steps");  // +1 next, -1 previous
    QTest::addColumn<QList<int>>("pagesShown");
    // Columns are games, memo, expected page count, the steps, and the page expected after each
    // step. For 20 games the second Next stays on page 2 and the second Previous stays on 1,
    // because paging stops at both ends.
    QTest::newRow("12 games") << 12 << false << 1 << QList<int>{1, -1} << QList<int>{1, 1};
    QTest::newRow("20 games") << 20 << false << 2 << QList<int>{1, 1, -1, -1}
                              << QList<int>{2, 2, 1, 1};
    QTest::newRow("30 games, memo")
        << 30 << true << 3 << QList<int>{1, 1, -1, -1} << QList<int>{2, 3, 2, 1};
}

void PreviewTest::paging() {
    QFETCH(int, games);
    QFETCH(bool, memo);
    QFETCH(int, pageCount);
    QFETCH(QList<int>, steps);
    QFETCH(QList<int>, pagesShown);
    auto preview = open(games, memo);
    QCOMPARE(preview->objectName(), QString("Preview"));
    QCOMPARE(preview->windowTitle(), QString("Preview"));
    QCOMPARE(preview->pagination().pageCount, pageCount);
    QCOMPARE(preview->currentPage(), 1);
    QCOMPARE(preview->picture(), expectedPage(1));
    for (int i = 0; i < steps.size(); ++i) {
        if (steps[i] > 0) {
            preview->nextCommand();
        } else {
            preview->previousCommand();
        }
        QCOMPARE(preview->currentPage(), pagesShown[i]);
        QCOMPARE(preview->picture(), expectedPage(pagesShown[i]));
        // After each step the next game index must be the first game of the following page; on the
        // last page that is firstGameOf(pageCount + 1).
        QCOMPARE(preview->nextGameIndex(), preview->pagination().firstGameOf(pagesShown[i] + 1));
    }
}

void PreviewTest::emptySheet_staysEmpty() {
    sheet_ = sheet::SheetModel();
    sheet_.currentGame = 0;
    // With no games and an empty directory callback, the picture must be exactly a blank sheet
    // surface, and Next must leave the page at 1.
    print::Preview preview({sheet_, style_, dialogs_, kClientWidth, {}});
    const QImage picture = preview.picture();
    QCOMPARE(picture.size(), print::newSheetSurface(preview.logicalDpiX()).size());
    QCOMPARE(picture, print::newSheetSurface(preview.logicalDpiX()));
    preview.nextCommand();
    QCOMPARE(preview.currentPage(), 1);
}

void PreviewTest::scrollingToTheEnd_movesSurfaceUp() {
    auto preview = open(2);
    auto* scroll = preview->findChild<QScrollBar*>("VScroll1");
    auto* surface = preview->findChild<QWidget*>("ScrSheet");
    QVERIFY(scroll && surface);
    // The range is 0..32767 with steps of a hundredth and a tenth of it: 32767 / 100 = 327.67
    // gives 327, and 32767 / 10 = 3276.7 gives 3276.
    QCOMPARE(scroll->maximum(), 32767);
    QCOMPARE(scroll->singleStep(), 327);
    QCOMPARE(scroll->pageStep(), 3276);
    QCOMPARE(surface->y(), 0);
    scroll->setValue(scroll->maximum());
    // About the surface's height less the window's height (the step is a
    // whole number of twips per scroll position).
    const int expected = surface->height() - preview->height();
    // The surface moves up, so its y is negative. Any offset within a fifth of the surface height
    // less the window height passes.
    QVERIFY2(std::abs(-surface->y() - expected) <= expected / 5,
             qPrintable(QString::number(surface->y())));
    scroll->setValue(0);
    QCOMPARE(surface->y(), 0);
}

void PreviewTest::printingFromSecondPage_leavesPreviewPages() {
    auto preview = open(20);
    preview->nextCommand();
    const QImage second = preview->picture();
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString pdf = dir_.filePath("preview.pdf");
    printer.setOutputFileName(pdf);
    // One true answer is queued for the print question. Printing both pages must not change which
    // page the preview shows or its picture.
    dialogs_.answerBool(true);
    preview->print(printer);
    // From the preview the print dialog comes without the last-game question.
    QCOMPARE(dialogs_.questions().size(), 1);
    QCOMPARE(dialogs_.questions()[0].kind, ScriptedDialogs::Question::Print);
    QCOMPARE(pdfPageCount(pdf), 2);
    QCOMPARE(preview->currentPage(), 2);
    QCOMPARE(preview->picture(), second);
    preview->previousCommand();
    QCOMPARE(preview->picture(), expectedPage(1));
}

void PreviewTest::bitmapSave_writesBmpUnderNameChosen() {
    auto preview = open(20);
    preview->nextCommand();
    // The name has no extension, and the checks below show none is added: the file is written
    // under exactly this name and starts with the BMP signature.
    const QString name = dir_.filePath("page2");
    dialogs_.answerFile(name);
    preview->fileCommand();
    QCOMPARE(dialogs_.questions().size(), 1);
    const ui::FileRequest request = dialogs_.questions()[0].request;
    QCOMPARE(request.title, QString("ビットマップとして保存"));
    QCOMPARE(request.directory, dir_.path());
    QCOMPARE(request.filter, QString("ピクチャ (*.bmp);;全て(*.*)"));
    QVERIFY(request.confirmOverwrite);
    QVERIFY(QFile::exists(name));
    QVERIFY(!QFile::exists(name + ".bmp"));
    QFile file(name);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.read(2), QByteArray("BM"));
    file.close();
    // The whole page, also the part below the window.
    QImage saved(name, "BMP");
    // Both sides are converted to RGB32 so the comparison does not depend on the format the BMP is
    // read back in.
    QCOMPARE(saved.convertToFormat(QImage::Format_RGB32), preview->picture());
}

void PreviewTest::bitmapSave_cancelWritesNothing() {
    auto preview = open(2);
    const QStringList before = QDir(dir_.path()).entryList(QDir::Files);
    dialogs_.cancelFile();
    preview->fileCommand();
    // Cancelling the file dialog must leave the directory's file list unchanged.
    QCOMPARE(QDir(dir_.path()).entryList(QDir::Files), before);
}

void PreviewTest::bitmapSave_failure_namesFileAndReasonAndKeepsOldFile() {
    auto preview = open(2);
    const QString name = dir_.filePath("page.bmp");
    {
        QFile old(name);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("an older picture");
    }
    dialogs_.answerFile(name);
    // Two answers are queued: the file name for the save dialog and Ok for the error message,
    // which is the second recorded question.
    dialogs_.answer(ui::Answer::Ok);
    // The disk refuses the new file (full, read-only).
    base::safefile::setStepCheckForAllReplacements(
        [](base::safefile::Step s) { return s != base::safefile::Step::WriteTemporary; });
    preview->fileCommand();
    // The hook is cleared right after the command and before any check. A failing QCOMPARE returns
    // from the test, so clearing it later could leave the refusal in place for later tests.
    base::safefile::setStepCheckForAllReplacements({});
    QCOMPARE(dialogs_.questions().size(), 2);
    const auto& q = dialogs_.questions()[1];
    // The message joins the fixed text and the file name with CR LF, followed by the step that
    // failed and the system's reason.
    QCOMPARE(q.text, "ビットマップを保存できませんでした。\r\n" + name +
                         ": cannot create a temporary file: Input/output error");
    QCOMPARE(q.icon, ui::Icon::Critical);
    QCOMPARE(q.defaultButton, std::optional<ui::Answer>(ui::Answer::Ok));
    QFile file(name);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The earlier content must survive the failed save.
    QCOMPARE(file.readAll(), QByteArray("an older picture"));
}

void PreviewTest::clipboard_previewReplacesGraphJoins() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    QImage graph(40, 30, QImage::Format_RGB32);
    graph.fill(Qt::blue);

    clipboard->setText("held text");
    // Copying a graph screen's picture keeps the clipboard's text beside the image, while copying
    // the preview's picture leaves no text. The returned notice is closed at once.
    print::copyPictureToClipboard(graph, base::ScreenKind::MovingAverage)->close();
    QCOMPARE(clipboard->text(), QString("held text"));
    QCOMPARE(clipboard->image().size(), graph.size());

    auto preview = open(20);
    preview->nextCommand();
    clipboard->setText("held text");
    print::copyPictureToClipboard(preview->picture(), base::ScreenKind::Preview)->close();
    QVERIFY(clipboard->text().isEmpty());
    QCOMPARE(clipboard->image().convertToFormat(QImage::Format_RGB32), preview->picture());
}

void PreviewTest::clipboardNotice_closesItself() {
    QImage picture(10, 10, QImage::Format_RGB32);
    picture.fill(Qt::white);
    // QPointer turns null once the notice is deleted, which is how the test sees it go; QTRY polls
    // for up to 5000 ms.
    QPointer<print::ClipCopyNotice> notice =
        print::copyPictureToClipboard(picture, base::ScreenKind::Preview);
    QVERIFY(notice);
    QCOMPARE(notice->objectName(), QString("ClipCopy"));
    QVERIFY(notice->isVisible());
    QVERIFY(notice->windowFlags() & Qt::FramelessWindowHint);
    // It goes by itself, without a click.
    QTRY_VERIFY_WITH_TIMEOUT(notice.isNull(), 5000);
}

void PreviewTest::narrowWindow_horizontalBarReachesTotalColumn_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("bar");
    // At 800 pixels wide the page fits and no horizontal bar shows; at 400 it does not.
    QTest::newRow("wide") << 800 << false;
    QTest::newRow("narrow") << 400 << true;
}

// Where the window is narrower than the page, a horizontal bar shows and its
// end brings the total column's right border into view, left of the
// vertical bar.
void PreviewTest::narrowWindow_horizontalBarReachesTotalColumn() {
    QFETCH(int, width);
    QFETCH(bool, bar);
    auto preview = open(3);
    preview->resize(width, 300);
    preview->show();
    // Processing events lets the shown window lay out its bars before their positions are read.
    QCoreApplication::processEvents();
    auto* hbar = preview->findChild<QScrollBar*>("HScroll1");
    auto* vbar = preview->findChild<QScrollBar*>("VScroll1");
    auto* surface = preview->findChild<QWidget*>("ScrSheet");
    QVERIFY(hbar && vbar && surface);
    QCOMPARE(hbar->isVisible(), bar);
    QVERIFY(vbar->x() + vbar->width() <= preview->width());
    const int right = gridRightEdge(preview->picture());
    QVERIFY(right > 0);
    if (bar) {
        // In the narrow case the border starts hidden at or past the vertical bar and must come
        // left of it with the horizontal bar at its end. In the wide case it must be visible
        // without scrolling.
        QVERIFY(surface->x() + right >= vbar->x());
        hbar->setValue(hbar->maximum());
    }
    QVERIFY2(surface->x() + right < vbar->x(),
             qPrintable(QStringLiteral("%1 / %2").arg(surface->x() + right).arg(vbar->x())));
    hbar->setValue(0);
    // With the bar back at 0, the surface returns to x = 0.
    QCOMPARE(surface->x(), 0);
}

QTEST_MAIN(PreviewTest)
#include "tst_preview.moc"
