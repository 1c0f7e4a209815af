#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace app {

// The text of an INI settings file, read and changed in memory: the format
// Qt's QSettings writes and reads (IniFormat, UTF-8), so that a file written
// by either reads the same through both. Reading needs no file and no
// temporary space; a change edits the text in place: the line of the key is
// rewritten, added to its group or taken out, and every other byte of the
// file (comments, blank lines, keys of other programs, their order) stays
// as it was.
//
// Groups and keys are matched with their case, as QSettings does on this
// system; a key given twice counts with its last value. Values are text: one
// that QSettings would read as a list reads as its items joined by commas,
// one it would read as another kind of value (a rectangle, a serialised
// variant) reads as the empty text.
class IniText {
  public:
    IniText() = default;
    explicit IniText(const QByteArray& bytes);

    const QByteArray& bytes() const { return bytes_; }

    // The keys of `group` ("" for keys outside any group), each once, in
    // their own case (a line "=x" gives the empty key); keys of its
    // subgroups are not among them.
    QStringList keys(const QString& group) const;
    // The value of the key; nullopt when the group has no such key.
    std::optional<QString> value(const QString& group, const QString& key) const;

    // Gives the key this value: its last line in the group rewritten, or a
    // line added at the end of the group (the group added at the end of the
    // file when it is not there).
    void setValue(const QString& group, const QString& key, const QString& value);
    // Takes every line of the key in the group out.
    void remove(const QString& group, const QString& key);

    // The text of a key and of a value as a line of the file spells them.
    static QByteArray escapedKey(const QString& key);
    static QByteArray escapedValue(const QString& value);

  private:
    // One "key=value" line: its group, its key, where its text lies.
    struct Entry {
        QString group;
        QString key;
        QString value;
        qsizetype lineStart = 0;   // the first byte of the key
        qsizetype valueStart = 0;  // the byte after "="
        qsizetype valueEnd = 0;    // the end of the value
        qsizetype lineEnd = 0;     // after the line break that ends its last line
        int section = -1;          // its "[group]" line in sections_; -1 before any
    };
    // A "[group]" line: its group and the end of its line.
    struct Section {
        QString group;
        qsizetype lineEnd = 0;
    };

    void parse();
    qsizetype endOfLine(qsizetype from) const;

    QByteArray bytes_;
    QList<Entry> entries_;
    QList<Section> sections_;
};

}  // namespace app
