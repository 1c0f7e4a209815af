/*
 * Tests how the settings store is read at start-up: the text forms of numbers, including &H and &O
 * literals, the limits and defaults of each key, how the center name is cut and padded, and how
 * keys match without regard to case. It also checks how the data directory and file names build
 * the data file path, which names are refused and reported in nameProblem, and how failed saves
 * are reported. Two tests check that InstanceLock lets only one copy run per settings file. init
 * gives each test function a new temporary directory, and store() opens settings.ini inside it.
 */
#include <unistd.h>

#include <QDir>
#include <QScopeGuard>
#include <QSettings>
#include <QStandardPaths>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QtTest>

#include "OtherLockHolder.h"
#include "app/AppSettings.h"
#include "app/InstanceLock.h"
#include "app/SettingsStore.h"

// Reading the settings store at start-up: every key's text form and default.
class SettingsTest : public QObject {
    Q_OBJECT
  private slots:
    // QtTest runs init before every test function. Replacing dir_ drops the previous test's
    // temporary directory, so no settings carry over.
    void init();

    void numericLiteral_data();
    void numericLiteral();
    void maxData_data();
    void maxData();

    void firstRunWithEmptySection();
    void markCodes_data();
    void markCodes();
    void blankMarkKeyOpensSettingsDialog();
    void centerName();
    void centerNameStoredWithNul();
    void keysMatchWithoutRegardToCase();
    void directoryAndFileNamesBuildThePath();
    void dataFiles_data();
    void dataFiles();
    void namesThatLeaveTheDataFolder_refusedAndDialogOpens_data();
    void namesThatLeaveTheDataFolder_refusedAndDialogOpens();
    void hiddenCharacters_refusedInDataFileNames_data();
    void hiddenCharacters_refusedInDataFileNames();
    void saveThatFails_saysWhichFileAndWhy();
    void noTemporarySpace_settingsReadAndSaved();
    void oneRunningCopyPerSettingsFile();
    void lockOfAnEndedCopy_keepsNoStartOut_data();
    void lockOfAnEndedCopy_keepsNoStartOut();

  private:
    // Each call makes a new store on the same settings.ini, so stores share state only through the
    // file.
    app::SettingsStore store();
    // Held by pointer so init can replace it with a new directory for each test.
    std::unique_ptr<QTemporaryDir> dir_;
};

void SettingsTest::init() {
    // Test mode keeps Qt's standard locations away from the user's real ones.
    QStandardPaths::setTestModeEnabled(true);
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
}

app::SettingsStore SettingsTest::store() {
    return app::SettingsStore(dir_->filePath(QStringLiteral("settings.ini")));
}

void SettingsTest::numericLiteral_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("isNumber");
    QTest::newRow("decimal") << "-32137" << -32137.0 << true;
    QTest::newRow("leading blanks") << "   42" << 42.0 << true;
    QTest::newRow("trailing blanks") << "42      " << 42.0 << true;
    // Reading stops at the first letter, and the digits before it still count as a number.
    QTest::newRow("stops at a letter") << "12ab" << 12.0 << true;
    QTest::newRow("fraction") << "2.5" << 2.5 << true;
    // 0x8277 is 33399; four hex digits are read as 16-bit signed, so 33399 - 65536 = -32137.
    QTest::newRow("hex four digits is 16-bit signed") << "&H8277" << -32137.0 << true;
    // 0xF041 is 61505, and 61505 - 65536 = -4031.
    QTest::newRow("hex user area") << "&HF041" << -4031.0 << true;
    QTest::newRow("hex lower case") << "&hf041" << -4031.0 << true;
    QTest::newRow("hex positive") << "&H815E" << -32418.0 << true;
    QTest::newRow("hex small") << "&H7F" << 127.0 << true;
    // With eight digits the value is 32-bit, so 0x00018000 stays positive at 98304.
    QTest::newRow("hex eight digits is 32-bit") << "&H00018000" << 98304.0 << true;
    QTest::newRow("octal") << "&O17" << 15.0 << true;
    QTest::newRow("hex without digits") << "&H" << 0.0 << false;
    QTest::newRow("not a number") << "abc" << 0.0 << false;
    QTest::newRow("empty") << "" << 0.0 << false;
    QTest::newRow("sign alone") << "-" << 0.0 << false;
}

