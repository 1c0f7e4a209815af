/*
 * Drives the score-sheet window through Qt Test and checks what it shows and what it stores. Each
 * test function gets a fresh window from SheetWindowFixture's setUpSheet, which also provides
 * window_, state_, the scripted dialogs_ and dir_. Input reaches the window as a user's would:
 * double-clicks on mark buttons, mark drops on cells, clicks on header labels, or direct calls to
 * ShowNextGame, ShowPreviousGame, Sheet_Clear and fileCommand. Answers to input prompts, message
 * boxes and file choosers are queued in dialogs_ before the action that asks for them, and are
 * consumed in that order. Checks read label texts by object name, state_->sheet fields, the
 * recorded questions, and pixels of the pin-box bitmaps.
 */
#include <QDialog>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "ModalWatch.h"
#include "ScriptedDialogs.h"
#include "SheetDriving.h"
#include "SheetWindowFixture.h"
#include "app/AppState.h"
#include "app/SettingsStore.h"
#include "base/Twips.h"
#include "sheet/PinBox.h"
#include "sheet/gui/PinBoxWidget.h"
#include "sheet/gui/PinBoxes.h"
#include "sheet/gui/PinStateDialog.h"
#include "sheet/gui/SheetFileCommands.h"
#include "sheet/gui/SheetLabels.h"
#include "sheet/gui/SheetWindow.h"
#include "ui/Fonts.h"

namespace {

// The pins of each ball of a glyph sequence, read the way a bowler reads it.
std::vector<int> rolls(const QString& glyphs) {
    // Builds the pin count of every ball in order, so that finalScore can score the same glyphs
    // the test enters. A 'k' takes the pins the previous ball left, so "7k" gives 7 and 3.
    std::vector<int> r;
    for (const QChar g : glyphs) {
        if (g == u'l') {
            // 'l' is a strike and always counts 10.
            r.push_back(10);
        } else if (g == u'k') {
            r.push_back(10 - r.back());
        } else if (g >= u'1' && g <= u'9') {
            // '1' to '9' count as their digit.
            r.push_back(g.unicode() - u'0');
        } else if (g >= u'd' && g <= u'h') {
            // 'd' to 'h' count 4 to 8, so "d5" gives 4 then 5.
            r.push_back(g.unicode() - u'd' + 4);
        } else {
            // Every other glyph ('-', 'G', 'F' and the like) counts no pins.
            r.push_back(0);
        }
    }
    return r;
}

// Ten-pin scoring from the list of balls, frame by frame.
int finalScore(const std::vector<int>& r) {
    // The glyphs must describe a complete game, because a strike or spare reads one or two balls
    // ahead of i. For "9-9-9-9-9-9-9-9-l7kl" the balls are 9,0 eight times, then 10,7,3,10. That
    // gives 72 for frames 1 to 8, 10+7+3=20 for frame 9, and 10+10=20 for the tenth-frame spare,
    // so the total is 112.
    int total = 0;
    size_t i = 0;
    for (int frame = 0; frame < 10; ++frame) {
        if (r[i] == 10) {
            total += 10 + r[i + 1] + r[i + 2];
            // A strike uses one ball, so the next frame starts at the very next ball. The two
            // bonus balls are only read here, never used up.
            i += 1;
        } else if (r[i] + r[i + 1] == 10) {
            total += 10 + r[i + 2];
            // A spare's bonus ball at i+2 also starts the next frame. In the tenth frame it is the
            // fill ball, and the loop ends before it would be read as a frame.
            i += 2;
        } else {
            total += r[i] + r[i + 1];
            i += 2;
        }
    }
    return total;
}

}  // namespace

// SheetWindowFixture is inherited privately. Its members (window_, state_, dialogs_, dir_,
// setUpSheet, tearDownSheet, open) are reached only from within this class.
class SheetWindowTest : public QObject, SheetWindowFixture {
    Q_OBJECT
  private slots:
    // Qt Test calls init before each test function and each data row, so every case starts from a
    // new window.
    void init();
    void cleanup();

    void load_showsTodayCenterAndEmptyGameOne();
    void controls_textsTooltipsFontsAndSizes();
    void games_data();
    void games();
    void series_addsGames();
    void entry_data();
    void entry();
    void drop_correctsEntryRowOnly();
    void pinBoxes_followEntryAndNavigation();
    void press_showsButtonPressedUntilRelease();
    void next_movesEntryRowUp();
    void next_onLastGameDoesNothing();
    void previous_twiceFromGameThree_showsEmptySlot();
    void previous_onGameOne_changesNothing();
    void clear_emptiesGamesUpToCurrent();
    void reopen_showsTheSameGames();
    void reopen_keepsTheRemarksOfAnEmptySheet();
    void year_asksAgainUntilAccepted();
    void monthAndDay_askAgain();
    void center_takesAnyAnswer();
    void center_tooLong_isElidedAndWholeInTooltip();
    void headerLabels_takeClicksOverTheirWholeLabel();
    void dateUnits_takeTheClickOfTheirNumber_data();
    void dateUnits_takeTheClickOfTheirNumber();
    void pinDialog_closes_data();
    void pinDialog_closes();
    void pinDialog_neverCoversItsBox();
    void center_opensWithTheNameAsShown_data();
    void center_opensWithTheNameAsShown();
    void redisplay_overUnregisteredGames_defaultsToCancel();
    void redisplay_resultsFile_saysItIsNoSheet();

