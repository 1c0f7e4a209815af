/*
 * Drives the sheet window that SheetWindowFixture provides (state_, window_, open) through
 * double-clicks, drops, pin-box clicks, game changes and reopening. After each step, disagreement
 * checks several things and returns the first failure as text. It checks the shown entry row
 * against the display rules in misshown, and the live model against its glyph rebuild and against
 * a save-and-read round trip. It also checks the rows a fresh navigation load would show.
 * randomPlay runs long seeded random sequences. faults replays short scripted sequences and
 * compares the exact entry-row captions, the tenth frame score and the pending flag.
 */
#include <QLabel>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "ScriptedDialogs.h"
#include "SheetDriving.h"
#include "SheetWindowFixture.h"
#include "app/AppState.h"
#include "app/SettingsStore.h"
#include "sheet/Marks.h"
#include "sheet/Navigation.h"
#include "sheet/SheetFile.h"
#include "sheet/SheetRebuild.h"
#include "sheet/gui/SheetWindow.h"

// What the sheet shows is what it scores: after any mix of entries,
// corrections, pin clicks, game changes and reopening, the window agrees with
// the sheet rebuilt from its glyphs (what reopening the window does) and with
// the sheet saved and read back, and the sheet is marked unregistered exactly
// when its marks changed.

namespace {

// The frame glyphs that random steps double-click or drop. kHitMarks holds the glyphs used for hit
// positions.
const QString kFrameMarks = QStringLiteral("123456789lkdefgh-GF");
const QString kHitMarks = QStringLiteral("PBC[]");

// The captions of one row, read from the window or built by the sheet's
// display rules. Scores and game numbers are compared without their padding,
// whose width depends on how the row was reached.
struct Row {
    // Interleaved first and second captions of frames 1..9 (indices 2k and 2k+1), then the tenth
    // frame's cells from index 18 on. misshown relies on this layout.
    QStringList throws;  // LabelFS/LabelSS of frames 1..9, then the tenth
    // The hit-position captions. misshown reads indices 10 and 11 as the tenth frame's later
    // balls.
    QStringList hits;
    QStringList scores;
    QString total;
    QString game;
    bool operator==(const Row&) const = default;
};

// Renders a row on one line for failure messages: "." marks an empty cell and "_" a blank, the
// same convention the faults table uses.
QString describe(const Row& r) {
    QString s;
    const auto cell = [](const QString& c) {
        return c.isEmpty()                 ? QStringLiteral(".")
               : c == sheet::glyph::kBlank ? QStringLiteral("_")
                                           : c;
    };
    for (const QString& t : r.throws) s += cell(t);
    s += QStringLiteral(" hits ");
    for (const QString& h : r.hits) s += cell(h);
    return s + QStringLiteral(" scores ") + r.scores.join(u',') + QStringLiteral(" total ") +
           r.total + QStringLiteral(" game ") + r.game;
}

// Converts captions computed by SheetDisplay into a Row. Scores, total and game are trimmed so
// they compare equal to the trimmed window captions.
Row rowOf(const sheet::RowCaptions& c) {
    Row r;
    for (int k = 0; k < sheet::kOpenFrames; ++k)
        r.throws << c.first[size_t(k)] << c.second[size_t(k)];
    for (const QString& t : c.tenth) r.throws << t;
    for (const QString& h : c.hit) r.hits << h;
    for (const QString& s : c.frameScore) r.scores << s.trimmed();
    r.total = c.total.trimmed();
    r.game = c.game.trimmed();
    return r;
}

// What a bowler sees of a game's marks: a blank counts like an empty cell.
QString visible(const QString& s) {
    // Any mark that trims to empty becomes a null string, so a blank and an empty cell compare
    // equal.
    return s.trimmed().isEmpty() ? QString() : s;
}

// The marks and hit positions of games 1..last, blank and empty alike.
QStringList glyphsOf(const sheet::SheetModel& sheet, int last) {
    // Marks then hit cells of each game in order. Comparing two such lists detects a change at any
    // position in games 1..last.
    QStringList all;
    for (int g = 1; g <= last; ++g) {
        for (const QString& m : sheet.game(g).MarkCell) all << visible(m);
        for (const QString& h : sheet.game(g).HitCell) all << visible(h);
    }
    return all;
}

// The first difference of two sheets in games 1..current: marks (blank and
// empty alike), hit positions, pin counts, frame scores and totals.
QString modelDifference(const sheet::SheetModel& a, const sheet::SheetModel& b) {
    // This is checked first because the loop below walks only a's games.
    if (a.currentGame != b.currentGame)
        return QStringLiteral("current game %1 against %2").arg(a.currentGame).arg(b.currentGame);
    for (int g = 1; g <= a.currentGame; ++g) {
        const sheet::SheetGame& x = a.game(g);
        const sheet::SheetGame& y = b.game(g);
        for (int c = 0; c < sheet::kThrowCells; ++c) {
            const auto i = size_t(c);
            if (visible(x.MarkCell[i]) != visible(y.MarkCell[i]))
                return QStringLiteral("game %1 mark cell %2: \"%3\" against \"%4\"")
                    .arg(g)
                    .arg(c)
                    .arg(x.MarkCell[i], y.MarkCell[i]);
            if (x.pinCount[i] != y.pinCount[i])
                return QStringLiteral("game %1 pin count %2: %3 against %4")
                    .arg(g)
                    .arg(c)
                    .arg(x.pinCount[i])
                    .arg(y.pinCount[i]);
        }
        for (int h = 0; h < sheet::kHitCells; ++h) {
            if (visible(x.HitCell[size_t(h)]) != visible(y.HitCell[size_t(h)]))
                return QStringLiteral("game %1 hit cell %2").arg(g).arg(h);
        }
        // The whole score array is compared, but the message quotes only the tenth frame's score.
        if (x.frameScore != y.frameScore)
            return QStringLiteral("game %1 frame scores, tenth %2 against %3")
                .arg(g)
                .arg(x.frameScore[9])
                .arg(y.frameScore[9]);
        if (x.seriesTotal != y.seriesTotal) return QStringLiteral("game %1 total").arg(g);
        if (x.pinState != y.pinState) return QStringLiteral("game %1 pin states").arg(g);
    }
    // An empty string means the two sheets agree on everything compared.
    return {};
}

int firstPins(const QString& m) {
    // The pin count a mark stands for when read as a first ball.
    return sheet::DecodeFirstBall(m).markPins;
}

// A mark shows only where it takes part in the game: valid for the rack its
// ball met, a strike frame's second cell a blank and no other blank, a third
// ball and the hit positions of the tenth frame's later balls only when those
// balls meet a full rack or follow a strike or spare.
QString misshown(const Row& r) {
    // Returns the failure text unchanged.
    const auto fail = [](const QString& what) { return what; };
    // A second-ball mark fits when it is valid and either is the spare-pending value after a first
    // ball below 10, or leaves pins standing. With a first ball of 7, a count of 2 passes (7+2=9)
    // and a count of 3 fails (10>9).
    const auto fitsSecond = [](const QString& second, int first) {
        const sheet::MarkDecoding d = sheet::DecodeSecondBall(second);
        return d.markValid &&
               (d.markPins == sheet::kSparePending ? first != 10 : first + d.markPins <= 9);
    };
    for (int k = 0; k < sheet::kOpenFrames; ++k) {
        const QString& f = r.throws[2 * k];
        const QString& s = r.throws[2 * k + 1];
        if (!f.isEmpty() && !sheet::DecodeFirstBall(f).markValid)
            return fail(QStringLiteral("frame %1 first ball \"%2\"").arg(k + 1).arg(f));
        // After a strike the second cell must hold the blank glyph. Any other first ball is
        // checked for a fitting second ball only when its second cell is not empty.
        if (f == sheet::glyph::kStrike) {
            if (s != sheet::glyph::kBlank)
                return fail(QStringLiteral("strike frame %1 second \"%2\"").arg(k + 1).arg(s));
        } else if (!s.isEmpty() && !fitsSecond(s, firstPins(f))) {
            return fail(QStringLiteral("frame %1 second ball \"%2\"").arg(k + 1).arg(s));
        }
    }
    const QString& t0 = r.throws[18];
    const QString& t1 = r.throws[19];
    const QString& t2 = r.throws[20];
    if (!t0.isEmpty() && !sheet::DecodeFirstBall(t0).markValid)
        return fail("tenth first \"" + t0 + '"');
    if (!t1.isEmpty()) {
        // After a tenth-frame strike the second ball meets a full rack, so it is decoded as a
        // first ball. Otherwise it must fit after t0's pins.
        const bool ok = t0 == sheet::glyph::kStrike ? sheet::DecodeFirstBall(t1).markValid
                                                    : fitsSecond(t1, firstPins(t0));
        if (!ok) return fail("tenth second \"" + t1 + "\" after \"" + t0 + '"');
    }
    // A strike or spare on the second ball gives the third ball a full rack. A first-ball strike
    // alone leaves the third ball finishing the second ball's rack, so it is checked against t1's
    // pins.
    const bool freshThird = t1 == sheet::glyph::kStrike || t1 == sheet::glyph::kSpare;
    const bool thirdApplies = freshThird || t0 == sheet::glyph::kStrike;
    if (!t2.isEmpty()) {
        if (!thirdApplies) return fail("third ball \"" + t2 + "\" after \"" + t0 + t1 + '"');
        const bool ok =
            freshThird ? sheet::DecodeFirstBall(t2).markValid : fitsSecond(t2, firstPins(t1));
        if (!ok) return fail("third ball \"" + t2 + "\" after \"" + t0 + t1 + '"');
    }
    for (int i = 0; i < sheet::kHitCells; ++i) {
        const QString& h = r.hits[i];
        if (!h.isEmpty() && !sheet::isHitPositionGlyph(h))
            return fail(QStringLiteral("hit cell %1 \"%2\"").arg(i).arg(h));
    }
    // Hit cell 10 may hold a mark only after a tenth first-ball strike, and hit cell 11 only when
    // the third ball meets a full rack.
    if (!r.hits[10].isEmpty() && t0 != sheet::glyph::kStrike)
        return fail("hit cell 10 without a strike");
    if (!r.hits[11].isEmpty() && !freshThird) return fail("hit cell 11 without a fresh rack");
    return {};
}

}  // namespace

