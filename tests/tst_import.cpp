/*
 * Tests the way files become entries of a results store. A file's bytes are recognised as a format
 * by their content alone, read into Inputs by that format (date-and-score CSV, results CSV,
 * results file or score sheet), and placed into a ResultsStore by apply(), which returns one
 * Outcome for each input; the outcomes then become command-line lines and the window's words and
 * summary. The anonymous namespace holds builders for entries and inputs, plus describe() and
 * entriesOf(), which turn a store into comparable text or numbers. It also holds referenceApply(),
 * the placement rule written out one entry at a time, which apply() must match on fixed cases and
 * on 400 random stores.
 */
#include <QFile>
#include <QRandomGenerator>
#include <QtTest>

#include "exchange/Csv.h"
#include "exchange/Format.h"
#include "exchange/Formats.h"
#include "exchange/Import.h"
#include "exchange/ImportText.h"
#include "exchange/ResultsCsvFormat.h"
#include "exchange/ScoreCsvFormat.h"
#include "exchange/SheetFormat.h"
#include "results/DayOfYear.h"
#include "results/StoredDate.h"

using namespace exchange::importing;

namespace {

// Reads LANETALLY_FIXTURES/folder/name and aborts the run if it is missing. Returning empty bytes
// instead would be recognised as a sheet (row "empty" below) and let tests pass on nothing.
QByteArray fixture(const QString& name, const QString& folder = QStringLiteral("sheet")) {
    QFile f(QStringLiteral(LANETALLY_FIXTURES "/") + folder + u'/' + name);
    if (!f.open(QIODevice::ReadOnly)) qFatal("missing fixture");
    return f.readAll();
}

// The scores are filled in order and gameCount is set to how many were given: entry(2003, 3, 13,
// {150, 160}) has 2 games. Every other field keeps the value a default ResultRecord has.
results::ResultRecord entry(int y, int m, int d, std::initializer_list<int> scores) {
    results::ResultRecord r;
    r.year = y;
    r.month = m;
    r.day = d;
    int g = 0;
    for (int s : scores) r.scores[static_cast<size_t>(g++)] = s;
    r.gameCount = static_cast<int16_t>(g);
    return r;
}

// "Y-M-D:s,s" per entry, in store order.
QString describe(const results::ResultsStore& store) {
    QStringList out;
    for (int i = 0; i < store.RecordCount; ++i) {
        const results::ResultRecord& r = store.at(i);
        QStringList scores;
        for (int g = 0; g < r.gameCount; ++g) scores << QString::number(r.scores[size_t(g)]);
        out << QStringLiteral("%1-%2-%3:%4")
                   .arg(r.year)
                   .arg(r.month)
                   .arg(r.day)
                   .arg(scores.join(u','));
    }
    return out.join(u' ');
}

// The placement as the import's rule words it, entry by entry: an input is
// refused when it is, skipped when an entry with the same date and scores is
// there (entries added before it count), refused when the store is full, and
// else put after the last entry, scanning from the end, whose date (year, day
// of the year) is not later, at 0 when none is. Returns the actions, one
// letter an input: a added, s skipped, r refused.
QString referenceApply(results::ResultsStore& store, const QList<Input>& inputs, int capacity) {
    // Two entries are the same when date, game count and those scores agree in order. The counters
    // are not compared, so entries that differ only in strikeCount count as duplicates.
    const auto same = [](const results::ResultRecord& a, const results::ResultRecord& b) {
        if (a.year != b.year || a.month != b.month || a.day != b.day || a.gameCount != b.gameCount)
            return false;
        for (int g = 0; g < a.gameCount; ++g)
            if (a.scores[size_t(g)] != b.scores[size_t(g)]) return false;
        return true;
    };
    // Dates are ordered by year, then by DayOfYear of month and day, rather than by month and day
    // themselves. A 29 February and a 1 March can therefore tie.
    const auto notLater = [](const results::ResultRecord& a, const results::ResultRecord& b) {
        if (a.year != b.year) return a.year < b.year;
        return results::DayOfYear(a.month, a.day) <= results::DayOfYear(b.month, b.day);
    };
    // The store refuses an input once it holds the smaller of the capacity asked for and its own
    // MaxData.
    const int room = std::min(capacity, store.MaxData());
    QString actions;
    for (const Input& input : inputs) {
        if (input.refused()) {
            actions += u'r';
            continue;
        }
        // The duplicate check comes before the room check, so an input equal to a stored entry is
        // skipped even when the store is full.
        bool duplicate = false;
        for (int i = 0; i < store.RecordCount && !duplicate; ++i)
            duplicate = same(store.at(i), input.entry);
        if (duplicate) {
            actions += u's';
            continue;
        }
        if (store.RecordCount >= room) {
            actions += u'r';
            continue;
        }
        // Store 2003-5-1, 2003-3-1 and input 2003-4-1: scanning from the end, 2003-3-1 is not
        // later, so `at` is 2 and the input goes last. Input 2003-2-1 finds no such entry and goes
        // to 0.
        int at = 0;
        for (int i = store.RecordCount - 1; i >= 0; --i) {
            if (notLater(store.at(i), input.entry)) {
                at = i + 1;
                break;
            }
        }
        // Shifts the entries from `at` up by one, from the top down, so none is overwritten. Slot
        // RecordCount exists because the room check left RecordCount below MaxData.
        for (int i = store.RecordCount; i > at; --i) store.at(i) = store.at(i - 1);
        store.at(at) = input.entry;
        ++store.RecordCount;
        actions += u'a';
    }
    return actions;
}

// Any action that is neither Added nor Skipped is shown as 'r', the same letter referenceApply
// gives.
QString actionsOf(const QList<Outcome>& outcomes) {
    QString actions;
    for (const Outcome& o : outcomes)
        actions += o.action == Action::Added ? u'a' : o.action == Action::Skipped ? u's' : u'r';
    return actions;
}

// Every field of every entry, in store order.
QList<QList<int>> entriesOf(const results::ResultsStore& store) {
    QList<QList<int>> out;
    for (int i = 0; i < store.RecordCount; ++i) {
        const results::ResultRecord& r = store.at(i);
        QList<int> fields{r.year, r.month, r.day, r.gameCount, r.strikeCount, r.spareCount};
        for (int g = 0; g < r.gameCount; ++g) fields << r.scores[size_t(g)];
        out << fields;
    }
    return out;
}

Input inputOf(const results::ResultRecord& r, int line) {
    Input i;
    i.file = QStringLiteral("f.csv");
    i.line = line;
    i.entry = r;
    return i;
}

// csvInputs must make exactly one input of the single line. The file stays "f.csv", which appears
// in the outcome texts; the line number is replaced by `number`.
Input csvInput(const QString& line, int number) {
    QList<Input> inputs = csvInputs(QStringLiteral("f.csv"), line.toUtf8());
    if (inputs.size() != 1) qFatal("one input expected");
    inputs[0].line = number;
    return inputs.first();
}

}  // namespace