  private:
    // A missing label stops the whole run with qFatal instead of failing one check, because every
    // caller goes on to use the text.
    QString text(const QString& name) const {
        auto* label = window_->findChild<QLabel*>(name);
        if (!label) qFatal("no label %s", qPrintable(name));
        return label->text();
    }
    // Each glyph is a double-click on the button that markButtonName maps it to. A missing button
    // fails the current test and returns from enter, so the glyphs after it are not entered.
    void enter(const QString& glyphs) {
        for (const QChar g : glyphs) {
            // Buttons are looked up again for each glyph, so the same mark may repeat in the
            // sequence.
            auto* button = window_->findChild<QLabel*>(markButtonName(g));
            QVERIFY2(button, qPrintable(markButtonName(g)));
            QTest::mouseDClick(button, Qt::LeftButton);
        }
    }
    // Delivers a mark as a drag does; false when the cell refuses the drag.
    bool drop(const QString& cell, const QString& glyph) {
        auto* target = window_->findChild<QLabel*>(cell);
        if (!target) qFatal("no cell %s", qPrintable(cell));
        // Returns dropMark's answer. A refused drop leaves the cell's text as it was.
        return dropMark(target, glyph);
    }
    // Blank-separated actions: a glyph alone is a double-click on its button,
    // "Cell=g" drops g on the cell named Cell ("_" the clear button's blank).
    void act(const QString& actions) {
        // Blanks between actions are only separators. SkipEmptyParts lets the table rows end with
        // a trailing blank, as the "nine" prefix in entry_data does.
        for (const QString& a : actions.split(u' ', Qt::SkipEmptyParts)) {
            const qsizetype eq = a.indexOf(u'=');
            if (eq < 0) {
                enter(a);
                continue;
            }
            const QString mark = a.mid(eq + 1);
            // Every drop written in an action must be accepted, otherwise the test fails at once.
            // Refusals are checked through the cells' texts in the expected list instead.
            QVERIFY(drop(a.left(eq), mark == u"_" ? QStringLiteral(" ") : mark));
        }
    }
    void click(const QString& name) {
        auto* label = window_->findChild<QLabel*>(name);
        QVERIFY(label);
        QTest::mouseClick(label, Qt::LeftButton);
    }
    // Runs the sheet's file command, choosing the option in its dialog.
    void fileCommand(int option) {
        // The watch is set up before the command runs, so the handler is in place when the "File"
        // dialog comes up. It acts on one dialog only.
        ModalWatch modals;
        modals.once(QStringLiteral("File"),
                    [option](QDialog* dialog) { chooseFileOption(dialog, option); });
        window_->fileCommand();
    }
};

void SheetWindowTest::init() {
    setUpSheet();
}

void SheetWindowTest::cleanup() {
    tearDownSheet();
}

void SheetWindowTest::load_showsTodayCenterAndEmptyGameOne() {
    // The window opens on today's date as seen by the fixture, with the settings' centre and an
    // empty game 1. The year, month and day are right-aligned with a leading blank.
    QCOMPARE(window_->windowTitle(), QStringLiteral("スコアシート作成"));
    QCOMPARE(text("Label8"), QStringLiteral(" 2024"));
    QCOMPARE(text("Label87"), QStringLiteral(" 5"));
    QCOMPARE(text("Label88"), QStringLiteral(" 7"));
    QCOMPARE(text("Label89"), QStringLiteral("中央ボウル"));
    QCOMPARE(text("Lbl_Game_0"), QStringLiteral("1"));
    for (int k = 0; k < 10; ++k)
        QCOMPARE(text(QStringLiteral("Lbl_FScr_%1").arg(k)), QStringLiteral("  0"));
    QCOMPARE(text("Lbl_TScr"), QStringLiteral("     0"));
    // The history row shows the empty slot 0.
    QCOMPARE(text("Lbl_Game_1"), QStringLiteral("0"));
    QCOMPARE(text("Lbl_TScr1"), QStringLiteral("0"));
    QCOMPARE(text("LabelFS_9"), QString());
    QCOMPARE(text("Label50_12"), QString());
    // Each mark button's tooltip names the mark and, in parentheses, the key that writes it.
    QCOMPARE(window_->findChild<QLabel*>("Label_7")->toolTip(), QStringLiteral("7本 (7)"));
    QCOMPARE(window_->findChild<QLabel*>("Label_r")->toolTip(),
             QStringLiteral("ヘッドピン右外し (])"));
    QVERIFY(window_->findChild<QWidget*>("Pins_10"));
    QVERIFY(window_->findChild<QLineEdit*>("Text1"));
    // Opening the window asks no question.
    QCOMPARE(dialogs_.questions().size(), 0);
}

void SheetWindowTest::controls_textsTooltipsFontsAndSizes() {
    const double dpiX = window_->logicalDpiX();
    const double dpiY = window_->logicalDpiY();
    // Sizes are given in twips and converted with the window's logical DPI. At 96 DPI, for
    // example, 9735 twips is about 649 pixels wide.
    QCOMPARE(window_->size(),
             QSize(base::twipsToPixels(9735, dpiX), base::twipsToPixels(6090, dpiY)));
    QCOMPARE(window_->findChild<QWidget*>("Pins_0")->size(),
             QSize(base::twipsToPixels(330, dpiX), base::twipsToPixels(330, dpiX)));

    const QString change = QStringLiteral("変更ならクリック");
    const std::pair<const char*, QString> tips[] = {
        {"Label8", change},
        {"Label87", change},
        {"Label88", change},
        {"Label89", change},
        // The hit buttons' tooltips, each with the key that writes its mark.
        {"Label_p", QStringLiteral("ポケットヒット (P)")},
        {"Label_b", QStringLiteral("ブルックリンヒット (B)")},
        {"Label_c", QStringLiteral("真中にヒット (C)")},
        {"Label_l", QStringLiteral("ヘッドピン左外し ([)")},
        {"Label_r", QStringLiteral("ヘッドピン右外し (])")},
        {"Label_None", QStringLiteral("ヒット位置のデータを消去")},
    };
    for (const auto& [name, tip] : tips) {
        QCOMPARE(window_->findChild<QWidget*>(QString::fromLatin1(name))->toolTip(), tip);
    }

    // Both rows' throw cells, the mark buttons and the hit cells in the symbol font.
    const std::pair<const char*, double> symbolCells[] = {
        {"LabelFS_0", 14.25}, {"LabelSS_17", 14.25}, {"Lbl_10_5", 14.25}, {"Label_st", 14.25},
        {"Label_9", 14.25},   {"Label50_0", 12},     {"Label50_23", 12},
    };
    for (const auto& [name, points] : symbolCells) {
        const QFont font = window_->findChild<QWidget*>(QString::fromLatin1(name))->font();
        QCOMPARE(font.family(), ui::fonts::kSymbolFamily);
        QCOMPARE(font.pointSizeF(), points);
    }

    QStringList texts;
    // Fixed captions may sit on any label or group-box title. They are collected from the whole
    // window, so a caption can move between widgets without breaking the check.
    for (const QLabel* l : window_->findChildren<QLabel*>()) texts << l->text();
    for (const QGroupBox* g : window_->findChildren<QGroupBox*>()) texts << g->title();
    for (const char16_t* t : {u"年", u"月", u"日", u"ボウリング場：", u"備考", u"vnr  stu rnw",
                              u"No", u"10", u"合計", u" Frame Data", u" Hit Position",
                              u"マウスの左ボタンをダブルクリック    （修正はドラッグ＆ドロップ）",
                              u"スコアシートにメモを印刷する場合、このボタンをクリック"}) {
        // The failure message names the caption that was not found.
        QVERIFY2(texts.contains(QString::fromUtf16(t)), qPrintable(QString::fromUtf16(t)));
    }
    QCOMPARE(window_->findChild<QPushButton*>("Command1")->text(), QStringLiteral("メモ作成"));
}

