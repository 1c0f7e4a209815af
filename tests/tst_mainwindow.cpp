#include <QtTest/qtestspontaneevent.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>
#include <memory>

#include "ScriptedDialogs.h"
#include "app/AppState.h"
#include "app/MainWindowRules.h"
#include "app/MenuState.h"
#include "app/SettingsStore.h"
#include "app/gui/MainWindow.h"
#include "app/gui/ScreenWiring.h"
#include "app/gui/ToolStrip.h"
#include "base/Placement.h"
#include "base/Twips.h"
#include "sheet/gui/SheetWindow.h"

// Lets `ui::Answer` travel in QTest data columns.
Q_DECLARE_METATYPE(ui::Answer)

namespace {

// What the stand-in screens were asked to do.
struct ScreenCalls {
    QList<QWidget*> next, previous;
    QList<base::ScreenKind> printed;
    // Counts `switchEditOff()` calls; the close and maximise tests expect one for each write-back
    // of grid edits.
    int switchedOff = 0;
};

// A stand-in screen that records the commands the main window sends it; a
// graph's or the preview's has a picture and can be printed.
class FakeScreen : public QWidget, public ui::Screen {
  public:
    FakeScreen(base::ScreenKind kind, ScreenCalls& calls) : kind_(kind), calls_(calls) {}
    base::ScreenKind screenKind() const override { return kind_; }
    // Placed as the real screen of its kind is.
    ui::ScreenPlacement placement() const override {
        // Records are rebuilt rather than moved, graphs are centred with the graph width factor,
        // and any other kind takes the default placement.
        if (kind_ == base::ScreenKind::Records) return {ui::ScreenPlacement::Rule::Rebuilt};
        if (isGraphScreen(kind_))
            return {ui::ScreenPlacement::Rule::Centred, base::placement::kGraphWidthFactor};
        return {};
    }
    void nextCommand() override { calls_.next << this; }
    void previousCommand() override { calls_.previous << this; }
    // A 4×4 image is only there to be non-null; kinds without a picture return a null QImage.
    QImage picture() const override {
        return hasPicture() ? QImage(4, 4, QImage::Format_RGB32) : QImage();
    }
    bool canPrint() const override { return hasPicture(); }
    void print(QPrinter&) override { calls_.printed << kind_; }
    void switchEditOff() override { ++calls_.switchedOff; }

  private:
    bool hasPicture() const { return kind_ == base::ScreenKind::Preview || isGraphScreen(kind_); }
    base::ScreenKind kind_;
    ScreenCalls& calls_;
};

// Declared ahead because ObservedShell keeps a reference to the Fixture, while the Fixture
// installs the shell in its window.
struct Fixture;

// The main window's services, observed: the sheet is the real one, the grid
// and the preview the stand-ins the test chooses.
class ObservedShell : public app::ShellServices {
  public:
    explicit ObservedShell(Fixture& f) : f_(f) {}
    QWidget* createScreen(base::ScreenKind kind) override;
    void openSettingsDialog(bool fromMenu) override;
    results::RegistrationOutcome registerSheet(QWidget* parent) override;
    results::RegistrationOutcome writeBackGrid() override;
    void closeToolDialogs() override;
    void quitApplication() override;
    void showHighLowRecord() override;
    void copyToClipboard(base::ScreenKind kind, const QImage& picture) override;

  private:
    // Counts a registration of the kind's work; it writes as the test says.
    results::RegistrationOutcome registered(base::ScreenKind kind);
    Fixture& f_;
};

// A main window over a settings file of its own, with every service observed.
struct Fixture {
    // A null `iniText`, the default, writes no file; an empty string writes an empty one, which is
    // how the empty-settings test differs from `Fixture f;`. The order is fixed: the store needs
    // the path, the state the store, the window the state and dialogs.
    explicit Fixture(const QString& iniText = QString()) {
        const QString path = dir.filePath(QStringLiteral("settings.ini"));
        if (!iniText.isNull()) {
            QFile f(path);
            if (f.open(QIODevice::WriteOnly)) f.write(iniText.toUtf8());
        }
        store = std::make_unique<app::SettingsStore>(path);
        state = std::make_unique<app::AppState>(*store);
        window = std::make_unique<app::MainWindow>(*state, dialogs);
        // The services are replaced after construction; the shell keeps `*this`, so it must not
        // outlive the Fixture.
        window->setServices(std::make_unique<ObservedShell>(*this));
        window->show();
    }
    ~Fixture() {
        // Closing at the end of a test is the program's own close: it asks nothing.
        window->close();
    }

    template <typename T = QWidget>
    T* find(const char* name) const {
        return window->findChild<T*>(QString::fromLatin1(name));
    }
    QAction* action(const char* name) const { return find<QAction>(name); }
    // A toolbar control counts as on only when it is both shown and enabled, a menu item when it
    // is enabled; `n` keeps the name's bytes alive while `name` points into them.
    bool itemOn(app::StateItem item) const {
        const char* name = nullptr;
        const QByteArray n = app::menustate::objectName(item).toLatin1();
        name = n.constData();
        if (app::menustate::isToolbarControl(item)) {
            QWidget* w = find(name);
            return !w->isHidden() && w->isEnabled();
        }
        return action(name)->isEnabled();
    }
    // True when the window accepted the close.
    bool spontaneousClose() {
        QCloseEvent e;
        // As the window system delivers the close box's close (sendEvent would
        // clear the spontaneous mark).
        QSpontaneKeyEvent::setSpontaneous(&e);
        // `notify` delivers the event as it stands, keeping the spontaneous mark that `sendEvent`
        // would clear.
        qApp->notify(window.get(), &e);
        return e.isAccepted();
    }
    // A stand-in screen of the kind.
    QWidget* screen(base::ScreenKind kind) { return new FakeScreen(kind, calls); }
    // Empty when no sub-window is active or it holds no widget, e.g. before start-up.
    QString activeName() const {
        QMdiSubWindow* sub = window->mdiArea()->currentSubWindow();
        return sub && sub->widget() ? sub->widget()->objectName() : QString();
    }

