/*
 * Keeps one table row per StateItem, giving the item's object name, whether it is a toolbar
 * control, and its state for each of eight screen kinds. row() picks the row by the enum value and
 * column() picks the screen's place in the row. loadColumn turns one column into the settings a
 * screen's load applies, leaving out Unchanged. noScreenColumn starts from the Splash column and
 * adds the three screen menus, while leavingPreview is a fixed list kept apart from the table.
 * followingTooltip chooses a hover text from the control and the screen kind.
 */
#include "app/MenuState.h"

#include <array>

namespace app {

namespace {

// Short aliases keep each row of the table on one line.
constexpr ItemState kU = ItemState::Unchanged;
constexpr ItemState kOn = ItemState::On;
constexpr ItemState kOff = ItemState::Off;

// Columns: Splash, Sheet, Preview, Records, MovingAverage, Analysis1, Analysis2,
// Leaves.
struct Row {
    StateItem item;
    const char* name;
    bool toolbar;
    // The states are indexed by column(); for example, Preview is index 2.
    std::array<ItemState, 8> states;
};

// The rows must stay in StateItem order, because row() indexes this array by the enum value. The
// static_assert checks only the count, not the order.
constexpr Row kRows[] = {
    {StateItem::ChangeMnu, "ChangeMnu", false, {kU, kOn, kOff, kOff, kOff, kOff, kOff, kOff}},
    {StateItem::Page_Change, "Page_Change", false, {kU, kOff, kOn, kOff, kOff, kOff, kOff, kOff}},
    {StateItem::Work_Mnu, "Work_Mnu", false, {kU, kOn, kOn, kOn, kOn, kOn, kOn, kOn}},
    {StateItem::Print_Mnu, "Print_Mnu", false, {kU, kOn, kOn, kOff, kOn, kOn, kOn, kOn}},
    {StateItem::Clip_Cpy, "Clip_Cpy", false, {kU, kOff, kOn, kOff, kOn, kOn, kOn, kOn}},
    {StateItem::SheetClear, "SheetClear", false, {kU, kOn, kOff, kOff, kOff, kOff, kOff, kOff}},
    {StateItem::HL_Game_Dsp, "HL_Game_Dsp", false, {kU, kOff, kU, kOff, kOn, kOn, kOn, kOff}},
    {StateItem::Preview_Change,
     "Preview_Change",
     false,
     {kU, kOn, kOff, kOff, kOn, kOn, kOn, kOff}},
    {StateItem::Command4, "Command4", true, {kU, kOn, kOff, kOff, kOff, kOff, kOff, kOff}},
    {StateItem::File, "File", true, {kOff, kOn, kOn, kOn, kOn, kOn, kOn, kOn}},
    {StateItem::PrintOut, "PrintOut", true, {kOff, kOn, kOn, kOff, kOn, kOn, kOn, kOn}},
    {StateItem::PicClip, "PicClip", true, {kOff, kOff, kOn, kOff, kOn, kOn, kOn, kOn}},
    {StateItem::Before, "Before", true, {kOff, kOn, kOn, kOff, kOff, kOff, kOff, kOff}},
    {StateItem::NextC, "NextC", true, {kOff, kOn, kOn, kOff, kOff, kOff, kOff, kOff}},
    {StateItem::EndView, "EndView", true, {kOff, kOff, kOn, kOff, kOff, kOff, kOff, kOff}},
    {StateItem::Image1, "Image1", true, {kOff, kOff, kU, kOff, kOn, kOff, kOff, kOff}},
    {StateItem::Image2, "Image2", true, {kOff, kOn, kOff, kOff, kOff, kOff, kOff, kOff}},
};
// Adding an enum value without a row, or a row without a value, fails to compile here.
static_assert(std::size(kRows) == kStateItemCount);

// Returning from the preview to the sheet underneath.
constexpr std::pair<StateItem, bool> kLeavingPreview[] = {
    {StateItem::ChangeMnu, true},  {StateItem::Page_Change, false},
    {StateItem::Clip_Cpy, false},  {StateItem::Preview_Change, true},
    {StateItem::SheetClear, true}, {StateItem::Command4, true},
    {StateItem::PicClip, false},   {StateItem::Before, true},
    {StateItem::NextC, true},      {StateItem::EndView, false},
    {StateItem::Image2, true},
};

// There is no bounds check; the result is correct only while the table order matches the enum.
const Row& row(StateItem item) {
    return kRows[static_cast<int>(item)];
}

// Maps a screen kind to its index in Row::states, in the order the table's column comment gives.
int column(base::ScreenKind kind) {
    switch (kind) {
        case base::ScreenKind::Splash:
            return 0;
        case base::ScreenKind::Sheet:
            return 1;
        case base::ScreenKind::Preview:
            return 2;
        case base::ScreenKind::Records:
            return 3;
        case base::ScreenKind::MovingAverage:
            return 4;
        case base::ScreenKind::Analysis1:
            return 5;
        case base::ScreenKind::Analysis2:
            return 6;
        case base::ScreenKind::Leaves:
            return 7;
        case base::ScreenKind::None:
            break;
    }
    // None, and any value not listed above, gives -1. stateOnLoad then answers Unchanged.
    return -1;
}

}  // namespace

namespace menustate {

std::vector<StateItem> allItems() {
    std::vector<StateItem> items;
    for (const Row& r : kRows) items.push_back(r.item);
    return items;
}

QString objectName(StateItem item) {
    return QString::fromLatin1(row(item).name);
}

bool isToolbarControl(StateItem item) {
    return row(item).toolbar;
}

ItemState stateOnLoad(base::ScreenKind kind, StateItem item) {
    const int c = column(kind);
    // For example, Preview with Image1 gives column 2, which holds kU, so loadColumn leaves Image1
    // out for the preview.
    return c < 0 ? ItemState::Unchanged : row(item).states[static_cast<size_t>(c)];
}

std::vector<std::pair<StateItem, bool>> loadColumn(base::ScreenKind kind) {
    std::vector<std::pair<StateItem, bool>> items;
    for (const Row& r : kRows) {
        const ItemState s = stateOnLoad(kind, r.item);
        // The bool is true for On and false for Off.
        if (s != ItemState::Unchanged) items.emplace_back(r.item, s == ItemState::On);
    }
    return items;
}

std::vector<std::pair<StateItem, bool>> noScreenColumn() {
    // In the Splash column every menu row is Unchanged and every toolbar row is Off. This gives
    // nine disabled toolbar controls, and the loop below adds the three menus, making twelve
    // pairs.
    std::vector<std::pair<StateItem, bool>> items = loadColumn(base::ScreenKind::Splash);
    for (const StateItem menu : {StateItem::ChangeMnu, StateItem::Page_Change, StateItem::Work_Mnu})
        items.emplace_back(menu, false);
    return items;
}

std::vector<std::pair<StateItem, bool>> leavingPreview() {
    // Copies the eleven fixed pairs; they are not derived from the table, so a change to the table
    // does not reach them.
    return {std::begin(kLeavingPreview), std::end(kLeavingPreview)};
}

QString followingTooltip(StateItem control, base::ScreenKind kind) {
    // Computed once, because File tests it beside Preview.
    const bool graph = isGraphScreen(kind);
    switch (control) {
        case StateItem::Before:
            // Before and NextC have texts only for Preview and Sheet; any other kind falls through
            // to the null text.
            if (kind == base::ScreenKind::Preview) return QStringLiteral("前のページを表示します");
            if (kind == base::ScreenKind::Sheet)
                return QStringLiteral("前ゲームのデータ入力画面に切替えます");
            break;
        case StateItem::NextC:
            if (kind == base::ScreenKind::Preview) return QStringLiteral("次のページを表示します");
            if (kind == base::ScreenKind::Sheet)
                return QStringLiteral("次ゲームまたは新規ゲームのデータ入力画面に切替えます");
            break;
        case StateItem::File:
            // For File, the preview or a graph screen is tested first, then Sheet, then Records.
            if (kind == base::ScreenKind::Preview || graph)
                return QStringLiteral("画面をビットマップで保存します");
            if (kind == base::ScreenKind::Sheet)
                return QStringLiteral(
                    "データファイルへの登録、スコアシートデータの保存/再表示を行います");
            if (kind == base::ScreenKind::Records)
                return QStringLiteral("編集結果をデータファイルへ登録します");
            break;
        default:
            break;
    }
    // Any other control, or a kind without a text, gives a null QString.
    return {};
}

}  // namespace menustate

}  // namespace app
