// The whole application at one zoom on a real window system (a virtual one
// of 1920 x 1080): it starts as main() starts it, with a season of results,
// opens every screen, the settings dialog and the graph choice, and checks
// in each window that the window is drawn at the zoom, that every label,
// button, group caption and menu text fits its widget, and that no child
// lies outside its window. The zoom comes from LANETALLY_ZOOM, or is the
// automatic one when that is not set (LANETALLY_FIT_EXPECT then names it).
// With LANETALLY_SHOTS_DIR set it leaves a picture of each window there.
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>
#include <QtTest>
#include <memory>

#include "AppDriving.h"
#include "ScriptedDialogs.h"
#include "SeasonFixture.h"
#include "SheetDriving.h"
#include "app/AppState.h"
#include "app/DisplaySettings.h"
#include "app/EnvRegistration.h"
#include "app/InstanceLock.h"
#include "app/MainWindowRules.h"
#include "app/SettingsStore.h"
#include "app/gui/DisplayZoom.h"
#include "app/gui/MainWindow.h"
#include "app/gui/ScreenWiring.h"
#include "app/gui/ToolStrip.h"
#include "base/ScreenKind.h"
#include "base/Twips.h"
#include "print/SheetPrinting.h"
#include "results/ResultsFile.h"
#include "ui/Fonts.h"
#include "ui/gui/QtDialogs.h"
#include "ui/gui/Screen.h"

namespace {

// The temporary folder that main() owns for the whole run. It holds the home and runtime folders,
// the printed PDF and the CSV file written for the import.
QTemporaryDir* g_root = nullptr;
// Set in main() before the application object exists. When it is not empty, initTestCase skips
// every test with it as the reason.
QString g_skipReason;

// What was checked in every window, and what did not fit.
struct FitCount {
    // The counters grow across every check() of a run, because count_ is one object shared by all
    // windows. The closing log line therefore gives totals for the whole run.
    int labels = 0;
    int buttons = 0;
    int captions = 0;
    int menuItems = 0;
    // Visible widgets whose place was checked, and the number of checkWindow calls. Neither is
    // part of total().
    int children = 0;
    int windows = 0;
    // Each text that did not fit and each child placed outside its window. The messages are
    // gathered rather than failed at once, so one run reports every problem together.
    QStringList problems;

