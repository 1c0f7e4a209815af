/*
 * Runs the main window: a tool strip above an MDI area whose child windows each hold one screen,
 * identified by its ScreenKind. Screens are created through the ShellServices factory, closed by
 * kind, and placed by their placement rule; whichever screen is in front decides, through
 * applyScreenState, which strip controls and menu items are on. Start-up runs independent steps
 * and then sets started_, which resize handling waits for. ending_ is set when the application
 * ends, after which close and resize skip their questions and layout work.
 */
#include "app/gui/MainWindow.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPrinter>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>

#include "app/AppSettings.h"
#include "app/AppState.h"
#include "app/DisplaySettings.h"
#include "app/EnvRegistration.h"
#include "app/MainWindowRules.h"
#include "app/SettingsStore.h"
#include "app/gui/MainMenus.h"
#include "app/gui/PictureButton.h"
#include "app/gui/SplashWindow.h"
#include "app/gui/ToolStrip.h"
#include "base/Placement.h"
#include "base/SafeFile.h"
#include "base/Twips.h"
#include "ui/gui/PrintSystem.h"
#include "ui/gui/Screen.h"

namespace app {

namespace {

// The kind of a child window's screen; None for a window without one.
base::ScreenKind kindOf(const QWidget* content) {
    // Content that is not a ui::Screen, or is null, gives None.
    const auto* screen = dynamic_cast<const ui::Screen*>(content);
    return screen ? screen->screenKind() : base::ScreenKind::None;
}

base::ScreenKind kindOf(const QMdiSubWindow* sub) {
    return sub ? kindOf(sub->widget()) : base::ScreenKind::None;
}

// Runs one start-up step; a step that fails is skipped and start-up goes on.
template <typename Step>
void startupStep(const char* what, Step&& step) {
    try {
        step();
    } catch (const std::exception& e) {
        qWarning("Start-up: %s failed and was skipped: %s", what, e.what());
    }
}

}  // namespace

MainWindow::MainWindow(AppState& state, ui::Dialogs& dialogs, QWidget* parent)
    : QMainWindow(parent),
      state_(state),
      dialogs_(dialogs),
      services_(std::make_unique<ShellServices>()) {
    setObjectName(QStringLiteral("MDIForm1"));
    setWindowTitle(QStringLiteral("Lanetally Manager"));
    // The controls come first: connectCommands looks the actions and strip controls up by name,
    // and the start size needs the built menu bar.
    buildControls();
    connectCommands();
    // The width is the larger of the start width and the menu bar's need, so that the whole bar
    // fits at first show.
    resize(std::max(px(display::kStartWidthTwips), menuBarWidth()),
           base::twipsToPixels(display::kStartHeightTwips, logicalDpiY()));
    fitMenuBar();
}

MainWindow::~MainWindow() {
    // The screens go with the window: nothing is in front any more.
    disconnect(mdi_, nullptr, this, nullptr);
    // Each sub-window has a queued destroyed connection to followScreenInFront; cutting these
    // keeps them from reaching a window that is being torn down.
    for (QMdiSubWindow* sub : mdi_->subWindowList()) disconnect(sub, nullptr, this, nullptr);
}

void MainWindow::setServices(std::unique_ptr<ShellServices> services) {
    services_ = services ? std::move(services) : std::make_unique<ShellServices>();
}

void MainWindow::buildControls() {
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    strip_ = new ToolStrip(central);
    mdi_ = new QMdiArea(central);
    mdi_->setObjectName(QStringLiteral("MDIClient"));
    mdi_->setBackground(QColor(255, 255, 224));
    layout->addWidget(strip_);
    layout->addWidget(mdi_, 1);
    setCentralWidget(central);
    // Every activation change in the area goes to followScreenInFront, including those caused by
    // the main window's own activation, which that handler filters out.
    connect(mdi_, &QMdiArea::subWindowActivated, this, [this] { followScreenInFront(); });
    buildMainMenus(menuBar());
}

int MainWindow::menuBarWidth() const {
    QMenuBar* bar = menuBar();
    int width = bar->sizeHint().width();
    // A maximised screen puts its system menu and its minimise, restore and
    // close buttons into the bar's corners; before there is one, make room
    // for them as the style draws them.
    QStyle* style = bar->style();
    // As an example, a small icon size of 16 and a margin of 2 add 16 + 4 + 8 = 28 pixels for the
    // left corner.
    if (!bar->cornerWidget(Qt::TopLeftCorner))
        width += style->pixelMetric(QStyle::PM_SmallIconSize, nullptr, bar) +
                 2 * style->pixelMetric(QStyle::PM_MenuBarHMargin, nullptr, bar) + 8;
    if (!bar->cornerWidget(Qt::TopRightCorner))
        width += 3 * style->pixelMetric(QStyle::PM_TitleBarButtonSize, nullptr, bar) +
                 2 * style->pixelMetric(QStyle::PM_MenuBarHMargin, nullptr, bar) + 8;
    return width;
}

void MainWindow::fitMenuBar() {
    const int need = menuBarWidth();
    // The minimum follows the bar's need, and a narrower window is widened, except when it is
    // maximised or full-screen.
    if (minimumWidth() != need) setMinimumWidth(need);
    if (width() < need && !isMaximized() && !isFullScreen()) resize(need, height());
}

// Horizontal values use the X resolution; vertical conversions call logicalDpiY at their own call
// sites.
int MainWindow::px(double twipsValue) const {
    return base::twipsToPixels(twipsValue, logicalDpiX());
}
int MainWindow::twips(int pixels) const {
    return base::pixelsToTwips(pixels, logicalDpiX());
}

// --- Start-up ----------------------------------------------------------------

void MainWindow::StartUp() {
    // These values are reset before any step runs, so they hold even if later steps fail.
    state_.graph.GraphPeriod = 0;
    state_.PendingChanges = base::PendingChanges::Nothing;
    state_.graph.MovingAverageBasis = 50;

    bool openSettings = false;
    QString nameProblem;
    // The layout is activated first so that the MDI area has its real size before it is measured;
    // both sizes are kept in twips.
    startupStep("measuring the client area", [&] {
        if (QLayout* l = centralWidget()->layout()) l->activate();
        state_.settings.initialClientWidth = twips(mdi_->width());
        state_.settings.initialClientHeight = base::pixelsToTwips(mdi_->height(), logicalDpiY());
    });
    startupStep("showing the splash", [&] { showSplash(); });
    startupStep("closing the screens", [&] {
        for (base::ScreenKind k :
             {base::ScreenKind::Sheet, base::ScreenKind::MovingAverage, base::ScreenKind::Records})
            closeScreen(k);
    });
    startupStep("reading the settings", [&] {
        // The client size measured earlier is saved and put back, because the reading replaces the
        // whole settings struct.
        const int width = state_.settings.initialClientWidth;
        const int height = state_.settings.initialClientHeight;
        StartupReading reading = readStartupSettings(state_.settingsStore);
        state_.settings = reading.settings;
        state_.settings.initialClientWidth = width;
        state_.settings.initialClientHeight = height;
        openSettings = reading.openSettingsDialog;
        nameProblem = reading.nameProblem;
    });
    startupStep("checking the settings file", [&] {
        // A settings file that cannot be used is never written over: every
        // save of the settings dialog would fail, so say so now.
        if (!state_.settingsStore.usable())
            dialogs_.message(
                envtext::kUnusableSettings + QStringLiteral("\n") + state_.settingsStore.problem(),
                ui::applicationTitle(), ui::Buttons::Ok, ui::Icon::Critical, ui::Answer::Ok);
        if (!nameProblem.isEmpty())
            dialogs_.message(envtext::kBadName + QStringLiteral("\n") + nameProblem,
                             envtext::kBadNameTitle, ui::Buttons::Ok, ui::Icon::Critical,
                             ui::Answer::Ok);
    });
    startupStep("removing what killed saves left", [&] {
        // Temporary files of saves that were cut short (by a crash or a
        // kill), never those of a running process; beside a file kept
        // through a link, in the folder the link leads to as well.
        if (!state_.settings.dataDirectory.isEmpty()) {
            base::safefile::removeLeftoverTemporaries(state_.settings.dataDirectory);
            base::safefile::removeLeftoverTemporariesOf(state_.settings.dataFilePath);
        }
        base::safefile::removeLeftoverTemporariesOf(state_.settingsStore.fileName());
    });
    startupStep("sizing the results store",
                [&] { state_.results.resize(state_.settings.maxData); });
    startupStep("opening the settings dialog", [&] {
        // Start-up passes false, whereas the menu command passes true.
        if (openSettings) services_->openSettingsDialog(false);
    });
    // started_ is set even when some steps failed; from here on, resizes place the screens.
    started_ = true;
}

void MainWindow::showSplash() {
    // The splash is built only once and is not deleted on close, so later calls just show it again
    // and move it back to the top left.
    if (!splash_) {
        auto* content = new SplashWindow;
        splash_ = mdi_->addSubWindow(content, Qt::FramelessWindowHint);
        splash_->setObjectName(QStringLiteral("InitialGFrame"));
        splash_->setAttribute(Qt::WA_DeleteOnClose, false);
        splash_->resize(content->size());
    }
    // The splash's column is applied before it shows, so the controls already match it when it
    // comes to the front.
    applyScreenState(base::ScreenKind::Splash);
    splash_->move(0, 0);
    splash_->show();
    mdi_->setActiveSubWindow(splash_);
}

// --- Screens -----------------------------------------------------------------

QMdiSubWindow* MainWindow::openScreen(QWidget* content) {
    // The kind is read from the content itself, before the area wraps it in a sub-window.
    const base::ScreenKind kind = kindOf(content);
    auto* sub = mdi_->addSubWindow(content);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    // Gone by its own close box or by a command: the next screen is in front.
    connect(sub, &QObject::destroyed, this, &MainWindow::followScreenInFront, Qt::QueuedConnection);
    applyScreenState(kind);
    sub->show();
    placeScreen(sub);
    mdi_->setActiveSubWindow(sub);
    // The new screen can change what the bar's corners hold, so the bar's width need is measured
    // again.
    fitMenuBar();
    return sub;
}

bool MainWindow::showScreen(base::ScreenKind kind) {
    // A screen of the same kind is replaced. If its close is refused, nothing new is built; a
    // factory that returns null also gives false, after the old screen has already gone.
    if (!closeScreen(kind)) return false;
    QWidget* content = services_->createScreen(kind);
    if (!content) return false;
    openScreen(content);
    return true;
}

bool MainWindow::closeScreen(base::ScreenKind kind) {
    // This loops because more than one window of a kind can exist, and a refused close stops it
    // with false. The explicit delete removes the window at once, so that screenWindow cannot find
    // the same window again.
    while (QMdiSubWindow* sub = screenWindow(kind)) {
        if (!sub->close()) return false;
        delete sub;
    }
    return true;
}

QMdiSubWindow* MainWindow::screenWindow(base::ScreenKind kind) const {
    // The first match in the area's list order is returned; hidden windows count as well.
    for (QMdiSubWindow* sub : mdi_->subWindowList()) {
        if (kindOf(sub) == kind) return sub;
    }
    return nullptr;
}

base::ScreenKind MainWindow::activeScreenKind() const {
    QMdiSubWindow* sub = mdi_->currentSubWindow();
    // A hidden current window, such as the splash after it has been hidden, counts as no screen.
    return sub && !sub->isHidden() ? kindOf(sub) : base::ScreenKind::None;
}

QWidget* MainWindow::activeScreen() const {
    QMdiSubWindow* sub = mdi_->currentSubWindow();
    return sub && !sub->isHidden() ? sub->widget() : nullptr;
}

ui::Screen* MainWindow::activeScreenCommands() const {
    return dynamic_cast<ui::Screen*>(activeScreen());
}

QWidget* MainWindow::screenContent(base::ScreenKind kind) const {
    QMdiSubWindow* sub = screenWindow(kind);
    return sub ? sub->widget() : nullptr;
}

void MainWindow::applyScreenState(base::ScreenKind kind) {
    // front_ records the kind whose column was applied last; followScreenInFront compares the new
    // front kind against it.
    front_ = kind;
    applyItems(menustate::loadColumn(kind));
}

void MainWindow::followScreenInFront() {
    // A screen closed in front leaves the one that shows under it; that one
    // is in front now and takes the commands.
    QMdiSubWindow* current = mdi_->currentSubWindow();
    // When the current window is missing or hidden, the topmost other visible window is activated;
    // the stacking list runs from bottom to top, hence the reverse walk.
    if (!current || current->isHidden()) {
        const QList<QMdiSubWindow*> stack = mdi_->subWindowList(QMdiArea::StackingOrder);
        for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
            if (!(*it)->isHidden() && *it != current) {
                mdi_->setActiveSubWindow(*it);
                break;
            }
        }
    }
    // The area also reports activation changes of the main window itself
    // (a dialog over it); only a change of the screen in front counts.
    const base::ScreenKind kind = activeScreenKind();
    if (kind == front_) return;
    // No screen and the splash share the no-screen column, but front_ still records which of the
    // two it is.
    if (kind == base::ScreenKind::None || kind == base::ScreenKind::Splash) {
        front_ = kind;
        applyItems(menustate::noScreenColumn());
        return;
    }
    applyScreenState(kind);
}