// Each data-driven test has a _data slot that adds one row per case; QtTest runs the matching test
// once per row.
class ImportTest : public QObject {
    Q_OBJECT
  private slots:
    void recognisesFilesByContent_data();
    void recognisesFilesByContent();
    void csvRecords_data();
    void csvRecords();
    void csvFieldsQuotedWhenNeeded();
    void resultsCsvRows_data();
    void resultsCsvRows();
    void resultsCsvHeadingNamesItsColumns();
    void resultsFileEntriesKeepTheirCounters();
    void resultsFileThatCannotBeRead_isRefusedWhole();
    void filtersComeFromTheFormats();
    void parsesCsvLines_data();
    void parsesCsvLines();
    void numbersCsvLinesAndSkipsHeadingAndBlanks();
    void sheetBecomesTheRegisteredEntry_data();
    void sheetBecomesTheRegisteredEntry();
    void refusesSheetsThatCannotBeEntries_data();
    void refusesSheetsThatCannotBeEntries();
    void placesByDateAndSkipsDuplicates_data();
    void placesByDateAndSkipsDuplicates();
    void placementIsTheEntryByEntryRule_data();
    void placementIsTheEntryByEntryRule();
    void placementIsTheEntryByEntryRule_randomStores();
    void capacityRefusesTheEntriesBeyondIt();
    void outcomeLines();
    void outcomeLines_fileNamesAreShownAsTheyAre();
    void isoDateText_data();
    void isoDateText();
    void bowlersWords_data();
    void bowlersWords();
    void summaryTellsWhatOkDoes();
};

void ImportTest::recognisesFilesByContent_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("format");
    // Recognition goes by content alone. Bytes that are no CSV and no results file fall back to
    // "sheet", as the empty and "hello" rows show.
    QTest::newRow("sheet") << fixture("B0303140.dat") << "sheet";
    QTest::newRow("old sheet") << fixture("old.dat") << "sheet";
    QTest::newRow("csv") << QByteArray("2024-01-02,150\n") << "csv";
    QTest::newRow("csv after blanks") << QByteArray("\r\n  \n2024/01/02,150\r\n") << "csv";
    QTest::newRow("heading only") << QByteArray("Date\n") << "csv";
    QTest::newRow("heading with BOM") << QByteArray(
                                             "\xEF\xBB\xBF"
                                             "date;score\n")
                                      << "csv";
    QTest::newRow("results file") << fixture("three-entries.dat", "results") << "results";
    QTest::newRow("results file of no entries") << QByteArray(" 0 \r\n") << "results";
    // A heading that names the results columns, including at least one score column, is enough to
    // make a results CSV, even with no rows under it.
    QTest::newRow("results CSV") << QByteArray("no,year,month,day,games,s1,s2\n") << "results-csv";
    QTest::newRow("results CSV, columns reordered, quoted")
        << QByteArray("\xEF\xBB\xBF\"Games\",s1,Day,Month,Year\r\n") << "results-csv";
    // The grid's content view names no score: it is no results CSV.
    QTest::newRow("content view") << QByteArray("no,year,month,day,strike,games,average\n")
                                  << "csv";
    QTest::newRow("empty") << QByteArray() << "sheet";
    QTest::newRow("text") << QByteArray("hello\n") << "sheet";
}

void ImportTest::recognisesFilesByContent() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, format);
    QCOMPARE(exchange::formatOfContent(bytes).name(), format);
}

void ImportTest::csvRecords_data() {
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QStringList>("records");  // "LINE:field|field"
    QTest::newRow("plain, LF and CR LF") << QByteArray("a,b\r\nc\n") << QStringList{"1:a|b", "2:c"};
    QTest::newRow("quoted comma, quote and line end")
        << QByteArray("\"x,y\",\"say \"\"hi\"\"\"\n\"two\nlines\",z\nlast")
        << QStringList{"1:x,y|say \"hi\"", "2:two\nlines|z", "4:last"};
    // The byte-order mark is dropped. A blank line is a record of one empty field, and a trailing
    // comma adds an empty last field.
    QTest::newRow("byte-order mark, blank line") << QByteArray(
                                                        "\xEF\xBB\xBF"
                                                        "a\n\nb,")
                                                 << QStringList{"1:a", "2:", "3:b|"};
    // A quote inside an unquoted field is kept as a character. A field that is only "" is an empty
    // quoted field.
    QTest::newRow("a quote inside a field is a character")
        << QByteArray("5\"7,\"\"\n") << QStringList{"1:5\"7|"};
}

void ImportTest::csvRecords() {
    QFETCH(QByteArray, data);
    QFETCH(QStringList, records);
    exchange::csv::Reader reader(data);
    exchange::csv::Record record;
    QStringList got;
    while (reader.next(&record)) {
        QVERIFY(!record.unclosedQuote);
        got << QStringLiteral("%1:%2").arg(record.line).arg(record.fields.join(u'|'));
    }
    QCOMPARE(got, records);

    // A quote that never closes still yields a record, flagged unclosedQuote, so the caller can
    // refuse it.
    exchange::csv::Reader open(QByteArray("a,\"never closed\nmore"));
    QVERIFY(open.next(&record));
    QVERIFY(record.unclosedQuote);
}