    // Only the texts. check() logs the difference of this sum before and after a window, which
    // gives that window's own count.
    int total() const { return labels + buttons + captions + menuItems; }
};

// "Window/Control": the screen or window a control is in, and its name.
QString describe(const QWidget* w) {
    // A control without an object name is known by its class name instead.
    QString name = w->objectName();
    if (name.isEmpty()) name = QString::fromLatin1(w->metaObject()->className());
    // Walks up to the first real window or MDI subwindow. For a subwindow it takes the screen
    // widget inside it, which carries the screen's name, so a label "Lbl_X" in a screen gives
    // "<screen name>/Lbl_X". A widget with no parent gives "/name".
    const QWidget* top = w->parentWidget();
    while (top && !top->isWindow() && !qobject_cast<const QMdiSubWindow*>(top))
        top = top->parentWidget();
    if (auto* sub = qobject_cast<const QMdiSubWindow*>(top); sub && sub->widget())
        top = sub->widget();
    return (top ? top->objectName() : QString()) + QStringLiteral("/") + name;
}

// A text with the ampersand of a mnemonic shows without it.
QString shownText(const QString& text) {
    // Examples: "&Print" shows as "Print". In "A && B" the pattern drops the second ampersand of
    // the pair, because only that one is not followed by another, giving "A & B".
    QString t = text;
    static const QRegularExpression mnemonic(QStringLiteral("&(?!&)"));
    t.remove(mnemonic);
    return t.replace(QStringLiteral("&&"), QStringLiteral("&"));
}

// A text holding the ellipsis character counts as shortened deliberately only when the tooltip is
// not empty, begins with the part before the ellipsis and is not the same text. For example "Long
// na…" with the tooltip "Long name" passes. A label without a tooltip is measured like any other.
bool elidedOnPurpose(const QWidget* w, const QString& text) {
    if (!text.contains(QChar(0x2026))) return false;
    const QString head = text.left(text.indexOf(QChar(0x2026)));
    return !w->toolTip().isEmpty() && w->toolTip().startsWith(head) && w->toolTip() != text;
}

// A widget shown in a scrolled area (the grid's cells) or moved by a scroll
// bar beside it (the preview's page) may lie outside its window by design.
bool scrolled(const QWidget* w, const QWidget* window) {
    // Walks from the widget itself up to, but not including, the window.
    for (const QWidget* p = w; p && p != window; p = p->parentWidget()) {
        // A widget that is the viewport of a scroll area counts as scrolled. The main window's MDI
        // area is left out, so widgets directly in the main window are still placed and checked.
        if (auto* area = qobject_cast<const QAbstractScrollArea*>(p->parentWidget())) {
            if (area->viewport() == p && !qobject_cast<const QMdiArea*>(area)) return true;
        }
        // A visible scroll bar among a parent's direct children also counts; a hidden one does
        // not.
        if (const QWidget* parent = p->parentWidget()) {
            for (const QScrollBar* bar :
                 parent->findChildren<QScrollBar*>(Qt::FindDirectChildrenOnly))
                if (bar->isVisible()) return true;
        }
    }
    return false;
}

// Trailing blanks are cut at the last non-blank character, so "300   " is measured as "300". An
// all-blank text becomes empty and is neither counted nor checked.
void checkLabel(const QLabel* label, FitCount& count) {
    // Blanks after the text (a fixed-width field) show nothing.
    const QString text =
        label->text().trimmed().isEmpty()
            ? QString()
            : label->text().left(
                  label->text().lastIndexOf(QRegularExpression(QStringLiteral("\\S"))) + 1);
    // Rich text is skipped, since plain font metrics do not measure it.
    if (text.isEmpty() || label->textFormat() == Qt::RichText) return;
    // Counted before the ellipsis test, so labels shortened deliberately still appear in the
    // totals.
    ++count.labels;
    if (elidedOnPurpose(label, text)) return;
    // The room is the contents rectangle less the margin on every side, then less the indent when
    // the text is aligned to the left or right.
    const QFontMetrics fm(label->font());
    QRect room = label->contentsRect();
    const int m = label->margin();
    room.adjust(m, m, -m, -m);
    int indent = label->indent();
    // A negative indent on a framed label stands for half the width of an "x". This mirrors
    // QLabel's own rule for framed labels.
    if (indent < 0 && label->frameWidth() > 0) indent = fm.horizontalAdvance(QLatin1Char('x')) / 2;
    const Qt::Alignment align =
        QStyle::visualAlignment(label->layoutDirection(), label->alignment());
    if (indent > 0 && (align & (Qt::AlignLeft | Qt::AlignRight)))
        room.setWidth(room.width() - indent);
    // QLabel shows a mnemonic only when it has a buddy, so only then does the ampersand take no
    // width.
    const int flags = label->buddy() ? Qt::TextShowMnemonic : 0;
    QSize need;
    // With word wrap the height of the wrapped text at the room's width is what counts. The
    // 100000-pixel box leaves the width as the only limit.
    if (label->wordWrap()) {
        need = fm.boundingRect(QRect(0, 0, room.width(), 100000), flags | Qt::TextWordWrap, text)
                   .size();
    } else {
        // The ink of the line: a label as high as its digits shows them whole.
        need = QSize(fm.size(flags, text).width(), fm.tightBoundingRect(text).height());
    }
    // Fails when either dimension is larger than the room.
    if (need.width() > room.width() || need.height() > room.height()) {
        count.problems << QStringLiteral("label %1 \"%2\": needs %3x%4, has %5x%6")
                              .arg(describe(label), text)
                              .arg(need.width())
                              .arg(need.height())
                              .arg(room.width())
                              .arg(room.height());
    }
}

// Buttons without text, such as icon-only tool buttons, are neither counted nor checked.
void checkButton(QAbstractButton* button, FitCount& count) {
    if (button->text().isEmpty()) return;
    ++count.buttons;
    // The option is filled as the button would fill it for painting, so the style gives the same
    // contents rectangle it paints into.
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    // Radio buttons and check boxes measure their text against their own contents rectangle, which
    // excludes the indicator.
    QStyle::SubElement contents = QStyle::SE_PushButtonContents;
    if (qobject_cast<QRadioButton*>(button))
        contents = QStyle::SE_RadioButtonContents;
    else if (qobject_cast<QCheckBox*>(button))
        contents = QStyle::SE_CheckBoxContents;
    const QRect room = button->style()->subElementRect(contents, &option, button);
    const QFontMetrics fm(button->font());
    QSize need = fm.size(Qt::TextShowMnemonic, button->text());
    // A push button's icon sits beside the text. Its width plus a 4-pixel gap is added, so a
    // 16-pixel icon adds 20 pixels.
    if (!button->icon().isNull() && contents == QStyle::SE_PushButtonContents)
        need.rwidth() += button->iconSize().width() + 4;
    if (need.width() > room.width() || need.height() > room.height()) {
        count.problems << QStringLiteral("button %1 \"%2\": needs %3x%4, has %5x%6")
                              .arg(describe(button), shownText(button->text()))
                              .arg(need.width())
                              .arg(need.height())
                              .arg(room.width())
                              .arg(room.height());
    }
}

// Untitled group boxes are skipped.
void checkCaption(QGroupBox* box, FitCount& count) {
    if (box->title().isEmpty()) return;
    ++count.captions;
    // The option is built as the group box builds it to paint. A checkable box also has its check
    // box subcontrol, which moves the caption's rectangle.
    QStyleOptionGroupBox option;
    option.initFrom(box);
    option.text = box->title();
    option.lineWidth = 1;
    option.midLineWidth = 0;
    option.textAlignment = box->alignment();
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    if (box->isCheckable()) option.subControls |= QStyle::SC_GroupBoxCheckBox;
    const QRect label =
        box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
    // The style draws the caption into this rectangle: its ink must be inside.
    const QFontMetrics fm(box->font());
    // The right edge of the ink plus one is the caption's width from its origin, including any
    // overhang of the last glyph.
    const int need = fm.boundingRect(shownText(box->title())).right() + 1;
    // The caption also fails when its rectangle reaches outside the group box itself.
    if (need > label.width() || !box->rect().contains(label)) {
        count.problems << QStringLiteral("group box %1 \"%2\": needs %3, has %4 at %5 in %6")
                              .arg(describe(box), box->title())
                              .arg(need)
                              .arg(label.width())
                              .arg(label.x())
                              .arg(box->width());
    }
}

// Checks every visible menu-bar entry with text, then the items of the menu it opens.
void checkMenuBar(QMenuBar* bar, FitCount& count) {
    const QFontMetrics fm(bar->font());
    for (QAction* action : bar->actions()) {
        if (!action->isVisible() || action->text().isEmpty()) continue;
        ++count.menuItems;
        // An empty geometry means the bar did not lay the entry out, as with an entry pushed into
        // the overflow extension. This counts as a problem.
        const QRect place = bar->actionGeometry(action);
        const int need = fm.horizontalAdvance(shownText(action->text()));
        if (place.isEmpty() || !bar->rect().contains(place) || need > place.width()) {
            count.problems << QStringLiteral("menu bar item \"%1\": needs %2, has %3 at %4")
                                  .arg(shownText(action->text()))
                                  .arg(need)
                                  .arg(place.width())
                                  .arg(place.x());
        }
        // The menu's own items, as it opens on this screen.
        QMenu* menu = action->menu();
        if (!menu) continue;
        // Polishing and sizing the menu without opening it gives it the sizes and item places it
        // would have when shown.
        menu->ensurePolished();
        menu->adjustSize();
        // A menu larger than the available part of the screen could not show all its items.
        const QRect screen = bar->screen()->availableGeometry();
        if (menu->sizeHint().width() > screen.width() ||
            menu->sizeHint().height() > screen.height())
            count.problems << QStringLiteral("menu \"%1\" is larger than the screen")
                                  .arg(shownText(action->text()));
        const QFontMetrics mfm(menu->font());
        for (QAction* item : menu->actions()) {
            if (!item->isVisible() || item->isSeparator() || item->text().isEmpty()) continue;
            ++count.menuItems;
            const QRect itemPlace = menu->actionGeometry(item);
            // Only the text before a tab is measured, since the part after it is the shortcut
            // shown in its own column.
            const QString text = shownText(item->text().section(u'\t', 0, 0));
            if (itemPlace.isEmpty() || mfm.horizontalAdvance(text) > itemPlace.width())
                count.problems << QStringLiteral("menu item \"%1\": needs %2, has %3")
                                      .arg(text)
                                      .arg(mfm.horizontalAdvance(text))
                                      .arg(itemPlace.width());
        }
    }
}

// Every text of a window and its place; the windows it holds (the screens
// in the main window's area) are checked as windows of their own.
void checkWindow(QWidget* window, FitCount& count) {
    // findChildren searches the whole tree, so every descendant of the window is seen once.
    ++count.windows;
    const QList<QWidget*> widgets = window->findChildren<QWidget*>();
    for (QWidget* w : widgets) {
        // Widgets hidden within this window, and separate windows parented to it such as dialogs,
        // are skipped. Dialogs are checked on their own.
        if (!w->isVisibleTo(window) || w->isWindow()) continue;
        // The screens inside the main window are windows of their own.
        bool inner = false;
        // The search starts at the parent, so an MDI subwindow itself is still placed here while
        // everything inside it is left to checkScreen.
        for (QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
            inner = inner || qobject_cast<QMdiSubWindow*>(p);
        if (inner) continue;
        ++count.children;
        // Scrolled widgets and subwindows may lie partly outside by design, so only their texts
        // are checked.
        if (!scrolled(w, window) && !qobject_cast<QMdiSubWindow*>(w)) {
            // The widget's rectangle in the window's coordinates. It must lie wholly inside the
            // window's own rectangle.
            const QRect place(w->mapTo(window, QPoint(0, 0)), w->size());
            if (!window->rect().contains(place))
                count.problems << QStringLiteral("%1 lies outside its window: %2,%3 %4x%5 in %6x%7")
                                      .arg(describe(w))
                                      .arg(place.x())
                                      .arg(place.y())
                                      .arg(place.width())
                                      .arg(place.height())
                                      .arg(window->width())
                                      .arg(window->height());
        }
        // A widget takes each check whose type it has.
        if (auto* label = qobject_cast<QLabel*>(w)) checkLabel(label, count);
        if (auto* button = qobject_cast<QAbstractButton*>(w)) checkButton(button, count);
        if (auto* box = qobject_cast<QGroupBox*>(w)) checkCaption(box, count);
        if (auto* bar = qobject_cast<QMenuBar*>(w)) checkMenuBar(bar, count);
    }
}

// The lowest row of ink of the decimal point of "162.33" drawn in the font at
// 100 %, counted from the baseline (0: the row just above it; a comma reaches
// below it).
int pointInkBelowBaseline(const QFont& font) {
    // A white 200 x 60 image leaves room above and below the baseline at row 40.
    QImage image(200, 60, QImage::Format_RGB32);
    image.fill(Qt::white);
    const int baseline = 40;
    const int left = 10;
    {
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(left, baseline, QStringLiteral("162.33"));
    }
    // Metrics are taken on the image, so the advances use the same resolution as the drawing.
    const QFontMetrics fm(font, &image);
    // The columns between the advance of "162" and that of "162." hold only the decimal point.
    const int from = left + fm.horizontalAdvance(QStringLiteral("162"));
    const int to = left + fm.horizontalAdvance(QStringLiteral("162."));
    // Stays -100 when the point leaves no ink at all.
    int lowest = -100;
    for (int y = 0; y < image.height(); ++y)
        for (int x = from; x < to; ++x)
            if (qGray(image.pixel(x, y)) < 128) lowest = std::max(lowest, y - baseline + 1);
    return lowest;
}

}  // namespace

// The slots run in the order declared. mainWindowPlace_keptAndRestoredWhereShown reuses the
// window, state and settings store left by everyWindow_drawnAtZoom_nothingCut and fails at once
// when that test left no window.
class ZoomFitTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void everyWindow_drawnAtZoom_nothingCut();
    void mainWindowPlace_keptAndRestoredWhereShown();
    void cleanupTestCase();

