/*
 * Drives the preview, memo editor, printing and clipboard through the main window's menu actions,
 * triggered by name on a Fixture. The Fixture shows and starts the main window, clears the
 * dialogs' record, wires the window to the scripted dialogs, points the data directory at the
 * harness's temporary directory, and shows the sheet screen with 20 mixed games. Printed PDFs from
 * the window are compared with the command line's output by page count, grid border width and
 * where two ink colours start and end. The full-disk test mounts a small tmpfs and needs root.
 */
#include <sys/mount.h>
#include <unistd.h>

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include "AppDriving.h"
#include "PrintFixtures.h"
#include "ScriptedDialogs.h"
#include "app/AppState.h"
#include "app/SettingsStore.h"
#include "app/gui/MainWindow.h"
#include "app/gui/ScreenWiring.h"
#include "base/Twips.h"
#include "print/gui/MemoEditor.h"
#include "print/gui/Preview.h"
#include "sheet/gui/SheetWindow.h"
#include "ui/Fonts.h"
#include "ui/PrintResolution.h"

// The preview, the memo editor, printing and the clipboard as the main
// window's menus reach them.
namespace {

// The first pixel of `colour` on a page from the top left, and the rightmost
// one: where the page's ink starts and ends.
struct Anchors {
    // Both fields start at -1 and stay there when the colour is absent, so a check of right > 0
    // shows the colour was found.
    QPoint first{-1, -1};
    int right = -1;
};
// Scans row by row, so first is the topmost pixel of the colour and, within that row, the
// leftmost. right is the largest x over all rows.
Anchors anchorsOf(const QImage& page, const QColor& colour) {
    Anchors a;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            if (page.pixelColor(x, y) != colour) continue;
            if (a.first.y() < 0) a.first = QPoint(x, y);
            a.right = std::max(a.right, x);
        }
    }
    return a;
}

struct Fixture : MainWindowHarness {
    Fixture() {
        window->show();
        window->StartUp();
        // Cleared after StartUp, so questions asked during start-up do not count toward the tests'
        // question counts.
        dialogs.clear();
        connectMainWindow(*window, *state, dialogs);
        state->settings.dataDirectory = dir.path();
        window->showSheet();
        // The sheet is set after the sheet screen is shown, so every test starts from 20 games.
        // Tests that need another sheet assign it before triggering a menu.
        state->sheet = mixedSheet(20);
    }
    print::Preview* preview() const {
        // qobject_cast gives null when the active screen is not a Preview, so tests check the
        // pointer before using it.
        return qobject_cast<print::Preview*>(window->activeScreen());
    }
};

}  // namespace

class PreviewWindowTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void previewMenu_opensPreviewAndTurnsPages();
    void clipboardAndBitmap_takeThePreviewPage();
    void printFromSheet_asksLastGameThenPrints();
    void memoButton_opensOneMemoEditor();
    void windowPrint_resolutionAndGridLineAsCommandLine();
    void preview_seriesTotalBorderReachable_data();
    void preview_seriesTotalBorderReachable();
    void preview_scrolledToTheEnd_showsLastGamesTotal_data();
    void preview_scrolledToTheEnd_showsLastGamesTotal();
    void windowPrint_samePageAsCommandLine();
    void windowPrintToDevice_saysWhyAndWritesNothing();
    void windowPrintToFullDisk_keepsTheOldFileAndSaysWhy();
};

void PreviewWindowTest::initTestCase() {
    // Test mode sends standard locations to test directories, so settings written by the window
    // stay out of the user's own.
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(ui::fonts::installApplicationFonts());
}

void PreviewWindowTest::previewMenu_opensPreviewAndTurnsPages() {
    Fixture f;
    f.trigger("Preview_Change");
    // With 20 games there are two preview pages. Next on page 2 stays there, Before_Page goes back
    // to 1, and End_Preview returns to the sheet screen.
    QCOMPARE(f.window->activeScreenKind(), base::ScreenKind::Preview);
    print::Preview* preview = f.preview();
    QVERIFY(preview);
    QCOMPARE(preview->currentPage(), 1);
    f.trigger("Next_Page");
    QCOMPARE(preview->currentPage(), 2);
    f.trigger("Next_Page");
    QCOMPARE(preview->currentPage(), 2);
    f.trigger("Before_Page");
    QCOMPARE(preview->currentPage(), 1);
    f.trigger("End_Preview");
    QCOMPARE(f.window->activeScreenKind(), base::ScreenKind::Sheet);
}

