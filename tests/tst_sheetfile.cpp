/*
 * Checks the sheet file format: sheetFileBytes turns a SheetModel into bytes, readSheetFile reads
 * bytes back into a model under a set of MarkCodes, rebuildPinCounts derives pin counts from mark
 * cells, and the remaining tests cover old-layout cell conversion and file-name helpers. A
 * hand-built golden sheet is compared byte for byte with a fixture file and then fed through round
 * trips. Failed reads are checked for their error kind, their 1-based line and their message, and
 * also for leaving the target sheet unchanged. The helpers in the anonymous namespace only build
 * inputs and split outputs for these comparisons.
 */
#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "sheet/Marks.h"
#include "sheet/SheetFile.h"
#include "sheet/SheetModel.h"
#include "sheet/SheetRebuild.h"

namespace {

// LANETALLY_FIXTURES must be a string literal defined at build time, because it is joined to the
// subdirectory by literal concatenation inside QStringLiteral.
QString fixture(const QString& name) {
    return QStringLiteral(LANETALLY_FIXTURES "/sheet/") + name;
}

QByteArray fixtureBytes(const QString& name) {
    QFile f(fixture(name));
    // qFatal aborts the whole test run rather than failing one case, so a missing fixture stops
    // every remaining test.
    if (!f.open(QIODevice::ReadOnly)) qFatal("missing fixture %s", qPrintable(name));
    return f.readAll();
}

// Fills every throw cell: QStringList::value returns an empty string past the end of the list, so
// a short list also clears the cells after it.
void setMarks(sheet::SheetGame& game, const QStringList& marks) {
    for (int i = 0; i < sheet::kThrowCells; ++i)
        game.MarkCell[static_cast<size_t>(i)] = marks.value(i);
}

// Same rule as setMarks: hit cells beyond the given list become empty.
void setHits(sheet::SheetGame& game, const QStringList& hits) {
    for (int i = 0; i < sheet::kHitCells; ++i) game.HitCell[static_cast<size_t>(i)] = hits.value(i);
}

// The sheet of B0303140.dat: two games of 2003-03-14 at "ABC".
sheet::SheetModel goldenSheet() {
    sheet::SheetModel sheet;
    sheet.SheetDate = {2003, 3, 14};
    sheet.sheetCenter = QStringLiteral("ABC");
    // The current game sets how many games are written; the count line of the golden file is read
    // back as 2.
    sheet.currentGame = 2;
    sheet::SheetGame& g1 = sheet.game(1);
    // Twelve hit cells per game; index 6 and 11 hold a single space and index 8 is empty, so both
    // kinds of blank are covered.
    setHits(g1, {"P", "B", "C", "[", "]", "P", " ", "P", "", "B", "P", " "});
    // Two cells per frame for frames one to nine, then three for the tenth (cells 18 to 20). For
    // example, frame two is "7" then "k", which read_rebuildsPinCountsAndScores expects as pin
    // counts 7 and 3.
    setMarks(g1, {"l", " ", "7", "k", "9", "-", "d", "k", "G", "8", "l",
                  " ", "l", " ", "8", "1", "F", "k", "l", "7", "k"});
    // These few nonzero pin states are stored as they are, and the round-trip test requires them
    // to come back equal.
    g1.pinState[6][1] = 1;
    g1.pinState[9][1] = 1;
    g1.pinState[9][2] = 2;
    g1.pinState[6][3] = 1;
    g1.pinState[9][3] = 1;
    g1.pinState[3][4] = 2;
    g1.pinState[4][4] = 1;
    g1.pinState[7][7] = 2;
    sheet::SheetGame& g2 = sheet.game(2);
    // Game 2 is twelve "P" hits and twelve strikes, a perfect game: its tenth frame must score
    // 300, and its series total 462 is game 1's 162 plus 300.
    setHits(g2, QStringList(12, QStringLiteral("P")));
    QStringList strikes;
    // Each of the first nine frames is a strike followed by a single-space second cell.
    for (int k = 0; k < 9; ++k)
        strikes << "l"
                << " ";
    setMarks(g2, strikes << "l"
                         << "l"
                         << "l");
    return sheet;
}

// Copies the whole mark array into a list so QCOMPARE can print which cell differs.
QStringList marksOf(const sheet::SheetGame& game) {
    return QStringList(game.MarkCell.begin(), game.MarkCell.end());
}

QStringList lines(const QByteArray& bytes) {
    // fromLatin1 maps each byte to one character, so toLatin1 later gives the exact written bytes
    // back.
    QStringList l = QString::fromLatin1(bytes).split(QStringLiteral("\r\n"));
    // The file ends with CRLF, so the split leaves an empty last piece, which is dropped here.
    l.removeLast();
    return l;
}

}  // namespace

