/*
 * Turns short key tokens into key events, reads them through MarkKeyReader, and checks
 * SheetEntry's eraseLastThrow and SheetGameCommand undo on game 1. keyOf maps a token to the key
 * code and modifiers a key event carries. readKeys feeds each token to one reader, so a split
 * started by one key still waits at the next, and spells every result as a character. Row wires a
 * model, its captions and a pending state into a SheetEntry, and its text() flattens the captions
 * into one comparable string. The data-driven tests pair an input with the row text, final score,
 * pending state or read string it must give.
 */
#include <QUndoStack>
#include <QtTest>

#include "sheet/Entry.h"
#include "sheet/MarkKeys.h"
#include "sheet/Marks.h"
#include "sheet/SheetUndo.h"

// The keys of keyboard entry, Backspace on the entry row and the sheet's undo
// steps, without the window.

namespace {

// A key typed as the window gets it: "x", "X" (with Shift), "^x" (with
// Ctrl), "#7" (on the keypad), "BS", "PgDn", "PgUp", "Shift".
std::pair<int, Qt::KeyboardModifiers> keyOf(const QString& k) {
    // The four named tokens are checked first, so "BS" is never read as a B with Shift, and a lone
    // Shift press carries its own modifier as a real one does.
    if (k == u"BS") return {Qt::Key_Backspace, Qt::NoModifier};
    if (k == u"PgDn") return {Qt::Key_PageDown, Qt::NoModifier};
    if (k == u"PgUp") return {Qt::Key_PageUp, Qt::NoModifier};
    if (k == u"Shift") return {Qt::Key_Shift, Qt::ShiftModifier};
    Qt::KeyboardModifiers mods;
    QString c = k;
    // A prefix counts only when exactly one character follows it, so "^" or "#" alone is read as
    // that plain character.
    if (c.startsWith(u'^') && c.size() == 2) {
        mods |= Qt::ControlModifier;
        c = c.mid(1);
    } else if (c.startsWith(u'#') && c.size() == 2) {
        mods |= Qt::KeypadModifier;
        c = c.mid(1);
    }
    // The token must not be empty, which readKeys ensures with SkipEmptyParts. The key code is the
    // upper-case character, and an upper-case letter adds Shift: "X" gives Key_X with Shift, "x"
    // gives Key_X with none, and "/" keeps its own code with no Shift.
    const QChar ch = c.at(0);
    if (ch.isUpper()) mods |= Qt::ShiftModifier;
    return {ch.toUpper().unicode(), mods};
}

// What the reader makes of the keys: a mark's glyph, "." for nothing,
// "<" Backspace, ">" next game, "^" previous game.
QString readKeys(sheet::MarkKeyReader& reader, const QString& keys) {
    QString out;
    for (const QString& k : keys.split(u' ', Qt::SkipEmptyParts)) {
        const auto [key, mods] = keyOf(k);
        const sheet::KeyCommand c = reader.press(key, mods);
        // A waiting split or an unknown key adds ".", so the output has one character for each
        // token when every mark is one glyph: "s 4" reads ".d".
        switch (c.action) {
            case sheet::KeyAction::Mark:
                out += c.mark;
                break;
            case sheet::KeyAction::None:
                out += u'.';
                break;
            case sheet::KeyAction::EraseLastThrow:
                out += u'<';
                break;
            case sheet::KeyAction::NextGame:
                out += u'>';
                break;
            case sheet::KeyAction::PreviousGame:
                out += u'^';
                break;
        }
    }
    return out;
}

// The entry row of game 1, driven as the window drives it.
struct Row {
    sheet::SheetModel model;
    sheet::RowCaptions row;
    base::PendingChanges pending = base::PendingChanges::Nothing;
    // Members are built in declaration order, so entry, declared last, is built after the model,
    // captions and pending state it is given.
    sheet::SheetEntry entry{model, row, pending};