void PreviewWindowTest::clipboardAndBitmap_takeThePreviewPage() {
    Fixture f;
    f.trigger("Preview_Change");
    f.trigger("Next_Page");
    f.trigger("Clip_Cpy");
    QCOMPARE(QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32),
             f.preview()->picture());
    // The notice that the copy shows is found by its object name under the main window.
    QVERIFY(f.window->findChild<QWidget*>("ClipCopy"));

    const QString name = f.dir.filePath("sheet-page");
    f.dialogs.answerFile(name);
    f.trigger("File_Mnu");
    // The bitmap save dialog opens in the data directory that the Fixture set.
    QCOMPARE(f.dialogs.questions().last().request.directory, f.dir.path());
    QCOMPARE(QImage(name, "BMP").convertToFormat(QImage::Format_RGB32), f.preview()->picture());
}

void PreviewWindowTest::printFromSheet_asksLastGameThenPrints() {
    Fixture f;
    // The highest game is set past the sheet's 20 games, yet the first question still names game
    // 20. It is answered Ok and the print dialog that follows is answered true; answers are queued
    // in the order the questions come.
    f.state->sheet.highestGame = 25;
    const QString pdf = f.dir.filePath("printed.pdf");
    f.window->printer().setOutputFormat(QPrinter::PdfFormat);
    f.window->printer().setOutputFileName(pdf);
    f.dialogs.answer(ui::Answer::Ok);
    f.dialogs.answerBool(true);
    f.trigger("Print_Mnu");
    QCOMPARE(f.dialogs.questions().size(), 2);
    QVERIFY(f.dialogs.questions()[0].text.startsWith("スコアシートの最後のゲーム番号は 20ですか"));
    QCOMPARE(f.dialogs.questions()[1].kind, ScriptedDialogs::Question::Print);
    // 20 games: two printed pages of 10.
    QCOMPARE(pdfPageCount(pdf), 2);
}

void PreviewWindowTest::memoButton_opensOneMemoEditor() {
    Fixture f;
    auto* sheet =
        qobject_cast<sheet::SheetWindow*>(f.window->screenContent(base::ScreenKind::Sheet));
    QVERIFY(sheet);
    auto* button = sheet->findChild<QPushButton*>("Command1");
    QVERIFY(button);
    QCOMPARE(button->text(), QString("メモ作成"));
    QTest::mouseClick(button, Qt::LeftButton);
    auto* editor = f.window->findChild<print::MemoEditor*>("Memo_Edit");
    QVERIFY(editor);
    QVERIFY(editor->isVisible());
    // Typing into the editor's text box updates the sheet's memo at once.
    QTest::keyClicks(editor->textBox(), "memo");
    QCOMPARE(f.state->sheet.memo, QString("memo"));
    editor->hide();
    // Clicking again after hiding shows the same editor: only one MemoEditor child exists, and it
    // is visible.
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(f.window->findChildren<print::MemoEditor*>().size(), 1);
    QVERIFY(editor->isVisible());
}

void PreviewWindowTest::windowPrint_resolutionAndGridLineAsCommandLine() {
    Fixture f;
    const QString pdf = f.dir.filePath("window.pdf");
    QPrinter& printer = f.window->printer();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    // Printing from the sheet here asks only the print dialog. Afterwards the printer's resolution
    // must be kPdfDotsPerInch.
    f.dialogs.answerBool(true);
    f.trigger("Print_Mnu");
    QCOMPARE(f.dialogs.questions().size(), 1);
    QCOMPARE(printer.resolution(), ui::kPdfDotsPerInch);

    const QString cliPdf = f.dir.filePath("cli.pdf");
    QVERIFY(printWithCli(f.state->sheet, cliPdf));
    QCOMPARE(pdfPageCount(pdf), pdfPageCount(cliPdf));
    // The grid's thick left border, rendered at 300 dots per inch: five
    // printer dots at 600 dots per inch are two or three pixels.
    const int window = gridBorderWidth(pdfPageImage(pdf, 1, 300));
    const int cli = gridBorderWidth(pdfPageImage(cliPdf, 1, 300));
    QVERIFY2(cli > 0 && cli <= 4, qPrintable(QString::number(cli)));
    // The window's and command line's border widths may differ by one pixel from rounding at 300
    // DPI.
    QVERIFY2(qAbs(window - cli) <= 1, qPrintable(QStringLiteral("%1 / %2").arg(window).arg(cli)));
}

