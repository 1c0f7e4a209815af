#pragma once

// The kind of each child window of the main window; every command of the main
// window dispatches on the kind of the active child.
enum class ScreenKind {
    None,
    Sheet,
    Preview,
    Records,
    MovingAverage,
    Analysis1,
    Analysis2,
    Splash
};

// The property a child window's widget carries its kind in.
inline constexpr char kScreenKindProperty[] = "screenKind";
