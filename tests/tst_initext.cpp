// The settings text read and changed in memory, held against Qt's QSettings
// (IniFormat), which wrote the settings files of earlier versions and may be
// what another program reads them with: a file reads the same through both,
// a value written by either reads back as it was through both, and a change
// touches only the line of its key.

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include "app/IniText.h"

namespace {

// What QSettings gives for a key, as the settings store takes it: a list as
// its items joined by commas, anything else as its text.
QString settingsValue(QSettings& settings, const QString& key) {
    // QSettings returns a QStringList for an unquoted value with commas; its items are joined with
    // a bare comma.
    const QVariant v = settings.value(key);
    if (v.typeId() == QMetaType::QStringList) return v.toStringList().join(u',');
    return v.toString();
}

}  // namespace

class IniTextTest : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void readsWhatQSettingsReads_data();
    void readsWhatQSettingsReads();
    void valueWrittenByEither_readsBackThroughBoth_data();
    void valueWrittenByEither_readsBackThroughBoth();
    void keysSpelledAsQSettingsSpellsThem_data();
    void keysSpelledAsQSettingsSpellsThem();
    void change_touchesOnlyTheLineOfItsKey_data();
    void change_touchesOnlyTheLineOfItsKey();

  private:
    // Writes the bytes to a new file and returns its path.
    QString write(const QByteArray& bytes);
    // Renewed by init() before each test function runs, so files from earlier runs go with the old
    // directory.
    std::unique_ptr<QTemporaryDir> dir_;
    // Numbers both the s*.ini and qt*.ini files, so no two files in one directory share a name.
    int files_ = 0;
};

void IniTextTest::init() {
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
}

