#pragma once

#include <QFont>
#include <QString>

namespace ui {

namespace fonts {

inline const QString kSymbolFamily = QStringLiteral("Lanetly");
inline const QString kSymbolFontResource = QStringLiteral(":/fonts/Lanetly.ttf");

// The typefaces of the application's texts, named by what they look like:
// the windows and the pages ask for a role, and the role names its system
// font (spelled once, in Fonts.cpp) with the installed font that stands in
// for it.
enum class Role {
    Serif,              // "明朝": titles, the sheet's header lines, the graphs' texts
    ProportionalSerif,  // "Ｐ明朝": the printed graphs' legends
    Sans,               // "ゴシック": the sheet's and the leave page's texts and figures
    ProportionalSans,   // "Ｐゴシック": the grids and texts of some dialogs
    Latin,              // Arial: the sheet grid's column numbers, the records grid
    Fixed,              // Courier New: the sheet's statistics, in columns
    Symbol,             // the symbol font: marks, hit positions, the logo
};

// The family a role asks for: the system font's name (kSymbolFamily for the
// symbol font).
const QString& family(Role role);

// Registers the symbol font from the application's resources and maps the
// system fonts the roles name to installed fonts. Call once, after the
// application object exists. False when the symbol font could not be loaded.
bool installApplicationFonts();

// The symbol font at the given size in points.
QFont symbolFont(double pointSize);

// A system font by the name the screens use, at the given size in points.
QFont systemFont(const QString& family, double pointSize);

// The font of a role at the given size in points: the symbol font, or the
// system font by its name.
QFont font(Role role, double pointSize);

// The font of a role `pixels` device pixels high, asked for by its installed
// family (installedFamily) so that a page drawing many texts spends no time
// on the look-up of a missing name.
QFont pixelFont(Role role, int pixels);

// The installed family that a system font name stands for: the name itself
// when a font of that name is installed, else the family it is mapped to.
// A font asked for by this family is the same font as one asked for by the
// name, without the failed look-up of the name and the search for fallbacks
// that come before the mapping is tried.
QString installedFamily(const QString& family);

}  // namespace fonts

}  // namespace ui