void SheetWindowTest::games_data() {
    QTest::addColumn<QString>("glyphs");
    // Twelve strikes score 30 in each of the ten frames, 300 in all.
    QTest::newRow("perfect game") << "llllllllllll";
    QTest::newRow("all gutters") << "G-G-G-G-G-G-G-G-G-G-";
    QTest::newRow("strike in 9, spare and strike in 10") << "9-9-9-9-9-9-9-9-l7kl";
    // Frames 1 to 8 score 9 each. Frame 9's spare counts the tenth frame's first strike, giving
    // 20. The tenth frame is 10+10+5, so the total is 72+20+25=117.
    QTest::newRow("spare in 9, strikes and a count in 10") << "9-9-9-9-9-9-9-9-8kll5";
    // With d=4, e=5, f=6, g=7, h=8 and F counting 0, the frames are 9, 9, 5, 20, 19, 9, 8, 8, 9
    // and 19, for a total of 115.
    QTest::newRow("splits, fouls, strike and count in 10") << "d5F9e-l7k9-f2g1h1l72";
}

void SheetWindowTest::games() {
    QFETCH(QString, glyphs);
    enter(glyphs);
    // The expected score comes from the test's own scoring of the same glyphs, not from the
    // window.
    const int score = finalScore(rolls(glyphs));
    // The last frame's cell pads to width 3 and the game total to width 4. For example, 72 shows
    // as " 72" and "  72".
    QCOMPARE(text("Lbl_FScr_9"), QStringLiteral("%1").arg(score, 3));
    QCOMPARE(text("Lbl_TScr"), QStringLiteral("%1").arg(score, 4));
    // Any entry leaves the sheet marked as not registered.
    QCOMPARE(state_->PendingChanges, base::PendingChanges::SheetNotRegistered);
}

void SheetWindowTest::series_addsGames() {
    // Ten "8k" spares with an 8 fill ball score 18 per frame, 180 in all. The "5k" game below
    // scores 15 per frame, 150 in all.
    enter("8k8k8k8k8k8k8k8k8k8k8");
    QCOMPARE(text("Lbl_FScr_9"), QStringLiteral("180"));
    window_->ShowNextGame();
    enter("5k5k5k5k5k5k5k5k5k5k5");
    QCOMPARE(text("Lbl_FScr_9"), QStringLiteral("150"));
    // The entry row's total is the series so far, 180+150. The history row shows game 1 on its
    // own.
    QCOMPARE(text("Lbl_TScr"), QStringLiteral(" 330"));
    QCOMPARE(text("Lbl_TScr1"), QStringLiteral(" 180"));
    QCOMPARE(text("Lbl_FScr1_9"), QStringLiteral("180"));
}

void SheetWindowTest::entry_data() {
    QTest::addColumn<QString>("actions");
    // "Label=caption" ("_" a single blank) or "#cell=pins" of the entry row's game.
    QTest::addColumn<QStringList>("expected");
    const QString nine = QStringLiteral("l l l l l l l l l ");
    // A 3 after a 7 would knock down all ten, which only a spare mark may do. The second ball
    // stays empty and counts 0.
    QTest::newRow("7 then 3 refused") << "7 3" << QStringList{"LabelFS_0=7", "LabelSS_0=", "#1=0"};
    QTest::newRow("7, 3 refused, spare")
        << "7 3 k" << QStringList{"LabelSS_0=k", "#1=3", "Lbl_FScr_0= 10"};
    QTest::newRow("two strikes") << "l l"
                                 << QStringList{"LabelFS_0=l", "LabelSS_0=_",    "LabelFS_1=l",
                                                "LabelSS_1=_", "Lbl_FScr_0= 20", "LabelFS_2="};
    // A spare entered before any first ball lands in the second cell and counts all 10 pins. A
    // later 4 fills the first cell and lowers the second ball to 6.
    QTest::newRow("spare entered first")
        << "k" << QStringList{"LabelFS_0=", "LabelSS_0=k", "#1=10"};
    QTest::newRow("spare first, then 4")
        << "k 4" << QStringList{"LabelFS_0=4", "LabelSS_0=k", "#1=6"};
    QTest::newRow("first ball raised clears the second")
        << "3 5 3 5 3 5 LabelFS_2=6" << QStringList{"LabelSS_2=", "#5=0", "Lbl_FScr_2= 22"};
    QTest::newRow("first ball lowered keeps the spare")
        << "3 5 3 5 6 k LabelFS_2=2" << QStringList{"LabelFS_2=2", "LabelSS_2=k", "#5=8"};
    QTest::newRow("strike dropped on a second ball")
        << "1 1 1 1 1 1 4 5 LabelSS_3=l" << QStringList{"LabelSS_3=", "#7=0"};
    QTest::newRow("count dropped on a strike frame's second")
        << "l LabelSS_0=5 3" << QStringList{"LabelSS_0=_", "LabelFS_1=3", "Lbl_FScr_0= 13"};
    QTest::newRow("strike again blanks the refused second")
        << "l LabelSS_0=5 LabelFS_0=l" << QStringList{"LabelSS_0=_"};
    QTest::newRow("tenth three strikes")
        << nine + "l l l"
        << QStringList{"Lbl_10_0=l", "Lbl_10_1=l", "Lbl_10_2=l", "Lbl_FScr_9=300"};
    QTest::newRow("tenth open frame takes no third ball")
        << nine + "7 2 5 Lbl_10_2=5" << QStringList{"Lbl_10_2=", "#20=0", "Lbl_FScr_9=265"};
    QTest::newRow("tenth strike, 7, 5 refused")
        << nine + "l 7 5" << QStringList{"Lbl_10_2=", "Lbl_FScr_9=284"};
    QTest::newRow("tenth strike, 7, spare")
        << nine + "l 7 k" << QStringList{"Lbl_10_2=k", "#20=3", "Lbl_FScr_9=287"};
    QTest::newRow("hit positions after 8, spare, strike")
        << nine + "8 k l P P P P P P P P P P B"
        << QStringList{"Label50_9=P", "Label50_10=", "Label50_11=B"};
    QTest::newRow("hit position dropped and cleared")
        << "P Label50_1=] Label50_0=_ Label50_2=5"
        << QStringList{"Label50_0=", "Label50_1=]", "Label50_2="};
}

