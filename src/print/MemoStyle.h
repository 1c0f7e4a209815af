#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>

namespace print {

// The memo's font as the memo editor sets it: name, size, bold, italic,
// strikethrough and underline in `font`, the text colour beside it. The memo
// text itself lives in the sheet (SheetModel::memo).
struct MemoStyle {
    QFont font;
    QColor colour = Qt::black;

    // The editor's starting font: the sans-serif system font
    // (ui::fonts::Role::Sans), 11 points, black.
    static MemoStyle initial();
};

// A memo is present (and takes its room on the last page) when its text is
// not empty; a text of blanks counts.
inline bool memoPresent(const QString& memo) {
    return !memo.isEmpty();
}

// The memo's lines as the printer feeds them: split at every line break (CR
// LF, CR or LF); a text ending in a line break ends with an empty line.
QStringList memoLines(const QString& memo);

}  // namespace print
