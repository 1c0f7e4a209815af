#include "records/gui/RecordWindow.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>

#include "base/PendingChanges.h"
#include "base/Twips.h"
#include "records/gui/DateInput.h"
#include "records/gui/FlexGridView.h"
#include "results/ResultsError.h"
#include "ui/Dialogs.h"
#include "ui/Fonts.h"

namespace records {

namespace {

const QColor kWindowBack(224, 224, 224);
const QColor kGridLines(255, 192, 128);

// Places, in twips.
constexpr int kGridTop = 825;
constexpr int kMainGridLeft = 0;
constexpr int kRowTwips = 240;
constexpr int kScoreColumnTwips = 656;
constexpr int kContentColumnTwips = 750;
constexpr std::array<int, kFixedColumns> kFixedColumnTwips = {700, 600, 500, 500};
constexpr std::array<int, 2> kSideColumnTwips = {700, 800};

// Options side by side in their frame, each where the layout puts it and as
// wide as the layout makes it, unless its text needs more: then it takes
// what its text needs and those after it move on; the frame grows with them.
void lineUpOptions(QGroupBox* frame, const QList<QRadioButton*>& options) {
    if (options.isEmpty()) return;
    const QRadioButton* last = options.last();
    const int rightMargin = frame->width() - last->geometry().right();
    const int gap = options.size() > 1 ? options[1]->x() - options[0]->geometry().right() : 0;
    int next = 0;
    for (QRadioButton* option : options) {
        const int left = std::max(option->x(), next);
        const int width = std::max(option->width(), option->sizeHint().width());
        option->setGeometry(left, option->y(), width, option->height());
        next = option->geometry().right() + gap;
    }
    frame->resize(std::max(frame->width(), options.last()->geometry().right() + rightMargin),
                  frame->height());
}

}  // namespace

RecordWindow::RecordWindow(Collaborators collaborators, QWidget* parent)
    : QWidget(parent), c_(std::move(collaborators)), table_(new RecordsTable(*c_.store)) {
    setObjectName(QStringLiteral("Record"));
    setWindowTitle(msg::Caption);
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

int RecordWindow::px(int twips) const {
    return twipsToPixels(twips, logicalDpiX());
}

void RecordWindow::buildControls() {
    modeFrame_ = new QGroupBox(QStringLiteral("モード"), this);
    modeFrame_->setObjectName(QStringLiteral("Frame1"));
    modeFrame_->setGeometry(px(120), px(0), px(1800), px(780));
    const QString modeNames[] = {QStringLiteral("スコア"), QStringLiteral("内容")};
    auto* modeGroup = new QButtonGroup(this);
    for (int i = 0; i < 2; ++i) {
        auto* option = new QRadioButton(modeNames[i], modeFrame_);
        option->setObjectName(QStringLiteral("Option3_%1").arg(i));
        option->setGeometry(px(120 + i * 840), px(300), px(800), px(360));
        modeGroup->addButton(option, i);
        modeOptions_[static_cast<size_t>(i)] = option;
        connect(option, &QRadioButton::clicked, this,
                [this, i] { changeMode(i == 0 ? Mode::Score : Mode::Content); });
    }
    modeOptions_[0]->setChecked(true);
    lineUpOptions(modeFrame_, {modeOptions_[0], modeOptions_[1]});

    switchLabel_ = new QLabel(QStringLiteral("編集スイッチ"), this);
    switchLabel_->setObjectName(QStringLiteral("Label1"));
    switchLabel_->setGeometry(px(2040), px(60), px(1500), px(300));
    lampOption_ = new QRadioButton(this);
    lampOption_->setObjectName(QStringLiteral("Option1"));
    lampOption_->setGeometry(px(2040), px(420), px(300), px(300));
    // A lamp, not a choice: the user cannot set it.
    lampOption_->setAttribute(Qt::WA_TransparentForMouseEvents);
    lampOption_->setFocusPolicy(Qt::NoFocus);
    lampOption_->setAutoExclusive(false);
    switchButton_ = new QPushButton(QStringLiteral("ON/OFF"), this);
    switchButton_->setObjectName(QStringLiteral("Command1"));
    switchButton_->setGeometry(px(2400), px(360), px(1000), px(400));
    switchButton_->setFocusPolicy(Qt::NoFocus);
    connect(switchButton_, &QPushButton::clicked, this, &RecordWindow::switchClicked);

    itemFrame_ = new QGroupBox(QStringLiteral("編集項目"), this);
    itemFrame_->setObjectName(QStringLiteral("Frame2"));
    itemFrame_->setGeometry(px(3600), px(0), px(5700), px(780));
    const QString itemNames[] = {QStringLiteral("新ゲーム追加"), QStringLiteral("ゲーム挿入"),
                                 QStringLiteral("ゲーム削除"), QStringLiteral("データ修正")};
    auto* itemGroup = new QButtonGroup(this);
    for (int i = 0; i < 4; ++i) {
        auto* option = new QRadioButton(itemNames[i], itemFrame_);
        option->setObjectName(QStringLiteral("Option2_%1").arg(i));
        option->setGeometry(px(120 + i * 1380), px(300), px(1340), px(360));
        itemGroup->addButton(option, i);
        itemOptions_[static_cast<size_t>(i)] = option;
        connect(option, &QRadioButton::clicked, this,
                [this, i] { editItem_ = static_cast<EditItem>(i); });
    }
    itemOptions_[0]->setChecked(true);
    lineUpOptions(itemFrame_, {itemOptions_[0], itemOptions_[1], itemOptions_[2], itemOptions_[3]});

    main_ = new FlexGridView(this);
    main_->setObjectName(QStringLiteral("MSFlexGrid1"));
    main_->setModel(table_->mainModel());
    main_->setFixed(kMainFixedRows, kFixedColumns);
    main_->setSelectionMode(QAbstractItemView::NoSelection);
    main_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    main_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    main_->setGridColor(kGridLines);

    side_ = new FlexGridView(this);
    side_->setObjectName(QStringLiteral("MSFlexGrid2"));
    side_->setModel(table_->sideModel());
    side_->setFixed(kSideFixedRows, 0);
    side_->setSelectionMode(QAbstractItemView::SingleSelection);
    side_->setSelectionBehavior(QAbstractItemView::SelectRows);
    side_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    side_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    side_->setGridColor(kGridLines);

    // The grids' numbers in a font whose decimal point is a point at every
    // size ("162.33" must not read as "162,33"); their Japanese headers come
    // from the font Qt falls back to.
    QFont gridFont =
        fonts::systemFont(fonts::installedFamily(QStringLiteral("Arial")), font().pointSizeF());
    main_->setFont(gridFont);
    side_->setFont(gridFont);

    corner_ = new QWidget(this);
    corner_->setObjectName(QStringLiteral("Picture1"));
    corner_->setAutoFillBackground(true);

    // The two grids always show the same entries.
    // Their header rows are equally tall and their data rows too, so the same
    // scroll position shows the same entries (the main grid's top row is the
    // side grid's plus one).
    connect(side_, &FlexGridView::topRowChanged, this, [this] { syncScroll(side_, main_); });
    connect(main_, &FlexGridView::topRowChanged, this, [this] { syncScroll(main_, side_); });
    connect(main_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &RecordWindow::currentChanged);
    connect(main_, &QAbstractItemView::clicked, this, &RecordWindow::cellClicked);
    connect(main_, &FlexGridView::cellKeyPressed, this, &RecordWindow::keyTyped);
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
    bool proceed = unwrittenEdits || !c_.chooseDataFile || c_.chooseDataFile();
    if (proceed && !unwrittenEdits) {
        if (c_.proceedFlag) *c_.proceedFlag = 1;
        if (c_.load) c_.load();
        proceed = !c_.proceedFlag || *c_.proceedFlag == 1;
    }
    if (proceed) fill(Mode::Score);
    setEditItem(EditItem::Add);
    setLamp(false);
    editing_ = false;
    filling_ = true;
    main_->setCurrentIndex(table_->mainModel()->index(kMainFixedRows, kFirstValueColumn));
    main_->setLeftColumn(kFirstValueColumn);
    main_->setTopRow(kMainFixedRows);
    filling_ = false;
}

void RecordWindow::sizeGrids() {
    // The side grid: its two columns, its scroll bar and its frame.
    const int sideWidthPx = px(kSideColumnTwips[0]) + px(kSideColumnTwips[1]) +
                            style()->pixelMetric(QStyle::PM_ScrollBarExtent) +
                            2 * side_->frameWidth();
    LayoutInput in;
    in.clientWidth = c_.clientWidth;
    in.clientHeight = c_.clientHeight;
    in.initialClientWidth = c_.initialClientWidth;
    in.initialClientHeight = c_.initialClientHeight;
    in.mainGridLeft = kMainGridLeft;
    in.sideGridWidth = pixelsToTwips(sideWidthPx, logicalDpiX());
    in.rowHeight = rowTwips_ = kRowTwips;
    layout_ = computeLayout(in);
    // The side grid ends inside the window: its scroll bar and frame are
    // wider than the columns the layout counts them as.
    const auto sideRight = [&](int step, int extra) {
        return px(step * extra + 7680) + sideWidthPx;
    };
    const int clientWidthPx = px(c_.clientWidth);
    while (layout_.extraScoreColumns > 0 &&
           sideRight(kScoreColumnTwips, layout_.extraScoreColumns) > clientWidthPx)
        --layout_.extraScoreColumns;
    while (layout_.extraContentColumns > 0 &&
           sideRight(kContentColumnTwips, layout_.extraContentColumns) > clientWidthPx)
        --layout_.extraContentColumns;

    table_->setMinimumRows(layout_.extraRows + kBaseRows);
    const int rowPx = px(rowTwips_);
    main_->setGridRowHeight(rowPx);
    side_->setGridRowHeight(rowPx);
    side_->setGridFirstRowHeight(2 * rowPx);
    for (int c = 0; c < 2; ++c)
        side_->setGridColumnWidth(c, px(kSideColumnTwips[static_cast<size_t>(c)]));
    side_->horizontalHeader()->setDefaultSectionSize(px(kSideColumnTwips[1]));
    applyModeLayout();
}

// Widths and places that follow the display mode.
void RecordWindow::applyModeLayout() {
    const bool score = table_->mode() == Mode::Score;
    const int extra = score ? layout_.extraScoreColumns : layout_.extraContentColumns;
    const int step = score ? kScoreColumnTwips : kContentColumnTwips;
    const bool allColumns = extra >= (score ? kMaxExtraScoreColumns : kMaxExtraContentColumns);
    const int sideLeft = step * extra + 7680;
    const int rowsTwips = rowTwips_ * layout_.extraRows;

    main_->horizontalHeader()->setDefaultSectionSize(px(step));
    for (int c = 0; c < kFixedColumns; ++c)
        main_->setGridColumnWidth(c, px(kFixedColumnTwips[static_cast<size_t>(c)]));
    for (int c = kFixedColumns; c < columnCount(table_->mode()); ++c)
        main_->setGridColumnWidth(c, px(step));
    main_->setGridRowHeight(px(rowTwips_));
    main_->setSpans(table_->mainSpans());

    const int mainHeight = px(rowsTwips + 5250);
    // The main grid ends where the side grid begins; the side grid's scroll
    // bar scrolls both. When every column fits, the main grid takes them all
    // whole (pixel rounding must not bring back a scroll bar).
    int mainWidth = px(sideLeft) - px(kMainGridLeft);
    if (allColumns) {
        int content = 2 * main_->frameWidth();
        for (int c = 0; c < columnCount(table_->mode()); ++c) content += main_->columnWidth(c);
        mainWidth = std::max(mainWidth, content);
    }
    main_->setGeometry(px(kMainGridLeft), px(kGridTop), mainWidth, mainHeight);
    const int sideWidth = px(kSideColumnTwips[0]) + px(kSideColumnTwips[1]) +
                          style()->pixelMetric(QStyle::PM_ScrollBarExtent) +
                          2 * side_->frameWidth();
    side_->setGeometry(px(kMainGridLeft) + mainWidth, px(kGridTop), sideWidth,
                       allColumns ? mainHeight : px(rowsTwips + 5010));
    corner_->setGeometry(px(step * extra + 7800), px(kGridTop) + px(rowsTwips + 5010), sideWidth,
                         mainHeight - px(rowsTwips + 5010));
    corner_->setVisible(!allColumns);
    corner_->raise();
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
    if (c_.writeBack) c_.writeBack();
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
    c_.dialogs->message(resultsmsg::WriteOverCapacity, ui::applicationTitle(), ui::Buttons::Ok,
                        ui::Icon::Critical, ui::Answer::Ok);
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
        warn(msg::NoEntryHere);
        return false;
    }
    if (c_.dialogs->message(msg::confirmInsert(table_->mainText(row, 0)), ui::applicationTitle(),
                            ui::Buttons::OkCancel, ui::Icon::None,
                            ui::Answer::Ok) != ui::Answer::Ok) {
        setLamp(false);
        warn(msg::ClickInsertRow);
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
        warn(msg::NoEntryHere);
        return;
    }
    if (c_.dialogs->message(msg::confirmDelete(table_->mainText(row, 0)), ui::applicationTitle(),
                            ui::Buttons::OkCancel, ui::Icon::None,
                            ui::Answer::Cancel) != ui::Answer::Ok) {
        setLamp(false);
        warn(msg::ClickDeleteRow);
        return;
    }
    editRow_ = row;
    table_->deleteEntry(entryOfMainRow(row));
}

bool RecordWindow::startCorrect(int row, int column) {
    if (!table_->isEntryRow(row)) {
        warn(msg::NoEntryHere);
        return false;
    }
    if (!main_->cellWhollyVisible(row, column)) {
        setLamp(false);
        warn(msg::ClickCell);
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

// --- The cursor and typing ---------------------------------------------------

bool RecordWindow::storeAndWriteBack(int row, int column) {
    if (!table_->storeCell(row, column)) {
        c_.dialogs->message(msg::ValueError, msg::ValueErrorTitle, ui::Buttons::OkCancel,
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
    if (!table_->mainText(row, column).isEmpty()) storeAndWriteBack(row, column);
}

void RecordWindow::enterCell(int row, int column) {
    cellEntered_ = true;
    followCursor(column);
    if (!editing_ || !typingItem()) return;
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
        case Key::Other:
            return;
        case Key::Enter:
            storeAndWriteBack(row, column);
            return;
        default:
            break;
    }
    const bool replace = key == Key::Digit && cellEntered_;
    if (replace) cellEntered_ = false;
    table_->setCellText(row, column, typedText(table_->mainText(row, column), key, digit, replace));
}

}  // namespace records