void SettingsTest::numericLiteral() {
    QFETCH(QString, text);
    QFETCH(double, value);
    QFETCH(bool, isNumber);
    // found starts as the opposite of the expected answer, so the check fails if numericLiteral
    // never sets it.
    bool found = !isNumber;
    QCOMPARE(app::settingsrules::numericLiteral(text, &found), value);
    QCOMPARE(found, isNumber);
}

void SettingsTest::maxData_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");
    // MaxData keeps only whole values from 1 to 32767; absent, zero, negative, too large,
    // non-numeric or letter-trailed text all give 1000.
    QTest::newRow("absent") << "" << 1000;
    QTest::newRow("500") << "500" << 500;
    QTest::newRow("zero") << "0" << 1000;
    QTest::newRow("negative") << "-5" << 1000;
    QTest::newRow("not a number") << "many" << 1000;
    QTest::newRow("beyond 16 bits") << "40000" << 1000;
    QTest::newRow("largest") << "32767" << 32767;
    // Unlike numericLiteral alone, MaxData refuses text that has letters after the number.
    QTest::newRow("number followed by letters") << "12ab" << 1000;
    QTest::newRow("blanks around") << " 300 " << 300;
    // 0x1F4 is 500.
    QTest::newRow("hex") << "&H1F4" << 500;
    // 500.5 lies halfway between 500 and 501 and rounds to the even 500.
    QTest::newRow("fraction rounds half to even") << "500.5" << 500;
}

void SettingsTest::maxData() {
    QFETCH(QString, text);
    QFETCH(int, value);
    app::SettingsStore s = store();
    // An empty row leaves the key absent rather than storing an empty value.
    if (!text.isEmpty()) s.write(QStringLiteral("MaxData"), text);
    QCOMPARE(readStartupSettings(s).settings.maxData, value);
}

void SettingsTest::firstRunWithEmptySection() {
    const app::StartupReading r = readStartupSettings(store());
    const base::AppSettings& s = r.settings;
    // An empty section opens the settings dialog and fills in every default.
    QVERIFY(r.openSettingsDialog);
    QCOMPARE(s.maxData, 1000);
    QVERIFY(s.dataDirectory.isEmpty());
    QVERIFY(s.startupDataDirectory.isEmpty());
    // Without a stored directory, the settings directory defaults to Lanetly under the home
    // directory.
    QCOMPARE(s.settingsDirectory, QDir::homePath() + QDir::separator() + QStringLiteral("Lanetly"));
    QCOMPARE(s.strikeMarkCode, -32137.0);
    QCOMPARE(s.spareMarkCode, -32418.0);
    QCOMPARE(s.splitMarkCode, int16_t(-30909));
    const std::array<QString, 5> names = {QStringLiteral("Lanetall"), QStringLiteral("Lanetall2"),
                                          QStringLiteral("Lanetall3"), QStringLiteral("Lanetall4"),
                                          QStringLiteral("Lanetall5")};
    QCOMPARE(s.dataFileNames, names);
    QVERIFY(!s.multipleDataFiles);
    QCOMPARE(s.currentDataFileName, QStringLiteral("Lanetall"));
    // The path is joined as directory, separator, name and ".dat" even when the directory is
    // empty, so it begins with a bare separator.
    QCOMPARE(s.dataFilePath, QString(QDir::separator()) + QStringLiteral("Lanetall.dat"));
    // The default center name is 50 blanks.
    QCOMPARE(s.defaultCenter, QString(50, u' '));
}

