/*
 * Encodes the picture as BMP into memory, then hands the bytes to safefile::replaceFile. A failed
 * buffer or encoding returns an error without touching the file.
 */
#include "print/BitmapFile.h"

#include <QBuffer>
#include <QImage>

namespace print {

base::safefile::ReplaceResult saveBitmapFile(const QString& path, const QImage& picture) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly) || !picture.save(&buffer, "BMP")) {
        base::safefile::ReplaceResult r;
        r.error = QStringLiteral("cannot make the bitmap");
        return r;
    }
    return base::safefile::replaceFile(path, bytes);
}

}  // namespace print
