/*
 * Exercises the settings dialog and its small helper dialogs by typing into and clicking their
 * controls, with a temporary INI file as the settings store and a scripted double answering the
 * message boxes. Each test starts from init(): a fresh temporary folder with old and new
 * subfolders, an application state whose directories all point at old, a capacity of 500 with
 * default file names, and an empty record of messages. Pressing the register button saves in
 * order: directory, strike, spare and split marks, centre name, data files, then capacity. Each
 * step writes its keys before the next runs, so a refused step leaves the earlier keys saved.
 * cleanup() checks the double ends with no pending answers and none unanswered, so each test
 * queues exactly the answers its path uses.
 */
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

#include "ModalWatch.h"
#include "ScriptedDialogs.h"
#include "app/AppState.h"
#include "app/EnvRules.h"
#include "app/SettingsStore.h"
#include "app/gui/DataFileSelectDialog.h"
#include "app/gui/EnvDialog.h"
#include "app/gui/EnvEntry.h"
#include "app/gui/ImportDirDialog.h"
#include "app/gui/MainWindow.h"
#include "app/gui/ScreenWiring.h"

using app::envrules::MarkKind;
// Registered so MarkKind and Answer can be data-table columns read by QFETCH.
Q_DECLARE_METATYPE(MarkKind)
Q_DECLARE_METATYPE(ui::Answer)

// The settings dialog "Env" and its small dialogs, driven through their
// controls against a settings store in a temporary INI file.
class EnvTest : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void cleanup();

    void markCodeValidity_data();
    void markCodeValidity();
    void invalidCodeStopsTheSequence_data();
    void invalidCodeStopsTheSequence();
    void capacityUnder100_keepsEarlierSteps();
    void capacitySaved_closesWithNotice();
    void capacityBeyondTheStore_endsWithoutSaving();
    void zoomChosen_keptForTheNextStart_data();
    void zoomChosen_keptForTheNextStart();
    void directoryUnchanged_asksNothingDeletesNothing();
    void directoryChangedYes_erasesOldAndWritesEmptyStore();
    void directoryChangedYes_keepsExistingFileInNewDirectory();
    void directoryChangedNo_changesNoFile();
    void directoryChangedYes_oldFileKeptUnderDatedName();
    void folderChange_copiesTheHistory();
    void folderChange_mergesIntoTheFileThere();
    void folderChange_withoutOldFile_asksNothing();
    void directoryMissing_isMade_data();
    void directoryMissing_isMade();
    void directoryThatCannotBeMade_changesNothing();
    void firstRunDirectory_isMadeWhenRegistered();
    void singleDataFile_disablesListAndSavesNames();
    void renamingADataFile_goesThroughTheList();
    void dataFileNameWithHiddenCharacter_refusedNothingSaved_data();
    void dataFileNameWithHiddenCharacter_refusedNothingSaved();
    void refillText_data();
    void refillText();
    void refillFromStore_fromMenu();
    void refillCenter_data();
    void refillCenter();
    void startUp_missingSettings_opensTheDialog_data();
    void startUp_missingSettings_opensTheDialog();
    void loadShowsCodesAndCharacters();
    void previewFollowsTheBox_data();
    void previewFollowsTheBox();
    void dataFileSelect_usesStartupDirectory();
    void dataFileSelect_closedByFrameKeepsChoice();
    void importDir_listsAndChooses();
    void openEnvDialog_singleInstance();
    void enterInABox_pressesNoButton();
    void registerWithoutDataDirectory_opensTheSettings_data();
    void registerWithoutDataDirectory_opensTheSettings();

  private:
    app::EnvDialog* dialog();
    template <typename T>
    T* control(const char* name, QWidget* in = nullptr);
    void setBox(const char* name, const QString& text);
    void setCapacity(const QString& text);
    void clickRegister();
    static void clickOption(QRadioButton* option);
    QString path(const QString& name) const { return dir_->filePath(name); }
    void writeFile(const QString& file, const QByteArray& bytes);
    QByteArray readFile(const QString& file);

    // The state is built on the store, which lives in the folder, so cleanup() tears them down in
    // the reverse order.
    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<app::SettingsStore> store_;
    std::unique_ptr<app::AppState> state_;
    ScriptedDialogs dialogs_;
    // A QPointer, so it turns null when the dialog deletes itself on close and cleanup() deletes
    // nothing twice.
    QPointer<app::EnvDialog> env_;
};

void EnvTest::init() {
    // Test mode points the standard locations at test-only paths, so the user's real ones are left
    // alone.
    QStandardPaths::setTestModeEnabled(true);
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    QDir(dir_->path()).mkdir(QStringLiteral("old"));
    QDir(dir_->path()).mkdir(QStringLiteral("new"));
    store_ = std::make_unique<app::SettingsStore>(path(QStringLiteral("settings.ini")));
    state_ = std::make_unique<app::AppState>(*store_);
    base::AppSettings& s = state_->settings;
    // The settings, data and start-up directories all start at old, so typing new counts as a
    // change.
    s.settingsDirectory = s.dataDirectory = s.startupDataDirectory = path(QStringLiteral("old"));
    // With no stored names the rules supply the defaults; the tests expect five of them.
    s.dataFileNames = app::settingsrules::dataFileNames({});
    s.currentDataFileName = s.dataFileNames[0];
    s.dataFilePath = app::settingsrules::dataFilePath(s.dataDirectory, s.currentDataFileName);
    s.maxData = 500;
    s.defaultCenter = QStringLiteral("Lane Bowl");
    // The results are sized to the capacity of 500, the same number the capacity box shows.
    state_->results.resize(s.maxData);
    // The double is a member shared by every test, so its record is emptied here.
    dialogs_.clear();
}

void EnvTest::cleanup() {
    // Deletes a dialog that is still open; if it has already deleted itself, the QPointer is null
    // and nothing happens.
    delete env_;
    QCOMPARE(dialogs_.unansweredCount(), 0);
    QCOMPARE(dialogs_.pendingAnswers(), 0);
    state_.reset();
    store_.reset();
    dir_.reset();
}

app::EnvDialog* EnvTest::dialog() {
    // Built lazily, so a test may change state_ first and the new dialog shows those values.
    if (!env_) {
        env_ = new app::EnvDialog(*state_, dialogs_);
        env_->show();
    }
    return env_;
}

template <typename T>
T* EnvTest::control(const char* name, QWidget* in) {
    QWidget* where = in ? in : dialog();
    T* w = where->findChild<T*>(QString::fromLatin1(name));
    // A missing control aborts the whole run rather than one test, because the callers use the
    // result without checking it.
    if (!w) qFatal("no control %s", name);
    return w;
}

void EnvTest::setBox(const char* name, const QString& text) {
    QLineEdit* box = control<QLineEdit>(name);
    box->clear();
    // Typed key by key as a user would, so the dialog reacts to each edit; the preview test
    // depends on this.
    QTest::keyClicks(box, text);
}

void EnvTest::setCapacity(const QString& text) {
    QLineEdit* box = control<QLineEdit>("Text1", control<QGroupBox>("Frame2"));
    box->clear();
    QTest::keyClicks(box, text);
}