  private:
    void check(QWidget* window, const QString& shot);
    void checkScreen(base::ScreenKind kind, const QString& shot);
    void sizeFollowsZoom(QWidget* window);
    void click(const char* name);
    void chooseGraph(int kind);

    // The settings store is handed to the state, and the state and dialogs_ to the main window.
    // cleanupTestCase resets them explicitly, window first.
    std::unique_ptr<app::SettingsStore> store_;
    std::unique_ptr<app::AppState> state_;
    PdfDialogs dialogs_;
    std::unique_ptr<app::MainWindow> window_;
    // Shared by every check() of the run.
    FitCount count_;
    // The zoom in percent: 100 until everyWindow_drawnAtZoom_nothingCut sets the running zoom.
    int zoom_ = 100;
    // Passed to launchMainWindow, which counts the program's quits in it.
    int quits_ = 0;
    // Empty means no pictures are saved.
    QString shots_;
};

// A real X server is required, because the size checks ask xwininfo about the window's real size
// and the pictures come from grabbing the screen.
void ZoomFitTest::initTestCase() {
    if (!g_skipReason.isEmpty()) QSKIP(qPrintable(g_skipReason));
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    shots_ = qEnvironmentVariable("LANETALLY_SHOTS_DIR");
    if (!shots_.isEmpty()) QVERIFY(QDir().mkpath(shots_));
}

