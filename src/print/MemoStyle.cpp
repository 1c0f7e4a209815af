/*
 * Gives the memo editor its starting font and colour, and splits memo text into printed lines.
 */
#include "print/MemoStyle.h"

#include <QRegularExpression>

#include "ui/Fonts.h"

namespace print {

MemoStyle MemoStyle::initial() {
    MemoStyle style;
    style.font = ui::fonts::font(ui::fonts::Role::Sans, 11);
    style.colour = Qt::black;
    return style;
}

// A trailing empty piece is kept: "a\n" gives "a" and "".
QStringList memoLines(const QString& memo) {
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    return memo.split(lineBreak);
}

}  // namespace print