    void enter(const QString& glyphs) {
        // Each glyph is entered as its own double-click, one cell after another.
        for (const QChar g : glyphs) entry.doubleClick(QString(g));
    }
    // Frames 1..9 as first/second captions, "." for an open caption, "|",
    // the tenth frame's captions, "|" and the hit cells.
    QString text() const {
        // Only an empty caption turns into "."; a blank glyph is not empty and shows as itself, so
        // nine strikes read "l " per frame.
        const auto c = [](const QString& s) { return s.isEmpty() ? QStringLiteral(".") : s; };
        QString s;
        // Eighteen characters for frames 1 to 9. For example, "72" followed by sixteen dots is
        // frame 1 holding 7 and 2, with eight open frames after it.
        for (size_t k = 0; k < 9; ++k) s += c(row.first[k]) + c(row.second[k]);
        s += u'|';
        for (const QString& t : row.tenth) s += c(t);
        s += u'|';
        for (const QString& h : row.hit) s += c(h);
        return s;
    }
};

// Nine strikes fill frames 1 to 9, so the next glyph entered lands in the tenth frame.
const QString kNineStrikes = QStringLiteral("lllllllll");

}  // namespace

class MarkKeysTest : public QObject {
    Q_OBJECT
  private slots:
    void keys_data();
    void keys();
    void everyMarkButtonHasItsKey();
    void backspace_data();
    void backspace();
    void backspace_spareOfTheTenthTakesItsPinBox();
    void undoPending_data();
    void undoPending();
    void undoRedo_restoreTheWholeGame();
};

void MarkKeysTest::keys_data() {
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("read");
    // x and X both read as the strike "l", and "/" reads as the spare "k".
    QTest::newRow("strike, spare, counts") << "x X / 1 2 3 4 5 6 7 8 9"
                                           << "llk123456789";
    QTest::newRow("miss, gutter, foul either case") << "- g G f F"
                                                    << "-GGFF";
    QTest::newRow("hit positions") << "p P b B c C [ ]"
                                   << "PPBBCC[]";
    QTest::newRow("keypad counts and minus") << "#7 #- #/"
                                             << "7-k";
    // S and s both start a split and give "." themselves; the count after them picks the glyph, 4
    // to 8 giving d to h.
    QTest::newRow("splits") << "s 4 S 5 s 6 s 7 S 8"
                            << ".d.e.f.g.h";
    // The first 9 ends the waiting split and writes nothing; the second 9 is read on its own as a
    // count.
    QTest::newRow("split's count not 4..8 cancels and writes nothing") << "s 9 9"
                                                                       << "..9";
    QTest::newRow("split cancelled by a letter") << "S x x"
                                                 << "..l";
    QTest::newRow("split cancelled by Backspace") << "S BS BS"
                                                  << "..<";
    QTest::newRow("Shift alone keeps the split waiting") << "S Shift 5"
                                                         << "..e";
    QTest::newRow("S again keeps waiting") << "S S 6"
                                           << "..f";
    QTest::newRow("Backspace and paging") << "BS PgDn PgUp"
                                          << "<>^";
    // Counts run 1 to 9, so 0 is no mark, and neither is upper-case Q.
    QTest::newRow("keys with no meaning") << "a z 0 = Q"
                                          << ".....";
    QTest::newRow("keys with Ctrl are shortcuts, not marks") << "^x ^1 ^z"
                                                             << "...";
}

void MarkKeysTest::keys() {
    QFETCH(QString, keys);
    QFETCH(QString, read);
    // Each row gets a fresh reader, so no split is left waiting from an earlier row.
    sheet::MarkKeyReader reader;
    QCOMPARE(readKeys(reader, keys), read);
}