// SheetWindowFixture is inherited privately and supplies the window, the application state and
// setUpSheet/tearDownSheet.
class SheetConsistencyTest : public QObject, SheetWindowFixture {
    Q_OBJECT
  private slots:
    void initTestCase();
    void init();
    void cleanup();
    void randomPlay_data();
    void randomPlay();
    void faults_data();
    void faults();

  private:
    template <typename T = QLabel>
    T* child(const QString& name) const {
        // A missing control aborts the whole run with qFatal rather than failing one check, since
        // every later lookup would fail too.
        auto* w = window_->findChild<T*>(name);
        if (!w) qFatal("no control %s", qPrintable(name));
        return w;
    }
    QString text(const QString& name) const { return child(name)->text(); }
    // The entry row (row 0) or the history row (row 1) as the window shows it.
    Row shown(int row) const {
        Row r;
        // Controls of the history row carry indices offset by one row's count, for example
        // LabelFS_9.. when kOpenFrames is 9. Frame and total scores use separate name prefixes
        // instead.
        const int o = row * sheet::kOpenFrames;
        for (int k = 0; k < sheet::kOpenFrames; ++k) {
            r.throws << text(QStringLiteral("LabelFS_%1").arg(o + k))
                     << text(QStringLiteral("LabelSS_%1").arg(o + k));
        }
        for (int j = 0; j < sheet::kTenthCells; ++j)
            r.throws << text(QStringLiteral("Lbl_10_%1").arg(row * sheet::kTenthCells + j));
        for (int i = 0; i < sheet::kHitCells; ++i)
            r.hits << text(QStringLiteral("Label50_%1").arg(row * sheet::kHitCells + i));
        const QString score =
            row == 0 ? QStringLiteral("Lbl_FScr_%1") : QStringLiteral("Lbl_FScr1_%1");
        for (int k = 0; k < sheet::kFrames; ++k) r.scores << text(score.arg(k)).trimmed();
        r.total =
            text(row == 0 ? QStringLiteral("Lbl_TScr") : QStringLiteral("Lbl_TScr1")).trimmed();
        r.game = text(QStringLiteral("Lbl_Game_%1").arg(row)).trimmed();
        return r;
    }
    // The two rows a window opened on `sheet` shows.
    std::pair<Row, Row> reopened(sheet::SheetModel sheet) const {
        sheet::SheetDisplay display = sheet::SheetDisplay::designCaptions();
        sheet::PinBoxEvents events;
        sheet::SheetNavigation(sheet, display)
            .load(state_->today(), state_->settings.defaultCenter, events);
        return {rowOf(display.entry), rowOf(display.history)};
    }
    // Every agreement the sheet owes after a step; empty when all hold.
    QString disagreement() const;

