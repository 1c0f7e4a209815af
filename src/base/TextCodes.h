#pragma once

#include <QString>

namespace base {

// The value of the leading number of a text in the numeric-literal syntax the
// settings and the input boxes take: decimal with optional sign, fraction and
// exponent, or "&H" with hexadecimal digits (up to four digits a signed 16-bit
// value, up to eight a signed 32-bit one), or "&O" with octal digits. Blanks
// are skipped; the scan stops at the first character that cannot continue the
// number. A text that does not begin with a number gives 0; *isNumber, when
// given, says whether any number was found.
double numericLiteral(const QString& text, bool* isNumber = nullptr);

// The character whose code page 932 code is `code` (0..0xFFFF; a double-byte
// code from 0x8100 up). *decoded, when given, says whether the bytes form a
// character of the code page.
QString codePage932Character(int code, bool* decoded = nullptr);

}  // namespace base