// The window is closed before the dialogs lose their parent, and the window is destroyed before
// the state and store it was built on.
void ZoomFitTest::cleanupTestCase() {
    if (window_) window_->close();
    dialogs_.setParentWidget(nullptr);
    window_.reset();
    state_.reset();
    store_.reset();
}

// Only the tool strip is searched. A missing, hidden or disabled button fails the test without a
// click.
void ZoomFitTest::click(const char* name) {
    QWidget* w = window_->toolStrip()->findChild<QWidget*>(QString::fromLatin1(name));
    QVERIFY2(w && w->isVisible() && w->isEnabled(), name);
    QTest::mouseClick(w, Qt::LeftButton);
}

// The window on the X server is as large as its Qt size at the zoom.
void ZoomFitTest::sizeFollowsZoom(QWidget* window) {
    QWindow* handle = window->windowHandle();
    QVERIFY(handle);
    // The window's device pixel ratio, rounded to percent, must equal the zoom: a ratio of 1.25
    // gives 125.
    QCOMPARE(qRound(handle->devicePixelRatio() * 100), zoom_);
    QProcess info;
    info.start(QStringLiteral("xwininfo"),
               {QStringLiteral("-id"), QString::number(window->winId())});
    // Missing output makes the sizes below read as 0, which fails the comparison.
    QVERIFY(info.waitForFinished(10000));
    const QString out = QString::fromLocal8Bit(info.readAllStandardOutput());
    static const QRegularExpression width(QStringLiteral("Width: (\\d+)"));
    static const QRegularExpression height(QStringLiteral("Height: (\\d+)"));
    const int w = width.match(out).captured(1).toInt();
    const int h = height.match(out).captured(1).toInt();
    // One pixel of rounding is allowed: a window 800 wide at 125 % must be 999 to 1001 pixels wide
    // on the server.
    QVERIFY2(qAbs(w - window->width() * zoom_ / 100.0) <= 1.0,
             qPrintable(QStringLiteral("%1: %2 pixels wide for %3")
                            .arg(describe(window))
                            .arg(w)
                            .arg(window->width())));
    QVERIFY2(qAbs(h - window->height() * zoom_ / 100.0) <= 1.0,
             qPrintable(QStringLiteral("%1: %2 pixels high for %3")
                            .arg(describe(window))
                            .arg(h)
                            .arg(window->height())));
}

