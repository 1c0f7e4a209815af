/*
 * Checks SheetFileDialog, the modal choice between save, re-display and register, and the
 * saveSheetWithDialog and loadSheetWithDialog commands, which drive the file picker and message
 * boxes through ScriptedDialogs. init gives each test a fresh temporary directory, settings store
 * and AppState, with the data directory pointed at that directory and a fixed sheet date, so the
 * suggested name and folder are known. ScriptedDialogs is given its answers in advance and records
 * every question it is asked. The tests check the count and order of those questions, their texts,
 * buttons, icons and default buttons, the Outcome returned, and what ended up on disk and in the
 * sheet.
 */
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

#include "ScriptedDialogs.h"
#include "app/AppState.h"
#include "app/SettingsStore.h"
#include "sheet/SheetFile.h"
#include "sheet/gui/SheetFileCommands.h"
#include "sheet/gui/SheetFileDialog.h"

using namespace sheet::sheetfilecommands;

namespace {

// LANETALLY_FIXTURES must be a string literal, joined by literal concatenation.
QString fixture(const QString& name) {
    return QStringLiteral(LANETALLY_FIXTURES "/sheet/") + name;
}

QByteArray fileBytes(const QString& path) {
    QFile f(path);
    // A file that cannot be opened yields empty bytes, so a comparison fails instead of aborting
    // the run.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

class SheetFileDialogTest : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void dialog_showsCaptionsAndStartsOnRegister();
    void dialog_choiceFollowsClickedOption_data();
    void dialog_choiceFollowsClickedOption();
    void dialog_cancelIsNotAccepted();
    void save_writesChosenFileWithRemarks();
    void save_cancelled_writesNothingSilently();
    void save_nameWithoutExtension_getsDat();
    void save_nameWithoutExtension_asksBeforeOverwriting_data();
    void save_nameWithoutExtension_asksBeforeOverwriting();
    void save_otherExtension_writesNothingAndSaysSo_data();
    void save_otherExtension_writesNothingAndSaysSo();
    void save_failure_isReported();
    void load_readsSheetWithSettingsCodes();
    void load_cancelled_leavesSheet();
    void load_overUnregisteredGames_asksFirst_data();
    void load_overUnregisteredGames_asksFirst();
    void load_badFile_isReportedAndLeavesSheet();

  private:
    // Members are destroyed in reverse order: the AppState goes before the store it was built
    // from, and the directory goes last.
    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<app::SettingsStore> store_;
    std::unique_ptr<app::AppState> state_;
};

void SheetFileDialogTest::init() {
    dir_ = std::make_unique<QTemporaryDir>();
    // The settings file lives in the temporary directory, so no test touches real settings.
    store_ = std::make_unique<app::SettingsStore>(dir_->filePath("settings.ini"));
    state_ = std::make_unique<app::AppState>(*store_);
    // The commands take their starting folder from this directory and the suggested file name from
    // the sheet date.
    state_->settings.dataDirectory = dir_->path();
    state_->sheet.SheetDate = {2003, 3, 14};
}

void SheetFileDialogTest::dialog_showsCaptionsAndStartsOnRegister() {
    sheet::SheetFileDialog dialog;
    // Tests find widgets by object name, such as Option1_0 to Option1_2 and OKButton, so renaming
    // them breaks these lookups.
    QCOMPARE(dialog.objectName(), QStringLiteral("File"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("データファイルの保存・再表示"));
    QVERIFY(dialog.isModal());
    const auto option = [&dialog](int i) {
        return dialog.findChild<QRadioButton*>(QStringLiteral("Option1_%1").arg(i));
    };
    QCOMPARE(option(0)->text(), QStringLiteral("保存"));
    QCOMPARE(option(1)->text(), QStringLiteral("再表示"));
    QCOMPARE(option(2)->text(), QStringLiteral("成績データ登録"));
    QVERIFY(option(2)->isChecked());
    QCOMPARE(dialog.findChild<QPushButton*>("OKButton")->text(), QStringLiteral("OK"));
    QCOMPARE(dialog.findChild<QPushButton*>("CancelButton")->text(), QStringLiteral("ｷｬﾝｾﾙ"));
    QStringList labels;
    for (const QLabel* l : dialog.findChildren<QLabel*>()) labels << l->text();
    QVERIFY(labels.contains("グラフ用データ登録またはスコアシートデータの保存と再表示を行います"));
    QVERIFY(labels.contains("スコアシート"));
    QVERIFY(labels.contains("データ"));
    QCOMPARE(dialog.choice(), sheet::SheetFileDialog::Register);
}

void SheetFileDialogTest::dialog_choiceFollowsClickedOption_data() {
    QTest::addColumn<int>("option");
    QTest::newRow("save") << int(sheet::SheetFileDialog::Save);
    QTest::newRow("re-display") << int(sheet::SheetFileDialog::Redisplay);
    QTest::newRow("register") << int(sheet::SheetFileDialog::Register);
}

void SheetFileDialogTest::dialog_choiceFollowsClickedOption() {
    QFETCH(int, option);
    sheet::SheetFileDialog dialog;
    dialog.show();
    // The dialog must be shown and exposed before simulated clicks reach its buttons.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // For save and re-display the register option is clicked first, so the choice has to come from
    // the last click.
    if (option != sheet::SheetFileDialog::Register)
        QTest::mouseClick(dialog.findChild<QRadioButton*>("Option1_2"), Qt::LeftButton);
    QTest::mouseClick(dialog.findChild<QRadioButton*>(QStringLiteral("Option1_%1").arg(option)),
                      Qt::LeftButton);
    QTest::mouseClick(dialog.findChild<QPushButton*>("OKButton"), Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(int(dialog.choice()), option);
}

void SheetFileDialogTest::dialog_cancelIsNotAccepted() {
    sheet::SheetFileDialog dialog;
    dialog.show();
    // Cancel rejects and hides the dialog even after an option was clicked.
    QTest::mouseClick(dialog.findChild<QRadioButton*>("Option1_0"), Qt::LeftButton);
    QTest::mouseClick(dialog.findChild<QPushButton*>("CancelButton"), Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QVERIFY(!dialog.isVisible());
}

void SheetFileDialogTest::save_writesChosenFileWithRemarks() {
    ScriptedDialogs dialogs;
    const QString path = dir_->filePath("B0303140.dat");
    dialogs.answerFile(path);
    // The third argument is the remarks text; it is stored in the sheet only once a file has been
    // chosen.
    QCOMPARE(saveSheetWithDialog(state_->sheetContext(), dialogs, "league night"), Outcome::Done);
    QCOMPARE(dialogs.questions().size(), 1);
    const ui::FileRequest& request = dialogs.questions()[0].request;
    // The proposed name has no extension, while the filter offers .dat files or every file and the
    // picker is asked to confirm overwriting.
    QCOMPARE(request.fileName, QStringLiteral("B0303140"));
    QCOMPARE(request.directory, dir_->path());
    QCOMPARE(request.filter, QStringLiteral("データ (*.dat);;全て(*.*)"));
    QVERIFY(request.confirmOverwrite);
    QCOMPARE(state_->sheet.sheetRemarks, QStringLiteral("league night"));
    // The file holds exactly what sheetFileBytes gives for the sheet after the remarks were
    // stored.
    QCOMPARE(fileBytes(path), sheetFileBytes(state_->sheet));
}

void SheetFileDialogTest::save_cancelled_writesNothingSilently() {
    ScriptedDialogs dialogs;
    dialogs.cancelFile();
    QCOMPARE(saveSheetWithDialog(state_->sheetContext(), dialogs, "remarks"), Outcome::NotDone);
    QCOMPARE(dialogs.questions().size(), 1);
    // Cancelling the picker writes no file, asks no further question and leaves the remarks unset.
    QCOMPARE(QDir(dir_->path()).entryList({"B*"}, QDir::Files), QStringList());
    QCOMPARE(state_->sheet.sheetRemarks, QString());
}

// Enter on the proposed name: whatever dialog answered, the sheet is saved
// as a sheet file.
void SheetFileDialogTest::save_nameWithoutExtension_getsDat() {
    // No file exists yet, so ".dat" is appended without a second question.
    ScriptedDialogs dialogs;
    dialogs.answerFile(dir_->filePath("B0303140"));
    QCOMPARE(saveSheetWithDialog(state_->sheetContext(), dialogs, "remarks"), Outcome::Done);
    QCOMPARE(dialogs.questions().size(), 1);
    QCOMPARE(QDir(dir_->path()).entryList({"B*"}, QDir::Files), QStringList{"B0303140.dat"});
    QCOMPARE(fileBytes(dir_->filePath("B0303140.dat")), sheetFileBytes(state_->sheet));
}

void SheetFileDialogTest::save_nameWithoutExtension_asksBeforeOverwriting_data() {
    QTest::addColumn<bool>("overwritten");  // the answer is Yes
    QTest::newRow("no") << false;
    QTest::newRow("yes") << true;
}

void SheetFileDialogTest::save_nameWithoutExtension_asksBeforeOverwriting() {
    QFETCH(bool, overwritten);
    // The picker's overwrite check applied to the name typed without .dat, so the command asks on
    // its own before writing over the existing .dat file.
    const QString path = dir_->filePath("B0303140.dat");
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Known content to tell whether the file was written over.
        f.write("older sheet");
    }
    ScriptedDialogs dialogs;
    dialogs.answerFile(dir_->filePath("B0303140"));
    dialogs.answer(overwritten ? ui::Answer::Yes : ui::Answer::No);
    QCOMPARE(saveSheetWithDialog(state_->sheetContext(), dialogs, QString()),
             overwritten ? Outcome::Done : Outcome::NotDone);
    QCOMPARE(dialogs.questions().size(), 2);
    const auto& q = dialogs.questions()[1];
    // The question shows the full .dat path, then CRLF, then the prompt.
    QCOMPARE(q.text, path + "\r\nは既に存在します。上書きしますか？");
    QCOMPARE(q.buttons, ui::Buttons::YesNo);
    QCOMPARE(q.icon, ui::Icon::Warning);
    // Yes writes over the file: Enter keeps it.
    QCOMPARE(q.defaultButton, std::optional(ui::Answer::No));
    QCOMPARE(fileBytes(path),
             overwritten ? sheetFileBytes(state_->sheet) : QByteArray("older sheet"));
}

void SheetFileDialogTest::save_otherExtension_writesNothingAndSaysSo_data() {
    QTest::addColumn<QString>("answer");
    // An upper-case extension is refused like any other, matching isSheetFileName.
    QTest::newRow("capital extension") << "B0303140.DAT";
    QTest::newRow("text file") << "B0303140.txt";
}

void SheetFileDialogTest::save_otherExtension_writesNothingAndSaysSo() {
    QFETCH(QString, answer);
    const QString path = dir_->filePath(answer);
    ScriptedDialogs dialogs;
    dialogs.answerFile(path);
    // This answers the warning that follows the refused name.
    dialogs.answer(ui::Answer::Ok);
    QCOMPARE(saveSheetWithDialog(state_->sheetContext(), dialogs, "remarks"), Outcome::Failed);
    QCOMPARE(QDir(dir_->path()).entryList({"B*"}, QDir::Files), QStringList());
    // On a refused name the remarks are not stored either.
    QCOMPARE(state_->sheet.sheetRemarks, QString());
    QCOMPARE(dialogs.questions().size(), 2);
    const auto& q = dialogs.questions()[1];
    QCOMPARE(q.text,
             "スコアシートデータは保存されていません。\r\n"
             "ファイル名の拡張子は「.dat」にしてください。\r\n" +
                 path);
    QCOMPARE(q.buttons, ui::Buttons::Ok);
    QCOMPARE(q.icon, ui::Icon::Warning);
}

void SheetFileDialogTest::save_failure_isReported() {
    ScriptedDialogs dialogs;
    // The missing subdirectory makes the write fail.
    const QString path = dir_->filePath("missing/B0303140.dat");
    dialogs.answerFile(path);
    dialogs.answer(ui::Answer::Ok);
    QCOMPARE(saveSheetWithDialog(state_->sheetContext(), dialogs, QString()), Outcome::Failed);
    QCOMPARE(dialogs.questions().size(), 2);
    const auto& q = dialogs.questions()[1];
    // The message, then the file and the reason.
    QCOMPARE(q.text, "スコアシートデータを保存できませんでした。\r\n" + path +
                         ": cannot create a temporary file: No such file or directory");
    QCOMPARE(q.icon, ui::Icon::Critical);
    QCOMPARE(q.buttons, ui::Buttons::Ok);
}

void SheetFileDialogTest::load_readsSheetWithSettingsCodes() {
    state_->settings.strikeMarkCode = -4031;  // 0xF041
    state_->settings.splitMarkCode = -4030;   // 0xF042
    ScriptedDialogs dialogs;
    dialogs.answerFile(fixture("old-user.dat"));
    // Loading takes its mark codes from the settings, so the user-defined characters become the
    // strike and "h" and game 1 scores 49.
    QCOMPARE(loadSheetWithDialog(state_->sheetContext(), dialogs), Outcome::Done);
    // The picker starts in the data directory set by init.
    QCOMPARE(dialogs.questions()[0].request.directory, dir_->path());
    QCOMPARE(state_->sheet.game(1).MarkCell[0], QStringLiteral("l"));
    QCOMPARE(state_->sheet.game(1).MarkCell[6], QStringLiteral("h"));
    QCOMPARE(state_->sheet.game(1).seriesTotal, int16_t(49));
    // A one-game file leaves the resume game at 1.
    QCOMPARE(state_->sheet.resumeGame, int16_t(1));
}

void SheetFileDialogTest::load_cancelled_leavesSheet() {
    ScriptedDialogs dialogs;
    dialogs.cancelFile();
    state_->sheet.game(1).MarkCell[0] = QStringLiteral("9");
    QCOMPARE(loadSheetWithDialog(state_->sheetContext(), dialogs), Outcome::NotDone);
    // Cancelling the picker keeps the sheet as it was.
    QCOMPARE(state_->sheet.game(1).MarkCell[0], QStringLiteral("9"));
}

void SheetFileDialogTest::load_overUnregisteredGames_asksFirst_data() {
    QTest::addColumn<bool>("ok");
    QTest::newRow("cancel keeps the sheet") << false;
    QTest::newRow("ok reads the file") << true;
}

void SheetFileDialogTest::load_overUnregisteredGames_asksFirst() {
    QFETCH(bool, ok);
    // Unregistered games make the command ask before the picker opens, so the queued answer to
    // that question is used first.
    state_->PendingChanges = base::PendingChanges::SheetNotRegistered;
    state_->sheet.game(1).MarkCell[0] = QStringLiteral("9");
    ScriptedDialogs dialogs;
    dialogs.answer(ok ? ui::Answer::Ok : ui::Answer::Cancel);
    dialogs.answerFile(fixture("old-user.dat"));
    QCOMPARE(loadSheetWithDialog(state_->sheetContext(), dialogs),
             ok ? Outcome::Done : Outcome::NotDone);
    const auto& q = dialogs.questions().first();
    QCOMPARE(q.text, QStringLiteral("入力されたデータの登録が行われていません。\n"
                                    "シートデータをクリアしますか？"));
    QCOMPARE(q.buttons, ui::Buttons::OkCancel);
    QCOMPARE(q.icon, ui::Icon::Warning);
    // OK throws the unregistered games away: Enter keeps them.
    QCOMPARE(q.defaultButton, std::optional(ui::Answer::Cancel));
    // After Cancel the picker is never shown, so only one question is recorded.
    QCOMPARE(dialogs.questions().size(), ok ? 2 : 1);
    // The sheet is replaced only when OK was chosen.
    QCOMPARE(state_->sheet.game(1).MarkCell[0] == QStringLiteral("9"), !ok);
}

void SheetFileDialogTest::load_badFile_isReportedAndLeavesSheet() {
    const QString path = dir_->filePath("cut.dat");
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(fileBytes(fixture("B0303140.dat")).left(300));
    }
    state_->sheet.game(1).MarkCell[0] = QStringLiteral("9");
    state_->sheet.sheetCenter = QStringLiteral("Home");
    ScriptedDialogs dialogs;
    dialogs.answerFile(path);
    dialogs.answer(ui::Answer::Ok);
    QCOMPARE(loadSheetWithDialog(state_->sheetContext(), dialogs), Outcome::Failed);
    // The message, then the file, the line and the reason.
    QCOMPARE(dialogs.messageTexts(),
             QStringList{"スコアシートデータを読み込めませんでした。\r\n" + path +
                         ":69: game 1 pin state of box 3 pin 1 is not a whole number: \"\""});
    // After the failed read the marks, centre and date must all be as before.
    QCOMPARE(state_->sheet.game(1).MarkCell[0], QStringLiteral("9"));
    QCOMPARE(state_->sheet.sheetCenter, QStringLiteral("Home"));
    QCOMPARE(state_->sheet.SheetDate.year, 2003);
}

QTEST_MAIN(SheetFileDialogTest)
#include "tst_sheetfiledialog.moc"