void PreviewWindowTest::preview_seriesTotalBorderReachable_data() {
    QTest::addColumn<bool>("smallest");
    QTest::newRow("starting size") << false;
    QTest::newRow("smallest size") << true;
}

// The total column's right border: the right end of the grid header's top
// line, inside the page.
void PreviewWindowTest::preview_seriesTotalBorderReachable() {
    QFETCH(bool, smallest);
    Fixture f;
    f.trigger("Preview_Change");
    print::Preview* preview = f.preview();
    QVERIFY(preview);
    if (smallest) {
        // Resizing to 1 by 1 leaves the window at its minimum size, which must be under 800 pixels
        // wide for this row to test a narrow window.
        f.window->resize(1, 1);
        QCoreApplication::processEvents();
        QVERIFY(f.window->width() < 800);
    }
    QCoreApplication::processEvents();

    // A positive x means the grid's right end lies inside the picture.
    const int right = gridRightEdge(preview->picture());
    QVERIFY2(right > 0, "the grid runs past the page's right edge");

    auto* surface = preview->findChild<QWidget*>("ScrSheet");
    auto* vbar = preview->findChild<QScrollBar*>("VScroll1");
    QVERIFY(surface && vbar);
    // The visible area ends at whichever comes first, the window's right edge or the vertical bar.
    const int visibleRight = std::min(preview->width(), vbar->x());
    auto* hbar = preview->findChild<QScrollBar*>("HScroll1");
    // If the border lies beyond the visible area, a horizontal bar must show. At its end the
    // border must come into view, with the bar itself inside the window.
    if (surface->x() + right >= visibleRight) {
        QVERIFY2(hbar && hbar->isVisible(), "the border is hidden and no bar reaches it");
        hbar->setValue(hbar->maximum());
        QVERIFY(hbar->y() + hbar->height() <= preview->height());
    }
    QVERIFY2(surface->x() + right < std::min(preview->width(), vbar->x()),
             qPrintable(QStringLiteral("border at %1, visible to %2")
                            .arg(surface->x() + right)
                            .arg(std::min(preview->width(), vbar->x()))));
}

void PreviewWindowTest::preview_scrolledToTheEnd_showsLastGamesTotal_data() {
    QTest::addColumn<bool>("smallest");
    QTest::newRow("starting size") << false;
    QTest::newRow("smallest size") << true;
}

