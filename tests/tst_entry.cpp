/*
 * Drives the entry row of a score sheet through the same calls its window makes, then checks the
 * row's captions, the model's pin counts and frame scores, and the hit cells. The Sheet helper
 * owns a model, a caption row and a pending-changes flag, and binds a SheetEntry to all three.
 * Each double-click or drop therefore updates captions and model together and may mark the sheet
 * unregistered. Its run() turns a compact action string into those calls, and text() and hits()
 * flatten the captions for comparison. The cases cover refused marks, corrections that reopen or
 * blank later balls, and the tenth frame's third ball.
 */
#include <QtTest>

#include "sheet/Entry.h"
#include "sheet/Marks.h"

// Throw entry on the entry row, driven through the same calls the sheet
// window makes. An action list is separated by blanks: a glyph alone is a
// double-click on its button; "F3=6", "S3=k", "T2=5", "H0=P" drop a glyph on
// the first or second ball of frame 4 (index 3), on tenth cell 20 (index 2) or
// on hit cell 0. "_" stands for the blank of the clear button.
struct Sheet {
    sheet::SheetModel model;
    sheet::RowCaptions row;
    base::PendingChanges pending = base::PendingChanges::Nothing;
    // Declared after the three members it refers to, so they are built before the entry is
    // constructed on them.
    sheet::SheetEntry entry{model, row, pending};

    // The entry works on game 1, which is the game that game() below reads.
    Sheet() { model.currentGame = 1; }

    void run(const QString& actions) {
        // Split on blanks with empty parts skipped, so doubled blanks or a trailing blank yield no
        // empty action.
        for (const QString& a : actions.split(u' ', Qt::SkipEmptyParts)) {
            if (a.size() == 1) {
                entry.doubleClick(a);
                continue;
            }
            // Any letter other than F, S or T falls to a hit cell.
            const sheet::CellKind kind = a[0] == u'F'   ? sheet::CellKind::First
                                         : a[0] == u'S' ? sheet::CellKind::Second
                                         : a[0] == u'T' ? sheet::CellKind::Tenth
                                                        : sheet::CellKind::Hit;
            // Example "H10=B": eq is 3, the index is mid(1, 2) = "10" and the mark is "B", so a
            // cell index of two digits works.
            const int eq = a.indexOf(u'=');
            QString mark = a.mid(eq + 1);
            // Lets a test name the clear button's blank glyph, which cannot be written inside a
            // blank-separated action.
            if (mark == QStringLiteral("_")) mark = sheet::glyph::kBlank;
            entry.drop({kind, a.mid(1, eq - 1).toInt()}, mark);
        }
    }
    const sheet::SheetGame& game() const { return model.game(1); }

    // Frames 1..9 as first/second captions, "." for an open caption, then
    // "|" and the three tenth-frame captions.
    QString text() const {
        const auto c = [](const QString& s) { return s.isEmpty() ? QStringLiteral(".") : s; };
        QString s;
        // With one-character captions, frames 1 to 9 fill 18 characters and "|" lands at index 18;
        // refusedTenthCount relies on that index.
        for (int k = 0; k < 9; ++k) s += c(row.first[k]) + c(row.second[k]);
        s += u'|';
        for (const QString& t : row.tenth) s += c(t);
        return s;
    }
    // Lists every hit cell in order, "." for an empty one.
    QString hits() const {
        QString s;
        for (const QString& h : row.hit) s += h.isEmpty() ? QStringLiteral(".") : h;
        return s;
    }
};

class EntryTest : public QObject {
    Q_OBJECT
  private slots:
    void entry_data();
    void entry();
    void markClasses_data();
    void markClasses();
    void hitPositions_data();
    void hitPositions();
    void pendingChanges_everyWriteLeavesTheSheetUnregistered();
    void refusedTenthCount_dropsStaleThirdBall();
};