void SettingsTest::markCodes_data() {
    QTest::addColumn<QString>("strike");
    QTest::addColumn<QString>("split");
    QTest::addColumn<double>("strikeCode");
    QTest::addColumn<int>("splitCode");
    QTest::newRow("hex") << "&H8277"
                         << "&H8743" << -32137.0 << -30909;
    QTest::newRow("decimal") << "-32137"
                             << "-30909" << -32137.0 << -30909;
    QTest::newRow("user area") << "&HF041"
                               << "&HF042" << -4031.0 << -4030;
    // -4030.5 lies halfway between -4031 and -4030 and rounds to the even -4030; the split code is
    // a 16-bit integer, while the strike code stays a double.
    QTest::newRow("split rounds half to even") << "&HF041"
                                               << "-4030.5" << -4031.0 << -4030;
    QTest::newRow("not a number gives 0") << "none"
                                          << "none" << 0.0 << 0;
    // Only the first 15 characters are read.
    QTest::newRow("cut after 15 characters") << "12345678901234567890"
                                             << "1" << 123456789012345.0 << 1;
    // 70000 does not fit in 16 bits, so the split code keeps -30909; the strike code, a double,
    // has no such limit.
    QTest::newRow("split beyond 16 bits keeps its default") << "1"
                                                            << "70000" << 1.0 << -30909;
}

void SettingsTest::markCodes() {
    QFETCH(QString, strike);
    QFETCH(QString, split);
    QFETCH(double, strikeCode);
    QFETCH(int, splitCode);
    app::SettingsStore s = store();
    // The directory and all three marks are set, so the dialog is expected to stay closed and only
    // the values under test vary.
    s.write(QStringLiteral("DataDirectry"), dir_->path());
    s.write(QStringLiteral("StrikeMark"), strike);
    s.write(QStringLiteral("SpareMark"), QStringLiteral("&H815E"));
    s.write(QStringLiteral("SplitMark"), split);
    const app::StartupReading r = readStartupSettings(s);
    QCOMPARE(r.settings.strikeMarkCode, strikeCode);
    QCOMPARE(r.settings.spareMarkCode, -32418.0);
    QCOMPARE(int(r.settings.splitMarkCode), splitCode);
    QVERIFY(!r.openSettingsDialog);
}

void SettingsTest::blankMarkKeyOpensSettingsDialog() {
    app::SettingsStore s = store();
    s.write(QStringLiteral("DataDirectry"), dir_->path());
    s.write(QStringLiteral("StrikeMark"), QStringLiteral("&HF041"));
    // A mark made only of blanks counts as missing: the dialog opens and the spare code keeps its
    // default, while the strike code takes the stored value.
    s.write(QStringLiteral("SpareMark"), QStringLiteral("   "));
    s.write(QStringLiteral("SplitMark"), QStringLiteral("&HF042"));
    const app::StartupReading r = readStartupSettings(s);
    QVERIFY(r.openSettingsDialog);
    QCOMPARE(r.settings.spareMarkCode, -32418.0);
    QCOMPARE(r.settings.strikeMarkCode, -4031.0);
}

void SettingsTest::centerName() {
    app::SettingsStore s = store();
    s.write(QStringLiteral("Center_Name"), QStringLiteral("ABC"));
    // A shorter name is padded with blanks to 50 characters.
    QCOMPARE(readStartupSettings(s).settings.defaultCenter,
             QStringLiteral("ABC") + QString(47, u' '));
    s.write(QStringLiteral("Center_Name"), QString(60, u'x'));
    // A longer name is cut to 50.
    QCOMPARE(readStartupSettings(s).settings.defaultCenter, QString(50, u'x'));
}

void SettingsTest::centerNameStoredWithNul() {
    // The name ends at the first NUL character.
    QCOMPARE(
        app::settingsrules::centerName(QStringLiteral("ABC") + QChar(0) + QStringLiteral("DEF")),
        QStringLiteral("ABC"));
    app::SettingsStore s = store();
    s.write(QStringLiteral("Center_Name"),
            QStringLiteral("ABC") + QChar(0) + QStringLiteral("xyz"));
    // When the stored name holds a NUL, the result is the text before it, with no padding to 50.
    QCOMPARE(readStartupSettings(s).settings.defaultCenter, QStringLiteral("ABC"));
}

