/*
 * Drives the score sheet window with typed keys, double-clicks, drops and pin clicks, and checks
 * that each route writes the same marks, refuses what cannot be bowled and keeps a working undo
 * history. OpenSheet owns a SettingsStore, an AppState built over it and a SheetWindow built from
 * that state's sheet context. Tests therefore read results both from labels found by object name
 * and from the state's sheet, PendingChanges and sheetUndo. init builds a fresh temporary
 * directory and sheet before each test. cleanup destroys the sheet before clearing modal watchers
 * and requiring that no scripted dialog is left unanswered.
 */
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "ModalWatch.h"
#include "ScriptedDialogs.h"
#include "SheetDriving.h"
#include "app/AppState.h"
#include "app/SettingsStore.h"
#include "app/gui/MainWindow.h"
#include "app/gui/ScreenWiring.h"
#include "sheet/PinBox.h"
#include "sheet/gui/PinBoxWidget.h"
#include "sheet/gui/PinBoxes.h"
#include "sheet/gui/PinStateDialog.h"
#include "sheet/gui/SheetLabels.h"
#include "sheet/gui/SheetWindow.h"

// Keyboard entry and undo on the real score sheet window.

namespace {

// The keys that write a glyph sequence, in lower or upper case.
QString keysFor(const QString& glyphs, bool upper) {
    // Builds the key string one glyph at a time. For example, "d5P" becomes "s45p", and with upper
    // set it becomes "S45P".
    QString keys;
    for (const QChar g : glyphs) {
        // Glyph l is typed with the x key and glyph k with the / key, so those glyphs never appear
        // as keys themselves.
        if (g == u'l') {
            keys += u'x';
        } else if (g == u'k') {
            keys += u'/';
        } else if (g >= u'd' && g <= u'h') {
            // Glyphs d through h become s followed by 4 through 8. g.unicode() - u'd' runs 0..4,
            // so d gives "s4", e gives "s5" and h gives "s8".
            keys += u's' + QString::number(g.unicode() - u'd' + 4);
        } else {
            // Every other glyph is its own key, lower-cased: P gives p and G gives g, while
            // digits, '-' and '[' pass through unchanged.
            keys += g.toLower();
        }
    }
    // Upper-casing the whole string at the end also turns "s4" into "S4" and x into X, so the
    // upper rows check that the sheet accepts capital keys; '/' and digits are unaffected.
    return upper ? keys.toUpper() : keys;
}

// The marks and hit positions of a game as the bowler sees them: a blank
// is no mark.
QStringList glyphsOf(const sheet::SheetGame& game) {
    // Mark cells are compared trimmed. A hit cell keeps its exact text unless it is blank, and
    // then becomes a null QString, so a cell holding spaces equals one never written.
    QStringList g;
    for (const QString& c : game.MarkCell) g << c.trimmed();
    for (const QString& c : game.HitCell) g << (c.trimmed().isEmpty() ? QString() : c);
    return g;
}

// A sheet window over its own application state, shown and active.
struct OpenSheet {
    // Members are built in declaration order: store, then state over it, then the dialogs
    // reference. The window is only built in open(), after the state exists.
    OpenSheet(const QString& settingsPath, ui::Dialogs& dialogs, sheet::SheetServices services = {})
        : store(settingsPath), state(store), dialogs(dialogs) {
        // today is pinned to a fixed date so that anything the sheet derives from the date is the
        // same on every run.
        state.today = [] { return QDate(2024, 5, 7); };
        open(std::move(services));
    }
    void open(sheet::SheetServices services = {}) {
        // Reassigning the unique_ptr destroys any previous window. The AppState, and with it
        // sheetUndo, stays with OpenSheet, which is what lets undo work after the window is
        // reopened.
        window = std::make_unique<sheet::SheetWindow>(state.sheetContext(), dialogs,
                                                      std::move(services));
        window->show();
        window->activateWindow();
        // A window that does not become active only warns here. Tests that need the keys fail
        // later on their own checks.
        if (!QTest::qWaitForWindowActive(window.get())) qWarning("sheet window not active");
        // Key clicks are sent to the window, so the window itself must hold focus rather than one
        // of its line edits.
        window->setFocus();
    }
    QString text(const QString& name) const {
        auto* label = window->findChild<QLabel*>(name);
        // qFatal ends the whole run, so a renamed object name fails loudly here instead of
        // crashing on a null label later.
        if (!label) qFatal("no label %s", qPrintable(name));
        return label->text();
    }
    sheet::DropCell* cell(const QString& name) const {
        auto* cell = window->findChild<sheet::DropCell*>(name);
        if (!cell) qFatal("no cell %s", qPrintable(name));
        return cell;
    }
    // Everything the entry row shows, with the game's pin counts.
    QStringList row() const {
        // Collects 46 texts in a fixed order: 9 first-ball cells, 9 second-ball cells, 3
        // tenth-frame cells, 12 hit cells, 10 frame scores, the total and the game label. Two rows
        // compare equal only if every shown cell matches.
        QStringList r;
        const auto add = [&](const char* base, int count) {
            for (int i = 0; i < count; ++i)
                r << text(QStringLiteral("%1_%2").arg(QLatin1String(base)).arg(i));
        };
        add("LabelFS", 9);
        add("LabelSS", 9);
        add("Lbl_10", 3);
        add("Label50", 12);
        add("Lbl_FScr", 10);
        r << text(QStringLiteral("Lbl_TScr")) << text(QStringLiteral("Lbl_Game_0"));
        QString pins;
        // The current game's pin counts are appended as one comma-joined string, for example
        // "0,0,…,". A change that only touches the counts still makes the rows differ.
        for (const int16_t p : state.sheet.game(state.sheet.currentGame).pinCount)
            pins += QString::number(p) + u',';
        r << pins;
        return r;
    }
    // The entry-row cells outlined as the next marks' cells.
    QStringList targets() const {
        // Collects every DropCell reporting isEntryTarget. The names are sorted so the expected
        // lists do not depend on child order, which puts "Label50_0" before "LabelFS_0".
        QStringList names;
        for (const sheet::DropCell* c : window->findChildren<sheet::DropCell*>()) {
            if (c->isEntryTarget()) names << c->objectName();
        }
        names.sort();
        return names;
    }
    QStringList flashing() const {
        // Left unsorted; the tests expect at most one cell to flash at a time.
        QStringList names;
        for (const sheet::DropCell* c : window->findChildren<sheet::DropCell*>()) {
            if (c->isFlashing()) names << c->objectName();
        }
        return names;
    }
    // keyClicks sends each character as its own key press to the window, so "s6" is two presses.
    void type(const QString& keys) { QTest::keyClicks(window.get(), keys); }
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(window.get(), key, modifiers);
    }
    // Ctrl+Z is the sheet's undo key; the tests use Ctrl+Y and Ctrl+Shift+Z for redo.
    void undo() { key(Qt::Key_Z, Qt::ControlModifier); }
    void doubleClick(const QString& glyphs) {
        for (const QChar g : glyphs) {
            // Each glyph is mapped to its mark button through markButtonName and double-clicked in
            // turn. A glyph with no button ends the run through qFatal.
            auto* button = window->findChild<QLabel*>(markButtonName(g));
            if (!button) qFatal("no button for %s", qPrintable(QString(g)));
            QTest::mouseDClick(button, Qt::LeftButton);
        }
    }