// A field is quoted only when it holds a comma, a quote or a line break, with its quotes doubled.
// An empty field stays unquoted.
void ImportTest::csvFieldsQuotedWhenNeeded() {
    using exchange::csv::record;
    QCOMPARE(record({"7-10", "2", "1"}), QStringLiteral("7-10,2,1"));
    QCOMPARE(record({"a,b", "say \"x\"", "two\nlines", ""}),
             QStringLiteral("\"a,b\",\"say \"\"x\"\"\",\"two\nlines\","));
    // What is written reads back as it was.
    const QStringList fields{"a,b", "say \"x\"", "two\r\nlines", " blank "};
    exchange::csv::Reader reader(record(fields).toUtf8() + "\n");
    exchange::csv::Record back;
    QVERIFY(reader.next(&back));
    QCOMPARE(back.fields, fields);
}

// One row under the heading the results command writes.
void ImportTest::resultsCsvRows_data() {
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("described");  // the entry, or empty when refused
    QTest::addColumn<QList<int>>("counters");
    QTest::addColumn<QString>("reason");
    // Commas that close the empty score fields: after s1 of a one-game row,
    // after s2 of a two-game row, and after "games" of a row of none.
    const QString after1 = QStringLiteral(",").repeated(30);
    const QString after2 = QStringLiteral(",").repeated(29);
    const QString none = QStringLiteral(",").repeated(31);
    const QString zeros = QStringLiteral("0,").repeated(9);
    // The nine counters of the row are strike, spare, open, split, pocket, Brooklyn, centre,
    // no-head and gutter/foul, the order of `got` below.
    QTest::newRow("entry with counters")
        << "1,2003,3,14,2,162,300" + after2 + "16,4,3,1,16,2,1,1,2,231.00"
        << "2003-3-14:162,300" << QList<int>{16, 4, 3, 1, 16, 2, 1, 1, 2} << "";
    QTest::newRow("no games") << "7,2004,2,29,0" + none + zeros << "2004-2-29:" << QList<int>(9, 0)
                              << "";
    // The results CSV takes the 31st of any month, where the date-and-score CSV refuses 31 April
    // (row "31 April" below).
    QTest::newRow("the 31st of any month, as the results file keeps it")
        << "1,2004,4,31,1,100" + after1 + zeros + "100.00"
        << "2004-4-31:100" << QList<int>(9, 0) << "";
    QTest::newRow("quoted numbers, no and average not read")
        << "\"x\",\"2003\",\"3\",\"14\",\"1\",\"150\"" + after1 + zeros + "nonsense"
        << "2003-3-14:150" << QList<int>(9, 0) << "";
    QTest::newRow("month 13") << "1,2003,13,1,1,100" + after1 + zeros << "" << QList<int>{}
                              << "month is not a number from 1 to 12: \"13\"";
    QTest::newRow("31 games") << "1,2003,1,1,31,100" + after1 + zeros << "" << QList<int>{}
                              << "games is not a number from 0 to 30: \"31\"";
    // Here s1 is 100 and s2 is empty although games is 2, so the row is refused with the empty
    // value quoted.
    QTest::newRow("a score missing") << "1,2003,1,1,2,100," + after2 + zeros << "" << QList<int>{}
                                     << "s2 is not a number from 0 to 300: \"\"";
    QTest::newRow("a score past the games")
        << "1,2003,1,1,1,100,99" + after2 + zeros << "" << QList<int>{}
        << "s2 holds a score, but the entry has 1 games";
    QTest::newRow("counter too large")
        << "1,2003,1,1,1,100" + after1 + "40000," + QStringLiteral("0,").repeated(8) << ""
        << QList<int>{} << "strike is not a number from 0 to 32767: \"40000\"";
    // One field more than the heading names refuses the row, counting 46 against 45.
    QTest::newRow("a field past the heading")
        << "1,2003,1,1,1,100" + after1 + zeros + "100.00,x"
        << "" << QList<int>{} << "46 fields; the heading names 45";
}

void ImportTest::resultsCsvRows() {
    QFETCH(QString, row);
    QFETCH(QString, described);
    QFETCH(QList<int>, counters);
    QFETCH(QString, reason);
    std::string heading;
    exchange::resultscsv::appendHeading(heading);
    const QByteArray bytes = QByteArray::fromStdString(heading) + row.toUtf8() + "\n";
    const exchange::Format& format = exchange::formatOfContent(bytes);
    QCOMPARE(format.name(), QStringLiteral("results-csv"));
    const QList<Input> inputs = format.read(QStringLiteral("r.csv"), bytes, {});
    QCOMPARE(inputs.size(), 1);
    QCOMPARE(inputs[0].where(), QStringLiteral("r.csv:2"));
    QCOMPARE(inputs[0].reason(), reason);
    // A refused row has no entry to check. Otherwise the entry goes into a one-slot store so
    // describe() can print it.
    if (!reason.isEmpty()) return;
    results::ResultsStore store(1);
    QVERIFY(store.appendRecord(inputs[0].entry));
    QCOMPARE(describe(store), described);
    const results::ResultRecord& r = inputs[0].entry;
    const QList<int> got{r.strikeCount, r.spareCount,  r.openFrameCount,
                         r.splitCount,  r.pocketCount, r.brooklynCount,
                         r.centerCount, r.noHeadCount, r.gutterFoulCount};
    QCOMPARE(got, counters);
}

// A spreadsheet may reorder the columns and drop what it does not need; a
// counter not named is 0.
void ImportTest::resultsCsvHeadingNamesItsColumns() {
    const QByteArray bytes =
        "Games,S2,s1,Day,Month,Year,Spare,memo\r\n"
        "\r\n"
        "2,180,170,9,1,2005,3,\"a note, with a comma\"\r\n";
    const QList<Input> inputs =
        exchange::formatOfContent(bytes).read(QStringLiteral("s.csv"), bytes, {});
    QCOMPARE(inputs.size(), 1);
    QVERIFY2(!inputs[0].refused(), qPrintable(inputs[0].reason()));
    QCOMPARE(inputs[0].line, 3);
    results::ResultsStore store(1);
    QVERIFY(store.appendRecord(inputs[0].entry));
    QCOMPARE(describe(store), QStringLiteral("2005-1-9:170,180"));
    QCOMPARE(inputs[0].entry.spareCount, 3);
    QCOMPARE(inputs[0].entry.strikeCount, 0);
}