void EntryTest::entry_data() {
    // Pin-count cells run two per frame, 0 to 17 for frames 1 to 9 and 18 to 20 for the tenth, as
    // the cell numbers in the rows show.
    QTest::addColumn<QString>("actions");
    QTest::addColumn<QString>("expected");  // prefix of text(), or "|..." for the tenth frame
    QTest::addColumn<QString>("pins");      // "cell=pins" pairs
    QTest::addColumn<int>("frame1");        // frameScore 0, -1 to skip
    QTest::addColumn<int>("final");         // frameScore 9, -1 to skip

    // Nine strikes fill frames 1 to 9, so the actions after it fall into the tenth frame.
    const QString nineStrikes = QStringLiteral("l l l l l l l l l ");
    // A 3 after the 7 would clear the rack, so a count is refused there and the second cell stays
    // empty; only the spare mark k may finish that frame.
    QTest::newRow("7 then 3 refused") << "7 3"
                                      << "7."
                                      << "0=7 1=0" << 7 << -1;
    QTest::newRow("7 then 3 then spare") << "7 3 k"
                                         << "7k.."
                                         << "0=7 1=3" << 10 << -1;
    // Frame 1 scores 10 + 10 = 20: the strike frame's second cell holds 0 pins and shows a space,
    // and the next ball lands in cell 2.
    QTest::newRow("two strikes") << "l l"
                                 << "l l ."
                                 << "0=10 1=0 2=10" << 20 << -1;
    // A spare entered with no first ball counts all 10 pins on the second ball.
    QTest::newRow("spare entered first") << "k"
                                         << ".k.."
                                         << "0=0 1=10" << 10 << -1;
    // The later 4 fills the first ball while the spare keeps the frame at 10, which leaves 6 on
    // the second ball.
    QTest::newRow("spare first, then 4") << "k 4"
                                         << "4k.."
                                         << "0=4 1=6" << 10 << -1;
    // Frame 3's first ball goes from 3 to 6; 6 + 5 would pass 10, so the second ball is emptied to
    // 0 rather than kept.
    QTest::newRow("first ball raised opens the second") << "3 5 3 5 3 5 F2=6"
                                                        << "35356.."
                                                        << "4=6 5=0" << -1 << -1;
    // Lowering the first ball to 2 keeps the spare, whose second-ball count grows to 8.
    QTest::newRow("first ball lowered keeps spare") << "3 5 3 5 6 k F2=2"
                                                    << "35352k.."
                                                    << "4=2 5=8" << -1 << -1;
    // A strike mark on a second-ball cell is refused, and cell 7 keeps 0 pins.
    QTest::newRow("strike on a second ball refused") << "1 1 1 1 1 1 4 5 S3=l"
                                                     << "1111114.."
                                                     << "7=0" << -1 << -1;
    QTest::newRow("a strike frame's second takes no ball") << "l S0=5"
                                                           << "l .."
                                                           << "1=0" << 10 << -1;
    // The refused S0=5 leaves cell 1 at 0, so the 3 goes to frame 2 and frame 1 scores 10 + 3 =
    // 13.
    QTest::newRow("the next count goes past a strike frame") << "l S0=5 3"
                                                             << "l 3."
                                                             << "1=0 2=3" << 13 << -1;
    QTest::newRow("strike corrected to a count opens its second") << "l F0=7 2"
                                                                  << "72.."
                                                                  << "0=7 1=2" << 9 << -1;
    // Setting the first ball to a strike again leaves the refused second as a blank caption
    // holding 0 pins.
    QTest::newRow("first ball again blanks the refused second") << "l S0=5 F0=l"
                                                                << "l ."
                                                                << "0=10 1=0" << 10 << -1;
    // Clearing the only throw empties its caption and leaves 0 pins.
    QTest::newRow("clear button empties a throw") << "7 F0=_"
                                                  << "..."
                                                  << "0=0" << 0 << -1;
    // k is refused on a first-ball cell, so the spare keeps the frame's 10 pins on its second
    // ball.
    QTest::newRow("spare stands when its first ball is refused") << "7 k F0=k"
                                                                 << ".k"
                                                                 << "0=0 1=10" << 10 << -1;
    QTest::newRow("perfect game") << nineStrikes + "l l l"
                                  << "|lll"
                                  << "18=10 19=10 20=10" << 30 << 300;
    // Final 265 = 210 for frames 1 to 7, plus 10 + 10 + 7 = 27 for frame 8, plus 10 + 7 + 2 = 19
    // for frame 9, plus 9 for the tenth.
    QTest::newRow("tenth open frame takes no third ball") << nineStrikes + "7 2 5"
                                                          << "|72."
                                                          << "20=0" << -1 << 265;
    QTest::newRow("tenth open frame refuses a drop") << nineStrikes + "7 2 T2=5"
                                                     << "|72."
                                                     << "20=0" << -1 << 265;
    // 284 = 240 for frames 1 to 8, plus 10 + 10 + 7 = 27 for frame 9, plus 10 + 7 for the tenth;
    // the refused 5 adds nothing.
    QTest::newRow("tenth strike, 7, then 5 refused") << nineStrikes + "l 7 5"
                                                     << "|l7."
                                                     << "19=7 20=0" << -1 << 284;
    QTest::newRow("tenth strike, 7, spare") << nineStrikes + "l 7 k"
                                            << "|l7k"
                                            << "20=3" << -1 << 287;
    // 278 = 210 + 28 + 20 + 20: the tenth's third ball, a strike after the spare, counts in full.
    QTest::newRow("tenth spare then strike") << nineStrikes + "8 k l"
                                             << "|8kl"
                                             << "19=2 20=10" << -1 << 278;
    // 261 = 210 + 27 + 17 + 7, because the refused 3 leaves the tenth frame with one ball.
    QTest::newRow("tenth count that clears the rack refused") << nineStrikes + "7 3"
                                                              << "|7.."
                                                              << "19=0" << -1 << 261;
    QTest::newRow("tenth gutter refused as second ball") << nineStrikes + "7 T1=G"
                                                         << "|7.."
                                                         << "19=0" << -1 << 261;
    QTest::newRow("tenth strike over strike keeps the balls after it")
        << nineStrikes + "l l l T0=l T1=l"
        << "|lll"
        << "19=10 20=10" << -1 << 300;
    // The strike replaces the 7 and the spare can no longer follow it, so it is cleared, but the
    // third ball 5 stays.
    QTest::newRow("tenth strike over a spare frame clears the spare") << nineStrikes + "7 k 5 T0=l"
                                                                      << "|l.5"
                                                                      << "18=10 19=0" << -1 << -1;
    // P is a hit mark and is refused on a ball cell; the spare then counts the full 10 on cell 19,
    // with 0 on cell 18.
    QTest::newRow("tenth spare stands for the rack when its first ball is refused")
        << nineStrikes + "7 k 5 T0=P"
        << "|.k5"
        << "18=0 19=10 20=5" << -1 << -1;
    QTest::newRow("tenth third-ball spare after a refused second ball")
        << nineStrikes + "l 7 k T1=P"
        << "|l.k"
        << "19=0 20=10" << -1 << -1;
    // Changing the tenth's first ball from a strike to 7 makes 7 + 2 an open frame, so its third
    // ball 5 is dropped.
    QTest::newRow("tenth strike corrected to a count drops the third ball")
        << nineStrikes + "l 2 5 T0=7"
        << "|72."
        << "18=7 19=2 20=0" << -1 << 265;
    QTest::newRow("tenth gutter at a fresh rack no ball after a count") << nineStrikes + "l G T0=7"
                                                                        << "|7.."
                                                                        << "19=0" << -1 << -1;
    QTest::newRow("tenth split third ball no ball once the second is a count")
        << nineStrikes + "l l d T1=3"
        << "|l3."
        << "19=3 20=0" << -1 << -1;
    QTest::newRow("tenth refused ball after a strike is emptied") << nineStrikes + "l 5 T1=k"
                                                                  << "|l.."
                                                                  << "19=0" << -1 << 270;
}