// Each slot is one QtTest case; a slot ending in _data supplies the rows for the slot of the same
// name without that suffix.
class SheetFileTest : public QObject {
    Q_OBJECT
  private slots:
    void write_matchesGoldenFileByteForByte();
    void write_numbersInPrintZonesAndFields();
    void read_rebuildsPinCountsAndScores();
    void rebuildTenthFrame_data();
    void rebuildTenthFrame();
    void write_characterOutsideCodePage_becomesQuestionMark();
    void roundTrip_readThenWriteGivesSameBytes();
    void read_blankCellsReadBackEmpty();
    void read_oldLayoutWithDefaultCodes();
    void read_oldLayoutWithUserDefinedCodes();
    void convertOldMarkCell_data();
    void convertOldMarkCell();
    void textsWithCommaOrQuote_readBackWhole();
    void read_unquotedCommaSplitsCentre();
    void read_badFile_leavesSheetUntouched_data();
    void read_badFile_leavesSheetUntouched();
    void read_clearsOnlyGamesUpToCurrent();
    void save_writesFileAndReportsFailure();
    void load_missingFile();
    void suggestedName_data();
    void suggestedName();
    void sheetFileName_data();
    void sheetFileName();
};

void SheetFileTest::write_matchesGoldenFileByteForByte() {
    // To change the format on purpose, edit and run fixtures/sheet/make_fixtures.py.
    const QByteArray bytes = sheetFileBytes(goldenSheet());
    QCOMPARE(bytes, fixtureBytes(QStringLiteral("B0303140.dat")));
    // 290 lines is 4 header lines plus 143 per game: 12 hit cells, 21 mark cells and 110 pin
    // states (boxes 0 to 10, pins 0 to 9). The line numbers in the error table follow from this
    // layout.
    QCOMPARE(lines(bytes).size(), 290);
}

void SheetFileTest::write_numbersInPrintZonesAndFields() {
    const QStringList l = lines(sheetFileBytes(goldenSheet()));
    // Each number is written with a sign position and a trailing space and padded to a 14-column
    // zone, for example " 2003 " plus 8 spaces; the last number on the line gets no padding.
    QCOMPARE(l[0], QString(" 2003 " + QString(8, ' ') + " 3 " + QString(11, ' ') + " 14 "));
    QCOMPARE(l[1], QStringLiteral("ABC"));
    QCOMPARE(l[2], QString());
    // A number alone on its line is written in the same form without padding.
    QCOMPARE(l[3], QStringLiteral(" 2 "));
    // Index 17 is 4 header lines plus 12 hit cells plus one mark cell, so it is game 1's second
    // mark cell, the single space after a strike.
    QCOMPARE(l[4 + 12 + 1], QStringLiteral(" "));  // game 1, strike frame's second cell
    sheet::SheetModel negative;
    negative.SheetDate = {-5, 12, 1};
    // A negative year takes the sign position itself: "-5 " is 3 columns, so 11 spaces fill its
    // zone.
    QVERIFY(sheetFileBytes(negative).startsWith("-5 " + QByteArray(11, ' ') + " 12 "));
}

