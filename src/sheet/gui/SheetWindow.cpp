/*
 * Runs the score-sheet window. It builds the controls and pin boxes, wires the mark buttons, entry
 * cells and header labels to the sheet model, and forwards the screen commands. Game navigation
 * goes through SheetNavigation, which updates the model and display captions and returns pin-box
 * events. replay then hands those events to PinBoxes, and refresh pushes the captions to the
 * controls, so each command runs navigate, replay, refresh in that order. An edit takes an
 * EditStart before the change and passes it to finishEdit afterwards for the undo history.
 */
#include "sheet/gui/SheetWindow.h"

#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QScreen>

#include "base/Twips.h"
#include "sheet/HeaderInput.h"
#include "sheet/Navigation.h"
#include "sheet/gui/PinBoxes.h"
#include "sheet/gui/SheetControls.h"
#include "sheet/gui/SheetFileAccess.h"
#include "sheet/gui/SheetFileDialog.h"
#include "sheet/gui/SheetLabels.h"

namespace sheet {

SheetWindow::SheetWindow(SheetContext context, ui::Dialogs& dialogs, SheetServices services,
                         QWidget* parent)
    : QWidget(parent),
      state_(context),
      dialogs_(dialogs),
      services_(std::move(services)),
      display_(SheetDisplay::designCaptions()),
      controls_(std::make_unique<SheetControls>(this)) {
    setObjectName(QStringLiteral("Lanetally"));
    setWindowTitle(QStringLiteral("スコアシート作成"));
    // 9735 by 6090 twips is 649 by 406 pixels at 96 dpi.
    resize(base::twipsToPixels(9735, logicalDpiX()), base::twipsToPixels(6090, logicalDpiY()));
    pinBoxes_ = new PinBoxes(state_.sheet, this);
    // The boxes are the widgets "Pins_0".."Pins_10" that PinBoxes creates.
    for (int b = 0; b < kPinBoxes; ++b) {
        // A box that is not found is left unplaced.
        if (auto* box = findChild<QWidget*>(QStringLiteral("Pins_%1").arg(b))) {
            controls_->placePinBox(box, b);
        }
    }
    connectControls();
    connectUndo();
    // Keys reach the sheet when it has the focus, or a child that passes
    // them on; clicking the sheet anywhere but a text box gives it the focus.
    setFocusPolicy(Qt::StrongFocus);

    // The constructor runs the same navigate, replay, refresh sequence as the commands, so games
    // already in the model show with their pin boxes.
    PinBoxEvents events;
    SheetNavigation(state_.sheet, display_)
        .load(state_.today(), state_.settings.defaultCenter, events);
    replay(events);
    refresh();
}

SheetWindow::~SheetWindow() = default;

void SheetWindow::print(QPrinter& printer) {
    // Without a print service nothing is printed, and canPrint reports false in that case.
    if (services_.printSheet) services_.printSheet(printer);
}

void SheetWindow::connectControls() {
    SheetControls& c = *controls_;
    for (MarkButton* b : c.markButtons) {
        connect(b, &MarkButton::pressed, this, &SheetWindow::markPressed);
        connect(b, &MarkButton::doubleClicked, this, &SheetWindow::markDoubleClicked);
    }
    // Only the entry row takes marks; the history row's cells refuse drops.
    const auto entryCell = [this](DropCell* cell, CellKind kind, int index) {
        cell->setAcceptDrops(true);
        // kind and index are captured by value, so each cell's drop reports its own fixed
        // EntryCell.
        connect(cell, &DropCell::dropped, this, [this, kind, index](const QString& mark) {
            markDropped({kind, index}, mark);
        });
    };
    for (int k = 0; k < kOpenFrames; ++k) {
        entryCell(c.first[static_cast<size_t>(k)], CellKind::First, k);
        entryCell(c.second[static_cast<size_t>(k)], CellKind::Second, k);
    }
    for (int j = 0; j < kTenthCells; ++j)
        entryCell(c.tenth[static_cast<size_t>(j)], CellKind::Tenth, j);
    for (int i = 0; i < kHitCells; ++i) entryCell(c.hit[static_cast<size_t>(i)], CellKind::Hit, i);

    SheetModel& sheet = state_.sheet;
    // After any header question the captions are pushed to the controls again, whether or not the
    // user changed anything.
    const auto onClick = [this](ClickLabel* label, auto ask) {
        connect(label, &ClickLabel::clicked, this, [this, ask] {
            ask();
            refresh();
        });
    };
    const auto askYear = [this, &sheet] { header::askYear(sheet, display_, dialogs_); };
    const auto askMonth = [this, &sheet] { header::askMonth(sheet, display_, dialogs_); };
    const auto askDay = [this, &sheet] { header::askDay(sheet, display_, dialogs_); };
    // The value label and its unit label both open the same question.
    onClick(c.year, askYear);
    onClick(c.yearUnit, askYear);
    onClick(c.month, askMonth);
    onClick(c.monthUnit, askMonth);
    onClick(c.day, askDay);
    onClick(c.dayUnit, askDay);
    onClick(c.center, [this, &sheet] {
        header::askCenter(sheet, display_, dialogs_, state_.settings.defaultCenter);
    });
    // textEdited fires only when the user types, not on setText, so refresh showing the remarks
    // does not loop back here. Model and display are kept equal.
    connect(c.remarks, &QLineEdit::textEdited, this, [this](const QString& text) {
        state_.sheet.sheetRemarks = text;
        display_.remarks = text;
    });
    connect(c.memo, &QPushButton::clicked, this, &SheetWindow::memoRequested);
}

void SheetWindow::markPressed(MarkButton* button) {
    keys_.cancel();  // the mouse takes over from a typed "S"
    // Resetting every button before pressing this one keeps a single button looking pressed.
    controls_->resetMarkButtons();
    draggedMark_ = button->glyph();
    button->setPressedLook(true);
}

void SheetWindow::markDoubleClicked(MarkButton* button) {
    enterMark(button->glyph());
}

void SheetWindow::markDropped(EntryCell cell, const QString& mark) {
    // The start is taken before the drop changes the game, so the undo step holds the game as it
    // was.
    const EditStart start = editStart();
    draggedMark_ = mark;
    applyEffect(entry().drop(cell, mark));
    controls_->resetMarkButtons();
    finishEdit(start, cell, mark, QStringLiteral("修正"));
}

void SheetWindow::applyEffect(PinBoxEffect effect) {
    // Effects other than these three leave the pin boxes unchanged.
    if (effect == PinBoxEffect::TenthSecondBallEntered) {
        pinBoxes_->tenthSecondBallEntered(state_.sheet.currentGame);
    } else if (effect == PinBoxEffect::TenthMarkEntered) {
        pinBoxes_->tenthMarkEntered();
    } else if (effect == PinBoxEffect::TenthSpareRemoved) {
        pinBoxes_->tenthSpareRemoved();
    }
}

void SheetWindow::replay(const PinBoxEvents& events) {
    for (const PinBoxEvent& e : events) {
        switch (e.kind) {
            case PinBoxEvent::SheetOpened:
                pinBoxes_->sheetOpened();
                break;
            case PinBoxEvent::GameShown:
                pinBoxes_->gameShown(e.game);
                break;
            case PinBoxEvent::GameRedisplayed:
                pinBoxes_->gameRedisplayed(e.game);
                break;
            case PinBoxEvent::TenthSecondBallEntered:
                pinBoxes_->tenthSecondBallEntered(e.game);
                break;
            case PinBoxEvent::TenthMarkEntered:
                pinBoxes_->tenthMarkEntered();
                break;
        }
    }
}

void SheetWindow::refresh() {
    controls_->show(display_);
    showEntryTargets();
}

void SheetWindow::ShowNextGame() {
    PinBoxEvents events;
    // When navigation reports no next game, nothing is replayed or refreshed.
    if (!SheetNavigation(state_.sheet, display_).ShowNextGame(events)) return;
    replay(events);
    refresh();
}

void SheetWindow::ShowPreviousGame() {
    PinBoxEvents events;
    SheetNavigation(state_.sheet, display_).ShowPreviousGame(events);
    replay(events);
    refresh();
}

void SheetWindow::Sheet_Clear() {
    // Only the undo history and the memo are cleared here; the games are emptied by
    // SheetNavigation.
    state_.undoStack.clear();
    state_.sheet.memo.clear();
    PinBoxEvents events;
    SheetNavigation(state_.sheet, display_).Sheet_Clear(events);
    replay(events);
    refresh();
}

void SheetWindow::File_Access() {
    // The QPointer turns null if the window is deleted while the command's dialogs run, so
    // sheetIsActive then answers false.
    const QPointer<SheetWindow> self(this);
    SheetFileAccessHooks hooks;
    hooks.chooseAction = [this] { return SheetFileDialog::ask(this); };
    hooks.selectDataFile = [this] {
        if (services_.selectDataFile) services_.selectDataFile(this);
    };
    hooks.registerSheetGames = [this] {
        // A missing registration service counts as NotWritten. Only Stopped makes the hook return
        // false and end the command.
        const SheetRegistration done = services_.registerSheetGames
                                           ? services_.registerSheetGames(this)
                                           : SheetRegistration::NotWritten;
        // Registered games are not taken back: a registration that wrote the
        // results file ends the undo history.
        if (done == SheetRegistration::Written) state_.undoStack.clear();
        return done != SheetRegistration::Stopped;
    };
    hooks.sheetIsActive = [self] { return self && self->isActiveScreen(); };
    hooks.remarksText = [this] { return controls_->remarks->text(); };
    hooks.showLoadedSheet = [this] { showLoadedSheet(); };
    runSheetFileAccess(state_, dialogs_, hooks);
}

// A sheet read from a file replaces the one shown: the memo goes, the
// history row starts blank and the games are rebuilt from the file's glyphs.
void SheetWindow::showLoadedSheet() {
    state_.undoStack.clear();
    state_.sheet.memo.clear();
    // With highestGame back at 1 and the history captions zeroed, RedisplaySheet rebuilds the rows
    // from the model read from the file.
    state_.sheet.highestGame = 1;
    RowCaptions& history = display_.history;
    history = RowCaptions{};
    history.game = QStringLiteral("0");
    history.total = QStringLiteral("0");
    history.frameScore.fill(QStringLiteral("0"));
    RedisplaySheet();
}

bool SheetWindow::isActiveScreen() const {
    auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
    // Outside an MDI sub-window, or in one that has no area, the sheet counts as active. Otherwise
    // it must be the current sub-window and not hidden.
    if (!sub) return true;
    QMdiArea* area = sub->mdiArea();
    return !area || (area->currentSubWindow() == sub && !sub->isHidden());
}

void SheetWindow::RedisplaySheet() {
    PinBoxEvents events;
    SheetNavigation(state_.sheet, display_).RedisplaySheet(events);
    replay(events);
    refresh();
}

void SheetWindow::ShowSheetGame(int g) {
    PinBoxEvents events;
    SheetNavigation(state_.sheet, display_).ShowSheetGame(g, events);
    replay(events);
    refresh();
}

void SheetWindow::mouseReleaseEvent(QMouseEvent* event) {
    // Releases on the sheet background arrive here and unpress the mark buttons. A mark button
    // accepts its own release, so releasing over it keeps it pressed.
    controls_->resetMarkButtons();
    QWidget::mouseReleaseEvent(event);
}

void SheetWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // placed_ limits the placement and the initial focus to the first show, so later shows do not
    // move the window again.
    if (!placed_) {
        placed_ = true;
        place();
        // The sheet takes typed marks from the start, not its remarks box.
        setFocus(Qt::OtherFocusReason);
    }
}

// The sheet opens maximised in the main window; when the main window itself is
// maximised, it opens in normal state, centred a little above the middle.
void SheetWindow::place() {
    auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
    if (!sub || !window() || !screen()) return;
    const QSize screenSize = screen()->size();
    const double dpiX = logicalDpiX();
    const double dpiY = logicalDpiY();
    // The screen size is converted to twips because sheetPlacement takes twips, as do the
    // settings' initial client size. Its result is converted back to pixels for each axis.
    const SheetPlacement p =
        sheetPlacement(window()->isMaximized(), base::pixelsToTwips(screenSize.width(), dpiX),
                       base::pixelsToTwips(screenSize.height(), dpiY),
                       state_.settings.initialClientWidth, state_.settings.initialClientHeight);
    if (p.maximised) {
        sub->showMaximized();
        return;
    }
    sub->showNormal();
    sub->setGeometry(base::twipsToPixels(p.left, dpiX), base::twipsToPixels(p.top, dpiY),
                     base::twipsToPixels(p.width, dpiX), base::twipsToPixels(p.height, dpiY));
}

void SheetWindow::closeToolDialogs() {
    pinBoxes_->closeDialog();
}

}  // namespace sheet
