#include "app/AppSettings.h"

#include <QDir>
#include <QRegularExpression>
#include <QStringDecoder>
#include <cmath>
#include <limits>

#include "app/SettingsKeys.h"
#include "app/SettingsStore.h"

namespace settingsrules {

QString fixedField(const QString& text, int width) {
    QString f = text.left(width);
    if (f.size() < width) f += QString(width - f.size(), u' ');
    return f;
}

MarkCodeReading markCode(const QString& text) {
    const QString field = fixedField(text, kMarkFieldWidth);
    MarkCodeReading r;
    r.blank = field.count(u' ') == kMarkFieldWidth;
    if (!r.blank) r.value = numericLiteral(field);
    return r;
}

bool splitCode(double value, int16_t* out) {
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
    if (!whole.match(text).hasMatch()) return kDefaultMaxData;
    bool isNumber = false;
    const double v = numericLiteral(text, &isNumber);
    if (!isNumber) return kDefaultMaxData;
    const double rounded = std::nearbyint(v);
    if (rounded <= 0 || rounded > std::numeric_limits<int16_t>::max()) return kDefaultMaxData;
    return static_cast<int>(rounded);
}

QString centerName(const QString& text) {
    const QString field = fixedField(text, kCenterFieldWidth);
    const qsizetype nul = field.indexOf(QChar(0));
    return nul >= 0 ? field.left(nul) : field;
}

QString defaultDataFileName(int index) {
    if (index < 0 || index >= static_cast<int>(settingskeys::DataFile.size())) return QString();
    return QString::fromLatin1(settingskeys::DataFile[static_cast<size_t>(index)].absentValue);
}

std::array<QString, 5> dataFileNames(const std::array<QString, 5>& stored) {
    std::array<QString, 5> names;
    for (int i = 0; i < 5; ++i) names[i] = stored[i].isEmpty() ? defaultDataFileName(i) : stored[i];
    return names;
}

QString dataFilePath(const QString& directory, const QString& fileName) {
    return directory + QDir::separator() + fileName + QStringLiteral(".dat");
}

QString defaultSettingsDirectory() {
    return QDir::homePath() + QDir::separator() + QStringLiteral("Lanetly");
}

}  // namespace settingsrules

namespace {

void readDataFileNames(const SettingsStore& store, AppSettings& s) {
    s.multipleDataFiles = store.read(settingskeys::DataFiles.text()) == QStringLiteral("True");
    std::array<QString, 5> stored;
    for (int i = 0; i < 5; ++i)
        stored[i] = store.read(settingskeys::DataFile[static_cast<size_t>(i)].text());
    s.dataFileNames = settingsrules::dataFileNames(stored);
}

}  // namespace

StartupReading readStartupSettings(const SettingsStore& store) {
    using namespace settingsrules;
    StartupReading r;
    AppSettings& s = r.settings;

    s.maxData = maxData(store.read(settingskeys::MaxData.text()));

    const QString dir = store.read(settingskeys::DataDirectory.text());
    if (!dir.isEmpty()) {
        s.dataDirectory = dir;
        s.startupDataDirectory = dir;
        s.settingsDirectory = dir;
    } else {
        s.settingsDirectory = defaultSettingsDirectory();
        s.strikeMarkCode = kDefaultStrikeMarkCode;
        s.spareMarkCode = kDefaultSpareMarkCode;
        s.splitMarkCode = kDefaultSplitMarkCode;
        s.settingsCenter.clear();
        readDataFileNames(store, s);
        s.multipleDataFiles = false;
        r.openSettingsDialog = true;
    }

    const MarkCodeReading strike = markCode(store.read(settingskeys::StrikeMark.text()));
    if (!strike.blank) {
        s.strikeMarkCode = strike.value;
    } else {
        s.strikeMarkCode = kDefaultStrikeMarkCode;
        r.openSettingsDialog = true;
    }
    const MarkCodeReading spare = markCode(store.read(settingskeys::SpareMark.text()));
    if (!spare.blank) {
        s.spareMarkCode = spare.value;
    } else {
        s.spareMarkCode = kDefaultSpareMarkCode;
        r.openSettingsDialog = true;
    }
    const MarkCodeReading split = markCode(store.read(settingskeys::SplitMark.text()));
    if (!split.blank) {
        // A code that does not fit 16 bits leaves the step undone, as any
        // failing start-up step is.
        int16_t code = s.splitMarkCode;
        if (splitCode(split.value, &code)) s.splitMarkCode = code;
    } else {
        s.splitMarkCode = kDefaultSplitMarkCode;
        r.openSettingsDialog = true;
    }

    const QString center = centerName(store.read(settingskeys::CenterName.text()));
    s.settingsCenter = center;
    s.defaultCenter = center;

    readDataFileNames(store, s);

    s.currentDataFileName = s.dataFileNames[0];
    s.dataFilePath = dataFilePath(s.dataDirectory, s.currentDataFileName);
    s.selectedDataFile = 0;
    return r;
}