void EnvTest::clickRegister() {
    // Command2 is the register button, and every save in these tests starts with it.
    QTest::mouseClick(control<QPushButton>("Command2"), Qt::LeftButton);
}

// Clicks an option on its indicator, which a stretched button's centre may miss.
void EnvTest::clickOption(QRadioButton* option) {
    QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(6, option->height() / 2));
}

void EnvTest::writeFile(const QString& file, const QByteArray& bytes) {
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray EnvTest::readFile(const QString& file) {
    QFile f(file);
    // A file that cannot be opened reads as an empty array rather than failing.
    if (!f.open(QIODevice::ReadOnly)) return QByteArray();
    return f.readAll();
}

void EnvTest::markCodeValidity_data() {
    QTest::addColumn<MarkKind>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    // Hex and signed decimal name the same 16-bit code: 0x8277 is 33399, and 33399 − 65536 =
    // −32137.
    QTest::newRow("strike user area") << MarkKind::Strike << "&HF041" << true;
    QTest::newRow("strike default hex") << MarkKind::Strike << "&H8277" << true;
    QTest::newRow("strike default decimal") << MarkKind::Strike << "-32137" << true;
    QTest::newRow("strike next to default") << MarkKind::Strike << "&H8278" << false;
    // The unsigned decimal 33399 is refused even though it equals &H8277, so a decimal code must
    // be written as the signed value.
    QTest::newRow("strike unsigned decimal") << MarkKind::Strike << "33399" << false;
    // The user area runs from &HF040 to &HF9FC inclusive, and every kind accepts any code in it.
    QTest::newRow("first of user area") << MarkKind::Strike << "&HF040" << true;
    QTest::newRow("last of user area") << MarkKind::Strike << "&HF9FC" << true;
    QTest::newRow("before user area") << MarkKind::Strike << "&HF03F" << false;
    QTest::newRow("after user area") << MarkKind::Strike << "&HF9FD" << false;
    QTest::newRow("not a number") << MarkKind::Strike << "X" << false;
    QTest::newRow("spare default") << MarkKind::Spare << "&H815E" << true;
    // Outside the user area a kind accepts only its own default: the strike's code is no spare.
    QTest::newRow("spare takes not the strike's") << MarkKind::Spare << "&H8277" << false;
    // −1540 is &HF9FC written signed: 63996 − 65536.
    QTest::newRow("spare user area") << MarkKind::Spare << "-1540" << true;
    QTest::newRow("split default") << MarkKind::Split << "&H8743" << true;
    QTest::newRow("split takes not the spare's") << MarkKind::Split << "&H815E" << false;
    QTest::newRow("split user area") << MarkKind::Split << "&HF042" << true;
    // A fraction is refused even though −4030, that is &HF042, is a valid code.
    QTest::newRow("fraction is no code") << MarkKind::Split << "-4030.5" << false;
}

void EnvTest::markCodeValidity() {
    QFETCH(MarkKind, kind);
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QCOMPARE(app::envrules::isValidMarkCode(kind, app::settingsrules::numericLiteral(text)), valid);
}

void EnvTest::invalidCodeStopsTheSequence_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    // saved lists the keys written by the steps before the failing box; notSaved lists that box's
    // key and later ones, which must still be absent.
    QTest::addColumn<QStringList>("saved");
    QTest::addColumn<QStringList>("notSaved");
    QTest::newRow("strike") << "StrkMark"
                            << "外字コードエラー(ストライク)"
                            << "コードが不適当です指定しなおしてください"
                            << QStringList{"DataDirectry"}
                            << QStringList{"StrikeMark", "SpareMark", "Center_Name", "MaxData"};
    QTest::newRow("spare") << "SprMark"
                           << "外字コードエラー(スペア)"
                           << "コードが不適当です 指定しなおしてください"
                           << QStringList{"DataDirectry", "StrikeMark"}
                           << QStringList{"SpareMark", "SplitMark", "Center_Name"};
    QTest::newRow("split") << "SpltMark"
                           << "外字コードエラー(スプリット)"
                           << "コードが不適当です指定しなおしてください"
                           << QStringList{"DataDirectry", "StrikeMark", "SpareMark"}
                           << QStringList{"SplitMark", "Center_Name", "DataFiles"};
}

void EnvTest::invalidCodeStopsTheSequence() {
    QFETCH(QString, box);
    QFETCH(QString, title);
    QFETCH(QString, text);
    QFETCH(QStringList, saved);
    QFETCH(QStringList, notSaved);
    // &H8278 sits next to the strike default and outside the user area, so each row's box refuses
    // it.
    setBox(box.toLatin1().constData(), QStringLiteral("&H8278"));
    dialogs_.answer(ui::Answer::Ok);
    clickRegister();

    QCOMPARE(dialogs_.questions().size(), 1);
    const ScriptedDialogs::Question& q = dialogs_.questions().first();
    QCOMPARE(q.text, text);
    QCOMPARE(q.title, title);
    QCOMPARE(q.buttons, ui::Buttons::OkCancel);
    QCOMPARE(q.icon, ui::Icon::Critical);
    // An empty read means the key was never written.
    for (const QString& key : saved) QVERIFY2(!store_->read(key).isEmpty(), qPrintable(key));
    for (const QString& key : notSaved) QVERIFY2(store_->read(key).isEmpty(), qPrintable(key));
    // The dialog stays open so the code can be typed again.
    QVERIFY(dialog()->isVisible());
}

void EnvTest::capacityUnder100_keepsEarlierSteps() {
    setBox("StrkMark", QStringLiteral("&HF041"));
    setBox("SpltMark", QStringLiteral("&HF042"));
    setBox("Cntr_Name", QStringLiteral("ABC"));
    // Valid marks and a name, but a capacity under 100: every step before the capacity step still
    // runs.
    setCapacity(QStringLiteral("99"));
    dialogs_.answer(ui::Answer::Ok);
    clickRegister();

    QCOMPARE(dialogs_.questions().size(), 1);
    const ScriptedDialogs::Question& q = dialogs_.questions().first();
    QCOMPARE(q.text, QStringLiteral("100以上の値を指定してください。"));
    QCOMPARE(q.title, QStringLiteral("保存成績データ数入力エラー"));
    QCOMPARE(q.buttons, ui::Buttons::OkCancel);
    QCOMPARE(q.icon, ui::Icon::Critical);

    QCOMPARE(store_->read("DataDirectry"), path("old"));
    // Mark codes are saved padded with blanks to 15 characters, and the centre name to 50.
    QCOMPARE(store_->read("StrikeMark"), QStringLiteral("&HF041         "));
    // The spare box was left at its default, which is written too.
    QCOMPARE(store_->read("SpareMark"), QStringLiteral("&H815E         "));
    QCOMPARE(store_->read("SplitMark"), QStringLiteral("&HF042         "));
    QCOMPARE(store_->read("Center_Name"), QStringLiteral("ABC").leftJustified(50, u' '));
    // DataFiles False is the single-file choice, yet every name is written even so; DataFile4
    // holds the fifth default name.
    QCOMPARE(store_->read("DataFiles"), QStringLiteral("False"));
    QCOMPARE(store_->read("DataFile4"), QStringLiteral("Lanetall5"));
    QCOMPARE(store_->read("MaxData"), QString());
    // &HF041 is 61505 unsigned and is kept as the signed −4031; the split code is kept as a 16-bit
    // integer, −4030.
    QCOMPARE(state_->settings.strikeMarkCode, -4031.0);
    QCOMPARE(state_->settings.splitMarkCode, int16_t(-4030));
    // The state takes the padded name, just as it was saved.
    QCOMPARE(state_->settings.defaultCenter, QStringLiteral("ABC").leftJustified(50, u' '));
    QVERIFY(dialog()->isVisible());
    // Focus returns to the refused capacity box.
    QCOMPARE(dialog()->focusWidget(), control<QLineEdit>("Text1", control<QGroupBox>("Frame2")));
}

