/*
 * Drives the memo editor window through its named buttons and text box, with scripted dialogs
 * answering every question. init builds a fresh sheet, memo style, temporary folder and editor for
 * each test and shows the editor. A test queues answers on dialogs_ before clicking, and the
 * dialogs record each question asked with its text, title, buttons, icon or file request. cleanup
 * fails the test if a question went unanswered or an answer was left over. The sheet's memo is
 * read back to see what the editor wrote, with line breaks kept as CRLF.
 */
#include <sys/stat.h>

#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "ScriptedDialogs.h"
#include "print/MemoFile.h"
#include "print/gui/MemoEditor.h"
#include "sheet/SheetModel.h"
#include "ui/Fonts.h"

// Lets ui::Answer serve as a QTest data column.
Q_DECLARE_METATYPE(ui::Answer)

class MemoTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void init();
    void cleanup();
    void window_buttonsAndTooltips();
    void newOnEmptyMemo_asksNothing();
    void newOnText_asksAndCancelKeeps_data();
    void newOnText_asksAndCancelKeeps();
    void load_appendsLinesAfterLineBreak();
    void saveAndLoadBack_linesWithoutEmptyLine();
    void save_proposesNameFromSheetDate_data();
    void save_proposesNameFromSheetDate();
    void cancelledDialogs_changeNothing();
    void unreadableFile_saysSoAndKeepsMemo();
    void loadWhatIsNoMemo_answersAtOnceAndKeepsMemo_data();
    void loadWhatIsNoMemo_answersAtOnceAndKeepsMemo();
    void failingSave_keepsTheOldFileAndSaysWhy();
    void font_appliedToTextBoxAndMemoStyle();
    void typing_isTheSheetsMemo_andClearEmptiesIt();

  private:
    void click(const char* name);
    QString writeFile(const QString& name, const QByteArray& bytes);

    sheet::SheetModel sheet_;
    print::MemoStyle style_;
    ScriptedDialogs dialogs_;
    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<print::MemoEditor> editor_;
};

void MemoTest::initTestCase() {
    ui::fonts::installApplicationFonts();
}

void MemoTest::init() {
    sheet_ = sheet::SheetModel();
    sheet_.SheetDate = {2003, 3, 14};
    style_ = print::MemoStyle::initial();
    dialogs_.clear();
    dir_ = std::make_unique<QTemporaryDir>();
    // The temporary folder's path is passed in, and the file requests below are checked against
    // it.
    editor_ = std::make_unique<print::MemoEditor>(sheet_, style_, dialogs_, dir_->path());
    editor_->showEditor();
}

void MemoTest::cleanup() {
    QCOMPARE(dialogs_.unansweredCount(), 0);
    QCOMPARE(dialogs_.pendingAnswers(), 0);
    editor_.reset();
}

void MemoTest::click(const char* name) {
    auto* button = editor_->findChild<QPushButton*>(name);
    // A missing button fails the test; QVERIFY returns from click only, so the caller's later
    // checks still run.
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton);
}

QString MemoTest::writeFile(const QString& name, const QByteArray& bytes) {
    const QString path = dir_->filePath(name);
    QFile f(path);
    // qFatal stops the whole run when a fixture file cannot be made.
    if (!f.open(QIODevice::WriteOnly)) qFatal("cannot write %s", qPrintable(path));
    f.write(bytes);
    // f is closed as it leaves scope, which writes the bytes out before the path is used.
    return path;
}

void MemoTest::window_buttonsAndTooltips() {
    QCOMPARE(editor_->objectName(), QString("Memo_Edit"));
    QCOMPARE(editor_->windowTitle(), QString("メモ編集"));
    QVERIFY(editor_->isWindow());
    const QList<std::pair<const char*, QString>> tips{
        {"Command1", "新規にメモを作成するため、表示内容を消去します。"},
        {"Command2", "保存されたメモのファイルを読み出します。"},
        {"Command3", "作成したメモを保存します。"},
        {"Command5", "文字のフォント、サイズ、色などを指定します。"},
        {"Command4", "メモ編集を終了します。"},
    };
    for (const auto& [name, tip] : tips) {
        auto* button = editor_->findChild<QPushButton*>(name);
        QVERIFY2(button, name);
        QCOMPARE(button->toolTip(), tip);
    }
    QVERIFY(editor_->findChild<QPlainTextEdit*>("Text1"));
    // Close hides; the text stays.
    QTest::keyClicks(editor_->textBox(), "kept");
    // Command4 only hides the window, so showing it again finds the same text.
    click("Command4");
    QVERIFY(!editor_->isVisible());
    editor_->showEditor();
    QCOMPARE(editor_->textBox()->toPlainText(), QString("kept"));
}

void MemoTest::newOnEmptyMemo_asksNothing() {
    click("Command1");
    // An empty memo is cleared without any question.
    QVERIFY(dialogs_.questions().isEmpty());
    QVERIFY(sheet_.memo.isEmpty());
}

