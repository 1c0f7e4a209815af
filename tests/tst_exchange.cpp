// The results out to a spreadsheet and back, as a bowler's script does it:
// random results files exported to CSV and imported into a missing file give
// the same bytes; the workbook read back (by Python's openpyxl) holds every
// value of the CSV and the sums of each month and year worked out here.

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <map>
#include <memory>

#include "CliRunner.h"
#include "FileContents.h"
#include "results/DayOfYear.h"
#include "results/ResultsFormat.h"

namespace {

// A results file of `count` entries in date order, no two alike: entries of
// up to 30 games with random counters, some without games, some sharing a
// date, and the 31st of months that have none (the results file keeps it).
results::ResultsStore randomStore(quint32 seed, int count) {
    QRandomGenerator random(seed);
    QList<results::ResultRecord> entries;
    QSet<QString> keys;  // no two entries of the same date and scores
    while (entries.size() < count) {
        const int i = static_cast<int>(entries.size());
        results::ResultRecord r;
        r.year = 2000 + random.bounded(6);
        r.month = 1 + random.bounded(12);
        r.day = 1 + random.bounded(31);
        r.gameCount = static_cast<int16_t>(random.bounded(8) == 0 ? 0 : 1 + random.bounded(30));
        for (int g = 0; g < r.gameCount; ++g) r.scores[size_t(g)] = random.bounded(301);
        // A second entry of the same date, with other scores.
        if (i > 0 && random.bounded(6) == 0) {
            const results::ResultRecord& before = entries.last();
            r.year = before.year;
            r.month = before.month;
            r.day = before.day;
            r.gameCount = static_cast<int16_t>(before.gameCount + 1);
            if (r.gameCount > results::kMaxEntryGames) r.gameCount = 1;
            r.scores[0] = (before.scores[0] + 1) % 301;
        }
        for (int* c : {&r.strikeCount, &r.spareCount, &r.openFrameCount, &r.pocketCount,
                       &r.brooklynCount, &r.centerCount, &r.gutterFoulCount})
            *c = random.bounded(400);
        r.splitCount = static_cast<int16_t>(random.bounded(60));
        r.noHeadCount = static_cast<int16_t>(random.bounded(60));
        QString key = QStringLiteral("%1-%2-%3:").arg(r.year).arg(r.month).arg(r.day);
        for (int g = 0; g < r.gameCount; ++g) key += QStringLiteral("%1,").arg(r.scores[size_t(g)]);
        if (keys.contains(key)) continue;
        keys.insert(key);
        entries << r;
    }
    std::stable_sort(entries.begin(), entries.end(),
                     [](const results::ResultRecord& a, const results::ResultRecord& b) {
                         if (a.year != b.year) return a.year < b.year;
                         return results::DayOfYear(a.month, a.day) <
                                results::DayOfYear(b.month, b.day);
                     });
    results::ResultsStore store(count);
    for (const results::ResultRecord& r : entries) store.appendRecord(r);
    return store;
}

void put(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
}

// The workbook's sheets as openpyxl reads them: a date cell as "date:Y-M-D",
// a text as itself, a number as a number.
const char* const kReadWorkbook = R"(
import json, sys, datetime, openpyxl
book = openpyxl.load_workbook(sys.argv[1])
out = {}
for sheet in book:
    rows = []
    for row in sheet.iter_rows(values_only=True):
        cells = []
        for v in row:
            if isinstance(v, datetime.datetime):
                v = "date:%d-%d-%d" % (v.year, v.month, v.day)
            cells.append(v)
        rows.append(cells)
    out[sheet.title] = rows
json.dump(out, sys.stdout)
)";

// The sums of a month (or, with month 0, a year) worked out from the entries.
struct Sums {
    int entries = 0;
    int games = 0;
    qint64 pins = 0;
    int high = -1;
    int low = 301;
    qint64 strikes = 0, spares = 0, opens = 0, splits = 0;
};