// A file of its own for each QSettings: Qt caches a file's contents by name.
QString IniTextTest::write(const QByteArray& bytes) {
    const QString path = dir_->filePath(QStringLiteral("s%1.ini").arg(++files_));
    QFile f(path);
    // A short write would give both readers different input, so the run stops.
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

void IniTextTest::readsWhatQSettingsReads_data() {
    QTest::addColumn<QByteArray>("text");
    // Rows cover blanks, quotes, lists, escapes, continued lines, comments, line ends, a byte
    // order mark, repeated keys and groups, the General group, escaped keys and groups, malformed
    // lines, @-typed values, non-ASCII text and empty input.
    QTest::newRow("plain") << QByteArray("[Initial]\nMaxData=500\nCenter_Name=ABC Bowl\n");
    QTest::newRow("blanks around") << QByteArray("[Initial]\n  MaxData =  500  \n");
    QTest::newRow("quoted with blanks") << QByteArray("[Initial]\nCenter_Name=\"  A  \"  \n");
    QTest::newRow("commas make a list") << QByteArray("[Initial]\nCenter_Name=A, B ,C\n");
    QTest::newRow("quoted comma") << QByteArray("[Initial]\nCenter_Name=\"A, B\"\n");
    QTest::newRow("quoted items") << QByteArray("[Initial]\nx=\"a , \", b\n");
    QTest::newRow("escapes") << QByteArray(
        "[Initial]\nx=a\\tb\\nc\\\\d\\\"e\\x41\\101\\?\\'\\q\nz=\\x\n");
    QTest::newRow("hex escape then digits") << QByteArray("[Initial]\nx=\\x1f1F end\n");
    QTest::newRow("escaped blank kept") << QByteArray("[Initial]\nx=a \\x20  \n");
    QTest::newRow("backslash at the end") << QByteArray("[Initial]\nx=a  \\");
    QTest::newRow("line going on") << QByteArray("[Initial]\nx=a\\\n  b\ny=c\\\r\nd\n");
    QTest::newRow("quotes over lines") << QByteArray("[Initial]\nx=\"a\nb=c\"\ny=2\n");
    QTest::newRow("comments") << QByteArray(
        "; top\n[Initial] ; after\n;MaxData=1\nMaxData=2 ; why\nx=\"a;b\"\n");
    QTest::newRow("CR LF") << QByteArray("[Initial]\r\nMaxData=500\r\nx=1\r\n");
    QTest::newRow("CR alone") << QByteArray("[Initial]\rMaxData=500\rx=1\r");
    QTest::newRow("byte order mark") << QByteArray("\xef\xbb\xbf[Initial]\nMaxData=500\n");
    QTest::newRow("no line end at the end") << QByteArray("[Initial]\nMaxData=500");
    QTest::newRow("key given twice") << QByteArray("[Initial]\nMaxData=1\nMaxData=2\n");
    QTest::newRow("group given twice")
        << QByteArray("[Initial]\nMaxData=1\nx=1\n[Display]\nZoom=2\n[Initial]\nMaxData=3\n");
    QTest::newRow("keys case apart") << QByteArray("[Initial]\nmaxdata=1\nMAXDATA=2\n");
    QTest::newRow("general group")
        << QByteArray("top=1\n[General]\ng=2\n[%General]\nh=3\n[Initial]\ni=4\n");
    QTest::newRow("escaped key") << QByteArray(
        "[Initial]\n%3042%U3044=1\nsub\\key=2\na%20b=3\n%zz=4\n%U12=5\n");
    QTest::newRow("escaped group") << QByteArray("[Ini%74ial]\nx=1\n[Initial\\Sub]\ny=2\n");
    QTest::newRow("header without its bracket") << QByteArray("[Initial\nx=1\n[Initial]\ny=2\n");
    QTest::newRow("line without =") << QByteArray("[Initial]\njunk\nx=1\n=2\n");
    QTest::newRow("empty value") << QByteArray("[Initial]\nx=\ny=\"\"\n");
    QTest::newRow("values of other kinds") << QByteArray(
        "[Initial]\na=@@at\nb=@String(s, t)\nc=@ByteArray(\xe3\x81\x82)\n"
        "d=@Invalid()\ne=@Rect(1 2 3 4)\nf=@Rect(1 2)\ng=@Size(1 2)\n"
        "h=@Point(1 2)\ni=@Other(1)\nj=@x\nk=@@a, b\nl=@@a, @b\n");
    QTest::newRow("Japanese") << QByteArray("[Initial]\nCenter_Name=ＡＢＣボウル 明朝\n");
    QTest::newRow("not UTF-8") << QByteArray("[Initial]\nCenter_Name=\x82\xa0\xff\n");
    QTest::newRow("nothing") << QByteArray();
    QTest::newRow("only comments") << QByteArray(";a\n; b\n");
}

// Every key of every group reads the same, and each group has the same keys.
void IniTextTest::readsWhatQSettingsReads() {
    QFETCH(QByteArray, text);
    QSettings settings(write(text), QSettings::IniFormat);
    const app::IniText ini(text);
    // childGroups lists only top-level groups; the empty name added here stands for the root,
    // which holds keys written before any header or under [General].
    QStringList groups = settings.childGroups();
    groups << QString();
    for (const QString& group : groups) {
        settings.beginGroup(group);
        // childKeys lists only the keys directly in the group, not those of its subgroups, and
        // both lists are sorted before comparing because their order may differ.
        QStringList expected = settings.childKeys();
        QStringList keys = ini.keys(group);
        expected.sort();
        keys.sort();
        QCOMPARE(keys, expected);
        for (const QString& key : expected) {
            // The empty key ("=x") is listed, but QSettings cannot be asked for it.
            if (key.isEmpty()) continue;
            QVERIFY2(ini.value(group, key).has_value(), qPrintable(group + u'/' + key));
            // Values are compared as settingsValue gives them, lists joined by commas.
            QCOMPARE(*ini.value(group, key), settingsValue(settings, key));
        }
        settings.endGroup();
    }
    // A key that is absent has no value at all, not an empty one.
    QVERIFY(!ini.value(QStringLiteral("Initial"), QStringLiteral("NoSuchKey")).has_value());
}

void IniTextTest::valueWrittenByEither_readsBackThroughBoth_data() {
    QTest::addColumn<QString>("value");
    QTest::newRow("plain") << QStringLiteral("ABC Bowl");
    // An empty string that is not null.
    QTest::newRow("empty") << QString(QLatin1String(""));
    QTest::newRow("blanks around") << QStringLiteral("  A  ");
    QTest::newRow("only blanks") << QStringLiteral("   ");
    QTest::newRow("comma") << QStringLiteral("A, B");
    QTest::newRow("semicolon") << QStringLiteral("a;b");
    QTest::newRow("equals") << QStringLiteral("x=y");
    QTest::newRow("quote and backslash") << QStringLiteral("C:\\Lanetly \"old\"");
    QTest::newRow("at") << QStringLiteral("@Rect(1 2 3 4)");
    QTest::newRow("two at") << QStringLiteral("@@x");
    QTest::newRow("controls") << QStringLiteral("a\tb\nc\rd\ae\bf\fg\vh");
    QTest::newRow("control then hex digit")
        << QStringLiteral("\u0001A\u001fb9") + QChar(0) + QStringLiteral("1x");
    QTest::newRow("NUL in a name") << QStringLiteral("ABC") + QChar(0) + QStringLiteral("xyz");
    QTest::newRow("delete") << QStringLiteral("a\u007fb");
    QTest::newRow("Japanese") << QStringLiteral("ＭＳ 明朝");
    QTest::newRow("beyond 16 bits") << QStringLiteral("🎳 lanes");
    QTest::newRow("line separator and override") << QStringLiteral("a\u2028b\u202Ec");
    QTest::newRow("mark code") << QStringLiteral("&HF041");
    QTest::newRow("long") << QString(300, u'x');
}

// A value written through either reads back as it was through both; and
// the line is the line QSettings writes, byte for byte.
void IniTextTest::valueWrittenByEither_readsBackThroughBoth() {
    QFETCH(QString, value);
    const QString key = QStringLiteral("Initial/Center_Name");

    // Three round trips: IniText writes and reads back, QSettings reads IniText's bytes, and
    // QSettings writes while IniText reads.
    app::IniText ini;
    ini.setValue(QStringLiteral("Initial"), QStringLiteral("Center_Name"), value);
    QCOMPARE(
        app::IniText(ini.bytes()).value(QStringLiteral("Initial"), QStringLiteral("Center_Name")),
        std::optional<QString>(value));
    {
        QSettings settings(write(ini.bytes()), QSettings::IniFormat);
        QCOMPARE(settingsValue(settings, key), value);
    }

    const QString path = dir_->filePath(QStringLiteral("qt%1.ini").arg(++files_));
    {
        QSettings settings(path, QSettings::IniFormat);
        settings.setValue(key, value);
    }
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray written = f.readAll();
    QCOMPARE(app::IniText(written).value(QStringLiteral("Initial"), QStringLiteral("Center_Name")),
             std::optional<QString>(value));
    // The line must match escapedValue byte for byte and have a newline on both sides.
    QVERIFY2(written.contains("\nCenter_Name=" + app::IniText::escapedValue(value) + '\n'),
             written.constData());
}

void IniTextTest::keysSpelledAsQSettingsSpellsThem_data() {
    QTest::addColumn<QString>("key");
    QTest::newRow("plain") << QStringLiteral("Center_Name");
    QTest::newRow("dot and dash") << QStringLiteral("a.b-c");
    QTest::newRow("blank") << QStringLiteral("a b");
    QTest::newRow("Latin-1") << QStringLiteral("café");
    QTest::newRow("Japanese") << QStringLiteral("成績");
    QTest::newRow("percent") << QStringLiteral("100%");
}

// QSettings writes a key with its own escaping, which escapedKey must match; a key written by
// IniText must read back through QSettings, and IniText must read QSettings' spelling back as the
// key itself.
void IniTextTest::keysSpelledAsQSettingsSpellsThem() {
    QFETCH(QString, key);
    const QString path = dir_->filePath(QStringLiteral("qt%1.ini").arg(++files_));
    {
        QSettings settings(path, QSettings::IniFormat);
        settings.setValue(QStringLiteral("Initial/") + key, QStringLiteral("1"));
    }
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray written = f.readAll();
    QVERIFY2(written.contains('\n' + app::IniText::escapedKey(key) + "=1\n"), written.constData());
    app::IniText ini;
    ini.setValue(QStringLiteral("Initial"), key, QStringLiteral("1"));
    QSettings settings(write(ini.bytes()), QSettings::IniFormat);
    QCOMPARE(settings.value(QStringLiteral("Initial/") + key).toString(), QStringLiteral("1"));
    QCOMPARE(app::IniText(written).keys(QStringLiteral("Initial")), QStringList{key});
}

void IniTextTest::change_touchesOnlyTheLineOfItsKey_data() {
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");  // null: the key is removed
    QTest::addColumn<QByteArray>("after");
    // CR LF line ends, a comment before the group, a comment after a value, a blank line and an
    // indented key.
    const QByteArray file =
        "; kept by hand\r\n[Initial]\r\nMaxData=500 ; the capacity\r\n\r\n  Center_Name=ABC\r\n"
        "[Display]\r\nZoom=150\r\n";
    // The comment after the value and the CR LF are kept.
    QTest::newRow("value rewritten")
        << file << "Initial"
        << "MaxData"
        << "600"
        << QByteArray(
               "; kept by hand\r\n[Initial]\r\nMaxData=600 ; the capacity\r\n\r\n"
               "  Center_Name=ABC\r\n[Display]\r\nZoom=150\r\n");
    // A new key goes after the last key line of its group and ends with LF, even in a CR LF file.
    QTest::newRow("key added to its group")
        << file << "Initial"
        << "DataFiles"
        << "True"
        << QByteArray(
               "; kept by hand\r\n[Initial]\r\nMaxData=500 ; the capacity\r\n\r\n"
               "  Center_Name=ABC\r\nDataFiles=True\n[Display]\r\nZoom=150\r\n");
    // A new group is added at the end after a blank line.
    QTest::newRow("group added at the end") << file << "Window"
                                            << "Left"
                                            << "10" << file + "\n[Window]\nLeft=10\n";
    // The whole line goes, its indentation and CR LF included.
    QTest::newRow("key removed")
        << file << "Initial"
        << "Center_Name" << QString()
        << QByteArray(
               "; kept by hand\r\n[Initial]\r\nMaxData=500 ; the capacity\r\n\r\n"
               "[Display]\r\nZoom=150\r\n");
    // With a key given twice, a change rewrites only the later line, while removal drops both.
    QTest::newRow("key given twice: the last rewritten")
        << QByteArray("[Initial]\nx=1\nx=2\n") << "Initial"
        << "x"
        << "3" << QByteArray("[Initial]\nx=1\nx=3\n");
    QTest::newRow("key given twice: both removed")
        << QByteArray("[Initial]\nx=1\ny=0\nx=2\n") << "Initial"
        << "x" << QString() << QByteArray("[Initial]\ny=0\n");
    // A quoted value spanning lines is replaced whole.
    QTest::newRow("value over lines rewritten")
        << QByteArray("[Initial]\nx=\"a\nb\"\ny=2\n") << "Initial"
        << "x"
        << "c" << QByteArray("[Initial]\nx=c\ny=2\n");
    // A line end is added to the last line before the new key.
    QTest::newRow("added after a last line without its end")
        << QByteArray("[Initial]\nx=1") << "Initial"
        << "y"
        << "2" << QByteArray("[Initial]\nx=1\ny=2\n");
    QTest::newRow("into an empty file") << QByteArray() << "Initial"
                                        << "MaxData"
                                        << "500" << QByteArray("[Initial]\nMaxData=500\n");
    // The key goes into the group's last section, after its last key line and before the blank
    // line and comment that follow.
    QTest::newRow("into the group's last part")
        << QByteArray("[Initial]\nx=1\n[Display]\nZoom=1\n[Initial]\ny=2\n\n; end\n") << "Initial"
        << "z"
        << "3" << QByteArray("[Initial]\nx=1\n[Display]\nZoom=1\n[Initial]\ny=2\nz=3\n\n; end\n");
}

// A change leaves every other byte as it was (comments, blank lines, line
// ends, other groups), and QSettings reads the changed file as the change
// says.
void IniTextTest::change_touchesOnlyTheLineOfItsKey() {
    QFETCH(QByteArray, before);
    QFETCH(QString, group);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QByteArray, after);
    app::IniText ini(before);
    if (value.isNull())
        ini.remove(group, key);
    else
        ini.setValue(group, key, value);
    QCOMPARE(ini.bytes(), after);
    // Reading back gives the new value, or no value at all after removal.
    QCOMPARE(ini.value(group, key), value.isNull() ? std::nullopt : std::optional<QString>(value));
    QSettings settings(write(ini.bytes()), QSettings::IniFormat);
    // QSettings, reading the changed bytes, agrees, and contains() is false once the key is
    // removed.
    QCOMPARE(settings.value(group + u'/' + key).toString(), value.isNull() ? QString() : value);
    QCOMPARE(settings.contains(group + u'/' + key), !value.isNull());
}

// A test main that needs no widgets.
QTEST_GUILESS_MAIN(IniTextTest)
#include "tst_initext.moc"
