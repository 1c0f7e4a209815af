/*
 * Implements a table view with frozen rows and columns by laying three non-scrolling copies of
 * itself (a top strip, a left strip and their corner) over the top and left edges of the viewport,
 * all showing the grid's model. Every sizing and span setter applies to the grid and to each
 * overlay alike, then re-places the overlays. The grid's own scroll bars drive the overlays: the
 * horizontal position is copied to the top strip and the vertical one to the left strip, after
 * both have been snapped to multiples of the data row height or column width. Cursor keys keep
 * QTableView's handling; every other key is passed on through cellKeyPressed.
 */
#include "records/gui/FlexGridView.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>

namespace records {

namespace {

// Shared by the grid and its overlays so that all of them measure alike: no headers, fixed
// sections as small as 1 pixel, pixel scrolling (snapping is done by hand), no built-in editing,
// and no wrapping or eliding of text.
void setUpView(QTableView* view) {
    view->horizontalHeader()->hide();
    view->verticalHeader()->hide();
    view->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view->horizontalHeader()->setMinimumSectionSize(1);
    view->verticalHeader()->setMinimumSectionSize(1);
    view->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setWordWrap(false);
    view->setCornerButtonEnabled(false);
    view->setTextElideMode(Qt::ElideNone);
}

}  // namespace

FlexGridView::FlexGridView(QWidget* parent) : QTableView(parent) {
    setUpView(this);
    // Each overlay is a child of the grid and is deleted with it; it takes neither focus nor
    // selection and has no scroll bars of its own, because it only mirrors the grid's scroll
    // position. Events on its viewport pass through eventFilter.
    for (QTableView*& overlay : overlays_) {
        overlay = new QTableView(this);
        setUpView(overlay);
        overlay->setFrameShape(QFrame::NoFrame);
        overlay->setFocusPolicy(Qt::NoFocus);
        overlay->setSelectionMode(QAbstractItemView::NoSelection);
        overlay->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        overlay->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        overlay->viewport()->installEventFilter(this);
        overlay->hide();
    }
    overlays_[Top]->setObjectName(QStringLiteral("fixedRows"));
    overlays_[Left]->setObjectName(QStringLiteral("fixedColumns"));
    overlays_[Corner]->setObjectName(QStringLiteral("fixedCorner"));

    // The overlay copies the bar's value after snapping rather than v, since snapping may have
    // moved it.
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this](int v) {
        snapHorizontal(v);
        overlays_[Top]->horizontalScrollBar()->setValue(horizontalScrollBar()->value());
    });
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int v) {
        snapVertical(v);
        overlays_[Left]->verticalScrollBar()->setValue(verticalScrollBar()->value());
        emit topRowChanged(topRow());
    });
    // An overlay learns its scroll range later than the grid; keep it in step.
    connect(overlays_[Top]->horizontalScrollBar(), &QScrollBar::rangeChanged, this, [this] {
        overlays_[Top]->horizontalScrollBar()->setValue(horizontalScrollBar()->value());
    });
    connect(overlays_[Left]->verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] {
        overlays_[Left]->verticalScrollBar()->setValue(verticalScrollBar()->value());
    });
}

void FlexGridView::setModel(QAbstractItemModel* model) {
    QTableView::setModel(model);
    // The overlays share the model so that they show exactly the cells of the grid beneath them.
    for (QTableView* overlay : overlays_) overlay->setModel(model);
}

void FlexGridView::setFixed(int rows, int columns) {
    fixedRows_ = rows;
    fixedColumns_ = columns;
    placeOverlays();
}

void FlexGridView::setGridColumnWidth(int column, int width) {
    setColumnWidth(column, width);
    for (QTableView* overlay : overlays_) overlay->setColumnWidth(column, width);
    placeOverlays();
}

void FlexGridView::setGridRowHeight(int height) {
    verticalHeader()->setDefaultSectionSize(height);
    for (QTableView* overlay : overlays_) overlay->verticalHeader()->setDefaultSectionSize(height);
    placeOverlays();
}

void FlexGridView::setGridFirstRowHeight(int height) {
    setRowHeight(0, height);
    for (QTableView* overlay : overlays_) overlay->setRowHeight(0, height);
    placeOverlays();
}

