// Keyboard entry, the entry-row outlines and the undo history of the score
// sheet window.
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QTextEdit>

#include "sheet/Scoring.h"
#include "sheet/SheetUndo.h"
#include "sheet/gui/PinBoxes.h"
#include "sheet/gui/SheetControls.h"
#include "sheet/gui/SheetLabels.h"
#include "sheet/gui/SheetWindow.h"

namespace sheet {

// Installs the undo and redo keys, Ctrl+Z for undo and both Ctrl+Shift+Z and Ctrl+Y for redo. Each
// is limited to Qt::WidgetWithChildrenShortcut, so it fires only while focus is inside this
// window. It also routes the pin boxes' changes into record(), so they join the same history.
void SheetWindow::connectUndo() {
    const auto shortcut = [this](const QKeySequence& keys, const char* name,
                                 void (SheetWindow::*slot)()) {
        auto* s = new QShortcut(keys, this);
        s->setObjectName(QString::fromLatin1(name));
        s->setContext(Qt::WidgetWithChildrenShortcut);
        connect(s, &QShortcut::activated, this, slot);
    };
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_Z), "UndoShortcut", &SheetWindow::undo);
    shortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), "RedoShortcut", &SheetWindow::redo);
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_Y), "RedoShortcutY", &SheetWindow::redo);
    connect(pinBoxes_, &PinBoxes::pinStateChanged, this, &SheetWindow::pinStateChanged);
}

// A fresh SheetEntry over the sheet, the entry row's display and the pending changes, made for
// each use rather than kept.
SheetEntry SheetWindow::entry() {
    return SheetEntry(state_.sheet, display_.entry, state_.PendingChanges);
}

// What an edit starts from: the current game's number, that game as it stands and the pending
// changes, so that record() can tell afterwards what the edit changed.
SheetWindow::EditStart SheetWindow::editStart() const {
    const int g = state_.sheet.currentGame;
    return {g, state_.sheet.game(g), state_.PendingChanges};
}

void SheetWindow::finishEdit(const EditStart& start, std::optional<EntryCell> aimed,
                             const QString& mark, const QString& step) {
    // The clear button's blank empties a cell on purpose; any other mark
    // that does not stand where it was aimed was refused.
    if (aimed && !mark.trimmed().isEmpty() &&
        !cellHolds(state_.sheet.game(start.game), *aimed, mark)) {
        // The cell blinks to show that the mark was refused; recording still follows, and record()
        // drops the step if nothing changed.
        entryCellWidget(*aimed)->flash();
    }
    record(start, step);
    refresh();
}

// Pairs the state before the edit with the game and pending changes as they are now. When
// changesEntries finds no difference, no step is pushed, so a refused mark leaves the history
// untouched. QUndoStack::push takes ownership of the command and runs its redo() once as it is
// pushed.
void SheetWindow::record(const EditStart& start, const QString& step) {
    GameChange change{start.game, start.before, state_.sheet.game(start.game), start.pending,
                      state_.PendingChanges};
    if (!changesEntries(change)) return;
    state_.undoStack.push(
        new SheetGameCommand(state_.sheet, state_.PendingChanges, std::move(change), step));
}

// Places a mark given from the window's controls through the entry's double-click path. It applies
// what that did to the pin boxes, lifts the mark buttons' pressed look and records one step.
void SheetWindow::enterMark(const QString& mark) {
    const EditStart start = editStart();
    // The mark reaches the entry through draggedMark_, which doubleClick and type receive in place
    // of the argument.
    draggedMark_ = mark;
    PinBoxEffect effect = PinBoxEffect::None;
    const std::optional<EntryCell> cell = entry().doubleClick(draggedMark_, &effect);
    applyEffect(effect);
    controls_->resetMarkButtons();
    finishEdit(start, cell, mark, QStringLiteral("入力"));
}

// Works like enterMark, for a mark typed in keyPressEvent, through the entry's typing path.
void SheetWindow::typeMark(const QString& mark) {
    const EditStart start = editStart();
    draggedMark_ = mark;
    PinBoxEffect effect = PinBoxEffect::None;
    const std::optional<EntryCell> cell = entry().type(draggedMark_, &effect);
    applyEffect(effect);
    controls_->resetMarkButtons();
    finishEdit(start, cell, mark, QStringLiteral("入力"));
}

void SheetWindow::eraseLastThrow() {
    const EditStart start = editStart();
    PinBoxEffect effect = PinBoxEffect::None;
    // There is no aimed cell here, so finishEdit never flashes a cell; it only records and
    // refreshes.
    entry().eraseLastThrow(&effect);
    applyEffect(effect);
    finishEdit(start, std::nullopt, {}, QStringLiteral("消去"));
}

void SheetWindow::pinStateChanged(int g, const SheetGame& before) {
    // The pin boxes hand over the game and its state before the change. The pending changes are
    // taken as they stand now, so this step's pending changes are the same before and after.
    record({g, before, state_.PendingChanges}, QStringLiteral("残りピン"));
}

void SheetWindow::undo() {
    QUndoStack& stack = state_.undoStack;
    if (!stack.canUndo()) return;
    // The step about to be undone sits just below index(), and it is fetched before undo() moves
    // the index. A command of another type casts to null, and then no game is brought forward.
    const auto* command = dynamic_cast<const SheetGameCommand*>(stack.command(stack.index() - 1));
    stack.undo();
    if (command) showChangedGame(command->game());
}