    // store must stay declared before state, because the constructor builds state from store.
    app::SettingsStore store;
    app::AppState state;
    ui::Dialogs& dialogs;
    std::unique_ptr<sheet::SheetWindow> window;
};

}  // namespace

class SheetKeysTest : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void cleanup();

    void typing_writesWhatDoubleClickingWrites_data();
    void typing_writesWhatDoubleClickingWrites();
    void refusedKey_changesNothingAndFlashesItsCell_data();
    void refusedKey_changesNothingAndFlashesItsCell();
    void split_waitsForItsCount();
    void textBox_keepsItsKeys();
    void backspace_erasesLastThrowAndItsHitPosition();
    void pageKeys_moveBetweenGames();
    void tooltips_nameTheKeys();
    void outlines_showWhereTheNextMarksGo();
    void undoRedo_stepByStep();
    void undo_afterDragCorrection();
    void undo_afterRemainingPinClick();
    void undo_bringsTheChangedGameBack();
    void undo_survivesReopeningTheWindow();
    void history_emptiedByClearLoadAndRegistration_data();
    void history_emptiedByClearLoadAndRegistration();
    void mainWindow_sheetTakesKeysAndKeepsItsHistory();

  private:
    // Recreated in init, so each test writes its settings files into an empty directory.
    std::unique_ptr<QTemporaryDir> dir_;
    // Shared by every OpenSheet a test builds, including the second sheet in the typing test, so
    // answers queued here serve whichever window asks first.
    ScriptedDialogs dialogs_;
    std::unique_ptr<OpenSheet> sheet_;
    ModalWatch modals_;
};

void SheetKeysTest::init() {
    // The directory is created before the sheet because the sheet's settings path comes from it.
    dir_ = std::make_unique<QTemporaryDir>();
    dialogs_.clear();
    sheet_ = std::make_unique<OpenSheet>(dir_->filePath("settings.ini"), dialogs_);
}

void SheetKeysTest::cleanup() {
    // The window goes first, so none of its dialogs is still open when the modal watchers are
    // cleared.
    sheet_.reset();
    modals_.clear();
    // Any answer that was queued but never asked for fails the test here.
    QCOMPARE(dialogs_.unansweredCount(), 0);
}