// Every part of the page can be reached: with the bar at its end the page's
// bottom edge is the window's, and the last game of page 1 (its score row up
// to the series total) comes into the window as the bar moves down.
void PreviewWindowTest::preview_scrolledToTheEnd_showsLastGamesTotal() {
    QFETCH(bool, smallest);
    Fixture f;
    f.state->sheet = mixedSheet(24);  // two screen pages of 12 games
    f.trigger("Preview_Change");
    print::Preview* preview = f.preview();
    QVERIFY(preview);
    if (smallest) {
        f.window->resize(1, 1);
        QCoreApplication::processEvents();
        QVERIFY(f.window->width() < 800);
    }
    QCoreApplication::processEvents();
    // 24 games give 12 on the first screen page.
    QCOMPARE(preview->pagination().gamesOnPage[0], 12);

    auto* surface = preview->findChild<QWidget*>("ScrSheet");
    auto* vbar = preview->findChild<QScrollBar*>("VScroll1");
    auto* hbar = preview->findChild<QScrollBar*>("HScroll1");
    QVERIFY(surface && vbar && hbar);
    // Scrolling right first keeps the total column in view. When the horizontal bar shows, the
    // visible bottom is its top.
    if (hbar->isVisible()) hbar->setValue(hbar->maximum());
    const int visibleBottom = hbar->isVisible() ? hbar->y() : preview->height();
    const int visibleRight = std::min(preview->width(), vbar->x());
    vbar->setValue(vbar->maximum());
    QCoreApplication::processEvents();
    // At the vertical bar's end, the page's bottom must meet the visible bottom exactly.
    QCOMPARE(surface->y() + surface->height(), visibleBottom);

    // Game 12's score row and total, from the page's layout in twips.
    const print::PageProfile profile = print::screenProfile(f.state->settings.initialClientWidth);
    const double u = profile.unit;
    // Rows are placed in twips from the profile's unit u: the first at 25u, each later game 16u
    // lower, rounded to whole twips after each step. With u = 1, game 12 starts at 25 + 11 × 16 =
    // 201, so the total spans 212 to 217 down and 143.5 to 153.5 across from the grid's left.
    double top = std::lround(25 * u);
    for (int g = 1; g < 12; ++g) top = std::lround(top + 16 * u);
    const double left = profile.gridLeft * u;
    const double dpiX = preview->logicalDpiX();
    const double dpiY = preview->logicalDpiY();
    const QRect total(QPoint(base::twipsToPixels(left + 143.5 * u, dpiX),
                             base::twipsToPixels(top + 11 * u, dpiY)),
                      QPoint(base::twipsToPixels(left + 153.5 * u, dpiX),
                             base::twipsToPixels(top + 16 * u, dpiY)));
    // From the end upwards, the first position that shows the whole total.
    QRect shown;
    // Steps up by singleStep from the end and stops at the first position where the whole box lies
    // between the top and the visible bottom. If none does, the check after the loop fails.
    for (int v = vbar->maximum(); v >= 0; v -= vbar->singleStep()) {
        vbar->setValue(v);
        shown = total.translated(surface->pos());
        if (shown.top() >= 0 && shown.bottom() < visibleBottom) break;
    }
    QVERIFY2(shown.top() >= 0 && shown.bottom() < visibleBottom && shown.right() < visibleRight,
             qPrintable(QStringLiteral("total at %1,%2-%3,%4; window shows to %5,%6")
                            .arg(shown.left())
                            .arg(shown.top())
                            .arg(shown.right())
                            .arg(shown.bottom())
                            .arg(visibleRight)
                            .arg(visibleBottom)));
    // What the window shows there is the page: the total's digits included.
    QCoreApplication::processEvents();
    // Over the total's box, the grabbed window is compared with the page, offset by where the box
    // shows. Counting black pixels proves the box holds digits, not blank paper.
    const QImage window = preview->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage page = preview->picture();
    int ink = 0;
    for (int y = total.top(); y <= total.bottom(); ++y) {
        for (int x = total.left(); x <= total.right(); ++x) {
            QCOMPARE(window.pixel(shown.left() + x - total.left(), shown.top() + y - total.top()),
                     page.pixel(x, y));
            ink += page.pixelColor(x, y) == QColor(Qt::black);
        }
    }
    QVERIFY(ink > 0);
}

// The window's print to a file gives the command line's page: the grid and
// the logo where the command line puts them, the same paper and margins.
void PreviewWindowTest::windowPrint_samePageAsCommandLine() {
    Fixture f;
    const QString pdf = f.dir.filePath("window.pdf");
    QPrinter& printer = f.window->printer();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    f.dialogs.answerBool(true);
    f.trigger("Print_Mnu");
    QCOMPARE(f.dialogs.questions().size(), 1);
    const QString cliPdf = f.dir.filePath("cli.pdf");
    QVERIFY(printWithCli(f.state->sheet, cliPdf));

    // Both first pages are rendered at 100 DPI. For each colour, the first and rightmost pixels
    // must match within one pixel.
    const QImage window = pdfPageImage(pdf, 1, 100);
    const QImage cli = pdfPageImage(cliPdf, 1, 100);
    QCOMPARE(window.size(), cli.size());
    for (const QColor& colour : {QColor(0, 128, 0), QColor(0, 0, 200)}) {
        const Anchors w = anchorsOf(window, colour);
        const Anchors c = anchorsOf(cli, colour);
        QVERIFY(c.right > 0);
        QVERIFY2((w.first - c.first).manhattanLength() <= 1 && qAbs(w.right - c.right) <= 1,
                 qPrintable(QStringLiteral("%1: window %2,%3 to %4, command line %5,%6 to %7")
                                .arg(colour.name())
                                .arg(w.first.x())
                                .arg(w.first.y())
                                .arg(w.right)
                                .arg(c.first.x())
                                .arg(c.first.y())
                                .arg(c.right)));
    }
}

