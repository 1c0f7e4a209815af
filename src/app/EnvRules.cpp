/*
 * Holds the settings dialog's rules that need no window. Mark codes are judged as signed 16-bit
 * values: a code is accepted when it is the mark's default or lies in the user-defined area, and
 * it is shown in "&H" form or as its code page 932 character. refillFromStore reads the directory,
 * the three mark keys and the centre from the settings store into the settings in memory, and
 * writes a default text back for any absent mark key. chooseDataFile switches the data file in use
 * among the configured names.
 */
#include "app/EnvRules.h"

#include <cmath>

#include "app/AppSettings.h"
#include "app/SettingsKeys.h"
#include "app/SettingsStore.h"

namespace app {

namespace envrules {

int defaultMarkCode(MarkKind kind) {
    switch (kind) {
        case MarkKind::Strike:
            return base::kDefaultStrikeMarkCode;
        case MarkKind::Spare:
            return base::kDefaultSpareMarkCode;
        case MarkKind::Split:
            return base::kDefaultSplitMarkCode;
    }
    // Reached only by a value outside the three kinds.
    return 0;
}

bool isValidMarkCode(MarkKind kind, double code) {
    // NaN, infinities and fractions are rejected first, so 1.5 is never a code.
    if (!std::isfinite(code) || code != std::floor(code)) return false;
    // The default is accepted even though it lies outside the user-defined area.
    if (code == defaultMarkCode(kind)) return true;
    return code >= kUserAreaFirst && code <= kUserAreaLast;
}

QString markCodeText(double code) {
    // A value that is not finite is shown as 0; a fraction is rounded to a whole number.
    const qint64 whole = static_cast<qint64>(std::nearbyint(std::isfinite(code) ? code : 0.0));
    // Values from -32768 to 65535 are masked to 16 bits: -32137 gives 0x8277, shown as "&H8277";
    // wider values keep their low 32 bits as eight digits.
    if (whole >= -0x8000 && whole <= 0xFFFF) {
        return QStringLiteral("&H") +
               QString::number(whole & 0xFFFF, 16).toUpper().rightJustified(4, u'0');
    }
    return QStringLiteral("&H") +
           QString::number(whole & 0xFFFFFFFFll, 16).toUpper().rightJustified(8, u'0');
}

QString markCharacter(double code, bool* ok) {
    const bool whole = std::isfinite(code) && code == std::floor(code);
    if (!whole || code < -0x8000 || code > 0xFFFF) {
        if (ok) *ok = false;
        return QString();
    }
    if (ok) *ok = true;
    // A negative code is looked up in its unsigned 16-bit form, so -4032 looks up 0xF040.
    return settingsrules::codePage932Character(static_cast<int>(code) & 0xFFFF);
}

QString refillMarkText(const QString& stored) {
    QString text = stored;
    const qsizetype blank = text.indexOf(u' ');
    if (blank >= 0) text.truncate(blank);
    // "&HFFFF8140" has ten characters and becomes "&H8140".
    if (text.size() > 6) text = QStringLiteral("&H") + text.right(4);
    return text;
}

namespace {

const settingskeys::Key& markKeyOf(MarkKind kind) {
    switch (kind) {
        case MarkKind::Strike:
            return settingskeys::StrikeMark;
        case MarkKind::Spare:
            return settingskeys::SpareMark;
        case MarkKind::Split:
            break;
    }
    return settingskeys::SplitMark;
}

}  // namespace

QString absentMarkKeyText(MarkKind kind) {
    return QString::fromLatin1(markKeyOf(kind).absentValue);
}

QString markKey(MarkKind kind) {
    return markKeyOf(kind).text();
}

namespace {

QString refillMark(SettingsStore& store, MarkKind kind) {
    QString stored = store.read(markKey(kind));
    // An empty value counts as absent; the default text is written back so the store holds the key
    // from now on.
    if (stored.isEmpty()) {
        stored = absentMarkKeyText(kind);
        store.write(markKey(kind), stored);
    }
    return refillMarkText(stored);
}

}  // namespace

RefilledTexts refillFromStore(SettingsStore& store, base::AppSettings& settings) {
    RefilledTexts t;
    t.directory = store.read(settingskeys::DataDirectory.text());
    // The data directory and the settings directory both take the one stored value.
    settings.dataDirectory = t.directory;
    settings.settingsDirectory = t.directory;

    t.strike = refillMark(store, MarkKind::Strike);
    settings.strikeMarkCode = settingsrules::numericLiteral(t.strike);
    t.spare = refillMark(store, MarkKind::Spare);
    settings.spareMarkCode = settingsrules::numericLiteral(t.spare);
    t.split = refillMark(store, MarkKind::Split);
    // The split code changes only when settingsrules::splitCode accepts the value; otherwise the
    // earlier code stays.
    int16_t split = settings.splitMarkCode;
    if (settingsrules::splitCode(settingsrules::numericLiteral(t.split), &split))
        settings.splitMarkCode = split;

    // The centre as stored, up to its first NUL; unlike start-up, no
    // fixed-width field.
    t.center = store.read(settingskeys::kCenterName.text());
    const qsizetype nul = t.center.indexOf(QChar(0));
    if (nul >= 0) t.center.truncate(nul);
    settings.defaultCenter = t.center;
    settings.settingsCenter = t.center;
    return t;
}

void chooseDataFile(base::AppSettings& settings, int index) {
    // An index outside the configured names changes nothing.
    if (index < 0 || index >= static_cast<int>(settings.dataFileNames.size())) return;
    settings.selectedDataFile = index;
    settings.currentDataFileName = settings.dataFileNames[static_cast<size_t>(index)];
    // The path uses the directory read at start-up, not dataDirectory.
    settings.dataFilePath =
        settingsrules::dataFilePath(settings.startupDataDirectory, settings.currentDataFileName);
}

}  // namespace envrules

}  // namespace app