void SheetFileTest::read_rebuildsPinCountsAndScores() {
    sheet::SheetModel sheet;
    const sheet::SheetFileError e =
        readSheetFile(fixtureBytes("B0303140.dat"), sheet::MarkCodes{}, sheet);
    // On failure the message is printed with the test failure.
    QVERIFY2(e.ok(), qPrintable(e.message));
    QCOMPARE(sheet.currentGame, 2);
    // Both are int16_t and here equal the game count read from the file.
    QCOMPARE(sheet.highestGame, int16_t(2));
    QCOMPARE(sheet.resumeGame, int16_t(2));
    const sheet::SheetGame& g1 = sheet.game(1);
    // Derived from the marks: "l" counts 10, a blank, "-", "G" and "F" count 0, digits count
    // themselves, and "k" makes up the rest of ten after the first ball.
    const std::array<int16_t, sheet::kThrowCells> pins{10, 0,  7, 3, 9, 0, 4,  6,  0, 8, 10,
                                                       0,  10, 0, 8, 1, 0, 10, 10, 7, 3};
    QCOMPARE(g1.pinCount, pins);
    // Cumulative scores: frame 1 is 10 plus the next two balls 7 and 3, giving 20; frame 2 is a
    // spare, 10 plus the next ball 9, giving 39.
    const std::array<int16_t, sheet::kFrames> frames{20, 39, 48, 58, 66, 94, 113, 122, 142, 162};
    QCOMPARE(g1.frameScore, frames);
    QCOMPARE(g1.seriesTotal, int16_t(162));
    // Totals run across games: game 2 ends at 300 while its series total adds game 1's 162.
    QCOMPARE(sheet.game(2).frameScore[9], int16_t(300));
    QCOMPARE(sheet.game(2).seriesTotal, int16_t(462));
    // Pin states and hit cells are taken from the file as stored, not rebuilt from marks.
    QCOMPARE(g1.pinState[9][2], int16_t(2));
    QCOMPARE(g1.HitCell[3], QStringLiteral("["));
}

void SheetFileTest::rebuildTenthFrame_data() {
    QTest::addColumn<QStringList>("marks");  // cells 18, 19, 20
    QTest::addColumn<QList<int>>("pins");
    QTest::newRow("spare, then third ball") << QStringList{"7", "k", "l"} << QList<int>{7, 3, 10};
    // An open tenth frame earns no third ball, so pin count 20 keeps the 4 preset by the test
    // instead of being derived from its mark.
    QTest::newRow("open: cell 20 keeps its count")
        << QStringList{"7", "2", "5"} << QList<int>{7, 2, 4};
    QTest::newRow("strike, count, spare") << QStringList{"l", "6", "k"} << QList<int>{10, 6, 4};
    QTest::newRow("strike, count, count") << QStringList{"l", "6", "3"} << QList<int>{10, 6, 3};
    // "e" counts 5, in the same letter scheme where "d" is 4 and "h" is 8.
    QTest::newRow("strike, strike, split") << QStringList{"l", "l", "e"} << QList<int>{10, 10, 5};
    QTest::newRow("split, spare, gutter") << QStringList{"h", "k", "G"} << QList<int>{8, 2, 0};
    // A spare mark with no first ball and a gutter both count 0, and with no bonus ball earned the
    // preset 4 in cell 20 stays.
    QTest::newRow("invalid marks count 0") << QStringList{"k", "G", ""} << QList<int>{0, 0, 4};
}

void SheetFileTest::rebuildTenthFrame() {
    QFETCH(QStringList, marks);
    QFETCH(QList<int>, pins);
    sheet::SheetGame game;
    // The preset lets each row show whether the rebuild wrote cell 20 or left it alone.
    game.pinCount[20] = 4;
    for (int i = 0; i < 3; ++i) game.MarkCell[static_cast<size_t>(18 + i)] = marks[i];
    // Only cells 18 to 20 carry marks; every earlier frame is blank.
    rebuildPinCounts(game);
    QCOMPARE((QList<int>{game.pinCount[18], game.pinCount[19], game.pinCount[20]}), pins);
}

