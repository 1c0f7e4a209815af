#pragma once

#include <QString>

#include "base/SafeFile.h"

class QImage;

// Saves a picture as a bitmap file (".bmp") the one safe way: the bitmap is
// made in memory and replaces the file whole (see safefile::replaceFile).
safefile::ReplaceResult saveBitmapFile(const QString& path, const QImage& picture);