void EnvTest::capacitySaved_closesWithNotice() {
    // 2000 passes the check, so the sequence ends with the restart notice as its only message.
    setCapacity(QStringLiteral("2000"));
    dialogs_.answer(ui::Answer::Ok);
    clickRegister();

    QCOMPARE(dialogs_.questions().size(), 1);
    const ScriptedDialogs::Question& q = dialogs_.questions().first();
    QCOMPARE(q.text, QStringLiteral("環境設定の変更を行った場合、一旦Lanetally　Managerを\n"
                                    "終了して、再起動してください"));
    QCOMPARE(q.title, QStringLiteral("ご注意"));
    QCOMPARE(q.buttons, ui::Buttons::Ok);
    QCOMPARE(q.icon, ui::Icon::Warning);
    QCOMPARE(store_->read("MaxData"), QStringLiteral("2000"));
    // The results keep their 500-record size; only the store holds the new capacity until the next
    // start.
    QCOMPARE(state_->results.MaxData(), 500);  // from the next start
    // A finished save closes the dialog.
    QVERIFY(!dialog()->isVisible());
}

void EnvTest::zoomChosen_keptForTheNextStart_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("kept");
    // Columns: the stored text, the text shown on opening, the item chosen, and the key's value
    // afterwards; a null kept value means the Zoom key is absent.
    QTest::newRow("automatic to 175") << QString() << "自動"
                                      << "175 %"
                                      << "175";
    QTest::newRow("150 to 100") << "150"
                                << "150 %"
                                << "100 %"
                                << "100";
    QTest::newRow("200 to automatic") << "200"
                                      << "200 %"
                                      << "自動" << QString();
    // 90 is not a zoom step, so the box opens on automatic.
    QTest::newRow("unreadable shown as automatic") << "90"
                                                   << "自動"
                                                   << "125 %"
                                                   << "125";
}

void EnvTest::zoomChosen_keptForTheNextStart() {
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    QFETCH(QString, chosen);
    QFETCH(QString, kept);
    // The dialog shows the state's 500 and not this 700, and saving writes 500 back, as checked
    // below.
    QVERIFY(store_->write(QStringLiteral("MaxData"), QStringLiteral("700")));
    if (!stored.isNull())
        QVERIFY(store_->write(QStringLiteral("Display"), {{QStringLiteral("Zoom"), stored}}));
    auto* zoom = control<QComboBox>("Zoom", control<QGroupBox>("ZoomFrame"));
    QCOMPARE(control<QGroupBox>("ZoomFrame")->title(), QStringLiteral("表示倍率"));
    QCOMPARE(zoom->currentText(), shown);
    QStringList items;
    for (int i = 0; i < zoom->count(); ++i) items << zoom->itemText(i);
    QCOMPARE(items, QStringList({QStringLiteral("自動"), QStringLiteral("100 %"),
                                 QStringLiteral("125 %"), QStringLiteral("150 %"),
                                 QStringLiteral("175 %"), QStringLiteral("200 %")}));
    // The item is picked by the text it shows.
    zoom->setCurrentIndex(zoom->findText(chosen));
    dialogs_.answer(ui::Answer::Ok);
    clickRegister();

    // Kept in its own group, told with the notice of the next start; the
    // start-up keys are as they were.
    QCOMPARE(dialogs_.questions().size(), 1);
    QCOMPARE(dialogs_.questions().first().text,
             QStringLiteral("環境設定の変更を行った場合、一旦Lanetally　Managerを\n"
                            "終了して、再起動してください"));
    // Read again through a fresh store, so the check covers the file itself.
    app::SettingsStore reread(store_->fileName());
    QCOMPARE(reread.read(QStringLiteral("Display"), QStringLiteral("Zoom")), kept);
    QCOMPARE(reread.read(QStringLiteral("MaxData")), QStringLiteral("500"));
    QSettings ini(store_->fileName(), QSettings::IniFormat);
    // Choosing automatic removes the key rather than storing an empty value; QSettings on the raw
    // INI file confirms it.
    QCOMPARE(ini.contains(QStringLiteral("Display/Zoom")), !kept.isNull());
}

void EnvTest::capacityBeyondTheStore_endsWithoutSaving() {
    setCapacity(QStringLiteral("40000"));
    clickRegister();
    QVERIFY(dialogs_.questions().isEmpty());
    QCOMPARE(store_->read("DataFiles"), QStringLiteral("False"));
    QCOMPARE(store_->read("MaxData"), QString());
    QVERIFY(dialog()->isVisible());
}

void EnvTest::directoryUnchanged_asksNothingDeletesNothing() {
    writeFile(path("old/Lanetall.dat"), " 1 \r\n");
    // Blanks around the typed path are trimmed, so it equals old and counts as no change.
    setBox("Env_Dir", QStringLiteral("  ") + path("old") + QStringLiteral(" "));
    dialogs_.answer(ui::Answer::Ok);
    clickRegister();

    // Neither a copy nor an erase question: only the restart notice was shown.
    QCOMPARE(dialogs_.messageTexts().size(), 1);  // the notice only
    QCOMPARE(readFile(path("old/Lanetall.dat")), QByteArray(" 1 \r\n"));
    // The Directry group's title shows the saved directory.
    QCOMPARE(control<QGroupBox>("Directry")->title(), path("old"));
}

