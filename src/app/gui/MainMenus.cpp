/*
 * Builds the main menu bar with two helpers that give each menu and item an object name, so that
 * other code can later find any action by name through menuAction. Menus can be created disabled
 * through their own menu action, which greys out the whole title in the bar. The version and end
 * entries are plain actions on the bar itself.
 */
#include "app/gui/MainMenus.h"

#include <QMenu>
#include <QMenuBar>

namespace app {

namespace {

// The menu object and its menu action carry the same name; enabling the action enables or disables
// the menu's title in the bar along with everything under it.
QMenu* addMenu(QMenuBar* bar, const char16_t* title, const char* name, bool enabled = true) {
    QMenu* menu = bar->addMenu(QString::fromUtf16(title));
    menu->setObjectName(QString::fromLatin1(name));
    menu->menuAction()->setObjectName(QString::fromLatin1(name));
    menu->menuAction()->setEnabled(enabled);
    return menu;
}

// Each item is an action with the given name and enabled state; the caller gets it back but need
// not keep it, since the menu owns it.
QAction* addItem(QMenu* menu, const char16_t* title, const char* name, bool enabled = true) {
    QAction* a = menu->addAction(QString::fromUtf16(title));
    a->setObjectName(QString::fromLatin1(name));
    a->setEnabled(enabled);
    return a;
}

}  // namespace

void buildMainMenus(QMenuBar* bar) {
    QMenu* screen = addMenu(bar, u"表示画面(&S)", "Menu_Screen");
    addItem(screen, u"スコアシート作成(&S)", "Menu_Screen_Score");
    addItem(screen, u"成績/分析グラフ(&G)", "Menu_Graph");
    addItem(screen, u"ピン残り分析(&L)", "Menu_Leaves");
    addItem(screen, u"登録データ確認/編集(&D)", "Menu_Screen_Data");

    QMenu* change = addMenu(bar, u"切替(&C)", "ChangeMnu", false);
    addItem(change, u"次ゲーム (&N)", "NextGame");
    addItem(change, u"前ゲーム (&B)", "BeforeGame");
    addItem(change, u"プレビュー(&P)", "Preview_Change");

    QMenu* page = addMenu(bar, u"ページ(&P)", "Page_Change", false);
    addItem(page, u"次ページ(&N)", "Next_Page");
    addItem(page, u"前ページ(&B)", "Before_Page");
    addItem(page, u"入力画面に戻る(&R)", "End_Preview");

    QMenu* work = addMenu(bar, u"作業(&W)", "Work_Mnu", false);
    addItem(work, u"ファイル(&F)", "File_Mnu");
    addItem(work, u"印刷(&P)", "Print_Mnu");
    addItem(work, u"クリップボードにコピー(&C)", "Clip_Cpy", false);
    addItem(work, u"シートクリア(&I)", "SheetClear");
    addItem(work, u"High/Low Game表示(&H)", "HL_Game_Dsp");
    work->addSeparator();
    addItem(work, u"データ取り込み…", "Import_Mnu");
    addItem(work, u"データ書き出し…", "Export_Mnu");

    QMenu* restore = addMenu(bar, u"ファイル復元(&F)", "C_File");
    addItem(restore, u"データファイル復元(&F)", "BackupFile");
    addItem(restore, u"以前の状態に戻す…", "History_Mnu");

    QMenu* env = addMenu(bar, u"環境設定(&E)", "Menu_Env");
    addItem(env, u"プリンタ設定(&P)", "Set_Print");
    addItem(env, u"環境設定(&E)", "Env_Frm");

    // These two are actions placed straight on the bar with no menu under them, so choosing them
    // triggers them at once.
    QAction* ver = bar->addAction(QStringLiteral("Ver情報(&V)"));
    ver->setObjectName(QStringLiteral("Menu_Ver"));
    QAction* end = bar->addAction(QStringLiteral("終了(&X)"));
    end->setObjectName(QStringLiteral("Menu_End"));
}

// findChild searches all the bar's descendants, so items inside menus are found as well. Only
// QAction objects match, so a QMenu that shares its name with its own action is never returned in
// its place.
QAction* menuAction(const QMenuBar* bar, const QString& name) {
    return bar->findChild<QAction*>(name);
}

}  // namespace app