void ZoomFitTest::check(QWidget* window, const QString& shot) {
    QVERIFY(window);
    // A short wait lets pending layouts and paints finish before anything is measured.
    QTest::qWait(30);
    const int before = count_.total();
    checkWindow(window, count_);
    qInfo().noquote() << shot << ":" << count_.total() - before << "texts checked";
    if (!shots_.isEmpty()) {
        // The picture is of the top-level window even for a screen inside the main window, so the
        // screen is seen in place.
        QWidget* top = window->window();
        const QPixmap picture = top->screen()->grabWindow(top->winId());
        QVERIFY(picture.save(QDir(shots_).filePath(shot + QStringLiteral(".png"))));
    }
}

void ZoomFitTest::checkScreen(base::ScreenKind kind, const QString& shot) {
    // QTRY waits for the screen switch to take effect.
    QTRY_COMPARE(window_->activeScreenKind(), kind);
    // The screen's subwindow is checked first. The main window's own check then skips everything
    // inside subwindows.
    check(window_->screenWindow(kind), shot);
    check(window_.get(), shot + QStringLiteral("-main"));
}

// The zero-time timer runs inside the graph dialog's modal loop, which starts within click(). The
// timer checks the dialog, picks the radio button for the kind (0 to 2 give "Option3_0" to
// "Option3_2") and ends it with OK.
void ZoomFitTest::chooseGraph(int kind) {
    bool chosen = false;
    QTimer::singleShot(0, this, [&] {
        QTRY_VERIFY(qobject_cast<QDialog*>(QApplication::activeModalWidget()));
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        QCOMPARE(dialog->objectName(), QStringLiteral("GraphType"));
        sizeFollowsZoom(dialog);
        check(dialog, QStringLiteral("graph-choice"));
        QTest::mouseClick(dialog->findChild<QRadioButton*>(QStringLiteral("Option3_%1").arg(kind)),
                          Qt::LeftButton);
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("OKButton")),
                          Qt::LeftButton);
        chosen = true;
    });
    click("Command2");
    // Stays false unless the lambda ran to its end before click() returned.
    QVERIFY(chosen);
}