void EnvTest::directoryChangedYes_erasesOldAndWritesEmptyStore() {
    writeFile(path("old/Lanetall.dat"), " 1 \r\n");
    // Leftover state that the change must reset: a record count, a failed-read flag and a high
    // game; the pending sheet flag is left as it was.
    state_->results.RecordCount = 3;
    state_->results.partial = true;  // a read that failed before
    state_->graph.HighGame = 280;
    state_->PendingChanges = base::PendingChanges::SheetNotRegistered;
    setBox("Env_Dir", path("new"));
    // A capacity of 99 is refused after the directory step, so its error takes one of the queued
    // answers while the directory change still stands.
    setCapacity(QStringLiteral("99"));
    dialogs_.answer(ui::Answer::No);  // no copy into the new folder
    // Yes to the erase question.
    dialogs_.answer(ui::Answer::Yes);
    dialogs_.answer(ui::Answer::Ok);  // the notice naming the kept file
    dialogs_.answer(ui::Answer::Ok);
    clickRegister();

    // Question 0 is the copy question and question 1 is the erase question.
    const ScriptedDialogs::Question& q = dialogs_.questions().at(1);
    QCOMPARE(q.text, path("old") + QStringLiteral("にあるスコア記録ファイルを消去します\n"
                                                  "よろしいですか？"));
    QCOMPARE(q.title, QStringLiteral("スコア記録ファイル消去確認"));
    QCOMPARE(q.buttons, ui::Buttons::YesNo);
    QCOMPARE(q.icon, ui::Icon::Warning);
    // Yes deletes the old file: Enter keeps it.
    QCOMPARE(q.defaultButton, std::optional(ui::Answer::No));
    // The old file no longer exists under its own name.
    QVERIFY(!QFile::exists(path("old/Lanetall.dat")));
    // The new folder gets the empty store, one zero line ending in CR LF.
    QCOMPARE(readFile(path("new/Lanetall.dat")), QByteArray(" 0 \r\n"));
    QCOMPARE(state_->results.RecordCount, 0);
    QCOMPARE(state_->graph.HighGame, 0);
    // Pending sheet changes are not cleared by the change of folder.
    QCOMPARE(state_->PendingChanges, base::PendingChanges::SheetNotRegistered);
    QCOMPARE(state_->settings.dataFilePath, path("new/Lanetall.dat"));
    QCOMPARE(state_->settings.settingsDirectory, path("new"));
    QCOMPARE(store_->read("DataDirectry"), path("new"));
}

void EnvTest::directoryChangedYes_keepsExistingFileInNewDirectory() {
    writeFile(path("old/Lanetall.dat"), " 1 \r\n");
    // A results file already present in the new folder.
    const QByteArray kept(" 1 \r\n 2003 \r\n 3 \r\n 13 \r\n 0 \r\n&\r\n");
    writeFile(path("new/Lanetall.dat"), kept);
    setBox("Env_Dir", path("new"));
    dialogs_.answer(ui::Answer::No);  // no merge into the file there
    dialogs_.answer(ui::Answer::Yes);
    dialogs_.answer(ui::Answer::Ok);
    clickRegister();

    QVERIFY(!QFile::exists(path("old/Lanetall.dat")));
    // Declining the merge leaves that file byte for byte; no empty store overwrites it.
    QCOMPARE(readFile(path("new/Lanetall.dat")), kept);
}

void EnvTest::directoryChangedNo_changesNoFile() {
    writeFile(path("old/Lanetall.dat"), " 1 \r\n");
    state_->results.RecordCount = 3;
    setBox("Env_Dir", path("new"));
    dialogs_.answer(ui::Answer::No);  // no copy
    dialogs_.answer(ui::Answer::No);  // no erase
    dialogs_.answer(ui::Answer::Ok);
    // With both questions declined, the file and the record count stay as they were, yet the
    // directory setting still moves to new.
    clickRegister();

    QCOMPARE(readFile(path("old/Lanetall.dat")), QByteArray(" 1 \r\n"));
    QVERIFY(!QFile::exists(path("new/Lanetall.dat")));
    QCOMPARE(state_->results.RecordCount, 3);
    QCOMPARE(state_->settings.dataFilePath, path("new/Lanetall.dat"));
    QCOMPARE(store_->read("DataDirectry"), path("new"));
}

void EnvTest::directoryChangedYes_oldFileKeptUnderDatedName() {
    // A file with content, so that its kept copy can be compared with it.
    writeFile(path("old/Lanetall.dat"), " 1 \r\n 2003 \r\n 3 \r\n 13 \r\n 0 \r\n&\r\n");
    const QByteArray old = readFile(path("old/Lanetall.dat"));
    setBox("Env_Dir", path("new"));
    dialogs_.answer(ui::Answer::No);  // no copy
    dialogs_.answer(ui::Answer::Yes);
    dialogs_.answer(ui::Answer::Ok);
    clickRegister();

    QVERIFY(!QFile::exists(path("old/Lanetall.dat")));
    const QStringList kept = QDir(path("old")).entryList(QDir::Files);
    QCOMPARE(kept.size(), 1);
    // The erased file is renamed in place with a suffix of eight digits, a dash and six digits,
    // and it is the folder's only file.
    QVERIFY2(QRegularExpression(QStringLiteral("^Lanetall\\.dat\\.erased-\\d{8}-\\d{6}$"))
                 .match(kept.first())
                 .hasMatch(),
             qPrintable(kept.first()));
    const QString keptPath = path("old") + QDir::separator() + kept.first();
    QCOMPARE(readFile(keptPath), old);
    // The notice names the file, right after the question.
    const ScriptedDialogs::Question& notice = dialogs_.questions().at(2);
    QCOMPARE(notice.text,
             QStringLiteral("スコア記録ファイルは消去せず、次の名前で残しました。\n") + keptPath);
    QCOMPARE(notice.buttons, ui::Buttons::Ok);
    QCOMPARE(readFile(path("new/Lanetall.dat")), QByteArray(" 0 \r\n"));
    QCOMPARE(store_->read("DataDirectry"), path("new"));
}

// The history goes with the folder: copied where the new folder has no
// results file, byte for byte with its backup, before the erase question.
void EnvTest::folderChange_copiesTheHistory() {
    // Fixture files shared with the import tests.
    const QByteArray results = readFile(QStringLiteral(LANETALLY_FIXTURES "/import/merged.dat"));
    const QByteArray backup = readFile(QStringLiteral(LANETALLY_FIXTURES "/import/before.dat"));
    writeFile(path("old/Lanetall.dat"), results);
    writeFile(path("old/Lanetall.BAK"), backup);
    setBox("Env_Dir", path("new"));
    dialogs_.answer(ui::Answer::Yes);  // copy
    dialogs_.answer(ui::Answer::No);   // keep the old file where it is
    dialogs_.answer(ui::Answer::Ok);
    clickRegister();

    const ScriptedDialogs::Question& q = dialogs_.questions().first();
    QCOMPARE(q.text, QStringLiteral("これまでのスコア記録を新しいフォルダへコピーしますか？"));
    QCOMPARE(q.title, QStringLiteral("データフォルダ"));
    QCOMPARE(q.buttons, ui::Buttons::YesNo);
    // Enter copies: the copy question defaults to Yes, unlike the erase question.
    QCOMPARE(q.defaultButton, std::optional(ui::Answer::Yes));
    QVERIFY(dialogs_.questions().at(1).text.endsWith(
        QStringLiteral("にあるスコア記録ファイルを消去します\nよろしいですか？")));
    QCOMPARE(readFile(path("new/Lanetall.dat")), results);
    QCOMPARE(readFile(path("new/Lanetall.BAK")), backup);
    // Declining the erase keeps the old file as it was.
    QCOMPARE(readFile(path("old/Lanetall.dat")), results);
    QCOMPARE(state_->settings.dataFilePath, path("new/Lanetall.dat"));
}

