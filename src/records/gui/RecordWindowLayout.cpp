#include <QButtonGroup>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <algorithm>

#include "base/Twips.h"
#include "records/gui/FlexGridView.h"
#include "records/gui/RecordWindow.h"
#include "ui/Fonts.h"

// The window's controls and the places and sizes of its grids.

namespace records {

namespace {

const QColor kGridLines(255, 192, 128);

// A control's place and size in twips.
struct TwipsRect {
    int left;
    int top;
    int width;
    int height;
    constexpr TwipsRect shifted(int dx) const { return {left + dx, top, width, height}; }
};

// The controls above the grids: the mode frame "Frame1" with its options
// (one step apart), the edit switch's label, lamp and button, the edit item
// frame "Frame2" with its options.
constexpr TwipsRect kModeFrame{120, 0, 1800, 780};
constexpr TwipsRect kModeOption{120, 300, 800, 360};
constexpr int kModeOptionStep = 840;
constexpr TwipsRect kSwitchLabel{2040, 60, 1500, 300};
constexpr TwipsRect kLamp{2040, 420, 300, 300};
constexpr TwipsRect kSwitchButton{2400, 360, 1000, 400};
constexpr TwipsRect kItemFrame{3600, 0, 5700, 780};
constexpr TwipsRect kItemOption{120, 300, 1340, 360};
constexpr int kItemOptionStep = 1380;

// The grids: their top, the main grid's left edge, the side grid's columns;
// with no extra column the side grid starts at kSideGridLeftTwips and the
// corner below it at kCornerLeftTwips; with no extra row the main grid is
// kMainGridHeightTwips tall and the side grid kSideGridHeightTwips.
constexpr int kGridTop = 825;
constexpr int kMainGridLeft = 0;
constexpr std::array<int, 2> kSideColumnTwips = {700, 800};
constexpr int kSideGridLeftTwips = 7680;
constexpr int kCornerLeftTwips = 7800;
constexpr int kMainGridHeightTwips = 5250;
constexpr int kSideGridHeightTwips = 5010;

QRect pixelRect(const TwipsRect& r, double dpi) {
    return QRect(base::twipsToPixels(r.left, dpi), base::twipsToPixels(r.top, dpi),
                 base::twipsToPixels(r.width, dpi), base::twipsToPixels(r.height, dpi));
}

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

int RecordWindow::px(int twips) const {
    return base::twipsToPixels(twips, logicalDpiX());
}

void RecordWindow::buildControls() {
    const double dpi = logicalDpiX();
    buildModeFrame(dpi);
    buildEditSwitch(dpi);
    buildItemFrame(dpi);
    buildGrids();
}

void RecordWindow::buildModeFrame(double dpi) {
    modeFrame_ = new QGroupBox(QStringLiteral("モード"), this);
    modeFrame_->setObjectName(QStringLiteral("Frame1"));
    modeFrame_->setGeometry(pixelRect(kModeFrame, dpi));
    const QString modeNames[] = {QStringLiteral("スコア"), QStringLiteral("内容")};
    auto* modeGroup = new QButtonGroup(this);
    for (int i = 0; i < 2; ++i) {
        auto* option = new QRadioButton(modeNames[i], modeFrame_);
        option->setObjectName(QStringLiteral("Option3_%1").arg(i));
        option->setGeometry(pixelRect(kModeOption.shifted(i * kModeOptionStep), dpi));
        modeGroup->addButton(option, i);
        modeOptions_[static_cast<size_t>(i)] = option;
        connect(option, &QRadioButton::clicked, this,
                [this, i] { changeMode(i == 0 ? Mode::Score : Mode::Content); });
    }
    modeOptions_[0]->setChecked(true);
    lineUpOptions(modeFrame_, {modeOptions_[0], modeOptions_[1]});
}

// The edit switch: its label, its lamp and its button.
void RecordWindow::buildEditSwitch(double dpi) {
    switchLabel_ = new QLabel(QStringLiteral("編集スイッチ"), this);
    switchLabel_->setObjectName(QStringLiteral("Label1"));
    switchLabel_->setGeometry(pixelRect(kSwitchLabel, dpi));
    lampOption_ = new QRadioButton(this);
    lampOption_->setObjectName(QStringLiteral("Option1"));
    lampOption_->setGeometry(pixelRect(kLamp, dpi));
    // A lamp, not a choice: the user cannot set it.
    lampOption_->setAttribute(Qt::WA_TransparentForMouseEvents);
    lampOption_->setFocusPolicy(Qt::NoFocus);
    lampOption_->setAutoExclusive(false);
    switchButton_ = new QPushButton(QStringLiteral("ON/OFF"), this);
    switchButton_->setObjectName(QStringLiteral("Command1"));
    switchButton_->setGeometry(pixelRect(kSwitchButton, dpi));
    switchButton_->setFocusPolicy(Qt::NoFocus);
    connect(switchButton_, &QPushButton::clicked, this, &RecordWindow::switchClicked);
}

void RecordWindow::buildItemFrame(double dpi) {
    itemFrame_ = new QGroupBox(QStringLiteral("編集項目"), this);
    itemFrame_->setObjectName(QStringLiteral("Frame2"));
    itemFrame_->setGeometry(pixelRect(kItemFrame, dpi));
    const QString itemNames[] = {QStringLiteral("新ゲーム追加"), QStringLiteral("ゲーム挿入"),
                                 QStringLiteral("ゲーム削除"), QStringLiteral("データ修正")};
    auto* itemGroup = new QButtonGroup(this);
    for (int i = 0; i < 4; ++i) {
        auto* option = new QRadioButton(itemNames[i], itemFrame_);
        option->setObjectName(QStringLiteral("Option2_%1").arg(i));
        option->setGeometry(pixelRect(kItemOption.shifted(i * kItemOptionStep), dpi));
        itemGroup->addButton(option, i);
        itemOptions_[static_cast<size_t>(i)] = option;
        connect(option, &QRadioButton::clicked, this,
                [this, i] { editItem_ = static_cast<EditItem>(i); });
    }
    itemOptions_[0]->setChecked(true);
    lineUpOptions(itemFrame_, {itemOptions_[0], itemOptions_[1], itemOptions_[2], itemOptions_[3]});
}

// The two grids and the corner below the side grid's scroll bar.
void RecordWindow::buildGrids() {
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
    QFont gridFont = ui::fonts::systemFont(
        ui::fonts::installedFamily(ui::fonts::family(ui::fonts::Role::Latin)), font().pointSizeF());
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

// The side grid's width: its two columns, its scroll bar and its frame.
int RecordWindow::sideGridWidth() const {
    return px(kSideColumnTwips[0]) + px(kSideColumnTwips[1]) +
           style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 2 * side_->frameWidth();
}

void RecordWindow::sizeGrids() {
    // The side grid: its two columns, its scroll bar and its frame.
    const int sideWidthPx = sideGridWidth();
    LayoutInput in;
    in.clientWidth = c_.clientWidth;
    in.clientHeight = c_.clientHeight;
    in.initialClientWidth = c_.initialClientWidth;
    in.initialClientHeight = c_.initialClientHeight;
    in.mainGridLeft = kMainGridLeft;
    in.sideGridWidth = base::pixelsToTwips(sideWidthPx, logicalDpiX());
    in.rowHeight = rowTwips_ = kRowTwips;
    layout_ = computeLayout(in);
    // The side grid ends inside the window: its scroll bar and frame are
    // wider than the columns the layout counts them as.
    const auto sideRight = [&](int step, int extra) {
        return px(step * extra + kSideGridLeftTwips) + sideWidthPx;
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
    const int sideLeft = step * extra + kSideGridLeftTwips;
    const int rowsTwips = rowTwips_ * layout_.extraRows;

    main_->horizontalHeader()->setDefaultSectionSize(px(step));
    for (int c = 0; c < kFixedColumns; ++c)
        main_->setGridColumnWidth(c, px(kFixedColumnTwips[static_cast<size_t>(c)]));
    for (int c = kFixedColumns; c < columnCount(table_->mode()); ++c)
        main_->setGridColumnWidth(c, px(step));
    main_->setGridRowHeight(px(rowTwips_));
    main_->setSpans(table_->mainSpans());

    const int mainHeight = px(rowsTwips + kMainGridHeightTwips);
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
    const int sideWidth = sideGridWidth();
    side_->setGeometry(px(kMainGridLeft) + mainWidth, px(kGridTop), sideWidth,
                       allColumns ? mainHeight : px(rowsTwips + kSideGridHeightTwips));
    corner_->setGeometry(px(step * extra + kCornerLeftTwips),
                         px(kGridTop) + px(rowsTwips + kSideGridHeightTwips), sideWidth,
                         mainHeight - px(rowsTwips + kSideGridHeightTwips));
    corner_->setVisible(!allColumns);
    corner_->raise();
}

}  // namespace records