void SheetFileTest::write_characterOutsideCodePage_becomesQuestionMark() {
    sheet::SheetModel sheet;
    sheet.sheetCenter = QStringLiteral("ボウル\U0001F3B3é");
    // The three kana must come out as the listed two-byte sequences; the emoji, although two
    // UTF-16 units, and the accented letter each become a single "?".
    QCOMPARE(lines(sheetFileBytes(sheet))[1].toLatin1(), QByteArray("\x83\x7B\x83\x45\x83\x8B??"));
}

void SheetFileTest::roundTrip_readThenWriteGivesSameBytes() {
    // A blank cell reads back as the empty text; apart from that a sheet comes
    // back as it was written, and a sheet read from a file writes that file again.
    const sheet::SheetModel sheet = goldenSheet();
    sheet::SheetModel back;
    QVERIFY(readSheetFile(sheetFileBytes(sheet), sheet::MarkCodes{}, back).ok());
    for (int g = 1; g <= 2; ++g) {
        QStringList marks = marksOf(sheet.game(g));
        // Only a cell holding exactly one space is expected to come back empty; every other mark
        // must match as written.
        marks.replaceInStrings(QRegularExpression("^ $"), QString());
        QCOMPARE(marksOf(back.game(g)), marks);
        QCOMPARE(back.game(g).pinState, sheet.game(g).pinState);
    }
    QCOMPARE(back.sheetCenter, sheet.sheetCenter);
    // Only the day of the date is compared here.
    QCOMPARE(back.SheetDate.day, sheet.SheetDate.day);
    // Second half: after one read of the fixture, writing and reading again must reproduce the
    // written bytes exactly.
    sheet::SheetModel once;
    QVERIFY(readSheetFile(fixtureBytes("B0303140.dat"), sheet::MarkCodes{}, once).ok());
    const QByteArray written = sheetFileBytes(once);
    sheet::SheetModel twice;
    QVERIFY(readSheetFile(written, sheet::MarkCodes{}, twice).ok());
    QCOMPARE(sheetFileBytes(twice), written);
}

void SheetFileTest::read_blankCellsReadBackEmpty() {
    sheet::SheetModel sheet;
    QVERIFY(readSheetFile(fixtureBytes("B0303140.dat"), sheet::MarkCodes{}, sheet).ok());
    // Both cells were a single space in the file and read back as empty text.
    QCOMPARE(sheet.game(1).MarkCell[1], QString());
    QCOMPARE(sheet.game(1).HitCell[6], QString());
}

void SheetFileTest::read_oldLayoutWithDefaultCodes() {
    sheet::SheetModel sheet;
    // The older layout is read through the same call; no flag selects it.
    QVERIFY(readSheetFile(fixtureBytes("old.dat"), sheet::MarkCodes{}, sheet).ok());
    QCOMPARE(sheet.sheetCenter, QStringLiteral("旧ボウル"));
    QCOMPARE(sheet.sheetRemarks, QStringLiteral("旧形式のシート"));
    QCOMPARE(sheet.SheetDate.year, 1999);
    const sheet::SheetGame& g = sheet.game(1);
    // Old-layout marks are converted to the current glyphs, with blank mark cells read as empty.
    const QStringList marks{"l", "",  "7", "k", "d", "1", "e", "2", "f", "-", "g",
                            "k", "h", "1", "G", "9", "F", "k", "l", "l", "l"};
    QCOMPARE(marksOf(g), marks);
    // In this layout a blank hit cell stays a single space, as index 5 shows, unlike the current
    // layout.
    const QStringList hits{"P", "B", "C", "[", "]", " ", "P", "P", "P", "P", "P", "B"};
    QCOMPARE(QStringList(g.HitCell.begin(), g.HitCell.end()), hits);
    // read_badFile_leavesSheetUntouched relies on this final score of 138.
    QCOMPARE(g.frameScore[9], int16_t(138));
}

