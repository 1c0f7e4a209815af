#include "base/TextCodes.h"

#include <QStringDecoder>
#include <cmath>
#include <limits>

namespace base {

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

// Digits are taken until one that is not a digit of the radix, with blanks skipped, so "&H 1F"
// reads 31. The loop stops taking digits once the value exceeds 32 bits, and the mask keeps the
// low 32. "&HFFFF" gives 0xFFFF, inside the 16-bit range, so -1. "&H10000" gives 65536, read as a
// positive 32-bit value.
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
    // An ampersand needs a following letter; with a letter other than H or O the result stays 0
    // and *isNumber is false.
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
        // A sign is taken only first or right after the exponent mark, so "12-3" reads 12. D and d
        // mark an exponent as E does, so "1.5d3" becomes "1.5e3", which is 1500.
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

QString codePage932Character(int code, bool* decoded) {
    QByteArray bytes;
    // A code above 0xFF is sent as a lead byte then a trail byte, high first, so 0x8140 gives the
    // bytes 0x81, 0x40; a smaller code is a single byte.
    if (code > 0xFF) bytes.append(static_cast<char>((code >> 8) & 0xFF));
    bytes.append(static_cast<char>(code & 0xFF));
    QStringDecoder decoder("CP932");
    const QString text = decoder(bytes);
    if (decoded) *decoded = !decoder.hasError() && !text.isEmpty();
    return text;
}

}  // namespace base
