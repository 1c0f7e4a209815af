/*
 * Table-driven checks of the main window's pure rules, with no window built: the state each menu
 * item and toolbar control takes when a screen loads, the tooltips that follow the screen in
 * front, the quit and close questions for each kind of pending work, the preview's last-game
 * question, the centred placement of a screen and the unexpected-error text. Each `_data` slot
 * adds rows that the slot of the same name reads back through QFETCH or QTEST, so a new case is
 * one more `newRow` line.
 */
#include <QtTest>

#include "app/MainWindowRules.h"
#include "app/MenuState.h"
#include "base/Placement.h"

// The enums must be declared as metatypes before `QTest::addColumn` can carry them in data rows.
Q_DECLARE_METATYPE(base::ScreenKind)
Q_DECLARE_METATYPE(app::StateItem)
Q_DECLARE_METATYPE(app::ItemState)

class MainRulesTest : public QObject {
    Q_OBJECT
  private slots:
    void loadState_data();
    void loadState();
    void splash_leavesMenusAndHidesPictures();
    void preview_keepsSheetValuesOfItsUnchangedItems();
    void leavingPreview_givesSheetValues();
    void followingTooltip_data();
    void followingTooltip();
    void quitAndCloseQuestions_data();
    void quitAndCloseQuestions();
    void previewQuestion_showsGameWithLeadingBlank();
    void sheetPlacement_data();
    void sheetPlacement();
    void unexpectedError_text();
};

// One sample per screen kind rather than the whole table; the last row shows that with no screen
// (`ScreenKind::None`) an item is left as it was.
void MainRulesTest::loadState_data() {
    QTest::addColumn<base::ScreenKind>("kind");
    QTest::addColumn<app::StateItem>("item");
    QTest::addColumn<app::ItemState>("state");
    using K = base::ScreenKind;
    using I = app::StateItem;
    const app::ItemState on = app::ItemState::On, off = app::ItemState::Off,
                         same = app::ItemState::Unchanged;
    QTest::newRow("sheet change on") << K::Sheet << I::ChangeMnu << on;
    QTest::newRow("sheet clip off") << K::Sheet << I::Clip_Cpy << off;
    QTest::newRow("sheet high/low menu off") << K::Sheet << I::HL_Game_Dsp << off;
    QTest::newRow("preview page on") << K::Preview << I::Page_Change << on;
    QTest::newRow("preview EndView on") << K::Preview << I::EndView << on;
    QTest::newRow("preview Image1 unchanged") << K::Preview << I::Image1 << same;
    QTest::newRow("records print off") << K::Records << I::Print_Mnu << off;
    QTest::newRow("records File on") << K::Records << I::File << on;
    QTest::newRow("records work on") << K::Records << I::Work_Mnu << on;
    QTest::newRow("moving average Image1 on") << K::MovingAverage << I::Image1 << on;
    QTest::newRow("analysis1 Image1 off") << K::Analysis1 << I::Image1 << off;
    QTest::newRow("analysis2 high/low menu on") << K::Analysis2 << I::HL_Game_Dsp << on;
    QTest::newRow("analysis1 preview menu on") << K::Analysis1 << I::Preview_Change << on;
    QTest::newRow("graph Before off") << K::MovingAverage << I::Before << off;
    QTest::newRow("no screen unchanged") << K::None << I::File << same;
}

void MainRulesTest::loadState() {
    QFETCH(base::ScreenKind, kind);
    QFETCH(app::StateItem, item);
    QFETCH(app::ItemState, state);
    QCOMPARE(app::menustate::stateOnLoad(kind, item), state);
}

// The splash is checked item by item over `allItems()`: every toolbar control but Command4 is
// switched off, and everything else, Command4 included, stays Unchanged.
void MainRulesTest::splash_leavesMenusAndHidesPictures() {
    for (app::StateItem item : app::menustate::allItems()) {
        const app::ItemState s = app::menustate::stateOnLoad(base::ScreenKind::Splash, item);
        const bool picture =
            app::menustate::isToolbarControl(item) && item != app::StateItem::Command4;
        QCOMPARE(s, picture ? app::ItemState::Off : app::ItemState::Unchanged);
    }
}

