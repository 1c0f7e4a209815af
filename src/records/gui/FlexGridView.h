#pragma once

#include <QList>
#include <QRect>
#include <QTableView>
#include <array>

namespace records {

// A table view with fixed rows and columns that stay in place while the rest
// scrolls, scrolled by whole rows and columns like a spreadsheet grid. The
// fixed cells are cells of the model like any other (so the model answers
// every text the grid shows); the view draws them in three overlay views of
// the same model that do not scroll (or scroll along one axis only).
//
// topRow() is the first scrolling row in view, leftColumn() the first
// scrolling column in view. Every data row has the same height and every
// scrolling column the same width.
class FlexGridView : public QTableView {
    Q_OBJECT
  public:
    explicit FlexGridView(QWidget* parent = nullptr);

    void setModel(QAbstractItemModel* model) override;
    // Brings the cell into the scrolling part by whole rows and columns.
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    void setFixed(int rows, int columns);
    int fixedRows() const { return fixedRows_; }
    int fixedColumns() const { return fixedColumns_; }

    // Sizes apply to the overlays too.
    void setGridColumnWidth(int column, int width);
    void setGridRowHeight(int height);       // every row
    void setGridFirstRowHeight(int height);  // row 0 only
    void setSpans(const QList<QRect>& spans);
    void setGridColor(const QColor& color);

    int topRow() const;
    void setTopRow(int row);
    int leftColumn() const;
    void setLeftColumn(int column);
    // Whether a cell lies wholly in the part of the viewport that scrolls.
    bool cellWhollyVisible(int row, int column) const;
    bool columnWhollyVisible(int column) const;
    bool rowWhollyVisible(int row) const;

  signals:
    void topRowChanged(int row);
    // A key the grid does not use to move the cursor: digits, ".", Backspace,
    // space and Enter.
    void cellKeyPressed(QKeyEvent* event);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void updateGeometries() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void placeOverlays();
    void snapVertical(int value);
    void snapHorizontal(int value);
    int fixedHeight() const;
    int fixedWidth() const;
    int dataRowHeight() const;
    int dataColumnWidth() const;

    enum Overlay { Top, Left, Corner };
    std::array<QTableView*, 3> overlays_{};
    int fixedRows_ = 0;
    int fixedColumns_ = 0;
    bool snapping_ = false;
};

}  // namespace records