void ZoomFitTest::everyWindow_drawnAtZoom_nothingCut() {
    // The zoom the running application uses. LANETALLY_FIT_EXPECT, when set, says which value the
    // automatic choice must give.
    zoom_ = app::display::runningZoom();
    const QString expected = qEnvironmentVariable("LANETALLY_FIT_EXPECT");
    if (!expected.isEmpty()) QCOMPARE(zoom_, expected.toInt());

    // What the program's main() builds.
    QApplication::setApplicationName(QStringLiteral("Lanetally"));
    QApplication::setOrganizationName(QStringLiteral("Lanetally"));
    ui::fonts::installApplicationFonts();
    store_ = std::make_unique<app::SettingsStore>();
    state_ = std::make_unique<app::AppState>(*store_);
    // A fixed today, three days after the date main() gives leagueSeason, keeps date-dependent
    // views the same from run to run.
    state_->today = [] { return QDate(2026, 12, 12); };
    window_ = std::make_unique<app::MainWindow>(*state_, dialogs_);
    QVERIFY(launchMainWindow(*window_, *state_, dialogs_, quits_));
    // The settings file written in main() already names a data directory, so the settings dialog
    // must stay closed.
    QVERIFY(!visibleTopLevel(QStringLiteral("Env")));

    // The main window opens at its start-up size, drawn at the zoom.
    QCOMPARE(window_->height(),
             base::twipsToPixels(app::display::kStartHeightTwips, window_->logicalDpiY()));
    sizeFollowsZoom(window_.get());
    check(window_.get(), QStringLiteral("start"));
    QVERIFY(window_->screenWindow(base::ScreenKind::Splash));
    check(window_->screenWindow(base::ScreenKind::Splash), QStringLiteral("splash"));

    // A league night's three games on the sheet.
    click("Command1");
    // Each character is double-clicked on its mark button, one string per game.
    const QString nights[] = {QStringLiteral("l9k8-l7k9-ll9klll"),
                              QStringLiteral("9-7k8kl9-l6k8-ll8-"),
                              QStringLiteral("lll9k7-8kl9-lll9")};
    for (int game = 0; game < 3; ++game) {
        // Every game after the first starts with the next button.
        if (game > 0) click("NextC");
        for (const QChar g : nights[game]) {
            auto* button = window_->findChild<QLabel*>(markButtonName(g));
            QVERIFY2(button && button->isVisible(), qPrintable(markButtonName(g)));
            QTest::mouseDClick(button, Qt::LeftButton);
        }
    }
    checkScreen(base::ScreenKind::Sheet, QStringLiteral("sheet"));

    // The preview of the sheet just filled.
    click("Command4");
    checkScreen(base::ScreenKind::Preview, QStringLiteral("preview"));
    // The page is drawn at the screen's pixels; its picture for the clipboard
    // and the bitmap file keeps the size it has at 100 %.
    {
        QWidget* page = window_->screenContent(base::ScreenKind::Preview)
                            ->findChild<QWidget*>(QStringLiteral("ScrSheet"));
        QVERIFY(page);
        // The page as shown is drawn at the zoom's device pixel ratio.
        const QImage shown = page->grab().toImage();
        QCOMPARE(qRound(shown.devicePixelRatio() * 100), zoom_);
        // The clipboard picture has a device pixel ratio of 1 and the size of a new sheet surface
        // at the logical DPI, so it does not grow with the zoom.
        const QImage picture = window_->activeScreenCommands()->picture();
        QCOMPARE(picture.size(), print::newSheetSurface(page->logicalDpiX()).size());
        QCOMPARE(picture.devicePixelRatio(), 1.0);
    }
    // The printed page does not depend on the zoom: scripts/screenshots.sh
    // compares the pages printed at two zooms.
    dialogs_.pdfPath = QDir(g_root->path()).filePath(QStringLiteral("sheet.pdf"));
    // The scripted print dialog answers yes, and the page goes to the PDF file at pdfPath.
    dialogs_.answerBool(true);
    click("PrintOut");
    dialogs_.clear();
    QVERIFY(QFileInfo(dialogs_.pdfPath).size() > 0);
    // The old copy is removed first, because QFile::copy does not overwrite an existing file.
    if (!shots_.isEmpty()) {
        QFile::remove(QDir(shots_).filePath(QStringLiteral("sheet.pdf")));
        QVERIFY(QFile::copy(dialogs_.pdfPath, QDir(shots_).filePath(QStringLiteral("sheet.pdf"))));
    }
    // Back to the sheet before opening the results grid.
    click("Command1");

    click("Command3");
    checkScreen(base::ScreenKind::Records, QStringLiteral("records"));
    // The averages' decimal point is a point, not a comma.
    {
        auto* side = window_->screenContent(base::ScreenKind::Records)
                         ->findChild<QAbstractItemView*>(QStringLiteral("MSFlexGrid2"));
        QVERIFY(side);
        // Liberation Sans draws it as a square dot on the baseline; the IPA
        // fonts' point is a slanting stroke at 100 %, and none of the grid's
        // numbers falls back to them.
        QCOMPARE(QFontInfo(side->font()).family(), QStringLiteral("Liberation Sans"));
        // 0 means the point's lowest ink is in the row just above the baseline. A comma reaches
        // below it and gives more than 0.
        QCOMPARE(pointInkBelowBaseline(side->font()), 0);
    }

    // Names and screen kinds in parallel. Index k also chooses the k-th option in the graph
    // dialog.
    const char* graphs[] = {"graph-average", "graph-analysis1", "graph-analysis2"};
    const base::ScreenKind kinds[] = {base::ScreenKind::MovingAverage, base::ScreenKind::Analysis1,
                                      base::ScreenKind::Analysis2};
    for (int k = 0; k < 3; ++k) {
        chooseGraph(k);
        // A failure inside chooseGraph's lambda does not leave this function, so the test stops
        // here.
        if (QTest::currentTestFailed()) return;
        checkScreen(kinds[k], QString::fromLatin1(graphs[k]));
        if (kinds[k] != base::ScreenKind::MovingAverage) continue;
        // The high and low games of the moving-average graph.
        window_->highLowCommand();
        QWidget* record = nullptr;
        QTRY_VERIFY((record = visibleTopLevel(QStringLiteral("HL_Record"))) != nullptr);
        sizeFollowsZoom(record);
        check(record, QStringLiteral("high-low"));
        record->close();
    }

    // The leaves recorded on the sheet.
    {
        QAction* leaves = window_->findChild<QAction*>(QStringLiteral("Menu_Leaves"));
        QVERIFY(leaves && leaves->isEnabled());
        leaves->trigger();
        checkScreen(base::ScreenKind::Leaves, QStringLiteral("leaves"));
    }

    // The list an import shows before it writes anything.
    {
        // A header, one full row and a row with a slash-separated date and a single score: rows
        // for the import's list to show.
        QFile csv(QDir(g_root->path()).filePath(QStringLiteral("history.csv")));
        QVERIFY(csv.open(QIODevice::WriteOnly));
        csv.write("date,score1,score2,score3\n2025-09-03,187,203,176\n2025/09/10,9999\n");
        csv.close();
        QAction* import = window_->findChild<QAction*>(QStringLiteral("Import_Mnu"));
        QVERIFY(import && import->isEnabled());
        // The scripted open-files dialog returns this one file.
        dialogs_.answerFiles({csv.fileName()});
        bool shown = false;
        // The list is expected to be up while trigger() is still running. The zero-time timer runs
        // in that wait, checks the list and closes it.
        QTimer::singleShot(0, this, [&] {
            QWidget* list = nullptr;
            QTRY_VERIFY((list = visibleTopLevel(QStringLiteral("ImportData"))) != nullptr);
            sizeFollowsZoom(list);
            check(list, QStringLiteral("import"));
            shown = true;
            list->close();
        });
        import->trigger();
        QVERIFY(shown);
        dialogs_.clear();
    }

    // Messages as the program's own dialogs show them, the longest ones.
    {
        // Qt's own message boxes rather than the scripted ones, parented to the main window, so
        // the real dialogs are measured.
        ui::QtDialogs real;
        real.setParentWidget(window_.get());
        // The longest messages the program shows. The erase question begins with a folder path,
        // which makes it longer still.
        const QString texts[] = {
            app::envtext::kRestart,
            QDir(g_root->path()).filePath(QStringLiteral("home/Lanetly")) +
                app::envtext::kEraseQuestion,
            app::instancetext::kAlreadyRunning,
            app::mainrules::gridRelayoutQuestion().text,
            app::envtext::kCapacityTooSmall,
        };
        int shown = 0;
        for (const QString& text : texts) {
            // Runs inside the message box's modal loop. Rejecting the box lets message() return,
            // and the counter names each picture in turn.
            QTimer::singleShot(0, this, [&] {
                QTRY_VERIFY(QApplication::activeModalWidget());
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                QVERIFY(box);
                sizeFollowsZoom(box);
                check(box, QStringLiteral("message-%1").arg(shown));
                ++shown;
                box->reject();
            });
            // Three buttons make the button row as wide as any message box the program shows.
            real.message(text, ui::applicationTitle(), ui::Buttons::YesNoCancel, ui::Icon::Warning,
                         ui::Answer::Yes);
            if (QTest::currentTestFailed()) return;
        }
        // Each of the five boxes was shown and checked.
        QCOMPARE(shown, 5);
    }

    window_->settingsCommand();
    QWidget* env = nullptr;
    QTRY_VERIFY((env = visibleTopLevel(QStringLiteral("Env"))) != nullptr);
    sizeFollowsZoom(env);
    check(env, QStringLiteral("settings"));
    env->close();

    qInfo().noquote() << QStringLiteral(
                             "zoom %1 %: %2 windows, %3 widgets placed, %4 labels, %5 buttons, "
                             "%6 group captions, %7 menu items checked")
                             .arg(zoom_)
                             .arg(count_.windows)
                             .arg(count_.children)
                             .arg(count_.labels)
                             .arg(count_.buttons)
                             .arg(count_.captions)
                             .arg(count_.menuItems);
    // Every problem gathered across all windows, one per line.
    if (!count_.problems.isEmpty()) QFAIL(qPrintable(count_.problems.join(u'\n')));
}