    void doubleClick(QChar g) { QTest::mouseDClick(child(markButtonName(g)), Qt::LeftButton); }
    // Runs one step of the action language of the table test: a glyph alone
    // double-clicks its button; "Cell=g" drops g on the cell ("_" the clear
    // button's blank); "next", "previous", "reopen".
    void act(const QString& action) {
        // ShowNextGame and ShowPreviousGame are called directly rather than through a button.
        if (action == u"next") return window_->ShowNextGame();
        if (action == u"previous") return window_->ShowPreviousGame();
        if (action == u"reopen") {
            // The window is destroyed before open builds a new one on the same state.
            window_.reset();
            return open();
        }
        const qsizetype eq = action.indexOf(u'=');
        if (eq < 0) {
            // A token without "=" double-clicks each character in turn, so "7k5" is three
            // double-clicks.
            for (const QChar g : action) doubleClick(g);
            return;
        }
        const QString mark = action.mid(eq + 1);
        // Here the drop must report success. randomStep ignores dropMark's result instead.
        QVERIFY(dropMark(child(action.left(eq)), mark == u"_" ? sheet::glyph::kBlank : mark));
    }
    // One random step; returns what it did.
    QString randomStep(QRandomGenerator& rng);
};

// The offscreen platform cannot raise the remaining-pins dialog and says so
// each time it opens; that note is left out of the log.
QtMessageHandler previousHandler = nullptr;
// Drops only messages containing that phrase and passes every other message to the handler that
// was installed before.
void quietHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.contains(QStringLiteral("does not support raise()"))) return;
    previousHandler(type, context, message);
}

