#pragma once

#include <QString>
#include <array>
#include <cstdint>

#include "base/AppSettings.h"
#include "base/TextCodes.h"

namespace app {

class SettingsStore;

// The result of reading the store at start-up.
struct StartupReading {
    base::AppSettings settings;
    bool openSettingsDialog = false;
    // Names from the store that were refused (a relative directory, a
    // data-file name with a separator, "..", or a control character), one a
    // line; empty when none.
    QString nameProblem;
};

namespace settingsrules {

using base::numericLiteral;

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

// Names handed to the file system: the data directory must be absolute (and
// hold no control character below U+0020 or U+007F), a data-file name plain:
// no separator, no "..", and no character that does not show as itself, no
// control or format character (Unicode categories Cc, Cf, Zl, Zp: a line
// break, a right-to-left override that disguises the name) and no unpaired
// surrogate. Each answers what is wrong in one line, or empty when nothing
// is; the line shows such characters as \uNNNN.
QString unsafeDirectoryProblem(const QString& directory);
QString unsafeFileNameProblem(const QString& name);
QString unsafeNameProblem(const QString& directory, const std::array<QString, 5>& names);

// The results file path: directory, separator, name, ".dat".
QString dataFilePath(const QString& directory, const QString& fileName);

using base::codePage932Character;

// The settings directory offered when none is configured.
QString defaultSettingsDirectory();

}  // namespace settingsrules

// Reads every key as start-up does, in start-up's order, with start-up's
// defaults; never fails on any settings text.
StartupReading readStartupSettings(const SettingsStore& store);

}  // namespace app