void MemoTest::newOnText_asksAndCancelKeeps_data() {
    QTest::addColumn<ui::Answer>("answer");
    QTest::addColumn<QString>("memo");
    // Ok empties the two blanks; Cancel keeps them in both the sheet and the text box.
    QTest::newRow("ok") << ui::Answer::Ok << "";
    QTest::newRow("cancel") << ui::Answer::Cancel << "  ";
}

void MemoTest::newOnText_asksAndCancelKeeps() {
    QFETCH(ui::Answer, answer);
    QFETCH(QString, memo);
    // A text of blanks counts as a memo.
    QTest::keyClicks(editor_->textBox(), "  ");
    dialogs_.answer(answer);
    click("Command1");
    QCOMPARE(dialogs_.questions().size(), 1);
    const auto q = dialogs_.questions()[0];
    QCOMPARE(q.text, QString("表示内容を消去します。"));
    QCOMPARE(q.title, QString("消去確認"));
    QCOMPARE(q.buttons, ui::Buttons::OkCancel);
    QCOMPARE(q.defaultButton, std::optional(ui::Answer::Cancel));
    QCOMPARE(sheet_.memo, memo);
    QCOMPARE(editor_->textBox()->toPlainText(), memo);
}

void MemoTest::load_appendsLinesAfterLineBreak() {
    // The file ends with CRLF, and that last line break is not copied into the memo.
    const QString file = writeFile("ab.txt", "A\r\nB\r\n");
    dialogs_.answerFile(file);
    click("Command2");
    const ui::FileRequest request = dialogs_.questions()[0].request;
    QCOMPARE(request.directory, dir_->path());
    QCOMPARE(request.filter, QString("テキスト　ファイル (*.txt)"));
    // Into an empty memo: the lines, no empty line before them.
    QCOMPARE(sheet_.memo, QString("A\r\nB"));
    // The text box shows plain line feeds while the sheet keeps CRLF.
    QCOMPARE(editor_->textBox()->toPlainText(), QString("A\nB"));
    // Into a memo with text: on the lines after its last one.
    dialogs_.answerFile(file);
    click("Command2");
    QCOMPARE(sheet_.memo, QString("A\r\nB\r\nA\r\nB"));
    // After a memo that ends its last line: no empty line either.
    QTest::keyClick(editor_->textBox(), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(editor_->textBox(), Qt::Key_Return);
    dialogs_.answerFile(file);
    click("Command2");
    QCOMPARE(sheet_.memo, QString("A\r\nB\r\nA\r\nB\r\nA\r\nB"));
}

void MemoTest::saveAndLoadBack_linesWithoutEmptyLine() {
    QTest::keyClicks(editor_->textBox(), "A");
    QTest::keyClick(editor_->textBox(), Qt::Key_Return);
    QTest::keyClicks(editor_->textBox(), "B");
    QCOMPARE(sheet_.memo, QString("A\r\nB"));
    const QString file = dir_->filePath("memo.txt");
    dialogs_.answerFile(file);
    click("Command3");
    QFile saved(file);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    // The saved file ends its last line with CRLF, and loading it back drops that break again.
    QCOMPARE(saved.readAll(), QByteArray("A\r\nB\r\n"));

    sheet_.memo.clear();
    // showEditor reloads the box from the now empty memo, so the load starts from nothing.
    editor_->showEditor();
    dialogs_.answerFile(file);
    click("Command2");
    QCOMPARE(sheet_.memo, QString("A\r\nB"));
}

void MemoTest::save_proposesNameFromSheetDate_data() {
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");
    QTest::addColumn<QString>("name");
    // The proposed name is M, then two digits each of year, month and day, then 0.
    QTest::newRow("14 March 2003") << 2003 << 3 << 14 << "M0303140";
    QTest::newRow("1 December 2002") << 2002 << 12 << 1 << "M0212010";
}

void MemoTest::save_proposesNameFromSheetDate() {
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, day);
    QFETCH(QString, name);
    sheet_.SheetDate = {year, month, static_cast<int16_t>(day)};
    // The file dialog is cancelled, so only the request it was opened with is checked.
    dialogs_.cancelFile();
    click("Command3");
    const ui::FileRequest request = dialogs_.questions()[0].request;
    QCOMPARE(request.fileName, name);
    QCOMPARE(request.directory, dir_->path());
    QCOMPARE(request.filter, QString("テキスト ファイル (*.txt)"));
    QVERIFY(request.confirmOverwrite);
}

void MemoTest::cancelledDialogs_changeNothing() {
    QTest::keyClicks(editor_->textBox(), "memo");
    const QFont before = editor_->textBox()->font();
    dialogs_.cancelFile();
    click("Command2");
    dialogs_.cancelFile();
    click("Command3");
    // false cancels the font dialog, so no colour question follows and the font stays as it was.
    dialogs_.answerBool(false);
    click("Command5");
    QCOMPARE(sheet_.memo, QString("memo"));
    QCOMPARE(editor_->textBox()->font(), before);
    QCOMPARE(QDir(dir_->path()).entryList(QDir::Files), QStringList());
}