// A device takes no printed file: the message names it and says why.
void PreviewWindowTest::windowPrintToDevice_saysWhyAndWritesNothing() {
    Fixture f;
    QPrinter& printer = f.window->printer();
    printer.setOutputFormat(QPrinter::PdfFormat);
    // The device path is given as the output file. The print question is answered true and the
    // error Ok, so two questions are recorded.
    printer.setOutputFileName("/dev/full");
    f.dialogs.answerBool(true);
    f.dialogs.answer(ui::Answer::Ok);
    f.trigger("Print_Mnu");
    QCOMPARE(f.dialogs.questions().size(), 2);
    const auto q = f.dialogs.questions()[1];
    QCOMPARE(q.text, QString("印刷を開始できませんでした。\r\n/dev/full: not a regular file"));
    QCOMPARE(q.icon, ui::Icon::Critical);
}

// A disk too full for the printed file: the message names the file and the
// reason, the old file stays whole and nothing else is left in its folder.
void PreviewWindowTest::windowPrintToFullDisk_keepsTheOldFileAndSaysWhy() {
    // Skipped without root, because mount needs it; a failed mount also skips and gives the
    // system's reason.
    if (::geteuid() != 0) QSKIP("mounting a small file system needs root (CI runs as root)");
    QTemporaryDir mountPoint;
    const QByteArray where = QFile::encodeName(mountPoint.path());
    // 64 KB is smaller than the 40-game PDF of about 90 KB, so writing it runs out of space.
    if (::mount("tmpfs", where.constData(), "tmpfs", 0, "size=64k,mode=0755") != 0)
        QSKIP(qPrintable(QStringLiteral("cannot mount a tmpfs here: ") +
                         QString::fromLocal8Bit(std::strerror(errno))));
    // The guard detaches the mount when the test returns, including after a failed check.
    // MNT_DETACH unmounts lazily even if a file is still open.
    const auto unmount = qScopeGuard([&where] { ::umount2(where.constData(), MNT_DETACH); });
    const QString pdf = mountPoint.filePath("sheet.pdf");
    {
        // The old file sits inside the small file system, so the new PDF has only the space it
        // leaves.
        QFile old(pdf);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("the old file");
    }

    Fixture f;
    f.state->sheet = mixedSheet(40);  // about 90 KB of PDF
    QPrinter& printer = f.window->printer();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    f.dialogs.answerBool(true);
    f.dialogs.answer(ui::Answer::Ok);
    f.trigger("Print_Mnu");
    QCOMPARE(f.dialogs.questions().size(), 2);  // the print dialog, the failure
    const auto q = f.dialogs.questions()[1];
    QVERIFY2(q.text.startsWith(QString("印刷したファイルを保存できませんでした。")),
             qPrintable(q.text));
    QVERIFY2(q.text.contains(pdf + ": ") && q.text.contains("No space left on device"),
             qPrintable(q.text));
    QCOMPARE(q.icon, ui::Icon::Critical);
    QFile old(pdf);
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("the old file"));
    // Hidden and system entries are listed too, so a leftover temporary file, hidden or not, would
    // show beside sheet.pdf.
    QCOMPARE(QDir(mountPoint.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
             QStringList{"sheet.pdf"});
}

QTEST_MAIN(PreviewWindowTest)
#include "tst_previewwindow.moc"
