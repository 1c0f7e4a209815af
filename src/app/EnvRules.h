#pragma once

#include <QString>
#include <cstdint>

namespace base {
struct AppSettings;
}

namespace app {

class SettingsStore;

// Rules of the settings dialog that need no window: the mark codes it
// accepts, how it shows them, how it refills itself from the settings store
// and the choice of the data file in use.
namespace envrules {

enum class MarkKind { Strike, Spare, Split };

// The code the system uses by default for a mark (Shift-JIS "Ｘ", "／", "④").
int defaultMarkCode(MarkKind kind);

// Whether a code, as a signed 16-bit Shift-JIS value, may be used for the
// mark: the default code or a code of the user-defined area 0xF040..0xF9FC.
// Only whole numbers are codes.
bool isValidMarkCode(MarkKind kind, double code);

// The user-defined area as signed 16-bit values.
inline constexpr int kUserAreaFirst = 0xF040 - 0x10000;  // -4032
inline constexpr int kUserAreaLast = 0xF9FC - 0x10000;   // -1540

// A code in the "&H" form: four hexadecimal digits for a 16-bit value,
// eight for a wider one ("&H8277" for -32137).
QString markCodeText(double code);

// The character a code stands for in code page 932; a code of the
// user-defined area gives a private-use character. Empty when the value is
// not a character code (not whole, or outside -32768..65535).
QString markCharacter(double code, bool* ok = nullptr);

// The text of a mark key as the dialog shows it after reading the store: cut
// at the first blank; a text then longer than six characters becomes "&H"
// followed by its last four characters.
QString refillMarkText(const QString& stored);

// The text stored for an absent mark key when the dialog refills itself.
QString absentMarkKeyText(MarkKind kind);

// The settings key of a mark.
QString markKey(MarkKind kind);

// What the dialog shows after refilling from the store.
struct RefilledTexts {
    QString directory;
    QString strike;
    QString spare;
    QString split;
    QString center;
};

// Refills the directory, the three codes and the centre from the store into
// the settings in memory, writing the default text of an absent mark key.
RefilledTexts refillFromStore(SettingsStore& store, base::AppSettings& settings);

// Puts data file `index` (0..4) in use: its name and its path in the
// directory read at start-up.
void chooseDataFile(base::AppSettings& settings, int index);

}  // namespace envrules

}  // namespace app