void FlexGridView::setSpans(const QList<QRect>& spans) {
    clearSpans();
    for (QTableView* overlay : overlays_) overlay->clearSpans();
    for (const QRect& s : spans) {
        setSpan(s.y(), s.x(), s.height(), s.width());
        for (QTableView* overlay : overlays_) overlay->setSpan(s.y(), s.x(), s.height(), s.width());
    }
}

void FlexGridView::setGridColor(const QColor& color) {
    // The grid lines are set through a style sheet given to the overlays too, so the frozen cells
    // get the same lines.
    const QString sheet = QStringLiteral("QTableView { gridline-color: %1; }").arg(color.name());
    setStyleSheet(sheet);
    for (QTableView* overlay : overlays_) overlay->setStyleSheet(sheet);
}

int FlexGridView::fixedHeight() const {
    int h = 0;
    // Sums the real heights of the fixed rows, so a taller row 0 counts in full: rows of 30 and 20
    // give 50.
    for (int r = 0; r < fixedRows_; ++r) h += rowHeight(r);
    return h;
}

int FlexGridView::fixedWidth() const {
    int w = 0;
    for (int c = 0; c < fixedColumns_; ++c) w += columnWidth(c);
    return w;
}

int FlexGridView::dataRowHeight() const {
    // At least 1, which keeps the divisions in topRow, scrollTo and the snapping defined.
    return std::max(1, verticalHeader()->defaultSectionSize());
}

int FlexGridView::dataColumnWidth() const {
    // The step is the width of the first scrolling column; with no scrolling columns 1 is
    // returned.
    if (!model() || model()->columnCount() <= fixedColumns_) return 1;
    return std::max(1, columnWidth(fixedColumns_));
}

int FlexGridView::topRow() const {
    // With 2 fixed rows of data height 20 and a scroll value of 60, topRow is 2 + 3 = 5.
    return fixedRows_ + verticalScrollBar()->value() / dataRowHeight();
}

void FlexGridView::setTopRow(int row) {
    // Inverse of topRow: row 5 gives (5 − 2) × 20 = 60; a row inside the fixed part clamps to 0.
    verticalScrollBar()->setValue(std::max(0, row - fixedRows_) * dataRowHeight());
}

int FlexGridView::leftColumn() const {
    return fixedColumns_ + horizontalScrollBar()->value() / dataColumnWidth();
}

void FlexGridView::setLeftColumn(int column) {
    horizontalScrollBar()->setValue(std::max(0, column - fixedColumns_) * dataColumnWidth());
}

// Scrolls only when the cell lies outside the whole rows or columns that fit beside the fixed
// part; an axis on which the cell is fixed is left alone, and the hint is ignored. With a viewport
// height of 250, a fixed height of 50 and rows of 20, 10 rows fit; with top row 2, row 15 gives
// setTopRow(15 − 10 + 1 = 6), so row 15 becomes the last row in view.
void FlexGridView::scrollTo(const QModelIndex& index, ScrollHint) {
    if (!index.isValid()) return;
    if (index.row() >= fixedRows_) {
        const int rows = std::max(1, (viewport()->height() - fixedHeight()) / dataRowHeight());
        const int top = topRow();
        if (index.row() < top) {
            setTopRow(index.row());
        } else if (index.row() >= top + rows) {
            setTopRow(index.row() - rows + 1);
        }
    }
    if (index.column() >= fixedColumns_) {
        const int columns = std::max(1, (viewport()->width() - fixedWidth()) / dataColumnWidth());
        const int left = leftColumn();
        if (index.column() < left) {
            setLeftColumn(index.column());
        } else if (index.column() >= left + columns) {
            setLeftColumn(index.column() - columns + 1);
        }
    }
}

bool FlexGridView::columnWhollyVisible(int column) const {
    const int x = columnViewportPosition(column);
    // A column starting under the left overlay or running past the viewport's edge counts as not
    // wholly visible.
    return x >= fixedWidth() && x + columnWidth(column) <= viewport()->width();
}

bool FlexGridView::rowWhollyVisible(int row) const {
    const int y = rowViewportPosition(row);
    return y >= fixedHeight() && y + rowHeight(row) <= viewport()->height();
}

bool FlexGridView::cellWhollyVisible(int row, int column) const {
    return rowWhollyVisible(row) && columnWhollyVisible(column);
}

