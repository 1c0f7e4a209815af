#include "print/MemoFile.h"

#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

std::optional<QStringList> readMemoFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) return std::nullopt;
    QStringDecoder decode("CP932");
    QString text = decode(bytes);
    if (text.isEmpty()) return QStringList();
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    QStringList lines = text.split(lineBreak);
    if (lines.size() > 1 && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

bool writeMemoFile(const QString& path, const QString& memo) {
    QStringEncoder encode("CP932");
    const QByteArray bytes = encode(memo + QStringLiteral("\r\n"));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

QString memoWithLoadedLines(const QString& memo, const QStringList& lines) {
    QString text = memo;
    for (const QString& line : lines) text += QStringLiteral("\r\n") + line;
    return text;
}

QString suggestedMemoFileName(int year, int month, int day) {
    const auto twoDigits = [](int n) {
        return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
    };
    return QStringLiteral("M") + twoDigits(year).right(2) + twoDigits(month) + twoDigits(day) +
           QStringLiteral("0");
}
