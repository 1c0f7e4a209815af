#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// Memo text files: code page 932 text with CR LF line ends.

// The lines of a memo file, split at CR LF, CR or LF; a line end after the
// last line closes it and adds no empty line. nullopt when the file cannot be
// read.
std::optional<QStringList> readMemoFile(const QString& path);
// The memo text unchanged, followed by one CR LF; the file is replaced only
// once it is complete. False when it could not be written.
bool writeMemoFile(const QString& path, const QString& memo);
// Loading appends each line after a line break: a memo that was empty begins
// with an empty line.
QString memoWithLoadedLines(const QString& memo, const QStringList& lines);
// The proposed save name for a sheet date: "M", the year's last two digits,
// month and day as two digits each, "0" (M0303140 for 14 March 2003).
QString suggestedMemoFileName(int year, int month, int day);
