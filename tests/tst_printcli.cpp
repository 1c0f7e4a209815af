/*
 * Runs the command-line tool through runCli with no platform and a home directory of its own that
 * init makes anew before each test. The print command must write printer pages as a PDF. The
 * preview command must write screen pages as PNG files and list them on its output. Failures must
 * give the expected status and message. sheetFile saves mixedSheet(n) into the home and ends the
 * whole run if saving fails. The error rows name files through the @HOME and @SHEET placeholders,
 * filled in just before the run.
 */
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

#include "CliRunner.h"
#include "PrintFixtures.h"
#include "sheet/SheetFile.h"

class PrintCliTest : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void print_writesPrinterPagesAsPdf();
    void print_withMemo_printsMemoLines();
    void preview_writesScreenPagesAsPng();
    void errors_oneLineAndStatus_data();
    void errors_oneLineAndStatus();

  private:
    CliRun run(const QStringList& args) const {
        return runCli(args, CliOptions().home(home_->path()).withoutPlatform());
    }
    QString sheetFile(int games);
    std::unique_ptr<QTemporaryDir> home_;
};

void PrintCliTest::init() {
    // Replacing the previous directory deletes it with its files, so no output carries over
    // between tests.
    home_ = std::make_unique<QTemporaryDir>();
}

QString PrintCliTest::sheetFile(int games) {
    const QString path = home_->filePath(QStringLiteral("sheet%1.dat").arg(games));
    if (!SaveSheetFile(mixedSheet(games), path).ok()) qFatal("cannot write the sheet");
    return path;
}

void PrintCliTest::print_writesPrinterPagesAsPdf() {
    const QString pdf = home_->filePath("out.pdf");
    // 40 games take three printer pages, as in the printer pagination.
    const CliRun r = run({"print", sheetFile(40), pdf});
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(pdfPageCount(pdf), 3);
    const QStringList pages = pdfPages(pdf);
    QVERIFY(pages.last().contains(QString::number(40 * kMixedGameTotal)));
    QVERIFY(pages.last().contains("Average = 162"));
    QVERIFY(!pages.first().contains("Average"));
}

void PrintCliTest::print_withMemo_printsMemoLines() {
    const QString memo = home_->filePath("memo.txt");
    QFile f(memo);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("North lane\r\nOily\r\n");
    f.close();
    const QString pdf = home_->filePath("memo.pdf");
    // 9 games with a memo take two printed pages (7 and 2).
    const CliRun r = run({"print", sheetFile(9), pdf, "--memo", memo});
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(pdfPageCount(pdf), 2);
    const QString last = pdfPages(pdf).last();
    QVERIFY(last.contains(QString(64, u'-')));
    QVERIFY(last.contains("North lane"));
    QVERIFY(last.contains("Oily"));
}

void PrintCliTest::preview_writesScreenPagesAsPng() {
    const QString prefix = home_->filePath("page");
    // 20 games: two screen pages of 10.
    const CliRun r = run({"preview", sheetFile(20), prefix});
    QCOMPARE(r.exitCode, 0);
    // The output names each page written, one per line, as prefix-N.png with N counting from 1.
    QCOMPARE(r.outText().split(u'\n', Qt::SkipEmptyParts),
             QStringList({prefix + "-1.png", prefix + "-2.png"}));
    QVERIFY(!QFile::exists(prefix + "-3.png"));
    const QImage page(prefix + "-2.png");
    QCOMPARE(page.size(), QSize(628, 1000));
    QCOMPARE(page.pixelColor(0, 0), QColor(Qt::white));
}

void PrintCliTest::errors_oneLineAndStatus_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");
    // A file that cannot be read or written gives status 1 and a message naming it; a malformed
    // command gives status 2 and the usage text.
    QTest::newRow("missing sheet")
        << QStringList{"print", "@HOME/none.dat", "@HOME/x.pdf"} << 1 << "none.dat";
    QTest::newRow("unwritable pdf")
        << QStringList{"print", "@SHEET", "@HOME/no/such/dir/x.pdf"} << 1 << "x.pdf";
    QTest::newRow("missing memo") << QStringList{"print", "@SHEET", "@HOME/x.pdf", "--memo",
                                                 "@HOME/none.txt"}
                                  << 1 << "none.txt";
    QTest::newRow("print without output") << QStringList{"print", "@SHEET"} << 2 << "usage";
    QTest::newRow("preview with option") << QStringList{"preview", "@SHEET", "-x"} << 2 << "usage";
}

void PrintCliTest::errors_oneLineAndStatus() {
    QFETCH(QStringList, args);
    QFETCH(int, status);
    QFETCH(QString, message);
    const QString sheet = sheetFile(1);
    for (QString& a : args) {
        a.replace("@HOME", home_->path());
        a.replace("@SHEET", sheet);
    }
    const CliRun r = run(args);
    QCOMPARE(r.exitCode, status);
    QVERIFY2(r.errText().contains(message), qPrintable(r.errText()));
    // A status-1 error is exactly one line on the error stream.
    if (status == 1) QCOMPARE(r.errText().count(u'\n'), 1);
}

QTEST_MAIN(PrintCliTest)
#include "tst_printcli.moc"
