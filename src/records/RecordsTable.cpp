#include "records/RecordsTable.h"

#include <QBrush>
#include <QColor>
#include <algorithm>

namespace records {

namespace {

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
    return parent.isValid() ? 0 : table_.mainRows_;
}

int MainGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : records::columnCount(table_.mode_);
}

QVariant MainGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const int row = index.row();
    const int column = index.column();
    const bool fixed = row < kMainFixedRows || column < kFixedColumns;
    const bool edit = row == table_.highlightRow_ && column == table_.highlightColumn_;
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

// --- Side grid -------------------------------------------------------------

int SideGridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : table_.sideRows_;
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

// --- Table -----------------------------------------------------------------

RecordsTable::RecordsTable(ResultsStore& store)
    : store_(store), main_(new MainGridModel(*this)), side_(new SideGridModel(*this)) {}

RecordsTable::~RecordsTable() {
    delete main_;
    delete side_;
}

void RecordsTable::setMinimumRows(int rows) {
    main_->beginResetModel();
    side_->beginResetModel();
    minimumRows_ = std::max(kMainFixedRows + 1, rows);
    mainRows_ = std::max(mainRows_, minimumRows_);
    sideRows_ = std::max(sideRows_, minimumRows_);
    main_->endResetModel();
    side_->endResetModel();
}

void RecordsTable::fill(Mode mode) {
    main_->beginResetModel();
    side_->beginResetModel();
    mode_ = mode;
    filled_ = true;
    editRow_ = 0;
    editTexts_.clear();
    highlightRow_ = highlightColumn_ = -1;
    const int entries = std::max(0, store_.RecordCount);
    mainRows_ = std::max(minimumRows_, entries + kMainFixedRows);
    sideRows_ = std::max(minimumRows_, entries + kSideFixedRows);
    main_->endResetModel();
    side_->endResetModel();
}

QList<QRect> RecordsTable::mainSpans() const {
    if (!filled_) return {};
    QList<QRect> spans{QRect(0, 0, 1, 2), QRect(1, 0, 3, 1)};
    if (mode_ == Mode::Score) {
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
    if (row < kMainFixedRows) return mainHeaderText(mode_, row, column);
    if (!isEntryRow(row)) return {};
    const int entry = entryOfMainRow(row);
    return entryCellText(mode_, store_.at(entry), entry, column);
}

QString RecordsTable::mainText(int row, int column) const {
    if (row == editRow_ && editRow_ != 0 && column > 0 &&
        column < static_cast<int>(editTexts_.size()))
        return editTexts_[static_cast<size_t>(column)];
    return derivedMainText(row, column);
}

QString RecordsTable::sideText(int row, int column) const {
    if (row < kSideFixedRows) return sideHeaderText(column);
    const int entry = row - kSideFixedRows;
    if (entry >= store_.RecordCount) return {};
    return sideCellText(store_.at(entry), column);
}

void RecordsTable::beginRowEdit(int row) {
    editRow_ = 0;
    editTexts_.assign(static_cast<size_t>(columnCount(mode_)), QString());
    for (int c = 0; c < columnCount(mode_); ++c)
        editTexts_[static_cast<size_t>(c)] = derivedMainText(row, c);
    editRow_ = row;
}

void RecordsTable::endRowEdit() {
    const int row = editRow_;
    editRow_ = 0;
    editTexts_.clear();
    if (row > 0) mainRowsChanged(row, row);
}

bool RecordsTable::setCellText(int row, int column, const QString& text) {
    if (row != editRow_ || editRow_ == 0 || column < 1 ||
        column >= static_cast<int>(editTexts_.size()))
        return false;
    editTexts_[static_cast<size_t>(column)] = text;
    const QModelIndex i = main_->index(row, column);
    emit main_->dataChanged(i, i, {Qt::DisplayRole});
    return true;
}

void RecordsTable::setHighlight(int row, int column) {
    const int oldRow = highlightRow_;
    const int oldColumn = highlightColumn_;
    highlightRow_ = row;
    highlightColumn_ = column;
    for (const auto& [r, c] : {std::pair{oldRow, oldColumn}, std::pair{row, column}}) {
        if (r < 0 || c < 0 || r >= mainRows_ || c >= columnCount(mode_)) continue;
        const QModelIndex i = main_->index(r, c);
        emit main_->dataChanged(i, i, {Qt::BackgroundRole, Qt::ForegroundRole});
    }
}

bool RecordsTable::storeCell(int row, int column) {
    if (row != editRow_ || editRow_ == 0 || !isEntryRow(row) || column < kFirstValueColumn ||
        column > lastEditableColumn(mode_))
        return false;
    const int value = leadingNumber(mainText(row, column));
    if (!valueInRange(value)) {
        setCellText(row, column, QString());
        return false;
    }
    ResultRecord& record = store_.at(entryOfMainRow(row));
    if (mode_ == Mode::Score) {
        record.scores[static_cast<size_t>(column - kFirstValueColumn)] = value;
    } else {
        setCounterValue(record, column, value);
    }
    setCellText(row, column, valueText(value));
    return true;
}

void RecordsTable::writeRowBack(int row) {
    if (row < kMainFixedRows || !isEntryRow(row)) return;
    const int last = lastEditableColumn(mode_);
    ResultRecord& record = store_.at(entryOfMainRow(row));
    if (mode_ == Mode::Score) {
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
    mainRowsChanged(row, row);
    sideRowsChanged(row - 1, row - 1);
}

void RecordsTable::growRows() {
    const int entries = store_.RecordCount;
    if (entries + kMainFixedRows > mainRows_) {
        const int rows = entries + kMainFixedRows;
        main_->beginInsertRows({}, mainRows_, rows - 1);
        mainRows_ = rows;
        main_->endInsertRows();
    }
    if (entries + kSideFixedRows > sideRows_) {
        const int rows = entries + kSideFixedRows;
        side_->beginInsertRows({}, sideRows_, rows - 1);
        sideRows_ = rows;
        side_->endInsertRows();
    }
}

bool RecordsTable::addEntry(int year, int month, int day) {
    return insertEntry(store_.RecordCount, year, month, day);
}

bool RecordsTable::insertEntry(int entry, int year, int month, int day) {
    ResultRecord record;
    record.year = year;
    record.month = month;
    record.day = day;
    if (!store_.insertRecord(entry, record)) return false;
    growRows();
    entriesChanged(entry);
    return true;
}

bool RecordsTable::deleteEntry(int entry) {
    if (!store_.removeRecord(entry)) return false;
    entriesChanged(entry);
    return true;
}

void RecordsTable::entriesChanged(int firstEntry) {
    mainRowsChanged(firstEntry + kMainFixedRows, mainRows_ - 1);
    sideRowsChanged(firstEntry + kSideFixedRows, sideRows_ - 1);
}

void RecordsTable::mainRowsChanged(int firstRow, int lastRow) {
    firstRow = std::max(firstRow, 0);
    lastRow = std::min(lastRow, mainRows_ - 1);
    if (firstRow > lastRow) return;
    emit main_->dataChanged(main_->index(firstRow, 0),
                            main_->index(lastRow, columnCount(mode_) - 1), {Qt::DisplayRole});
}

void RecordsTable::sideRowsChanged(int firstRow, int lastRow) {
    firstRow = std::max(firstRow, 0);
    lastRow = std::min(lastRow, sideRows_ - 1);
    if (firstRow > lastRow) return;
    emit side_->dataChanged(side_->index(firstRow, 0), side_->index(lastRow, 1), {Qt::DisplayRole});
}

}  // namespace records
