#include "app/IniText.h"

#include <QByteArrayView>
#include <algorithm>

namespace app {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool isLineBreak(char c) {
    return c == '\n' || c == '\r';
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

int octalValue(char c) {
    return c >= '0' && c <= '7' ? c - '0' : -1;
}

// One line of the file as the format counts lines: a value in quotes may
// run over line breaks, a backslash before a line break goes on to the next
// line, and a semicolon outside quotes starts a comment that runs to the end
// of the line.
struct Line {
    qsizetype start = 0;
    qsizetype end = 0;
    qsizetype equals = -1;  // the first "=" outside quotes; -1 when none
};

// The next line from *pos on; false when only blanks and comments are left.
bool nextLine(QByteArrayView text, qsizetype* pos, Line* line) {
    const qsizetype size = text.size();
    qsizetype start = *pos;
    while (start < size && isBlank(text[start])) ++start;
    qsizetype i = start;
    qsizetype equals = -1;
    bool quoted = false;
    bool ended = false;
    while (i < size && !ended) {
        const char c = text[i++];
        switch (c) {
            case '=':
                if (!quoted && equals < 0) equals = i - 1;
                break;
            case '\n':
            case '\r':
                if (i == start + 1) {
                    ++start;
                } else if (!quoted) {
                    --i;
                    ended = true;
                }
                break;
            case '\\':
                // The next character is taken as it is; a line break after
                // the backslash with its partner (CR LF or LF CR) too.
                if (i < size) {
                    const char next = text[i++];
                    if (i < size && isLineBreak(next) && isLineBreak(text[i]) && text[i] != next)
                        ++i;
                }
                break;
            case '"':
                quoted = !quoted;
                break;
            case ';':
                if (i == start + 1) {
                    while (i < size && !isLineBreak(text[i])) ++i;
                    while (i < size && isBlank(text[i])) ++i;
                    start = i;
                } else if (!quoted) {
                    --i;
                    ended = true;
                }
                break;
            default:
                break;
        }
    }
    *pos = i;
    line->start = start;
    line->end = i;
    line->equals = equals;
    return i > start;
}

// A key or a group name as the file spells it: "\" for "/", "%XX" and
// "%UXXXX" for other characters.
QString unescapedKey(QByteArrayView text) {
    const QString decoded = QString::fromUtf8(text);
    QString key;
    key.reserve(decoded.size());
    for (qsizetype i = 0; i < decoded.size();) {
        const QChar c = decoded[i];
        if (c == u'\\') {
            key += u'/';
            ++i;
            continue;
        }
        if (c == u'%' && i + 1 < decoded.size()) {
            const bool wide = decoded[i + 1] == u'U';
            const qsizetype first = i + (wide ? 2 : 1);
            const qsizetype digits = wide ? 4 : 2;
            if (first + digits <= decoded.size()) {
                bool isNumber = false;
                const ushort code = decoded.mid(first, digits).toUShort(&isNumber, 16);
                if (isNumber) {
                    key += QChar(code);
                    i = first + digits;
                    continue;
                }
            }
        }
        key += c;
        ++i;
    }
    return key;
}

// A value as the file spells it: blanks around it dropped, quotes around
// any part of it, backslash escapes (\n, \x41, \101 and the like), and items
// of a list parted by commas outside quotes. True when it is a list (then in
// *items), else the text is in *text.
bool unescapedValue(QByteArrayView raw, QString* text, QStringList* items) {
    static const char kEscapes[][2] = {{'a', '\a'}, {'b', '\b'},  {'f', '\f'}, {'n', '\n'},
                                       {'r', '\r'}, {'t', '\t'},  {'v', '\v'}, {'"', '"'},
                                       {'?', '?'},  {'\'', '\''}, {'\\', '\\'}};
    const qsizetype size = raw.size();
    bool isList = false;
    bool inQuotes = false;
    bool itemQuoted = false;
    QString current;
    qsizetype keep = 0;  // blanks at the end are dropped down to here
    qsizetype i = 0;
    const auto skipBlanks = [&] {
        while (i < size && (raw[i] == ' ' || raw[i] == '\t')) ++i;
        keep = current.size();
    };
    const auto chopBlanks = [&] {
        while (current.size() > keep && (current.back() == u' ' || current.back() == u'\t'))
            current.chop(1);
    };
    bool chop = true;  // a backslash that ends the text keeps the blanks before it
    skipBlanks();
    while (i < size) {
        const char c = raw[i];
        if (c == '\\') {
            ++i;
            if (i >= size) {
                chop = false;
                break;
            }
            const char e = raw[i++];
            const auto* named = std::find_if(std::begin(kEscapes), std::end(kEscapes),
                                             [e](const char(&p)[2]) { return p[0] == e; });
            if (named != std::end(kEscapes)) {
                current += QLatin1Char(named[0][1]);
            } else if (e == 'x' || octalValue(e) >= 0) {
                // \x and hex digits, or octal digits, as many as follow,
                // make one 16-bit character; \x without a digit makes none.
                const bool hex = e == 'x';
                char16_t code = hex ? 0 : static_cast<char16_t>(octalValue(e));
                bool any = !hex;
                for (; i < size; ++i) {
                    const int digit = hex ? hexValue(raw[i]) : octalValue(raw[i]);
                    if (digit < 0) break;
                    code = static_cast<char16_t>((code << (hex ? 4 : 3)) + digit);
                    any = true;
                }
                if (any) current += QChar(code);
            } else if (isLineBreak(e)) {
                // A line that goes on: the break with its partner is dropped.
                if (i < size && isLineBreak(raw[i]) && raw[i] != e) ++i;
            }
            // Any other escaped character is dropped.
            keep = current.size();
        } else if (c == '"') {
            ++i;
            itemQuoted = true;
            inQuotes = !inQuotes;
            if (!inQuotes) skipBlanks();
        } else if (c == ',' && !inQuotes) {
            if (!itemQuoted) chopBlanks();
            if (!isList) items->clear();
            isList = true;
            items->append(current);
            current.clear();
            itemQuoted = false;
            ++i;
            skipBlanks();
        } else {
            qsizetype j = i + 1;
            while (j < size && raw[j] != '\\' && raw[j] != '"' && raw[j] != ',') ++j;
            current += QString::fromUtf8(raw.sliced(i, j - i));
            i = j;
        }
    }
    if (!itemQuoted && chop) chopBlanks();
    if (isList)
        items->append(current);
    else
        *text = current;
    return isList;
}

// The arguments of "@Rect(1 2 3 4)" and the like, parted by single blanks.
qsizetype argumentCount(const QString& value) {
    const qsizetype open = value.indexOf(u'(');
    return value.mid(open + 1, value.size() - open - 2).count(u' ') + 1;
}

// A stored value as text. A value beginning with "@" is one of another kind
// ("@Rect(...)", "@Variant(...)": no text), a text held as bytes
// ("@ByteArray(...)") or as itself ("@String(...)"), or a text that begins
// with "@" itself, written "@@...".
QString textOf(const QString& value) {
    if (!value.startsWith(u'@')) return value;
    if (value.endsWith(u')')) {
        if (value.startsWith(QLatin1String("@ByteArray(")))
            return QString::fromUtf8(value.mid(11, value.size() - 12).toLatin1());
        if (value.startsWith(QLatin1String("@String("))) return value.mid(8, value.size() - 9);
        if (value.startsWith(QLatin1String("@Variant(")) ||
            value.startsWith(QLatin1String("@DateTime(")) || value == QLatin1String("@Invalid()"))
            return {};
        if ((value.startsWith(QLatin1String("@Rect(")) && argumentCount(value) == 4) ||
            ((value.startsWith(QLatin1String("@Size(")) ||
              value.startsWith(QLatin1String("@Point("))) &&
             argumentCount(value) == 2))
            return {};
    }
    if (value.startsWith(QLatin1String("@@"))) return value.mid(1);
    return value;
}

// A list as text: its items joined by commas. A list with an item of
// another kind than text has no text.
QString textOf(const QStringList& items) {
    QStringList texts;
    for (const QString& item : items) {
        if (item.startsWith(u'@') && !item.startsWith(QLatin1String("@@"))) return {};
        texts << (item.startsWith(u'@') ? item.mid(1) : item);
    }
    return texts.join(u',');
}

QString joined(const QString& group, const QString& key) {
    return group.isEmpty() ? key : group + u'/' + key;
}

// A group name as a "[...]" line spells it.
QByteArray escapedGroup(const QString& group) {
    if (group.isEmpty()) return QByteArrayLiteral("General");
    if (group.compare(QLatin1String("general"), Qt::CaseInsensitive) == 0)
        return '%' + group.toLatin1();
    return IniText::escapedKey(group);
}

}  // namespace

IniText::IniText(const QByteArray& bytes) : bytes_(bytes) {
    parse();
}

qsizetype IniText::endOfLine(qsizetype from) const {
    qsizetype i = from;
    while (i < bytes_.size() && !isLineBreak(bytes_[i])) ++i;
    if (i < bytes_.size()) {
        const char c = bytes_[i++];
        if (i < bytes_.size() && isLineBreak(bytes_[i]) && bytes_[i] != c) ++i;
    }
    return i;
}

void IniText::parse() {
    entries_.clear();
    sections_.clear();
    QByteArrayView text(bytes_);
    qsizetype pos = bytes_.startsWith("\xef\xbb\xbf") ? 3 : 0;
    QString group;
    Line line;
    while (nextLine(text, &pos, &line)) {
        const QByteArrayView content = text.sliced(line.start, line.end - line.start);
        if (content.startsWith('[')) {
            qsizetype close = content.indexOf(']');
            if (close < 0) close = content.size();
            const QByteArrayView name = content.sliced(1, close - 1).trimmed();
            if (name.compare("general", Qt::CaseInsensitive) == 0)
                group.clear();
            else if (name.compare("%general", Qt::CaseInsensitive) == 0)
                group = QString::fromLatin1(name.sliced(1));
            else
                group = unescapedKey(name);
            sections_.append({group, endOfLine(line.end)});
            continue;
        }
        // A line without "=" is passed over, as a comment would be.
        if (line.equals < 0) continue;
        Entry e;
        e.group = group;
        e.key = unescapedKey(text.sliced(line.start, line.equals - line.start).trimmed());
        QString value;
        QStringList items;
        const QByteArrayView raw = text.sliced(line.equals + 1, line.end - line.equals - 1);
        e.value = unescapedValue(raw, &value, &items) ? textOf(items) : textOf(value);
        e.lineStart = line.start;
        e.valueStart = line.equals + 1;
        e.valueEnd = line.end;
        e.lineEnd = endOfLine(line.end);
        e.section = static_cast<int>(sections_.size()) - 1;
        entries_.append(e);
    }
}

QStringList IniText::keys(const QString& group) const {
    QStringList keys;
    const QString prefix = group.isEmpty() ? QString() : group + u'/';
    for (const Entry& e : entries_) {
        const QString full = joined(e.group, e.key);
        if (!full.startsWith(prefix)) continue;
        const QString key = full.mid(prefix.size());
        if (!key.contains(u'/') && !keys.contains(key)) keys << key;
    }
    return keys;
}

std::optional<QString> IniText::value(const QString& group, const QString& key) const {
    const QString full = joined(group, key);
    for (qsizetype i = entries_.size() - 1; i >= 0; --i)
        if (joined(entries_[i].group, entries_[i].key) == full) return entries_[i].value;
    return std::nullopt;
}

void IniText::setValue(const QString& group, const QString& key, const QString& value) {
    const QString full = joined(group, key);
    const QByteArray escaped = escapedValue(value);
    for (qsizetype i = entries_.size() - 1; i >= 0; --i) {
        const Entry& e = entries_[i];
        if (joined(e.group, e.key) != full) continue;
        // The blanks around the value (before a comment, say) stay; a blank
        // after a backslash is part of the value.
        qsizetype from = e.valueStart;
        qsizetype to = e.valueEnd;
        while (from < to && (bytes_[from] == ' ' || bytes_[from] == '\t')) ++from;
        while (to > from && (bytes_[to - 1] == ' ' || bytes_[to - 1] == '\t') &&
               (to - 2 < from || bytes_[to - 2] != '\\'))
            --to;
        bytes_.replace(from, to - from, escaped);
        parse();
        return;
    }
    const QByteArray line = escapedKey(key) + '=' + escaped + '\n';
    // After the last line of the group's last "[...]" part.
    for (qsizetype s = sections_.size() - 1; s >= 0; --s) {
        if (sections_[s].group != group) continue;
        qsizetype at = sections_[s].lineEnd;
        for (const Entry& e : entries_)
            if (e.section == s) at = std::max(at, e.lineEnd);
        QByteArray insert = line;
        if (at > 0 && !isLineBreak(bytes_[at - 1])) insert.prepend('\n');
        bytes_.insert(at, insert);
        parse();
        return;
    }
    QByteArray part;
    if (!bytes_.isEmpty()) {
        if (!isLineBreak(bytes_.back())) part += '\n';
        part += '\n';
    }
    part += '[' + escapedGroup(group) + "]\n" + line;
    bytes_ += part;
    parse();
}

void IniText::remove(const QString& group, const QString& key) {
    const QString full = joined(group, key);
    bool removed = false;
    for (qsizetype i = entries_.size() - 1; i >= 0; --i) {
        const Entry& e = entries_[i];
        if (joined(e.group, e.key) != full) continue;
        // From the start of its line: the blanks before the key go with it.
        qsizetype from = e.lineStart;
        while (from > 0 && (bytes_[from - 1] == ' ' || bytes_[from - 1] == '\t')) --from;
        if (from > 0 && !isLineBreak(bytes_[from - 1])) from = e.lineStart;
        bytes_.remove(from, e.lineEnd - from);
        removed = true;
    }
    if (removed) parse();
}

QByteArray IniText::escapedKey(const QString& key) {
    static const char kHex[] = "0123456789ABCDEF";
    QByteArray out;
    for (const QChar qc : key) {
        const char16_t c = qc.unicode();
        if (c == u'/') {
            out += '\\';
        } else if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') ||
                   (c >= u'0' && c <= u'9') || c == u'_' || c == u'-' || c == u'.') {
            out += static_cast<char>(c);
        } else if (c <= 0xFF) {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        } else {
            out += "%U";
            for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(c >> shift) & 0xF];
        }
    }
    return out;
}

