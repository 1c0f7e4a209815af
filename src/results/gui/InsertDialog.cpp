/*
 * Lets the user pick the store index at which a sheet's entry is inserted, from a read-only grid
 * built for an InsertRange. The grid's own selection is off: rowClicked keeps the chosen grid row
 * in selected_ and paintRow recolours it, so the colour is the only mark of the choice. okClicked
 * turns that row into an index through insertIndexForRow and accepts. choose wraps the modal run,
 * and insertDialogChooser hands choose to registration as a function.
 */
#include "results/gui/InsertDialog.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <array>

#include "base/Twips.h"
#include "ui/Dialogs.h"
#include "ui/Fonts.h"

namespace results {

namespace {

// One width in twips per grid column, matching the header texts below; they are converted at the
// screen's logical dpi, so 700 twips are about 47 pixels at 96 dpi.
constexpr std::array<int, kInsertColumns> kColumnTwips = {700, 600, 500, 500, 700,
                                                          800, 500, 500, 500};
// Header and data rows share this height, about 17 pixels at 96 dpi; the grid shows at most
// kVisibleRows rows, headers included, before it scrolls.
constexpr int kRowTwips = 255;
constexpr int kVisibleRows = 12;

const QColor kCellBack(255, 255, 192);
const QColor kFixedBack(192, 255, 192);
const QColor kSelectedBack(0, 0, 255);
const QColor kSelectedText(255, 255, 255);

const std::array<QString, kInsertColumns> kHeader0 = {
    QStringLiteral("登録No"), QStringLiteral("日付"),   QStringLiteral("日付"),
    QStringLiteral("日付"),   QStringLiteral("データ"), QStringLiteral("データ"),
    QStringLiteral("スコア"), QStringLiteral("スコア"), QStringLiteral("スコア")};
const std::array<QString, kInsertColumns> kHeader1 = {
    QStringLiteral("登録No"), QStringLiteral("年"),     QStringLiteral("月"),
    QStringLiteral("日"),     QStringLiteral("ｹﾞｰﾑ数"), QStringLiteral("Ave."),
    QStringLiteral("No.1"),   QStringLiteral("No.2"),   QStringLiteral("No.3")};

// Grid cells are only enabled, neither selectable nor editable, and have black text, so clicks
// reach cellClicked without Qt selecting anything.
QTableWidgetItem* cell(const QString& text, const QColor& back, Qt::Alignment align) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled);
    item->setBackground(back);
    item->setForeground(Qt::black);
    item->setTextAlignment(align | Qt::AlignVCenter);
    return item;
}

}  // namespace

