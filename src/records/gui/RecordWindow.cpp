#include "records/gui/RecordWindow.h"

#include <QGroupBox>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <algorithm>

#include "base/PendingChanges.h"
#include "records/gui/FlexGridView.h"

namespace records {

namespace {

const QColor kWindowBack(224, 224, 224);

}  // namespace

RecordWindow::RecordWindow(Collaborators collaborators, QWidget* parent)
    : QWidget(parent),
      c_(std::move(collaborators)),
      table_(std::make_unique<RecordsTable>(*c_.store)) {
    setObjectName(QStringLiteral("Record"));
    setWindowTitle(msg::kCaption);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kWindowBack);
    setPalette(pal);
    setAutoFillBackground(true);
    buildControls();
}

RecordWindow::~RecordWindow() {
    // The views go before the models they show.
    delete main_;
    delete side_;
}

// The window opens maximised inside the main window.
void RecordWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (maximised_) return;
    maximised_ = true;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->showMaximized();
}

// --- Loading and filling -----------------------------------------------------

void RecordWindow::syncScroll(FlexGridView* from, FlexGridView* to) {
    if (syncing_) return;
    syncing_ = true;
    to->verticalScrollBar()->setValue(from->verticalScrollBar()->value());
    syncing_ = false;
}

void RecordWindow::load() {
    sizeGrids();
    // Edits not yet written (a write-back that was cancelled or failed before
    // the window was opened anew) live only in the store: reading the file
    // would lose them, so the grid shows the store as it is.
    const bool unwrittenEdits = c_.pendingChanges && hasGridEdits(*c_.pendingChanges);
    const bool proceed = unwrittenEdits || !c_.chooseDataFile || c_.chooseDataFile();
    bool available = true;
    if (proceed && !unwrittenEdits && c_.load && c_.load() == results::LoadOutcome::Stopped) {
        // No results file (the reader has said so): the grid shows its
        // headings over no entries, and nothing can be edited or written.
        c_.store->RecordCount = 0;
        c_.store->partial = true;
        available = false;
    }
    if (proceed) fill(Mode::Score);
    setResultsAvailable(available);
    setEditItem(EditItem::Add);
    setLamp(false);
    editing_ = false;
    filling_ = true;
    main_->setCurrentIndex(table_->mainModel()->index(kMainFixedRows, kFirstValueColumn));
    main_->setLeftColumn(kFirstValueColumn);
    main_->setTopRow(kMainFixedRows);
    filling_ = false;
}

void RecordWindow::setResultsAvailable(bool available) {
    resultsAvailable_ = available;
    const QString reason = available ? QString() : kNoResultsFileReason;
    for (QWidget* w : {static_cast<QWidget*>(switchButton_), static_cast<QWidget*>(modeFrame_),
                       static_cast<QWidget*>(itemFrame_)}) {
        w->setEnabled(available);
        w->setToolTip(reason);
    }
}

void RecordWindow::showStore() {
    setResultsAvailable(true);
    changeMode(mode());
}

void RecordWindow::fill(Mode mode) {
    filling_ = true;
    table_->fill(mode);
    applyModeLayout();
    // Lay the rows out now, so that the grids scroll to their places at once.
    main_->doItemsLayout();
    side_->doItemsLayout();
    filling_ = false;
}

void RecordWindow::changeMode(Mode mode) {
    if (lamp_) switchOff();
    const int top = main_->topRow();
    const int row = std::max(kMainFixedRows, main_->currentIndex().row());
    filling_ = true;
    main_->hide();
    main_->setEnabled(false);
    fill(mode);
    modeOptions_[mode == Mode::Score ? 0 : 1]->setChecked(true);
    setEditItem(EditItem::Add);
    main_->setEnabled(true);
    main_->show();
    filling_ = true;
    main_->setCurrentIndex(table_->mainModel()->index(row, kFirstValueColumn));
    main_->setLeftColumn(kFirstValueColumn);
    main_->setTopRow(top);
    filling_ = false;
}

void RecordWindow::setEditItem(EditItem item) {
    editItem_ = item;
    itemOptions_[static_cast<size_t>(item)]->setChecked(true);
}

void RecordWindow::setLamp(bool on) {
    lamp_ = on;
    lampOption_->setChecked(on);
}

}  // namespace records
