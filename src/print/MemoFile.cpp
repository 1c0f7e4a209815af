/*
 * Reads and writes memo files as code page 932 bytes through the safefile helpers. It also builds
 * memo text and save names. Reading decodes a size-bounded read and splits it at any line break.
 * Writing adds one CR LF and replaces the file whole.
 */
#include "print/MemoFile.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <QStringEncoder>

#include "base/SafeFile.h"

namespace print {

std::optional<QStringList> readMemoFile(const QString& path, QString* reason) {
    QByteArray bytes;
    const base::safefile::ReadResult read =
        base::safefile::readWholeFile(path, kMaxMemoFileBytes, &bytes);
    if (!read.ok()) {
        if (reason) *reason = read.describe();
        return std::nullopt;
    }
    QStringDecoder decode("CP932");
    QString text = decode(bytes);
    // An empty file gives no lines at all, where splitting would give one empty line.
    if (text.isEmpty()) return QStringList();
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    QStringList lines = text.split(lineBreak);
    // "a\r\n" splits into "a" and "", and the trailing piece is dropped. A file of just "\r\n"
    // keeps one empty line.
    if (lines.size() > 1 && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

bool writeMemoFile(const QString& path, const QString& memo, QString* reason) {
    QStringEncoder encode("CP932");
    const QByteArray bytes = encode(memo + QStringLiteral("\r\n"));
    const base::safefile::ReplaceResult saved = base::safefile::replaceFile(path, bytes);
    // The error text is passed on even when the replace succeeded, where it tells of a step left
    // undone.
    if (reason) *reason = saved.error;
    return saved.replaced;
}

QString memoWithLoadedLines(const QString& memo, const QStringList& lines) {
    if (lines.isEmpty()) return memo;
    const QString loaded = lines.join(QStringLiteral("\r\n"));
    // An empty memo, or one that ends its last line, takes the lines as they
    // are; otherwise they start on a line of their own.
    if (memo.isEmpty() || memo.endsWith(u'\n') || memo.endsWith(u'\r')) return memo + loaded;
    return memo + QStringLiteral("\r\n") + loaded;
}

QString suggestedMemoFileName(int year, int month, int day) {
    const auto twoDigits = [](int n) {
        return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
    };
    // For 2003, 3, 14: twoDigits(2003) is "2003", whose last two characters give "03", so the name
    // is "M0303140". A year of 5 becomes "05".
    return QStringLiteral("M") + twoDigits(year).right(2) + twoDigits(month) + twoDigits(day) +
           QStringLiteral("0");
}

}  // namespace print
