/*
 * Plain functions behind the records grid: the text of each header and data cell, the mapping of
 * content columns to a record's counter fields, the editing of a cell's text by key, the date
 * check and the layout arithmetic. Values are written with a trailing space by valueText and read
 * back by leadingNumber, which stops at that space.
 */
#include "records/RecordsRules.h"

#include <algorithm>
#include <limits>

#include "results/Average.h"

namespace records {

QString valueText(int value) {
    return QString::number(value) + QLatin1Char(' ');
}

// Example: " -12ab" skips the blank, takes the minus and stops at 'a', giving -12; a sign without
// digits, or no digits at all, gives 0. Capping at every step keeps the 64-bit sum from
// overflowing, so "99999999999" gives 2147483647.
int leadingNumber(const QString& text) {
    qsizetype i = 0;
    while (i < text.size() && text.at(i) == QLatin1Char(' ')) ++i;
    bool negative = false;
    if (i < text.size() && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+'))) {
        negative = text.at(i) == QLatin1Char('-');
        ++i;
    }
    constexpr qint64 cap = std::numeric_limits<int>::max();
    qint64 value = 0;
    for (; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) break;
        value = std::min(cap, value * 10 + (c.unicode() - '0'));
    }
    return static_cast<int>(negative ? -value : value);
}

// Row 0 holds the group headers that RecordsTable's spans stretch across, and row 1 names each
// column. Score column 4 is headed No.1 and column 33 No.30. Content columns 4 to 12 index the
// nine counter names.
QString mainHeaderText(Mode mode, int row, int column) {
    if (column == 0) return QStringLiteral("登録No");
    if (column < kFixedColumns) {
        if (row == 0) return QStringLiteral("日付");
        static const QString date[] = {QStringLiteral("年"), QStringLiteral("月"),
                                       QStringLiteral("日")};
        return date[column - 1];
    }
    if (mode == Mode::Score) {
        if (column >= kScoreColumnCount) return {};
        return row == 0 ? QStringLiteral("スコア")
                        : QStringLiteral("No.") + QString::number(column - kFirstValueColumn + 1);
    }
    if (column >= kContentColumnCount) return {};
    if (row == 0)
        return column < 8 ? QStringLiteral("内容(回数)") : QStringLiteral("ヒット位置(回数)");
    static const QString counters[kContentCounters] = {
        QStringLiteral("Strike"), QStringLiteral("Spare"),  QStringLiteral("OpnFrm"),
        QStringLiteral("Split"),  QStringLiteral("Pocket"), QStringLiteral("Brklyn"),
        QStringLiteral("Center"), QStringLiteral("NoHead"), QStringLiteral("G & F")};
    return counters[column - kFirstValueColumn];
}

QString sideHeaderText(int column) {
    return column == 0 ? QStringLiteral("ｹﾞｰﾑ数") : QStringLiteral("Ave");
}

// The column numbers follow the order of the counter names in mainHeaderText; any other column
// reads 0.
int counterValue(const results::ResultRecord& r, int column) {
    switch (column) {
        case 4:
            return r.strikeCount;
        case 5:
            return r.spareCount;
        case 6:
            return r.openFrameCount;
        case 7:
            return r.splitCount;
        case 8:
            return r.pocketCount;
        case 9:
            return r.brooklynCount;
        case 10:
            return r.centerCount;
        case 11:
            return r.noHeadCount;
        case 12:
            return r.gutterFoulCount;
        default:
            return 0;
    }
}

// Any other column leaves the record unchanged.
void setCounterValue(results::ResultRecord& r, int column, int value) {
    switch (column) {
        case 4:
            r.strikeCount = value;
            break;
        case 5:
            r.spareCount = value;
            break;
        case 6:
            r.openFrameCount = value;
            break;
        case 7:
            r.splitCount = static_cast<int16_t>(value);
            break;
        case 8:
            r.pocketCount = value;
            break;
        case 9:
            r.brooklynCount = value;
            break;
        case 10:
            r.centerCount = value;
            break;
        case 11:
            r.noHeadCount = static_cast<int16_t>(value);
            break;
        case 12:
            r.gutterFoulCount = value;
            break;
        default:
            break;
    }
}