// A results file (any name: a backup, a file set aside) gives its entries
// with their counters, each named by the line it starts on.
void ImportTest::resultsFileEntriesKeepTheirCounters() {
    // The second entry is of the older kind, without the statistics block.
    const QByteArray bytes =
        " 3 \r\n 2003 \r\n 3 \r\n 13 \r\n 2 \r\n 150 \r\n 200 \r\n\\\r\n 1 \r\n 2 \r\n 3 \r\n"
        " 4 \r\n 5 \r\n 6 \r\n 7 \r\n 8 \r\n 9 \r\n&\r\n 2003 \r\n 4 \r\n 1 \r\n 1 \r\n 99 "
        "\r\n&\r\n"
        " 2003 \r\n 4 \r\n 2 \r\n 0 \r\n\\\r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n"
        " 0 \r\n 0 \r\n&\r\n";
    const exchange::Format& format = exchange::formatOfContent(bytes);
    QCOMPARE(format.name(), QStringLiteral("results"));
    const QList<Input> inputs = format.read(QStringLiteral("Lanetall.BAK"), bytes, {});
    QCOMPARE(inputs.size(), 3);
    QCOMPARE(inputs[0].where(), QStringLiteral("Lanetall.BAK:2"));
    QCOMPARE(inputs[1].where(), QStringLiteral("Lanetall.BAK:19"));
    QCOMPARE(inputs[2].where(), QStringLiteral("Lanetall.BAK:25"));
    // The counters of the first entry are 1 to 9 in the file's order, which differs from the order
    // of the fields they land in.
    const results::ResultRecord& r = inputs[0].entry;
    // In the file's order: no-head, pocket, Brooklyn, centre, gutter/foul,
    // strike, spare, split, open frame.
    const QList<int> got{r.noHeadCount, r.pocketCount,     r.brooklynCount,
                         r.centerCount, r.gutterFoulCount, r.strikeCount,
                         r.spareCount,  r.splitCount,      r.openFrameCount};
    QCOMPARE(got, (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    QCOMPARE(inputs[1].entry.scores[0], 99);
    // The entry without the statistics block gets counters of 0.
    QCOMPARE(inputs[1].entry.strikeCount, 0);
    QCOMPARE(int(inputs[2].entry.gameCount), 0);
}

// A results file that cannot be read through becomes a single refused input. Its where() names the
// file with no line, since no entry of it is taken.
void ImportTest::resultsFileThatCannotBeRead_isRefusedWhole() {
    const QByteArray bytes = fixture("bad-marker.dat", "results");
    const QList<Input> inputs =
        exchange::formatOfContent(bytes).read(QStringLiteral("x.dat"), bytes, {});
    QCOMPARE(inputs.size(), 1);
    QVERIFY(inputs[0].refused());
    QVERIFY2(inputs[0].reason().startsWith(QStringLiteral("not a results file (line ")),
             qPrintable(inputs[0].reason()));
    QCOMPARE(inputs[0].where(), QStringLiteral("x.dat"));
}

void ImportTest::filtersComeFromTheFormats() {
    QCOMPARE(exchange::importFilter(),
             QStringLiteral("取り込めるファイル (*.csv *.txt *.dat *.BAK *.bak *.erased-*);;"
                            "成績CSV (*.csv);;日付・スコアCSV (*.csv *.txt);;"
                            "成績データファイル (*.dat *.BAK *.bak *.erased-*);;"
                            "スコアシート (*.dat);;全て(*.*)"));
    QCOMPARE(exchange::exportFilter(), QStringLiteral("成績CSV (*.csv);;Excelブック (*.xlsx)"));
    // The writing format is chosen by extension ignoring case, so "a/b.CSV" gives the results CSV.
    // An unknown or missing extension gives no format.
    QCOMPARE(exchange::formatForWriting(QStringLiteral("a/b.CSV"))->name(),
             QStringLiteral("results-csv"));
    QCOMPARE(exchange::formatForWriting(QStringLiteral("b.xlsx"))->name(), QStringLiteral("xlsx"));
    QVERIFY(!exchange::formatForWriting(QStringLiteral("b.dat")));
    QVERIFY(!exchange::formatForWriting(QStringLiteral("b")));
}

void ImportTest::parsesCsvLines_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("lineNumber");
    // The kind is kept as an int so it fits a test column. It is compared as an int too.
    QTest::addColumn<int>("kind");  // CsvLineKind
    QTest::addColumn<QString>("described");
    QTest::addColumn<QString>("reason");
    const int E = int(CsvLineKind::Entry), B = int(CsvLineKind::Blank),
              R = int(CsvLineKind::Refused);
    QTest::newRow("dashes") << "2024-01-02,150,0,300" << 2 << E << "2024-1-2:150,0,300"
                            << "";
    QTest::newRow("slashes, CR, blanks") << " 2024/12/31 , 99 \r" << 2 << E << "2024-12-31:99"
                                         << "";
    // Empty fields after the last score are dropped. An empty field between scores refuses the
    // line (row "gap").
    QTest::newRow("padded row") << "2024-01-02,150,,," << 2 << E << "2024-1-2:150"
                                << "";
    // 29 February is taken in any year, while 31 April is refused.
    QTest::newRow("29 February any year") << "2023-02-29,100" << 2 << E << "2023-2-29:100"
                                          << "";
    QTest::newRow("30 scores") << "2024-01-02" + QStringLiteral(",1").repeated(30) << 2 << E
                               << "2024-1-2:" + QStringList(30, "1").join(',') << "";
    QTest::newRow("blank") << "  \r" << 3 << B << ""
                           << "";
    QTest::newRow("heading on line 1") << "date,score1" << 1 << B << ""
                                       << "";
    QTest::newRow("heading later") << "date,score1" << 2 << R << ""
                                   << "not a date (YYYY-MM-DD or YYYY/MM/DD): \"date\"";
    QTest::newRow("mixed separators") << "2024-01/02,150" << 2 << R << ""
                                      << "not a date (YYYY-MM-DD or YYYY/MM/DD): \"2024-01/02\"";
    QTest::newRow("month 13") << "2024-13-01,150" << 2 << R << ""
                              << "not a date (YYYY-MM-DD or YYYY/MM/DD): \"2024-13-01\"";
    QTest::newRow("31 April") << "2024-04-31,150" << 2 << R << ""
                              << "not a date (YYYY-MM-DD or YYYY/MM/DD): \"2024-04-31\"";
    // The month and the day must each have two digits.
    QTest::newRow("short date") << "2024-1-2,150" << 2 << R << ""
                                << "not a date (YYYY-MM-DD or YYYY/MM/DD): \"2024-1-2\"";
    QTest::newRow("no scores") << "2024-01-02" << 2 << R << ""
                               << "no scores";
    QTest::newRow("31 scores") << "2024-01-02" + QStringLiteral(",1").repeated(31) << 2 << R << ""
                               << "31 scores; an entry holds at most 30";
    // Scores are counted from 1 in the reason: the second score, 301, is "score 2".
    QTest::newRow("301") << "2024-01-02,150,301" << 2 << R << ""
                         << "score 2 is not a number from 0 to 300: \"301\"";
    QTest::newRow("negative") << "2024-01-02,-1" << 2 << R << ""
                              << "score 1 is not a number from 0 to 300: \"-1\"";
    QTest::newRow("decimal") << "2024-01-02,150.5" << 2 << R << ""
                             << "score 1 is not a number from 0 to 300: \"150.5\"";
    QTest::newRow("gap") << "2024-01-02,150,,160" << 2 << R << ""
                         << "score 2 is not a number from 0 to 300: \"\"";
}

void ImportTest::parsesCsvLines() {
    QFETCH(QString, line);
    QFETCH(int, lineNumber);
    QFETCH(int, kind);
    QFETCH(QString, described);
    QFETCH(QString, reason);
    const CsvLine parsed = parseCsvLine(line, lineNumber);
    QCOMPARE(int(parsed.kind), kind);
    QCOMPARE(parsed.reason(), reason);
    if (parsed.kind != CsvLineKind::Entry) return;
    results::ResultsStore store(1);
    QVERIFY(store.appendRecord(parsed.entry));
    QCOMPARE(describe(store), described);
    // A CSV entry has no marks: every counter is 0.
    const results::ResultRecord& r = parsed.entry;
    QCOMPARE(r.strikeCount + r.spareCount + r.openFrameCount + r.splitCount + r.pocketCount +
                 r.brooklynCount + r.centerCount + r.gutterFoulCount + r.noHeadCount,
             0);
}

void ImportTest::numbersCsvLinesAndSkipsHeadingAndBlanks() {
    const QList<Input> inputs = csvInputs(QStringLiteral("s.csv"),
                                          "\xEF\xBB\xBF"
                                          "Date,Game1\r\n\r\n2024-01-02,150\r\nx\r\n");
    QCOMPARE(inputs.size(), 2);
    QCOMPARE(inputs[0].where(), QStringLiteral("s.csv:3"));
    QVERIFY(!inputs[0].refused());
    QCOMPARE(inputs[1].where(), QStringLiteral("s.csv:4"));
    QVERIFY(inputs[1].refused());
}

void ImportTest::sheetBecomesTheRegisteredEntry_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("described");
    // strike, spare, open, split, pocket, brooklyn, center, gutterfoul, nohead
    QTest::addColumn<QList<int>>("counters");
    // The expected counters are strike, spare, open, split, pocket, Brooklyn, centre, gutter/foul
    // and no-head, the order of `got` below. Here gutter/foul comes before no-head, unlike the
    // results CSV test.
    QTest::newRow("current layout")
        << "B0303140.dat"
        << "2003-3-14:162,300" << QList<int>{16, 4, 3, 1, 16, 2, 1, 2, 1};
    QTest::newRow("old layout") << "old.dat"
                                << "1999-12-31:138" << QList<int>{4, 3, 5, 5, 4, 2, 1, 2, 2};
}

