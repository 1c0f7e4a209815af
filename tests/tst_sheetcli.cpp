/*
 * Runs the command-line tool's "sheet" command end to end through runCli and checks its stdout,
 * stderr and exit code. Each run uses a temporary home directory that init replaces before every
 * test. A readable sheet prints a CSV header and one row per game, with mark codes that can come
 * from settings written beforehand. A file that cannot be read exits 1 with a one-line message,
 * and a wrong argument list exits 2 with a usage line.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "CliRunner.h"
#include "app/SettingsStore.h"
#include "sheet/SheetFile.h"
#include "sheet/SheetModel.h"

namespace {

// Joins LANETALLY_FIXTURES, a path set by the build, with the sheet fixture subdirectory and the
// file name.
QString fixture(const QString& name) {
    return QStringLiteral(LANETALLY_FIXTURES "/sheet/") + name;
}

// Expected CSV header: "game", the 21 cell columns c0..c20, the ten frame columns f1..f10 and
// "total", which makes 33 columns and a closing newline.
QString header() {
    QStringList h{"game"};
    for (int i = 0; i <= 20; ++i) h << QStringLiteral("c%1").arg(i);
    for (int f = 1; f <= 10; ++f) h << QStringLiteral("f%1").arg(f);
    return h.join(QLatin1Char(',')) + QStringLiteral(",total\n");
}

}  // namespace

class SheetCliTest : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void printsGamesOfSheetFile_data();
    void printsGamesOfSheetFile();
    void userDefinedMarkCodesComeFromSettings();
    void quotesFieldsAsCsvNeeds();
    void badFile_namesFileAndLine_data();
    void badFile_namesFileAndLine();
    void wrongCommandLine_showsUsage_data();
    void wrongCommandLine_showsUsage();

  private:
    // Every run points the CLI's home at the temporary directory, so settings from the machine or
    // from an earlier test cannot reach it.
    CliRun run(const QStringList& args) const {
        return runCli(args, CliOptions().home(home_->path()));
    }
    // Where the CLI keeps settings under that home. Tests write this file to supply mark codes, or
    // check that it was never created.
    QString settingsPath() const { return home_->filePath("config/Lanetally/Lanetally.ini"); }
    std::unique_ptr<QTemporaryDir> home_;
};

// QtTest calls init before each test function and each data row, so every case starts with an
// empty home.
void SheetCliTest::init() {
    home_ = std::make_unique<QTemporaryDir>();
}

void SheetCliTest::printsGamesOfSheetFile_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("rows");
    // Each row holds the game number, 21 cell fields, then 11 numbers: frames f1..f10 and total.
    // In the second row the total of 462 is game 1's 162 plus game 2's 300, so the total runs
    // across games.
    QTest::newRow("current layout") << "B0303140.dat"
                                    << QStringList{
                                           "1,l,,7,k,9,-,d,k,G,8,l,,l,,8,1,F,k,l,7,k,"
                                           "20,39,48,58,66,94,113,122,142,162,162",
                                           "2,l,,l,,l,,l,,l,,l,,l,,l,,l,,l,l,l,"
                                           "30,60,90,120,150,180,210,240,270,300,462"};
    QTest::newRow("old layout, default codes") << "old.dat"
                                               << QStringList{
                                                      "1,l,,7,k,d,1,e,2,f,-,g,k,h,1,G,9,F,k,l,l,l,"
                                                      "20,34,39,46,52,70,79,88,108,138,138"};
}

void SheetCliTest::printsGamesOfSheetFile() {
    QFETCH(QString, file);
    QFETCH(QStringList, rows);
    const CliRun r = run({"sheet", fixture(file)});
    QCOMPARE(r.errText(), QString());
    QCOMPARE(r.exitCode, 0);
    // Output must be exactly the header followed by the rows, each ending in a newline, with
    // nothing on stderr.
    QCOMPARE(r.outText(), header() + rows.join('\n') + '\n');
    // Reading a sheet writes nothing, not even settings.
    QVERIFY(!QFile::exists(settingsPath()));
}

void SheetCliTest::userDefinedMarkCodesComeFromSettings() {
    {
        // The store lives only inside this block, so it is destroyed before the CLI starts and
        // reads the same file.
        app::SettingsStore store(settingsPath());
        store.write("StrikeMark", "&HF041");
        store.write("SplitMark", "&HF042");
    }
    const CliRun r = run({"sheet", fixture("old-user.dat")});
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.outText().split('\n').value(1),
             QStringLiteral("1,l,,8,k,d,2,h,1,G,-,G,-,G,-,G,-,G,-,G,-,,"
                            "20,34,40,49,49,49,49,49,49,49,49"));
}

void SheetCliTest::quotesFieldsAsCsvNeeds() {
    sheet::SheetModel sheet;
    sheet.SheetDate = {2003, 3, 14};
    sheet.game(1).MarkCell[0] = QStringLiteral("9");
    // A cell holding both a comma and quotes.
    sheet.game(1).MarkCell[1] = QStringLiteral("a,\"b\"");
    const QString path = home_->filePath("comma.dat");
    QVERIFY(SaveSheetFile(sheet, path).ok());
    const CliRun r = run({"sheet", path});
    QCOMPARE(r.exitCode, 0);
    // The cell must come out quoted, with its inner quotes doubled. The empty third cell after it
    // gives the ",,".
    QVERIFY2(r.outText().split('\n').value(1).startsWith("1,9,\"a,\"\"b\"\"\",,"),
             qPrintable(r.outText()));
}

void SheetCliTest::badFile_namesFileAndLine_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");
    QFile golden(fixture("B0303140.dat"));
    QVERIFY(golden.open(QIODevice::ReadOnly));
    const QByteArray bytes = golden.readAll();
    QTest::newRow("cut off") << bytes.left(bytes.indexOf("\r\n7\r\n") + 2)
                             << ":19: the file ends before game 1 mark cell 2";
    // Empty bytes mean no file is written at all, so this row tests a path that does not exist. An
    // existing empty file cannot be expressed in this table.
    QTest::newRow("missing") << QByteArray() << ": cannot open the file";
}

void SheetCliTest::badFile_namesFileAndLine() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    const QString path = home_->filePath("bad.dat");
    if (!bytes.isEmpty()) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    const CliRun r = run({"sheet", path});
    QCOMPARE(r.exitCode, 1);
    QCOMPARE(r.outText(), QString());
    // The message is the program name, the path, then the row's suffix, which starts with ":"
    // either way.
    QVERIFY2(r.errText().startsWith("lanetally-cli: " + path + message), qPrintable(r.errText()));
    // stderr must hold exactly one newline-terminated line.
    QCOMPARE(r.errText().count('\n'), 1);
    QVERIFY(r.errText().endsWith('\n'));
}

void SheetCliTest::wrongCommandLine_showsUsage_data() {
    QTest::addColumn<QStringList>("args");
    QTest::newRow("no file") << QStringList{"sheet"};
    QTest::newRow("two files") << QStringList{"sheet", fixture("old.dat"), fixture("old.dat")};
    QTest::newRow("option") << QStringList{"sheet", "--help"};
}

void SheetCliTest::wrongCommandLine_showsUsage() {
    QFETCH(QStringList, args);
    const CliRun r = run(args);
    // Usage errors exit 2, which keeps them apart from the exit code 1 of a bad file.
    QCOMPARE(r.exitCode, 2);
    QCOMPARE(r.outText(), QString());
    QVERIFY2(r.errText().startsWith("usage: lanetally-cli sheet FILE"), qPrintable(r.errText()));
}

// A main without a GUI application, since these tests create no widgets.
QTEST_GUILESS_MAIN(SheetCliTest)
#include "tst_sheetcli.moc"