void SheetWindowTest::entry() {
    QFETCH(QString, actions);
    QFETCH(QStringList, expected);
    act(actions);
    for (const QString& e : expected) {
        const qsizetype eq = e.indexOf(u'=');
        // "_" stands for the single blank a strike frame shows in its second cell.
        const QString value = e.mid(eq + 1) == u"_" ? QStringLiteral(" ") : e.mid(eq + 1);
        if (e.startsWith(u'#')) {
            const int cell = e.mid(1, eq - 1).toInt();
            // Pin counts are always read from game 1, since every row enters into the first game.
            QVERIFY2(state_->sheet.game(1).pinCount[size_t(cell)] == value.toInt(), qPrintable(e));
        } else {
            // On failure the message also shows what the cell actually holds.
            QVERIFY2(text(e.left(eq)) == value,
                     qPrintable(e + QStringLiteral(" shows \"%1\"").arg(text(e.left(eq)))));
        }
    }
}

void SheetWindowTest::drop_correctsEntryRowOnly() {
    // Three open frames of 3 and 5.
    enter("353535");
    QVERIFY(drop("LabelFS_2", "6"));
    QCOMPARE(text("LabelFS_2"), QStringLiteral("6"));
    QCOMPARE(text("LabelSS_2"), QString());  // the 5 no longer fits: open again
    QCOMPARE(text("Lbl_FScr_2"), QStringLiteral(" 22"));
    drop("LabelSS_2", "l");
    QCOMPARE(text("LabelSS_2"), QString());
    enter("k");  // the spare goes where the strike was refused
    QCOMPARE(text("LabelSS_2"), QStringLiteral("k"));
    // Frame 3 is now a spare with no ball after it, so it adds 10 to 16, giving 26.
    QCOMPARE(text("Lbl_FScr_2"), QStringLiteral(" 26"));
    drop("Label50_0", "P");
    QCOMPARE(text("Label50_0"), QStringLiteral("P"));
    drop("Label50_0", " ");  // the clear button
    QCOMPARE(text("Label50_0"), QString());
    // The history row takes nothing.
    for (const char* cell : {"LabelFS_9", "LabelSS_9", "Lbl_10_3", "Label50_12"}) {
        QVERIFY(!drop(cell, "5"));
        QCOMPARE(text(cell), QString());
    }
    // Corrections touch only the cell they target. Frame 1 is still as entered.
    QCOMPARE(text("LabelFS_0"), QStringLiteral("3"));
}

// The pin boxes as drawn: the dots' colours read back from each box's bitmap.
void SheetWindowTest::pinBoxes_followEntryAndNavigation() {
    // Looks up box b's bitmap and returns the colour at the centre of dot p, as placed by
    // PinDotPosition for the bitmap's width.
    const auto dot = [this](int b, int p) {
        auto* box = window_->findChild<sheet::PinBoxWidget*>(QStringLiteral("Pins_%1").arg(b));
        if (!box) qFatal("no box %d", b);
        const QPointF c = sheet::PinDotPosition(p, box->image().width());
        return box->image().pixelColor(int(c.x()), int(c.y()));
    };
    // As these checks use them, green is a standing dot, amber a pin left after the first ball,
    // dark red a pin left after the second, and white a box with no rack drawn.
    const QColor green(100, 255, 100), amber(250, 200, 0), darkRed(150, 0, 0), white(Qt::white);
    QCOMPARE(dot(9, 0), green);  // the window opens with boxes 0 to 9
    QCOMPARE(dot(10, 0), white);

    // The pin state is set in game 1 before the tenth frame is entered. It shows only once box 10
    // draws a rack, and pinState is indexed by pin first and then by box.
    state_->sheet.game(1).pinState[0][10] = sheet::PinLeftAfterSecond;
    enter("9-9-9-9-9-9-9-9-9-7k");
    QCOMPARE(dot(10, 0), darkRed);  // a tenth-frame spare draws the third ball's rack
    QCOMPARE(dot(10, 1), green);
    QVERIFY(drop("Lbl_10_1", "2"));
    // An open tenth frame has no third ball, so box 10 is blank.
    for (int p = 0; p < sheet::kPins; ++p) QCOMPARE(dot(10, p), white);
    QVERIFY(drop("Lbl_10_1", "k"));
    QCOMPARE(dot(10, 0), darkRed);
    QVERIFY(drop("Lbl_10_0", "l"));  // a strike takes the spare away, and its rack
    for (int p = 0; p < sheet::kPins; ++p) QCOMPARE(dot(10, p), white);

    // Set in game 2, so it shows only after moving to that game. Going back restores game 1's
    // rack.
    state_->sheet.game(2).pinState[3][4] = sheet::PinLeftAfterFirst;
    window_->ShowNextGame();
    QCOMPARE(dot(4, 3), amber);
    window_->ShowPreviousGame();
    QCOMPARE(dot(4, 3), green);
    QCOMPARE(dot(10, 0), white);  // game 1's tenth frame is open
}