std::map<std::pair<int, int>, Sums> sumsOf(const results::ResultsStore& store, bool byMonth) {
    std::map<std::pair<int, int>, Sums> sums;
    for (int i = 0; i < store.RecordCount; ++i) {
        const results::ResultRecord& r = store.at(i);
        Sums& s = sums[{r.year, byMonth ? r.month : 0}];
        ++s.entries;
        for (int g = 0; g < r.gameCount; ++g) {
            const int score = r.scores[size_t(g)];
            s.pins += score;
            s.high = std::max(s.high, score);
            s.low = std::min(s.low, score);
        }
        s.games += r.gameCount;
        s.strikes += r.strikeCount;
        s.spares += r.spareCount;
        s.opens += r.openFrameCount;
        s.splits += r.splitCount;
    }
    return sums;
}

double number(const QJsonValue& v) {
    if (!v.isDouble()) qWarning() << "not a number:" << v;
    return v.toDouble(-1);
}

}  // namespace

class ExchangeTest : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void csvRoundTrip_givesTheSameFile_data();
    void csvRoundTrip_givesTheSameFile();
    void workbook_holdsTheCsvValuesAndTheSums();
    void export_refusesWhatItCannotWrite_data();
    void export_refusesWhatItCannotWrite();

  private:
    QString path(const QString& name) const { return dir_->filePath(name); }
    CliRun run(const QStringList& args) const {
        return runCli(args, CliOptions().home(home_->path()).workingDirectory(dir_->path()));
    }
    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<QTemporaryDir> home_;
};

void ExchangeTest::init() {
    dir_ = std::make_unique<QTemporaryDir>();
    home_ = std::make_unique<QTemporaryDir>();
}

void ExchangeTest::csvRoundTrip_givesTheSameFile_data() {
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<int>("count");
    QTest::newRow("one entry") << 1u << 1;
    QTest::newRow("40 entries") << 2u << 40;
    QTest::newRow("300 entries") << 3u << 300;
    QTest::newRow("2,000 entries") << 4u << 2000;
}

void ExchangeTest::csvRoundTrip_givesTheSameFile() {
    QFETCH(quint32, seed);
    QFETCH(int, count);
    const QByteArray original = results::formatResultsData(randomStore(seed, count));
    put(path("Lanetall.dat"), original);

    // The export writes what `results` lists, byte for byte.
    const CliRun listed = run({"results", "Lanetall.dat"});
    QCOMPARE(listed.exitCode, 0);
    CliRun r = run({"export", "Lanetall.dat", "season.csv"});
    QCOMPARE(r.errText(), QString());
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.outText(), QStringLiteral("exported %1 entries to season.csv\n").arg(count));
    QCOMPARE(contentsOf(path("season.csv")), listed.out);

    // Into a missing file: the same bytes as the file it came from.
    r = run({"import", "new.dat", "season.csv"});
    QCOMPARE(r.errText(), QString());
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.outText().count(QStringLiteral("added season.csv:")), count);
    QCOMPARE(contentsOf(path("new.dat")), original);
    // Once more: every row is there already.
    r = run({"import", "new.dat", "season.csv"});
    QCOMPARE(r.outText().count(QStringLiteral("skipped ")), count);
    QCOMPARE(contentsOf(path("new.dat")), original);
}