void EntryTest::entry() {
    QFETCH(QString, actions);
    QFETCH(QString, expected);
    QFETCH(QString, pins);
    QFETCH(int, frame1);
    QFETCH(int, final);
    Sheet s;
    s.run(actions);
    const QString text = s.text();
    // An expectation starting with "|" is compared against the tenth frame only; any other is
    // compared as a prefix of the whole row.
    if (expected.startsWith(u'|')) {
        QCOMPARE(text.mid(text.indexOf(u'|')), expected);
    } else {
        QCOMPARE(text.left(expected.size()), expected);
    }
    for (const QString& pair : pins.split(u' ', Qt::SkipEmptyParts)) {
        const int cell = pair.section(u'=', 0, 0).toInt();
        QCOMPARE(int(s.game().pinCount[cell]), pair.section(u'=', 1).toInt());
    }
    if (frame1 >= 0) QCOMPARE(int(s.game().frameScore[0]), frame1);
    if (final >= 0) QCOMPARE(int(s.game().frameScore[9]), final);
    // The model holds what the captions show; a refused cell holds a blank.
    for (int k = 0; k < 9; ++k) {
        const QString& caption = s.row.first[k];
        const QString& mark = s.game().MarkCell[2 * k];
        QVERIFY(caption == mark ||
                (caption.isEmpty() && (mark.isEmpty() || mark == sheet::glyph::kBlank)));
    }
}

void EntryTest::markClasses_data() {
    QTest::addColumn<QString>("marks");
    QTest::addColumn<int>("markClass");
    QTest::newRow("any ball") << "123456789F" << int(sheet::MarkClass::AnyBall);
    QTest::newRow("first only") << "ldefghG" << int(sheet::MarkClass::FirstOnly);
    QTest::newRow("second only") << "k-" << int(sheet::MarkClass::SecondOnly);
    QTest::newRow("hit") << "PBC[]" << int(sheet::MarkClass::HitPosition);
    QTest::newRow("none") << " ^" << int(sheet::MarkClass::None);
}