void SheetWindowTest::press_showsButtonPressedUntilRelease() {
    auto* button = window_->findChild<QLabel*>("Label_5");
    // Pressing a mark button starts a drag of its mark and shows the button inverted, white on
    // blue.
    QTest::mousePress(button, Qt::LeftButton);
    QCOMPARE(window_->draggedMark(), QStringLiteral("5"));
    QCOMPARE(button->palette().color(QPalette::WindowText), QColor(Qt::white));
    QCOMPARE(button->palette().color(QPalette::Window), QColor(Qt::blue));
    QTest::mouseRelease(button, Qt::LeftButton);
    // Releasing over the button itself keeps it pressed.
    QCOMPARE(button->palette().color(QPalette::Window), QColor(Qt::blue));
    // Only a release over the window, where a drag would end, restores the button's normal
    // colours.
    QTest::mouseRelease(window_.get(), Qt::LeftButton, {}, QPoint(2, 2));
    QCOMPARE(button->palette().color(QPalette::WindowText), QColor(Qt::black));
    QCOMPARE(button->palette().color(QPalette::Window), QColor(192, 255, 192));
    // Buttons have different resting backgrounds: the clear button white and the hit buttons pale
    // orange.
    QCOMPARE(window_->findChild<QLabel*>("Label_None")->palette().color(QPalette::Window),
             QColor(Qt::white));
    QCOMPARE(window_->findChild<QLabel*>("Label_p")->palette().color(QPalette::Window),
             QColor(255, 224, 192));
}

void SheetWindowTest::next_movesEntryRowUp() {
    enter("l7");
    window_->ShowNextGame();
    QCOMPARE(state_->sheet.currentGame, 2);
    // Moving on from the highest game raises both the highest and the resume game.
    QCOMPARE(int(state_->sheet.highestGame), 2);
    QCOMPARE(int(state_->sheet.resumeGame), 2);
    // The entry row's game number pads to width 2, while the history row shows game 1 unpadded.
    QCOMPARE(text("Lbl_Game_0"), QStringLiteral(" 2"));
    QCOMPARE(text("Lbl_Game_1"), QStringLiteral("1"));
    QCOMPARE(text("LabelFS_9"), QStringLiteral("l"));
    QCOMPARE(text("LabelSS_9"), QStringLiteral(" "));
    QCOMPARE(text("LabelFS_10"), QStringLiteral("7"));
    // Frame 1 of game 1 is the strike plus the 7 that follows, 17.
    QCOMPARE(text("Lbl_FScr1_0"), QStringLiteral(" 17"));
    QCOMPARE(text("LabelFS_0"), QString());
    QCOMPARE(text("Lbl_FScr_0"), QStringLiteral("  0"));
    // The entry row's total carries game 1's 24, since game 2 is still empty.
    QCOMPARE(text("Lbl_TScr"), QStringLiteral("  24"));
}

void SheetWindowTest::next_onLastGameDoesNothing() {
    // Thirty-nine steps reach game 40, the last that can be shown.
    for (int g = 1; g < 40; ++g) window_->ShowNextGame();
    QCOMPARE(text("Lbl_Game_0"), QStringLiteral("40"));
    window_->ShowNextGame();
    QCOMPARE(state_->sheet.currentGame, 40);
    QCOMPARE(text("Lbl_Game_0"), QStringLiteral("40"));
    QCOMPARE(text("Lbl_Game_1"), QStringLiteral("39"));
}

void SheetWindowTest::previous_twiceFromGameThree_showsEmptySlot() {
    enter("9-");
    window_->ShowNextGame();
    enter("8-");
    window_->ShowNextGame();
    window_->ShowPreviousGame();
    QCOMPARE(text("Lbl_Game_0"), QStringLiteral(" 2"));
    QCOMPARE(text("Lbl_Game_1"), QStringLiteral(" 1"));
    // Game 1 holds a single 9 in its first frame, so its total and first frame are both 9.
    QCOMPARE(text("Lbl_TScr1"), QStringLiteral("9"));
    QCOMPARE(text("Lbl_FScr1_0"), QStringLiteral("9"));
    QCOMPARE(text("LabelFS_9"), QStringLiteral("9"));
    QCOMPARE(text("LabelFS_0"), QStringLiteral("8"));
    window_->ShowPreviousGame();
    QCOMPARE(text("Lbl_Game_0"), QStringLiteral(" 1"));
    // Before game 1 the history row shows the empty slot 0.
    QCOMPARE(text("Lbl_Game_1"), QStringLiteral(" 0"));
    QCOMPARE(text("Lbl_TScr1"), QStringLiteral("0"));
    QCOMPARE(text("LabelFS_9"), QString());
    QCOMPARE(text("LabelFS_0"), QStringLiteral("9"));
    // Going back lowers the resume game but never the highest game reached.
    QCOMPARE(int(state_->sheet.highestGame), 3);
    QCOMPARE(int(state_->sheet.resumeGame), 1);
}

void SheetWindowTest::previous_onGameOne_changesNothing() {
    enter("5");
    window_->ShowPreviousGame();
    QCOMPARE(state_->sheet.currentGame, 1);
    QCOMPARE(text("Lbl_Game_0"), QStringLiteral("1"));
    QCOMPARE(text("LabelFS_0"), QStringLiteral("5"));
    QCOMPARE(text("Lbl_Game_1"), QStringLiteral("0"));
}