void SheetFileTest::read_oldLayoutWithUserDefinedCodes() {
    const QByteArray bytes = fixtureBytes("old-user.dat");
    sheet::SheetModel sheet;
    // The first and third codes are the values the dialog test stores as the strike and split
    // settings; the spare keeps its default.
    QVERIFY(readSheetFile(bytes, sheet::MarkCodes{-4031, base::kDefaultSpareMarkCode, -4030}, sheet)
                .ok());
    QCOMPARE(marksOf(sheet.game(1)).mid(0, 8),
             QStringList({"l", "", "8", "k", "d", "2", "h", "1"}));
    QCOMPARE(sheet.game(1).frameScore[9], int16_t(49));
    // With the default codes the user-defined characters stay as they are.
    sheet::SheetModel plain;
    QVERIFY(readSheetFile(bytes, sheet::MarkCodes{}, plain).ok());
    // Unconverted characters count no pins, so the same file scores only 13 instead of 49.
    QCOMPARE(plain.game(1).MarkCell[0], sheet::markCodeCharacter(-4031));
    QCOMPARE(plain.game(1).frameScore[9], int16_t(13));
}

void SheetFileTest::convertOldMarkCell_data() {
    QTest::addColumn<QString>("cell");
    QTest::addColumn<int>("splitCode");
    QTest::addColumn<QString>("glyph");
    const int split = base::kDefaultSplitMarkCode;
    QTest::newRow("strike") << "Ｘ" << split << "l";
    QTest::newRow("spare") << "／" << split << "k";
    QTest::newRow("split four") << "④" << split << "d";
    QTest::newRow("split eight") << "⑧" << split << "h";
    QTest::newRow("circled nine stays") << "⑨" << split << "⑨";
    // The letter depends on the circled digit's distance from codes.split: with the code moved up
    // by one, the circled five gives the letter the circled four gives by default.
    QTest::newRow("split code moved") << "⑤" << split + 1 << "d";
    QTest::newRow("digit") << "５" << split << "5";
    QTest::newRow("minus") << "－" << split << "-";
    QTest::newRow("gutter") << "Ｇ" << split << "G";
    QTest::newRow("foul") << "Ｆ" << split << "F";
    QTest::newRow("glyph unchanged") << "l" << split << "l";
    QTest::newRow("empty") << "" << split << "";
    QTest::newRow("ideographic blank stays") << "　" << split << "　";
}

void SheetFileTest::convertOldMarkCell() {
    QFETCH(QString, cell);
    QFETCH(int, splitCode);
    QFETCH(QString, glyph);
    sheet::MarkCodes codes;
    // Only the split code varies between rows; strike and spare keep their defaults.
    codes.split = splitCode;
    QCOMPARE(sheet::convertOldMarkCell(cell, codes), glyph);
}

void SheetFileTest::textsWithCommaOrQuote_readBackWhole() {
    sheet::SheetModel sheet = goldenSheet();
    sheet.sheetCenter = QStringLiteral("Lanes, \"East\" Hall");
    sheet.sheetRemarks = QStringLiteral("league, \"A\" night");
    // A lone comma in the very last mark cell checks quoting at the end of the games too.
    sheet.game(2).MarkCell[20] = QStringLiteral(",");
    const QByteArray bytes = sheetFileBytes(sheet);
    // A centre holding a comma is written quoted, with each inner quote doubled.
    QCOMPARE(lines(bytes)[1], QStringLiteral("\"Lanes, \"\"East\"\" Hall\""));
    QCOMPARE(lines(bytes)[2], QStringLiteral("league, \"A\" night"));
    sheet::SheetModel back;
    QVERIFY(readSheetFile(bytes, sheet::MarkCodes{}, back).ok());
    QCOMPARE(back.sheetCenter, sheet.sheetCenter);
    QCOMPARE(back.sheetRemarks, sheet.sheetRemarks);
    QCOMPARE(back.currentGame, 2);
    QCOMPARE(back.game(2).MarkCell[20], QStringLiteral(","));
    // Cell 18 still reading as a strike shows no field before it shifted.
    QCOMPARE(back.game(2).MarkCell[18], QStringLiteral("l"));
}