void ImportTest::sheetBecomesTheRegisteredEntry() {
    QFETCH(QString, file);
    QFETCH(QString, described);
    QFETCH(QList<int>, counters);
    const Input input = sheetInput(file, fixture(file), sheet::MarkCodes{});
    QVERIFY2(!input.refused(), qPrintable(input.reason()));
    QCOMPARE(input.where(), file);
    results::ResultsStore store(1);
    QVERIFY(store.appendRecord(input.entry));
    QCOMPARE(describe(store), described);
    const results::ResultRecord& r = input.entry;
    const QList<int> got{r.strikeCount, r.spareCount,      r.openFrameCount,
                         r.splitCount,  r.pocketCount,     r.brooklynCount,
                         r.centerCount, r.gutterFoulCount, r.noHeadCount};
    QCOMPARE(got, counters);
}

void ImportTest::refusesSheetsThatCannotBeEntries_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");
    QTest::newRow("not a sheet") << QByteArray("hello\r\n") << "not a score sheet (line 1: ";
    QTest::newRow("no games") << QByteArray(
                                     " 2003          3             14 \r\nABC\r\n\r\n 0 \r\n")
                              << "not a score sheet (line 4: ";
    // The fixture's game count line is made 31, one past the 30 an entry holds.
    QByteArray many = fixture("B0303140.dat");
    many.replace("\r\n 2 \r\n", "\r\n 31 \r\n");
    QTest::newRow("31 games") << many << "not a score sheet (line ";
}

void ImportTest::refusesSheetsThatCannotBeEntries() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    const Input input = sheetInput(QStringLiteral("x.dat"), bytes, sheet::MarkCodes{});
    QVERIFY(input.refused());
    QVERIFY2(input.reason().startsWith(reason), qPrintable(input.reason()));
}