void MainWindow::applyLeavingPreview() {
    applyItems(menustate::leavingPreview());
}

void MainWindow::applyItems(const std::vector<std::pair<StateItem, bool>>& items) {
    for (const auto& [item, on] : items) {
        // An item is a strip control or, failing that, a menu action found by its object name. A
        // control is shown and enabled together, an action is only enabled, and an item found in
        // neither place is skipped.
        if (QWidget* control = strip_->control(item)) {
            control->setVisible(on);
            control->setEnabled(on);
        } else if (QAction* action = menuAction(menuBar(), menustate::objectName(item))) {
            action->setEnabled(on);
        }
    }
}

void MainWindow::updateFollowingTooltip(StateItem control) {
    const base::ScreenKind kind = activeScreenKind();
    if (kind == base::ScreenKind::None) return;
    try {
        const QString tip = menustate::followingTooltip(control, kind);
        // A null tip leaves the current tooltip in place, while an empty but non-null tip clears
        // it.
        if (!tip.isNull()) strip_->control(control)->setToolTip(tip);
    } catch (const std::exception&) {
        // Any exception while building the tooltip text ends the application through
        // unexpectedError with number 1.
        unexpectedError(1, QString());
    }
}

QPrinter& MainWindow::printer() {
    // The printer is created on first use and kept for the window's lifetime, so printer setup and
    // printing share the same object.
    if (!printer_) printer_ = ui::newApplicationPrinter();
    return *printer_;
}