void SheetWindowTest::clear_emptiesGamesUpToCurrent() {
    for (int g = 1; g <= 5; ++g) {
        // Games 1 to 5 each get one first ball equal to their number, so each game can be told
        // apart after the clear.
        enter(QString::number(g));
        if (g < 5) window_->ShowNextGame();
    }
    window_->ShowPreviousGame();
    window_->ShowPreviousGame();
    // The remarks box, the stored remarks, the memo and the pending flag are all set, so the clear
    // can be seen to reset or keep each one.
    window_->findChild<QLineEdit*>("Text1")->setText("x");
    state_->sheet.sheetRemarks = "x";
    state_->sheet.memo = "memo";
    state_->PendingChanges = base::PendingChanges::SheetNotRegistered;
    // Runs with game 3 current.
    window_->Sheet_Clear();
    QCOMPARE(text("Lbl_Game_0"), QStringLiteral(" 1"));
    QCOMPARE(text("LabelFS_0"), QString());
    QCOMPARE(text("Lbl_FScr_9"), QStringLiteral("  0"));
    QCOMPARE(text("Lbl_Game_1"), QStringLiteral("0"));
    QCOMPARE(text("Lbl_TScr1"), QStringLiteral("0"));
    QCOMPARE(text("Lbl_FScr1_0"), QStringLiteral("0"));
    QCOMPARE(text("LabelFS_9"), QString());
    QCOMPARE(window_->findChild<QLineEdit*>("Text1")->text(), QString());
    QVERIFY(state_->sheet.sheetRemarks.isEmpty());
    QVERIFY(state_->sheet.memo.isEmpty());
    // Clearing does not register anything, so the sheet stays flagged as not registered.
    QCOMPARE(state_->PendingChanges, base::PendingChanges::SheetNotRegistered);
    // The date is kept.
    QCOMPARE(text("Label8"), QStringLiteral(" 2024"));
    for (int g = 2; g <= 3; ++g) {
        window_->ShowNextGame();
        QCOMPARE(text("LabelFS_0"), QString());
    }
    window_->ShowNextGame();
    // Games 4 and 5 are above the current game and keep their balls.
    QCOMPARE(text("LabelFS_0"), QStringLiteral("4"));
    window_->ShowNextGame();
    QCOMPARE(text("LabelFS_0"), QStringLiteral("5"));
    QCOMPARE(text("LabelFS_9"), QStringLiteral("4"));
}

void SheetWindowTest::reopen_showsTheSameGames() {
    enter("l");
    // Destroying the window and calling open again rebuilds it from state_, as the app would on
    // reopening.
    window_.reset();
    open();  // no game change yet: game 1 is shown again
    QCOMPARE(text("LabelFS_0"), QStringLiteral("l"));
    enter("9-");
    window_->ShowNextGame();
    enter("5");
    // The queued answer is consumed by the centre prompt that the click on Label89 opens.
    dialogs_.answerInput("北ボウル");
    click("Label89");
    window_.reset();
    open();
    QCOMPARE(text("Label89"), QStringLiteral("北ボウル"));
    QCOMPARE(state_->sheet.currentGame, 2);
    QCOMPARE(text("LabelFS_0"), QStringLiteral("5"));
    QCOMPARE(text("LabelFS_9"), QStringLiteral("l"));
    QCOMPARE(text("LabelFS_10"), QStringLiteral("9"));
    // Game 1 is a strike then 9 and 0, so 19+9=28.
    QCOMPARE(text("Lbl_FScr1_9"), QStringLiteral(" 28"));
    QCOMPARE(text("Lbl_Game_0"), QStringLiteral("2"));
    QCOMPARE(text("Lbl_Game_1"), QStringLiteral("1"));
    // The series total is 28 plus game 2's 5.
    QCOMPARE(text("Lbl_TScr"), QStringLiteral("  33"));
    QCOMPARE(text("Label8"), QStringLiteral("2024"));
}

void SheetWindowTest::reopen_keepsTheRemarksOfAnEmptySheet() {
    // Typing into the remarks box, without entering any ball, must still reach sheetRemarks.
    QTest::keyClicks(window_->findChild<QLineEdit*>("Text1"), "practice");
    window_.reset();
    open();
    QCOMPARE(window_->findChild<QLineEdit*>("Text1")->text(), QStringLiteral("practice"));
    QCOMPARE(state_->sheet.sheetRemarks, QStringLiteral("practice"));
}

void SheetWindowTest::year_asksAgainUntilAccepted() {
    // The answers are used in order: 1970 is rejected, the cancel also asks again, and "1971年" is
    // accepted with its trailing unit.
    dialogs_.answerInput("1970");
    dialogs_.cancelInput();
    dialogs_.answerInput("1971年");
    click("Label8");
    QCOMPARE(dialogs_.questions().size(), 3);
    const auto& q = dialogs_.questions().first();
    QCOMPARE(q.text, QStringLiteral("西暦年を入力してください"));
    QCOMPARE(q.title, QStringLiteral("年入力"));
    // The prompt offers the current year as its default.
    QCOMPARE(q.defaultText, QStringLiteral("2024"));
    QCOMPARE(text("Label8"), QStringLiteral(" 1971"));
    QCOMPARE(state_->sheet.SheetDate.year, 1971);
}

void SheetWindowTest::monthAndDay_askAgain() {
    // Months 13 and 0 are out of range and ask again. Twelve is taken.
    dialogs_.answerInput("13");
    dialogs_.answerInput("0");
    dialogs_.answerInput("12");
    click("Label87");
    QCOMPARE(dialogs_.questions().size(), 3);
    QCOMPARE(dialogs_.questions().last().title, QStringLiteral("月入力"));
    QCOMPARE(dialogs_.questions().last().text, QStringLiteral("月を入力してください"));
    QCOMPARE(text("Label87"), QStringLiteral(" 12"));
    dialogs_.clear();
    dialogs_.answerInput("32");
    // Day 32 is out of range. "15.6" is taken and shown rounded to 16.
    dialogs_.answerInput("15.6");
    click("Label88");
    QCOMPARE(dialogs_.questions().size(), 2);
    QCOMPARE(dialogs_.questions().first().title, QStringLiteral("日入力"));
    QCOMPARE(dialogs_.questions().first().text, QStringLiteral("日を入力してください"));
    QCOMPARE(dialogs_.questions().first().defaultText, QStringLiteral("7"));
    QCOMPARE(text("Label88"), QStringLiteral(" 16"));
}

void SheetWindowTest::center_takesAnyAnswer() {
    dialogs_.answerInput("北ボウル");
    click("Label89");
    QCOMPARE(dialogs_.questions().first().text, QStringLiteral("ボウリング場を入力してください"));
    QCOMPARE(dialogs_.questions().first().title, QStringLiteral("センター入力"));
    QCOMPARE(dialogs_.questions().first().defaultText, QStringLiteral("中央ボウル"));
    QCOMPARE(text("Label89"), QStringLiteral("北ボウル"));
    // Cancelling the centre prompt empties the centre instead of keeping the old name.
    dialogs_.cancelInput();
    click("Label89");
    QCOMPARE(text("Label89"), QString());
    QCOMPARE(state_->sheet.sheetCenter, QString());
}