InsertDialog::InsertDialog(const ResultsStore& store, const InsertRange& range,
                           ui::Dialogs& dialogs, QWidget* parent)
    : QDialog(parent), store_(store), range_(range), dialogs_(dialogs) {
    setObjectName(QStringLiteral("Insert"));
    setWindowTitle(QStringLiteral("登録No.選択"));
    setModal(true);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    auto* note = new QLabel(QStringLiteral("登録するデータ行をクリックしてください"), this);
    note->setObjectName(QStringLiteral("Label1"));
    grid_ = new QTableWidget(this);
    grid_->setObjectName(QStringLiteral("MSFlexGrid1"));
    buildGrid();

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("OKButton"));
    ok->setAutoDefault(false);
    auto* cancel = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
    cancel->setObjectName(QStringLiteral("CancelButton"));
    cancel->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, &InsertDialog::okClicked);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(grid_, &QTableWidget::cellClicked, this, [this](int row, int) { rowClicked(row); });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(note);
    layout->addWidget(grid_);
    layout->addLayout(buttons);
    // The dialog takes the size of its contents, which buildGrid has fixed.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void InsertDialog::buildGrid() {
    const double dpiX = logicalDpiX();
    const double dpiY = logicalDpiY();
    const int dataRows = insertDataRowCount(range_);
    grid_->setColumnCount(kInsertColumns);
    // Data rows follow the kHeaderRows header rows, so grid row r shows data row r - kHeaderRows.
    grid_->setRowCount(kHeaderRows + dataRows);
    grid_->horizontalHeader()->hide();
    grid_->verticalHeader()->hide();
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionMode(QAbstractItemView::NoSelection);
    grid_->setFocusPolicy(Qt::NoFocus);
    grid_->setFont(ui::fonts::font(ui::fonts::Role::ProportionalSans, 9));
    grid_->setTextElideMode(Qt::ElideNone);
    grid_->setWordWrap(false);
    grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid_->verticalHeader()->setDefaultSectionSize(base::twipsToPixels(kRowTwips, dpiY));
    int width = 0;
    for (int c = 0; c < kInsertColumns; ++c) {
        const int w = base::twipsToPixels(kColumnTwips[static_cast<size_t>(c)], dpiX);
        grid_->setColumnWidth(c, w);
        width += w;
    }

    // The header rows, centred; equal neighbours in row 0 and column 0 merge.
    for (int c = 0; c < kInsertColumns; ++c) {
        grid_->setItem(0, c, cell(kHeader0[static_cast<size_t>(c)], kFixedBack, Qt::AlignHCenter));
        grid_->setItem(1, c, cell(kHeader1[static_cast<size_t>(c)], kFixedBack, Qt::AlignHCenter));
    }
    // The spans follow the equal texts of kHeader0 and kHeader1: column 0 down both header rows,
    // then columns 1 to 3, 4 to 5 and 6 to 8 in row 0.
    grid_->setSpan(0, 0, 2, 1);
    grid_->setSpan(0, 1, 1, 3);
    grid_->setSpan(0, 4, 1, 2);
    grid_->setSpan(0, 6, 1, 3);

    for (int r = 0; r < dataRows; ++r) {
        const QStringList texts = insertRowTexts(store_, range_, r);
        // The number column keeps the header colour; paintRow starts at column 1, so this column
        // never takes the selection colours.
        grid_->setItem(kHeaderRows + r, 0, cell(texts.at(0), kFixedBack, Qt::AlignRight));
        for (int c = 1; c < kInsertColumns; ++c)
            grid_->setItem(kHeaderRows + r, c, cell(texts.at(c), kCellBack, Qt::AlignRight));
    }

    const int rowHeight = grid_->verticalHeader()->defaultSectionSize();
    // Example: 5 data rows make 7 grid rows, all shown with no scroll bar width added; 20 data
    // rows make 22, of which 12 are shown and the scroll bar's width is added.
    const int shown = std::min(grid_->rowCount(), kVisibleRows);
    const int frame = 2 * grid_->frameWidth();
    const int scrollBar =
        grid_->rowCount() > kVisibleRows ? grid_->verticalScrollBar()->sizeHint().width() : 0;
    // The width is the sum of the columns plus the frame on both sides, so the whole grid fits
    // without the horizontal scroll bar, which is turned off.
    grid_->setFixedSize(width + frame + scrollBar, shown * rowHeight + frame);
}

void InsertDialog::paintRow(int gridRow, bool selected) {
    for (int c = 1; c < kInsertColumns; ++c) {
        QTableWidgetItem* item = grid_->item(gridRow, c);
        if (!item) continue;
        item->setBackground(selected ? kSelectedBack : kCellBack);
        item->setForeground(selected ? kSelectedText : QColor(Qt::black));
    }
}

void InsertDialog::rowClicked(int gridRow) {
    // Clicks on the header rows, and on data rows the range does not allow, leave the current
    // selection as it is.
    if (gridRow < kHeaderRows) return;
    if (!isInsertRowSelectable(store_, range_, gridRow - kHeaderRows)) return;
    // Only one row is highlighted: the previous one is painted back before the new one is painted.
    if (selected_ >= 0) paintRow(selected_, false);
    selected_ = gridRow;
    paintRow(selected_, true);
}

void InsertDialog::okClicked() {
    // With nothing selected, the notice is shown and the dialog stays open.
    if (selected_ < 0) {
        dialogs_.message(registrationmsg::kSelectInsertRow, ui::applicationTitle(), ui::Buttons::Ok,
                         ui::Icon::None, ui::Answer::Ok);
        return;
    }
    // chosen_ is set only here, just before accept.
    chosen_ = insertIndexForRow(range_, selected_ - kHeaderRows);
    accept();
}

std::optional<int> InsertDialog::choose(const ResultsStore& store, const InsertRange& range,
                                        ui::Dialogs& dialogs, QWidget* parent) {
    InsertDialog dialog(store, range, dialogs, parent);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    // Cancel, Escape or closing the window give nullopt; after OK this is the index okClicked set.
    return dialog.chosenIndex();
}

Registration::InsertChooser insertDialogChooser(ui::Dialogs& dialogs, QWidget* parent) {
    // The function keeps a reference to dialogs and the parent pointer, so both must outlive it;
    // each call builds and runs a fresh dialog.
    return [&dialogs, parent](const ResultsStore& store, const InsertRange& range) {
        return InsertDialog::choose(store, range, dialogs, parent);
    };
}

}  // namespace results
