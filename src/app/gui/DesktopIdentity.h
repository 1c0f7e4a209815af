#pragma once

#include <QIcon>

namespace app {

// How the application shows itself on the desktop: the name of its desktop
// entry (which is also the id of its AppStream component and the name of its
// icon in the icon theme) and the icon of its windows.
namespace desktop {

// The icon compiled into the program, in every PNG size the theme gets; each
// size is read when first shown.
QIcon builtInIcon();

// Names the desktop entry (the windows' app id on Wayland, the link between
// the windows and the menu entry) and sets the windows' icon: the installed
// one from the icon theme, else the built-in one. Call before the first
// window is shown.
void identifyApplication();

}  // namespace desktop

}  // namespace app