void SheetKeysTest::typing_writesWhatDoubleClickingWrites_data() {
    // Each row is a glyph string written both by keys and by double-clicks. upper chooses capital
    // keys; row two, for example, starts with d, which keysFor types as "S4".
    QTest::addColumn<QString>("glyphs");
    QTest::addColumn<bool>("upper");
    QTest::newRow("perfect game, pocket hits") << "lPlPlPlPlPlPlPlPlPlPlPlP" << false;
    QTest::newRow("splits, fouls, misses, hit positions") << "d5PF9Be-Cl[7k]9-f2g1h1l72" << true;
    QTest::newRow("spare and strikes in the tenth") << "9-9-9-9-9-9-9-9-8kll5" << false;
    QTest::newRow("gutters and misses") << "G-G-G-G-G-G-G-G-G-G-" << true;
    // Glyphs that the sheet refuses are included here, so both routes must refuse them the same
    // way.
    QTest::newRow("refused marks on the way") << "73k55k8k9-7-6-5-4-3-2-9" << false;
}

void SheetKeysTest::typing_writesWhatDoubleClickingWrites() {
    QFETCH(QString, glyphs);
    QFETCH(bool, upper);
    // The keys go to the fixture's sheet, and the same glyphs are double-clicked on a second sheet
    // with its own settings file.
    sheet_->type(keysFor(glyphs, upper));
    OpenSheet clicked(dir_->filePath("clicked.ini"), dialogs_);
    clicked.doubleClick(glyphs);
    // row() only covers the current game, so the next two checks compare game 1 directly in each
    // state.
    QCOMPARE(sheet_->row(), clicked.row());
    // A refused key leaves its cell untouched where a refused double-click
    // leaves the blank of no mark: the same to the bowler.
    QCOMPARE(glyphsOf(sheet_->state.sheet.game(1)), glyphsOf(clicked.state.sheet.game(1)));
    QCOMPARE(sheet_->state.sheet.game(1).pinCount, clicked.state.sheet.game(1).pinCount);
    // Typing must leave the sheet marked as not registered, and the next check requires the same
    // for double-clicking.
    QCOMPARE(sheet_->state.PendingChanges, base::PendingChanges::SheetNotRegistered);
    QCOMPARE(sheet_->state.PendingChanges, clicked.state.PendingChanges);
    // After the last glyph no split may be left waiting for its count.
    QVERIFY(!sheet_->window->splitPending());
}

void SheetKeysTest::refusedKey_changesNothingAndFlashesItsCell_data() {
    // typed is entered first, then refused is typed and must change nothing. flashing names the
    // one cell expected to flash.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("refused");
    QTest::addColumn<QString>("flashing");  // empty: a key with no meaning
    QTest::newRow("7 then 8") << "7"
                              << "8"
                              << "LabelSS_0";
    // Ten strikes fill frames 1–9 and the tenth's first ball; 7 then goes in the tenth's second
    // cell, and 5 would need 12 pins.
    QTest::newRow("tenth strike, 7, then 5") << "xxxxxxxxxx7"
                                             << "5"
                                             << "Lbl_10_2";
    // Nine strikes, then 7 and 2 in the tenth leave the tenth open, so its third cell refuses any
    // ball.
    QTest::newRow("open tenth frame takes no third ball") << "xxxxxxxxx72"
                                                          << "5"
                                                          << "Lbl_10_2";
    // A typed ball is the next ball bowled: it never skips to a later frame.
    QTest::newRow("X after a 7") << "7"
                                 << "x"
                                 << "LabelSS_0";
    QTest::newRow("/ after a filled second cell") << "72"
                                                  << "/"
                                                  << "LabelFS_1";
    QTest::newRow("/ on a fresh game") << ""
                                       << "/"
                                       << "LabelFS_0";
    QTest::newRow("S4 after a 5") << "5"
                                  << "s4"
                                  << "LabelSS_0";
    QTest::newRow("G after a 5") << "5"
                                 << "g"
                                 << "LabelSS_0";
    QTest::newRow("- as a first ball") << "x"
                                       << "-"
                                       << "LabelFS_1";
    // 6 then 5 would make 11 pins in one frame.
    QTest::newRow("a count above the pins left") << "6"
                                                 << "5"
                                                 << "LabelSS_0";
    QTest::newRow("a count above the pins left in the tenth") << "xxxxxxxxx6"
                                                              << "4"
                                                              << "Lbl_10_1";
    QTest::newRow("X on the rest of the tenth's rack") << "xxxxxxxxx6"
                                                       << "x"
                                                       << "Lbl_10_1";
    QTest::newRow("keys with no meaning") << "7"
                                          << "a0=zq"
                                          << "";
}

