#include "app/AppSettings.h"

#include <QDir>
#include <QRegularExpression>
#include <QStringDecoder>
#include <cmath>
#include <limits>

#include "app/SettingsKeys.h"
#include "app/SettingsStore.h"

namespace app {

namespace settingsrules {

// Width counts UTF-16 code units: "ab" at width 4 gives "ab  ", and "abcdef" at width 4 gives
// "abcd".
QString fixedField(const QString& text, int width) {
    QString f = text.left(width);
    if (f.size() < width) f += QString(width - f.size(), u' ');
    return f;
}

MarkCodeReading markCode(const QString& text) {
    const QString field = fixedField(text, base::kMarkFieldWidth);
    MarkCodeReading r;
    // An empty or absent text pads to all blanks, so it reads as blank; a tab is not a blank here.
    r.blank = field.count(u' ') == base::kMarkFieldWidth;
    if (!r.blank) r.value = numericLiteral(field);
    return r;
}

bool splitCode(double value, int16_t* out) {
    // 2.5 gives 2 and 3.5 gives 4; 32767.5 gives 32768 and is refused. A NaN fails isfinite,
    // because a NaN compares false against both limits.
    const double rounded = std::nearbyint(value);  // the default mode rounds half to even
    if (!std::isfinite(rounded) || rounded < std::numeric_limits<int16_t>::min() ||
        rounded > std::numeric_limits<int16_t>::max())
        return false;
    *out = static_cast<int16_t>(rounded);
    return true;
}

int maxData(const QString& text) {
    // Only a text that is a number as a whole counts ("&H" literals are numbers
    // too); "12ab" is not a number.
    static const QRegularExpression whole(QStringLiteral(
        "^\\s*([+-]?(\\d+\\.?\\d*|\\.\\d+)([eEdD][+-]?\\d+)?|&[hH][0-9a-fA-F]+|&[oO][0-7]+)\\s*$"));
    // Surrounding whitespace is allowed, so " 500 " and "1e3" pass, as do a D exponent and the &H
    // and &O forms.
    if (!whole.match(text).hasMatch()) return base::kDefaultMaxData;
    bool isNumber = false;
    const double v = numericLiteral(text, &isNumber);
    if (!isNumber) return base::kDefaultMaxData;
    const double rounded = std::nearbyint(v);
    // "0.4" rounds to 0 and "-5" is negative, so both give the default; 40000 is above 32767 and
    // does too.
    if (rounded <= 0 || rounded > std::numeric_limits<int16_t>::max()) return base::kDefaultMaxData;
    return static_cast<int>(rounded);
}

QString centerName(const QString& text) {
    const QString field = fixedField(text, base::kCenterFieldWidth);
    const qsizetype nul = field.indexOf(QChar(0));
    // Without a NUL the result keeps its padding: "Lane" comes back as "Lane" followed by 46
    // blanks.
    return nul >= 0 ? field.left(nul) : field;
}

namespace {
// Only C0 controls and DEL count here; the directory check is looser than the Unicode-category
// check that file names get.
bool hasControlCharacter(const QString& text) {
    for (const QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f) return true;
    return false;
}

// The characters a file name refuses, one code point at a time: a control or
// format character, a line or paragraph separator, an unpaired surrogate.
// `at` moves past the code point.
bool hiddenCharacterAt(const QString& text, qsizetype* at, char32_t* code) {
    const QChar c = text[*at];
    // A high surrogate followed by a low one is combined into one code point, and the position
    // moves by two.
    if (c.isHighSurrogate() && *at + 1 < text.size() && text[*at + 1].isLowSurrogate()) {
        *code = QChar::surrogateToUcs4(c, text[*at + 1]);
        *at += 2;
    } else {
        *code = c.unicode();
        *at += 1;
        // A lone surrogate, high or low, is refused before its category is looked up.
        if (c.isSurrogate()) return true;
    }
    // For example, U+202E (right-to-left override) is Cf and U+2028 is Zl, so both are refused.
    switch (QChar::category(*code)) {
        case QChar::Other_Control:
        case QChar::Other_Format:
        case QChar::Separator_Line:
        case QChar::Separator_Paragraph:
            return true;
        default:
            return false;
    }
}

bool hasHiddenCharacter(const QString& text) {
    char32_t code = 0;
    for (qsizetype i = 0; i < text.size();)
        if (hiddenCharacterAt(text, &i, &code)) return true;
    return false;
}

// The name as a message shows it: every refused character as \uNNNN, so
// that the message shows where it is instead of obeying it.
QString visibleName(const QString& text) {
    QString shown;
    char32_t code = 0;
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype from = i;
        // Only the refused characters are rewritten; the other code points are copied as they
        // stand. The hex digits come out in lower case, padded to at least four.
        if (hiddenCharacterAt(text, &i, &code))
            shown += QStringLiteral("\\u%1").arg(static_cast<uint>(code), 4, 16, QLatin1Char('0'));
        else
            shown += text.mid(from, i - from);
    }
    return shown;
}
}  // namespace

QString unsafeDirectoryProblem(const QString& directory) {
    if (directory.isEmpty()) return QStringLiteral("データディレクトリ: (空)");
    // Whether a path is absolute follows the platform's rules in QDir.
    if (!QDir::isAbsolutePath(directory) || hasControlCharacter(directory))
        return QStringLiteral("データディレクトリ: ") + directory;
    return {};
}

QString unsafeFileNameProblem(const QString& name) {
    // ".." is refused anywhere in the name, so "a..b" is refused too; a backslash is refused on
    // every platform.
    if (name.contains(u'/') || name.contains(u'\\') || name.contains(QStringLiteral("..")) ||
        hasHiddenCharacter(name))
        return QStringLiteral("データファイル名: ") + visibleName(name);
    return {};
}

QString unsafeNameProblem(const QString& directory, const std::array<QString, 5>& names) {
    QStringList problems;
    if (const QString p = unsafeDirectoryProblem(directory); !p.isEmpty()) problems << p;
    for (const QString& name : names)
        if (const QString p = unsafeFileNameProblem(name); !p.isEmpty()) problems << p;
    // The directory line comes first, then one line for each bad file name in index order; the
    // result is empty when nothing is wrong.
    return problems.join(QLatin1Char('\n'));
}

QString defaultDataFileName(int index) {
    // An index outside kDataFile gives a null string.
    if (index < 0 || index >= static_cast<int>(settingskeys::kDataFile.size())) return QString();
    return QString::fromLatin1(settingskeys::kDataFile[static_cast<size_t>(index)].absentValue);
}

std::array<QString, 5> dataFileNames(const std::array<QString, 5>& stored) {
    std::array<QString, 5> names;
    // Only an empty value takes the default; a name of blanks is kept as it is.
    for (int i = 0; i < 5; ++i) names[i] = stored[i].isEmpty() ? defaultDataFileName(i) : stored[i];
    return names;
}

QString dataFilePath(const QString& directory, const QString& fileName) {
    return base::resultsDataFilePath(directory, fileName);
}

QString defaultSettingsDirectory() {
    return QDir::homePath() + QDir::separator() + QStringLiteral("Lanetly");
}

}  // namespace settingsrules