void SettingsTest::keysMatchWithoutRegardToCase() {
    {
        // Keys are written straight through QSettings under group Initial in other cases; the
        // block ends so QSettings writes the file before the store reads it.
        QSettings raw(dir_->filePath(QStringLiteral("settings.ini")), QSettings::IniFormat);
        raw.setValue(QStringLiteral("Initial/center_name"), QStringLiteral("Lanes"));
        raw.setValue(QStringLiteral("Initial/MAXDATA"), QStringLiteral("200"));
    }
    app::SettingsStore s = store();
    QCOMPARE(s.read(QStringLiteral("Center_Name")), QStringLiteral("Lanes"));
    QCOMPARE(readStartupSettings(s).settings.maxData, 200);
    // Writing under another case replaces the stored key rather than adding one.
    s.write(QStringLiteral("Center_Name"), QStringLiteral("Other"));
    QCOMPARE(s.read(QStringLiteral("CENTER_NAME")), QStringLiteral("Other"));
}

// A stored DataDirectry fills the data, start-up and settings directories alike, and DataFile0
// chooses the current file.
void SettingsTest::directoryAndFileNamesBuildThePath() {
    app::SettingsStore s = store();
    const QString bowl = dir_->filePath(QStringLiteral("Bowl"));
    s.write(QStringLiteral("DataDirectry"), bowl);
    s.write(QStringLiteral("DataFile0"), QStringLiteral("Club"));
    s.write(QStringLiteral("DataFile3"), QStringLiteral("League"));
    const base::AppSettings a = readStartupSettings(s).settings;
    QCOMPARE(a.dataDirectory, bowl);
    QCOMPARE(a.startupDataDirectory, bowl);
    QCOMPARE(a.settingsDirectory, bowl);
    QCOMPARE(a.dataFilePath, bowl + QDir::separator() + QStringLiteral("Club.dat"));
    // Slots with no stored name keep their default names.
    QCOMPARE(a.dataFileNames[1], QStringLiteral("Lanetall2"));
    QCOMPARE(a.dataFileNames[3], QStringLiteral("League"));
    QVERIFY(!QDir(bowl).exists());  // nothing checks or creates the directory
}

void SettingsTest::dataFiles_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("multiple");
    // Only the exact text True turns on multiple data files; true in lower case and an absent key
    // both leave it off.
    QTest::newRow("True") << "True" << true;
    QTest::newRow("False") << "False" << false;
    QTest::newRow("other case") << "true" << false;
    QTest::newRow("absent") << "" << false;
}

void SettingsTest::dataFiles() {
    QFETCH(QString, text);
    QFETCH(bool, multiple);
    app::SettingsStore s = store();
    s.write(QStringLiteral("DataDirectry"), dir_->path());
    if (!text.isEmpty()) s.write(QStringLiteral("DataFiles"), text);
    QCOMPARE(readStartupSettings(s).settings.multipleDataFiles, multiple);
}

QTEST_GUILESS_MAIN(SettingsTest)
#include "tst_settings.moc"

void SettingsTest::namesThatLeaveTheDataFolder_refusedAndDialogOpens_data() {
    // Each row names the key, the value stored under it and the expected nameProblem text, whose
    // prefix says which setting was refused.
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("problem");
    QTest::newRow("parent folder") << "DataFile0"
                                   << "../elsewhere/escaped"
                                   << "データファイル名: ../elsewhere/escaped";
    QTest::newRow("separator") << "DataFile2"
                               << "sub/Club"
                               << "データファイル名: sub/Club";
    QTest::newRow("two dots") << "DataFile1"
                              << ".."
                              << "データファイル名: ..";
    // A character that does not show as itself is shown as its number.
    QTest::newRow("tab") << "DataFile4"
                         << "Club\tA"
                         << "データファイル名: Club\\u0009A";
    QTest::newRow("right-to-left override") << "DataFile0"
                                            << "Club\u202Eexe.dat"
                                            << "データファイル名: Club\\u202eexe.dat";
    QTest::newRow("next line") << "DataFile3"
                               << "Club\u0085A"
                               << "データファイル名: Club\\u0085A";
    QTest::newRow("relative directory") << "DataDirectry"
                                        << "Bowl/data"
                                        << "データディレクトリ: Bowl/data";
}