void SheetFileTest::read_unquotedCommaSplitsCentre() {
    // A file written without quotes splits the centre at the comma: the rest
    // of its line is read as the remarks, and the fields after it shift.
    QByteArray bytes = fixtureBytes("B0303140.dat");
    // The unquoted centre reads as "A", "BC" becomes the remarks, and the empty third line is then
    // taken as the game count, so reading fails there as not a number.
    bytes.replace("\r\nABC\r\n\r\n", "\r\nA,BC\r\n\r\n");
    sheet::SheetModel sheet;
    const sheet::SheetFileError e = readSheetFile(bytes, sheet::MarkCodes{}, sheet);
    QCOMPARE(e.kind, sheet::SheetFileError::Kind::NotANumber);
    QCOMPARE(e.line, 3);
}

void SheetFileTest::read_badFile_leavesSheetUntouched_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("message");
    const QByteArray golden = fixtureBytes("B0303140.dat");
    // Returns the first n CRLF-terminated lines of the fixture, each step moving past one CRLF.
    const auto firstLines = [&golden](int n) {
        qsizetype at = 0;
        for (int i = 0; i < n; ++i) at = golden.indexOf("\r\n", at) + 2;
        return golden.left(at);
    };
    const int ends = int(sheet::SheetFileError::Kind::EndsEarly);
    const int nan = int(sheet::SheetFileError::Kind::NotANumber);
    const int range = int(sheet::SheetFileError::Kind::OutOfRange);
    QTest::newRow("empty file") << QByteArray() << ends << 1 << "the file ends before the year";
    QTest::newRow("header only") << firstLines(3) << ends << 4
                                 << "the file ends before the number of games";
    QTest::newRow("cut in game 1 marks")
        << firstLines(20) << ends << 21 << "the file ends before game 1 mark cell 4";
    QTest::newRow("last line missing") << firstLines(289) << ends << 290
                                       << "the file ends before game 2 pin state of box 10 pin 9";
    QByteArray words = golden;
    words.replace(" 2 \r\n", " two \r\n");
    QTest::newRow("game count not a number")
        << words << nan << 4 << "the number of games is not a whole number: \"two\"";
    QByteArray many = golden;
    many.replace("\r\n 2 \r\n", "\r\n 41 \r\n");
    // The count must lie between 1 and 40; 41 and 0 sit just outside.
    QTest::newRow("too many games")
        << many << range << 4 << "the number of games must be 1 to 40, not 41";
    QByteArray none = golden;
    none.replace("\r\n 2 \r\n", "\r\n 0 \r\n");
    QTest::newRow("no games") << none << range << 4 << "the number of games must be 1 to 40, not 0";
    QByteArray badPin = firstLines(180) + "x\r\n" + golden.mid(firstLines(181).size());
    QTest::newRow("pin state not a number")
        << badPin << nan << 181 << "game 2 pin state of box 0 pin 0 is not a whole number: \"x\"";
}

void SheetFileTest::read_badFile_leavesSheetUntouched() {
    QFETCH(QByteArray, bytes);
    QFETCH(int, kind);
    QFETCH(int, line);
    QFETCH(QString, message);
    sheet::SheetModel sheet;
    // The sheet starts from old.dat, so leaving it untouched means keeping real content, not just
    // staying empty.
    QVERIFY(readSheetFile(fixtureBytes("old.dat"), sheet::MarkCodes{}, sheet).ok());
    const QByteArray before = sheetFileBytes(sheet);
    const sheet::SheetFileError e = readSheetFile(bytes, sheet::MarkCodes{}, sheet);
    QCOMPARE(int(e.kind), kind);
    QCOMPARE(e.line, line);
    QCOMPARE(e.message, message);
    // A failed read must change nothing, so readSheetFile cannot write into the sheet until the
    // whole file has parsed.
    QCOMPARE(sheetFileBytes(sheet), before);
    QCOMPARE(sheet.game(1).frameScore[9], int16_t(138));
    // describe formats the error as name, colon, line, colon, then the message.
    QCOMPARE(e.describe("x.dat"), QStringLiteral("x.dat:%1: %2").arg(line).arg(message));
}