// Scrolling goes by whole rows and columns; the very end of the range stays
// reachable so that the last row can be seen whole.
void FlexGridView::snapVertical(int value) {
    // Rounds to the nearest step: with h = 20, 47 becomes (47 + 10) / 20 × 20 = 40 and 51 becomes
    // 60, capped at the maximum. snapping_ keeps the setValue made here from snapping again
    // through valueChanged, and the maximum itself is left as it is.
    QScrollBar* bar = verticalScrollBar();
    const int h = dataRowHeight();
    if (snapping_ || value % h == 0 || value == bar->maximum()) return;
    snapping_ = true;
    bar->setValue(std::min(bar->maximum(), (value + h / 2) / h * h));
    snapping_ = false;
}

void FlexGridView::snapHorizontal(int value) {
    // Same as snapVertical with the column width; both share the snapping_ flag.
    QScrollBar* bar = horizontalScrollBar();
    const int w = dataColumnWidth();
    if (snapping_ || value % w == 0 || value == bar->maximum()) return;
    snapping_ = true;
    bar->setValue(std::min(bar->maximum(), (value + w / 2) / w * w));
    snapping_ = false;
}

void FlexGridView::updateGeometries() {
    QTableView::updateGeometries();
    const int h = dataRowHeight();
    const int w = dataColumnWidth();
    verticalScrollBar()->setSingleStep(h);
    // One row per single step; a page is the whole rows fitting below the fixed part, and at least
    // one: (250 − 50) / 20 × 20 = 200, and a space of 215 also gives 200.
    verticalScrollBar()->setPageStep(std::max(h, (viewport()->height() - fixedHeight()) / h * h));
    horizontalScrollBar()->setSingleStep(w);
    horizontalScrollBar()->setPageStep(std::max(w, (viewport()->width() - fixedWidth()) / w * w));
    placeOverlays();
}

void FlexGridView::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    placeOverlays();
}

void FlexGridView::placeOverlays() {
    // This is reached from resizing and geometry updates, which can happen while the constructor
    // is still creating overlays; the corner is assigned last, so once it exists all three do.
    if (!overlays_[Corner]) return;  // still being built
    const QRect vp = viewport()->geometry();
    // Clamped so that the overlays never reach past the viewport.
    const int fh = std::min(fixedHeight(), vp.height());
    const int fw = std::min(fixedWidth(), vp.width());
    QTableView* top = overlays_[Top];
    QTableView* left = overlays_[Left];
    QTableView* corner = overlays_[Corner];
    // All three start at the viewport's top-left corner: the top strip spans the full width, the
    // left strip the full height, and the corner covers their overlap. The raise order below puts
    // the corner above the top strip, and the top strip above the left one.
    top->setGeometry(vp.x(), vp.y(), vp.width(), fh);
    left->setGeometry(vp.x(), vp.y(), fw, vp.height());
    corner->setGeometry(vp.x(), vp.y(), fw, fh);
    top->setVisible(fixedRows_ > 0 && fh > 0);
    left->setVisible(fixedColumns_ > 0 && fw > 0);
    corner->setVisible(fixedRows_ > 0 && fixedColumns_ > 0 && fh > 0 && fw > 0);
    left->raise();
    top->raise();
    corner->raise();
    // The overlays are set back to the grid's scroll positions, so that after being re-placed they
    // show the same cells as the scrolled grid beneath them.
    top->horizontalScrollBar()->setValue(horizontalScrollBar()->value());
    left->verticalScrollBar()->setValue(verticalScrollBar()->value());
}

bool FlexGridView::eventFilter(QObject* watched, QEvent* event) {
    // The fixed cells never scroll on their own: the wheel over them scrolls
    // the grid.
    if (event->type() == QEvent::Wheel) {
        // The wheel event is forwarded to the grid's viewport and consumed; every other event goes
        // on to QTableView's filter.
        QCoreApplication::sendEvent(viewport(), event);
        return true;
    }
    return QTableView::eventFilter(watched, event);
}

void FlexGridView::keyPressEvent(QKeyEvent* event) {
    // These keys keep QTableView's cursor movement, which goes through scrollTo and so scrolls by
    // whole rows and columns.
    switch (event->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Home:
        case Qt::Key_End:
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            QTableView::keyPressEvent(event);
            return;
        default:
            break;
    }
    // Every other key belongs to the grid's owner (typing into the cell); a
    // letter never searches the grid.
    emit cellKeyPressed(event);
    // Accepted so that the key does not propagate to the parent widget.
    event->accept();
}

}  // namespace records
