/*
 * Holds the records grid's two Qt table models and serves their texts from the results store
 * through the RecordsRules functions. One main-grid row at a time is edited: beginRowEdit copies
 * its texts into editTexts_, setCellText and storeCell change them, writeRowBack writes them into
 * the store's record, and endRowEdit drops them. An editRow_ of 0 means no edit, since row 0 is
 * always a header row. Inserts and deletes go through the store and then refresh every row from
 * the changed entry down.
 */
#include "records/RecordsTable.h"

#include <QBrush>
#include <QColor>
#include <algorithm>

namespace records {

namespace {

// Cell colours: main data cells, side data cells, fixed header cells, and the blue cell with white
// text that setHighlight marks.
const QColor kMainCell(255, 255, 192);
const QColor kSideCell(255, 224, 192);
const QColor kFixedCell(192, 255, 192);
const QColor kEditBack(0, 0, 255);
const QColor kEditText(255, 255, 255);

constexpr int kCentred = Qt::AlignHCenter | Qt::AlignVCenter;
constexpr int kRight = Qt::AlignRight | Qt::AlignVCenter;

}  // namespace

// --- Main grid -------------------------------------------------------------

int MainGridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows_;
}

int MainGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : records::columnCount(mode_);
}

// The highlighted cell's colours take precedence over the fixed colour. Header rows are centred,
// and every other row, fixed columns included, is right-aligned.
QVariant MainGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const int row = index.row();
    const int column = index.column();
    const bool fixed = row < kMainFixedRows || column < kFixedColumns;
    const bool edit = row == highlightRow_ && column == highlightColumn_;
    switch (role) {
        case Qt::DisplayRole:
            return table_.mainText(row, column);
        case Qt::BackgroundRole:
            return QBrush(edit ? kEditBack : fixed ? kFixedCell : kMainCell);
        case Qt::ForegroundRole:
            return QBrush(edit ? kEditText : QColor(Qt::black));
        case Qt::TextAlignmentRole:
            return row < kMainFixedRows ? kCentred : kRight;
        default:
            return {};
    }
}

Qt::ItemFlags MainGridModel::flags(const QModelIndex& index) const {
    // The fixed rows and columns never take the cursor.
    if (!index.isValid() || index.row() < kMainFixedRows || index.column() < kFixedColumns)
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

// The reset drops the highlight, because its row and column may no longer exist.
void MainGridModel::reshape(Mode mode, int rows) {
    beginResetModel();
    mode_ = mode;
    rows_ = rows;
    highlightRow_ = highlightColumn_ = -1;
    endResetModel();
}

// Only grows; a smaller count keeps the rows, so a deletion never removes rows.
void MainGridModel::growTo(int rows) {
    if (rows <= rows_) return;
    beginInsertRows({}, rows_, rows - 1);
    rows_ = rows;
    endInsertRows();
}

// Both the old and the new cell are refreshed, so the old one loses its colours; a cell outside
// the grid, such as -1 for none, is skipped.
void MainGridModel::setHighlight(int row, int column) {
    const int oldRow = highlightRow_;
    const int oldColumn = highlightColumn_;
    highlightRow_ = row;
    highlightColumn_ = column;
    for (const auto& [r, c] : {std::pair{oldRow, oldColumn}, std::pair{row, column}}) {
        if (r < 0 || c < 0 || r >= rows_ || c >= columnCount()) continue;
        const QModelIndex i = index(r, c);
        emit dataChanged(i, i, {Qt::BackgroundRole, Qt::ForegroundRole});
    }
}

// Example: rows 5 to 100 in a grid of 23 rows refresh rows 5 to 22; a range wholly outside the
// grid sends nothing.
void MainGridModel::refreshRows(int firstRow, int lastRow) {
    firstRow = std::max(firstRow, 0);
    lastRow = std::min(lastRow, rows_ - 1);
    if (firstRow > lastRow) return;
    emit dataChanged(index(firstRow, 0), index(lastRow, columnCount() - 1), {Qt::DisplayRole});
}

void MainGridModel::refreshCell(int row, int column) {
    const QModelIndex i = index(row, column);
    emit dataChanged(i, i, {Qt::DisplayRole});
}

// --- Side grid -------------------------------------------------------------

int SideGridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows_;
}

int SideGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 2;
}

QVariant SideGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const bool fixed = index.row() < kSideFixedRows;
    switch (role) {
        case Qt::DisplayRole:
            return table_.sideText(index.row(), index.column());
        case Qt::BackgroundRole:
            return QBrush(fixed ? kFixedCell : kSideCell);
        case Qt::ForegroundRole:
            return QBrush(QColor(Qt::black));
        case Qt::TextAlignmentRole:
            return fixed ? kCentred : kRight;
        default:
            return {};
    }
}

