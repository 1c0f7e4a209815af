#include "app/AppSettings.h"

#include <QDir>
#include <QRegularExpression>
#include <QStringDecoder>
#include <cmath>
#include <limits>

#include "app/SettingsStore.h"

namespace settingsrules {

namespace {

bool isBlank(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
}

// Skips blanks from position i.
qsizetype skipBlanks(const QString& t, qsizetype i) {
    while (i < t.size() && isBlank(t[i])) ++i;
    return i;
}

int digitValue(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9') return u - u'0';
    if (u >= u'a' && u <= u'f') return u - u'a' + 10;
    if (u >= u'A' && u <= u'F') return u - u'A' + 10;
    return -1;
}

double radixLiteral(const QString& t, qsizetype i, int radix, bool* found) {
    quint64 v = 0;
    int digits = 0;
    for (; i < t.size() && v <= 0xFFFFFFFFull; ++i) {
        if (isBlank(t[i])) continue;
        const int d = digitValue(t[i]);
        if (d < 0 || d >= radix) break;
        v = v * radix + d;
        ++digits;
    }
    *found = digits > 0;
    v &= 0xFFFFFFFFull;
    if (v <= 0xFFFF) {
        // A 16-bit literal: values from 0x8000 up are negative.
        return v >= 0x8000 ? static_cast<double>(static_cast<qint64>(v) - 0x10000)
                           : static_cast<double>(v);
    }
    return v >= 0x80000000ull ? static_cast<double>(static_cast<qint64>(v) - 0x100000000ll)
                              : static_cast<double>(v);
}

}  // namespace

double numericLiteral(const QString& text, bool* isNumber) {
    bool found = false;
    double result = 0;
    qsizetype i = skipBlanks(text, 0);
    if (i + 1 < text.size() && text[i] == u'&') {
        const QChar r = text[i + 1].toUpper();
        if (r == u'H') result = radixLiteral(text, i + 2, 16, &found);
        if (r == u'O') result = radixLiteral(text, i + 2, 8, &found);
        if (isNumber) *isNumber = found;
        return result;
    }
    // Decimal: collect sign, digits, point, exponent, skipping blanks.
    QString s;
    bool digits = false;
    bool point = false;
    bool exponent = false;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (isBlank(c)) continue;
        if ((c == u'+' || c == u'-') && (s.isEmpty() || s.back() == u'e')) {
            s += c;
        } else if (c >= u'0' && c <= u'9') {
            s += c;
            digits = true;
        } else if (c == u'.' && !point && !exponent) {
            s += c;
            point = true;
        } else if ((c == u'e' || c == u'E' || c == u'd' || c == u'D') && digits && !exponent) {
            s += u'e';
            exponent = true;
        } else {
            break;
        }
    }
    // Drop an exponent or sign that no digit follows.
    while (!s.isEmpty() && (s.back() == u'e' || s.back() == u'+' || s.back() == u'-')) s.chop(1);
    if (digits) {
        bool ok = false;
        result = s.toDouble(&ok);
        if (!ok || !std::isfinite(result)) result = 0;
        found = ok;
    }
    if (isNumber) *isNumber = found;
    return result;
}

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
    return index == 0 ? QStringLiteral("Lanetall") : QStringLiteral("Lanetall%1").arg(index + 1);
}

std::array<QString, 5> dataFileNames(const std::array<QString, 5>& stored) {
    std::array<QString, 5> names;
    for (int i = 0; i < 5; ++i) names[i] = stored[i].isEmpty() ? defaultDataFileName(i) : stored[i];
    return names;
}

QString dataFilePath(const QString& directory, const QString& fileName) {
    return directory + QDir::separator() + fileName + QStringLiteral(".dat");
}

QString codePage932Character(int code, bool* decoded) {
    QByteArray bytes;
    if (code > 0xFF) bytes.append(static_cast<char>((code >> 8) & 0xFF));
    bytes.append(static_cast<char>(code & 0xFF));
    QStringDecoder decoder("CP932");
    const QString text = decoder(bytes);
    if (decoded) *decoded = !decoder.hasError() && !text.isEmpty();
    return text;
}

QString defaultSettingsDirectory() {
    return QDir::homePath() + QDir::separator() + QStringLiteral("Lanetly");
}

}  // namespace settingsrules

namespace {

void readDataFileNames(const SettingsStore& store, AppSettings& s) {
    s.multipleDataFiles = store.read(QStringLiteral("DataFiles")) == QStringLiteral("True");
    std::array<QString, 5> stored;
    for (int i = 0; i < 5; ++i) stored[i] = store.read(QStringLiteral("DataFile%1").arg(i));
    s.dataFileNames = settingsrules::dataFileNames(stored);
}

}  // namespace

StartupReading readStartupSettings(const SettingsStore& store) {
    using namespace settingsrules;
    StartupReading r;
    AppSettings& s = r.settings;

    s.maxData = maxData(store.read(QStringLiteral("MaxData")));

    const QString dir = store.read(QStringLiteral("DataDirectry"));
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

    const MarkCodeReading strike = markCode(store.read(QStringLiteral("StrikeMark")));
    if (!strike.blank) {
        s.strikeMarkCode = strike.value;
    } else {
        s.strikeMarkCode = kDefaultStrikeMarkCode;
        r.openSettingsDialog = true;
    }
    const MarkCodeReading spare = markCode(store.read(QStringLiteral("SpareMark")));
    if (!spare.blank) {
        s.spareMarkCode = spare.value;
    } else {
        s.spareMarkCode = kDefaultSpareMarkCode;
        r.openSettingsDialog = true;
    }
    const MarkCodeReading split = markCode(store.read(QStringLiteral("SplitMark")));
    if (!split.blank) {
        // A code that does not fit 16 bits leaves the step undone, as any
        // failing start-up step is.
        int16_t code = s.splitMarkCode;
        if (splitCode(split.value, &code)) s.splitMarkCode = code;
    } else {
        s.splitMarkCode = kDefaultSplitMarkCode;
        r.openSettingsDialog = true;
    }

    const QString center = centerName(store.read(QStringLiteral("Center_Name")));
    s.settingsCenter = center;
    s.defaultCenter = center;

    readDataFileNames(store, s);

    s.currentDataFileName = s.dataFileNames[0];
    s.dataFilePath = dataFilePath(s.dataDirectory, s.currentDataFileName);
    s.selectedDataFile = 0;
    return r;
}