    // Members are destroyed in reverse order, so the window goes before the dialogs, state and
    // store it refers to, and the folder goes last.
    QTemporaryDir dir;
    std::unique_ptr<app::SettingsStore> store;
    std::unique_ptr<app::AppState> state;
    ScriptedDialogs dialogs;
    std::unique_ptr<app::MainWindow> window;
    int settingsOpened = 0;
    int registered = 0;
    // Chooses whether an observed registration writes and clears the pending work or returns
    // Cancelled and leaves it.
    bool registrationWrites = true;
    base::ScreenKind registeredFor = base::ScreenKind::None;
    int quits = 0;
    int toolDialogsClosed = 0;
    int highLowShown = 0;
    QList<base::ScreenKind> copied;
    ScreenCalls calls;
    // Left empty, they make `createScreen` return nullptr for the grid and the preview.
    std::function<QWidget*()> createRecords, createPreview;
};

// The sheet is the real window with its real services, except that printing only records the Sheet
// kind instead of reaching a printer; every other kind without a hook yields nullptr.
QWidget* ObservedShell::createScreen(base::ScreenKind kind) {
    if (kind == base::ScreenKind::Sheet) {
        sheet::SheetServices services = sheetServices(*f_.state, f_.dialogs);
        services.printSheet = [this](QPrinter&) { f_.calls.printed << base::ScreenKind::Sheet; };
        return new sheet::SheetWindow(f_.state->sheetContext(), f_.dialogs, services);
    }
    if (kind == base::ScreenKind::Records && f_.createRecords) return f_.createRecords();
    if (kind == base::ScreenKind::Preview && f_.createPreview) return f_.createPreview();
    return nullptr;
}
void ObservedShell::openSettingsDialog(bool) {
    ++f_.settingsOpened;
}
results::RegistrationOutcome ObservedShell::registerSheet(QWidget*) {
    return registered(base::ScreenKind::Sheet);
}
results::RegistrationOutcome ObservedShell::writeBackGrid() {
    return registered(base::ScreenKind::Records);
}
// Only the outcome and the pending flag change; nothing is written to any file.
results::RegistrationOutcome ObservedShell::registered(base::ScreenKind kind) {
    ++f_.registered;
    f_.registeredFor = kind;
    // A successful write clears the pending work; a cancelled or failed one
    // leaves it.
    if (!f_.registrationWrites) return results::RegistrationOutcome::Cancelled;
    f_.state->PendingChanges = base::PendingChanges::Nothing;
    return results::RegistrationOutcome::Written;
}
void ObservedShell::closeToolDialogs() {
    ++f_.toolDialogsClosed;
}
void ObservedShell::quitApplication() {
    ++f_.quits;
}
void ObservedShell::showHighLowRecord() {
    ++f_.highLowShown;
}
void ObservedShell::copyToClipboard(base::ScreenKind kind, const QImage&) {
    f_.copied << kind;
}

// Settings with every key start-up reads; `MaxData=500` gives a store of 501 slots and the data
// folder is never touched by these tests.
const QString kCompleteSettings = QStringLiteral(
    "[Initial]\nMaxData=500\nDataDirectry=/data/bowl\nStrikeMark=&HF041\nSpareMark=&H815E\n"
    "SplitMark=&HF042\n");

}  // namespace

class MainWindowTest : public QObject {
    Q_OBJECT
  private slots:
    // Sends QStandardPaths to test locations, so nothing lands in the user's own folders.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void startUp_emptySettings_sizesStoreAndOpensSettings();
    void startUp_completeSettings_sizesStoreToMaxData();
    void startUp_removesLeftoversAndRefusesUnsafeNames();
    void startUp_unusableSettingsFile_isTold();
    void startUp_showsSplashAndHidesScreenPictures();
    void mainWindow_frame();
    void toolbar_data();
    void toolbar();
    void menus_data();
    void menus();
    void showSheet_opensSheetAndAppliesSheetState();
    void showSheet_twice_keepsOneSheetWindow();
    void stateTable_afterEachLoad_data();
    void stateTable_afterEachLoad();
    void highLow_opensOnlyOnTheMovingAverageGraph();
    void printAndCopy_onlyOnScreensThatHaveAPicture();
    void tooltips_followTheScreen();
    void records_thenSheet_enablesPrintAgain();
    void preview_asksLastGame_data();
    void preview_asksLastGame();
    void preview_nextAndEnd();
    void sheetClear_asksWhenNotRegistered_data();
    void sheetClear_asksWhenNotRegistered();
    void quitCommand_data();
    void quitCommand();
    void windowClose_data();
    void windowClose();
    void windowClose_byProgram_asksNothing();
    void windowClose_registersTheSheetWhileTheGridIsInFront();
    void maximise_records_withEdits_asksAndReopens_data();
    void maximise_records_withEdits_asksAndReopens();
    void resize_placesTheSheet();
    void menuBar_withTheSheetOpen_showsEveryMenu();
    void versionBox_and_printerSetup();
    void toolStrip_followsTheScreenInFrontAfterItsCloseBox_data();
    void toolStrip_followsTheScreenInFrontAfterItsCloseBox();
};

// Pending work and the graph fields are set to other values first, so that StartUp's resets are
// seen. An empty settings file gives 1001 slots against 501 for `MaxData=500`, opens the settings
// dialog once, and records the MDI area's size converted to twips.
void MainWindowTest::startUp_emptySettings_sizesStoreAndOpensSettings() {
    Fixture f(QStringLiteral(""));
    f.state->PendingChanges = base::PendingChanges::GridEditsNotWritten;
    f.state->graph.GraphPeriod = 1;
    f.state->graph.MovingAverageBasis = 10;
    f.window->StartUp();
    QCOMPARE(f.state->results.slotCount(), 1001);
    QCOMPARE(f.settingsOpened, 1);
    QCOMPARE(f.state->PendingChanges, base::PendingChanges::Nothing);
    QCOMPARE(f.state->graph.GraphPeriod, 0);
    QCOMPARE(f.state->graph.MovingAverageBasis, 50);
    QCOMPARE(f.state->settings.currentDataFileName, QStringLiteral("Lanetall"));
    const QWidget* mdi = f.window->mdiArea();
    QCOMPARE(f.state->settings.initialClientWidth,
             base::pixelsToTwips(mdi->width(), mdi->logicalDpiX()));
    QCOMPARE(f.state->settings.initialClientHeight,
             base::pixelsToTwips(mdi->height(), mdi->logicalDpiY()));
    QVERIFY(f.state->settings.initialClientWidth > 0);
    QCOMPARE(f.dialogs.questions().size(), 0);
}

void MainWindowTest::startUp_completeSettings_sizesStoreToMaxData() {
    Fixture f(kCompleteSettings);
    f.window->StartUp();
    QCOMPARE(f.state->results.slotCount(), 501);
    QCOMPARE(f.settingsOpened, 0);
    QCOMPARE(f.state->settings.dataDirectory, QStringLiteral("/data/bowl"));
}

// A child is forked, exits at once and is reaped, so its pid surely names no running process; the
// leftover save named with it must be removed, while the one named with pid 1, a process that
// always runs, is kept.
void MainWindowTest::startUp_removesLeftoversAndRefusesUnsafeNames() {
    QTemporaryDir data;
    const auto leftover = [&data](qint64 pid) {
        const QString name = QStringLiteral(".~Lanetall.dat.%1.Ab3dE9.lanetally-tmp").arg(pid);
        QFile f(data.filePath(name));
        if (!f.open(QIODevice::WriteOnly)) qFatal("cannot write %s", qPrintable(name));
        return name;
    };
    const pid_t ended = ::fork();
    if (ended == 0) ::_exit(0);
    ::waitpid(ended, nullptr, 0);
    leftover(ended);
    // A save that a running program is making is left alone.
    const QString running = leftover(1);
    // `DataFile0` points outside the data folder; start-up refuses it with a Critical message,
    // opens the settings dialog and falls back to `Lanetall.dat` in the data folder.
    Fixture f(QStringLiteral("[Initial]\nDataDirectry=") + data.path() +
              QStringLiteral("\nDataFile0=../elsewhere/escaped\nStrikeMark=&HF041\n"
                             "SpareMark=&H815E\nSplitMark=&HF042\n"));
    f.window->StartUp();
    // `QDir::Hidden` is needed because the leftover names start with a dot.
    QCOMPARE(QDir(data.path()).entryList(QDir::Files | QDir::Hidden), QStringList{running});
    QCOMPARE(f.dialogs.questions().size(), 1);
    const auto& q = f.dialogs.questions().first();
    QCOMPARE(q.text, QStringLiteral("データディレクトリは絶対パスで、データファイル名はディレクトリ"
                                    "や制御文字を含まない名前で指定してください。\n"
                                    "データファイル名: ../elsewhere/escaped"));
    QCOMPARE(q.title, QStringLiteral("データファイル名エラー"));
    QCOMPARE(q.icon, ui::Icon::Critical);
    QCOMPARE(q.defaultButton, std::optional<ui::Answer>(ui::Answer::Ok));
    QCOMPARE(f.settingsOpened, 1);
    QCOMPARE(f.state->settings.dataFilePath, data.path() + QStringLiteral("/Lanetall.dat"));
}

