#pragma once

#include <QString>
#include <utility>
#include <vector>

#include "base/ScreenKind.h"

namespace app {

// The menu items and toolbar controls whose state follows the screen that was
// loaded last. Every other item of the main window keeps its state for the
// whole run.
enum class StateItem {
    ChangeMnu,       // "切替(&C)"
    Page_Change,     // "ページ(&P)"
    Work_Mnu,        // "作業(&W)"
    Print_Mnu,       // "印刷(&P)"
    Clip_Cpy,        // "クリップボードにコピー(&C)"
    SheetClear,      // "シートクリア(&I)"
    HL_Game_Dsp,     // "High/Low Game表示(&H)"
    Preview_Change,  // "プレビュー(&P)"
    Command4,        // preview button
    File,
    PrintOut,
    PicClip,
    Before,
    NextC,
    EndView,
    Image1,  // high/low record
    Image2,  // clear input
};
inline constexpr int kStateItemCount = static_cast<int>(StateItem::Image2) + 1;

// On: enabled (a toolbar control is shown and enabled). Off: disabled (a
// toolbar control is hidden and disabled). Unchanged: left as it is.
enum class ItemState { Unchanged, On, Off };

namespace menustate {

// Every item, in table order.
std::vector<StateItem> allItems();

// The widget or action name of an item.
QString objectName(StateItem item);

// True for the controls of the toolbar strip, false for menus and menu items.
bool isToolbarControl(StateItem item);

// The state a screen's load gives an item; Unchanged for ScreenKind::None.
ItemState stateOnLoad(base::ScreenKind kind, StateItem item);

// The items a screen's load sets, with their states (Unchanged ones left out).
std::vector<std::pair<StateItem, bool>> loadColumn(base::ScreenKind kind);

// The items set when no screen with commands is in front (the splash, or
// nothing): the toolbar as the splash loads it and the three screen menus
// "切替(&C)", "ページ(&P)" and "作業(&W)" disabled, as at start-up.
std::vector<std::pair<StateItem, bool>> noScreenColumn();

// The items set when the preview is left for the sheet underneath.
std::vector<std::pair<StateItem, bool>> leavingPreview();

// The tooltip `Before`, `NextC` or `File` takes when the mouse comes over it
// while a screen of the given kind is active; a null text leaves it unchanged.
QString followingTooltip(StateItem control, base::ScreenKind kind);

}  // namespace menustate

}  // namespace app
