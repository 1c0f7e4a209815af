#pragma once

#include <QFont>
#include <QString>

namespace ui {

namespace fonts {

inline const QString kSymbolFamily = QStringLiteral("Lanetly");
inline const QString kSymbolFontResource = QStringLiteral(":/fonts/Lanetly.ttf");

// Registers the symbol font from the application's resources and maps the
// system font names the screens ask for ("ＭＳ 明朝", "ＭＳ ゴシック", "Arial",
// ...) to installed fonts. Call once, after the application object exists.
// False when the symbol font could not be loaded.
bool installApplicationFonts();

// The symbol font at the given size in points.
QFont symbolFont(double pointSize);

// A system font by the name the screens use, at the given size in points.
QFont systemFont(const QString& family, double pointSize);

// The installed family that a system font name stands for: the name itself
// when a font of that name is installed, else the family it is mapped to.
// A font asked for by this family is the same font as one asked for by the
// name, without the failed look-up of the name and the search for fallbacks
// that come before the mapping is tried.
QString installedFamily(const QString& family);

}  // namespace fonts

}  // namespace ui
