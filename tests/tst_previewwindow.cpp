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
#include "print/gui/MemoEditor.h"
#include "print/gui/Preview.h"
#include "sheet/gui/SheetWindow.h"
#include "ui/Fonts.h"
#include "ui/PrintResolution.h"

// The preview, the memo editor, printing and the clipboard as the main
// window's menus reach them.
namespace {

struct Fixture : MainWindowHarness {
    Fixture() {
        window->show();
        window->StartUp();
        dialogs.clear();
        connectMainWindow(*window, *state, dialogs);
        state->settings.dataDirectory = dir.path();
        window->showSheet();
        state->sheet = mixedSheet(20);
    }
    print::Preview* preview() const {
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
};

void PreviewWindowTest::initTestCase() {
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(ui::fonts::installApplicationFonts());
}

void PreviewWindowTest::previewMenu_opensPreviewAndTurnsPages() {
    Fixture f;
    f.trigger("Preview_Change");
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
    QVERIFY(f.window->findChild<QWidget*>("ClipCopy"));

    const QString name = f.dir.filePath("sheet-page");
    f.dialogs.answerFile(name);
    f.trigger("File_Mnu");
    QCOMPARE(f.dialogs.questions().last().request.directory, f.dir.path());
    QCOMPARE(QImage(name, "BMP").convertToFormat(QImage::Format_RGB32), f.preview()->picture());
}

void PreviewWindowTest::printFromSheet_asksLastGameThenPrints() {
    Fixture f;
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
    QTest::keyClicks(editor->textBox(), "memo");
    QCOMPARE(f.state->sheet.memo, QString("memo"));
    editor->hide();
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
        f.window->resize(1, 1);
        QCoreApplication::processEvents();
        QVERIFY(f.window->width() < 800);
    }
    QCoreApplication::processEvents();

    const int right = gridRightEdge(preview->picture());
    QVERIFY2(right > 0, "the grid runs past the page's right edge");

    auto* surface = preview->findChild<QWidget*>("ScrSheet");
    auto* vbar = preview->findChild<QScrollBar*>("VScroll1");
    QVERIFY(surface && vbar);
    const int visibleRight = std::min(preview->width(), vbar->x());
    auto* hbar = preview->findChild<QScrollBar*>("HScroll1");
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

QTEST_MAIN(PreviewWindowTest)
#include "tst_previewwindow.moc"