// 1100 × 1024 one-byte characters make 1126400 bytes, over the 1048576 the message names; the
// file's unchanged size afterwards proves it was not rewritten.
void MainWindowTest::startUp_unusableSettingsFile_isTold() {
    // Larger than any settings file: not read, and never written over.
    Fixture f(QString(1100 * 1024, u'x'));
    f.window->StartUp();
    QVERIFY(!f.dialogs.questions().isEmpty());
    const auto& q = f.dialogs.questions().first();
    QCOMPARE(q.text,
             QStringLiteral("環境設定ファイルを使用できません。環境設定は保存されません。\n") +
                 f.dir.filePath(QStringLiteral("settings.ini")) +
                 QStringLiteral(": too large: 1126400 bytes, at most 1048576"));
    QCOMPARE(q.icon, ui::Icon::Critical);
    QCOMPARE(QFileInfo(f.dir.filePath(QStringLiteral("settings.ini"))).size(), 1126400);
}

// The splash is the sub-window named InitialG, 9585 × 6045 twips converted with each axis's own
// DPI, and frameless. Its toolbar pictures are hidden and disabled, and the screen menus that need
// a screen are off.
void MainWindowTest::startUp_showsSplashAndHidesScreenPictures() {
    Fixture f(kCompleteSettings);
    f.window->StartUp();
    QCOMPARE(f.activeName(), QStringLiteral("InitialG"));
    QCOMPARE(f.window->activeScreenKind(), base::ScreenKind::Splash);
    QWidget* splash = f.find("InitialG");
    QCOMPARE(splash->size(), QSize(base::twipsToPixels(9585, splash->logicalDpiX()),
                                   base::twipsToPixels(6045, splash->logicalDpiY())));
    QCOMPARE(splash->palette().color(QPalette::Window), QColor(192, 192, 255));
    QCOMPARE(f.find<QLabel>("TitleBox")->text(), QStringLiteral("Lanetally Manager"));
    QCOMPARE(f.find<QLabel>("TitlePicture")->text(), QStringLiteral("ppqonm"));
    QVERIFY(f.window->mdiArea()->currentSubWindow()->windowFlags() & Qt::FramelessWindowHint);
    for (const char* name :
         {"File", "PrintOut", "PicClip", "Before", "NextC", "EndView", "Image1", "Image2"}) {
        QVERIFY2(f.find(name)->isHidden() && !f.find(name)->isEnabled(), name);
    }
    for (const char* name : {"ChangeMnu", "Page_Change", "Work_Mnu"})
        QVERIFY2(!f.action(name)->isEnabled(), name);
}

// The strip's height of 555 twips is converted with the horizontal DPI.
void MainWindowTest::mainWindow_frame() {
    Fixture f;
    QCOMPARE(f.window->objectName(), QStringLiteral("MDIForm1"));
    QCOMPARE(f.window->windowTitle(), QStringLiteral("Lanetally Manager"));
    QCOMPARE(f.window->mdiArea()->background().color(), QColor(255, 255, 224));
    QWidget* strip = f.window->toolStrip();
    QCOMPARE(strip->height(), base::twipsToPixels(555, strip->logicalDpiX()));
    QCOMPARE(strip->palette().color(QPalette::Window), QColor(255, 192, 128));
}

// Positions and widths are in twips. Command buttons are push buttons and stay enabled even when
// hidden, as Command4 is; every other control is enabled only when it is shown.
void MainWindowTest::toolbar_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("tooltip");
    QTest::addColumn<bool>("shown");
    QTest::newRow("Command1") << "Command1" << 0 << 495 << "スコアシートを作成します" << true;
    QTest::newRow("Command2") << "Command2" << 600 << 495 << "グラフを表示します" << true;
    QTest::newRow("Command3") << "Command3" << 1200 << 495 << "登録データの確認/編集を行います"
                              << true;
    QTest::newRow("Command4") << "Command4" << 2520 << 495 << "スコアシートをプレビューします"
                              << false;
    QTest::newRow("File") << "File" << 3360 << 480 << "" << false;
    QTest::newRow("PrintOut") << "PrintOut" << 3960 << 480 << "印刷します" << false;
    QTest::newRow("PicClip") << "PicClip" << 4560 << 480 << "画面をクリップボードにコピーします"
                             << false;
    QTest::newRow("Before") << "Before" << 5280 << 480 << "" << false;
    QTest::newRow("NextC") << "NextC" << 5880 << 480 << "" << false;
    QTest::newRow("EndView") << "EndView" << 6480 << 480 << "プレビューを閉じ入力画面に戻ります"
                             << false;
    QTest::newRow("Image1") << "Image1" << 6960 << 480 << "Highゲーム、Lowゲームを表示します"
                            << true;
    QTest::newRow("Image2") << "Image2" << 7440 << 480 << "入力データを消去します" << true;
    QTest::newRow("Picture5") << "Picture5" << 9045 << 480 << "Lanetally Managerを終了します"
                              << true;
}

void MainWindowTest::toolbar() {
    QFETCH(QString, name);
    QFETCH(int, x);
    QFETCH(int, size);
    QFETCH(QString, tooltip);
    QFETCH(bool, shown);
    Fixture f;  // before start-up: the controls' initial states
    QWidget* w = f.window->toolStrip()->findChild<QWidget*>(name);
    QVERIFY(w);
    const double dpi = w->logicalDpiX();
    QCOMPARE(w->x(), base::twipsToPixels(x, dpi));
    QCOMPARE(w->width(), base::twipsToPixels(size, dpi));
    QCOMPARE(w->toolTip(), tooltip);
    QCOMPARE(!w->isHidden(), shown);
    QCOMPARE(w->isEnabled(), shown || name.startsWith(u"Command"));
    QCOMPARE(name.startsWith(u"Command"), qobject_cast<QPushButton*>(w) != nullptr);
}

// Before start-up only ChangeMnu, Page_Change, Work_Mnu and Clip_Cpy are disabled; every other
// action is enabled.
void MainWindowTest::menus_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("enabled");
    const struct {
        const char* name;
        const char16_t* caption;
        bool enabled;
    } rows[] = {
        {"Menu_Screen", u"表示画面(&S)", true},
        {"Menu_Screen_Score", u"スコアシート作成(&S)", true},
        {"Menu_Graph", u"成績/分析グラフ(&G)", true},
        {"Menu_Screen_Data", u"登録データ確認/編集(&D)", true},
        {"ChangeMnu", u"切替(&C)", false},
        {"NextGame", u"次ゲーム (&N)", true},
        {"BeforeGame", u"前ゲーム (&B)", true},
        {"Preview_Change", u"プレビュー(&P)", true},
        {"Page_Change", u"ページ(&P)", false},
        {"Next_Page", u"次ページ(&N)", true},
        {"Before_Page", u"前ページ(&B)", true},
        {"End_Preview", u"入力画面に戻る(&R)", true},
        {"Work_Mnu", u"作業(&W)", false},
        {"File_Mnu", u"ファイル(&F)", true},
        {"Print_Mnu", u"印刷(&P)", true},
        {"Clip_Cpy", u"クリップボードにコピー(&C)", false},
        {"SheetClear", u"シートクリア(&I)", true},
        {"HL_Game_Dsp", u"High/Low Game表示(&H)", true},
        {"C_File", u"ファイル復元(&F)", true},
        {"BackupFile", u"データファイル復元(&F)", true},
        {"Menu_Env", u"環境設定(&E)", true},
        {"Set_Print", u"プリンタ設定(&P)", true},
        {"Env_Frm", u"環境設定(&E)", true},
        {"Menu_Ver", u"Ver情報(&V)", true},
        {"Menu_End", u"終了(&X)", true},
    };
    for (const auto& r : rows) {
        QTest::newRow(r.name) << QString::fromLatin1(r.name) << QString::fromUtf16(r.caption)
                              << r.enabled;
    }
}

