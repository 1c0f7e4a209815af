#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include "exchange/Format.h"

namespace exchange {

// Every exchange format, in the order the import tries them on a file's
// content (the first that recognises it reads it).
const QList<const Format*>& formats();

// The format `name()` calls so; null when none does.
const Format* formatNamed(const QString& name);

// The format that reads `bytes`: the first that recognises them; the score
// sheet when none does, whose reader then says why the file is no sheet.
const Format& formatOfContent(const QByteArray& bytes);

// The format a file of this name is written in, told by the name's ending
// (letter case aside); null when no format writes such a file.
const Format* formatForWriting(const QString& fileName);

// The largest file any format reads: the bound of a read before its format is
// known.
qint64 largestReadableBytes();

// The open dialog's filters for an import: every file a format reads first,
// then each format, then every file. "取り込めるファイル (*.dat ...);;...;;全て(*.*)".
QString importFilter();
// The save dialog's filters for an export: each format that writes.
QString exportFilter();

}  // namespace exchange