// A new folder with a results file of its own: the old history is merged in
// by the import's rules, its list shown (and OK pressed) before anything is
// written.
void EnvTest::folderChange_mergesIntoTheFileThere() {
    // The old folder holds the history to merge, and the new folder holds the file it merges into.
    writeFile(path("old/Lanetall.dat"),
              readFile(QStringLiteral(LANETALLY_FIXTURES "/import/merge-source.dat")));
    const QByteArray there = readFile(QStringLiteral(LANETALLY_FIXTURES "/import/before.dat"));
    writeFile(path("new/Lanetall.dat"), there);
    setBox("Env_Dir", path("new"));
    dialogs_.answer(ui::Answer::Yes);  // merge
    dialogs_.answer(ui::Answer::Ok);   // the import's notice
    dialogs_.answer(ui::Answer::No);   // keep the old file where it is
    dialogs_.answer(ui::Answer::Ok);
    QStringList listed;
    QByteArray whileListed;
    ModalWatch watch;
    // When the import list opens modally: collect each row's verdict from column 3, take a
    // snapshot of the target file, then press OK so the merge goes on.
    watch.once(QStringLiteral("ImportData"), [&](QDialog* list) {
        auto* table = list->findChild<QTableWidget*>(QStringLiteral("ImportList"));
        for (int r = 0; r < table->rowCount(); ++r) listed << table->item(r, 3)->text();
        whileListed = readFile(path("new/Lanetall.dat"));
        QTest::mouseClick(list->findChild<QPushButton*>(QStringLiteral("OKButton")),
                          Qt::LeftButton);
    });
    clickRegister();

    const ScriptedDialogs::Question& q = dialogs_.questions().first();
    QCOMPARE(q.text, QStringLiteral("新しいフォルダにもスコア記録ファイルがあります。\n"
                                    "これまでのスコア記録をそのファイルに取り込みますか？"
                                    "（取り込む前に一覧を表示します）"));
    QCOMPARE(q.defaultButton, std::optional(ui::Answer::Yes));
    // One entry already in the file is skipped and three are added; the notice below reports the
    // same counts.
    QCOMPARE(listed, (QStringList{"登録済み（取り込まない）", "追加", "追加", "追加"}));
    // Nothing is written while the list is shown.
    QCOMPARE(whileListed, there);
    QCOMPARE(readFile(path("new/Lanetall.dat")),
             readFile(QStringLiteral(LANETALLY_FIXTURES "/import/merged.dat")));
    // The file's former contents become its backup.
    QCOMPARE(readFile(path("new/Lanetall.BAK")), there);
    // Index 1 of messageTexts() is the import's notice, which comes right after the merge
    // question.
    QVERIFY(dialogs_.messageTexts().at(1).startsWith(QStringLiteral(
        "データファイルに取り込みました。\n追加 3 件、登録済み（取り込まない）1 件")));
}

// No results file in the old folder (a first start, say): neither the copy
// nor the erase question.
void EnvTest::folderChange_withoutOldFile_asksNothing() {
    // The old folder has no results file in this test.
    setBox("Env_Dir", path("new"));
    dialogs_.answer(ui::Answer::Ok);
    clickRegister();
    QCOMPARE(dialogs_.messageTexts().size(), 1);  // the notice only
    QVERIFY(dialogs_.messageTexts().first().startsWith(QStringLiteral("環境設定の変更を行った")));
    // No empty store is written either.
    QVERIFY(!QFile::exists(path("new/Lanetall.dat")));
    QCOMPARE(store_->read("DataDirectry"), path("new"));
}

void EnvTest::directoryMissing_isMade_data() {
    QTest::addColumn<ui::Answer>("answer");
    QTest::newRow("Yes") << ui::Answer::Yes;
    QTest::newRow("No") << ui::Answer::No;
}

void EnvTest::directoryMissing_isMade() {
    QFETCH(ui::Answer, answer);
    writeFile(path("old/Lanetall.dat"), " 0 \r\n");
    // Two levels that do not exist yet; both are made.
    const QString made = path("made/deeper");
    setBox("Env_Dir", made);
    dialogs_.answer(ui::Answer::No);  // no copy
    // The erase question's answer varies by row.
    dialogs_.answer(answer);
    dialogs_.answer(ui::Answer::Ok);
    clickRegister();

    QVERIFY(QFileInfo(made).isDir());
    QCOMPARE(store_->read("DataDirectry"), made);
    QCOMPARE(state_->settings.dataFilePath, made + QStringLiteral("/Lanetall.dat"));
    // Yes writes the empty store into the new folder.
    QCOMPARE(QFile::exists(made + QStringLiteral("/Lanetall.dat")), answer == ui::Answer::Yes);
    // The dialog deletes itself once closed, so env_ may already be null.
    QVERIFY(!env_ || !env_->isVisible());  // saved and closed
}

void EnvTest::directoryThatCannotBeMade_changesNothing() {
    writeFile(path("old/Lanetall.dat"), " 1 \r\n");
    // A plain file stands where the path needs a folder, so making plain/sub fails.
    writeFile(path("plain"), "not a folder");
    state_->results.RecordCount = 3;
    const QString wanted = path("plain") + QStringLiteral("/sub");
    setBox("Env_Dir", wanted);
    clickRegister();

    QCOMPARE(dialogs_.questions().size(), 1);
    const ScriptedDialogs::Question& q = dialogs_.questions().first();
    QVERIFY2(q.text.startsWith(QStringLiteral("データフォルダを作成できませんでした。\n") + wanted +
                               QStringLiteral("\n理由: ")),
             qPrintable(q.text));
    // The line break, the reason label and its colon and blank take five characters, so any longer
    // text carries a non-empty reason.
    QVERIFY(q.text.size() >
            QStringLiteral("データフォルダを作成できませんでした。\n").size() + wanted.size() + 5);
    QCOMPARE(q.icon, ui::Icon::Critical);
    QCOMPARE(readFile(path("old/Lanetall.dat")), QByteArray(" 1 \r\n"));
    QCOMPARE(state_->results.RecordCount, 3);
    // Nothing changes: the directories, the results and the store stay as before, because the
    // directory step comes first.
    QCOMPARE(state_->settings.settingsDirectory, path("old"));
    QCOMPARE(state_->settings.dataFilePath, path("old/Lanetall.dat"));
    QCOMPARE(store_->read("DataDirectry"), QString());
    QVERIFY(env_ && env_->isVisible());  // the dialog stays open
}

void EnvTest::firstRunDirectory_isMadeWhenRegistered() {
    // HOME is redirected so that the default directory lands inside the temporary folder.
    const QByteArray home = qgetenv("HOME");
    qputenv("HOME", path("home").toLocal8Bit());
    QDir(dir_->path()).mkdir(QStringLiteral("home"));
    const QString offered = app::settingsrules::defaultSettingsDirectory();
    state_->settings.settingsDirectory = offered;
    // Reloads the controls from the changed settings.
    dialog()->loadFromSettings();
    dialogs_.answer(ui::Answer::Ok);
    clickRegister();
    // Restored before any check, so a failing comparison cannot leave HOME redirected for later
    // tests.
    qputenv("HOME", home);

    // The default is a fixed folder under HOME.
    QCOMPARE(offered, path("home/Lanetly"));
    QVERIFY(QFileInfo(offered).isDir());
    QCOMPARE(store_->read("DataDirectry"), offered);
    QCOMPARE(dialogs_.messageTexts().size(), 1);  // the notice only
}