void MainWindowTest::menus() {
    QFETCH(QString, name);
    Fixture f;
    // Every action is found as a descendant of the menu bar, submenu items included.
    QAction* a = f.window->menuBar()->findChild<QAction*>(name);
    QVERIFY(a);
    QTEST(a->text(), "caption");
    QTEST(a->isEnabled(), "enabled");
}

// Clicking Command1 opens the real sheet. Every item must then be on exactly when the sheet's
// column says On, so items the sheet leaves Unchanged have to be off after the splash.
void MainWindowTest::showSheet_opensSheetAndAppliesSheetState() {
    Fixture f(kCompleteSettings);
    f.window->StartUp();
    QTest::mouseClick(f.find("Command1"), Qt::LeftButton);
    QCOMPARE(f.activeName(), QStringLiteral("Lanetally"));
    QCOMPARE(f.window->activeScreenKind(), base::ScreenKind::Sheet);
    QVERIFY(qobject_cast<sheet::SheetWindow*>(f.window->activeScreen()));
    // The splash may be hidden or covered; either way it is no longer visible.
    QVERIFY(f.find("InitialG")->isHidden() || !f.find("InitialG")->isVisible());
    QVERIFY(f.action("ChangeMnu")->isEnabled());
    for (app::StateItem item : app::menustate::allItems()) {
        const app::ItemState s = app::menustate::stateOnLoad(base::ScreenKind::Sheet, item);
        QVERIFY2(f.itemOn(item) == (s == app::ItemState::On),
                 qPrintable(app::menustate::objectName(item)));
    }
    QCOMPARE(f.dialogs.questions().size(), 0);
}

// Showing the sheet again replaces it: the first widget is destroyed, the guard turns null, and
// exactly one sub-window still holds a widget named Lanetally.
void MainWindowTest::showSheet_twice_keepsOneSheetWindow() {
    Fixture f(kCompleteSettings);
    f.window->StartUp();
    f.action("Menu_Screen_Score")->trigger();
    QWidget* first = f.window->activeScreen();
    QPointer<QWidget> guard(first);
    f.action("Menu_Screen_Score")->trigger();
    QVERIFY(guard.isNull());
    int sheets = 0;
    for (QMdiSubWindow* sub : f.window->mdiArea()->subWindowList())
        sheets += sub->widget()->objectName() == QStringLiteral("Lanetally");
    QCOMPARE(sheets, 1);
    QCOMPARE(f.activeName(), QStringLiteral("Lanetally"));
}

// Loads are stored as ints and cast back in the test; the last load is the screen in front when
// the states are read.
void MainWindowTest::stateTable_afterEachLoad_data() {
    QTest::addColumn<QList<int>>("loads");
    QTest::addColumn<QString>("expected");
    using K = base::ScreenKind;
    // Worked row, "sheet": ChangeMnu on, Page_Change off, Work_Mnu and Print_Mnu on, Clip_Cpy off,
    // SheetClear on, HL_Game_Dsp off, Preview_Change on; then Command4, File and PrintOut shown,
    // PicClip hidden, Before and NextC shown, EndView and Image1 hidden, Image2 shown.
    const auto k = [](K kind) { return static_cast<int>(kind); };
    // One character per item, in this order: ChangeMnu Page_Change Work_Mnu
    // Print_Mnu Clip_Cpy SheetClear HL_Game_Dsp Preview_Change | Command4 File
    // PrintOut PicClip Before NextC EndView Image1 Image2. 1: enabled (and
    // shown), 0: disabled (and hidden).
    QTest::newRow("sheet") << QList<int>{k(K::Sheet)}
                           << "10110101"
                              "111011001";
    QTest::newRow("sheet after graph") << QList<int>{k(K::MovingAverage), k(K::Sheet)}
                                       << "10110101"
                                          "111011001";
    // The preview keeps the sheet's high/low items.
    QTest::newRow("preview") << QList<int>{k(K::MovingAverage), k(K::Sheet), k(K::Preview)}
                             << "01111000"
                                "011111100";
    QTest::newRow("records") << QList<int>{k(K::Sheet), k(K::Records)}
                             << "00100000"
                                "010000000";
    QTest::newRow("moving average") << QList<int>{k(K::Sheet), k(K::MovingAverage)}
                                    << "00111011"
                                       "011100010";
    QTest::newRow("analysis 1") << QList<int>{k(K::MovingAverage), k(K::Analysis1)}
                                << "00111011"
                                   "011100000";
    QTest::newRow("analysis 2") << QList<int>{k(K::Records), k(K::Analysis2)}
                                << "00111011"
                                   "011100000";
}

void MainWindowTest::stateTable_afterEachLoad() {
    QFETCH(QList<int>, loads);
    QFETCH(QString, expected);
    Fixture f(kCompleteSettings);
    f.window->StartUp();
    f.createRecords = [&f] { return f.screen(base::ScreenKind::Records); };
    f.createPreview = [&f] { return f.screen(base::ScreenKind::Preview); };
    for (int load : loads) {
        const auto kind = static_cast<base::ScreenKind>(load);
        if (kind == base::ScreenKind::Sheet)
            f.window->showSheet();
        else if (kind == base::ScreenKind::Records)
            f.window->showRecords();
        else if (kind == base::ScreenKind::Preview)
            f.action("Preview_Change")->trigger();
        else
            f.window->openScreen(f.screen(kind));
        QCOMPARE(f.window->activeScreenKind(), kind);
    }
    const char* const names[] = {
        "ChangeMnu",   "Page_Change",    "Work_Mnu", "Print_Mnu", "Clip_Cpy", "SheetClear",
        "HL_Game_Dsp", "Preview_Change", "Command4", "File",      "PrintOut", "PicClip",
        "Before",      "NextC",          "EndView",  "Image1",    "Image2"};
    // Guards the row strings: a missing or extra character would pair every later state with the
    // wrong item.
    QCOMPARE(expected.size(), qsizetype(std::size(names)));
    for (size_t i = 0; i < std::size(names); ++i) {
        const bool on = expected[qsizetype(i)] == u'1';
        // The first eight names are menu actions, checked for being enabled; the rest are toolbar
        // controls, which must be shown and enabled together or hidden and disabled together.
        if (i < 8) {
            QVERIFY2(f.action(names[i])->isEnabled() == on, names[i]);
        } else {
            QWidget* w = f.find(names[i]);
            QVERIFY2(!w->isHidden() == on && w->isEnabled() == on, names[i]);
        }
    }
    // Items outside the table never change.
    for (const char* name :
         {"Menu_Screen", "Menu_Screen_Score", "Menu_Graph", "Menu_Screen_Data", "NextGame",
          "BeforeGame", "Next_Page", "Before_Page", "End_Preview", "File_Mnu", "C_File",
          "BackupFile", "Menu_Env", "Set_Print", "Env_Frm", "Menu_Ver", "Menu_End"})
        QVERIFY2(f.action(name)->isEnabled(), name);
    for (const char* name : {"Command1", "Command2", "Command3", "Picture5"})
        QVERIFY2(!f.find(name)->isHidden() && f.find(name)->isEnabled(), name);
}

