#include <QDate>
#include <QRadioButton>
#include <algorithm>

#include "base/PendingChanges.h"
#include "records/gui/DateInput.h"
#include "records/gui/FlexGridView.h"
#include "records/gui/RecordWindow.h"
#include "results/ResultsError.h"
#include "ui/Dialogs.h"

// The edit switch and the edit items it starts: adding, inserting, deleting
// and correcting an entry.

namespace records {

// --- The edit switch ---------------------------------------------------------

void RecordWindow::switchClicked() {
    if (lamp_) {
        switchOff();
    } else {
        switchOn();
    }
}

void RecordWindow::switchEditOff() {
    if (lamp_) switchOff();
}

void RecordWindow::fileCommand() {
    switchEditOff();
    // Without a results file there is nothing read that could be written back.
    if (resultsAvailable_ && c_.writeBack) c_.writeBack();
}

bool RecordWindow::typingItem() const {
    return editItem_ == EditItem::Add || editItem_ == EditItem::Insert ||
           editItem_ == EditItem::Correct;
}

bool RecordWindow::editableColumn(int column) const {
    return column >= kFirstValueColumn && column <= lastEditableColumn(table_->mode());
}

void RecordWindow::warn(const QString& text) {
    c_.dialogs->message(text, ui::applicationTitle(), ui::Buttons::Ok, ui::Icon::Warning,
                        ui::Answer::Ok);
}

// A full store takes no further entry: the capacity message, nothing changed.
bool RecordWindow::capacityAllows() {
    if (c_.store->hasRoom()) return true;
    c_.dialogs->message(results::resultsmsg::kWriteOverCapacity, ui::applicationTitle(),
                        ui::Buttons::Ok, ui::Icon::Critical, ui::Answer::Ok);
    return false;
}

void RecordWindow::setCursorCell(int row, int column) {
    main_->setCurrentIndex(table_->mainModel()->index(row, column));
}

void RecordWindow::switchOn() {
    // Nothing to edit in a grid that was never filled (no results file).
    if (!table_->filled()) return;
    setLamp(true);
    if (c_.pendingChanges) *c_.pendingChanges = withGridEdits(*c_.pendingChanges);
    const QModelIndex cursor = main_->currentIndex();
    const int row = cursor.isValid() ? cursor.row() : kMainFixedRows;
    const int column = cursor.isValid() ? cursor.column() : kFirstValueColumn;
    bool started = false;
    switch (editItem_) {
        case EditItem::Add:
            started = startAdd();
            break;
        case EditItem::Insert:
            started = startInsert(row);
            break;
        case EditItem::Delete:
            deleteRow(row);
            break;
        case EditItem::Correct:
            started = startCorrect(row, column);
            break;
    }
    if (!started) {
        setLamp(false);
        return;
    }
    main_->setFocus();
    const QModelIndex at = main_->currentIndex();
    table_->beginRowEdit(editRow_);
    table_->setHighlight(at.row(), at.column());
    editing_ = true;
}

bool RecordWindow::startAdd() {
    if (!capacityAllows()) return false;
    const QDate today = c_.today ? c_.today() : QDate::currentDate();
    const auto date = DateInput::ask(*c_.dialogs, this, today.year(), today.month(), today.day());
    if (!date) return false;
    if (!table_->addEntry(date->year, date->month, date->day)) return false;
    const int count = c_.store->RecordCount;
    const int row = count + kMainFixedRows - 1;
    if (table_->mainRows() > 25) main_->setTopRow(count - 10);
    editRow_ = row;
    setCursorCell(row, kFirstValueColumn);
    return true;
}

bool RecordWindow::startInsert(int row) {
    row = std::max(row, kMainFixedRows);
    if (!table_->isEntryRow(row)) {
        warn(msg::kNoEntryHere);
        return false;
    }
    if (c_.dialogs->message(msg::confirmInsert(table_->mainText(row, 0)), ui::applicationTitle(),
                            ui::Buttons::OkCancel, ui::Icon::None,
                            ui::Answer::Ok) != ui::Answer::Ok) {
        setLamp(false);
        warn(msg::kClickInsertRow);
        return false;
    }
    if (!capacityAllows()) return false;
    // The dialog's defaults: the date of the row above (the header row gives 0).
    const auto date = DateInput::ask(*c_.dialogs, this, leadingNumber(table_->mainText(row - 1, 1)),
                                     leadingNumber(table_->mainText(row - 1, 2)),
                                     leadingNumber(table_->mainText(row - 1, 3)));
    // A cancelled date leaves the entries as they were.
    if (!date) return false;
    if (!table_->insertEntry(entryOfMainRow(row), date->year, date->month, date->day)) return false;
    editRow_ = row;
    setCursorCell(row, kFirstValueColumn);
    return true;
}

void RecordWindow::deleteRow(int row) {
    if (!table_->isEntryRow(row)) {
        warn(msg::kNoEntryHere);
        return;
    }
    if (c_.dialogs->message(msg::confirmDelete(table_->mainText(row, 0)), ui::applicationTitle(),
                            ui::Buttons::OkCancel, ui::Icon::None,
                            ui::Answer::Cancel) != ui::Answer::Ok) {
        setLamp(false);
        warn(msg::kClickDeleteRow);
        return;
    }
    editRow_ = row;
    table_->deleteEntry(entryOfMainRow(row));
}

bool RecordWindow::startCorrect(int row, int column) {
    if (!table_->isEntryRow(row)) {
        warn(msg::kNoEntryHere);
        return false;
    }
    if (!main_->cellWhollyVisible(row, column)) {
        setLamp(false);
        warn(msg::kClickCell);
        return false;
    }
    editRow_ = row;
    return true;
}

void RecordWindow::switchOff() {
    // What was typed into the cursor cell counts as if the cell were left,
    // so that the grid never shows a value the store does not hold.
    const QModelIndex at = main_->currentIndex();
    if (editing_ && at.isValid()) leaveCell(at.row(), at.column());
    setLamp(false);
    editing_ = false;
    table_->setHighlight(-1, -1);
    if (typingItem() && editRow_ != 0 && !table_->sideText(editRow_ - 1, 0).isEmpty())
        table_->writeRowBack(editRow_);
    table_->endRowEdit();
}

}  // namespace records