void SheetFileTest::read_clearsOnlyGamesUpToCurrent() {
    sheet::SheetModel sheet = goldenSheet();
    sheet.currentGame = 3;
    setMarks(sheet.game(3), {"9", "-"});
    // Game 4 lies past the current game and must survive the read.
    setMarks(sheet.game(4), {"8", "1"});  // beyond the current game: kept
    QVERIFY(readSheetFile(fixtureBytes("old.dat"), sheet::MarkCodes{}, sheet).ok());
    // old.dat holds one game, so the current game drops from 3 to 1.
    QCOMPARE(sheet.currentGame, 1);
    // Games 2 and 3 are cleared although the file brings only one game: clearing covers every game
    // up to the old current game.
    QCOMPARE(sheet.game(2).MarkCell[0], QString());
    QCOMPARE(sheet.game(3).MarkCell[0], QString());
    QCOMPARE(sheet.game(4).MarkCell[0], QStringLiteral("8"));
}

void SheetFileTest::save_writesFileAndReportsFailure() {
    QTemporaryDir dir;
    const QString path = dir.filePath("B0303140.dat");
    QVERIFY(SaveSheetFile(goldenSheet(), path).ok());
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), fixtureBytes("B0303140.dat"));
    const sheet::SheetFileError e = SaveSheetFile(goldenSheet(), dir.filePath("missing/B.dat"));
    QVERIFY(!e.ok());
    QCOMPARE(e.line, 0);
    // A device that refuses writing.
    QBuffer readOnly;
    QVERIFY(readOnly.open(QIODevice::ReadOnly));
    // ignoreMessage expects this Qt warning from the refused write and keeps it out of the test
    // log.
    QTest::ignoreMessage(QtWarningMsg, "QIODevice::write (QBuffer): ReadOnly device");
    // writeSheetFile reports failure as false instead of a SheetFileError.
    QVERIFY(!writeSheetFile(goldenSheet(), readOnly));
}

void SheetFileTest::load_missingFile() {
    QTemporaryDir dir;
    sheet::SheetModel sheet = goldenSheet();
    const sheet::SheetFileError e =
        LoadSheetFile(dir.filePath("none.dat"), sheet::MarkCodes{}, sheet);
    // A missing file fails as CannotOpen, and the next lines check that the golden sheet already
    // loaded is unchanged.
    QCOMPARE(e.kind, sheet::SheetFileError::Kind::CannotOpen);
    QCOMPARE(sheet.currentGame, 2);
    QCOMPARE(sheet.game(2).MarkCell[0], QStringLiteral("l"));
}

void SheetFileTest::suggestedName_data() {
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");
    QTest::addColumn<QString>("name");
    // The expected names are "B", the last two digits of the year, a two-digit month, a two-digit
    // day, then "0".
    QTest::newRow("2003-03-14") << 2003 << 3 << 14 << "B0303140";
    QTest::newRow("1999-12-01") << 1999 << 12 << 1 << "B9912010";
}

void SheetFileTest::suggestedName() {
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, day);
    QFETCH(QString, name);
    // Brace initialization rejects narrowing an int variable to the int16_t day, hence the cast.
    QCOMPARE(sheet::suggestedSheetFileName({year, month, static_cast<int16_t>(day)}), name);
}

void SheetFileTest::sheetFileName_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("saved");
    QTest::newRow("with .dat") << "/data/B0303140.dat" << true;
    // Only a name ending in lower-case ".dat" counts; a bare suggested name and an upper-case
    // extension both do not.
    QTest::newRow("suggested name alone") << "B0303140" << false;
    QTest::newRow("capital .DAT") << "/data/B0303140.DAT" << false;
    QTest::newRow("other extension") << "/data/B0303140.txt" << false;
}

void SheetFileTest::sheetFileName() {
    QFETCH(QString, name);
    QFETCH(bool, saved);
    QCOMPARE(sheet::isSheetFileName(name), saved);
}

QTEST_GUILESS_MAIN(SheetFileTest)
#include "tst_sheetfile.moc"