void SettingsTest::namesThatLeaveTheDataFolder_refusedAndDialogOpens() {
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QString, problem);
    app::SettingsStore s = store();
    // The directory and marks are valid, so only the bad value can open the dialog.
    s.write(QStringLiteral("DataDirectry"), dir_->path());
    s.write(QStringLiteral("StrikeMark"), QStringLiteral("&HF041"));
    s.write(QStringLiteral("SpareMark"), QStringLiteral("&H815E"));
    s.write(QStringLiteral("SplitMark"), QStringLiteral("&HF042"));
    // The write must succeed, so the refusal comes from reading the value back and not from saving
    // it.
    QVERIFY(s.write(key, value));
    const app::StartupReading r = readStartupSettings(s);
    QCOMPARE(r.nameProblem, problem);
    QVERIFY(r.openSettingsDialog);
    // Nothing is read or written outside the data folder the user chose.
    const base::AppSettings& a = r.settings;
    if (key == QStringLiteral("DataDirectry")) {
        // A refused directory leaves dataDirectory empty.
        QCOMPARE(a.dataDirectory, QString());
    } else {
        // A refused file name sets all five names back to their defaults, and the path points at
        // the default file in the chosen directory.
        for (int i = 0; i < 5; ++i)
            QCOMPARE(a.dataFileNames[static_cast<size_t>(i)],
                     app::settingsrules::defaultDataFileName(i));
        QCOMPARE(a.dataFilePath, dir_->path() + QStringLiteral("/Lanetall.dat"));
    }
}

void SettingsTest::hiddenCharacters_refusedInDataFileNames_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("problem");  // empty: the name is fine
    // Builds a row whose expected problem carries the data-file-name prefix and the shown form.
    const auto refused = [](const char* tag, const QString& name, const QString& shown) {
        QTest::newRow(tag) << name << QStringLiteral("データファイル名: ") + shown;
    };
    refused("C0 control", QStringLiteral("A\u0001B"), QStringLiteral("A\\u0001B"));
    refused("delete", QStringLiteral("A\u007FB"), QStringLiteral("A\\u007fB"));
    refused("C1 next line", QStringLiteral("A\u0085B"), QStringLiteral("A\\u0085B"));
    refused("C1 control sequence introducer", QStringLiteral("A\u009BB"),
            QStringLiteral("A\\u009bB"));
    refused("right-to-left override", QStringLiteral("A\u202EB"), QStringLiteral("A\\u202eB"));
    refused("left-to-right mark", QStringLiteral("A\u200EB"), QStringLiteral("A\\u200eB"));
    refused("zero width joiner", QStringLiteral("A\u200DB"), QStringLiteral("A\\u200dB"));
    refused("byte order mark", QStringLiteral("\uFEFFClub"), QStringLiteral("\\ufeffClub"));
    refused("soft hyphen", QStringLiteral("A\u00ADB"), QStringLiteral("A\\u00adB"));
    refused("line separator", QStringLiteral("A\u2028B"), QStringLiteral("A\\u2028B"));
    refused("paragraph separator", QStringLiteral("A\u2029B"), QStringLiteral("A\\u2029B"));
    // A character beyond the 16-bit range is shown by its full number, e0041, in more than four
    // digits.
    refused("tag letter beyond the 16-bit range", QStringLiteral("A\U000E0041B"),
            QStringLiteral("A\\ue0041B"));
    // A lone high surrogate with no partner is refused too.
    refused("unpaired surrogate", QStringLiteral("A") + QChar(0xD800) + QStringLiteral("B"),
            QStringLiteral("A\\ud800B"));
    // Characters that show as themselves stay allowed.
    QTest::newRow("Japanese") << QStringLiteral("成績２０２４") << QString();
    QTest::newRow("blank and full-width blank") << QStringLiteral("My Club　A") << QString();
    QTest::newRow("letter beyond the 16-bit range")
        << QStringLiteral("Club\U0001F3B3") << QString();
    QTest::newRow("accented") << QStringLiteral("Café") << QString();
}