void EnvTest::singleDataFile_disablesListAndSavesNames() {
    // Settings for several files, with a custom second name.
    state_->settings.multipleDataFiles = true;
    state_->settings.dataFileNames[1] = QStringLiteral("Club");
    dialog()->loadFromSettings();
    QVERIFY(control<QRadioButton>("Option1_1")->isChecked());
    QVERIFY(control<QListWidget>("List1")->isEnabled());
    QVERIFY(control<QPushButton>("Command4")->isEnabled());

    // Choosing the single file greys out the list and its rename button.
    clickOption(control<QRadioButton>("Option1_0"));
    QVERIFY(!control<QListWidget>("List1")->isEnabled());
    QVERIFY(!control<QPushButton>("Command4")->isEnabled());
    dialogs_.answer(ui::Answer::Ok);
    clickRegister();

    // The name list is still saved, so switching back later finds Club.
    QCOMPARE(store_->read("DataFiles"), QStringLiteral("False"));
    QCOMPARE(store_->read("DataFile1"), QStringLiteral("Club"));
    QVERIFY(!state_->settings.multipleDataFiles);
    QCOMPARE(state_->settings.dataFileNames[1], QStringLiteral("Club"));
}

void EnvTest::renamingADataFile_goesThroughTheList() {
    clickOption(control<QRadioButton>("Option1_1"));
    QTest::mouseClick(control<QPushButton>("Command4"), Qt::LeftButton);
    // Clicked twice to check that a second click opens no second editor.
    QTest::mouseClick(control<QPushButton>("Command4"), Qt::LeftButton);
    const auto editors = dialog()->findChildren<QDialog*>(QStringLiteral("DataFileName"));
    QCOMPARE(editors.size(), 1);  // the second click brings the open one forward
    QDialog* names = editors.first();
    QVERIFY(names->isVisible());
    QCOMPARE(names->windowTitle(), QStringLiteral("データファイル名設定"));
    QLineEdit* second = control<QLineEdit>("Text2", names);
    QCOMPARE(second->text(), QStringLiteral("Lanetall2"));
    second->setText(QStringLiteral("Club"));
    QTest::mouseClick(control<QPushButton>("OKButton", names), Qt::LeftButton);
    // OK changes the list in the dialog only.
    QCOMPARE(control<QListWidget>("List1")->item(1)->text(), QStringLiteral("Club"));
    QCOMPARE(store_->read("DataFile1"), QString());  // saved only by "登録"

    dialogs_.answer(ui::Answer::Ok);
    clickRegister();
    QCOMPARE(store_->read("DataFiles"), QStringLiteral("True"));
    QCOMPARE(store_->read("DataFile1"), QStringLiteral("Club"));
}

void EnvTest::dataFileNameWithHiddenCharacter_refusedNothingSaved_data() {
    // The message shows each hidden character as a backslash, u and four lower-case hex digits.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("shown");
    // "Club", a right-to-left override and "exe.dat" show as "Clubtad.exe".
    QTest::newRow("right-to-left override U+202E")
        << QStringLiteral("Club\u202Eexe.dat") << QStringLiteral("Club\\u202eexe.dat");
    QTest::newRow("next line U+0085")
        << QStringLiteral("Club\u0085A") << QStringLiteral("Club\\u0085A");
    QTest::newRow("control sequence introducer U+009B")
        << QStringLiteral("Club\u009BA") << QStringLiteral("Club\\u009bA");
    QTest::newRow("zero width space U+200B")
        << QStringLiteral("Cl\u200Bub") << QStringLiteral("Cl\\u200bub");
    QTest::newRow("line separator U+2028")
        << QStringLiteral("Club\u2028A") << QStringLiteral("Club\\u2028A");
}

// The names typed in the data-file name dialog are checked when "登録" is
// pressed: a name with a character that does not show as itself is refused
// with the message of a name that leaves the data folder, and nothing is
// saved.
void EnvTest::dataFileNameWithHiddenCharacter_refusedNothingSaved() {
    QFETCH(QString, name);
    QFETCH(QString, shown);
    clickOption(control<QRadioButton>("Option1_1"));
    QTest::mouseClick(control<QPushButton>("Command4"), Qt::LeftButton);
    QDialog* names = dialog()->findChild<QDialog*>(QStringLiteral("DataFileName"));
    QVERIFY(names);
    control<QLineEdit>("Text2", names)->setText(name);
    QTest::mouseClick(control<QPushButton>("OKButton", names), Qt::LeftButton);
    clickRegister();

    QCOMPARE(dialogs_.questions().size(), 1);
    QCOMPARE(dialogs_.questions().first().title, QStringLiteral("データファイル名エラー"));
    QCOMPARE(dialogs_.questions().first().text,
             QStringLiteral("データディレクトリは絶対パスで、データファイル名はディレクトリや制御"
                            "文字を含まない名前で指定してください。\nデータファイル名: ") +
                 shown);
    // The name is refused before any key is written, and the state keeps the old name.
    QCOMPARE(store_->read("DataFile1"), QString());
    QCOMPARE(store_->read("DataFiles"), QString());
    QCOMPARE(state_->settings.dataFileNames[1], QStringLiteral("Lanetall2"));
}

void EnvTest::refillText_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    // Rows: trailing blanks are dropped, text is cut at the first blank, a hex code longer than
    // four digits keeps its last four, and seven plain digits are shown as &H with the last four.
    QTest::newRow("padded field") << "&HF041         "
                                  << "&HF041";
    QTest::newRow("decimal") << "-32137"
                             << "-32137";
    QTest::newRow("long hex keeps last four") << "&HFFFF8277"
                                              << "&H8277";
    QTest::newRow("cut at blank, then long") << "&H0000F041 x"
                                             << "&HF041";
    QTest::newRow("seven characters") << "1234567"
                                      << "&H4567";
}

void EnvTest::refillText() {
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    QCOMPARE(app::envrules::refillMarkText(stored), shown);
}