void MarkKeysTest::everyMarkButtonHasItsKey() {
    // The glyph of every mark button but the clear button, and the tooltip's
    // name of its key.
    const std::pair<const char*, const char*> buttons[] = {
        {"l", "X"},   {"k", "/"}, {"d", "S→4"}, {"e", "S→5"}, {"f", "S→6"}, {"g", "S→7"},
        {"h", "S→8"}, {"-", "-"}, {"G", "G"},   {"F", "F"},   {"1", "1"},   {"5", "5"},
        {"9", "9"},   {"P", "P"}, {"B", "B"},   {"C", "C"},   {"[", "["},   {"]", "]"},
    };
    // The name is split at the arrow and typed as lower-case keys. "S→4" becomes "s 4 ", which
    // reads ".d", and dropping the dots leaves "d". "X" becomes "x", which still reads "l".
    for (const auto& [mark, name] : buttons) {
        QCOMPARE(sheet::markKeyName(QString::fromUtf8(mark)), QString::fromUtf8(name));
        // Typing the named keys writes the mark.
        sheet::MarkKeyReader reader;
        QString typed;
        for (const QString& k : QString::fromUtf8(name).split(u'→')) typed += k.toLower() + u' ';
        QCOMPARE(readKeys(reader, typed).remove(u'.'), QString::fromUtf8(mark));
    }
    // The blank glyph, the clear button's, has an empty key name.
    QCOMPARE(sheet::markKeyName(sheet::glyph::kBlank), QString());
}

void MarkKeysTest::backspace_data() {
    QTest::addColumn<QString>("glyphs");
    QTest::addColumn<int>("backspaces");
    QTest::addColumn<QString>("row");
    QTest::addColumn<int>("score");  // the game's final running score
    // Twelve open hit cells after the bar, as the row reads when no hit position is set.
    const QString hitsOpen = QStringLiteral("|............");
    // 723 puts 7 and 2 in frame 1 and 3 as frame 2's first ball; one Backspace takes the 3,
    // leaving 7 + 2 = 9.
    QTest::newRow("count") << "723" << 1 << "72................|..." + hitsOpen << 9;
    QTest::newRow("second ball") << "72" << 1 << "7.................|..." + hitsOpen << 7;
    // The strike in frame 2 and the blank second written with it go as one throw.
    QTest::newRow("strike and its blank second")
        << "72l" << 1 << "72................|..." + hitsOpen << 9;
    QTest::newRow("spare entered before its first ball")
        << "k" << 1 << "..................|..." + hitsOpen << 0;
    QTest::newRow("strike and its hit position, the last written")
        << "lP" << 1 << "..................|..." + hitsOpen << 0;
    QTest::newRow("hit position of a ball before stays")
        << "PPl" << 1 << "..................|...|PP.........." << 0;
    QTest::newRow("second ball has no hit position")
        << "7P2" << 1 << "7.................|...|P..........." << 7;
    // Nine strikes, three tenth-frame strikes, then twelve P. One Backspace takes the third tenth
    // strike and the last P. The score is 240 for frames 1 to 8 (8 × 30), 30 for frame 9 and 20
    // for the two tenth strikes left: 290.
    QTest::newRow("tenth third ball and its hit position")
        << kNineStrikes + "lllPPPPPPPPPPPP" << 1 << "l l l l l l l l l |ll.|PPPPPPPPPPP." << 290;
    // Two Backspaces take the 5 and the spare. Frames 1 to 7 give 210, frame 8 gives 28 (two
    // strikes and the 8), frame 9 gives 18 and the tenth gives 8, its open second ball counting
    // nothing: 264.
    QTest::newRow("tenth frame back to its first ball")
        << kNineStrikes + "8k5" << 2 << "l l l l l l l l l |8..|............" << 264;
    // The 3 is refused and leaves a blank in the second cell, so the Backspace takes the 7 instead
    // and the row is open again.
    QTest::newRow("refused mark left a blank: the ball before goes")
        << "73" << 1 << "..................|..." + hitsOpen << 0;
    QTest::newRow("nothing written: nothing changes")
        << "" << 1 << "..................|..." + hitsOpen << 0;
    QTest::newRow("hit positions alone are no throw")
        << "PB" << 1 << "..................|...|PB.........." << 0;
}