Qt::ItemFlags SideGridModel::flags(const QModelIndex& index) const {
    if (!index.isValid() || index.row() < kSideFixedRows) return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

void SideGridModel::reshape(int rows) {
    beginResetModel();
    rows_ = rows;
    endResetModel();
}

void SideGridModel::growTo(int rows) {
    if (rows <= rows_) return;
    beginInsertRows({}, rows_, rows - 1);
    rows_ = rows;
    endInsertRows();
}

void SideGridModel::refreshRows(int firstRow, int lastRow) {
    firstRow = std::max(firstRow, 0);
    lastRow = std::min(lastRow, rows_ - 1);
    if (firstRow > lastRow) return;
    emit dataChanged(index(firstRow, 0), index(lastRow, 1), {Qt::DisplayRole});
}

// --- Table -----------------------------------------------------------------

RecordsTable::RecordsTable(results::ResultsStore& store)
    : store_(store),
      main_(std::make_unique<MainGridModel>(*this)),
      side_(std::make_unique<SideGridModel>(*this)) {}

RecordsTable::~RecordsTable() = default;

// At least kMainFixedRows + 1, that is 3, so a data row always exists; each grid keeps its current
// row count when that is larger. The main reshape also clears the highlight.
void RecordsTable::setMinimumRows(int rows) {
    minimumRows_ = std::max(kMainFixedRows + 1, rows);
    main_->reshape(mode(), std::max(mainRows(), minimumRows_));
    side_->reshape(std::max(sideRows(), minimumRows_));
}

// Example: 30 records with a minimum of 23 give 32 main rows and 31 side rows; a negative record
// count counts as 0. Any row edit in progress is dropped.
void RecordsTable::fill(Mode mode) {
    filled_ = true;
    editRow_ = 0;
    editTexts_.clear();
    const int entries = std::max(0, store_.RecordCount);
    main_->reshape(mode, std::max(minimumRows_, entries + kMainFixedRows));
    side_->reshape(std::max(minimumRows_, entries + kSideFixedRows));
}

// Each QRect is (column, row, width, height). Column 0 spans both header rows, and columns 1 to 3
// share header row 0. Row 0 is merged over columns 4 to 33 in score mode, or over 4 to 7 and 8 to
// 12 in content mode, matching mainHeaderText.
QList<QRect> RecordsTable::mainSpans() const {
    if (!filled_) return {};
    QList<QRect> spans{QRect(0, 0, 1, 2), QRect(1, 0, 3, 1)};
    if (mode() == Mode::Score) {
        spans << QRect(kFirstValueColumn, 0, kScoreColumnCount - kFirstValueColumn, 1);
    } else {
        spans << QRect(4, 0, 4, 1) << QRect(8, 0, 5, 1);
    }
    return spans;
}

bool RecordsTable::isEntryRow(int row) const {
    const int entry = entryOfMainRow(row);
    return entry >= 0 && entry < store_.RecordCount;
}

QString RecordsTable::derivedMainText(int row, int column) const {
    if (!filled_) return {};
    if (row < kMainFixedRows) return mainHeaderText(mode(), row, column);
    if (!isEntryRow(row)) return {};
    const int entry = entryOfMainRow(row);
    return entryCellText(mode(), store_.at(entry), entry, column);
}

// In the edit row, the edit texts are used for every column but 0, whose number always comes from
// the store.
QString RecordsTable::mainText(int row, int column) const {
    if (row == editRow_ && editRow_ != 0 && column > 0 &&
        column < static_cast<int>(editTexts_.size()))
        return editTexts_[static_cast<size_t>(column)];
    return derivedMainText(row, column);
}

// Side row r shows entry r - 1; unlike the main grid, it does not wait for fill.
QString RecordsTable::sideText(int row, int column) const {
    if (row < kSideFixedRows) return sideHeaderText(column);
    const int entry = row - kSideFixedRows;
    if (entry >= store_.RecordCount) return {};
    return sideCellText(store_.at(entry), column);
}

// The snapshot is taken from the store. editRow_ is set only once it is complete, so until then
// mainText gives the store's texts.
void RecordsTable::beginRowEdit(int row) {
    editRow_ = 0;
    editTexts_.assign(static_cast<size_t>(columnCount(mode())), QString());
    for (int c = 0; c < columnCount(mode()); ++c)
        editTexts_[static_cast<size_t>(c)] = derivedMainText(row, c);
    editRow_ = row;
}

// Refreshing the row shows the store's values again, so texts that were not written back
// disappear.
void RecordsTable::endRowEdit() {
    const int row = editRow_;
    editRow_ = 0;
    editTexts_.clear();
    if (row > 0) main_->refreshRows(row, row);
}

// Only cells of the edit row from column 1 on can change; any other call returns false.
bool RecordsTable::setCellText(int row, int column, const QString& text) {
    if (row != editRow_ || editRow_ == 0 || column < 1 ||
        column >= static_cast<int>(editTexts_.size()))
        return false;
    editTexts_[static_cast<size_t>(column)] = text;
    main_->refreshCell(row, column);
    return true;
}

// Example: "250 " stores 250 and rewrites the cell as "250 "; "301" empties the cell, returns
// false and leaves the record as it was; "abc" reads as 0 and stores 0. A score goes to
// scores[column - 4] without changing the game count.
bool RecordsTable::storeCell(int row, int column) {
    if (row != editRow_ || editRow_ == 0 || !isEntryRow(row) || column < kFirstValueColumn ||
        column > lastEditableColumn(mode()))
        return false;
    const int value = leadingNumber(mainText(row, column));
    if (!valueInRange(value)) {
        setCellText(row, column, QString());
        return false;
    }
    results::ResultRecord& record = store_.at(entryOfMainRow(row));
    if (mode() == Mode::Score) {
        record.scores[static_cast<size_t>(column - kFirstValueColumn)] = value;
    } else {
        setCounterValue(record, column, value);
    }
    setCellText(row, column, valueText(value));
    return true;
}

// In score mode, the rightmost non-empty score cell sets the game count, and empty cells left of
// it store 0: "180 ", empty, "200 " in columns 4 to 6 store 180, 0, 200 and a count of 3. When
// every score cell is empty, it returns before even the date is written. Content mode always
// writes the date and all nine counters.
void RecordsTable::writeRowBack(int row) {
    if (row < kMainFixedRows || !isEntryRow(row)) return;
    const int last = lastEditableColumn(mode());
    results::ResultRecord& record = store_.at(entryOfMainRow(row));
    if (mode() == Mode::Score) {
        int rightmost = -1;
        for (int c = last; c >= kFirstValueColumn; --c) {
            if (!mainText(row, c).isEmpty()) {
                rightmost = c;
                break;
            }
        }
        if (rightmost < 0) return;
        record.year = leadingNumber(mainText(row, 1));
        record.month = leadingNumber(mainText(row, 2));
        record.day = leadingNumber(mainText(row, 3));
        for (int c = kFirstValueColumn; c <= rightmost; ++c) {
            const int value = leadingNumber(mainText(row, c));
            record.scores[static_cast<size_t>(c - kFirstValueColumn)] = value;
            if (row == editRow_) editTexts_[static_cast<size_t>(c)] = valueText(value);
        }
        record.gameCount = static_cast<int16_t>(rightmost - kFirstValueColumn + 1);
    } else {
        record.year = leadingNumber(mainText(row, 1));
        record.month = leadingNumber(mainText(row, 2));
        record.day = leadingNumber(mainText(row, 3));
        for (int c = kFirstValueColumn; c <= last; ++c)
            setCounterValue(record, c, leadingNumber(mainText(row, c)));
    }
    main_->refreshRows(row, row);
    // Main row r shows entry r - 2, which is side row r - 1.
    side_->refreshRows(row - 1, row - 1);
}

void RecordsTable::growRows() {
    main_->growTo(store_.RecordCount + kMainFixedRows);
    side_->growTo(store_.RecordCount + kSideFixedRows);
}

bool RecordsTable::addEntry(int year, int month, int day) {
    return insertEntry(store_.RecordCount, year, month, day);
}

// The new record carries only the date; its other fields keep their ResultRecord defaults. A
// refusal by the store changes nothing, and the rows grow before the refresh so that the new last
// row exists.
bool RecordsTable::insertEntry(int entry, int year, int month, int day) {
    results::ResultRecord record;
    record.year = year;
    record.month = month;
    record.day = day;
    if (!store_.insertRecord(entry, record)) return false;
    growRows();
    entriesChanged(entry);
    return true;
}

// The rows are not shrunk; the refresh from the deleted entry down shows the entries that moved up
// and an empty last row.
bool RecordsTable::deleteEntry(int entry) {
    if (!store_.removeRecord(entry)) return false;
    entriesChanged(entry);
    return true;
}

void RecordsTable::entriesChanged(int firstEntry) {
    main_->refreshRows(firstEntry + kMainFixedRows, mainRows() - 1);
    side_->refreshRows(firstEntry + kSideFixedRows, sideRows() - 1);
}

}  // namespace records