void ImportTest::placesByDateAndSkipsDuplicates_data() {
    QTest::addColumn<QList<results::ResultRecord>>("existing");
    QTest::addColumn<QList<results::ResultRecord>>("inputs");
    QTest::addColumn<QString>("actions");  // a added, s skipped
    QTest::addColumn<QString>("store");
    const QList<results::ResultRecord> three{entry(2003, 3, 13, {150}), entry(2003, 5, 1, {151}),
                                             entry(2004, 1, 9, {152})};
    QTest::newRow("into an empty store, out of order")
        << QList<results::ResultRecord>{}
        << QList<results::ResultRecord>{entry(2004, 1, 2, {1}), entry(2003, 1, 2, {2}),
                                        entry(2003, 6, 1, {3})}
        << "aaa"
        << "2003-1-2:2 2003-6-1:3 2004-1-2:1";
    QTest::newRow("before, between, after")
        << three
        << QList<results::ResultRecord>{entry(2002, 12, 31, {1}), entry(2003, 4, 1, {2}),
                                        entry(2005, 1, 1, {3})}
        << "aaa"
        << "2002-12-31:1 2003-3-13:150 2003-4-1:2 2003-5-1:151 2004-1-9:152 2005-1-1:3";
    // An input with a stored date goes after every entry of that date, and after inputs of that
    // date added before it.
    QTest::newRow("same date goes after, in input order")
        << three << QList<results::ResultRecord>{entry(2003, 5, 1, {7}), entry(2003, 5, 1, {8})}
        << "aa"
        << "2003-3-13:150 2003-5-1:151 2003-5-1:7 2003-5-1:8 2004-1-9:152";
    QTest::newRow("29 February and 1 March are one day of the year")
        << QList<results::ResultRecord>{entry(2004, 3, 1, {1}), entry(2004, 3, 2, {2})}
        << QList<results::ResultRecord>{entry(2004, 2, 29, {3})} << "a"
        << "2004-3-1:1 2004-2-29:3 2004-3-2:2";
    // The first input equals a stored entry and is skipped. The second is new. The third equals
    // the second, just added, so it is skipped. The fourth is on another day. That gives "sasa".
    QTest::newRow("duplicates skipped, also among the inputs")
        << three
        << QList<results::ResultRecord>{entry(2003, 5, 1, {151}), entry(2003, 5, 1, {151, 1}),
                                        entry(2003, 5, 1, {151, 1}), entry(2003, 5, 2, {151})}
        << "sasa"
        << "2003-3-13:150 2003-5-1:151 2003-5-1:151,1 2003-5-2:151 2004-1-9:152";
    QTest::newRow("a store out of date order: after the last entry not later")
        << QList<results::ResultRecord>{entry(2003, 5, 1, {1}), entry(2003, 3, 1, {2})}
        << QList<results::ResultRecord>{entry(2003, 4, 1, {3}), entry(2003, 2, 1, {4}),
                                        entry(2003, 3, 1, {2})}
        << "aas"
        << "2003-2-1:4 2003-5-1:1 2003-3-1:2 2003-4-1:3";
    QTest::newRow("same scores, other order is no duplicate")
        << QList<results::ResultRecord>{entry(2003, 5, 1, {1, 2})}
        << QList<results::ResultRecord>{entry(2003, 5, 1, {2, 1})} << "a"
        << "2003-5-1:1,2 2003-5-1:2,1";
}

void ImportTest::placesByDateAndSkipsDuplicates() {
    QFETCH(QList<results::ResultRecord>, existing);
    QFETCH(QList<results::ResultRecord>, inputs);
    QFETCH(QString, actions);
    QFETCH(QString, store);
    // With room for 100 nothing is refused, so only 'a' and 's' are mapped, and anyRefused must be
    // false.
    results::ResultsStore s(100);
    for (const results::ResultRecord& r : existing) QVERIFY(s.appendRecord(r));
    QList<Input> in;
    for (const results::ResultRecord& r : inputs) {
        Input i;
        i.file = QStringLiteral("f");
        i.entry = r;
        in << i;
    }
    const QList<Outcome> outcomes = apply(s, in, 100);
    QString got;
    for (const Outcome& o : outcomes) got += o.action == Action::Added ? u'a' : u's';
    QCOMPARE(got, actions);
    QCOMPARE(describe(s), store);
    QVERIFY(!anyRefused(outcomes));
}

// The placement of many inputs at once against the rule applied entry by
// entry: the same actions and the same store, entry for entry, whatever the
// store's order.
void ImportTest::placementIsTheEntryByEntryRule_data() {
    QTest::addColumn<QList<results::ResultRecord>>("existing");
    QTest::addColumn<QList<results::ResultRecord>>("inputs");
    QTest::addColumn<int>("capacity");
    const auto e = [](int y, int m, int d, int score) { return entry(y, m, d, {score}); };
    QTest::newRow("empty store") << QList<results::ResultRecord>{}
                                 << QList<results::ResultRecord>{e(2004, 5, 1, 1), e(2003, 1, 1, 2),
                                                                 e(2004, 5, 1, 3), e(2003, 9, 9, 4)}
                                 << 100;
    QTest::newRow("in order") << QList<results::ResultRecord>{e(2003, 1, 1, 1), e(2003, 6, 1, 2),
                                                              e(2004, 1, 1, 3)}
                              << QList<results::ResultRecord>{e(2003, 6, 1, 9), e(2002, 1, 1, 8),
                                                              e(2005, 1, 1, 7), e(2003, 6, 1, 6)}
                              << 100;
    QTest::newRow("a late entry first")
        << QList<results::ResultRecord>{e(2010, 1, 1, 1), e(2003, 1, 1, 2), e(2003, 6, 1, 3),
                                        e(2004, 1, 1, 4)}
        << QList<results::ResultRecord>{e(2003, 3, 1, 9), e(2002, 1, 1, 8), e(2011, 1, 1, 7),
                                        e(2010, 1, 1, 6), e(2005, 1, 1, 5)}
        << 100;
    QTest::newRow("an early entry last")
        << QList<results::ResultRecord>{e(2003, 1, 1, 1), e(2003, 6, 1, 2), e(2004, 1, 1, 3),
                                        e(2001, 1, 1, 4)}
        << QList<results::ResultRecord>{e(2003, 3, 1, 9), e(2000, 1, 1, 8), e(2001, 1, 1, 7),
                                        e(2005, 1, 1, 6), e(2002, 1, 1, 5)}
        << 100;
    QTest::newRow("one out of order in the middle")
        << QList<results::ResultRecord>{e(2003, 1, 1, 1), e(2003, 6, 1, 2), e(2001, 1, 1, 3),
                                        e(2004, 1, 1, 4), e(2005, 1, 1, 5)}
        << QList<results::ResultRecord>{e(2003, 3, 1, 9), e(2002, 1, 1, 8), e(2001, 1, 1, 7),
                                        e(2004, 6, 1, 6), e(2000, 1, 1, 5), e(2003, 7, 1, 4)}
        << 100;
    QTest::newRow("reversed") << QList<results::ResultRecord>{e(2005, 1, 1, 1), e(2004, 1, 1, 2),
                                                              e(2003, 1, 1, 3), e(2002, 1, 1, 4)}
                              << QList<results::ResultRecord>{e(2003, 6, 1, 9), e(2001, 1, 1, 8),
                                                              e(2006, 1, 1, 7), e(2004, 1, 1, 6),
                                                              e(2002, 1, 1, 5), e(2004, 1, 1, 5)}
                              << 100;
    QTest::newRow("one date throughout")
        << QList<results::ResultRecord>{e(2003, 1, 1, 1), e(2003, 1, 1, 2)}
        << QList<results::ResultRecord>{e(2003, 1, 1, 3), e(2003, 1, 1, 1), e(2003, 1, 1, 4),
                                        e(2003, 1, 1, 3)}
        << 100;
    QTest::newRow("29 February and 1 March, out of order")
        << QList<results::ResultRecord>{e(2004, 3, 2, 1), e(2004, 3, 1, 2), e(2004, 2, 28, 3)}
        << QList<results::ResultRecord>{e(2004, 2, 29, 4), e(2004, 3, 1, 5), e(2004, 2, 28, 6)}
        << 100;
    // The capacity is 4 with 2 stored. With the refused input inserted at index 1, the inputs are
    // 2004 (added, 3 entries), refused, 2005 score 1 (duplicate), 2002 (added, full), 2006
    // (refused), 2003 score 2 (duplicate): "arsars".
    QTest::newRow("full after two")
        << QList<results::ResultRecord>{e(2005, 1, 1, 1), e(2003, 1, 1, 2)}
        << QList<results::ResultRecord>{e(2004, 1, 1, 3), e(2005, 1, 1, 1), e(2002, 1, 1, 4),
                                        e(2006, 1, 1, 5), e(2003, 1, 1, 2)}
        << 4;
}