void EnvTest::refillFromStore_fromMenu() {
    // The spare and centre keys are written in other letter cases than the dialog uses; the centre
    // name below is still found.
    store_->write("DataDirectry", path("new"));
    store_->write("spareMark", "&HFFFF815E     ");
    // The name carries a NUL, and the text after it is dropped on refill.
    store_->write("Center_name", QStringLiteral("ABC") + QChar(0) + QStringLiteral("xyz"));
    app::MainWindow main(*state_, dialogs_);
    // Wires the window's actions as the application does; the Env_Frm action then opens the
    // dialog, which refills from the store.
    connectMainWindow(main, *state_, dialogs_);
    main.findChild<QAction*>(QStringLiteral("Env_Frm"))->trigger();
    // The open dialog is found through the application's own tracker, not created by this test.
    env_ = app::currentEnvDialog();
    QVERIFY(env_ && env_->isVisible());

    QCOMPARE(control<QLineEdit>("Env_Dir")->text(), path("new"));
    QCOMPARE(state_->settings.dataDirectory, path("new"));
    QCOMPARE(state_->settings.settingsDirectory, path("new"));
    // Absent keys get their default text first.
    QCOMPARE(store_->read("StrikeMark"), QStringLiteral("&HF041"));
    QCOMPARE(store_->read("SplitMark"), QStringLiteral("&HF042"));
    QCOMPARE(control<QLineEdit>("StrkMark")->text(), QStringLiteral("&HF041"));
    QCOMPARE(control<QLineEdit>("SprMark")->text(), QStringLiteral("&H815E"));
    QCOMPARE(control<QLineEdit>("SpltMark")->text(), QStringLiteral("&HF042"));
    QCOMPARE(state_->settings.strikeMarkCode, -4031.0);
    // Worked: &HF041 is 61505 − 65536 = −4031, &H815E is 33118 − 65536 = −32418, and &HF042 gives
    // −4030.
    QCOMPARE(state_->settings.spareMarkCode, -32418.0);
    QCOMPARE(state_->settings.splitMarkCode, int16_t(-4030));
    QCOMPARE(control<QLineEdit>("Cntr_Name")->text(), QStringLiteral("ABC"));
    QCOMPARE(state_->settings.defaultCenter, QStringLiteral("ABC"));
    QCOMPARE(control<QLabel>("Label5")->text(), QStringLiteral("／"));
    // The strike preview of &HF041 is the private-use character 0xE001, one after the 0xE000 that
    // &HF040 previews as.
    QCOMPARE(control<QLabel>("Label6")->text(), QString(QChar(0xE001)));
}

void EnvTest::refillCenter_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    // Refill cuts at a NUL but pads nothing; a name already padded by an earlier save stays
    // padded.
    QTest::newRow("cut at NUL") << QStringLiteral("ABC") + QChar(0) + QStringLiteral("xyz")
                                << "ABC";
    QTest::newRow("as stored, not padded") << "Lane Bowl"
                                           << "Lane Bowl";
    QTest::newRow("padded by the dialog") << QStringLiteral("ABC").leftJustified(50, u' ')
                                          << QStringLiteral("ABC").leftJustified(50, u' ');
}

void EnvTest::refillCenter() {
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    store_->write("Center_Name", stored);
    dialog()->refillFromStore();
    QCOMPARE(control<QLineEdit>("Cntr_Name")->text(), shown);
    QCOMPARE(state_->settings.defaultCenter, shown);
}

void EnvTest::startUp_missingSettings_opensTheDialog_data() {
    QTest::addColumn<bool>("directory");
    QTest::addColumn<bool>("marks");
    QTest::addColumn<bool>("opens");
    // directory and marks say which keys exist before start-up; opens says whether StartUp shows
    // the dialog.
    QTest::newRow("empty section") << false << false << true;
    QTest::newRow("no mark code") << true << false << true;
    QTest::newRow("all configured") << true << true << false;
}

// Start-up through the application's own wiring.
void EnvTest::startUp_missingSettings_opensTheDialog() {
    QFETCH(bool, directory);
    QFETCH(bool, marks);
    QFETCH(bool, opens);
    if (directory) store_->write("DataDirectry", path("old"));
    if (marks) {
        store_->write("StrikeMark", "&HF041");
        store_->write("SpareMark", "&H815E");
        store_->write("SplitMark", "&HF042");
    }
    app::MainWindow main(*state_, dialogs_);
    connectMainWindow(main, *state_, dialogs_);
    main.show();
    // Runs the application's start-up check; missing keys make it show the settings dialog.
    main.StartUp();

    env_ = app::currentEnvDialog();
    QCOMPARE(env_ && env_->isVisible(), opens);
    if (!opens) return;
    QCOMPARE(env_->windowTitle(), QStringLiteral("環境設定"));
    QCOMPARE(control<QLineEdit>("Env_Dir")->text(),
             directory ? path("old") : app::settingsrules::defaultSettingsDirectory());
    // The marks fall back to their defaults: Label7, the split preview, shows its default
    // character, and the capacity box shows 1000.
    QCOMPARE(control<QLineEdit>("StrkMark")->text(), QStringLiteral("&H8277"));
    QCOMPARE(control<QLabel>("Label7")->text(), QStringLiteral("④"));
    QCOMPARE(control<QLineEdit>("Text1", control<QGroupBox>("Frame2"))->text(),
             QStringLiteral("1000"));
    QCOMPARE(store_->read("StrikeMark"), QString());  // nothing written before "登録"
    QVERIFY(dialogs_.questions().isEmpty());
}

void EnvTest::loadShowsCodesAndCharacters() {
    // Shows init()'s state, since no store keys exist.
    QCOMPARE(control<QLineEdit>("Env_Dir")->text(), path("old"));
    QCOMPARE(control<QLineEdit>("Text1", control<QGroupBox>("Frame2"))->text(),
             QStringLiteral("500"));
    QCOMPARE(control<QLineEdit>("StrkMark")->text(), QStringLiteral("&H8277"));
    QCOMPARE(control<QLineEdit>("SprMark")->text(), QStringLiteral("&H815E"));
    QCOMPARE(control<QLineEdit>("SpltMark")->text(), QStringLiteral("&H8743"));
    QCOMPARE(control<QLabel>("Label6")->text(), QStringLiteral("Ｘ"));
    QCOMPARE(control<QLabel>("Label5")->text(), QStringLiteral("／"));
    QCOMPARE(control<QLabel>("Label7")->text(), QStringLiteral("④"));
    QCOMPARE(control<QLineEdit>("Cntr_Name")->text(), QStringLiteral("Lane Bowl"));
    QVERIFY(control<QRadioButton>("Option1_0")->isChecked());
    // All five data-file names are listed even in single-file mode.
    QCOMPARE(control<QListWidget>("List1")->count(), 5);
    QCOMPARE(dialog()->windowTitle(), QStringLiteral("環境設定"));
    QCOMPARE(dialog()->objectName(), QStringLiteral("Env"));
}

void EnvTest::previewFollowsTheBox_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::newRow("full-width X") << "&H8277"
                                  << "Ｘ";
    QTest::newRow("decimal") << "-32418"
                             << "／";
    // The user area previews as private-use characters, starting at 0xE000 for &HF040.
    QTest::newRow("user area is private use") << "&HF040" << QString(QChar(0xE000));
    QTest::newRow("single byte") << "&H41"
                                 << "A";
    // Text that is not a number leaves the preview at its last good character.
    QTest::newRow("not a number keeps the label") << "abc"
                                                  << "④";
}

void EnvTest::previewFollowsTheBox() {
    QFETCH(QString, text);
    QFETCH(QString, shown);
    // Sets a known preview first, so the row that keeps the label has the ④ to keep.
    setBox("StrkMark", QStringLiteral("&H8743"));
    setBox("StrkMark", text);
    QCOMPARE(control<QLabel>("Label6")->text(), shown);
}