void EntryTest::markClasses() {
    QFETCH(QString, marks);
    QFETCH(int, markClass);
    // Each character is checked on its own, so the class holds for every glyph of the row and not
    // for the string as a whole.
    for (const QChar c : marks) QCOMPARE(int(sheet::markClassOf(QString(c))), markClass);
}

void EntryTest::hitPositions_data() {
    QTest::addColumn<QString>("frames");
    QTest::addColumn<QString>("hits");
    QTest::addColumn<QString>("expected");
    const QString nineStrikes = QStringLiteral("l l l l l l l l l ");
    // Hit positions are kept only for balls thrown at a full rack; after a tenth first ball of 8
    // no later ball meets one, so cells 10 and 11 stay empty.
    QTest::newRow("tenth 8: no balls at a full rack after the first") << nineStrikes + "8"
                                                                      << "P P P P P P P P P P P P"
                                                                      << "PPPPPPPPPP..";
    QTest::newRow("tenth 8, spare, strike: third ball at a full rack") << nineStrikes + "8 k l"
                                                                       << "P P P P P P P P P P B"
                                                                       << "PPPPPPPPPP.B";
    // After a tenth strike the second ball meets a full rack, so C lands in cell 10; the third
    // ball, after 7, does not, so [ is not placed.
    QTest::newRow("tenth strike, 7: second ball at a full rack") << nineStrikes + "l 7"
                                                                 << "P P P P P P P P P P C ["
                                                                 << "PPPPPPPPPPC.";
    // With no frames entered, double-clicks fill cells 0 and 1; dropping the frame mark 5 then
    // empties cell 0, and ] replaces B in cell 1.
    QTest::newRow("drop a frame mark empties a hit cell") << ""
                                                          << "P B H0=5 H1=]"
                                                          << ".]..........";
}

void EntryTest::hitPositions() {
    QFETCH(QString, frames);
    QFETCH(QString, hits);
    QFETCH(QString, expected);
    Sheet s;
    s.run(frames);
    s.run(hits);
    QCOMPARE(s.hits(), expected);
    // The model's first ten hit cells must match the captions shown.
    for (int i = 0; i < 10; ++i) QCOMPARE(s.game().HitCell[i], s.row.hit[i]);
}

void EntryTest::pendingChanges_everyWriteLeavesTheSheetUnregistered() {
    Sheet s;
    // Eight strikes, then 4 and 3 in frame 9, then a tenth first ball of 7.
    s.run("l l l l l l l l 4 3 7");
    QCOMPARE(s.pending, base::PendingChanges::SheetNotRegistered);
    // After a registration, a correction of a second ball, of the tenth frame
    // or of a hit position must be registered again too.
    for (const char* correction : {"S8=5", "T1=2", "H0=P"}) {
        // Reset as a registration would leave it, so only the correction below can set it again.
        s.pending = base::PendingChanges::Nothing;
        s.run(QString::fromLatin1(correction));
        QVERIFY2(s.pending == base::PendingChanges::SheetNotRegistered, correction);
    }
    s.pending = base::PendingChanges::Nothing;
    s.run("F0=4");
    QCOMPARE(s.pending, base::PendingChanges::SheetNotRegistered);
    // A drop that changes nothing leaves nothing to register: the same mark
    // again, a refused mark on an open cell, a mark that is no ball where it
    // lands, a hit position of a ball not thrown at a full rack.
    for (const char* same : {"F0=4", "S1=5", "S0=l", "T2=5", "T1=l", "H0=P", "H10=B"}) {
        s.pending = base::PendingChanges::Nothing;
        s.run(QString::fromLatin1(same));
        QVERIFY2(s.pending == base::PendingChanges::Nothing, same);
    }
}

void EntryTest::refusedTenthCount_dropsStaleThirdBall() {
    Sheet s;
    // A 3 after the tenth's 7 would clear the rack, so it is refused; the spare is blanked and the
    // old third ball 5 goes with it.
    s.run("l l l l l l l l l 7 k 5 T1=3");
    QCOMPARE(s.text().mid(18), QStringLiteral("|7.."));
    QCOMPARE(s.game().MarkCell[20], sheet::glyph::kBlank);
    s.run("k");  // the spare again: the third ball is still to come
    QCOMPARE(s.text().mid(18), QStringLiteral("|7k."));
    // 267 = 210 + 27 + 20 for frame 9 (10 + 7 + 3) + 10 for the tenth's 7 and spare, with its
    // third ball still empty.
    QCOMPARE(int(s.game().frameScore[9]), 267);
}

QTEST_GUILESS_MAIN(EntryTest)
#include "tst_entry.moc"
