#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace print {

// Memo text files: code page 932 text with CR LF line ends.

// The largest memo file read: far more than a memo printed under a sheet
// ever holds.
inline constexpr qint64 kMaxMemoFileBytes = 1024 * 1024;

// The lines of a memo file, split at CR LF, CR or LF; a line end after the
// last line closes it and adds no empty line. Only a regular file of at most
// kMaxMemoFileBytes is read, without blocking (a pipe, a device, a larger
// file are refused before reading). nullopt when the file cannot be read;
// *reason then says why in plain words.
std::optional<QStringList> readMemoFile(const QString& path, QString* reason = nullptr);
// The memo text unchanged, followed by one CR LF, through the safe replace
// (see safefile::replaceFile): the name holds the old or the new file whole.
// False when the new file is not in place; *reason says why. A step after
// the replace that failed (the folder sync) leaves the memo saved: true, with
// *reason telling what was left undone.
bool writeMemoFile(const QString& path, const QString& memo, QString* reason = nullptr);
// Loading appends the lines to the memo: an empty memo becomes the lines (no
// empty line before them); a memo with text gets them on the lines after its
// last one.
QString memoWithLoadedLines(const QString& memo, const QStringList& lines);
// The proposed save name for a sheet date: "M", the year's last two digits,
// month and day as two digits each, "0" (M0303140 for 14 March 2003).
QString suggestedMemoFileName(int year, int month, int day);

}  // namespace print
