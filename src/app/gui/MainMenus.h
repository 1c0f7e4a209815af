#pragma once

#include <QString>

class QAction;
class QMenuBar;

namespace app {

// Builds the main window's menu bar. Every menu and item is a QAction named
// after its control (a menu's own action carries the menu's name, e.g.
// "ChangeMnu"); the menus "切替(&C)", "ページ(&P)" and "作業(&W)" and the item
// "クリップボードにコピー(&C)" start disabled.
void buildMainMenus(QMenuBar* bar);

// The menu or item action of the given name in the menu bar; null if none.
QAction* menuAction(const QMenuBar* bar, const QString& name);

}  // namespace app