void SheetWindow::redo() {
    QUndoStack& stack = state_.undoStack;
    if (!stack.canRedo()) return;
    // The step to redo is the one at index() itself, fetched before redo() moves past it.
    const auto* command = dynamic_cast<const SheetGameCommand*>(stack.command(stack.index()));
    stack.redo();
    if (command) showChangedGame(command->game());
}

// The game an undo step changed comes into the entry row, as the next and
// previous commands bring it there; the game already there is shown again.
void SheetWindow::showChangedGame(int g) {
    // A pending split key is cancelled first, even when g is out of range.
    keys_.cancel();
    SheetModel& sheet = state_.sheet;
    if (g < 1 || g > kMaxSheetGames) return;
    // Steps back one game at a time. If a step leaves currentGame where it was, the game cannot be
    // reached and the walk stops rather than looping forever. Example: current game 3 and g 1 take
    // two steps back.
    while (sheet.currentGame > g) {
        const int was = sheet.currentGame;
        ShowPreviousGame();
        if (sheet.currentGame == was) return;
    }
    while (sheet.currentGame < g) {
        const int was = sheet.currentGame;
        ShowNextGame();
        if (sheet.currentGame == was) return;
    }
    // With the game in the entry row, its glyphs are redrawn, it is scored again and its scores
    // are shown, and the pin boxes take up its restored state.
    SheetGame& game = sheet.game(g);
    showGlyphs(game, display_.entry);
    ScoreGame(sheet, g);
    showScores(game, display_.entry);
    pinBoxes_->gameRestored(g);
    refresh();
}

bool SheetWindow::textBoxHasFocus() const {
    QWidget* focus = QApplication::focusWidget();
    if (!focus) return false;
    // An editable combo box takes typed text, so it counts as a text box; a fixed one does not.
    if (auto* combo = qobject_cast<QComboBox*>(focus)) return combo->isEditable();
    return qobject_cast<QLineEdit*>(focus) || qobject_cast<QTextEdit*>(focus) ||
           qobject_cast<QPlainTextEdit*>(focus) || qobject_cast<QAbstractSpinBox*>(focus);
}

void SheetWindow::keyPressEvent(QKeyEvent* event) {
    // A key typed in a text box, or pressed while this screen is not the active one, goes to
    // QWidget, so the sheet's keys do not take it.
    if (textBoxHasFocus() || !isActiveScreen()) {
        QWidget::keyPressEvent(event);
        return;
    }
    // Noted before press(), so that a key that cancels a split can be told apart from a key with
    // no meaning.
    const bool splitWasPending = keys_.splitPending();
    const KeyCommand command = keys_.press(event->key(), event->modifiers());
    switch (command.action) {
        case KeyAction::Mark:
            typeMark(command.mark);
            break;
        case KeyAction::EraseLastThrow:
            eraseLastThrow();
            break;
        case KeyAction::NextGame:
            nextCommand();
            break;
        case KeyAction::PreviousGame:
            previousCommand();
            break;
        case KeyAction::None:
            // The "S" of a split, and the key that cancelled one, are taken;
            // a key with no meaning goes on to the window's parents.
            if (!splitWasPending && !keys_.splitPending()) {
                QWidget::keyPressEvent(event);
                return;
            }
            break;
    }
    // While "S" waits for its count, the split buttons show pressed.
    if (keys_.splitPending()) {
        for (MarkButton* b : controls_->markButtons) {
            // Compares glyph strings in Unicode order, so every glyph from "d" to "h" in that
            // order shows pressed.
            if (b->glyph() >= QStringLiteral("d") && b->glyph() <= QStringLiteral("h"))
                b->setPressedLook(true);
        }
    } else if (splitWasPending) {
        // This key just ended the split, so the pressed look is lifted.
        controls_->resetMarkButtons();
    }
    event->accept();
}

DropCell* SheetWindow::entryCellWidget(EntryCell cell) const {
    const auto i = static_cast<size_t>(cell.index);
    // CellKind::Hit, and any value not listed, fall through to the hit cells.
    switch (cell.kind) {
        case CellKind::First:
            return controls_->first.at(i);
        case CellKind::Second:
            return controls_->second.at(i);
        case CellKind::Tenth:
            return controls_->tenth.at(i);
        case CellKind::Hit:
            break;
    }
    return controls_->hit.at(i);
}

// Clears the entry-target outline of every cell. It then outlines the cell the next typed ball
// goes to, if there is one, and the next open hit cell.
void SheetWindow::showEntryTargets() {
    SheetControls& c = *controls_;
    for (size_t k = 0; k < kOpenFrames; ++k) {
        c.first[k]->setEntryTarget(false);
        c.second[k]->setEntryTarget(false);
    }
    for (size_t j = 0; j < kTenthCells; ++j) c.tenth[j]->setEntryTarget(false);
    for (size_t i = 0; i < kHitCells; ++i) c.hit[i]->setEntryTarget(false);
    const SheetEntry e = entry();
    if (const auto cell = e.nextTypedBall()) entryCellWidget(*cell)->setEntryTarget(true);
    const int hit = e.NextOpenHitCell();
    // A value of kHitCells or more means there is no open hit cell to outline.
    if (hit < kHitCells) c.hit[static_cast<size_t>(hit)]->setEntryTarget(true);
}

}  // namespace sheet