void SheetKeysTest::refusedKey_changesNothingAndFlashesItsCell() {
    QFETCH(QString, typed);
    QFETCH(QString, refused);
    QFETCH(QString, flashing);
    sheet_->type(typed);
    // Waits for any flash left by the typed prefix to end, so the later flashing() check sees only
    // the refused key's flash.
    QTRY_VERIFY(sheet_->flashing().isEmpty());
    const QStringList before = sheet_->row();
    const int steps = sheet_->state.sheetUndo.count();
    // PendingChanges is reset so that the final check can tell whether a meaningless key set it
    // again.
    sheet_->state.PendingChanges = base::PendingChanges::Nothing;

    sheet_->type(refused);

    QCOMPARE(sheet_->row(), before);
    QCOMPARE(sheet_->state.sheetUndo.count(), steps);
    // Exactly the named cell flashes, or none when the data gives an empty name.
    QCOMPARE(sheet_->flashing(), flashing.isEmpty() ? QStringList() : QStringList{flashing});
    // QTRY_VERIFY polls until its timeout, so the flash must end on its own without any further
    // input.
    QTRY_VERIFY(sheet_->flashing().isEmpty());  // the flash goes by itself
    if (flashing.isEmpty()) QCOMPARE(sheet_->state.PendingChanges, base::PendingChanges::Nothing);
}

void SheetKeysTest::split_waitsForItsCount() {
    // A split button counts as pressed when its palette's Window colour is blue.
    const auto pressed = [this](const char* name) {
        return sheet_->window->findChild<QLabel*>(QString::fromLatin1(name))
                   ->palette()
                   .color(QPalette::Window) == QColor(Qt::blue);
    };
    // s alone writes nothing yet. It leaves the split pending and marks the s4 and s8 buttons, not
    // the strike button.
    sheet_->type("s");
    QVERIFY(sheet_->window->splitPending());
    QCOMPARE(sheet_->text("LabelFS_0"), QString());
    QVERIFY(pressed("Label_s4") && pressed("Label_s8") && !pressed("Label_st"));
    // The count 5 completes the split, and the first cell shows e, the same glyph that keysFor
    // types as "s5".
    sheet_->type("5");
    QVERIFY(!sheet_->window->splitPending());
    QVERIFY(!pressed("Label_s4") && !pressed("Label_s8"));
    QCOMPARE(sheet_->text("LabelFS_0"), QStringLiteral("e"));
    // A count that is no split cancels it and writes nothing.
    sheet_->type("S9");
    QVERIFY(!sheet_->window->splitPending());
    QCOMPARE(sheet_->text("LabelSS_0"), QString());
    // The cancelled split left the second ball free, so 4 lands there: 5 + 4 = 9 pins.
    sheet_->type("4");
    QCOMPARE(sheet_->text("LabelSS_0"), QStringLiteral("4"));
}

void SheetKeysTest::textBox_keepsItsKeys() {
    auto* remarks = sheet_->window->findChild<QLineEdit*>("Text1");
    remarks->setFocus();
    QCOMPARE(QApplication::focusWidget(), remarks);
    // Mark keys, PageDown and Backspace all stay in the line edit: "x7/" minus its last character
    // leaves "x7".
    QTest::keyClicks(remarks, "x7/");
    QTest::keyClick(remarks, Qt::Key_PageDown);
    QTest::keyClick(remarks, Qt::Key_Backspace);
    QCOMPARE(remarks->text(), QStringLiteral("x7"));
    // The line edit's text is copied into the sheet's remarks. The mark cells, the game shown and
    // the undo history stay as they were.
    QCOMPARE(sheet_->state.sheet.sheetRemarks, QStringLiteral("x7"));
    QCOMPARE(sheet_->text("LabelFS_0"), QString());
    QCOMPARE(sheet_->text("Lbl_Game_0"), QStringLiteral("1"));
    QCOMPARE(sheet_->state.sheetUndo.count(), 0);
    // A click on a mark button gives the keys back to the sheet.
    QTest::mouseClick(sheet_->window->findChild<QLabel*>("Label_5"), Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), sheet_->window.get());
    QTest::keyClicks(QApplication::focusWidget(), "x");
    QCOMPARE(sheet_->text("LabelFS_0"), QStringLiteral("l"));
}