// Data-file names refuse every control and format character (Unicode
// categories Cc, Cf, Zl, Zp); the problem shows them by number.
void SettingsTest::hiddenCharacters_refusedInDataFileNames() {
    QFETCH(QString, name);
    QFETCH(QString, problem);
    QCOMPARE(app::settingsrules::unsafeFileNameProblem(name), problem);
    // Slot 2 gets the name under test, and the other four hold what dataFileNames returns for an
    // empty input, so the whole-set check must report the same text as the single-name check.
    std::array<QString, 5> names = app::settingsrules::dataFileNames({});
    names[2] = name;
    QCOMPARE(app::settingsrules::unsafeNameProblem(dir_->path(), names), problem);
}

void SettingsTest::saveThatFails_saysWhichFileAndWhy() {
    // A settings file whose folder is a file: nothing can be written there.
    const QString blocker = dir_->filePath(QStringLiteral("config"));
    {
        QFile f(blocker);
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    app::SettingsStore s(blocker + QStringLiteral("/Lanetally.ini"));
    QVERIFY(!s.write(QStringLiteral("MaxData"), QStringLiteral("500")));
    // lastError gives the file's path, a colon and the system's reason.
    QCOMPARE(s.lastError(), blocker + QStringLiteral("/Lanetally.ini: Not a directory"));
    // A failed write leaves nothing to read back.
    QCOMPARE(s.read(QStringLiteral("MaxData")), QString());

    // A settings file that is one but cannot be written over keeps what it held.
    const QString ini = dir_->filePath(QStringLiteral("settings.ini"));
    app::SettingsStore good(ini);
    QVERIFY(good.write(QStringLiteral("MaxData"), QStringLiteral("500")));
    QVERIFY(good.lastError().isEmpty());
    QFile f(ini);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray before = f.readAll();
    // The directory loses its write permission, so the file can be neither replaced nor given a
    // neighbour.
    QVERIFY(QFile::setPermissions(dir_->path(), QFile::ReadOwner | QFile::ExeOwner));
    // Root ignores permissions, so the refusal checks run only for other users.
    const bool refused = ::geteuid() != 0;  // root writes anywhere
    if (refused) {
        QVERIFY(!good.write(QStringLiteral("MaxData"), QStringLiteral("600")));
        QVERIFY(good.lastError().startsWith(ini + QStringLiteral(": ")));
        // The failed save leaves the earlier value readable.
        QCOMPARE(good.read(QStringLiteral("MaxData")), QStringLiteral("500"));
    }
    // Write permission is given back so the file can be checked and the temporary directory
    // removed.
    QVERIFY(QFile::setPermissions(dir_->path(),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    QFile again(ini);
    QVERIFY(again.open(QIODevice::ReadOnly));
    // The file's bytes are unchanged by the failed save.
    if (refused) QCOMPARE(again.readAll(), before);
    // Nothing but the file itself: no lock file, no temporary file.
    QCOMPARE(QDir(dir_->path()).entryList(QDir::Files | QDir::Hidden),
             QStringList({QStringLiteral("config"), QStringLiteral("settings.ini")}));
}

// Reading the settings and saving them take no temporary space: with a
// temporary folder where nothing can be made (/proc, even for root), the
// file reads as it is and a save goes through.
void SettingsTest::noTemporarySpace_settingsReadAndSaved() {
    const QString ini = dir_->filePath(QStringLiteral("settings.ini"));
    {
        QFile f(ini);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The hand-written file quotes a value that holds a comma; reading must return it without
        // the quotes.
        f.write("[Initial]\nMaxData=500\nCenter_Name=\"A, B\"\n");
    }
    // qgetenv returns a null array for an unset variable, which lets the guard unset TMPDIR again
    // rather than leave it set to nothing.
    const QByteArray before = qgetenv("TMPDIR");
    qputenv("TMPDIR", "/proc");
    const auto restore = qScopeGuard([&] {
        if (before.isNull())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", before);
    });
    // Confirms that Qt's temporary path follows TMPDIR and that nothing can be made there.
    QCOMPARE(QDir::tempPath(), QStringLiteral("/proc"));
    QVERIFY(!QTemporaryDir().isValid());
    app::SettingsStore s(ini);
    QVERIFY2(s.usable(), qPrintable(s.problem()));
    QCOMPARE(s.read(QStringLiteral("MaxData")), QStringLiteral("500"));
    QCOMPARE(s.read(QStringLiteral("Center_Name")), QStringLiteral("A, B"));
    QVERIFY2(s.write(QStringLiteral("MaxData"), QStringLiteral("600")), qPrintable(s.lastError()));
    // New stores read the file again from disk, so the saved value and the untouched quoted name
    // are checked as stored.
    QCOMPARE(app::SettingsStore(ini).read(QStringLiteral("MaxData")), QStringLiteral("600"));
    QCOMPARE(app::SettingsStore(ini).read(QStringLiteral("Center_Name")), QStringLiteral("A, B"));
}

// The lock belongs to the settings file path: a second lock on the same file is refused while the
// first is held, and another file gets its own lock path.
void SettingsTest::oneRunningCopyPerSettingsFile() {
    const QString ini = dir_->filePath(QStringLiteral("settings.ini"));
    app::InstanceLock first(ini);
    QVERIFY(first.acquire());
    app::InstanceLock second(ini);
    QVERIFY(!second.acquire());
    app::InstanceLock other(dir_->filePath(QStringLiteral("other.ini")));
    QVERIFY(other.acquire());
    QVERIFY(second.path() != other.path());
    // The already-running message is compared character for character, including its full-width
    // space.
    QCOMPARE(app::instancetext::kAlreadyRunning,
             QStringLiteral("Lanetally　Managerは既に起動しています。\n"
                            "同じ環境設定で二つ同時に起動することはできません。"));
}

void SettingsTest::lockOfAnEndedCopy_keepsNoStartOut_data() {
    QTest::addColumn<QByteArray>("content");
    // A copy killed between making its lock file and writing in it.
    QTest::newRow("empty") << QByteArray();
    // What a running copy writes; a process of that number runs (the one
    // that started this test), but holds no lock.
    QTest::newRow("naming a running process") << QByteArray::number(::getppid()) + "\nlanetally\n" +
                                                     QSysInfo::machineHostName().toUtf8() + "\n";
}

// The lock file an ended copy left behind, empty or not, keeps no later
// start out; a copy that runs (holds the kernel's lock on it) does.
void SettingsTest::lockOfAnEndedCopy_keepsNoStartOut() {
    QFETCH(QByteArray, content);
    const QString ini = dir_->filePath(QStringLiteral("settings.ini"));
    // The runtime directory points into the temporary directory, so the lock file is made there,
    // as the next check confirms.
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(dir_->path()));
    const auto restore = qScopeGuard([] { qunsetenv("XDG_RUNTIME_DIR"); });
    {
        // probe never acquires; it only supplies the lock file's path, where the leftover content
        // is written.
        app::InstanceLock probe(ini);
        QVERIFY(probe.path().startsWith(dir_->path() + u'/'));
        QFile left(probe.path());
        QVERIFY(left.open(QIODevice::WriteOnly));
        left.write(content);
    }
    {
        // A start on the leftover file succeeds, and the lock is given up when start goes out of
        // scope.
        app::InstanceLock start(ini);
        QVERIFY(start.acquire());
    }
    // The running copy holds the lock until it is killed.
    OtherLockHolder running;
    // Another process takes the lock on the same path; while it holds it, a new acquire fails.
    QVERIFY(running.hold(app::InstanceLock(ini).path()));
    QVERIFY(!app::InstanceLock(ini).acquire());
    // Once the holder is killed, its lock is gone and a new start acquires it.
    running.kill();
    app::InstanceLock again(ini);
    QVERIFY(again.acquire());
}
