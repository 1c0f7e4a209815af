/*
 * Routes the main grid's cursor moves, clicks and keys into the row being edited. The selection
 * model's current-cell change runs leaveCell on the old cell before enterCell on the new one, so a
 * typed value is stored before the cursor's new row is checked. The state they share is editing_,
 * editRow_, the table's highlight and cellEntered_. cellEntered_ is set on entering or clicking a
 * cell and cleared by the first digit typed. While filling_ is set, cursor changes and clicks are
 * ignored.
 */
#include <QKeyEvent>

#include "records/gui/FlexGridView.h"
#include "records/gui/RecordWindow.h"
#include "ui/Dialogs.h"

// The cursor in the main grid and what is typed into the row being edited.

namespace records {

// --- The cursor and typing ---------------------------------------------------

bool RecordWindow::storeAndWriteBack(int row, int column) {
    // A value the table rejects shows the value error; the row is then not written back, and the
    // dialog's answer is not used.
    if (!table_->storeCell(row, column)) {
        c_.dialogs->message(msg::kValueError, msg::kValueErrorTitle, ui::Buttons::OkCancel,
                            ui::Icon::Warning, ui::Answer::Ok);
        return false;
    }
    table_->writeRowBack(row);
    return true;
}

void RecordWindow::leaveCell(int row, int column) {
    if (!editing_ || !typingItem() || row != editRow_ || !editableColumn(column)) return;
    if (table_->highlightRow() == row && table_->highlightColumn() == column)
        table_->setHighlight(-1, -1);
    // An empty cell is left as it is, neither stored nor written back.
    if (!table_->mainText(row, column).isEmpty()) storeAndWriteBack(row, column);
}

void RecordWindow::enterCell(int row, int column) {
    cellEntered_ = true;
    followCursor(column);
    if (!editing_ || !typingItem()) return;
    // Moving to another row ends editing: lamp off, highlight cleared, row edit ended. The old
    // cell was already stored by leaveCell.
    if (row != editRow_) {
        setLamp(false);
        editing_ = false;
        table_->setHighlight(-1, -1);
        table_->endRowEdit();
    } else if (editableColumn(column)) {
        table_->setHighlight(row, column);
    }
}

void RecordWindow::followCursor(int column) {
    // nextVisible is also true when the cursor is on the last column. A negative left column from
    // the rule leaves the scroll as it is.
    const int next = column + 1;
    const bool nextVisible =
        next >= columnCount(table_->mode()) || main_->columnWhollyVisible(next);
    const int left =
        followCursorLeftColumn(table_->mode(), layout_, column, main_->leftColumn(), nextVisible);
    if (left < 0) return;
    main_->setLeftColumn(left);
    // The rule's columns assume the grid's own metrics; the cell is always
    // brought wholly into view.
    if (!main_->columnWhollyVisible(column))
        main_->scrollTo(main_->model()->index(main_->currentIndex().row(), column));
}

void RecordWindow::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    // Cursor moves made while the grids are being filled are not edits.
    if (filling_) return;
    if (previous.isValid()) leaveCell(previous.row(), previous.column());
    if (current.isValid()) enterCell(current.row(), current.column());
}

void RecordWindow::cellClicked(const QModelIndex& index) {
    if (filling_ || !index.isValid()) return;
    cellEntered_ = true;
    if (editing_ && typingItem() && index.row() == editRow_ && editableColumn(index.column()))
        table_->setHighlight(index.row(), index.column());
}

void RecordWindow::keyTyped(QKeyEvent* event) {
    if (!editing_ || !typingItem()) return;
    const QModelIndex at = main_->currentIndex();
    if (!at.isValid() || at.row() != editRow_ || !editableColumn(at.column())) return;
    const int row = at.row();
    const int column = at.column();
    const QString text = event->text();
    Key key = Key::Other;
    QChar digit;
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        key = Key::Enter;
    } else if (event->key() == Qt::Key_Backspace) {
        key = Key::Backspace;
    } else if (text == QStringLiteral(".")) {
        key = Key::Dot;
    } else if (text == QStringLiteral(" ")) {
        key = Key::Space;
    } else if (text.size() == 1 && text.at(0) >= QLatin1Char('0') &&
               text.at(0) <= QLatin1Char('9')) {
        key = Key::Digit;
        digit = text.at(0);
    }
    switch (key) {
        // Keys other than Enter, Backspace, dot, space and digits do nothing. Enter stores the
        // cell and writes the row back, as leaving it would.
        case Key::Other:
            return;
        case Key::Enter:
            storeAndWriteBack(row, column);
            return;
        default:
            break;
    }
    // Only the first digit after the cell was entered or clicked is passed with replace; later
    // digits and other keys are passed without it.
    const bool replace = key == Key::Digit && cellEntered_;
    if (replace) cellEntered_ = false;
    table_->setCellText(row, column, typedText(table_->mainText(row, column), key, digit, replace));
}

}  // namespace records