// Only two items are left alone when the preview loads; a change to the preview's column that adds
// or removes an Unchanged entry moves this count.
void MainRulesTest::preview_keepsSheetValuesOfItsUnchangedItems() {
    int unchanged = 0;
    for (app::StateItem item : app::menustate::allItems()) {
        if (app::menustate::stateOnLoad(base::ScreenKind::Preview, item) ==
            app::ItemState::Unchanged)
            ++unchanged;
    }
    QCOMPARE(unchanged, 2);  // "High/Low Game表示(&H)" and Image1
}

// Each of the eleven pairs `leavingPreview()` gives must equal what loading the sheet sets, so
// none of those items may be Unchanged on the sheet, since Unchanged matches neither On nor Off
// here.
void MainRulesTest::leavingPreview_givesSheetValues() {
    const auto items = app::menustate::leavingPreview();
    QCOMPARE(int(items.size()), 11);
    for (const auto& [item, on] : items) {
        QCOMPARE(app::menustate::stateOnLoad(base::ScreenKind::Sheet, item),
                 on ? app::ItemState::On : app::ItemState::Off);
    }
}

// A null `QString()` row means no tooltip follows for that control on that screen; `File` shows
// the same text on a graph and on the preview.
void MainRulesTest::followingTooltip_data() {
    QTest::addColumn<app::StateItem>("control");
    QTest::addColumn<base::ScreenKind>("kind");
    QTest::addColumn<QString>("tooltip");
    using K = base::ScreenKind;
    using I = app::StateItem;
    QTest::newRow("Before preview") << I::Before << K::Preview << "前のページを表示します";
    QTest::newRow("Before sheet") << I::Before << K::Sheet
                                  << "前ゲームのデータ入力画面に切替えます";
    QTest::newRow("Before records") << I::Before << K::Records << QString();
    QTest::newRow("NextC sheet") << I::NextC << K::Sheet
                                 << "次ゲームまたは新規ゲームのデータ入力画面に切替えます";
    QTest::newRow("NextC graph") << I::NextC << K::Analysis2 << QString();
    QTest::newRow("File sheet")
        << I::File << K::Sheet
        << "データファイルへの登録、スコアシートデータの保存/再表示を行います";
    QTest::newRow("File records") << I::File << K::Records
                                  << "編集結果をデータファイルへ登録します";
    QTest::newRow("File graph") << I::File << K::MovingAverage << "画面をビットマップで保存します";
    QTest::newRow("File preview") << I::File << K::Preview << "画面をビットマップで保存します";
}

void MainRulesTest::followingTooltip() {
    QFETCH(app::StateItem, control);
    QFETCH(base::ScreenKind, kind);
    QFETCH(QString, tooltip);
    const QString tip = app::menustate::followingTooltip(control, kind);
    QCOMPARE(tip, tooltip);
    // QCOMPARE treats a null and an empty QString as equal, so this line is what tells "no
    // tooltip" from an empty one.
    QCOMPARE(tip.isNull(), tooltip.isNull());
}

// `pending` goes in as an int and is cast to `base::PendingChanges`: 0 nothing pending, 1 the
// sheet's entries, 2 the grid's edits, as the row names say; a null text means no question at all.
void MainRulesTest::quitAndCloseQuestions_data() {
    QTest::addColumn<int>("pending");
    QTest::addColumn<QString>("quitText");
    QTest::addColumn<QString>("closeText");
    QTest::newRow("nothing pending") << 0 << QString() << QString();
    QTest::newRow("sheet")
        << 1 << "入力されたデータの登録が行われていません。\n終了しますか？"
        << "入力されたデータの登録が行われていません。\n登録してから終了しますか？";
    QTest::newRow("grid") << 2 << "編集したデータの登録が行われていません。\n終了しますか？"
                          << "編集したデータの登録が行われていません。\n登録してから終了しますか？";
}