void EnvTest::dataFileSelect_usesStartupDirectory() {
    base::AppSettings& s = state_->settings;
    // The data file path is built from the start-up directory, not from the current data
    // directory.
    s.startupDataDirectory = path("old");
    s.dataDirectory = path("new");
    s.dataFileNames[2] = QStringLiteral("Club");
    app::DataFileSelectDialog select(s);
    select.show();
    QCOMPARE(select.windowTitle(), QStringLiteral("データファイル選択"));
    QVERIFY(control<QRadioButton>("Option1_0", &select)->isChecked());
    QCOMPARE(control<QRadioButton>("Option1_2", &select)->text(), QStringLiteral("Club"));
    // Chooses the third option, whose label is the custom name.
    clickOption(control<QRadioButton>("Option1_2", &select));
    QTest::mouseClick(control<QPushButton>("OKButton", &select), Qt::LeftButton);

    QCOMPARE(select.result(), int(QDialog::Accepted));
    QCOMPARE(s.selectedDataFile, 2);
    QCOMPARE(s.currentDataFileName, QStringLiteral("Club"));
    QCOMPARE(s.dataFilePath, path("old/Club.dat"));
}

void EnvTest::dataFileSelect_closedByFrameKeepsChoice() {
    base::AppSettings& s = state_->settings;
    const QString before = s.dataFilePath;
    app::DataFileSelectDialog select(s);
    select.show();
    // A choice is made, then the dialog is closed through its frame without OK.
    clickOption(control<QRadioButton>("Option1_3", &select));
    select.close();
    // Nothing is taken: the selection and the path stay as they were.
    QCOMPARE(s.selectedDataFile, 0);
    QCOMPARE(s.dataFilePath, before);
}

void EnvTest::importDir_listsAndChooses() {
    QDir(path("old")).mkdir(QStringLiteral("sub"));
    writeFile(path("old/Lanetall.dat"), " 0 \r\n");
    // Starts in old and lists the files with the given name and the subfolders.
    app::ImportDirDialog chooser(path("old"), QStringLiteral("Lanetall.dat"));
    chooser.show();
    QCOMPARE(chooser.windowTitle(), QStringLiteral("参照ディレクトリ"));
    QCOMPARE(control<QLabel>("SelectDir", &chooser)->text(), path("old"));
    auto* files = control<QListWidget>("File1", &chooser);
    QCOMPARE(files->count(), 1);
    QCOMPARE(files->item(0)->text(), QStringLiteral("Lanetall.dat"));
    auto* dirs = control<QListWidget>("Dir1", &chooser);
    const QList<QListWidgetItem*> sub = dirs->findItems(QStringLiteral("sub"), Qt::MatchExactly);
    QCOMPARE(sub.size(), 1);
    // Activating a folder moves the chooser into it; sub holds no results file.
    emit dirs->itemActivated(sub.first());
    QCOMPARE(chooser.selectedDirectory(), path("old/sub"));
    QCOMPARE(files->count(), 0);

    QTest::mouseClick(control<QPushButton>("Command1", &chooser), Qt::LeftButton);
    QCOMPARE(chooser.result(), int(QDialog::Accepted));
    // The box takes the chosen path and selects all of it, so typing replaces it.
    dialog()->applyChosenDirectory(chooser.selectedDirectory());
    QLineEdit* envDir = control<QLineEdit>("Env_Dir");
    QCOMPARE(envDir->text(), path("old/sub"));
    QCOMPARE(envDir->selectedText(), path("old/sub"));

    app::ImportDirDialog missing(path("nowhere"), QStringLiteral("Lanetall.dat"));
    // A start folder that does not exist falls back to the home folder, with native separators.
    QCOMPARE(missing.selectedDirectory(), QDir::toNativeSeparators(QDir::homePath()));
}

void EnvTest::openEnvDialog_singleInstance() {
    // Opened from memory: nothing is written to the store.
    app::EnvDialog* first = openEnvDialog(*state_, dialogs_, nullptr, false);
    env_ = first;
    QCOMPARE(control<QLineEdit>("Env_Dir")->text(), path("old"));  // memory only
    QCOMPARE(store_->read("StrikeMark"), QString());
    // A second open returns the same dialog.
    QCOMPARE(openEnvDialog(*state_, dialogs_, nullptr, false), first);
    QCOMPARE(app::currentEnvDialog(), first);
    QTest::mouseClick(control<QPushButton>("Command3"), Qt::LeftButton);  // キャンセル
    // On close the dialog is queued for deferred deletion, which runs only when posted events are
    // sent, so they are sent before the QPointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(env_.isNull());  // deleted on close
    QCOMPARE(app::currentEnvDialog(), nullptr);
    // Cancel saves nothing.
    QCOMPARE(store_->read("DataDirectry"), QString());
}

void EnvTest::enterInABox_pressesNoButton() {
    // No push button is a default, so Return in a text box triggers no save.
    for (QPushButton* b : dialog()->findChildren<QPushButton*>())
        QVERIFY2(!b->isDefault(), qPrintable(b->text()));
    QTest::keyClick(control<QLineEdit>("Cntr_Name"), Qt::Key_Return);
    QVERIFY(dialogs_.questions().isEmpty());
    QVERIFY(dialog()->isVisible());
}

void EnvTest::registerWithoutDataDirectory_opensTheSettings_data() {
    QTest::addColumn<bool>("fromSheet");
    QTest::newRow("sheet's file command") << true;
    QTest::newRow("main window's file command") << false;
}

void EnvTest::registerWithoutDataDirectory_opensTheSettings() {
    QFETCH(bool, fromSheet);
    base::AppSettings& s = state_->settings;
    // No data directory, so the path is rebuilt from an empty directory, and unsaved sheet games
    // are waiting.
    s.dataDirectory.clear();
    s.dataFilePath = app::settingsrules::dataFilePath(s.dataDirectory, s.currentDataFileName);
    const bool existedBefore = QFile::exists(s.dataFilePath);
    state_->PendingChanges = base::PendingChanges::SheetNotRegistered;
    app::MainWindow main(*state_, dialogs_);
    connectMainWindow(main, *state_, dialogs_);

    // Registration is tried from both file commands: the sheet's and the main window's.
    if (fromSheet)
        QCOMPARE(sheetServices(*state_, dialogs_).registerSheetGames(&main),
                 sheet::SheetRegistration::Stopped);
    else
        QCOMPARE(main.services().registerSheet(&main),
                 results::RegistrationOutcome::NoDataDirectory);

    // Both show the same notice and open the settings dialog instead of writing anything.
    QCOMPARE(dialogs_.messageTexts(),
             QStringList{QStringLiteral("データディレクトリが設定されていません。\r\n"
                                        "環境設定でデータディレクトリを設定してください。")});
    env_ = app::currentEnvDialog();
    QVERIFY(env_);
    QVERIFY(env_->isVisible());
    // No file appears or disappears at the path built without a directory.
    QCOMPARE(QFile::exists(s.dataFilePath), existedBefore);
    // The games stay unregistered.
    QCOMPARE(state_->PendingChanges, base::PendingChanges::SheetNotRegistered);
}

QTEST_MAIN(EnvTest)
#include "tst_env.moc"
