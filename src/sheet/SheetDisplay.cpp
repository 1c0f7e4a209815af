#include "sheet/SheetDisplay.h"

SheetDisplay SheetDisplay::designCaptions() {
    SheetDisplay d;
    d.entry.game = QStringLiteral("1");
    d.entry.frameScore.fill(QStringLiteral("  0"));
    d.entry.total = QStringLiteral("     0");
    d.history.game = QStringLiteral("0");
    d.history.frameScore.fill(QStringLiteral("0"));
    d.history.total = QStringLiteral("0");
    d.center = QStringLiteral("Empty");
    return d;
}

QString plainForm(int n) {
    return QString::number(n);
}
QString gameNumberCaption(int g) {
    return (u' ' + signedForm(g)).right(2);
}
