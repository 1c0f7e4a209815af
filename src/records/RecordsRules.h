#pragma once

#include <QString>
#include <array>

#include "results/ResultsStore.h"

// The rules of the results grid "Record": its columns and texts, its layout
// values, the keys typed into a cell and the checks of what was typed. Plain
// functions, so that the window only wires them to its controls.
namespace records {

enum class Mode { Score, Content };

// The edit items of the frame "編集項目", by their option button's index.
enum class EditItem { Add = 0, Insert = 1, Delete = 2, Correct = 3 };

// The main grid: two fixed header rows and four fixed columns (number, year,
// month, day); row r shows entry r - 2. The side grid: one fixed header row
// and two columns (games, average); row r shows entry r - 1.
inline constexpr int kMainFixedRows = 2;
inline constexpr int kSideFixedRows = 1;
inline constexpr int kFixedColumns = 4;
inline constexpr int kFirstValueColumn = 4;
inline constexpr int kScoreColumnCount = 34;
inline constexpr int kContentColumnCount = 13;
inline constexpr int kContentCounters = 9;
// Rows of both grids before any extra rows: the main grid then has 21 data rows.
inline constexpr int kBaseRows = 23;
inline constexpr int kMaxValue = 300;

// Why the grid's commands are off in a folder without a results file.
inline const QString kNoResultsFileReason = QStringLiteral(
    "成績データファイルがないため使えません（「成績データ登録」か「データ取り込み…」で作成されます"
    "）");

inline int lastEditableColumn(Mode mode) {
    return mode == Mode::Score ? kScoreColumnCount - 1 : kContentColumnCount - 1;
}
inline int columnCount(Mode mode) {
    return mode == Mode::Score ? kScoreColumnCount : kContentColumnCount;
}
// The entry a main grid row shows (negative for the header rows).
inline int entryOfMainRow(int row) {
    return row - kMainFixedRows;
}

// A value as the grid shows it: the number followed by one space.
QString valueText(int value);
// The number a cell's text starts with (leading blanks skipped); 0 for a text
// that starts with no number. Values too large for an int are capped, so that
// they fail the range check.
int leadingNumber(const QString& text);
// The range of a typed score or counter.
inline bool valueInRange(int value) {
    return value >= 0 && value <= kMaxValue;
}

// The header texts of the main grid (row 0 or 1) and of the side grid.
QString mainHeaderText(Mode mode, int row, int column);
QString sideHeaderText(int column);

// The counter a content column holds: 4 strikes, 5 spares, 6 open frames,
// 7 splits, 8 pocket, 9 Brooklyn, 10 centre, 11 no head, 12 gutter or foul.
int counterValue(const results::ResultRecord& record, int column);
void setCounterValue(results::ResultRecord& record, int column, int value);

// What the main grid shows in a data cell of an entry; empty for a score
// column past the entry's games.
QString entryCellText(Mode mode, const results::ResultRecord& record, int entry, int column);
// The side grid's cells: the games and the cut average, each with its blank;
// an entry without games shows no average.
QString sideCellText(const results::ResultRecord& record, int column);

// A key typed into the cell of the row being edited.
enum class Key { Digit, Dot, Backspace, Space, Enter, Other };
// The cell's new text after a digit, ".", Backspace or space: a digit
// replaces the text when `replace` (the cell was just entered) and is appended
// otherwise; "." and Backspace take the last character away; a space empties
// the cell.
QString typedText(const QString& text, Key key, QChar digit, bool replace);

// The checks of the date dialog "日付入力": year 1990 to 2099, month 1 to 12,
// day 1 to 31, each read as the number its text starts with. 31 February
// passes.
bool dateAccepted(const QString& year, const QString& month, const QString& day);

// The grid's rows and columns in twips: every row; the fixed columns (number,
// year, month, day); a score and a content column. The designed window shows
// kDesignedScoreColumns score columns beside the fixed ones and the side grid.
inline constexpr int kRowTwips = 240;
inline constexpr std::array<int, kFixedColumns> kFixedColumnTwips = {700, 600, 500, 500};
inline constexpr int kFixedColumnsTwips =
    kFixedColumnTwips[0] + kFixedColumnTwips[1] + kFixedColumnTwips[2] + kFixedColumnTwips[3];
inline constexpr int kScoreColumnTwips = 656;
inline constexpr int kContentColumnTwips = 750;
inline constexpr int kDesignedScoreColumns = 8;

// Layout values of the window, all lengths in twips.
struct LayoutInput {
    int clientWidth = 0;         // the main window's inner width now
    int clientHeight = 0;        // and its inner height now
    int initialClientWidth = 0;  // the inner size at start-up
    int initialClientHeight = 0;
    int mainGridLeft = 0;       // the main grid's left edge
    int sideGridWidth = 0;      // the side grid's width
    int rowHeight = kRowTwips;  // the main grid's row height
};
struct Layout {
    int extraRows = 0;
    int extraScoreColumns = 0;    // at most 22; may be negative
    int extraContentColumns = 0;  // at most 2; may be negative
};
inline constexpr int kMaxExtraScoreColumns = 22;
inline constexpr int kMaxExtraContentColumns = 2;
Layout computeLayout(const LayoutInput& in);

// Following the cursor across the columns of the main grid. Given the cell's
// column, the first visible (non-fixed) column and whether the column right
// of the cell is wholly in view, the new first visible column, or -1 when the
// grid stays where it is.
int followCursorLeftColumn(Mode mode, const Layout& layout, int column, int leftColumn,
                           bool nextColumnVisible);

// The messages of the grid and its editing.
namespace msg {
inline const QString kCaption = QStringLiteral("記録参照編集");
inline const QString kNoEntryHere = QStringLiteral("データの登録されていない領域です。");
inline const QString kClickInsertRow =
    QStringLiteral("編集スイッチをクリックする前に、データを挿入する行をクリックしてください。");
inline const QString kClickDeleteRow =
    QStringLiteral("編集スイッチをクリックする前に、データを削除する行をクリックしてください。");
inline const QString kClickCell =
    QStringLiteral("編集スイッチをクリックする前に、編集するセルをクリックしてください。");
inline const QString kValueErrorTitle = QStringLiteral("数値エラー");
inline const QString kValueError =
    QStringLiteral("入力された数字の値が不適当です。\r\n再入力してください。");
inline const QString kBadDate = QStringLiteral("正しい数値を入力してください");
inline const QString kDateCaption = QStringLiteral("日付入力");
QString confirmInsert(const QString& numberText);
QString confirmDelete(const QString& numberText);
}  // namespace msg

}  // namespace records
