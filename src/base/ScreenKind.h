#pragma once

namespace base {

// The kind of each child window of the main window; every command of the main
// window dispatches on the kind of the active child, which the child's screen
// gives (ui/gui/Screen.h).
enum class ScreenKind {
    None,
    Sheet,
    Preview,
    Records,
    MovingAverage,
    Analysis1,
    Analysis2,
    Leaves,
    Splash
};

// The graph screens: the moving average, the two analyses and the leave
// analysis "ピン残り分析" (whose page holds a chart); each keeps its drawing as
// a picture, which the file command saves and the clipboard takes.
constexpr bool isGraphScreen(ScreenKind kind) {
    return kind == ScreenKind::MovingAverage || kind == ScreenKind::Analysis1 ||
           kind == ScreenKind::Analysis2 || kind == ScreenKind::Leaves;
}

}  // namespace base
