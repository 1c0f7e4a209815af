/*
 * Builds the export messages shown to the bowler. noFormat takes its list of endings from the
 * formats that can write.
 */
#include "exchange/ExportText.h"

#include <QStringList>

#include "exchange/Format.h"
#include "exchange/Formats.h"

namespace exchange {

QString exporttext::done(int entries, const QString& path, const QString& warning) {
    QString text = QStringLiteral("%1 件の成績を書き出しました。\r\n%2").arg(entries).arg(path);
    // The warning goes on its own line, in full-width parentheses.
    if (!warning.isEmpty()) text += QStringLiteral("\r\n（注意: %1）").arg(warning);
    return text;
}

QString exporttext::noFormat(const QString& path) {
    QStringList endings;
    // Endings follow the order of formats() and are joined with " か ".
    for (const Format* f : formats())
        if (f->canWrite()) endings << QStringLiteral(".") + f->suffix();
    return QStringLiteral(
               "書き出す形式がわかりません。\r\n"
               "ファイル名の終わりを %1 にしてください。\r\n%2")
        .arg(endings.join(QStringLiteral(" か ")), path);
}

QString exporttext::failed(const QString& path, const QString& reason) {
    return QStringLiteral("書き出せませんでした。\r\n%1: %2").arg(path, reason);
}

}  // namespace exchange