void SheetKeysTest::backspace_erasesLastThrowAndItsHitPosition() {
    // A strike with hit P, then 7 and 2. Frame 2 shows 28: the strike scores 10 + 7 + 2 = 19, plus
    // the 9 of the second frame.
    sheet_->type("xp72");
    QCOMPARE(sheet_->text("Lbl_FScr_1"), QStringLiteral(" 28"));
    sheet_->key(Qt::Key_Backspace);
    QCOMPARE(sheet_->text("LabelSS_1"), QString());
    // With the 2 erased, the strike scores 10 + 7 = 17 and frame 2 scores 17 + 7 = 24.
    QCOMPARE(sheet_->text("Lbl_FScr_0"), QStringLiteral(" 17"));
    QCOMPARE(sheet_->text("Lbl_FScr_1"), QStringLiteral(" 24"));
    sheet_->key(Qt::Key_Backspace);
    QCOMPARE(sheet_->text("LabelFS_1"), QString());
    // Erasing the 7 leaves the strike's hit position P in place, because it was written before the
    // 7.
    QCOMPARE(sheet_->text("Label50_0"), QStringLiteral("P"));
    // The strike goes with its hit position, the last one written.
    sheet_->key(Qt::Key_Backspace);
    QCOMPARE(sheet_->text("LabelFS_0"), QString());
    QCOMPARE(sheet_->text("LabelSS_0"), QString());
    QCOMPARE(sheet_->text("Label50_0"), QString());
    // With every throw gone the total reads "   0", the scored form of an empty game.
    QCOMPARE(sheet_->text("Lbl_TScr"), QStringLiteral("   0"));
    // Nothing left: Backspace does nothing.
    const int steps = sheet_->state.sheetUndo.count();
    // With nothing to erase, Backspace adds no undo step.
    sheet_->key(Qt::Key_Backspace);
    QCOMPARE(sheet_->state.sheetUndo.count(), steps);
    // The next key writes where the erased ball stood.
    sheet_->type("9");
    QCOMPARE(sheet_->text("LabelFS_0"), QStringLiteral("9"));
}

void SheetKeysTest::pageKeys_moveBetweenGames() {
    sheet_->type("x");
    // PageDown opens game 2 and shows game 1 in the row below the entry row, so game 1's strike
    // appears at LabelFS_9.
    sheet_->key(Qt::Key_PageDown);
    QCOMPARE(sheet_->text("Lbl_Game_0"), QStringLiteral(" 2"));
    QCOMPARE(sheet_->text("LabelFS_9"), QStringLiteral("l"));  // game 1 moved up
    // highestGame counts the games opened so far, 2 here.
    QCOMPARE(sheet_->state.sheet.highestGame, int16_t(2));
    sheet_->key(Qt::Key_PageUp);
    QCOMPARE(sheet_->text("Lbl_Game_0"), QStringLiteral(" 1"));
    QCOMPARE(sheet_->text("LabelFS_0"), QStringLiteral("l"));
    // A second PageUp on game 1 leaves currentGame at 1.
    sheet_->key(Qt::Key_PageUp);  // on game 1, as the previous command: no change
    QCOMPARE(sheet_->state.sheet.currentGame, 1);
}

void SheetKeysTest::tooltips_nameTheKeys() {
    // Each mark button's tooltip names the key that writes it, in parentheses. Label_None names no
    // key.
    const std::pair<const char*, const char16_t*> tips[] = {
        {"Label_st", u"ストライク (X)"},
        {"Label_sp", u"スペア (/)"},
        {"Label_s4", u"スプリット 4本 (S→4)"},
        {"Label_s8", u"スプリット 8本 (S→8)"},
        {"Label_nt", u"ミス (-)"},
        {"Label_g", u"ガター (G)"},
        {"Label_f", u"ファウル (F)"},
        {"Label_1", u"1本 (1)"},
        {"Label_9", u"9本 (9)"},
        {"Label_p", u"ポケットヒット (P)"},
        {"Label_l", u"ヘッドピン左外し ([)"},
        {"Label_None", u"ヒット位置のデータを消去"},
    };
    for (const auto& [name, tip] : tips) {
        // The expected texts are char16_t literals read with fromUtf16, so the comparison does not
        // depend on the source file's encoding.
        QCOMPARE(sheet_->window->findChild<QLabel*>(QString::fromLatin1(name))->toolTip(),
                 QString::fromUtf16(tip));
    }
}

void SheetKeysTest::outlines_showWhereTheNextMarksGo() {
    // The one cell the next typed ball goes to and the next hit cell, in
    // name order.
    QCOMPARE(sheet_->targets(), QStringList({"Label50_0", "LabelFS_0"}));
    sheet_->type("7");
    QCOMPARE(sheet_->targets(), QStringList({"Label50_0", "LabelSS_0"}));
    sheet_->type("x");  // refused: the outline stays on the second ball
    QCOMPARE(sheet_->targets(), QStringList({"Label50_0", "LabelSS_0"}));
    // 2 completes frame 1 with 7 + 2, and p fills its hit cell, so both outlines move to the
    // second frame.
    sheet_->type("2p");
    QCOMPARE(sheet_->targets(), QStringList({"Label50_1", "LabelFS_1"}));
    sheet_->type("x");  // a strike's second cell takes no ball
    // The hit outline stays on Label50_1 because no hit was typed after the strike.
    QCOMPARE(sheet_->targets(), QStringList({"Label50_1", "LabelFS_2"}));
    // Seven more strikes fill frames 3–9, and 8 is the tenth's first ball, so the tenth's second
    // cell is next.
    sheet_->type("xxxxxxx8");
    QCOMPARE(sheet_->targets(), QStringList({"Label50_1", "Lbl_10_1"}));
    // An open tenth frame ends the game: no throw cell is outlined.
    sheet_->type("1");
    QCOMPARE(sheet_->targets(), QStringList({"Label50_1"}));
    // The history row is never outlined.
    sheet_->key(Qt::Key_PageDown);
    QCOMPARE(sheet_->targets(), QStringList({"Label50_0", "LabelFS_0"}));
}

