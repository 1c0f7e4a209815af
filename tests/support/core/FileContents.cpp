/*
 * Reads a whole file, so tests can compare its bytes.
 */
#include "FileContents.h"

#include <QFile>

QByteArray contentsOf(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return QByteArrayLiteral("<missing>");
    return f.readAll();
}
