#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QRect>
#include <memory>
#include <vector>

#include "records/RecordsRules.h"
#include "results/ResultsStore.h"

namespace records {

class RecordsTable;

// The model of the main grid "MSFlexGrid1": every cell the grid shows, the two
// header rows and the four fixed columns included, read from the table on
// demand (no item per cell). Row r shows entry r - 2. Its own setters tell
// the views what changed.
class MainGridModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    explicit MainGridModel(const RecordsTable& table) : table_(table) {}

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    Mode mode() const { return mode_; }
    // The grid anew: the mode's columns and `rows` rows.
    void reshape(Mode mode, int rows);
    // Rows added at the end up to `rows` (none when it has as many).
    void growTo(int rows);
    // The cell drawn white on blue; (-1, -1) for none.
    void setHighlight(int row, int column);
    int highlightRow() const { return highlightRow_; }
    int highlightColumn() const { return highlightColumn_; }
    // The texts of rows `firstRow` to `lastRow` (clamped to the grid), or of
    // one cell, changed.
    void refreshRows(int firstRow, int lastRow);
    void refreshCell(int row, int column);

  private:
    const RecordsTable& table_;
    Mode mode_ = Mode::Score;
    int rows_ = kBaseRows;
    int highlightRow_ = -1;
    int highlightColumn_ = -1;
};

// The model of the side grid "MSFlexGrid2": games and average of each entry
// under one header row. Row r shows entry r - 1.
class SideGridModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    explicit SideGridModel(const RecordsTable& table) : table_(table) {}

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // The grid anew with `rows` rows.
    void reshape(int rows);
    void growTo(int rows);
    void refreshRows(int firstRow, int lastRow);

  private:
    const RecordsTable& table_;
    int rows_ = kBaseRows;
};

// The results grid's table: the two grid models over the results store, the
// display mode, the row being edited and the edits, which change the store
// and both grids together.
class RecordsTable {
  public:
    explicit RecordsTable(results::ResultsStore& store);
    ~RecordsTable();
    RecordsTable(const RecordsTable&) = delete;
    RecordsTable& operator=(const RecordsTable&) = delete;

    MainGridModel* mainModel() const { return main_.get(); }
    SideGridModel* sideModel() const { return side_.get(); }
    results::ResultsStore& store() const { return store_; }

    Mode mode() const { return main_->mode(); }
    // False until the first fill: the main grid then shows empty cells
    // without its header texts.
    bool filled() const { return filled_; }

    // The number of rows both grids have at least (extra rows + 23).
    void setMinimumRows(int rows);
    // Fills both grids from the store in the given mode; ends any row edit.
    // Call it whenever the store was replaced behind the table's back.
    void fill(Mode mode);

    int mainRows() const { return main_->rowCount(); }
    int sideRows() const { return side_->rowCount(); }
    // The merged header cells of the main grid (x column, y row).
    QList<QRect> mainSpans() const;

    // Whether a main grid row shows an entry.
    bool isEntryRow(int row) const;

    // Texts as the user sees them (display role).
    QString mainText(int row, int column) const;
    QString sideText(int row, int column) const;

    // --- The row being edited ---------------------------------------------
    // 0 for none. Its cells hold what was typed until it is written back.
    int editRow() const { return editRow_; }
    void beginRowEdit(int row);
    void endRowEdit();
    // Changes a cell of the row being edited (typing); other rows refuse.
    bool setCellText(int row, int column, const QString& text);
    // The cell drawn white on blue; (-1, -1) for none.
    void setHighlight(int row, int column) { main_->setHighlight(row, column); }
    int highlightRow() const { return main_->highlightRow(); }
    int highlightColumn() const { return main_->highlightColumn(); }

    // Validates the cell of the row being edited and puts its value into the
    // store (score or counter by the column); false, with the cell emptied and
    // nothing stored, when the value is outside 0 to 300.
    bool storeCell(int row, int column);
    // Writes the row back into its entry: score mode takes the date and the
    // scores up to the rightmost filled cell (empty cells before it give 0)
    // and sets the games; content mode the date and the nine counters. A row
    // without any filled score cell changes nothing.
    void writeRowBack(int row);

    // --- Entries -----------------------------------------------------------
    // Adds an entry of the date, with no games and all counters 0, after the
    // last one; false (nothing changed) when the store is full.
    bool addEntry(int year, int month, int day);
    // Puts such an entry before `entry` (0..RecordCount); false when full.
    bool insertEntry(int entry, int year, int month, int day);
    // Takes the entry out; the grids keep their number of rows.
    bool deleteEntry(int entry);

  private:
    void growRows();
    void entriesChanged(int firstEntry);
    QString derivedMainText(int row, int column) const;

    results::ResultsStore& store_;
    std::unique_ptr<MainGridModel> main_;
    std::unique_ptr<SideGridModel> side_;
    bool filled_ = false;
    int minimumRows_ = kBaseRows;
    int editRow_ = 0;
    std::vector<QString> editTexts_;
};

}  // namespace records