namespace {

void readDataFileNames(const SettingsStore& store, base::AppSettings& s) {
    // Only the exact text "True" turns the flag on; "true" leaves it off.
    s.multipleDataFiles = store.read(settingskeys::DataFiles.text()) == QStringLiteral("True");
    std::array<QString, 5> stored;
    for (int i = 0; i < 5; ++i)
        stored[i] = store.read(settingskeys::kDataFile[static_cast<size_t>(i)].text());
    s.dataFileNames = settingsrules::dataFileNames(stored);
}

// A data-file name that would leave the data folder is not used: the default
// takes its place, and the problem is told.
void refuseUnsafeNames(base::AppSettings& s, QStringList* problems) {
    for (int i = 0; i < 5; ++i) {
        // A reference, so that the default replaces the refused name in the settings themselves.
        QString& name = s.dataFileNames[static_cast<size_t>(i)];
        if (const QString p = settingsrules::unsafeFileNameProblem(name); !p.isEmpty()) {
            *problems << p;
            name = settingsrules::defaultDataFileName(i);
        }
    }
}

}  // namespace

StartupReading readStartupSettings(const SettingsStore& store) {
    using namespace settingsrules;
    StartupReading r;
    base::AppSettings& s = r.settings;

    s.maxData = maxData(store.read(settingskeys::MaxData.text()));

    QStringList problems;
    QString dir = store.read(settingskeys::DataDirectory.text());
    // A relative directory would be taken against whatever folder the program
    // was started in: it is refused, as if none were set.
    if (!dir.isEmpty()) {
        // A refused directory is recorded and cleared, so the branch below treats it as unset.
        if (const QString p = unsafeDirectoryProblem(dir); !p.isEmpty()) {
            problems << p;
            dir.clear();
        }
    }
    // The one configured folder serves as the data, start-up and settings directory.
    if (!dir.isEmpty()) {
        s.dataDirectory = dir;
        s.startupDataDirectory = dir;
        s.settingsDirectory = dir;
    } else {
        // With no directory the defaults are set and the dialog is asked for; the mark codes read
        // below still replace those defaults when their fields are not blank.
        s.settingsDirectory = defaultSettingsDirectory();
        s.strikeMarkCode = base::kDefaultStrikeMarkCode;
        s.spareMarkCode = base::kDefaultSpareMarkCode;
        s.splitMarkCode = base::kDefaultSplitMarkCode;
        s.settingsCenter.clear();
        readDataFileNames(store, s);
        s.multipleDataFiles = false;
        r.openSettingsDialog = true;
    }

    const MarkCodeReading strike = markCode(store.read(settingskeys::StrikeMark.text()));
    if (!strike.blank) {
        s.strikeMarkCode = strike.value;
    } else {
        s.strikeMarkCode = base::kDefaultStrikeMarkCode;
        r.openSettingsDialog = true;
    }
    const MarkCodeReading spare = markCode(store.read(settingskeys::SpareMark.text()));
    if (!spare.blank) {
        s.spareMarkCode = spare.value;
    } else {
        s.spareMarkCode = base::kDefaultSpareMarkCode;
        r.openSettingsDialog = true;
    }
    const MarkCodeReading split = markCode(store.read(settingskeys::SplitMark.text()));
    if (!split.blank) {
        // A code that does not fit 16 bits leaves the step undone, as any
        // failing start-up step is.
        int16_t code = s.splitMarkCode;
        // The code starts from the current value, so 40000, which does not fit, leaves the split
        // code as it was.
        if (splitCode(split.value, &code)) s.splitMarkCode = code;
    } else {
        s.splitMarkCode = base::kDefaultSplitMarkCode;
        r.openSettingsDialog = true;
    }

    const QString center = centerName(store.read(settingskeys::kCenterName.text()));
    s.settingsCenter = center;
    s.defaultCenter = center;

    readDataFileNames(store, s);
    // Problems with file names are appended after any directory problem, so one message lists
    // both.
    refuseUnsafeNames(s, &problems);
    if (!problems.isEmpty()) {
        r.nameProblem = problems.join(QLatin1Char('\n'));
        r.openSettingsDialog = true;
    }

    // The first data file is the one in use at start-up, and its index 0 is the selection.
    s.currentDataFileName = s.dataFileNames[0];
    s.dataFilePath = dataFilePath(s.dataDirectory, s.currentDataFileName);
    s.selectedDataFile = 0;
    return r;
}

}  // namespace app