void SheetKeysTest::undoRedo_stepByStep() {
    QList<QStringList> rows{sheet_->row()};
    // Once scored, the empty game's total shows as a score, no longer as the
    // window's design caption.
    const qsizetype total = rows[0].indexOf(QStringLiteral("     0"));
    rows[0][total] = QStringLiteral("   0");
    // Each of the five entries, including the two-key split "s6", makes exactly one undo step and
    // one snapshot.
    for (const char* step : {"7", "2", "x", "p", "s6"}) {
        sheet_->type(step);
        rows << sheet_->row();
    }
    QCOMPARE(sheet_->state.sheetUndo.count(), 5);
    // Undo walks the snapshots back from the fourth to the first, checking each step.
    for (int i = int(rows.size()) - 2; i >= 0; --i) {
        sheet_->undo();
        QCOMPARE(sheet_->row(), rows[i]);
    }
    // Undoing every step also clears PendingChanges back to Nothing.
    QCOMPARE(sheet_->state.PendingChanges, base::PendingChanges::Nothing);
    sheet_->undo();  // nothing more to undo
    QCOMPARE(sheet_->row(), rows[0]);
    // Ctrl+Shift+Z redoes like Ctrl+Y and marks the sheet unregistered again.
    sheet_->key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(sheet_->row(), rows[1]);
    QCOMPARE(sheet_->state.PendingChanges, base::PendingChanges::SheetNotRegistered);
    for (int i = 2; i < rows.size(); ++i) {
        sheet_->key(Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(sheet_->row(), rows[i]);
    }
    // A new change after undo drops the steps that were undone.
    sheet_->undo();
    sheet_->type("9");
    sheet_->key(Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(sheet_->text("LabelFS_2"), QStringLiteral("9"));
    QCOMPARE(sheet_->state.sheetUndo.count(), 5);
}

void SheetKeysTest::undo_afterDragCorrection() {
    // Frames 1 to 3 each get 3 and 5, for 8 pins each.
    sheet_->doubleClick("353535");
    const QStringList entered = sheet_->row();
    // 6 dropped on frame 3's first ball clears its second ball, and the frame shows 22 = 8 + 8 +
    // 6.
    QVERIFY(dropMark(sheet_->cell("LabelFS_2"), "6"));
    QCOMPARE(sheet_->text("LabelSS_2"), QString());  // 6 + 5 does not fit
    QCOMPARE(sheet_->text("Lbl_FScr_2"), QStringLiteral(" 22"));
    const QStringList corrected = sheet_->row();
    sheet_->undo();
    QCOMPARE(sheet_->row(), entered);
    QCOMPARE(sheet_->text("LabelSS_2"), QStringLiteral("5"));
    // Undo brings back the 5, so frame 3 shows 24 = 3 × 8.
    QCOMPARE(sheet_->text("Lbl_FScr_2"), QStringLiteral(" 24"));
    sheet_->key(Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(sheet_->row(), corrected);
    // A refused drop flashes its cell and is a step when it empties the cell.
    QVERIFY(dropMark(sheet_->cell("LabelSS_0"), "l"));
    QCOMPARE(sheet_->flashing(), QStringList{"LabelSS_0"});
    QCOMPARE(sheet_->text("LabelSS_0"), QString());
    sheet_->undo();
    QCOMPARE(sheet_->row(), corrected);
    // The clear button's blank dropped on a hit cell is a step too.
    QTRY_VERIFY(sheet_->flashing().isEmpty());
    sheet_->type("p");
    // A blank dropped on a hit cell clears it without a flash, and undo restores the P.
    QVERIFY(dropMark(sheet_->cell("Label50_0"), " "));
    QVERIFY(sheet_->flashing().isEmpty());
    sheet_->undo();
    QCOMPARE(sheet_->text("Label50_0"), QStringLiteral("P"));
}

void SheetKeysTest::undo_afterRemainingPinClick() {
    sheet::SheetWindow& window = *sheet_->window;
    // Clicking the pin box opens the PinStateDialog, and clicking its head-pin label marks that
    // pin as left after the first ball. Entry [0][3] of game 1's pinState holds the head pin for
    // box Pins_3.
    QTest::mouseClick(window.findChild<QWidget*>("Pins_3"), Qt::LeftButton);
    sheet::PinStateDialog* dialog = window.pinBoxes()->dialog();
    QVERIFY(dialog->isVisible());
    QLabel* headPin = dialog->pinLabel(0);
    QTest::mouseClick(headPin, Qt::LeftButton);
    QCOMPARE(sheet_->state.sheet.game(1).pinState[0][3], int16_t(sheet::PinLeftAfterFirst));
    QCOMPARE(sheet_->state.sheetUndo.count(), 1);

    // The dialog stays open while the sheet has the keys again.
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    window.setFocus();
    QVERIFY(dialog->isVisible());
    // Reads the pixel at the head pin's dot, placed by PinDotPosition for the box image's width.
    const auto headDot = [&window] {
        auto* box = window.findChild<sheet::PinBoxWidget*>(QStringLiteral("Pins_3"));
        const QPointF c = sheet::PinDotPosition(0, box->image().width());
        return box->image().pixelColor(int(c.x()), int(c.y()));
    };
    sheet_->undo();
    QCOMPARE(sheet_->state.sheet.game(1).pinState[0][3], int16_t(sheet::PinNotMarked));
    // Undo updates the already open dialog's label and the drawn dot, not just the state.
    QCOMPARE(headPin->text(), QStringLiteral("`"));  // the open dialog follows
    QCOMPARE(headDot(), QColor(100, 255, 100));
    sheet_->key(Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(sheet_->state.sheet.game(1).pinState[0][3], int16_t(sheet::PinLeftAfterFirst));
    QCOMPARE(headPin->text(), QStringLiteral("_"));
    QCOMPARE(headDot(), QColor(250, 200, 0));
    // After the click, its undo and its redo, PendingChanges is still Nothing.
    QCOMPARE(sheet_->state.PendingChanges, base::PendingChanges::Nothing);
}

void SheetKeysTest::undo_bringsTheChangedGameBack() {
    // x in game 1, then 9 in game 2. The page moves add no undo steps, so two undos remove exactly
    // these two marks.
    sheet_->type("x");
    sheet_->key(Qt::Key_PageDown);
    sheet_->type("9");
    sheet_->key(Qt::Key_PageDown);
    QCOMPARE(sheet_->text("Lbl_Game_0"), QStringLiteral(" 3"));
    // Undoing the 9 also brings game 2 back on screen from game 3.
    sheet_->undo();
    QCOMPARE(sheet_->text("Lbl_Game_0"), QStringLiteral(" 2"));
    QCOMPARE(sheet_->text("LabelFS_0"), QString());
    QCOMPARE(sheet_->text("LabelFS_9"), QStringLiteral("l"));  // game 1 above it
    // The next undo removes game 1's strike and shows game 1 again.
    sheet_->undo();
    QCOMPARE(sheet_->text("Lbl_Game_0"), QStringLiteral(" 1"));
    QCOMPARE(sheet_->text("LabelFS_0"), QString());
    QCOMPARE(sheet_->text("Lbl_TScr"), QStringLiteral("   0"));
    sheet_->key(Qt::Key_Y, Qt::ControlModifier);
    sheet_->key(Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(sheet_->text("Lbl_Game_0"), QStringLiteral(" 2"));
    QCOMPARE(sheet_->text("LabelFS_0"), QStringLiteral("9"));
    // Redo ends on game 2. The total 19 is game 1's strike at 10 plus game 2's 9.
    QCOMPARE(sheet_->text("Lbl_TScr"), QStringLiteral("  19"));
}

void SheetKeysTest::undo_survivesReopeningTheWindow() {
    sheet_->type("x7");
    // The window is rebuilt over the same state, and both the marks and the history carry over.
    sheet_->open();
    QCOMPARE(sheet_->text("LabelFS_1"), QStringLiteral("7"));
    sheet_->undo();
    QCOMPARE(sheet_->text("LabelFS_1"), QString());
    QCOMPARE(sheet_->text("LabelFS_0"), QStringLiteral("l"));
}

void SheetKeysTest::history_emptiedByClearLoadAndRegistration_data() {
    // command chooses how the history is emptied; steps is how many of the two typed steps must
    // survive.
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("steps");  // left in the history afterwards
    QTest::newRow("clear") << "clear" << 0;
    QTest::newRow("load a sheet file") << "load" << 0;
    QTest::newRow("registration") << "register" << 0;
    // A registration whose service returns NotWritten keeps both steps.
    QTest::newRow("registration that wrote nothing") << "register nothing" << 2;
}

void SheetKeysTest::history_emptiedByClearLoadAndRegistration() {
    QFETCH(QString, command);
    QFETCH(int, steps);
    sheet::SheetServices services;
    app::AppState* state = &sheet_->state;
    const bool writes = command == u"register";
    // Stands in for the registration service. When writes is set, it clears PendingChanges and
    // reports Written; otherwise it reports NotWritten and changes nothing.
    services.registerSheetGames = [state, writes](QWidget*) {
        if (!writes) return sheet::SheetRegistration::NotWritten;
        state->PendingChanges = base::PendingChanges::Nothing;
        return sheet::SheetRegistration::Written;
    };
    // The window is reopened with these services; the undo history stays in the state.
    sheet_->open(services);
    sheet_->type("x7");
    QCOMPARE(sheet_->state.sheetUndo.count(), 2);
    // Queues a one-shot handler for the modal matched by "File" that picks the given option.
    // Option 1 loads a sheet file and option 2 registers.
    const auto choose = [this](int option) {
        modals_.once(QStringLiteral("File"),
                     [option](QDialog* dialog) { chooseFileOption(dialog, option); });
    };
    if (command == u"clear") {
        sheet_->window->clearCommand();
    } else if (command == u"load") {
        // Points the data directory at the test fixtures. An Ok answer lets the unregistered games
        // be dropped, and the file answer names the sheet to read.
        sheet_->state.settings.dataDirectory = QStringLiteral(LANETALLY_FIXTURES "/sheet");
        choose(1);
        dialogs_.answer(ui::Answer::Ok);  // the games are not registered: read anyway
        dialogs_.answerFile(QStringLiteral(LANETALLY_FIXTURES "/sheet/B0303140.dat"));
        sheet_->window->fileCommand();
        // The loaded sheet must differ from the typed strike and 7, or the load did nothing
        // visible.
        QVERIFY(sheet_->text("LabelFS_0") != QStringLiteral("l") ||
                sheet_->text("LabelFS_1") != QStringLiteral("7"));
    } else {
        choose(2);
        dialogs_.answer(ui::Answer::No);  // no sheet file
        sheet_->window->fileCommand();
    }
    QCOMPARE(sheet_->state.sheetUndo.count(), steps);
    // Every answer queued for this command was used.
    QCOMPARE(dialogs_.pendingAnswers(), 0);
    const QStringList row = sheet_->row();
    // With the history empty, undo must leave the row exactly as it was.
    sheet_->undo();
    if (steps == 0) QCOMPARE(sheet_->row(), row);
}

// The sheet as the main window opens it: it has the keys at once, and its
// undo history outlives the window that the sheet command rebuilds.
void SheetKeysTest::mainWindow_sheetTakesKeysAndKeepsItsHistory() {
    // The fixture's sheet is dropped so the only sheet is the one the main window opens over its
    // own store and state.
    sheet_.reset();
    app::SettingsStore store(dir_->filePath("main.ini"));
    app::AppState state(store);
    app::MainWindow main(state, dialogs_);
    // connectMainWindow wires the main window's screen commands; the Menu_Screen_Score action is
    // triggered through them below.
    connectMainWindow(main, state, dialogs_);
    main.show();
    main.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&main));
    // Returns the SheetWindow in the current MDI subwindow, or null when no subwindow is current
    // or it holds another widget.
    const auto sheet = [&main] {
        QMdiSubWindow* sub = main.mdiArea()->currentSubWindow();
        return sub ? qobject_cast<sheet::SheetWindow*>(sub->widget()) : nullptr;
    };
    const auto firstBall = [&sheet] {
        return sheet()->findChild<QLabel*>(QStringLiteral("LabelFS_0"))->text();
    };
    main.findChild<QAction*>(QStringLiteral("Menu_Screen_Score"))->trigger();
    QVERIFY(sheet());
    QWidget* focus = QApplication::focusWidget();
    // Focus must be on the sheet or one of its children, and not on a line edit that would swallow
    // mark keys.
    QVERIFY(focus && (focus == sheet() || sheet()->isAncestorOf(focus)));
    QVERIFY(!qobject_cast<QLineEdit*>(focus));
    QTest::keyClicks(focus, "x");
    QCOMPARE(firstBall(), QStringLiteral("l"));
    QCOMPARE(state.PendingChanges, base::PendingChanges::SheetNotRegistered);

    // Triggering the command again replaces the sheet window. The strike survives because the
    // marks and undo history live in the state.
    main.findChild<QAction*>(QStringLiteral("Menu_Screen_Score"))->trigger();
    QCOMPARE(firstBall(), QStringLiteral("l"));
    // Ctrl+Z goes to whatever widget has focus after the rebuild. Undoing the only step also
    // clears PendingChanges.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(firstBall(), QString());
    QCOMPARE(state.PendingChanges, base::PendingChanges::Nothing);
    main.close();
}

// QTEST_MAIN builds the QApplication and runs every private slot, with init before and cleanup
// after each test and once per data row.
QTEST_MAIN(SheetKeysTest)
#include "tst_sheetkeys.moc"