void ExchangeTest::workbook_holdsTheCsvValuesAndTheSums() {
    const results::ResultsStore store = randomStore(7, 250);
    put(path("Lanetall.dat"), results::formatResultsData(store));
    QCOMPARE(run({"export", "Lanetall.dat", "season.csv"}).exitCode, 0);
    CliRun r = run({"export", "Lanetall.dat", "season.xlsx"});
    QCOMPARE(r.errText(), QString());
    QCOMPARE(r.exitCode, 0);

    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"), QString::fromLatin1(kReadWorkbook), path("season.xlsx")});
    QVERIFY(python.waitForFinished(60000));
    QVERIFY2(python.exitCode() == 0, python.readAllStandardError().constData());
    const QJsonObject book = QJsonDocument::fromJson(python.readAllStandardOutput()).object();
    QCOMPARE(book.keys().size(), 3);

    // "成績": a row a CSV row, every value equal.
    const QJsonArray rows = book.value(QStringLiteral("成績")).toArray();
    const QList<QByteArray> csv = contentsOf(path("season.csv")).trimmed().split('\n');
    QCOMPARE(rows.size(), csv.size());
    QCOMPARE(rows.size(), store.RecordCount + 1);
    int textDates = 0;
    for (int i = 1; i < csv.size(); ++i) {
        const QList<QByteArray> f = csv.at(i).split(',');  // no,year,month,day,games,s1..
        const QJsonArray cells = rows.at(i).toArray();
        const QString date = cells.at(0).toString();
        const QString ymd = QStringLiteral("%1-%2-%3").arg(f[1], f[2], f[3]);
        if (date.startsWith(QStringLiteral("date:"))) {
            QCOMPARE(date, QStringLiteral("date:") + ymd);
        } else {
            // A date no calendar has stays the text the file holds.
            QCOMPARE(date, QStringLiteral("%1/%2/%3")
                               .arg(f[1].toInt(), 4, 10, QLatin1Char('0'))
                               .arg(f[2].toInt(), 2, 10, QLatin1Char('0'))
                               .arg(f[3].toInt(), 2, 10, QLatin1Char('0')));
            QVERIFY(!QDate(f[1].toInt(), f[2].toInt(), f[3].toInt()).isValid());
            ++textDates;
        }
        // games, s1..s30, the nine counters, the average: columns 4.. of the CSV.
        for (int c = 4; c < f.size(); ++c) {
            const QJsonValue cell = cells.at(c - 3);
            if (f[c].isEmpty())
                QVERIFY2(cell.isNull() || cell.isUndefined(), qPrintable(csv.at(i)));
            else
                QCOMPARE(number(cell), f[c].toDouble());
        }
    }
    QVERIFY(textDates > 0);

    // "月別" and "年別": the sums of every month and year with games.
    for (const bool byMonth : {true, false}) {
        const QJsonArray sheet =
            book.value(byMonth ? QStringLiteral("月別") : QStringLiteral("年別")).toArray();
        QList<QList<double>> expected;
        for (const auto& [key, s] : sumsOf(store, byMonth)) {
            if (s.games == 0) continue;
            QList<double> row{double(key.first)};
            if (byMonth) row << key.second;
            row << s.entries << s.games << double(s.pins) << double(s.pins * 100 / s.games) / 100.0
                << s.high << s.low << double(s.strikes) << double(s.spares) << double(s.opens)
                << double(s.splits);
            expected << row;
        }
        QCOMPARE(sheet.size(), expected.size() + 1);
        for (int i = 0; i < expected.size(); ++i) {
            const QJsonArray cells = sheet.at(i + 1).toArray();
            QList<double> got;
            for (const QJsonValue& v : cells) got << number(v);
            QCOMPARE(got, expected.at(i));
        }
    }
}

void ExchangeTest::export_refusesWhatItCannotWrite_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("error");
    QTest::newRow("no format for the ending") << QStringList{"export", "Lanetall.dat", "out.txt"}
                                              << 2 << "out.txt: the name must end in .csv or .xlsx";
    QTest::newRow("missing results file")
        << QStringList{"export", "none.dat", "out.csv"} << 1 << "none.dat: ";
    QTest::newRow("malformed results file")
        << QStringList{"export", "bad.dat", "out.xlsx"} << 1 << "bad.dat: line ";
    QTest::newRow("folder that does not exist")
        << QStringList{"export", "Lanetall.dat", "no/such/out.csv"} << 1 << "no/such/out.csv: ";
    QTest::newRow("wrong command line") << QStringList{"export", "Lanetall.dat"} << 2 << "usage";
}

void ExchangeTest::export_refusesWhatItCannotWrite() {
    QFETCH(QStringList, args);
    QFETCH(int, status);
    QFETCH(QString, error);
    put(path("Lanetall.dat"), results::formatResultsData(randomStore(9, 5)));
    put(path("bad.dat"), " 2 \r\n 2003 \r\n");
    const CliRun r = run(args);
    verifyRefusal(r, status, error);
    QStringList left = QDir(dir_->path()).entryList(QDir::Files | QDir::Hidden);
    left.sort();
    QCOMPARE(left, (QStringList{"Lanetall.dat", "bad.dat"}));
}

QTEST_GUILESS_MAIN(ExchangeTest)
#include "tst_exchange.moc"