QByteArray IniText::escapedValue(const QString& value) {
    // A text that begins with "@" would read as a value of another kind; one
    // that holds a NUL character is written as "@String(...)", as QSettings
    // writes it.
    const QString text = value.contains(QChar(0)) ? QStringLiteral("@String(") + value + u')'
                         : value.startsWith(u'@') ? u'@' + value
                                                  : value;
    QByteArray out;
    bool quote = false;
    bool hexFollows = false;  // a hex digit right after \x.. would join its number
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c == u';' || c == u',' || c == u'=') quote = true;
        if (hexFollows && c < 0x80 && hexValue(static_cast<char>(c)) >= 0) {
            out += "\\x" + QByteArray::number(c, 16);
            continue;
        }
        hexFollows = false;
        switch (c) {
            case u'\0':
                out += "\\0";
                hexFollows = true;
                break;
            case u'\a':
                out += "\\a";
                break;
            case u'\b':
                out += "\\b";
                break;
            case u'\f':
                out += "\\f";
                break;
            case u'\n':
                out += "\\n";
                break;
            case u'\r':
                out += "\\r";
                break;
            case u'\t':
                out += "\\t";
                break;
            case u'\v':
                out += "\\v";
                break;
            case u'"':
            case u'\\':
                out += '\\';
                out += static_cast<char>(c);
                break;
            default:
                if (c <= 0x1F) {
                    out += "\\x" + QByteArray::number(c, 16);
                    hexFollows = true;
                } else if (text[i].isHighSurrogate() && i + 1 < text.size() &&
                           text[i + 1].isLowSurrogate()) {
                    out += text.mid(i, 2).toUtf8();
                    ++i;
                } else {
                    out += QString(text[i]).toUtf8();
                }
        }
    }
    if (quote || out.startsWith(' ') || out.endsWith(' ')) out = '"' + out + '"';
    return out;
}

}  // namespace app