void SheetConsistencyTest::initTestCase() {
    // Installed once for the whole test case, before any window opens.
    previousHandler = qInstallMessageHandler(quietHandler);
}

void SheetConsistencyTest::init() {
    // A fresh sheet and window for each test function and data row, removed again in cleanup.
    setUpSheet();
}

void SheetConsistencyTest::cleanup() {
    tearDownSheet();
}

QString SheetConsistencyTest::disagreement() const {
    const sheet::SheetModel& live = state_->sheet;
    const Row entry = shown(0);
    const Row history = shown(1);
    // Only the entry row is checked against the display rules. The history row is compared only
    // against the reopened and read-back rows.
    if (const QString bad = misshown(entry); !bad.isEmpty()) return "the sheet shows " + bad;

    // Reopening the window: the games rebuilt from their glyphs.
    sheet::SheetModel rebuilt = live;
    // Works on a copy, so the live sheet is left as it is.
    rebuildSheetFromGlyphs(rebuilt);
    if (const QString d = modelDifference(live, rebuilt); !d.isEmpty()) return "rebuilt: " + d;
    const auto [entryAgain, historyAgain] = reopened(live);
    // Game captions are left out of these comparisons.
    if (entryAgain.throws != entry.throws || entryAgain.hits != entry.hits ||
        entryAgain.scores != entry.scores || entryAgain.total != entry.total)
        return "reopened entry row " + describe(entryAgain) + "\n   shown entry row " +
               describe(entry);
    if (historyAgain.throws != history.throws || historyAgain.hits != history.hits ||
        historyAgain.scores != history.scores || historyAgain.total != history.total)
        return "reopened history row " + describe(historyAgain) + "\n   shown history row " +
               describe(history);

    // Saving and reading the sheet back.
    sheet::SheetModel loaded;
    // The round trip uses default mark codes, whatever the settings hold.
    const sheet::SheetFileError e = readSheetFile(sheetFileBytes(live), sheet::MarkCodes{}, loaded);
    if (!e.ok()) return "read back: " + e.message;
    if (const QString d = modelDifference(live, loaded); !d.isEmpty()) return "read back: " + d;
    const auto [entryLoaded, historyLoaded] = reopened(loaded);
    // After the round trip the entry row's total and the history row's scores and total are not
    // compared.
    if (entryLoaded.throws != entry.throws || entryLoaded.hits != entry.hits ||
        entryLoaded.scores != entry.scores)
        return "read back entry row " + describe(entryLoaded) + "\n   shown entry row " +
               describe(entry);
    if (historyLoaded.throws != history.throws || historyLoaded.hits != history.hits)
        return "read back history row " + describe(historyLoaded) + "\n   shown history row " +
               describe(history);
    return {};
}