// --- Resizing ----------------------------------------------------------------

void MainWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    // placing_ stops re-entry, because placing screens and fitting the bar can cause further
    // resize events. Nothing is placed before start-up has finished or once ending has begun.
    if (!started_ || placing_ || ending_) return;
    placing_ = true;
    try {
        placeScreens();
        fitMenuBar();
    } catch (const std::exception& e) {
        // The catch does not rethrow, so placing_ is cleared after unexpectedError as well.
        unexpectedError(1, QString::fromLocal8Bit(e.what()));
    }
    placing_ = false;
}

void MainWindow::placeScreens() {
    if (splash_) {
        // Only when the window is maximised is the splash centred using the screen's size in
        // twips; otherwise it sits at the area's top left.
        if (isMaximized()) {
            const QSize screenTwips = screenSizeTwips();
            const auto r =
                base::placement::centredSplashPlacement(SplashWindow::kWidth, SplashWindow::kHeight,
                                                        screenTwips.width(), screenTwips.height());
            splash_->move(px(r.left), px(r.top));
        } else {
            splash_->move(0, 0);
        }
    }
    QMdiSubWindow* active = mdi_->currentSubWindow();
    const ui::Screen* screen = activeScreenCommands();
    // Only the active screen is placed; when no ui::Screen is in front, the work stops here, after
    // the splash has been moved.
    if (!screen) return;
    switch (screen->placement().rule) {
        case ui::ScreenPlacement::Rule::Centred:
            placeScreen(active);
            active->widget()->update();
            break;
        case ui::ScreenPlacement::Rule::Kept:
            active->widget()->update();
            break;
        case ui::ScreenPlacement::Rule::Rebuilt:
            // A Rebuilt screen is built anew only when the window is maximised; otherwise a resize
            // leaves it as it is.
            if (isMaximized()) rebuildScreen(screen->screenKind());
            break;
    }
}

