#pragma once

#include <QString>

#include "base/SafeFile.h"

class QImage;

namespace print {

// Saves a picture as a bitmap file (".bmp") the one safe way: the bitmap is
// made in memory and replaces the file whole (see safefile::replaceFile).
base::safefile::ReplaceResult saveBitmapFile(const QString& path, const QImage& picture);

}  // namespace print