void SheetWindowTest::center_tooLong_isElidedAndWholeInTooltip() {
    auto* label = window_->findChild<QLabel*>(QStringLiteral("Label89"));
    // Six repeats of the name are too wide for the label, so it must be elided.
    const QString name = QStringLiteral("ボウリングセンター").repeated(6);
    dialogs_.answerInput(name);
    click("Label89");
    QCOMPARE(state_->sheet.sheetCenter, name);
    const QString shown = label->text();
    // The shown text ends with the ellipsis character U+2026. What comes before it must be a
    // prefix of the stored name and fit the label's contents width.
    QVERIFY(shown.endsWith(QChar(0x2026)));
    QVERIFY(name.startsWith(shown.chopped(1)));
    QVERIFY(QFontMetrics(label->font()).horizontalAdvance(shown) <= label->contentsRect().width());
    // The tooltip gives the whole name on its first line, followed by the usual hint.
    QCOMPARE(label->toolTip(), name + QStringLiteral("\n変更ならクリック"));

    // A name that fits is shown whole, with the plain tooltip again.
    dialogs_.answerInput("北ボウル");
    click("Label89");
    QCOMPARE(label->text(), QStringLiteral("北ボウル"));
    QCOMPARE(label->toolTip(), QStringLiteral("変更ならクリック"));
}

// The header labels answer a click anywhere on them, not only on their text.
void SheetWindowTest::headerLabels_takeClicksOverTheirWholeLabel() {
    for (const char* name : {"Label8", "Label87", "Label88", "Label89"}) {
        auto* label = window_->findChild<QLabel*>(QString::fromLatin1(name));
        // Points 1 pixel inside each edge, so the checks stay within the label's own rectangle.
        const QRect r = label->rect().adjusted(1, 1, -1, -1);
        for (const QPoint p : {r.topLeft(), r.topRight(), r.bottomLeft(), r.bottomRight(),
                               r.center(), QPoint(r.left(), r.center().y())}) {
            // childAt must return the label itself, not a sibling or the window, at each corner,
            // the centre and the left middle.
            QWidget* hit = window_->childAt(label->mapTo(window_.get(), p));
            QVERIFY2(hit == label, qPrintable(QStringLiteral("%1 at %2,%3: %4")
                                                  .arg(QLatin1String(name))
                                                  .arg(p.x())
                                                  .arg(p.y())
                                                  .arg(hit ? hit->objectName() + u' ' +
                                                                 hit->metaObject()->className()
                                                           : QStringLiteral("nothing"))));
        }
    }
    // A click on the blank left part of the year, away from its digits.
    dialogs_.answerInput("2025");
    auto* year = window_->findChild<QLabel*>(QStringLiteral("Label8"));
    // Through the window system's window, as a real click arrives.
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    // The click goes to the window handle at x=2, left of the right-aligned digits, and must still
    // open the year prompt.
    QTest::mouseClick(window_->windowHandle(), Qt::LeftButton, {},
                      year->mapTo(window_.get(), QPoint(2, year->height() / 2)));
    QCOMPARE(dialogs_.questions().size(), 1);
    QCOMPARE(text("Label8"), QStringLiteral(" 2025"));
}

// "年", "月" and "日" change the part of the date they follow, as its
// number does.
void SheetWindowTest::dateUnits_takeTheClickOfTheirNumber_data() {
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("shown");
    QTest::newRow("年") << "Label8Unit"
                        << "Label8"
                        << "2025"
                        << " 2025";
    QTest::newRow("月") << "Label87Unit"
                        << "Label87"
                        << "3"
                        << " 3";
    QTest::newRow("日") << "Label88Unit"
                        << "Label88"
                        << "7"
                        << " 7";
}

void SheetWindowTest::dateUnits_takeTheClickOfTheirNumber() {
    QFETCH(QString, unit);
    QFETCH(QString, number);
    QFETCH(QString, answer);
    QFETCH(QString, shown);
    auto* label = window_->findChild<QLabel*>(unit);
    QVERIFY2(label, qPrintable(unit));
    dialogs_.answerInput(answer);
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    // The click lands on the unit label's centre. It must open the prompt for the number next to
    // it and update that number's text.
    QTest::mouseClick(window_->windowHandle(), Qt::LeftButton, {},
                      label->mapTo(window_.get(), label->rect().center()));
    QCOMPARE(dialogs_.questions().size(), 1);
    QCOMPARE(text(number), shown);
}

// The remaining-pins window closes with Esc, a click on its box and a click
// anywhere else on the sheet; the box is then free again.
void SheetWindowTest::pinDialog_closes_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("Esc in the window") << "esc dialog";
    QTest::newRow("Esc on the sheet") << "esc sheet";
    QTest::newRow("click on its box") << "Pins_3";
    QTest::newRow("click on the sheet") << "Lanetally";
    QTest::newRow("click on a cell") << "LabelFS_5";
    QTest::newRow("click on a mark button") << "Label_7";
    QTest::newRow("click on the date") << "Label87";
}

void SheetWindowTest::pinDialog_closes() {
    QFETCH(QString, how);
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    auto* box = window_->findChild<sheet::PinBoxWidget*>(QStringLiteral("Pins_3"));
    // The dialog belongs to the pin boxes and is the same object for every box.
    sheet::PinStateDialog* dialog = window_->pinBoxes()->dialog();
    QTest::mouseClick(box, Qt::LeftButton);
    QVERIFY(dialog->isVisible());
    // While its dialog is open, a box is drawn with a border.
    QVERIFY(box->bordered());
    if (how == u"esc dialog") {
        QTest::keyClick(dialog, Qt::Key_Escape);
    } else if (how == u"esc sheet") {
        QTest::keyClick(window_.get(), Qt::Key_Escape);
    } else if (how == u"Label87") {
        // Clicking the month opens its input prompt, so an answer is queued for it.
        dialogs_.answerInput("6");
        QTest::mouseClick(window_->findChild<QWidget*>(how), Qt::LeftButton);
    } else {
        QWidget* target = how == u"Lanetally" ? window_.get() : window_->findChild<QWidget*>(how);
        QVERIFY(target);
        // Off the controls for the sheet itself.
        QTest::mouseClick(target, Qt::LeftButton, {},
                          target == window_.get() ? QPoint(5, window_->height() - 5) : QPoint());
    }
    QVERIFY(!dialog->isVisible());
    QVERIFY(!box->bordered());
    // The sheet's record of which box is open is cleared too.
    QVERIFY(!state_->sheet.pinBoxOpen[3]);
    // The box opens it again at once.
    QTest::mouseClick(box, Qt::LeftButton);
    // One click is enough to reopen the dialog, so no stale state keeps it shut.
    QVERIFY(dialog->isVisible());
}