void MainWindow::placeScreen(QMdiSubWindow* sub) {
    const auto* screen = dynamic_cast<const ui::Screen*>(sub->widget());
    if (!screen) return;
    const ui::ScreenPlacement place = screen->placement();
    // Kept screens keep their geometry. Rebuilt screens, and any screen while the window is not
    // maximised, fill the area. Only a Centred screen in a maximised window gets a computed
    // rectangle, from its width factor, the start client size and the screen size, all in twips.
    if (place.rule == ui::ScreenPlacement::Rule::Kept) return;
    if (place.rule == ui::ScreenPlacement::Rule::Rebuilt || !isMaximized()) {
        sub->showMaximized();
        return;
    }
    const QSize screenTwips = screenSizeTwips();
    const auto r = base::placement::centredScreenPlacement(
        place.widthFactor, state_.settings.initialClientWidth, state_.settings.initialClientHeight,
        screenTwips.width(), screenTwips.height());
    sub->showNormal();
    // px converts all four values with the X resolution, the height included.
    sub->setGeometry(px(r.left), px(r.top), px(r.width), px(r.height));
}

void MainWindow::tellResultsChanged() {
    // Every ui::Screen in the area is told, including hidden ones.
    for (QMdiSubWindow* sub : mdi_->subWindowList())
        if (auto* screen = dynamic_cast<ui::Screen*>(sub->widget())) screen->resultsChanged();
}

void MainWindow::closeScreensToolDialogs() {
    for (QMdiSubWindow* sub : mdi_->subWindowList())
        if (auto* screen = dynamic_cast<ui::Screen*>(sub->widget())) screen->closeToolDialogs();
}