// The main window's place, kept at the end of a run, is where the next run
// puts it, maximised if it was; a place no screen shows any more is left
// alone, and the window stays where it opened.
void ZoomFitTest::mainWindowPlace_keptAndRestoredWhereShown() {
    // Reuses the state and store left by the previous slot.
    QVERIFY(window_);
    const QRect screen = window_->screen()->availableGeometry();
    // Each new window shares the same state and scripted dialogs and is shown at once, so it gets
    // a native window to place.
    const auto newWindow = [this] {
        auto w = std::make_unique<app::MainWindow>(*state_, dialogs_);
        w->show();
        return w;
    };
    {
        auto w = newWindow();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        w->setGeometry(QRect(screen.x() + 100, screen.y() + 80, 800, 500));
        // QTRY allows the window manager time to apply the geometry.
        QTRY_COMPARE(w->geometry(), QRect(screen.x() + 100, screen.y() + 80, 800, 500));
        // Writes the place into store_.
        QVERIFY(app::display::keepMainWindowPlace(*w, *store_));
    }
    // A second store on the same file reads back what was written to disk, not what the first
    // store holds in memory.
    const auto kept = app::display::readWindowPlace(app::SettingsStore(store_->fileName()));
    QVERIFY(kept);
    QCOMPARE(kept->maximized, false);
    {
        auto w = newWindow();
        app::display::restoreMainWindowPlace(*w, app::SettingsStore(store_->fileName()));
        QTRY_COMPARE(w->geometry(), QRect(screen.x() + 100, screen.y() + 80, 800, 500));
        // Maximised after being restored, then kept, so the next window must open maximised.
        w->showMaximized();
        QTRY_VERIFY(w->isMaximized());
        QVERIFY(app::display::keepMainWindowPlace(*w, *store_));
    }
    {
        auto w = newWindow();
        app::display::restoreMainWindowPlace(*w, app::SettingsStore(store_->fileName()));
        QTRY_VERIFY(w->isMaximized());
        // The normal size under the maximised state is the 800 x 500 kept earlier.
        QCOMPARE(w->normalGeometry().size(), QSize(800, 500));
    }
    // A place beyond the screen's right edge.
    app::display::WindowPlace gone;
    // A left edge 50 pixels beyond the screen's right edge, converted to twips at the logical DPI,
    // with a size also given in twips.
    gone.geometry =
        QRect(base::pixelsToTwips(screen.right() + 50, window_->logicalDpiX()), 0, 9990, 7005);
    QVERIFY(app::display::writeWindowPlace(*store_, gone));
    {
        auto w = newWindow();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        const QRect opened = w->geometry();
        app::display::restoreMainWindowPlace(*w, app::SettingsStore(store_->fileName()));
        QTest::qWait(50);
        // Restoring a place no screen shows leaves the window where it opened, and not maximised.
        QCOMPARE(w->geometry(), opened);
        QVERIFY(!w->isMaximized());
    }
}