void SheetWindowTest::pinDialog_neverCoversItsBox() {
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    sheet::PinStateDialog* dialog = window_->pinBoxes()->dialog();
    // Boxes 0 to 10 cover every frame plus the tenth frame's third-ball rack.
    for (int b = 0; b < 11; ++b) {
        auto* box = window_->findChild<sheet::PinBoxWidget*>(QStringLiteral("Pins_%1").arg(b));
        QTest::mouseClick(box, Qt::LeftButton);
        QVERIFY(dialog->isVisible());
        // Compares in global coordinates, since the dialog is a top-level window.
        const QRect boxArea(box->mapToGlobal(QPoint(0, 0)), box->size());
        QVERIFY2(!dialog->frameGeometry().intersects(boxArea), qPrintable(QString::number(b)));
        // A second click on the open box closes its dialog before the next box is tried.
        QTest::mouseClick(box, Qt::LeftButton);
        QVERIFY(!dialog->isVisible());
    }
}

// The centre box opens with the name the bowler sees, not the blanks that pad
// the stored name to its field.
void SheetWindowTest::center_opensWithTheNameAsShown_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("offered");
    QTest::newRow("padded name") << QStringLiteral("中央ボウル") + QString(45, u' ')
                                 << QStringLiteral("中央ボウル");
    // A name of blanks only offers an empty default.
    QTest::newRow("blanks only") << QString(50, u' ') << QString();
    QTest::newRow("inner blank kept")
        << QStringLiteral("北 ボウル  ") << QStringLiteral("北 ボウル");
}

void SheetWindowTest::center_opensWithTheNameAsShown() {
    QFETCH(QString, stored);
    QFETCH(QString, offered);
    // Set after the window is open, so the default offered must be read from the settings when the
    // label is clicked.
    state_->settings.defaultCenter = stored;
    dialogs_.answerInput("南ボウル");
    click("Label89");
    QCOMPARE(dialogs_.questions().size(), 1);
    // Trailing blanks are dropped, while blanks between words stay.
    QCOMPARE(dialogs_.questions().first().defaultText, offered);
    QCOMPARE(text("Label89"), QStringLiteral("南ボウル"));
}

// Re-displaying a sheet file over games not yet registered: Enter keeps them.
void SheetWindowTest::redisplay_overUnregisteredGames_defaultsToCancel() {
    act("7 2");
    QCOMPARE(state_->PendingChanges, base::PendingChanges::SheetNotRegistered);
    // Cancel answers the clear question, keeping the entered games.
    dialogs_.answer(ui::Answer::Cancel);
    // Option 1 of the file dialog is the re-display, as these two tests use it.
    fileCommand(1);
    QCOMPARE(dialogs_.questions().size(), 1);
    const auto& q = dialogs_.questions().first();
    QCOMPARE(q.text, QStringLiteral("入力されたデータの登録が行われていません。\n"
                                    "シートデータをクリアしますか？"));
    QCOMPARE(q.buttons, ui::Buttons::OkCancel);
    // The question defaults to Cancel, so pressing Enter keeps the games.
    QCOMPARE(q.defaultButton, std::optional(ui::Answer::Cancel));
    QCOMPARE(text("LabelFS_0"), QStringLiteral("7"));
    QCOMPARE(text("LabelSS_0"), QStringLiteral("2"));
}

// The results file is in the same folder with the same extension as the
// sheet files; chosen for re-display it is named for what it is.
void SheetWindowTest::redisplay_resultsFile_saysItIsNoSheet() {
    const QString path = dir_->filePath("Lanetall.dat");
    // LANETALLY_FIXTURES is the fixtures folder given when the test is built. The results file is
    // copied into the temporary folder so the test never writes to the fixture.
    QVERIFY(QFile::copy(QStringLiteral(LANETALLY_FIXTURES "/results/three-entries.dat"), path));
    state_->settings.dataDirectory = dir_->path();
    // The settings name the copy as the current results data file, in the same folder the file
    // dialog opens.
    state_->settings.dataFileNames[0] = QStringLiteral("Lanetall");
    state_->settings.currentDataFileName = QStringLiteral("Lanetall");
    state_->settings.dataFilePath = path;
    act("9 -");
    // With nothing pending, no clear question is asked, and the chosen file goes straight to the
    // check.
    state_->PendingChanges = base::PendingChanges::Nothing;
    dialogs_.answerFile(path);
    fileCommand(1);
    // The warning is the second recorded question.
    QCOMPARE(dialogs_.questions().size(), 2);
    const auto& q = dialogs_.questions()[1];
    QCOMPARE(q.text, sheet::sheetfilecommands::resultsFileMessage(path));
    QCOMPARE(q.text, QStringLiteral("このファイルは成績のデータファイルです。"
                                    "スコアシートデータではないため、再表示できません。\r\n") +
                         path);
    QCOMPARE(q.buttons, ui::Buttons::Ok);
    QCOMPARE(q.icon, ui::Icon::Warning);
    // The sheet is as it was.
    QCOMPARE(text("LabelFS_0"), QStringLiteral("9"));
    QCOMPARE(text("LabelSS_0"), QStringLiteral("-"));
    // The stored game is unchanged as well as the cells.
    QCOMPARE(state_->sheet.game(1).MarkCell[0], QStringLiteral("9"));
}

// QTEST_MAIN creates the application object and runs every private slot as a test. The moc include
// is needed because the Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(SheetWindowTest)
#include "tst_sheetwindow.moc"