QSize MainWindow::screenSizeTwips() const {
    // Without a QScreen, the window's own size is used instead.
    const QSize pixels = screen() ? screen()->geometry().size() : size();
    return {twips(pixels.width()), base::pixelsToTwips(pixels.height(), logicalDpiY())};
}

void MainWindow::rebuildScreen(base::ScreenKind kind) {
    // When grid edits are pending, the user is asked whether to write them first; any answer other
    // than Ok skips the write, and the screen is rebuilt either way.
    if (hasGridEdits(state_.PendingChanges)) {
        const auto q = mainrules::gridRelayoutQuestion();
        if (ask(q.text, q.buttons, q.icon, q.defaultButton) == ui::Answer::Ok) {
            if (ui::Screen* grid = activeScreenCommands()) grid->switchEditOff();
            // A cancelled or failed write leaves the edits pending; the grid
            // opens anew over them either way.
            (void)services_->writeBackGrid();
        }
    }
    showScreen(kind);
}

// --- Ending ------------------------------------------------------------------

void MainWindow::closeEvent(QCloseEvent* event) {
    // Only a spontaneous close, one coming from the window system, asks the question; a close made
    // in code, or one made while ending, is accepted at once.
    if (!ending_ && event->spontaneous()) {
        if (const auto q = mainrules::closeQuestion(state_.PendingChanges)) {
            const ui::Answer answer = ask(q->text, q->buttons, q->icon, q->defaultButton);
            // Cancel keeps the window open, No goes on to close without writing, and Yes writes
            // first.
            if (answer == ui::Answer::Cancel) {
                event->ignore();
                return;
            }
            if (answer == ui::Answer::Yes) {
                // The grid's edits first: registering the sheet reads the
                // results file. A write that was cancelled or failed keeps the
                // window open, so that the sheet or the edits are not lost.
                const bool gridEdits = hasGridEdits(state_.PendingChanges);
                const bool sheetEntries = hasSheetEntries(state_.PendingChanges);
                const auto written = results::RegistrationOutcome::Written;
                // Short-circuit order: the sheet is registered only when the grid write, if one
                // was needed, returned Written.
                if ((gridEdits && writeBackGrid() != written) ||
                    (sheetEntries && services_->registerSheet(this) != written)) {
                    event->ignore();
                    return;
                }
            }
        }
    }
    event->accept();
    // ending_ keeps any close that follows the end of the application from calling endApplication
    // a second time.
    if (!ending_) endApplication();
}

results::RegistrationOutcome MainWindow::writeBackGrid() {
    // If a Records screen exists, its edit mode is switched off before its edits are written.
    if (auto* grid = dynamic_cast<ui::Screen*>(screenContent(base::ScreenKind::Records)))
        grid->switchEditOff();
    return services_->writeBackGrid();
}

bool MainWindow::confirmLeavingGrid() {
    if (!hasGridEdits(state_.PendingChanges)) return true;
    const auto q = mainrules::leavingGridQuestion();
    const ui::Answer answer =
        dialogs_.message(q.text, mainrules::leavingGridTitle(), q.buttons, q.icon, q.defaultButton);
    // Yes goes on only when the write returned Written; Cancel, or any answer other than Yes and
    // No, keeps the grid in place.
    if (answer == ui::Answer::Yes) return writeBackGrid() == results::RegistrationOutcome::Written;
    if (answer != ui::Answer::No) return false;
    // Dropped: no window goes on showing them, and the store holds the file
    // again.
    state_.PendingChanges = withGridEdits(state_.PendingChanges, false);
    closeScreen(base::ScreenKind::Records);
    services_->reloadResults();
    return true;
}

void MainWindow::endApplication() {
    // ending_ is set first, so that the close and resize events that follow quitting skip their
    // questions and placement.
    ending_ = true;
    services_->closeToolDialogs();
    services_->quitApplication();
}

void MainWindow::unexpectedError(int number, const QString& description) {
    // The box offers only Ok, and the application ends after it whatever the answer.
    ask(mainrules::unexpectedErrorText(number, description), ui::Buttons::Ok, ui::Icon::Critical,
        ui::Answer::Ok);
    endApplication();
}

ui::Answer MainWindow::ask(const QString& text, ui::Buttons buttons, ui::Icon icon,
                           ui::Answer defaultButton) {
    // Every question here carries the application title; confirmLeavingGrid calls dialogs_
    // directly so that it can use its own title.
    return dialogs_.message(text, ui::applicationTitle(), buttons, icon, defaultButton);
}

}  // namespace app