// Column 0 shows the one-based entry number. A score cell shows only while its game is below the
// game count clamped to 0..kMaxEntryGames: with a count of 3, columns 4 to 6 show scores and
// column 7 is empty, and a negative count shows none.
QString entryCellText(Mode mode, const results::ResultRecord& r, int entry, int column) {
    switch (column) {
        case 0:
            return valueText(entry + 1);
        case 1:
            return valueText(r.year);
        case 2:
            return valueText(r.month);
        case 3:
            return valueText(r.day);
        default:
            break;
    }
    if (column >= columnCount(mode)) return {};
    if (mode == Mode::Content) return valueText(counterValue(r, column));
    const int game = column - kFirstValueColumn;
    if (game >= std::clamp<int>(r.gameCount, 0, results::kMaxEntryGames)) return {};
    return valueText(r.scores[static_cast<size_t>(game)]);
}

QString sideCellText(const results::ResultRecord& r, int column) {
    if (column == 0) return valueText(r.gameCount);
    const QString average = formatCutAverage(r);
    // An empty average stays empty rather than becoming a lone blank.
    return average.isEmpty() ? average : average + QLatin1Char(' ');
}

// Example: from "12", a digit 3 gives "123", or "3" when replace is set; "." or Backspace gives
// "1" and leaves an empty text empty. Enter and any other key return the text unchanged.
QString typedText(const QString& text, Key key, QChar digit, bool replace) {
    switch (key) {
        case Key::Digit:
            return (replace ? QString() : text) + digit;
        case Key::Dot:
        case Key::Backspace:
            return text.left(std::max<qsizetype>(0, text.size() - 1));
        case Key::Space:
            return {};
        default:
            return text;
    }
}

bool dateAccepted(const QString& year, const QString& month, const QString& day) {
    const int y = leadingNumber(year);
    const int m = leadingNumber(month);
    const int d = leadingNumber(day);
    return y >= 1990 && y <= 2099 && m >= 1 && m <= 12 && d >= 1 && d <= 31;
}

// Example: a client height 480 twips above the start-up height, at row height 240, gives 2 extra
// rows; one 100 below gives 0, because the division cuts towards zero. With width 12000, grid left
// 120 and side grid 1500, the remaining 8080 holds 12 score columns, which is 4 extra. The result
// is capped at 22 but not raised to zero. A row height of 0 or less counts as 1.
Layout computeLayout(const LayoutInput& in) {
    Layout l;
    const int row = std::max(1, in.rowHeight);
    // Whole-number division, cut towards zero.
    l.extraRows = (in.clientHeight - in.initialClientHeight) / row;
    l.extraScoreColumns = std::min(kMaxExtraScoreColumns, (in.clientWidth - in.mainGridLeft -
                                                           kFixedColumnsTwips - in.sideGridWidth) /
                                                                  kScoreColumnTwips -
                                                              kDesignedScoreColumns);
    l.extraContentColumns = std::min(
        kMaxExtraContentColumns, (in.clientWidth - in.initialClientWidth) / kContentColumnTwips);
    return l;
}

// The last editable column always yields a new left column, even when in view: 25 or 6, less the
// extra columns. Otherwise, a cell that is the left column or has its next column in view moves
// nothing. A cell right of the view, for example score column 15 with no extra columns, gives 7. A
// cell left of the view becomes the left column. The result is never below column 4.
int followCursorLeftColumn(Mode mode, const Layout& layout, int column, int leftColumn,
                           bool nextColumnVisible) {
    const bool score = mode == Mode::Score;
    int left = 0;
    if (column == lastEditableColumn(mode)) {
        left = score ? 25 - layout.extraScoreColumns : 6 - layout.extraContentColumns;
    } else if (nextColumnVisible || column == leftColumn) {
        return -1;
    } else if (leftColumn < column) {
        left =
            score ? column - 8 - layout.extraScoreColumns : column - layout.extraContentColumns - 6;
    } else {
        left = column;
    }
    return std::max(left, kFirstValueColumn);
}

namespace msg {
QString confirmInsert(const QString& numberText) {
    return QStringLiteral("登録No.") + numberText + QStringLiteral("にデータを挿入します。");
}
QString confirmDelete(const QString& numberText) {
    return QStringLiteral("登録No.") + numberText + QStringLiteral("のデータを削除します。");
}
}  // namespace msg

}  // namespace records