int main(int argc, char* argv[]) {
    // An empty home of the test's own, with settings and a season of results.
    QTemporaryDir root;
    // Without its own temporary folder the test does not run at all.
    if (!root.isValid()) return 1;
    g_root = &root;
    const QString home = QDir(root.path()).filePath(QStringLiteral("home"));
    const QString data = QDir(home).filePath(QStringLiteral("bowling"));
    QDir().mkpath(data);
    qputenv("HOME", home.toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home + QStringLiteral("/.config")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", (home + QStringLiteral("/.local/share")).toLocal8Bit());
    qputenv("XDG_CACHE_HOME", (home + QStringLiteral("/.cache")).toLocal8Bit());
    const QString runtime = QDir(root.path()).filePath(QStringLiteral("runtime"));
    QDir().mkpath(runtime);
    // The runtime folder is readable, writable and searchable by its owner only, as
    // XDG_RUNTIME_DIR requires.
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", runtime.toLocal8Bit());
    {
        // A settings file written before start-up names the data folder and the marks, so the
        // first run behaves as a configured one.
        QDir().mkpath(home + QStringLiteral("/.config/Lanetally"));
        QFile ini(home + QStringLiteral("/.config/Lanetally/Lanetally.ini"));
        if (!ini.open(QIODevice::WriteOnly)) return 1;
        ini.write(QStringLiteral("[Initial]\nDataDirectry=%1\nStrikeMark=&HF041\nSpareMark=&H815E\n"
                                 "SplitMark=&HF042\n")
                      .arg(data)
                      .toUtf8());
    }
    // A results file with a season of results in the data folder. Any write error ends the program
    // with 1.
    if (WriteResultsFile(QDir(data).filePath(QStringLiteral("Lanetall.dat")),
                         leagueSeason(QDate(2026, 12, 9))) != results::ResultsError::None)
        return 1;

    g_skipReason = xServerSkipReason();
    // When the test will be skipped, the offscreen platform still lets an application object
    // report the skip.
    if (!g_skipReason.isEmpty()) qputenv("QT_QPA_PLATFORM", "offscreen");

    // As main() does: the zoom is chosen before the application exists.
    app::display::applyZoomBeforeApplication(argc, argv);
    QApplication app(argc, argv);
    ZoomFitTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_zoomfit.moc"
