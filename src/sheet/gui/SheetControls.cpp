/*
 * Builds every widget of the score sheet on the given sheet widget and later fills them from a
 * SheetDisplay. Each widget is placed in twips, converted with the sheet's logical DPI. The
 * constructor builds, in order, the header (date, bowling centre, remarks, title and column
 * headings), the two score rows, and the mark palette with the memo button. The public arrays and
 * pointers filled on the way are what show() writes into and what the sheet window wires to its
 * handlers. Per-row arrays are indexed row * count + position, so the history row's cells follow
 * the entry row's.
 */
#include "sheet/gui/SheetControls.h"

#include <QFontMetrics>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

#include "base/Twips.h"
#include "sheet/MarkKeys.h"
#include "sheet/gui/SheetLabels.h"
#include "ui/Fonts.h"

namespace sheet {

namespace {

constexpr int kLeft = 120;        // left edge of the game-number column
constexpr int kFramesLeft = 600;  // left edge of frame 1
constexpr int kFrameWidth = 750;
// The tenth frame starts at 600 + 9*750 = 7350 twips.
constexpr int kTenthLeft = kFramesLeft + 9 * kFrameWidth;
constexpr int kTenthCellWidth = 350;
// The total column starts at 7350 + 3*350 = 8400 and ends at 9480, the same right edge as the 120
// + 9360 title.
constexpr int kTotalLeft = kTenthLeft + 3 * kTenthCellWidth;
constexpr int kTotalWidth = 1080;
// One row stacks a hit strip, the throw cells and the frame scores: 330+360+330 = 1020 twips. The
// history row at 1080 ends at 2100, the entry row at 2160 ends at 3180, and the palette starts at
// 3360.
constexpr int kHitHeight = 330;
constexpr int kThrowHeight = 360;
constexpr int kScoreHeight = 330;
constexpr int kHistoryTop = 1080;
constexpr int kEntryTop = 2160;
// In frames 1 to 9 a pin box takes the right 330 twips of the hit strip, which leaves 750-330 =
// 420 for the hit cell.
constexpr int kPinBoxSize = 330;

const QColor kFrameMarkColour(192, 255, 192);
const QColor kHitMarkColour(255, 224, 192);
const QString kChangeTip = QStringLiteral("変更ならクリック");

// Shows a name in its label, cut with an ellipsis when it is wider than the
// label; the whole name then heads the label's tooltip.
void setFittedText(QLabel* label, const QString& name, const QString& tip) {
    // Room is the contents width less the margin on both sides.
    const int room = label->contentsRect().width() - 2 * label->margin();
    // The blanks that pad a name to its field take no room of their own.
    QString visible = name;
    while (visible.endsWith(u' ') || visible.endsWith(u'\u3000')) visible.chop(1);
    const QFontMetrics metrics(label->font());
    // Trailing blanks, including ideographic spaces, are dropped only for measuring. A name that
    // fits is shown with its padding kept, and the tooltip is just the tip.
    if (metrics.horizontalAdvance(visible) <= room) {
        label->setText(name);
        label->setToolTip(tip);
        return;
    }
    // Elision works on the trimmed name, and the tooltip puts that name on a line above the tip.
    label->setText(metrics.elidedText(visible, Qt::ElideRight, room));
    label->setToolTip(visible + QLatin1Char('\n') + tip);
}

// Frames 1 to 9 (k 0..8) step by 750 twips, so k=8 starts at 6600. Any larger k gives the tenth
// frame's left edge.
int frameLeft(int k) {
    return k < 9 ? kFramesLeft + k * kFrameWidth : kTenthLeft;
}

// T is QLabel or DropCell and must accept the QLabel setters used here; every cell gets a box
// frame and centred text.
template <typename T>
T* cell(QWidget* parent, const QString& name, const QFont& font) {
    auto* label = new T(parent);
    label->setObjectName(name);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    label->setFrameShape(QFrame::Box);
    setColours(label, Qt::black, Qt::white);
    return label;
}

}  // namespace

// sheet_ is set in the initializer list because every builder places its widgets through twips(),
// which reads the sheet's DPI.
SheetControls::SheetControls(QWidget* sheet) : sheet_(sheet) {
    buildHeader();
    buildRows();
    buildPalette();
}

// Horizontal values use the X DPI and vertical ones the Y DPI. Each value is rounded separately,
// so width is not derived from the converted edges.
QRect SheetControls::twips(int left, int top, int width, int height) const {
    const double dpiX = sheet_->logicalDpiX();
    const double dpiY = sheet_->logicalDpiY();
    return QRect(base::twipsToPixels(left, dpiX), base::twipsToPixels(top, dpiY),
                 base::twipsToPixels(width, dpiX), base::twipsToPixels(height, dpiY));
}

QLabel* SheetControls::text(const QString& caption, int left, int top, int width, int height,
                            const char* objectName) {
    auto* label = new QLabel(caption, sheet_);
    if (objectName) label->setObjectName(QString::fromLatin1(objectName));
    label->setGeometry(twips(left, top, width, height));
    return label;
}

void SheetControls::buildHeader() {
    const QFont font = ui::fonts::font(ui::fonts::Role::Sans, 11);
    // Numbers are right-aligned so their digits end where their unit begins: year 120..720, month
    // 960..1320, day 1560..1920.
    const auto headerLabel = [&](const char* name, int left, int width) {
        auto* label = new ClickLabel(sheet_);
        label->setObjectName(QString::fromLatin1(name));
        label->setFont(font);
        label->setToolTip(kChangeTip);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setGeometry(twips(left, 60, width, 300));
        return label;
    };
    // The unit after each part of the date takes the same click as its
    // number: the bowler clicks "年", "月" or "日" as often as the digits.
    const auto unitLabel = [&](const QString& caption, const char* name, int left) {
        auto* label = new ClickLabel(sheet_);
        label->setText(caption);
        label->setObjectName(QString::fromLatin1(name));
        label->setFont(font);
        label->setToolTip(kChangeTip);
        label->setGeometry(twips(left, 60, 240, 300));
        return label;
    };
    year = headerLabel("Label8", kLeft, 600);
    yearUnit = unitLabel(QStringLiteral("年"), "Label8Unit", 720);
    month = headerLabel("Label87", 960, 360);
    monthUnit = unitLabel(QStringLiteral("月"), "Label87Unit", 1320);
    day = headerLabel("Label88", 1560, 360);
    dayUnit = unitLabel(QStringLiteral("日"), "Label88Unit", 1920);
    text(QStringLiteral("ボウリング場："), 2400, 60, 1680, 300)->setFont(font);
    // The centre name spans 4080..6240 after the caption label and shows "Empty" until show()
    // fills it.
    center = headerLabel("Label89", 4080, 2160);
    center->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    center->setText(QStringLiteral("Empty"));
    text(QStringLiteral("備考"), 6360, 60, 480, 300)->setFont(font);
    remarks = new QLineEdit(sheet_);
    remarks->setObjectName(QStringLiteral("Text1"));
    remarks->setFont(font);
    remarks->setGeometry(twips(6840, 40, 2640, 340));

    // The title uses the symbol font and spans the full sheet width.
    QLabel* title = text(QStringLiteral("vnr  stu rnw"), kLeft, 420, 9360, 400);
    title->setFont(ui::fonts::symbolFont(14.25));
    title->setAlignment(Qt::AlignCenter);
    const auto heading = [&](const QString& caption, int left, int width) {
        QLabel* label = text(caption, left, 840, width, 240);
        label->setFont(font);
        label->setAlignment(Qt::AlignCenter);
    };
    // Headings sit at 840 and are 240 high, so they end exactly at kHistoryTop; the tenth heading
    // covers all three of its cells.
    heading(QStringLiteral("No"), kLeft, kFramesLeft - kLeft);
    for (int k = 0; k < kFrames; ++k) {
        heading(QString::number(k + 1), frameLeft(k), k < 9 ? kFrameWidth : 3 * kTenthCellWidth);
    }
    heading(QStringLiteral("合計"), kTotalLeft, kTotalWidth);
}

void SheetControls::buildRows() {
    // Row 0, the entry row, sits below the history row on screen.
    buildRow(0, kEntryTop);
    buildRow(1, kHistoryTop);
}

void SheetControls::buildRow(int row, int top) {
    const QFont throwFont = ui::fonts::symbolFont(14.25);
    const QFont hitFont = ui::fonts::symbolFont(12);
    const QFont numberFont = ui::fonts::font(ui::fonts::Role::Sans, 11);
    const int throwTop = top + kHitHeight;
    const int scoreTop = throwTop + kThrowHeight;
    const auto name = [](const char* base, int i) {
        return QStringLiteral("%1_%2").arg(QLatin1String(base)).arg(i);
    };

    // The game number spans the whole 1020-twip height of the row.
    auto* number = cell<QLabel>(sheet_, name("Lbl_Game", row), numberFont);
    number->setGeometry(
        twips(kLeft, top, kFramesLeft - kLeft, kHitHeight + kThrowHeight + kScoreHeight));
    game[static_cast<size_t>(row)] = number;

    // Each open frame's throw area is split into two 375-twip halves. The history row's object
    // names continue the numbering after the entry row's.
    for (int k = 0; k < kOpenFrames; ++k) {
        const int index = row * kOpenFrames + k;
        auto* f = cell<DropCell>(sheet_, name("LabelFS", index), throwFont);
        f->setGeometry(twips(frameLeft(k), throwTop, kFrameWidth / 2, kThrowHeight));
        auto* s = cell<DropCell>(sheet_, name("LabelSS", index), throwFont);
        s->setGeometry(
            twips(frameLeft(k) + kFrameWidth / 2, throwTop, kFrameWidth / 2, kThrowHeight));
        first[static_cast<size_t>(index)] = f;
        second[static_cast<size_t>(index)] = s;
    }
    for (int j = 0; j < kTenthCells; ++j) {
        const int index = row * kTenthCells + j;
        auto* t = cell<DropCell>(sheet_, name("Lbl_10", index), throwFont);
        t->setGeometry(
            twips(kTenthLeft + j * kTenthCellWidth, throwTop, kTenthCellWidth, kThrowHeight));
        tenth[static_cast<size_t>(index)] = t;
    }
    for (int i = 0; i < kHitCells; ++i) {
        const int index = row * kHitCells + i;
        auto* h = cell<DropCell>(sheet_, name("Label50", index), hitFont);
        // Hit cells 0..8 use the left 420 twips of frames 1 to 9. From index 9 they take the tenth
        // cells, so i=10 starts at 7350+350 = 7700 and is 350 wide.
        const int left = i < 9 ? frameLeft(i) : kTenthLeft + (i - 9) * kTenthCellWidth;
        const int width = i < 9 ? kFrameWidth - kPinBoxSize : kTenthCellWidth;
        h->setGeometry(twips(left, top, width, kHitHeight));
        hit[static_cast<size_t>(index)] = h;
    }
    auto& scores = row == 0 ? frameScore : historyFrameScore;
    for (int k = 0; k < kFrames; ++k) {
        // Frame scores are named Lbl_FScr_k in the entry row and Lbl_FScr1_k in the history row.
        auto* s = cell<QLabel>(sheet_, name(row == 0 ? "Lbl_FScr" : "Lbl_FScr1", k), numberFont);
        s->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        s->setGeometry(
            twips(frameLeft(k), scoreTop, k < 9 ? kFrameWidth : 3 * kTenthCellWidth, kScoreHeight));
        scores[static_cast<size_t>(k)] = s;
    }
    auto* t = cell<QLabel>(
        sheet_, row == 0 ? QStringLiteral("Lbl_TScr") : QStringLiteral("Lbl_TScr1"), numberFont);
    t->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The total starts at throwTop and spans throws and scores (690 twips), leaving the hit strip
    // above it free.
    t->setGeometry(twips(kTotalLeft, throwTop, kTotalWidth, kThrowHeight + kScoreHeight));
    (row == 0 ? total : historyTotal) = t;
}

void SheetControls::placePinBox(QWidget* box, int b) const {
    // Box 0 sits at 600+750-330 = 1020. Boxes 9 and 10 sit right of the total's left edge at 8460
    // and 8820 (ending 9150). They stay in the entry row's hit strip, above the total cell.
    const int left = b < 9 ? frameLeft(b) + kFrameWidth - kPinBoxSize
                           : kTotalLeft + 60 + (b - 9) * (kPinBoxSize + 30);
    box->setGeometry(twips(left, kEntryTop, kPinBoxSize, kPinBoxSize));
}

void SheetControls::buildPalette() {
    const QFont markFont = ui::fonts::symbolFont(14.25);
    const QFont font = ui::fonts::font(ui::fonts::Role::Sans, 10);
    auto* frameGroup = new QGroupBox(QStringLiteral(" Frame Data"), sheet_);
    frameGroup->setFont(font);
    // Frame marks get 120..5880 and hit marks 6000..9480, side by side at 3360, below the entry
    // row.
    frameGroup->setGeometry(twips(kLeft, 3360, 5760, 1260));
    auto* hitGroup = new QGroupBox(QStringLiteral(" Hit Position"), sheet_);
    hitGroup->setFont(font);
    hitGroup->setGeometry(twips(6000, 3360, 3480, 1260));

    struct Mark {
        const char* name;
        QString glyph;
        const char16_t* meaning;
    };
    // Each button's tooltip tells what its mark means and the key that
    // writes it.
    const auto place = [&](QGroupBox* group, const Mark& m, const QColor& colour, int column,
                           int line) {
        // The grid pitch is 540 twips for 480x420 buttons. The tenth frame mark ends at
        // 120+9*540+480 = 5460 inside the 5760-wide group, and the sixth hit mark at 3300 inside
        // 3480.
        auto* b = new MarkButton(m.glyph, colour, group);
        b->setObjectName(QString::fromLatin1(m.name));
        b->setFont(markFont);
        // The button keeps the untrimmed glyph while showing it trimmed, so the blank "None" mark
        // shows no text. The key lookup also uses the untrimmed glyph.
        b->setText(m.glyph.trimmed());
        b->setGeometry(twips(120 + column * 540, 300 + line * 480, 480, 420));
        const QString key = markKeyName(m.glyph);
        const QString meaning = QString::fromUtf16(m.meaning);
        b->setToolTip(key.isEmpty() ? meaning : QStringLiteral("%1 (%2)").arg(meaning, key));
        // Order in markButtons is frame marks, counts, then hit marks.
        markButtons.push_back(b);
        return b;
    };
    const Mark frameMarks[] = {
        {"Label_st", QStringLiteral("l"), u"ストライク"},
        {"Label_sp", QStringLiteral("k"), u"スペア"},
        {"Label_s4", QStringLiteral("d"), u"スプリット 4本"},
        {"Label_s5", QStringLiteral("e"), u"スプリット 5本"},
        {"Label_s6", QStringLiteral("f"), u"スプリット 6本"},
        {"Label_s7", QStringLiteral("g"), u"スプリット 7本"},
        {"Label_s8", QStringLiteral("h"), u"スプリット 8本"},
        {"Label_nt", QStringLiteral("-"), u"ミス"},
        {"Label_g", QStringLiteral("G"), u"ガター"},
        {"Label_f", QStringLiteral("F"), u"ファウル"},
    };
    int column = 0;
    for (const Mark& m : frameMarks) place(frameGroup, m, kFrameMarkColour, column++, 0);
    const Mark countMarks[] = {
        {"Label_1", QStringLiteral("1"), u"1本"}, {"Label_2", QStringLiteral("2"), u"2本"},
        {"Label_3", QStringLiteral("3"), u"3本"}, {"Label_4", QStringLiteral("4"), u"4本"},
        {"Label_5", QStringLiteral("5"), u"5本"}, {"Label_6", QStringLiteral("6"), u"6本"},
        {"Label_7", QStringLiteral("7"), u"7本"}, {"Label_8", QStringLiteral("8"), u"8本"},
        {"Label_9", QStringLiteral("9"), u"9本"},
    };
    // Each palette line restarts at column 0.
    column = 0;
    for (const Mark& m : countMarks) place(frameGroup, m, kFrameMarkColour, column++, 1);
    const Mark hitMarks[] = {
        {"Label_p", QStringLiteral("P"), u"ポケットヒット"},
        {"Label_b", QStringLiteral("B"), u"ブルックリンヒット"},
        {"Label_c", QStringLiteral("C"), u"真中にヒット"},
        {"Label_l", QStringLiteral("["), u"ヘッドピン左外し"},
        {"Label_r", QStringLiteral("]"), u"ヘッドピン右外し"},
        {"Label_None", QStringLiteral(" "), u"ヒット位置のデータを消去"},
    };
    column = 0;
    for (const Mark& h : hitMarks) {
        // The erase button is white, not the hit colour.
        const bool none = h.glyph == QStringLiteral(" ");
        place(hitGroup, h, none ? QColor(Qt::white) : kHitMarkColour, column++, 0);
    }

    text(QStringLiteral("マウスの左ボタンをダブルクリック    （修正はドラッグ＆ドロップ）"), kLeft,
         4740, 9360, 300)
        ->setFont(font);
    memo = new QPushButton(QStringLiteral("メモ作成"), sheet_);
    memo->setObjectName(QStringLiteral("Command1"));
    memo->setFont(font);
    memo->setGeometry(twips(kLeft, 5160, 1440, 420));
    text(QStringLiteral("スコアシートにメモを印刷する場合、このボタンをクリック"), 1680, 5220, 7800,
         300)
        ->setFont(font);
}

void SheetControls::resetMarkButtons() {
    for (MarkButton* b : markButtons) b->setPressedLook(false);
}

void SheetControls::show(const SheetDisplay& d) {
    const RowCaptions* rows[2] = {&d.entry, &d.history};
    // rows[0] and rows[1] line up with the first and second halves of every row array.
    for (size_t r = 0; r < 2; ++r) {
        const RowCaptions& row = *rows[r];
        game[r]->setText(row.game);
        for (size_t k = 0; k < kOpenFrames; ++k) {
            first[r * kOpenFrames + k]->setText(row.first[k]);
            second[r * kOpenFrames + k]->setText(row.second[k]);
        }
        for (size_t j = 0; j < kTenthCells; ++j) tenth[r * kTenthCells + j]->setText(row.tenth[j]);
        for (size_t i = 0; i < kHitCells; ++i) hit[r * kHitCells + i]->setText(row.hit[i]);
        auto& scores = r == 0 ? frameScore : historyFrameScore;
        for (size_t k = 0; k < kFrames; ++k) scores[k]->setText(row.frameScore[k]);
        (r == 0 ? total : historyTotal)->setText(row.total);
    }
    year->setText(d.year);
    month->setText(d.month);
    day->setText(d.day);
    setFittedText(center, d.center, kChangeTip);
    // setText would move the cursor to the end and clear the edit's undo history while the user
    // types, so the text is only set when it differs.
    if (remarks->text() != d.remarks) remarks->setText(d.remarks);
}

}  // namespace sheet
