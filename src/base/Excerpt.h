#pragma once

#include <QString>
#include <string_view>

namespace base {

// A bad value as an error message may show it: at most `max` characters,
// printable, and marked with "..." where it was cut. Bytes outside printable
// ASCII are shown as \xNN; in a text, characters that are not printable as
// \uNNNN.

inline constexpr int kExcerptLength = 40;

inline QString excerptOfBytes(std::string_view bytes, int max = kExcerptLength) {
    static const char kHex[] = "0123456789ABCDEF";
    QString out;
    int shown = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (shown == max) return out + QStringLiteral("...");
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (c >= 0x20 && c < 0x7F) {
            out += QLatin1Char(static_cast<char>(c));
        } else {
            out += QStringLiteral("\\x");
            out += QLatin1Char(kHex[c >> 4]);
            out += QLatin1Char(kHex[c & 0xF]);
        }
        ++shown;
    }
    return out;
}

inline QString excerptOfText(const QString& text, int max = kExcerptLength) {
    QString out;
    int shown = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (shown == max) return out + QStringLiteral("...");
        const QChar c = text[i];
        const bool pair =
            c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        const char32_t code = pair ? QChar::surrogateToUcs4(c, text[i + 1]) : c.unicode();
        if (!c.isSurrogate() || pair) {
            if (QChar::isPrint(code)) {
                out += pair ? text.mid(i, 2) : QString(c);
                if (pair) ++i;
                ++shown;
                continue;
            }
        }
        out += QStringLiteral("\\u%1").arg(static_cast<uint>(c.unicode()), 4, 16, QLatin1Char('0'));
        ++shown;
    }
    return out;
}

}  // namespace base
