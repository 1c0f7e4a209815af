// A screen added as the README's "How to add a screen" lists it, here in the
// test alone: the window implements Screen (its kind and its placement), the
// services build it, and a menu command shows it through
// MainWindow::showScreen. Nothing else of the main window is touched, and the
// shell shows it, places it, sets its menus and dispatches its commands.
//
// The kind and its menu column (the list's first two steps) are tables of the
// source; the stand-in borrows those of the second analysis graph, a kind the
// services never build for the real application.
#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "ScriptedDialogs.h"
#include "app/AppState.h"
#include "app/MenuState.h"
#include "app/SettingsStore.h"
#include "app/gui/MainWindow.h"
#include "app/gui/ShellServices.h"
#include "app/gui/ToolStrip.h"
#include "base/Placement.h"
#include "base/Twips.h"
#include "ui/gui/Screen.h"

namespace {

constexpr base::ScreenKind kStandInKind = base::ScreenKind::Analysis2;
// A width of its own, so that its placement is told from the graphs'.
constexpr double kStandInWidthFactor = 0.8;

// Step 3: the window, a widget that implements Screen.
class StandInScreen : public QWidget, public ui::Screen {
  public:
    StandInScreen() { setObjectName(QStringLiteral("StandIn")); }
    base::ScreenKind screenKind() const override { return kStandInKind; }
    ui::ScreenPlacement placement() const override {
        return {ui::ScreenPlacement::Rule::Centred, kStandInWidthFactor};
    }
    void nextCommand() override { ++nexts; }
    QImage picture() const override { return QImage(4, 4, QImage::Format_RGB32); }

    int nexts = 0;
};

// Step 4: the services build it.
class StandInServices : public app::ShellServices {
  public:
    QWidget* createScreen(base::ScreenKind kind) override {
        if (kind != kStandInKind) return nullptr;
        ++built;
        return new StandInScreen;
    }
    void copyToClipboard(base::ScreenKind kind, const QImage&) override { copied << kind; }
    void quitApplication() override {}

    int built = 0;
    QList<base::ScreenKind> copied;
};

}  // namespace

class StandInScreenTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init();
    void cleanup();
    void shownByItsCommand_withItsMenusAndCommands();
    void placedByItsOwnRule();
    void closed_theSplashComesToTheFront();

  private:
    StandInScreen* standIn() const {
        QMdiSubWindow* sub = window_->screenWindow(kStandInKind);
        return sub ? static_cast<StandInScreen*>(sub->widget()) : nullptr;
    }

    QTemporaryDir dir_;
    std::unique_ptr<app::SettingsStore> store_;
    std::unique_ptr<app::AppState> state_;
    ScriptedDialogs dialogs_;
    std::unique_ptr<app::MainWindow> window_;
    StandInServices* services_ = nullptr;
    QAction* command_ = nullptr;
};

void StandInScreenTest::init() {
    const QString ini = dir_.filePath(QStringLiteral("settings.ini"));
    {
        QFile f(ini);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("[Initial]\nMaxData=500\nDataDirectry=%1\nStrikeMark=&HF041\n"
                               "SpareMark=&H815E\nSplitMark=&HF042\n")
                    .arg(dir_.path())
                    .toUtf8());
    }
    store_ = std::make_unique<app::SettingsStore>(ini);
    state_ = std::make_unique<app::AppState>(*store_);
    window_ = std::make_unique<app::MainWindow>(*state_, dialogs_);
    auto services = std::make_unique<StandInServices>();
    services_ = services.get();
    window_->setServices(std::move(services));
    // Step 5: its command, a menu item that shows it.
    command_ = window_->menuBar()->addAction(QStringLiteral("StandIn"));
    app::MainWindow* window = window_.get();
    connect(command_, &QAction::triggered, window, [window] { window->showScreen(kStandInKind); });
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    window_->StartUp();
}

void StandInScreenTest::cleanup() {
    window_->allowCloseWithoutQuestions();
    window_->close();
    window_.reset();
    state_.reset();
    store_.reset();
}

void StandInScreenTest::shownByItsCommand_withItsMenusAndCommands() {
    command_->trigger();
    QCOMPARE(services_->built, 1);
    QVERIFY(standIn());
    QCOMPARE(window_->activeScreenKind(), kStandInKind);
    QCOMPARE(window_->activeScreen(), static_cast<QWidget*>(standIn()));
    // The menus and the toolbar are those of its kind.
    for (const auto& [item, on] : app::menustate::loadColumn(kStandInKind)) {
        const QString name = app::menustate::objectName(item);
        if (app::menustate::isToolbarControl(item)) {
            QWidget* control = window_->toolStrip()->control(item);
            QCOMPARE(!control->isHidden() && control->isEnabled(), on);
        } else {
            QAction* action = window_->findChild<QAction*>(name);
            QVERIFY2(action, qPrintable(name));
            QCOMPARE(action->isEnabled(), on);
        }
    }
    // The main window's commands reach it.
    window_->findChild<QAction*>(QStringLiteral("Next_Page"))->trigger();
    window_->nextCommand();
    QCOMPARE(standIn()->nexts, 2);
    window_->clipboardCommand();
    QCOMPARE(services_->copied, QList<base::ScreenKind>{kStandInKind});
    // Shown again, it is built afresh in place of the open one.
    const QPointer<StandInScreen> first = standIn();
    command_->trigger();
    QTRY_VERIFY(first.isNull());
    QCOMPARE(services_->built, 2);
    QCOMPARE(window_->mdiArea()->subWindowList().size(), 2);  // the splash and it
    QVERIFY(dialogs_.questions().isEmpty());
}

void StandInScreenTest::placedByItsOwnRule() {
    command_->trigger();
    QMdiSubWindow* sub = window_->screenWindow(kStandInKind);
    QVERIFY(sub);
    // Inside a main window in normal state it is maximised; when the main
    // window is maximised, it stands centred at its own width.
    window_->resize(window_->width() + 20, window_->height() + 20);
    QTRY_VERIFY(sub->isMaximized());
    window_->showMaximized();
    QTRY_VERIFY(window_->isMaximized());
    QTRY_VERIFY(!sub->isMaximized());
    const double dpi = window_->logicalDpiX();
    const QSize screen = window_->screen()->geometry().size();
    const auto r = base::placement::centredScreenPlacement(
        kStandInWidthFactor, state_->settings.initialClientWidth,
        state_->settings.initialClientHeight, base::pixelsToTwips(screen.width(), dpi),
        base::pixelsToTwips(screen.height(), window_->logicalDpiY()));
    QCOMPARE(sub->geometry(),
             QRect(base::twipsToPixels(r.left, dpi), base::twipsToPixels(r.top, dpi),
                   base::twipsToPixels(r.width, dpi), base::twipsToPixels(r.height, dpi)));
}

void StandInScreenTest::closed_theSplashComesToTheFront() {
    command_->trigger();
    const QPointer<QMdiSubWindow> sub = window_->screenWindow(kStandInKind);
    QVERIFY(window_->closeScreen(kStandInKind));
    QTRY_VERIFY(sub.isNull());
    QCoreApplication::processEvents();
    QVERIFY(!window_->screenWindow(kStandInKind));
    QCOMPARE(window_->activeScreenKind(), base::ScreenKind::Splash);
    for (const auto& [item, on] : app::menustate::noScreenColumn()) {
        if (!app::menustate::isToolbarControl(item)) continue;
        QWidget* control = window_->toolStrip()->control(item);
        QCOMPARE(!control->isHidden() && control->isEnabled(), on);
    }
}

QTEST_MAIN(StandInScreenTest)
#include "tst_standinscreen.moc"