void ImportTest::placementIsTheEntryByEntryRule() {
    QFETCH(QList<results::ResultRecord>, existing);
    QFETCH(QList<results::ResultRecord>, inputs);
    QFETCH(int, capacity);
    results::ResultsStore store(capacity);
    for (const results::ResultRecord& r : existing) QVERIFY(store.appendRecord(r));
    // The reference is copied before apply() changes `store`, so both rules start from the same
    // entries.
    results::ResultsStore reference = store;
    QList<Input> in;
    for (const results::ResultRecord& r : inputs) in << inputOf(r, int(in.size()) + 1);
    // A refused input among them counts for nothing.
    in.insert(1, csvInput(QStringLiteral("2003-02-30,1"), 99));
    const QString expected = referenceApply(reference, in, capacity);
    QCOMPARE(actionsOf(apply(store, in, capacity)), expected);
    QCOMPARE(entriesOf(store), entriesOf(reference));
}

void ImportTest::placementIsTheEntryByEntryRule_randomStores() {
    // A fixed seed makes all 400 rounds the same on every run.
    QRandomGenerator random(20241213);
    for (int round = 0; round < 400; ++round) {
        // Few dates and few scores, so that dates repeat and duplicates occur.
        const auto randomEntry = [&] {
            // Any day from 1 to 31 may come with any month, so days that no month has go through
            // DayOfYear as well. Scores of 0 to 2 in four years make repeats likely.
            results::ResultRecord r = entry(2000 + random.bounded(4), 1 + random.bounded(12),
                                            1 + random.bounded(31), {random.bounded(3)});
            // A quarter of the entries get no games. Their score is then not compared, so any two
            // of them with one date are duplicates.
            if (random.bounded(4) == 0) r.gameCount = 0;
            // The strike count plays no part in duplicates but is compared by entriesOf, which
            // shows whether the stored copy or the input stayed.
            r.strikeCount = random.bounded(1000);
            return r;
        };
        const int capacity = 5 + random.bounded(60);
        results::ResultsStore store(capacity);
        // bounded() gives 0 to n-1, so `stored` stays below `capacity` and the store starts with
        // room for at least one more.
        const int stored = random.bounded(std::min(capacity, 40));
        for (int i = 0; i < stored; ++i) store.appendRecord(randomEntry());
        // Half the stores in date order, half as they come.
        if (round % 2 == 0) {
            std::stable_sort(&store.at(0), &store.at(0) + store.RecordCount,
                             [](const results::ResultRecord& a, const results::ResultRecord& b) {
                                 return a.year != b.year ? a.year < b.year
                                                         : results::DayOfYear(a.month, a.day) <
                                                               results::DayOfYear(b.month, b.day);
                             });
        }
        QList<Input> in;
        const int inputs = random.bounded(40);
        for (int i = 0; i < inputs; ++i) {
            // Some inputs are entries of the store again.
            if (store.RecordCount > 0 && random.bounded(5) == 0)
                in << inputOf(store.at(random.bounded(store.RecordCount)), i + 1);
            else
                in << inputOf(randomEntry(), i + 1);
        }
        results::ResultsStore reference = store;
        const QString expected = referenceApply(reference, in, capacity);
        QCOMPARE(actionsOf(apply(store, in, capacity)), expected);
        QCOMPARE(entriesOf(store), entriesOf(reference));
    }
}

// Three slots with one stored: days 2 and 3 are added, and day 4 finds the store full. The last
// input equals the stored entry and is skipped, not refused, while the store is full.
void ImportTest::capacityRefusesTheEntriesBeyondIt() {
    results::ResultsStore s(3);
    QVERIFY(s.appendRecord(entry(2003, 1, 1, {1})));
    QList<Input> in;
    for (int d = 2; d <= 5; ++d) {
        Input i;
        i.file = QStringLiteral("f.csv");
        i.line = d;
        i.entry = entry(2003, 1, d, {d});
        in << i;
    }
    in[3].entry = entry(2003, 1, 1, {1});  // a duplicate needs no room
    const QList<Outcome> outcomes = apply(s, in, 3);
    QStringList lines;
    for (const Outcome& o : outcomes) lines << o.text();
    // An outcome line is the action, file:line, the ISO date and the game count. A refusal for
    // room gives the store's size instead of the date.
    QCOMPARE(lines,
             (QStringList{"added f.csv:2 2003-01-02 1 games", "added f.csv:3 2003-01-03 1 games",
                          "refused f.csv:4 the results file is full (3 entries)",
                          "skipped f.csv:5 2003-01-01 already registered"}));
    QVERIFY(anyRefused(outcomes));
    QCOMPARE(s.RecordCount, 3);
}