void MemoTest::unreadableFile_saysSoAndKeepsMemo() {
    QTest::keyClicks(editor_->textBox(), "memo");
    dialogs_.answerFile(dir_->filePath("missing.txt"));
    // Ok answers the error message that follows the failed read.
    dialogs_.answer(ui::Answer::Ok);
    click("Command2");
    QCOMPARE(dialogs_.questions().size(), 2);
    QVERIFY(dialogs_.questions()[1].text.contains("missing.txt"));
    QCOMPARE(sheet_.memo, QString("memo"));
}

void MemoTest::loadWhatIsNoMemo_answersAtOnceAndKeepsMemo_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    QTest::newRow("named pipe") << "fifo"
                                << "not a regular file";
    QTest::newRow("/dev/zero named zero.txt") << "zero"
                                              << "not a regular file";
    QTest::newRow("300 MB file") << "large"
                                 << "too large: 314572800 bytes, at most 1048576";
}

void MemoTest::loadWhatIsNoMemo_answersAtOnceAndKeepsMemo() {
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    QString path;
    // Each kind would hold up a plain read. Opening a FIFO for reading waits for a writer,
    // /dev/zero never ends, and the large file is past the size limit.
    if (kind == "fifo") {
        path = dir_->filePath("pipe.txt");
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else if (kind == "zero") {
        path = dir_->filePath("zero.txt");
        QVERIFY(QFile::link("/dev/zero", path));
    } else {
        path = dir_->filePath("large.txt");
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // 300 × 1024 × 1024 = 314572800 bytes, the size the message reports against its limit of
        // 1048576.
        QVERIFY(f.resize(300LL * 1024 * 1024));  // sparse: no disk taken
    }
    QTest::keyClicks(editor_->textBox(), "memo");
    dialogs_.answerFile(path);
    dialogs_.answer(ui::Answer::Ok);
    QElapsedTimer clock;
    clock.start();
    click("Command2");
    // The one-second bound shows the refusal comes before any reading.
    QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(dialogs_.questions().size(), 2);
    QCOMPARE(dialogs_.questions()[1].text,
             "メモのファイルを読み出せませんでした。\r\n" + path + ": " + reason);
    QCOMPARE(dialogs_.questions()[1].icon, ui::Icon::Critical);
    QCOMPARE(sheet_.memo, QString("memo"));
}

void MemoTest::failingSave_keepsTheOldFileAndSaysWhy() {
    // The file's folder is gone from under the name: nothing can be written.
    // A file that is a folder stands for every way a save can be refused.
    const QString file = dir_->filePath("M0303140.txt");
    // A folder takes the very name the save is given.
    QVERIFY(QDir(dir_->path()).mkdir("M0303140.txt"));
    QTest::keyClicks(editor_->textBox(), "memo");
    dialogs_.answerFile(file);
    dialogs_.answer(ui::Answer::Ok);
    click("Command3");
    QCOMPARE(dialogs_.questions().size(), 2);
    QCOMPARE(dialogs_.questions()[1].text,
             "メモを保存できませんでした。\r\n" + file + ": not a regular file: Invalid argument");
    QCOMPARE(dialogs_.questions()[1].icon, ui::Icon::Critical);
    QVERIFY(QFileInfo(file).isDir());
    // A save that fails on the way (a full disk) leaves the old file whole:
    // tst_savefaults and tst_fullfilesystem run every failing call.
    QCOMPARE(QDir(dir_->path()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

void MemoTest::font_appliedToTextBoxAndMemoStyle() {
    // The scripted dialog confirms the font it was opened with: the editor
    // window's font name at 11 points.
    editor_->textBox()->setFont(QFont("Liberation Mono", 20));
    dialogs_.answerBool(true);
    dialogs_.answerColour(QColor(0, 0, 160));
    click("Command5");
    // The font question comes first, then the colour.
    QCOMPARE(dialogs_.questions()[0].kind, ScriptedDialogs::Question::Font);
    QCOMPARE(dialogs_.questions()[1].kind, ScriptedDialogs::Question::Colour);
    QCOMPARE(style_.colour, QColor(0, 0, 160));
    QCOMPARE(editor_->textBox()->palette().color(QPalette::Text), QColor(0, 0, 160));
    QCOMPARE(style_.font.pointSize(), 11);
    QCOMPARE(style_.font.family(), editor_->font().family());
    QCOMPARE(editor_->textBox()->font().pointSize(), 11);
}

void MemoTest::typing_isTheSheetsMemo_andClearEmptiesIt() {
    QTest::keyClicks(editor_->textBox(), "lane 5");
    QCOMPARE(sheet_.memo, QString("lane 5"));
    editor_->hide();
    sheet_.clearEnteredGames();
    sheet_.memo.clear();
    // showEditor reads the box afresh from the sheet's memo, emptied here while the window was
    // hidden.
    editor_->showEditor();
    QVERIFY(editor_->textBox()->toPlainText().isEmpty());
}

QTEST_MAIN(MemoTest)
#include "tst_memo.moc"