QString SheetConsistencyTest::randomStep(QRandomGenerator& rng) {
    // Ranges of roll: 0-39 double-click, 40-74 drop, 75-81 pin box, 82-87 next (or previous from
    // game 3 on), 88-93 previous, 94-99 reopen.
    const int roll = int(rng.bounded(100));
    const auto pick = [&rng](const QString& from) { return from[int(rng.bounded(from.size()))]; };
    if (roll < 40) {
        // One double-click in five uses a hit glyph.
        const QChar g = rng.bounded(5) == 0 ? pick(kHitMarks) : pick(kFrameMarks);
        doubleClick(g);
        return QStringLiteral("double-click %1").arg(g);
    }
    if (roll < 75) {
        // A drop on any cell of the entry row, the tenth frame more often.
        QString cell;
        // 3 in 10 drops target a tenth-frame cell, 2 in 10 a hit cell and the rest a first or
        // second cell of frames 1..9.
        const int where = int(rng.bounded(10));
        if (where < 3) {
            cell = QStringLiteral("Lbl_10_%1").arg(rng.bounded(sheet::kTenthCells));
        } else if (where < 5) {
            cell = QStringLiteral("Label50_%1").arg(rng.bounded(sheet::kHitCells));
        } else {
            cell = QStringLiteral("%1_%2")
                       .arg(rng.bounded(2) ? QStringLiteral("LabelFS") : QStringLiteral("LabelSS"))
                       .arg(rng.bounded(sheet::kOpenFrames));
        }
        const int kind = int(rng.bounded(10));
        // The dropped mark is the blank 1 time in 10, a hit glyph 2 times in 10, and otherwise a
        // frame glyph.
        const QString mark = kind == 0 ? sheet::glyph::kBlank
                                       : QString(kind < 3 ? pick(kHitMarks) : pick(kFrameMarks));
        dropMark(child(cell), mark);
        return QStringLiteral("drop \"%1\" on %2").arg(mark, cell);
    }
    if (roll < 82) {
        // Open a pin box, click a pin of the dialog, close the box again.
        const int b = int(rng.bounded(sheet::kPinBoxes));
        const int p = int(rng.bounded(sheet::kPins));
        auto* box = child<QWidget>(QStringLiteral("Pins_%1").arg(b));
        // The first click opens the box's dialog, whose pins are named Pin_0..; the last click on
        // the box closes it again.
        QTest::mouseClick(box, Qt::LeftButton);
        QTest::mouseClick(child(QStringLiteral("Pin_%1").arg(p)), Qt::LeftButton);
        QTest::mouseClick(box, Qt::LeftButton);
        return QStringLiteral("pin %1 of box %2").arg(p).arg(b);
    }
    if (roll < 88) {
        // From game 3 on, this branch moves back instead of forward, which keeps the walk near the
        // first few games.
        if (state_->sheet.currentGame >= 3) {
            window_->ShowPreviousGame();
            return QStringLiteral("previous");
        }
        window_->ShowNextGame();
        return QStringLiteral("next");
    }
    if (roll < 94) {
        window_->ShowPreviousGame();
        return QStringLiteral("previous");
    }
    // Reopening must show exactly what was shown.
    const Row entry = shown(0);
    const Row history = shown(1);
    window_.reset();
    open();
    const Row entryAgain = shown(0);
    const Row historyAgain = shown(1);
    // History scores and totals are not compared here. Any mismatch returns text containing
    // "CHANGED", which randomPlay turns into a failure.
    if (entryAgain.throws != entry.throws || entryAgain.hits != entry.hits ||
        entryAgain.scores != entry.scores || historyAgain.throws != history.throws ||
        historyAgain.hits != history.hits)
        return QStringLiteral("reopen CHANGED\n   before ") + describe(entry) +
               QStringLiteral("\n   after  ") + describe(entryAgain);
    return QStringLiteral("reopen");
}