void ImportTest::outcomeLines() {
    results::ResultsStore s(10);
    const QList<Outcome> outcomes =
        apply(s, {csvInput("2024/03/04,100,200", 7), csvInput("2024-03-04,1,2,3,x", 8)}, 10);
    QCOMPARE(outcomes.size(), 2);
    QCOMPARE(outcomes[0].text(), QStringLiteral("added f.csv:7 2024-03-04 2 games"));
    QCOMPARE(outcomes[1].text(),
             QStringLiteral("refused f.csv:8 score 4 is not a number from 0 to 300: \"x\""));
}

// A file name is shown as it is, whatever it holds, with the line the entry
// starts on.
void ImportTest::outcomeLines_fileNamesAreShownAsTheyAre() {
    // The names hold %-patterns, and the expected lines show each of them unchanged next to its
    // line. The third input repeats the first, so it is skipped.
    results::ResultsStore s(10);
    QList<Input> in{csvInput("2024-03-04,100,200", 1), csvInput("2024-03-05,100", 2),
                    csvInput("2024-03-04,100,200", 3), csvInput("2024-03-04,x", 4)};
    in[0].file = QStringLiteral("a%1b.csv");
    in[1].file = QStringLiteral("c%3d%2.csv");
    in[2].file = QStringLiteral("%1%2%3.csv");
    in[3].file = QStringLiteral("%L1.csv");
    QStringList lines;
    for (const Outcome& o : apply(s, in, 10)) lines << o.text();
    QCOMPARE(
        lines,
        (QStringList{"added a%1b.csv:1 2024-03-04 2 games", "added c%3d%2.csv:2 2024-03-05 1 games",
                     "skipped %1%2%3.csv:3 2024-03-04 already registered",
                     "refused %L1.csv:4 score 1 is not a number from 0 to 300: \"x\""}));
}

// The date of an outcome: four-digit year, two-digit month and day, as
// formatting the numbers gives them, for every date a file can hold.
void ImportTest::isoDateText_data() {
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");
    // Years run from 0 and negatives to both ends of int, and days include 0, three digits and -1.
    // Width 4 or 2 is a minimum: year 7 gives "0007", day 100 stays "100".
    const int years[] = {0, 7, 99, 2024, 9999, 10000, -1, -2024, 2147483647, -2147483647 - 1};
    const int days[] = {0, 1, 9, 10, 31, 99, 100, -1};
    for (int y : years)
        for (int d : days) QTest::addRow("%d-%d-%d", y, d, d) << y << d << d;
    QTest::newRow("month apart") << 2003 << 12 << 100;
}

void ImportTest::isoDateText() {
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, day);
    const QString formatted = QStringLiteral("%1-%2-%3")
                                  .arg(year, 4, 10, QLatin1Char('0'))
                                  .arg(month, 2, 10, QLatin1Char('0'))
                                  .arg(day, 2, 10, QLatin1Char('0'));
    QCOMPARE(results::isoDateText(results::StoredDate::of(year, month, day)), formatted);
    // A default StoredDate gives empty text.
    QCOMPARE(results::isoDateText(results::StoredDate{}), QString());
}

// The window's words for what becomes of an entry, read from the same
// outcomes the command line prints.
void ImportTest::bowlersWords_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("words");
    // Each row passes one CSV line through apply() and compares the window's words for its
    // outcome. A refused input's reason is given in the window's language, with the offending
    // value quoted as in the command line's text.
    QTest::newRow("added") << "2024/03/04,100,200"
                           << "追加";
    QTest::newRow("bad date") << "2024-13-04,100"
                              << "取り込めません: 日付ではありません（YYYY-MM-DD か "
                                 "YYYY/MM/DD）: \"2024-13-04\"";
    QTest::newRow("no scores") << "2024-03-04"
                               << "取り込めません: スコアがありません";
    QTest::newRow("bad score") << "2024-03-04,1,301"
                               << "取り込めません: 2 ゲーム目のスコアが 0～300 の数ではありません: "
                                  "\"301\"";
}

void ImportTest::bowlersWords() {
    QFETCH(QString, line);
    QFETCH(QString, words);
    results::ResultsStore s(10);
    const QList<Outcome> outcomes = apply(s, {csvInput(line, 2)}, 10);
    QCOMPARE(outcomes.size(), 1);
    QCOMPARE(exchange::importtext::outcome(outcomes[0]), words);
}

// The plan's store starts empty with room for 10, and the first apply adds the one entry, which OK
// will write.
void ImportTest::summaryTellsWhatOkDoes() {
    exchange::importing::Plan plan;
    plan.exists = true;
    plan.store = results::ResultsStore(10);
    plan.outcomes = apply(plan.store, {csvInput("2024-03-04,100", 2)}, 10);
    QCOMPARE(exchange::importtext::summary(plan),
             QStringLiteral("追加 1 件、登録済み 0 件、取り込めないもの 0 件\n"
                            "OKでデータファイルに書き込みます。"));
    // Applying the same line again to the same store skips it as already registered, so there is
    // nothing to add.
    plan.outcomes = apply(plan.store, {csvInput("2024-03-04,100", 2)}, 10);
    QCOMPARE(exchange::importtext::summary(plan),
             QStringLiteral("追加 0 件、登録済み 1 件、取り込めないもの 0 件\n"
                            "追加するデータはありません。"));
    // The refused outcome is added to the skip. Any refused input makes the summary say that
    // nothing is written.
    plan.outcomes << apply(plan.store, {csvInput("2024-03-04", 3)}, 10);
    QCOMPARE(
        exchange::importtext::summary(plan),
        QStringLiteral("追加 0 件、登録済み 1 件、取り込めないもの 1 件\n"
                       "取り込めないデータがあるため、データファイルには何も書き込みません。"));
}

QTEST_GUILESS_MAIN(ImportTest)
#include "tst_import.moc"
