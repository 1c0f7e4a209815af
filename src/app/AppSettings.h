#pragma once

#include <QString>
#include <array>
#include <cstdint>

class SettingsStore;

// Default mark codes: Shift-JIS "Ｘ", "／" and "④" held as signed 16-bit values.
inline constexpr int kDefaultStrikeMarkCode = -32137;
inline constexpr int kDefaultSpareMarkCode = -32418;
inline constexpr int kDefaultSplitMarkCode = -30909;
inline constexpr int kDefaultMaxData = 1000;
inline constexpr int kCenterFieldWidth = 50;
inline constexpr int kMarkFieldWidth = 15;

// The settings in memory, as read at start-up and edited by the settings dialog.
struct AppSettings {
    int maxData = kDefaultMaxData;
    QString dataDirectory;
    QString startupDataDirectory;
    QString settingsDirectory;
    double strikeMarkCode = kDefaultStrikeMarkCode;
    double spareMarkCode = kDefaultSpareMarkCode;
    int16_t splitMarkCode = kDefaultSplitMarkCode;
    QString defaultCenter;
    QString settingsCenter;  // the centre the settings dialog shows
    bool multipleDataFiles = false;
    std::array<QString, 5> dataFileNames;
    int selectedDataFile = 0;
    QString currentDataFileName;
    QString dataFilePath;
    int initialClientWidth = 0;   // twips
    int initialClientHeight = 0;  // twips
};

// The result of reading the store at start-up.
struct StartupReading {
    AppSettings settings;
    bool openSettingsDialog = false;
};

namespace settingsrules {

// The value of the leading number of a text in the settings' numeric-literal
// syntax: decimal with optional sign, fraction and exponent, or "&H" with
// hexadecimal digits (up to four digits a signed 16-bit value, up to eight a
// signed 32-bit one), or "&O" with octal digits. Blanks are skipped; the scan
// stops at the first character that cannot continue the number. A text that
// does not begin with a number gives 0; *isNumber, when given, says whether
// any number was found.
double numericLiteral(const QString& text, bool* isNumber = nullptr);

// The text cut after `width` characters or padded with blanks to `width`.
QString fixedField(const QString& text, int width);

// A mark code from its stored text: nullopt-like `blank` when the 15-character
// field is all blanks.
struct MarkCodeReading {
    bool blank = true;
    double value = 0;
};
MarkCodeReading markCode(const QString& text);

// The split code: the mark code rounded half to even to a 16-bit whole number;
// false when it does not fit.
bool splitCode(double value, int16_t* out);

// The capacity from its stored text: 1000 when absent, zero, negative, out of
// the 16-bit range or not a number as a whole (a number followed by other
// characters is not one).
int maxData(const QString& text);

// The centre name from its stored text: the 50-character field, cut at the
// first NUL if it holds one.
QString centerName(const QString& text);

// The five data-file names with the defaults in place of empty values.
std::array<QString, 5> dataFileNames(const std::array<QString, 5>& stored);
QString defaultDataFileName(int index);

// The results file path: directory, separator, name, ".dat".
QString dataFilePath(const QString& directory, const QString& fileName);

// The character whose code page 932 code is `code` (0..0xFFFF; a double-byte
// code from 0x8100 up). *decoded, when given, says whether the bytes form a
// character of the code page.
QString codePage932Character(int code, bool* decoded = nullptr);

// The settings directory offered when none is configured.
QString defaultSettingsDirectory();

}  // namespace settingsrules

// Reads every key as start-up does, in start-up's order, with start-up's
// defaults; never fails on any settings text.
StartupReading readStartupSettings(const SettingsStore& store);