void SheetConsistencyTest::randomPlay_data() {
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<int>("steps");
    // LANETALLY_SHEET_SEED replays one run, LANETALLY_SHEET_STEPS sets its length.
    const QByteArray seed = qgetenv("LANETALLY_SHEET_SEED");
    // qEnvironmentVariableIntValue gives 0 for a value that is not a number, so the run then takes
    // no steps.
    const int steps = qEnvironmentVariableIsSet("LANETALLY_SHEET_STEPS")
                          ? qEnvironmentVariableIntValue("LANETALLY_SHEET_STEPS")
                          : 750;
    if (!seed.isEmpty()) {
        // A single row under the given seed. toUInt gives 0 for a non-numeric seed.
        QTest::newRow(seed.constData()) << seed.toUInt() << steps;
        return;
    }
    for (const quint32 s : {20240507u, 31u, 1999u, 777u}) QTest::addRow("seed %u", s) << s << steps;
}

void SheetConsistencyTest::randomPlay() {
    QFETCH(quint32, seed);
    QFETCH(int, steps);
    QRandomGenerator rng(seed);
    QStringList recent;
    for (int step = 1; step <= steps; ++step) {
        // At least three games are compared, and the same bound is used before and after the step,
        // so a step that changes the current game still compares the same games.
        const int games = std::max(state_->sheet.currentGame, 3);
        const QStringList before = glyphsOf(state_->sheet, games);
        // Cleared before each step, so the flag reflects this step alone.
        state_->PendingChanges = base::PendingChanges::Nothing;
        const QString action = randomStep(rng);
        recent << action;
        // Keeps the last 12 actions for the failure message.
        if (recent.size() > 12) recent.removeFirst();
        QByteArray message;
        // The text is kept in message, which lives until the end of the step, so the pointer
        // handed to QVERIFY2 stays valid.
        const auto fail = [&](const QString& what) {
            message = QStringLiteral(
                          "seed %1 step %2: %3\n   replay with "
                          "LANETALLY_SHEET_SEED=%1; last steps:\n     %4")
                          .arg(seed)
                          .arg(step)
                          .arg(what, recent.join(QStringLiteral("\n     ")))
                          .toLocal8Bit();
            return message.constData();
        };
        QVERIFY2(!action.contains(QStringLiteral("CHANGED")), fail(action));
        const bool changed = glyphsOf(state_->sheet, games) != before;
        // The sheet must be marked unregistered exactly when the step changed a visible mark or
        // hit position.
        QVERIFY2((state_->PendingChanges != base::PendingChanges::Nothing) == changed,
                 fail(changed ? QStringLiteral("a change left the sheet registered")
                              : QStringLiteral("nothing changed, yet the sheet is unregistered")));
        const QString d = disagreement();
        QVERIFY2(d.isEmpty(), fail(d));
    }
}