// HL_Game_Dsp is enabled on both analysis graphs, but only the moving-average graph opens the
// high/low record, from the menu or from Image1.
void MainWindowTest::highLow_opensOnlyOnTheMovingAverageGraph() {
    Fixture f(kCompleteSettings);
    f.window->StartUp();
    const int& shown = f.highLowShown;
    f.window->openScreen(f.screen(base::ScreenKind::Analysis1));
    QVERIFY(f.action("HL_Game_Dsp")->isEnabled());
    f.action("HL_Game_Dsp")->trigger();
    QCOMPARE(shown, 0);
    f.window->openScreen(f.screen(base::ScreenKind::Analysis2));
    f.action("HL_Game_Dsp")->trigger();
    QCOMPARE(shown, 0);
    f.window->openScreen(f.screen(base::ScreenKind::MovingAverage));
    f.action("HL_Game_Dsp")->trigger();
    QCOMPARE(shown, 1);
    QTest::mouseClick(f.find("Image1"), Qt::LeftButton);
    QCOMPARE(shown, 2);
    QCOMPARE(f.dialogs.questions().size(), 0);
}

void MainWindowTest::printAndCopy_onlyOnScreensThatHaveAPicture() {
    Fixture f(kCompleteSettings);
    f.window->StartUp();
    const QList<base::ScreenKind>& copied = f.copied;
    f.window->openScreen(f.screen(base::ScreenKind::Analysis1));
    f.action("Print_Mnu")->trigger();
    QTest::mouseClick(f.find("PicClip"), Qt::LeftButton);
    // Closed by its own close box: the splash is in front, with its strip.
    f.window->closeScreen(base::ScreenKind::Analysis1);
    QCOMPARE(f.window->activeScreenKind(), base::ScreenKind::Splash);
    QVERIFY(f.action("Print_Mnu")->isEnabled() && f.action("Clip_Cpy")->isEnabled());
    f.action("Print_Mnu")->trigger();
    f.action("Clip_Cpy")->trigger();
    f.window->showSheet();
    f.action("Print_Mnu")->trigger();
    QCOMPARE(f.calls.printed,
             (QList<base::ScreenKind>{base::ScreenKind::Analysis1, base::ScreenKind::Sheet}));
    QCOMPARE(copied, QList<base::ScreenKind>{base::ScreenKind::Analysis1});
}