void MainRulesTest::quitAndCloseQuestions() {
    QFETCH(int, pending);
    QFETCH(QString, quitText);
    QFETCH(QString, closeText);
    // The quit question is OK/Cancel, the close question Yes/No/Cancel with Cancel as default;
    // both mention the same kind of work.
    const auto quit = app::mainrules::quitQuestion(static_cast<base::PendingChanges>(pending));
    const auto close = app::mainrules::closeQuestion(static_cast<base::PendingChanges>(pending));
    QCOMPARE(quit.has_value(), !quitText.isNull());
    QCOMPARE(close.has_value(), !closeText.isNull());
    // With nothing pending both optionals are empty and the rest is skipped; when one is present
    // the other is dereferenced too, relying on the `has_value` checks above having passed.
    if (!quit) return;
    QCOMPARE(quit->text, quitText);
    QCOMPARE(quit->buttons, ui::Buttons::OkCancel);
    QCOMPARE(quit->icon, ui::Icon::Warning);
    QCOMPARE(close->text, closeText);
    QCOMPARE(close->buttons, ui::Buttons::YesNoCancel);
    QCOMPARE(close->icon, ui::Icon::Warning);
    QCOMPARE(close->defaultButton, std::optional(ui::Answer::Cancel));
}

// The game number follows a space with no padding, and the lines are joined with `\r\n`, not `\n`.
void MainRulesTest::previewQuestion_showsGameWithLeadingBlank() {
    const auto q = app::mainrules::previewLastGameQuestion(3);
    QCOMPARE(q.text, QStringLiteral("スコアシートの最後のゲーム番号は 3ですか？　\r\n"
                                    "もし違う場合は最後のゲームを表示した状態にしてください。\r\n"
                                    "このままプレビュー画面に切替えますか　？"));
    QCOMPARE(q.buttons, ui::Buttons::OkCancel);
    QCOMPARE(q.icon, ui::Icon::None);
}

// Worked row: with factor 1.02 the 10000-twip width becomes 10200, and left is (20000 − 10200) / 2
// = 4900; with 1.01 it is 10100 and (20000 − 10100) / 2 = 4950. Height is 6600 in every row, and
// on a 9000-wide screen, narrower than the window, left and top are both 0.
void MainRulesTest::sheetPlacement_data() {
    QTest::addColumn<double>("factor");
    QTest::addColumn<int>("screenW");
    QTest::addColumn<int>("screenH");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    // Initial client area 10000 x 6000 twips.
    QTest::newRow("sheet, large screen") << 1.02 << 20000 << 12000 << 4900 << 1900 << 10200 << 6600;
    QTest::newRow("graph, large screen") << 1.01 << 20000 << 12000 << 4950 << 1900 << 10100 << 6600;
    QTest::newRow("small screen") << 1.02 << 9000 << 8000 << 0 << 0 << 10200 << 6600;
}

// QTEST compares each field with the row's column of that name, so only the inputs need QFETCH.
void MainRulesTest::sheetPlacement() {
    QFETCH(double, factor);
    QFETCH(int, screenW);
    QFETCH(int, screenH);
    const auto r = base::placement::centredScreenPlacement(factor, 10000, 6000, screenW, screenH);
    QTEST(r.left, "left");
    QTEST(r.top, "top");
    QTEST(r.width, "width");
    QTEST(r.height, "height");
}

// The code follows the fixed text after a space; a second argument, when given, is appended after
// one more space.
void MainRulesTest::unexpectedError_text() {
    QCOMPARE(app::mainrules::unexpectedErrorText(5),
             QStringLiteral("予期しないエラーです Err = 5"));
    QCOMPARE(app::mainrules::unexpectedErrorText(5, QStringLiteral("x")),
             QStringLiteral("予期しないエラーです Err = 5 x"));
}

QTEST_GUILESS_MAIN(MainRulesTest)
#include "tst_mainrules.moc"