void SheetConsistencyTest::faults_data() {
    QTest::addColumn<QString>("actions");
    // The entry row's throw captions ("." open, "_" a blank) after them, its
    // tenth frame score, and whether the last action leaves the sheet
    // unregistered.
    QTest::addColumn<QString>("throws");
    // The trimmed Lbl_FScr_9 caption read as an integer. An empty caption reads as 0.
    QTest::addColumn<int>("tenth");
    QTest::addColumn<bool>("pending");
    QTest::addColumn<QString>("hits");  // the hit captions, "." open; empty to skip
    // Nine frames entered as pairs of double-clicks. The trailing space separates them from the
    // row's own tokens, and nineShown is the 18 captions they must show.
    const QString nine = QStringLiteral("G- G- G- G- G- G- G- G- G- ");
    const QString nineShown = QStringLiteral("G-G-G-G-G-G-G-G-G-");
    QTest::newRow("hit button on a tenth first ball under a spare")
        << nine + "7k5 Lbl_10_0=P" << nineShown + ".k5" << 15 << true << QString();
    QTest::newRow("miss on a tenth first ball under a spare")
        << nine + "7k5 Lbl_10_0=-" << nineShown + ".k5" << 15 << true << QString();
    QTest::newRow("blank on a tenth first ball under a spare, reopened")
        << nine + "7k5 Lbl_10_0=_ reopen" << nineShown + ".k5" << 15 << false << QString();
    QTest::newRow("refused tenth second ball under a third-ball spare")
        << nine + "l7k Lbl_10_1=P" << nineShown + "l.k" << 20 << true << QString();
    QTest::newRow("refused cell stays open after a reopen")
        << "73 reopen k"
        << "7k" + QString(16, u'.') + "..." << 10 << true << QString();
    QTest::newRow("strike corrected to a count opens its second cell")
        << "l LabelFS_0=7 2"
        << "72" + QString(16, u'.') + "..." << 9 << true << QString();
    QTest::newRow("tenth strike corrected to a count drops the third ball")
        << nine + "l25 Lbl_10_0=7" << nineShown + "72." << 9 << true << QString();
    QTest::newRow("tenth three strikes, first corrected to 7")
        << nine + "lll Lbl_10_0=7" << nineShown + "7.." << 7 << true << QString();
    QTest::newRow("tenth strike over 7 and a miss")
        << nine + "7- Lbl_10_0=l" << nineShown + "l.." << 10 << true << QString();
    QTest::newRow("tenth hit positions wait until they apply")
        << nine + "PPPPPPPPPPPP l l P Label50_10=B" << nineShown + "ll." << 20 << true
        << "PPPPPPPPPPB.";
    QTest::newRow("strike dropped on an open tenth second cell")
        << nine + "7 Lbl_10_1=l" << nineShown + "7.." << 7 << false << QString();
    QTest::newRow("count dropped on a strike frame's second cell")
        << "l LabelSS_0=5"
        << "l_" + QString(16, u'.') + "..." << 10 << false << QString();
    QTest::newRow("the same mark dropped again")
        << "7 LabelFS_0=7"
        << "7." + QString(16, u'.') + "..." << 7 << false << QString();
}

void SheetConsistencyTest::faults() {
    QFETCH(QString, actions);
    QFETCH(QString, throws);
    QFETCH(int, tenth);
    QFETCH(bool, pending);
    QFETCH(QString, hits);
    // Tokens run in order through act. The flag is cleared before the last one only, so pending
    // judges that action alone.
    const QStringList steps = actions.split(u' ', Qt::SkipEmptyParts);
    for (qsizetype i = 0; i < steps.size(); ++i) {
        if (i == steps.size() - 1) state_->PendingChanges = base::PendingChanges::Nothing;
        act(steps[i]);
    }
    QString seen;
    // Builds the caption string with the same "." and "_" convention as the table.
    for (const QString& t : shown(0).throws)
        seen += t.isEmpty()                 ? QStringLiteral(".")
                : t == sheet::glyph::kBlank ? QStringLiteral("_")
                                            : t;
    QCOMPARE(seen, throws);
    if (!hits.isEmpty()) {
        QString hitsSeen;
        for (const QString& h : shown(0).hits)
            hitsSeen += h.isEmpty()                 ? QStringLiteral(".")
                        : h == sheet::glyph::kBlank ? QStringLiteral("_")
                                                    : h;
        QCOMPARE(hitsSeen, hits);
    }
    // Compared as an integer, so padding in the caption does not matter.
    QCOMPARE(text("Lbl_FScr_9").trimmed().toInt(), tenth);
    QCOMPARE(state_->PendingChanges != base::PendingChanges::Nothing, pending);
    // Every scripted case must also pass the full set of agreements.
    const QString d = disagreement();
    QVERIFY2(d.isEmpty(), qPrintable(d));
}

// A full application main, since these tests create widgets.
QTEST_MAIN(SheetConsistencyTest)
#include "tst_sheetconsistency.moc"