void MarkKeysTest::backspace() {
    QFETCH(QString, glyphs);
    QFETCH(int, backspaces);
    QFETCH(QString, row);
    QFETCH(int, score);
    Row r;
    r.enter(glyphs);
    r.pending = base::PendingChanges::Nothing;  // as after a registration
    bool erased = false;
    // eraseLastThrow stands left of ||, so it runs on every pass even once erased is true; erased
    // records whether any pass removed a throw.
    for (int i = 0; i < backspaces; ++i) erased = r.entry.eraseLastThrow().has_value() || erased;
    QCOMPARE(r.text(), row);
    QCOMPARE(int(r.model.game(1).frameScore[9]), score);
    // A throw taken away leaves the sheet unregistered, as entry does.
    QCOMPARE(r.pending,
             erased ? base::PendingChanges::SheetNotRegistered : base::PendingChanges::Nothing);
    // The next double-click lands where the erased ball stood.
    if (glyphs == u"723") {
        // Cell indexes count from 0, so {First, 1} is frame 2's first cell, the one the 3 was
        // taken from.
        QCOMPARE(r.entry.NextOpenCell(),
                 std::optional<sheet::EntryCell>({sheet::CellKind::First, 1}));
    }
}

void MarkKeysTest::backspace_spareOfTheTenthTakesItsPinBox() {
    Row r;
    r.enter(kNineStrikes + "8k");
    sheet::PinBoxEffect effect = sheet::PinBoxEffect::None;
    // Each call returns the cell it emptied and reports its pin-box effect: the tenth's spare,
    // then its 8, then frame 9's strike, which changes no pin box.
    QCOMPARE(r.entry.eraseLastThrow(&effect),
             std::optional<sheet::EntryCell>({sheet::CellKind::Tenth, 1}));
    QCOMPARE(effect, sheet::PinBoxEffect::TenthSpareRemoved);
    QCOMPARE(r.entry.eraseLastThrow(&effect),
             std::optional<sheet::EntryCell>({sheet::CellKind::Tenth, 0}));
    QCOMPARE(effect, sheet::PinBoxEffect::TenthMarkEntered);
    QCOMPARE(r.entry.eraseLastThrow(&effect),
             std::optional<sheet::EntryCell>({sheet::CellKind::First, 8}));
    QCOMPARE(effect, sheet::PinBoxEffect::None);
}

void MarkKeysTest::undoPending_data() {
    // The state before and after the change, the state when it is undone
    // (another screen may have changed it), and what undo leaves.
    QTest::addColumn<int>("before");
    // Pending states travel as int columns and are cast back in undoPending.
    QTest::addColumn<int>("after");
    QTest::addColumn<int>("atUndo");
    QTest::addColumn<int>("undone");
    using P = base::PendingChanges;
    QTest::newRow("first entry undone: nothing pending again")
        << int(P::Nothing) << int(P::SheetNotRegistered) << int(P::SheetNotRegistered)
        << int(P::Nothing);
    QTest::newRow("later entry undone: still unregistered")
        << int(P::SheetNotRegistered) << int(P::SheetNotRegistered) << int(P::SheetNotRegistered)
        << int(P::SheetNotRegistered);
    // Changes written elsewhere since the entry leave the undone sheet unregistered rather than
    // back at Nothing.
    QTest::newRow("results written since: the marks change, unregistered")
        << int(P::Nothing) << int(P::SheetNotRegistered) << int(P::Nothing)
        << int(P::SheetNotRegistered);
    // Grid edits stay pending whatever the sheet's undo does.
    QTest::newRow("grid edits since: first entry undone, the edits stay pending")
        << int(P::Nothing) << int(P::SheetNotRegistered) << int(P::SheetAndGridEdits)
        << int(P::GridEditsNotWritten);
    QTest::newRow("written, then grid edits: the marks change, both pending")
        << int(P::Nothing) << int(P::SheetNotRegistered) << int(P::GridEditsNotWritten)
        << int(P::SheetAndGridEdits);
}

