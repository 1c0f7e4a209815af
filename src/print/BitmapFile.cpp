#include "print/BitmapFile.h"

#include <QBuffer>
#include <QImage>

safefile::ReplaceResult saveBitmapFile(const QString& path, const QImage& picture) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly) || !picture.save(&buffer, "BMP")) {
        safefile::ReplaceResult r;
        r.error = QStringLiteral("cannot make the bitmap");
        return r;
    }
    return safefile::replaceFile(path, bytes);
}