// A QEnterEvent is sent first because the tooltip is set when the mouse enters; the returned text
// is the one set on entry.
void MainWindowTest::tooltips_followTheScreen() {
    Fixture f(kCompleteSettings);
    f.window->StartUp();
    f.window->showSheet();
    const auto enter = [&](const char* name) {
        QEnterEvent e(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
        QApplication::sendEvent(f.find(name), &e);
        return f.find(name)->toolTip();
    };
    QCOMPARE(enter("Before"), QStringLiteral("前ゲームのデータ入力画面に切替えます"));
    QCOMPARE(enter("NextC"),
             QStringLiteral("次ゲームまたは新規ゲームのデータ入力画面に切替えます"));
    QCOMPARE(enter("File"),
             QStringLiteral("データファイルへの登録、スコアシートデータの保存/再表示を行います"));
    f.createRecords = [&f] { return f.screen(base::ScreenKind::Records); };
    f.window->showRecords();
    QCOMPARE(enter("File"), QStringLiteral("編集結果をデータファイルへ登録します"));
    QCOMPARE(enter("Before"), QStringLiteral("前ゲームのデータ入力画面に切替えます"));  // unchanged
}

void MainWindowTest::records_thenSheet_enablesPrintAgain() {
    Fixture f(kCompleteSettings);
    f.window->StartUp();
    int created = 0;
    f.createRecords = [&created, &f] {
        ++created;
        QWidget* w = f.screen(base::ScreenKind::Records);
        w->setObjectName(QStringLiteral("Record"));
        return w;
    };
    QTest::mouseClick(f.find("Command3"), Qt::LeftButton);
    QCOMPARE(created, 1);
    QCOMPARE(f.window->activeScreenKind(), base::ScreenKind::Records);
    // The grid turns printing off in the menu and on the toolbar; going back to the sheet turns
    // both on again.
    QVERIFY(!f.action("Print_Mnu")->isEnabled());
    QVERIFY(f.action("Work_Mnu")->isEnabled());
    QVERIFY(!f.itemOn(app::StateItem::PrintOut));
    f.window->showSheet();
    QVERIFY(f.action("Print_Mnu")->isEnabled());
    QVERIFY(f.itemOn(app::StateItem::PrintOut));
}

// The sheet's current game is 3. The toolbar asks only when a later game exists, and Cancel keeps
// the sheet in front; the menu command never asks, and a sheet already on its last game opens the
// preview at once.
void MainWindowTest::preview_asksLastGame_data() {
    QTest::addColumn<int>("highest");
    QTest::addColumn<bool>("viaMenu");
    QTest::addColumn<ui::Answer>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("opened");
    QTest::newRow("later game, OK") << 5 << false << ui::Answer::Ok << true << true;
    QTest::newRow("later game, Cancel") << 5 << false << ui::Answer::Cancel << true << false;
    QTest::newRow("later game, menu") << 5 << true << ui::Answer::Ok << false << true;
    QTest::newRow("last game shown") << 3 << false << ui::Answer::Ok << false << true;
}

void MainWindowTest::preview_asksLastGame() {
    QFETCH(int, highest);
    QFETCH(bool, viaMenu);
    QFETCH(ui::Answer, answer);
    QFETCH(bool, asked);
    QFETCH(bool, opened);
    Fixture f(kCompleteSettings);
    f.window->StartUp();
    f.window->showSheet();
    f.state->sheet.currentGame = 3;
    f.state->sheet.highestGame = static_cast<int16_t>(highest);
    f.createPreview = [&f] {
        QWidget* w = f.screen(base::ScreenKind::Preview);
        w->setObjectName(QStringLiteral("Preview"));
        return w;
    };
    if (asked) f.dialogs.answer(answer);
    if (viaMenu)
        f.action("Preview_Change")->trigger();
    else
        QTest::mouseClick(f.find("Command4"), Qt::LeftButton);
    QCOMPARE(f.dialogs.questions().size(), asked ? 1 : 0);
    if (asked) {
        const auto& q = f.dialogs.questions().first();
        QVERIFY(q.text.startsWith(QStringLiteral("スコアシートの最後のゲーム番号は 3ですか？")));
        QCOMPARE(q.buttons, ui::Buttons::OkCancel);
        QCOMPARE(q.icon, ui::Icon::None);
    }
    QCOMPARE(f.activeName(), opened ? QStringLiteral("Preview") : QStringLiteral("Lanetally"));
    QCOMPARE(f.action("Page_Change")->isEnabled(), opened);
}

void MainWindowTest::preview_nextAndEnd() {
    Fixture f(kCompleteSettings);
    f.window->StartUp();
    f.window->showSheet();
    QWidget* preview = f.screen(base::ScreenKind::Preview);
    f.createPreview = [preview] { return preview; };
    f.action("Preview_Change")->trigger();
    QCOMPARE(f.window->activeScreenKind(), base::ScreenKind::Preview);
    QVERIFY(f.itemOn(app::StateItem::EndView));
    QVERIFY(!f.itemOn(app::StateItem::Image2));
    QTest::mouseClick(f.find("NextC"), Qt::LeftButton);
    f.action("Next_Page")->trigger();
    f.action("Before_Page")->trigger();
    QCOMPARE(f.calls.next, (QList<QWidget*>{preview, preview}));
    QCOMPARE(f.calls.previous, QList<QWidget*>{preview});

    // EndView closes the preview and brings the sheet back with the values `leavingPreview()`
    // gives; Page_Change goes off.
    QTest::mouseClick(f.find("EndView"), Qt::LeftButton);
    QCOMPARE(f.activeName(), QStringLiteral("Lanetally"));
    QVERIFY(!f.window->screenWindow(base::ScreenKind::Preview));
    for (const auto& [item, on] : app::menustate::leavingPreview())
        QVERIFY2(f.itemOn(item) == on, qPrintable(app::menustate::objectName(item)));
    QVERIFY(!f.action("Page_Change")->isEnabled());
}

// Only unregistered sheet entries make the clear ask; grid edits do not.
void MainWindowTest::sheetClear_asksWhenNotRegistered_data() {
    QTest::addColumn<int>("pending");
    QTest::addColumn<bool>("asked");
    QTest::newRow("nothing pending") << 0 << false;
    QTest::newRow("not registered") << 1 << true;
    QTest::newRow("grid edits") << 2 << false;
}

// With Cancel the pending flag stays as it was; an unanswered count of 0 shows the one queued
// answer was taken.
void MainWindowTest::sheetClear_asksWhenNotRegistered() {
    QFETCH(int, pending);
    QFETCH(bool, asked);
    Fixture f(kCompleteSettings);
    f.window->StartUp();
    f.window->showSheet();
    f.state->PendingChanges = static_cast<base::PendingChanges>(pending);
    if (asked) f.dialogs.answer(ui::Answer::Cancel);
    QTest::mouseClick(f.find("Image2"), Qt::LeftButton);
    QCOMPARE(f.dialogs.questions().size(), asked ? 1 : 0);
    if (asked) {
        const auto& q = f.dialogs.questions().first();
        QCOMPARE(q.text, QStringLiteral("入力されたデータの登録が行われていません。\n"
                                        "シートデータをクリアしますか？"));
        QCOMPARE(q.buttons, ui::Buttons::OkCancel);
        QCOMPARE(q.icon, ui::Icon::Warning);
        QCOMPARE(q.defaultButton, std::optional(ui::Answer::Cancel));
    }
    QCOMPARE(int(f.state->PendingChanges), pending);
    QCOMPARE(f.dialogs.unansweredCount(), 0);
}

void MainWindowTest::quitCommand_data() {
    QTest::addColumn<int>("pending");
    QTest::addColumn<ui::Answer>("answer");
    QTest::addColumn<QString>("question");
    QTest::addColumn<bool>("ends");
    const QString sheet =
        QStringLiteral("入力されたデータの登録が行われていません。\n終了しますか？");
    const QString grid = QStringLiteral("編集したデータの登録が行われていません。\n終了しますか？");
    QTest::newRow("0") << 0 << ui::Answer::Ok << QString() << true;
    QTest::newRow("1 OK") << 1 << ui::Answer::Ok << sheet << true;
    QTest::newRow("1 Cancel") << 1 << ui::Answer::Cancel << sheet << false;
    QTest::newRow("2 OK") << 2 << ui::Answer::Ok << grid << true;
    QTest::newRow("2 Cancel") << 2 << ui::Answer::Cancel << grid << false;
}

// Picture5 ends after the question allows it, closing tool dialogs once and quitting once, and
// never registers; Cancel leaves the work pending.
void MainWindowTest::quitCommand() {
    QFETCH(int, pending);
    QFETCH(ui::Answer, answer);
    QFETCH(QString, question);
    QFETCH(bool, ends);
    Fixture f(kCompleteSettings);
    f.window->StartUp();
    f.state->PendingChanges = static_cast<base::PendingChanges>(pending);
    if (!question.isNull()) f.dialogs.answer(answer);
    QTest::mouseClick(f.find("Picture5"), Qt::LeftButton);
    QCOMPARE(f.dialogs.questions().size(), question.isNull() ? 0 : 1);
    if (!question.isNull()) {
        const auto& q = f.dialogs.questions().first();
        QCOMPARE(q.text, question);
        QCOMPARE(q.buttons, ui::Buttons::OkCancel);
        QCOMPARE(q.icon, ui::Icon::Warning);
        // OK throws the unregistered work away: Enter keeps it.
        QCOMPARE(q.defaultButton, std::optional(ui::Answer::Cancel));
    }
    QCOMPARE(f.quits, ends ? 1 : 0);
    QCOMPARE(f.toolDialogsClosed, ends ? 1 : 0);
    QCOMPARE(f.registered, 0);
    QCOMPARE(int(f.state->PendingChanges), pending);
    // A second, Cancel answer is queued so the menu command can be checked to ask the same text
    // and not quit.
    if (!ends) {  // the menu command asks the same
        f.dialogs.answer(ui::Answer::Cancel);
        f.action("Menu_End")->trigger();
        QCOMPARE(f.dialogs.questions().size(), 2);
        QCOMPARE(f.dialogs.questions().last().text, question);
        QCOMPARE(f.quits, 0);
    }
}

// Yes registers and ends only if the write succeeds; for grid edits the grid's edit mode is
// switched off once first. No ends without writing, and Cancel changes nothing.
void MainWindowTest::windowClose_data() {
    QTest::addColumn<int>("pending");
    QTest::addColumn<ui::Answer>("answer");
    QTest::addColumn<bool>("writes");
    QTest::addColumn<QString>("question");
    QTest::addColumn<int>("registered");
    QTest::addColumn<int>("gridSwitchedOff");
    QTest::addColumn<bool>("ends");
    const QString sheet =
        QStringLiteral("入力されたデータの登録が行われていません。\n登録してから終了しますか？");
    const QString grid =
        QStringLiteral("編集したデータの登録が行われていません。\n登録してから終了しますか？");
    const auto Yes = ui::Answer::Yes, No = ui::Answer::No, Cancel = ui::Answer::Cancel;
    QTest::newRow("0") << 0 << Yes << true << QString() << 0 << 0 << true;
    // Cancel keeps the application running with the work as it was.
    QTest::newRow("1 Cancel") << 1 << Cancel << true << sheet << 0 << 0 << false;
    QTest::newRow("2 Cancel") << 2 << Cancel << true << grid << 0 << 0 << false;
    QTest::newRow("1 Yes, written") << 1 << Yes << true << sheet << 1 << 0 << true;
    QTest::newRow("1 Yes, not written") << 1 << Yes << false << sheet << 1 << 0 << false;
    QTest::newRow("1 No") << 1 << No << true << sheet << 0 << 0 << true;
    QTest::newRow("2 Yes, written") << 2 << Yes << true << grid << 1 << 1 << true;
    QTest::newRow("2 Yes, not written") << 2 << Yes << false << grid << 1 << 1 << false;
    QTest::newRow("2 No") << 2 << No << true << grid << 0 << 0 << true;
}

void MainWindowTest::windowClose() {
    QFETCH(int, pending);
    QFETCH(ui::Answer, answer);
    QFETCH(bool, writes);
    QFETCH(QString, question);
    QFETCH(int, registered);
    QFETCH(int, gridSwitchedOff);
    QFETCH(bool, ends);
    Fixture f(kCompleteSettings);
    f.window->StartUp();
    // The screen in front is not the one whose work is pending: the close
    // still writes the work its question was about.
    f.createRecords = [&f] { return f.screen(base::ScreenKind::Records); };
    // With pending 1 the grid is in front while the sheet's entries wait; with pending 2 the sheet
    // is in front while the grid's edits wait.
    if (pending == 1) f.window->showRecords();
    if (pending == 2) {
        f.window->showRecords();
        f.window->showSheet();
    }
    f.registrationWrites = writes;
    f.state->PendingChanges = static_cast<base::PendingChanges>(pending);
    if (!question.isNull()) f.dialogs.answer(answer);
    QCOMPARE(f.spontaneousClose(), ends);
    QCOMPARE(f.dialogs.questions().size(), question.isNull() ? 0 : 1);
    if (!question.isNull()) {
        const auto& q = f.dialogs.questions().first();
        QCOMPARE(q.text, question);
        QCOMPARE(q.buttons, ui::Buttons::YesNoCancel);
        QCOMPARE(q.icon, ui::Icon::Warning);
        QCOMPARE(q.defaultButton, std::optional(ui::Answer::Cancel));
    }
    QCOMPARE(f.registered, registered);
    // The work written is the one the question named, Records for grid edits even though the sheet
    // is in front.
    if (registered)
        QCOMPARE(f.registeredFor,
                 pending == 2 ? base::ScreenKind::Records : base::ScreenKind::Sheet);
    QCOMPARE(f.calls.switchedOff, gridSwitchedOff);
    QCOMPARE(f.toolDialogsClosed, ends ? 1 : 0);
    QCOMPARE(f.quits, ends ? 1 : 0);
    if (!ends) {
        // The unwritten work is kept and the window stays; closing again asks again.
        QCOMPARE(int(f.state->PendingChanges), pending);
        QVERIFY(f.window->isVisible());
        f.dialogs.answer(ui::Answer::No);
        QVERIFY(f.spontaneousClose());
        QCOMPARE(f.dialogs.questions().size(), 2);
        QCOMPARE(f.quits, 1);
        return;
    }
    // Once ending, a further close asks nothing.
    f.spontaneousClose();
    // A close after the application is ending adds no question and no second quit.
    QCOMPARE(f.dialogs.questions().size(), question.isNull() ? 0 : 1);
    QCOMPARE(f.quits, 1);
}

// A close made by the program asks nothing and writes nothing, even with sheet entries pending.
void MainWindowTest::windowClose_byProgram_asksNothing() {
    Fixture f(kCompleteSettings);
    f.window->StartUp();
    f.state->PendingChanges = base::PendingChanges::SheetNotRegistered;
    f.window->close();
    QCOMPARE(f.dialogs.questions().size(), 0);
    QCOMPARE(f.registered, 0);
    QCOMPARE(f.quits, 1);
}

// The real AppShell does the registration, with the fixture's screen creation and quit. With
// current game 0 the Yes to the close question leads to a second message, answered OK; the sheet
// stays pending, nothing quits and the grid stays in front.
void MainWindowTest::windowClose_registersTheSheetWhileTheGridIsInFront() {
    Fixture f(kCompleteSettings);
    f.window->StartUp();
    // The application's wiring, with the fixture's screens (the stand-in
    // grid) and its end.
    class WiredShell : public app::AppShell {
      public:
        explicit WiredShell(Fixture& f) : AppShell(*f.window, *f.state, f.dialogs), observed_(f) {}
        QWidget* createScreen(base::ScreenKind kind) override {
            return observed_.createScreen(kind);
        }
        void quitApplication() override { observed_.quitApplication(); }

      private:
        ObservedShell observed_;
    };
    f.window->setServices(std::make_unique<WiredShell>(f));
    f.createRecords = [&f] { return f.screen(base::ScreenKind::Records); };
    f.window->showRecords();
    // Unregistered sheet entries, but no game to register: the registration
    // ends without a write, so the window stays.
    f.state->PendingChanges = base::PendingChanges::SheetNotRegistered;
    f.state->sheet.currentGame = 0;
    f.dialogs.answer(ui::Answer::Yes);
    f.dialogs.answer(ui::Answer::Ok);
    QVERIFY(!f.spontaneousClose());
    QCOMPARE(f.dialogs.questions().size(), 2);
    QCOMPARE(f.dialogs.questions().last().text, QStringLiteral("登録するゲームがありません。"));
    QCOMPARE(f.state->PendingChanges, base::PendingChanges::SheetNotRegistered);
    QCOMPARE(f.quits, 0);
    QCOMPARE(f.window->activeScreenKind(), base::ScreenKind::Records);
}

// `registered` is the number of write-backs; `pendingAfter` is 2 when the edits are still waiting,
// 0 when they were written.
void MainWindowTest::maximise_records_withEdits_asksAndReopens_data() {
    QTest::addColumn<ui::Answer>("answer");
    QTest::addColumn<bool>("writes");
    QTest::addColumn<int>("registered");
    QTest::addColumn<int>("pendingAfter");
    QTest::newRow("Cancel") << ui::Answer::Cancel << true << 0 << 2;
    QTest::newRow("OK, written") << ui::Answer::Ok << true << 1 << 0;
    // A write-back that was cancelled or failed keeps the edits pending.
    QTest::newRow("OK, not written") << ui::Answer::Ok << false << 1 << 2;
}

// Maximising with grid edits pending asks once and then rebuilds the grid: the first widget is
// destroyed, a second is built, and the grid is back in front. The QTRY forms wait for the resize
// to be handled.
void MainWindowTest::maximise_records_withEdits_asksAndReopens() {
    QFETCH(ui::Answer, answer);
    QFETCH(bool, writes);
    Fixture f(kCompleteSettings);
    f.window->StartUp();
    int created = 0;
    f.createRecords = [&created, &f] {
        ++created;
        return f.screen(base::ScreenKind::Records);
    };
    f.window->showRecords();
    QPointer<QWidget> first = f.window->activeScreen();
    f.state->PendingChanges = base::PendingChanges::GridEditsNotWritten;
    f.registrationWrites = writes;
    f.dialogs.answer(answer);
    f.window->showMaximized();
    QTRY_VERIFY(f.window->isMaximized());
    QTRY_COMPARE(f.dialogs.questions().size(), 1);
    const auto& q = f.dialogs.questions().first();
    QCOMPARE(q.text, QStringLiteral("いったん、編集画面を終了し再設定します。\n"
                                    "今までの編集結果を保存しますか？"));
    QCOMPARE(q.buttons, ui::Buttons::OkCancel);
    QCOMPARE(q.icon, ui::Icon::Warning);
    QCOMPARE(created, 2);
    QVERIFY(first.isNull());
    QCOMPARE(f.window->activeScreenKind(), base::ScreenKind::Records);
    QTEST(f.registered, "registered");
    // Each write-back switches the grid's edit mode off once, so the count equals the
    // registrations.
    QTEST(f.calls.switchedOff, "registered");
    QTEST(int(f.state->PendingChanges), "pendingAfter");
}

// A plain resize maximises the sheet inside the MDI area. Maximising the main window un-maximises
// it and places it with the sheet width factor over the recorded client size and the screen size
// in twips; all four results are converted back with the horizontal DPI.
void MainWindowTest::resize_placesTheSheet() {
    Fixture f(kCompleteSettings);
    f.window->StartUp();
    f.window->showSheet();
    QMdiSubWindow* sheet = f.window->screenWindow(base::ScreenKind::Sheet);
    f.window->resize(f.window->size() + QSize(20, 10));
    QTRY_VERIFY(sheet->isMaximized());

    f.window->showMaximized();
    QTRY_VERIFY(f.window->isMaximized());
    QTRY_VERIFY(!sheet->isMaximized());
    const double dpi = f.window->logicalDpiX();
    const QSize screen = f.window->screen()->geometry().size();
    const auto r = base::placement::centredScreenPlacement(
        base::placement::kSheetWidthFactor, f.state->settings.initialClientWidth,
        f.state->settings.initialClientHeight, base::pixelsToTwips(screen.width(), dpi),
        base::pixelsToTwips(screen.height(), f.window->logicalDpiY()));
    QCOMPARE(sheet->geometry(),
             QRect(base::twipsToPixels(r.left, dpi), base::twipsToPixels(r.top, dpi),
                   base::twipsToPixels(r.width, dpi), base::twipsToPixels(r.height, dpi)));
    QCOMPARE(f.dialogs.questions().size(), 0);
}

// Qt's menu bar shows `qt_menubar_ext_button` when menus overflow, so its being hidden, with every
// action inside the bar and left of any corner widget, means every menu fits.
void MainWindowTest::menuBar_withTheSheetOpen_showsEveryMenu() {
    Fixture f(kCompleteSettings);
    f.window->StartUp();
    const int startWidth = f.window->width();
    QMenuBar* bar = f.window->menuBar();
    auto* ext = bar->findChild<QToolButton*>(QStringLiteral("qt_menubar_ext_button"));
    QVERIFY(ext);
    const auto everyMenuShown = [&](const char* when) {
        QTRY_VERIFY2(ext->isHidden(), when);
        QWidget* right = bar->cornerWidget(Qt::TopRightCorner);
        for (QAction* a : bar->actions()) {
            const QRect g = bar->actionGeometry(a);
            const QByteArray what = QByteArray(when) + ": " + a->text().toUtf8();
            QVERIFY2(!g.isEmpty() && bar->rect().contains(g), what.constData());
            if (right && right->isVisible())
                QVERIFY2(g.right() < right->geometry().left(), what.constData());
        }
    };

    f.window->showSheet();
    QMdiSubWindow* sheet = f.window->screenWindow(base::ScreenKind::Sheet);
    QVERIFY(sheet);
    everyMenuShown("sheet opened");
    // Maximised, the sheet's window controls join the menu bar's corners.
    sheet->showMaximized();
    QTRY_VERIFY(bar->cornerWidget(Qt::TopRightCorner));
    everyMenuShown("sheet maximised");
    // The sheet's window controls joining the corners must not widen the main window.
    QCOMPARE(f.window->width(), startWidth);

    // The window cannot be made narrower than its menus.
    QVERIFY(f.window->minimumWidth() >= bar->sizeHint().width());
    f.window->resize(100, f.window->height());
    QVERIFY(f.window->width() >= bar->sizeHint().width());
    everyMenuShown("narrowed");
}

// The version box's text holds `LANETALLY_VERSION`. The printer setup is answered false and
// recorded by its kind, and Env_Frm opens the settings dialog through the shell.
void MainWindowTest::versionBox_and_printerSetup() {
    Fixture f(kCompleteSettings);
    f.window->StartUp();
    f.dialogs.answer(ui::Answer::Ok);
    f.action("Menu_Ver")->trigger();
    QCOMPARE(f.dialogs.questions().size(), 1);
    QCOMPARE(f.dialogs.questions().first().title, QStringLiteral("バージョン情報"));
    QCOMPARE(f.dialogs.questions().first().buttons, ui::Buttons::Ok);
    QVERIFY(f.dialogs.questions().first().text.contains(QStringLiteral(LANETALLY_VERSION)));

    f.dialogs.answerBool(false);
    f.action("Set_Print")->trigger();
    QCOMPARE(f.dialogs.questions().last().kind, ScriptedDialogs::Question::PrinterSetup);

    f.action("Env_Frm")->trigger();
    QCOMPARE(f.settingsOpened, 1);
}

// Lets a list of screen kinds travel in a data column.
Q_DECLARE_METATYPE(QList<base::ScreenKind>)

// Whatever closed the screen in front, the menus and toolbar are those of the
// screen that comes to the front, and its commands are the ones that run.
void MainWindowTest::toolStrip_followsTheScreenInFrontAfterItsCloseBox_data() {
    QTest::addColumn<QList<base::ScreenKind>>("opened");  // the last one is closed
    QTest::addColumn<base::ScreenKind>("front");
    QTest::newRow("sheet over the grid")
        << QList<base::ScreenKind>{base::ScreenKind::Records, base::ScreenKind::Sheet}
        << base::ScreenKind::Records;
    QTest::newRow("grid over the sheet")
        << QList<base::ScreenKind>{base::ScreenKind::Sheet, base::ScreenKind::Records}
        << base::ScreenKind::Sheet;
    QTest::newRow("preview over the sheet")
        << QList<base::ScreenKind>{base::ScreenKind::Sheet, base::ScreenKind::Preview}
        << base::ScreenKind::Sheet;
    QTest::newRow("graph over the sheet")
        << QList<base::ScreenKind>{base::ScreenKind::Sheet, base::ScreenKind::Analysis1}
        << base::ScreenKind::Sheet;
    QTest::newRow("sheet alone") << QList<base::ScreenKind>{base::ScreenKind::Sheet}
                                 << base::ScreenKind::None;
}

// The window is made active and waited for before start-up and before any screen is opened.
void MainWindowTest::toolStrip_followsTheScreenInFrontAfterItsCloseBox() {
    QFETCH(QList<base::ScreenKind>, opened);
    QFETCH(base::ScreenKind, front);
    Fixture f(kCompleteSettings);
    f.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    f.window->StartUp();
    f.createRecords = [&f] { return f.screen(base::ScreenKind::Records); };
    f.createPreview = [&f] { return f.screen(base::ScreenKind::Preview); };
    for (const base::ScreenKind kind : opened) {
        if (kind == base::ScreenKind::Sheet)
            f.window->showSheet();
        else if (kind == base::ScreenKind::Records)
            f.window->showRecords();
        else if (kind == base::ScreenKind::Preview)
            f.action("Preview_Change")->trigger();
        else
            f.window->openScreen(f.screen(kind));
    }
    // The close box of the screen's own window.
    const QPointer<QMdiSubWindow> closed = f.window->screenWindow(opened.last());
    // Closing the sub-window is what its close box does; the QTRY waits for its deletion, and
    // `processEvents` lets the next screen come to the front.
    QVERIFY(closed->close());
    QTRY_VERIFY(closed.isNull());
    QCoreApplication::processEvents();
    QCOMPARE(f.window->activeScreenKind(), front);
    // With no screen left, the no-screen column applies and Work_Mnu and ChangeMnu are off.
    if (front == base::ScreenKind::None) {
        for (const auto& [item, on] : app::menustate::noScreenColumn())
            QVERIFY2(f.itemOn(item) == on, qPrintable(app::menustate::objectName(item)));
        QVERIFY(!f.itemOn(app::StateItem::Work_Mnu) && !f.itemOn(app::StateItem::ChangeMnu));
        return;
    }
    for (app::StateItem item : app::menustate::allItems()) {
        const app::ItemState s = app::menustate::stateOnLoad(front, item);
        // Unchanged items keep whatever the closed screen left, so only the front screen's On and
        // Off entries are compared.
        if (s == app::ItemState::Unchanged) continue;
        QVERIFY2(f.itemOn(item) == (s == app::ItemState::On),
                 qPrintable(app::menustate::objectName(item)));
    }
    // The next command goes to the screen in front, not to the one closed.
    if (front == base::ScreenKind::Sheet) {
        const int game = f.state->sheet.currentGame;
        QTest::mouseClick(f.find("NextC"), Qt::LeftButton);
        QCOMPARE(int(f.state->sheet.currentGame), game + 1);
    }
}

QTEST_MAIN(MainWindowTest)
#include "tst_mainwindow.moc"