void MarkKeysTest::undoPending() {
    QFETCH(int, before);
    QFETCH(int, after);
    QFETCH(int, atUndo);
    QFETCH(int, undone);
    sheet::SheetModel sheet;
    // pending holds the after state, as it stands once the change has been entered.
    base::PendingChanges pending = base::PendingChanges(after);
    // before and after both start as copies of the empty game 1. Only after gets the strike, and
    // the sheet is set to it by hand.
    sheet::GameChange change{1, sheet.game(1), sheet.game(1), base::PendingChanges(before),
                             base::PendingChanges(after)};
    change.after.MarkCell[0] = sheet::glyph::kStrike;
    sheet.game(1) = change.after;
    QUndoStack stack;
    // QUndoStack::push calls the command's redo at once, so the sheet and pending are given the
    // change before the push, as entry gives it.
    stack.push(new sheet::SheetGameCommand(sheet, pending, change, QStringLiteral("x")));
    QCOMPARE(sheet.game(1).MarkCell[0], sheet::glyph::kStrike);  // pushing does not apply it again
    QCOMPARE(int(pending), after);
    // The row's atUndo is set just before undo, whatever the push left.
    pending = base::PendingChanges(atUndo);
    stack.undo();
    // Undo brings back the before copy, whose first mark cell is empty.
    QCOMPARE(sheet.game(1).MarkCell[0], QString());
    QCOMPARE(int(pending), undone);
    stack.redo();
    QCOMPARE(sheet.game(1).MarkCell[0], sheet::glyph::kStrike);
    // Redo puts the state after the change back when undo left it as it was.
    if (atUndo == after) QCOMPARE(int(pending), after);
}

void MarkKeysTest::undoRedo_restoreTheWholeGame() {
    Row r;
    r.model.currentGame = 1;
    QUndoStack stack;
    // states[0] is the empty game, and each step appends the game after it: six states for five
    // steps.
    QList<sheet::SheetGame> states{r.model.game(1)};
    for (const QString step : {"7", "2", "l", "P", "d"}) {
        const sheet::SheetGame before = r.model.game(1);
        const base::PendingChanges pendingBefore = r.pending;
        r.enter(step);
        sheet::GameChange change{1, before, r.model.game(1), pendingBefore, r.pending};
        // Every step, the hit position P and the split d included, must count as a change to be
        // pushed.
        QVERIFY(changesEntries(change));
        stack.push(new sheet::SheetGameCommand(r.model, r.pending, change, step));
        states << r.model.game(1);
    }
    // A pin-state change is a change; a refused mark on an open cell is not.
    sheet::GameChange pins{1, r.model.game(1), r.model.game(1), r.pending, r.pending};
    pins.after.pinState[0][2] = sheet::PinLeftAfterFirst;
    QVERIFY(changesEntries(pins));
    sheet::GameChange refused{1, r.model.game(1), r.model.game(1), r.pending, r.pending};
    refused.after.MarkCell[7] = sheet::glyph::kBlank;
    QVERIFY(!changesEntries(refused));

    // The loop compares states[4] down to states[0], one undo for each of the five pushed steps.
    // pins and refused were only checked, never pushed.
    for (int i = int(states.size()) - 2; i >= 0; --i) {
        stack.undo();
        const sheet::SheetGame& g = r.model.game(1);
        QCOMPARE(g.MarkCell, states[i].MarkCell);
        QCOMPARE(g.HitCell, states[i].HitCell);
        QCOMPARE(g.pinCount, states[i].pinCount);
        QCOMPARE(g.frameScore, states[i].frameScore);
    }
    // The first step's pending-before was Nothing, so undoing all five gives it back.
    QCOMPARE(r.pending, base::PendingChanges::Nothing);
    while (stack.canRedo()) stack.redo();
    // Redoing all five returns the last game and the unregistered sheet that entry left.
    QCOMPARE(r.model.game(1).MarkCell, states.last().MarkCell);
    QCOMPARE(r.model.game(1).frameScore, states.last().frameScore);
    QCOMPARE(r.pending, base::PendingChanges::SheetNotRegistered);
}

QTEST_GUILESS_MAIN(MarkKeysTest)
#include "tst_markkeys.moc"
